// Rows decoded as they are fetched (readRows, KeyedTable::load) against the
// same rows read from an open query's values, every field type from every
// column type; and the statement after a failed read.
#include "tempdatabase.h"

#include "data/personsdata.h"
#include "data/selectlist.h"

#include <QTest>

namespace {

// One field of each type a row record has.
struct AllKinds
{
    // KEY has no null state and starts at 0, so a NULL column still has to end up as some number
    // here. The Opt members after it can tell NULL from zero.
    qint64 KEY = 0;
    OptInt INT;
    OptKey BIG;
    OptDecimal DEC;
    OptDouble DBL;
    // The date and the text have no Opt wrapper: for them NULL is an invalid QDate or a null
    // QString, which is how describe() recognises it.
    QDate DAT;
    QString TXT;
};

// Selects one expression seven times under seven names, each decoded into a member of another
// type, so a single row covers a column type against every field type. The list stays in the hash
// and is returned by reference. Inserting another expression may rehash the hash, so don't hold
// the reference across a call with a new expression.
const SelectList<AllKinds> &allKinds(const QString &expression)
{
    static QHash<QString, SelectList<AllKinds>> lists;
    auto it = lists.find(expression);
    if (it == lists.end())
        it = lists.insert(expression, SelectList<AllKinds>({
                                          selectField<AllKinds>("FKEY", expression, &AllKinds::KEY),
                                          selectField<AllKinds>("FINT", expression, &AllKinds::INT),
                                          selectField<AllKinds>("FBIG", expression, &AllKinds::BIG),
                                          selectField<AllKinds>("FDEC", expression, &AllKinds::DEC),
                                          selectField<AllKinds>("FDBL", expression, &AllKinds::DBL),
                                          selectField<AllKinds>("FDAT", expression, &AllKinds::DAT),
                                          selectField<AllKinds>("FTXT", expression, &AllKinds::TXT),
                                      }));
    return *it;
}

// Turns a record into one string, so a failed comparison shows all the fields at once. Units and
// scale of a decimal are printed apart, which makes 125 at scale 1 differ from 1250 at scale 2
// although both are 12.5. Text is quoted, so an empty text, padding and the word null can't be
// mistaken for a NULL.
QString describe(const AllKinds &r)
{
    const auto opt = [](const auto &v) { return v ? QVariant(*v).toString() : QStringLiteral("null"); };
    return QStringList{QString::number(r.KEY), opt(r.INT), opt(r.BIG),
                       r.DEC ? QStringLiteral("%1/%2").arg(r.DEC->units()).arg(r.DEC->scale()) : QStringLiteral("null"),
                       opt(r.DBL), r.DAT.isValid() ? r.DAT.toString(Qt::ISODate) : QStringLiteral("null"),
                       r.TXT.isNull() ? QStringLiteral("null") : QLatin1Char('"') + r.TXT + QLatin1Char('"')}
        .join(QLatin1Char('|'));
}

} // namespace

class TestRowReads : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init and cleanup around each test function and each data row, so every case gets
    // a fresh database. Two tests can therefore both create a table T.
    void init() { m_db = std::make_unique<TempDatabase>(); }
    void cleanup() { m_db.reset(); }
    void fetchedAsReadFromValues_data();
    void fetchedAsReadFromValues();
    void keyedLoadReadsEveryColumn();
    void missingFieldIsAnError();
    void failedRowLeavesStatementReady();
    void positionsFollowTheTableAfterSchemaChange();

private:
    Connection &conn() { return m_db->db().IBD; }
    std::unique_ptr<TempDatabase> m_db;
};

