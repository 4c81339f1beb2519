/*
 * Makes test values that fit the columns of a Firebird table, using the types held in the
 * database's own system tables. tableColumns lists the names, and filledValue looks up a column's
 * type through fieldType to build a value from the column's index and a variant.
 */
#include "tablecheck.h"
#include "tempdatabase.h"
#include "testsql.h"

#include <QHash>

namespace {

struct FieldType
{
    int type = 0;
    int scale = 0;
    int length = 0;
};

FieldType fieldType(const QString &table, const QString &column)
{
    // Kept for the whole run, so a column altered after its first lookup still shows its old type.
    static QHash<QString, FieldType> cache;
    const QString id = table + QLatin1Char('.') + column;
    if (!cache.contains(id)) {
        TestQuery q;
        DB->openQuery(&q,
                      QStringLiteral("SELECT F.RDB$FIELD_TYPE, F.RDB$FIELD_SCALE, F.RDB$CHARACTER_LENGTH "
                                     "FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
                                     "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                     "WHERE R.RDB$RELATION_NAME = :T AND R.RDB$FIELD_NAME = :C"),
                      {{QStringLiteral("T"), table}, {QStringLiteral("C"), column}});
        if (q.isEmpty())
            QTest::qFail(qPrintable(QStringLiteral("no column ") + id), __FILE__, __LINE__);
        cache.insert(id, {static_cast<int>(q.value(0, 0).toLongLong()), static_cast<int>(q.value(0, 1).toLongLong()),
                          static_cast<int>(q.value(0, 2).toLongLong())});
    }
    return cache.value(id);
}

} // namespace

QStringList tableColumns(const QString &table)
{
    TestQuery q;
    // Firebird may pad system names with blanks, hence the TRIM. Sorting by name makes the list
    // independent of the order in which columns were created.
    DB->openQuery(&q,
                  QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                 "WHERE RDB$RELATION_NAME = :T ORDER BY RDB$FIELD_NAME"),
                  {{QStringLiteral("T"), table}});
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.value(q.row(), 0).toString();
    return out;
}

QVariant filledValue(const QString &table, const QString &column, int index, int variant)
{
    const FieldType t = fieldType(table, column);
    // Variant 1 with index 4 gives 105. Indexes 0 to 99 never clash between variants, and from
    // variant 0 up no value is 0.
    const int n = variant * 100 + index + 1; // under 327.67 as NUMERIC(3,2) units
    switch (t.type) {
    case 7:  // SMALLINT and NUMERIC on it
    case 8:  // INTEGER and NUMERIC on it
    case 16: // BIGINT and NUMERIC(18,x)
        if (t.scale == 0)
            return qint64(n);
        // Firebird stores the scale as a negative number, so -2 becomes two decimals and n counts
        // hundredths.
        return QVariant::fromValue(Decimal(n, -t.scale));
    case 10: // FLOAT
    case 27:
        // A half is exact in binary, so the value survives storage in single precision.
        return n + 0.5;
    case 12:
        return QDate(2020, 1, 1).addDays(n);
    case 14: // CHAR: as long as the column, so that no padding comes back
    case 37: {
        QString text = QStringLiteral("Źż%1").arg(n);
        while (text.size() < t.length)
            text += QChar(char16_t(u'a' + text.size() % 26));
        // Short columns lose the end of the text: at length 3, 105 and 106 both become "Źż1".
        return text.left(t.length);
    }
    }
    QTest::qFail(qPrintable(QStringLiteral("type %1 of %2").arg(t.type).arg(column)), __FILE__, __LINE__);
    return {};
}
