#pragma once
// One description per column of a list, read both by the grid that shows the
// list (listmodel.h) and by the printout that prints it (listprint.h): the row
// record's field, the grid's title and width, the printout's title, width and
// alignment, how a value is written and whether the printout sums it. A
// column's field is named once, where the list's columns are described:
//
//     PV_LIST_FIELD(ChargesListRow, DOD).grid("DOD.").print("Opłaty\ndodatkowe", 21, right).as(CellFormat::money()).total()

#include "report.h"

#include <QDate>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

// How a printout writes the values of a column. A grid shows every value as
// a grid does (ListModel::displayText), an empty
// one as an empty cell.
struct CellFormat
{
    enum Kind { Text, Count, Money, Date };
    Kind kind = Text;
    int moneyFlags = MoneyPlain;  // ReportMoneyFlag
    bool blankWhenEmpty = false;  // an empty count or amount prints nothing rather than 0 or 0,00

    static CellFormat text() { return {}; }
    static CellFormat count(bool blankWhenEmpty = false) { return {Count, MoneyPlain, blankWhenEmpty}; }
    static CellFormat money(int flags = MoneyPlain, bool blankWhenEmpty = false)
    {
        return {Money, flags, blankWhenEmpty};
    }
    static CellFormat date() { return {Date, MoneyPlain, false}; }

    // A text trimmed, a count as a whole number, an amount with two decimals
    // and the Polish comma, a date as 17.12.2026.
    QString print(const QVariant &value) const;
};

// What the grid and the printout read of a column.
struct ListColumnBase
{
    QString field;      // the row record's field
    QString gridTitle;  // empty: the grid does not show the column
    int gridWidth = 0;  // 0: the grid's default width
    QString printTitle; // null: the printout does not print the column
    qreal printWidth = 0;
    Qt::Alignment printAlign = Qt::AlignLeft | Qt::AlignVCenter;
    CellFormat format;
    bool totalled = false; // the printout sums it under its column
    int printAt = -1;      // its printed position, where that is not its place in the list

    bool shown() const { return !gridTitle.isEmpty(); }
    bool printed() const { return !printTitle.isNull(); }
};

template <class Row>
struct ListColumn : ListColumnBase
{
    // Empty for a printed column that holds no value (the place for a signature).
    std::function<QVariant(const Row &)> value;

    ListColumn grid(const QString &title, int width = 0) const
    {
        ListColumn c = *this;
        c.gridTitle = title;
        c.gridWidth = width;
        return c;
    }
    ListColumn print(const QString &title, qreal width, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) const
    {
        ListColumn c = *this;
        c.printTitle = title.isNull() ? QStringLiteral("") : title;
        c.printWidth = width;
        c.printAlign = align;
        return c;
    }
    ListColumn as(const CellFormat &format) const
    {
        ListColumn c = *this;
        c.format = format;
        return c;
    }
    ListColumn total() const
    {
        ListColumn c = *this;
        c.totalled = true;
        return c;
    }
    ListColumn printedAt(int position) const
    {
        ListColumn c = *this;
        c.printAt = position;
        return c;
    }
};

template <class Row>
using ListColumns = QVector<ListColumn<Row>>;

template <class Row>
ListColumn<Row> listField(const char *field, std::function<QVariant(const Row &)> value)
{
    ListColumn<Row> c;
    c.field = QString::fromLatin1(field);
    c.value = std::move(value);
    return c;
}

// A printed column without a value, for what is written by hand.
template <class Row>
ListColumn<Row> blankColumn(const QString &title, qreal width)
{
    return ListColumn<Row>().print(title, width);
}

// A field's value as the data module's queries give it: NULL is an invalid
// QVariant, whole numbers qint64, amounts Decimal.
inline QVariant listValue(qint64 v) { return v; }
inline QVariant listValue(int v) { return static_cast<qint64>(v); }
inline QVariant listValue(double v) { return v; }
inline QVariant listValue(const Decimal &v) { return QVariant::fromValue(v); }
inline QVariant listValue(const QDate &v) { return v.isValid() ? QVariant(v) : QVariant(); }
inline QVariant listValue(const QString &v) { return v.isNull() ? QVariant() : QVariant(v); }
template <class T>
QVariant listValue(const std::optional<T> &v)
{
    return v ? listValue(*v) : QVariant();
}

#define PV_LIST_FIELD(Row, NAME) listField<Row>(#NAME, [](const Row &r) { return listValue(r.NAME); })