void TestRowReads::fetchedAsReadFromValues_data()
{
    // What a field gets from a column of another kind is whatever reading the
    // value gave it: decoding in place changes none of it.
    QTest::addColumn<QString>("expression");
    QTest::newRow("smallint") << "CAST(-7 AS SMALLINT)";
    // Fits 32 bits, whose signed maximum is 2147483647, while the bigint below does not. That row
    // covers a narrow field fed from a column too wide for it.
    QTest::newRow("integer") << "CAST(2000000000 AS INTEGER)";
    QTest::newRow("bigint") << "CAST(9000000000 AS BIGINT)";
    // Firebird keeps a NUMERIC as a scaled integer: -12.5 with two decimals is -1250, and 1.0625
    // with four is 10625.
    QTest::newRow("numeric(7,2)") << "CAST(-12.5 AS NUMERIC(7,2))";
    QTest::newRow("numeric(18,4)") << "CAST(1.0625 AS NUMERIC(18,4))";
    // 2.75 and 0.5 are exact in binary, so rounding can't cause a difference between the two
    // readings.
    QTest::newRow("double") << "CAST(2.75 AS DOUBLE PRECISION)";
    QTest::newRow("float") << "CAST(0.5 AS FLOAT)";
    QTest::newRow("date") << "CAST('2024-02-29' AS DATE)";
    // Has a time of day, which a QDate field cannot hold.
    QTest::newRow("timestamp") << "CAST('2024-02-29 13:45:00' AS TIMESTAMP)";
    // Four letters in a CHAR(6), so the value arrives with two trailing spaces, and both ways of
    // reading have to treat them alike.
    QTest::newRow("char keeps padding") << "CAST('Łódź' AS CHAR(6))";
    QTest::newRow("text of a number") << "CAST(' 42' AS VARCHAR(10))";
    // Paired with the NULL row below: an empty text and a NULL must stay distinct in the TXT
    // field.
    QTest::newRow("empty text") << "CAST('' AS VARCHAR(10))";
    QTest::newRow("null") << "CAST(NULL AS VARCHAR(10))";
}

// Runs one statement twice: first opened by hand and read through its values, then through
// readRows, which opens and closes it itself. No fixed result is expected for a conversion, only
// that both ways agree.
void TestRowReads::fetchedAsReadFromValues()
{
    QFETCH(QString, expression);
    const SelectList<AllKinds> &list = allKinds(expression);
    // RDB$DATABASE is a system table with exactly one row, so the expression is evaluated once.
    Statement select(conn(), QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(list.columns()));

    select->open();
    const QList<AllKinds> fromValues = list.readAll(*select);
    // The first cursor has to be closed before readRows runs the same statement again.
    select->close();
    const QList<AllKinds> fetched = readRows(select, list);

    QCOMPARE(fetched.size(), 1);
    QCOMPARE(describe(fetched.first()), describe(fromValues.first()));
    QVERIFY(!select->isOpen());
}

void TestRowReads::keyedLoadReadsEveryColumn()
{
    // A person: keys, texts with Polish letters, an empty text, NULLs.
    conn().executeImmediate(QStringLiteral(
        "INSERT INTO DZIECI (ID_DZIECI, ID_GRUPA, IMIE, NAZWISKO, ULICA, DATAUR, ARCH, US) "
        "VALUES (7, 1, 'Zażółć', 'Gęślą-Jaźń', '', '31.05.2019', 0, NULL)"));
    // Members not assigned here keep the defaults of PersonRow and stand for the columns that are
    // NULL: US is inserted as NULL, and KOD is not in the INSERT.
    PersonRow expected;
    expected.ID_DZIECI = 7;
    expected.ID_GRUPA = 1;
    expected.IMIE = QStringLiteral("Zażółć");
    expected.NAZWISKO = QStringLiteral("Gęślą-Jaźń");
    expected.ULICA = QStringLiteral("");
    expected.DATAUR = QStringLiteral("31.05.2019");
    expected.ARCH = 0;
    PersonsData persons(conn());
    const std::optional<PersonRow> loaded = persons.loadPerson(7);
    QVERIFY(loaded);
    QCOMPARE(personRowMap().differences(*loaded, expected), QStringList());
    // QString's == takes a null and an empty string as equal, so the difference between ULICA and
    // KOD is asked for with isNull().
    QVERIFY(!loaded->ULICA.isNull());
    QVERIFY(loaded->KOD.isNull());
    // A key without a row gives an empty optional, not a default record.
    QVERIFY(!persons.loadPerson(8));
}

