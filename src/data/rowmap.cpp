/*
 * Converts single values between database columns and record fields: toVariant on the way out,
 * fromVariant for values held as QVariant, fromFetched for rows as they arrive. NULL travels as an
 * invalid QVariant, and the optional, date and text fields each have a state that maps to it and
 * back. fromFetched falls back on fromVariant when a column's kind is not the field's, so the two
 * must give equal results for equal data.
 */
#include "rowmap.h"

namespace rowvalue {

QVariant toVariant(qint64 v) { return v; }
// Widened to qint64, so integer fields of both widths give the same variant type.
QVariant toVariant(const OptInt &v) { return v ? QVariant(static_cast<qint64>(*v)) : QVariant(); }
QVariant toVariant(const OptKey &v) { return v ? QVariant(*v) : QVariant(); }
QVariant toVariant(const OptDecimal &v) { return v ? QVariant::fromValue(*v) : QVariant(); }
QVariant toVariant(const OptDouble &v) { return v ? QVariant(*v) : QVariant(); }
QVariant toVariant(const QDate &v) { return v.isValid() ? QVariant(v) : QVariant(); }
QVariant toVariant(const QString &v) { return v.isNull() ? QVariant() : QVariant(v); }

// NULL is lost here: it becomes 0, which toVariant writes back as 0.
void fromVariant(const QVariant &v, qint64 &out) { out = v.isValid() ? v.toLongLong() : 0; }

void fromVariant(const QVariant &v, OptInt &out)
{
    // The value must fit an int; a larger one would not survive the cast.
    out = v.isValid() ? OptInt(static_cast<int>(v.toLongLong())) : std::nullopt;
}

void fromVariant(const QVariant &v, OptKey &out) { out = v.isValid() ? OptKey(v.toLongLong()) : std::nullopt; }

void fromVariant(const QVariant &v, OptDecimal &out)
{
    // A Decimal is taken as it is; other values are read as whole numbers, so 12 gives Decimal(12,
    // 0).
    if (!v.isValid())
        out = std::nullopt;
    else if (v.userType() == qMetaTypeId<Decimal>())
        out = v.value<Decimal>();
    else
        out = Decimal(v.toLongLong(), 0);
}

void fromVariant(const QVariant &v, OptDouble &out) { out = v.isValid() ? OptDouble(v.toDouble()) : std::nullopt; }

void fromVariant(const QVariant &v, QDate &out) { out = v.isValid() ? v.toDate() : QDate(); }

void fromVariant(const QVariant &v, QString &out)
{
    if (!v.isValid())
        out = QString();
    else {
        out = v.toString();
        // A null text would go back out as NULL, and the update's check against the loaded value
        // would then miss a row holding ''.
        if (out.isNull())
            out = QStringLiteral(""); // empty, not NULL
    }
}

namespace {

// A field from a column: NULL as fromVariant makes it, a column of the field's
// own kind through `read`, any other through fromVariant of its value.
template <class T, class Read>
void readAs(const FetchedRow &row, int column, T &out, FetchedRow::Kind kind, Read read)
{
    // NULL is ruled out first, so `read` runs only on a present value of the matching kind.
    if (row.isNull(column))
        fromVariant(QVariant(), out);
    else if (row.kind(column) == kind)
        out = read();
    else
        fromVariant(row.value(column), out);
}

} // namespace

void fromFetched(const FetchedRow &row, int column, qint64 &out)
{
    readAs(row, column, out, FetchedRow::Integer, [&] { return row.integer(column); });
}

void fromFetched(const FetchedRow &row, int column, OptInt &out)
{
    readAs(row, column, out, FetchedRow::Integer, [&] { return OptInt(static_cast<int>(row.integer(column))); });
}

void fromFetched(const FetchedRow &row, int column, OptKey &out)
{
    readAs(row, column, out, FetchedRow::Integer, [&] { return OptKey(row.integer(column)); });
}

void fromFetched(const FetchedRow &row, int column, OptDecimal &out)
{
    // Whole-number columns skip the QVariant detour yet give what fromVariant would: 5 becomes
    // Decimal(5, 0).
    if (!row.isNull(column) && row.kind(column) == FetchedRow::Integer)
        out = Decimal(row.integer(column), 0);
    else
        readAs(row, column, out, FetchedRow::Exact, [&] { return OptDecimal(row.exact(column)); });
}

void fromFetched(const FetchedRow &row, int column, OptDouble &out)
{
    readAs(row, column, out, FetchedRow::Real, [&] { return OptDouble(row.real(column)); });
}

void fromFetched(const FetchedRow &row, int column, QDate &out)
{
    readAs(row, column, out, FetchedRow::Date, [&] { return row.date(column); });
}

void fromFetched(const FetchedRow &row, int column, QString &out)
{
    readAs(row, column, out, FetchedRow::Text, [&] {
        const QString text = row.text(column);
        return text.isNull() ? QStringLiteral("") : text; // empty, not NULL
    });
}

bool same(const QVariant &a, const QVariant &b)
{
    // NULL equals only NULL, so a NULL text and an empty one differ.
    if (a.isValid() != b.isValid())
        return false;
    if (!a.isValid())
        return true;
    const int dec = qMetaTypeId<Decimal>();
    if (a.userType() == dec && b.userType() == dec)
        return a.value<Decimal>() == b.value<Decimal>();
    return a == b;
}

} // namespace rowvalue
