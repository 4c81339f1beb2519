#include "rowmap.h"

namespace rowvalue {

QVariant toVariant(qint64 v) { return v; }
QVariant toVariant(const OptInt &v) { return v ? QVariant(static_cast<qint64>(*v)) : QVariant(); }
QVariant toVariant(const OptKey &v) { return v ? QVariant(*v) : QVariant(); }
QVariant toVariant(const OptDecimal &v) { return v ? QVariant::fromValue(*v) : QVariant(); }
QVariant toVariant(const OptDouble &v) { return v ? QVariant(*v) : QVariant(); }
QVariant toVariant(const QDate &v) { return v.isValid() ? QVariant(v) : QVariant(); }
QVariant toVariant(const QString &v) { return v.isNull() ? QVariant() : QVariant(v); }

void fromVariant(const QVariant &v, qint64 &out) { out = v.isValid() ? v.toLongLong() : 0; }

void fromVariant(const QVariant &v, OptInt &out)
{
    out = v.isValid() ? OptInt(static_cast<int>(v.toLongLong())) : std::nullopt;
}

void fromVariant(const QVariant &v, OptKey &out) { out = v.isValid() ? OptKey(v.toLongLong()) : std::nullopt; }

void fromVariant(const QVariant &v, OptDecimal &out)
{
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
        if (out.isNull())
            out = QStringLiteral(""); // empty, not NULL
    }
}

bool same(const QVariant &a, const QVariant &b)
{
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