void TestRowReads::missingFieldIsAnError()
{
    const SelectList<AllKinds> list({selectField<AllKinds>("FKEY", QStringLiteral("1"), &AllKinds::KEY),
                                     selectField<AllKinds>("FTXT", QStringLiteral("'a'"), &AllKinds::TXT)});
    // Written by hand instead of from list.columns(), so that the list asks for FTXT and the
    // statement returns only FKEY.
    Statement select(conn(), QStringLiteral("SELECT 1 AS FKEY FROM RDB$DATABASE"));
    // Caught by hand, as the message must also name the missing field, not just be a DbError.
    try {
        readRows(select, list);
        QFAIL("a field the statement lacks was read");
    } catch (const DbError &e) {
        QVERIFY2(e.text().contains(QStringLiteral("Pole FTXT nie istnieje")), qPrintable(e.text()));
    }
}

void TestRowReads::failedRowLeavesStatementReady()
{
    conn().executeImmediate(QStringLiteral("CREATE TABLE T (ID INTEGER, TXT VARCHAR(10))"));
    // Firebird needs a new table committed before rows can be inserted into it.
    conn().commit();
    conn().executeImmediate(QStringLiteral("INSERT INTO T VALUES (1, '5')"));
    conn().executeImmediate(QStringLiteral("INSERT INTO T VALUES (2, 'x')"));
    const SelectList<AllKinds> list(
        {selectField<AllKinds>("FKEY", QStringLiteral("ID"), &AllKinds::KEY),
         selectField<AllKinds>("FINT", QStringLiteral("CAST(TXT AS INTEGER)"), &AllKinds::INT)});
    // The parameter decides whether the row with 'x' is reached: with 2 the cast of 'x' fails,
    // with 1 only the row with '5' is read.
    Statement select(conn(), QStringLiteral("SELECT %1 FROM T WHERE ID <= :ID ORDER BY ID").arg(list.columns()));

    // The server fails on the second row; the cursor goes with the error.
    select->setParam(QStringLiteral("ID"), 2);
    QVERIFY_EXCEPTION_THROWN(readRows(select, list), DbError);
    // Nothing is closed or prepared again by hand after the failure; the same statement just runs
    // with a new parameter.
    select->setParam(QStringLiteral("ID"), 1);
    QCOMPARE(readRows(select, list).size(), 1);

    // The handling of a row fails: the cursor is closed, the statement kept.
    const int prepared = conn().preparedStatements();
    int seen = 0;
    QVERIFY_EXCEPTION_THROWN(forEachRow(select, list,
                                        [&](AllKinds &&) {
                                            ++seen;
                                            throw DbError(QStringLiteral("stop"));
                                        }),
                             DbError);
    // Shows that the exception came from the handler, after a row was delivered, and not from the
    // server.
    QCOMPARE(seen, 1);
    QCOMPARE(conn().preparedStatements(), prepared);
    QCOMPARE(readRows(select, list).first().INT, OptInt(5));
    conn().commit(); // no cursor is left open across the commit
}

// SELECT * ties field positions to the table. ID and TXT are second and third at first, then first
// and second once A is dropped. Positions remembered from the first run would read TXT as the key
// and look for the text past the last column.
void TestRowReads::positionsFollowTheTableAfterSchemaChange()
{
    conn().executeImmediate(QStringLiteral("CREATE TABLE T (A INTEGER, ID INTEGER, TXT VARCHAR(10))"));
    conn().commit();
    // A and ID hold different numbers, 9 and 1, so reading the key from the wrong position shows
    // up in the comparison.
    conn().executeImmediate(QStringLiteral("INSERT INTO T VALUES (9, 1, 'jeden')"));
    const SelectList<AllKinds> list({selectField<AllKinds>("ID", QStringLiteral("ID"), &AllKinds::KEY),
                                     selectField<AllKinds>("TXT", QStringLiteral("TXT"), &AllKinds::TXT)});
    Statement select(conn(), QStringLiteral("SELECT * FROM T"));
    QCOMPARE(readRows(select, list).first().TXT, QStringLiteral("jeden"));
    // Ends the transaction that read T before the table is altered.
    conn().commit();

    conn().executeImmediate(QStringLiteral("ALTER TABLE T DROP A"));
    conn().commit();
    const QList<AllKinds> rows = readRows(select, list);
    QCOMPARE(rows.first().KEY, qint64(1));
    QCOMPARE(rows.first().TXT, QStringLiteral("jeden"));
}

QTEST_MAIN(TestRowReads)
#include "test_rowreads.moc"
