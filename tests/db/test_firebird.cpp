// The Firebird layer on a real embedded database: parameters, exact numbers,
// texts, dates, errors and the transaction settings.
#include "db/connection.h"
#include "db/query.h"
#include "tempdatabase.h"

#include <QtTest>

// Qt calls init() and cleanup() around each slot and each data row, so every test starts with an
// empty table T in a database of its own and may use ID 1 again.
class TestFirebird : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void namedParameterRewrite_data();
    void namedParameterRewrite();
    void repeatedParameterBindsEveryPlace();
    void unknownParameterIsAnError();
    void exactNumerics_data();
    void exactNumerics();
    void numericOverflowIsAnError();
    void polishLettersRoundTrip();
    void characterOutsideCharsetIsAnError();
    void nullIsNotEmptyText();
    void datesAndCharPadding();
    void missingColumnCarriesServerText();
    void insertReturningGivesTheKey();
    void triggerBodyIsNotRewritten();
    void writeConflictFailsAtOnce();
    void uncommittedChangeIsPrivate();

private:
    // Owns the database of the running test and is null outside init() and cleanup(), so conn()
    // may be called only between the two.
    std::unique_ptr<TempDatabase> m_db;
    Connection &conn() { return m_db->db().IBD; }
};

void TestFirebird::init()
{
    m_db = std::make_unique<TempDatabase>(false);
    // C is a CHAR to make blank padding visible beside the VARCHAR, and M and R differ in their
    // number of decimals so that a mixed-up scale shows.
    conn().executeImmediate(QStringLiteral(
        "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, TXT VARCHAR(40), C CHAR(5), "
        "M NUMERIC(7,2), R NUMERIC(7,4), D DATE, F FLOAT)"));
    // Firebird completes a CREATE TABLE at commit; until then the statements of the tests, and any
    // second connection, could not use T.
    conn().commit();
}

// Qt runs this after a failed check too, so an unfinished transaction is not carried into the next
// test.
void TestFirebird::cleanup() { m_db.reset(); }

void TestFirebird::namedParameterRewrite_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("plain") << "SELECT * FROM T WHERE ID = :ID" << "SELECT * FROM T WHERE ID = ?"
                           << QStringList{"ID"};
    // The list of names has one entry for each "?", in the order of the places and in capitals:
    // :M, :id, :M gives M, ID, M. A list without repeats would leave the third place without a
    // value.
    QTest::newRow("repeated") << "UPDATE T SET M = :M WHERE ID = :id OR M < :M"
                              << "UPDATE T SET M = ? WHERE ID = ? OR M < ?"
                              << QStringList{"M", "ID", "M"};
    QTest::newRow("literal") << "SELECT ':X', \"A:B\" FROM T WHERE TXT = :T"
                             << "SELECT ':X', \"A:B\" FROM T WHERE TXT = ?" << QStringList{"T"};
    // The doubled quote belongs to the literal and does not close it, so :NOT is still text and
    // only :ID is replaced.
    QTest::newRow("escaped quote") << "SELECT 'it''s :NOT' FROM T WHERE ID=:ID"
                                   << "SELECT 'it''s :NOT' FROM T WHERE ID=?" << QStringList{"ID"};
    // A line comment ends at the line break and a block comment at its closing mark; :C lies after
    // both and is the only real parameter.
    QTest::newRow("comments") << "SELECT 1 -- :A\nFROM T /* :B */ WHERE ID=:C"
                              << "SELECT 1 -- :A\nFROM T /* :B */ WHERE ID=?" << QStringList{"C"};
    // In a trigger body a colon marks a variable of the procedure language, so the statement has
    // to come back unchanged and with no names.
    QTest::newRow("ddl untouched") << "CREATE TRIGGER X FOR T BEFORE INSERT AS BEGIN NEW.ID = :NEW; END"
                                   << "CREATE TRIGGER X FOR T BEFORE INSERT AS BEGIN NEW.ID = :NEW; END"
                                   << QStringList{};
}

void TestFirebird::namedParameterRewrite()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QFETCH(QStringList, names);
    QStringList got;
    QCOMPARE(rewriteNamedParams(sql, &got), expected);
    QCOMPARE(got, names);
}

void TestFirebird::repeatedParameterBindsEveryPlace()
{
    Query q(&conn(), QStringLiteral("q"));
    // Two values fill three places. The same "ab" goes into a VARCHAR and a CHAR(5), which is why
    // it is read back once as it was and once with three blanks added.
    q.setSql(QStringLiteral("INSERT INTO T (ID, TXT, C) VALUES (:ID, :S, :S)"));
    q.setParam(QStringLiteral("ID"), 1);
    q.setParam(QStringLiteral("S"), QStringLiteral("ab"));
    q.exec();
    q.setSql(QStringLiteral("SELECT TXT, C FROM T WHERE ID = :ID AND ID = :ID"));
    q.setParam(QStringLiteral("ID"), 1);
    q.open();
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.asString(QStringLiteral("TXT")), QStringLiteral("ab"));
    QCOMPARE(q.asString(QStringLiteral("C")), QStringLiteral("ab   "));
}

void TestFirebird::unknownParameterIsAnError()
{
    Query q(&conn(), QStringLiteral("q"));
    q.setSql(QStringLiteral("SELECT * FROM T WHERE ID = :ID"));
    // A name the statement does not have is refused by setParam() itself, without waiting for the
    // statement to run.
    QVERIFY_THROWS_EXCEPTION(DbError, q.setParam(QStringLiteral("OTHER"), 1));
    // A forgotten parameter must not pass as NULL: the comparison would then match no row and the
    // mistake would look like an empty result.
    QVERIFY_THROWS_EXCEPTION(DbError, q.open()); // :ID never bound
}

void TestFirebird::exactNumerics_data()
{
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("rate");
    // 0.29 has no exact binary form: as a double, 0.29 * 100 comes out just below 29 and would be
    // cut to 28. The value therefore has to travel as a scaled integer.
    QTest::newRow("grosze") << "0.29" << "0.0005";
    QTest::newRow("large") << "99999.99" << "123.4567";
    // Firebird stores a NUMERIC(7,2) in 32 bits and does not enforce the seven digits, so
    // 100000.00, kept as 10000000, is accepted and must be read back whole.
    QTest::newRow("beyond declared precision") << "100000.00" << "0.0001";
    QTest::newRow("negative") << "-12.34" << "-0.0100";
}

void TestFirebird::exactNumerics()
{
    QFETCH(QString, money);
    QFETCH(QString, rate);
    Decimal m, r;
    QVERIFY(Decimal::parse(money, &m));
    QVERIFY(Decimal::parse(rate, &r));
    Query q(&conn(), QStringLiteral("q"));
    // Three equal rows give SUM something to add: for "large" it is 3 * 99999.99 = 299999.97,
    // which must be exact as well.
    for (int id = 1; id <= 3; ++id) {
        q.setSql(QStringLiteral("INSERT INTO T (ID, M, R) VALUES (:ID, :M, :R)"));
        q.setParam(QStringLiteral("ID"), id);
        q.setParam(QStringLiteral("M"), QVariant::fromValue(m));
        q.setParam(QStringLiteral("R"), QVariant::fromValue(r));
        q.exec();
    }
    q.setSql(QStringLiteral("SELECT M, R, (SELECT SUM(M) FROM T) AS S FROM T WHERE ID = 1"));
    q.open();
    // The texts are compared, so the expected value is first brought to the scale of the column:
    // two decimals for M and for its sum, four for R.
    QCOMPARE(q.asDecimal(QStringLiteral("M")).toString(), m.rescaled(2).toString());
    QCOMPARE(q.asDecimal(QStringLiteral("R")).toString(), r.rescaled(4).toString());
    const Decimal expectedSum = m + m + m;
    QCOMPARE(q.asDecimal(QStringLiteral("S")).toString(), expectedSum.rescaled(2).toString());
}

void TestFirebird::numericOverflowIsAnError()
{
    Query q(&conn(), QStringLiteral("q"));
    q.setSql(QStringLiteral("INSERT INTO T (ID, M) VALUES (1, :M)"));
    // The first argument counts hundredths, so this is 10^15 with two decimals. The 32-bit column
    // ends at 21474836.47; the value has to be refused, not wrapped round. setParam() still takes
    // it, and the error comes from exec().
    q.setParam(QStringLiteral("M"), QVariant::fromValue(Decimal(Q_INT64_C(100000000000000000), 2)));
    QVERIFY_THROWS_EXCEPTION(DbError, q.exec());
}

void TestFirebird::polishLettersRoundTrip()
{
    const QString letters = QStringLiteral("ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ");
    Query q(&conn(), QStringLiteral("q"));
    q.setSql(QStringLiteral("INSERT INTO T (ID, TXT) VALUES (1, :T)"));
    q.setParam(QStringLiteral("T"), letters);
    q.exec();
    // The letters are used in the condition too, so a parameter encoded differently from the
    // stored text would find no row. UPPER shows that the database knows these characters as
    // letters and not just as bytes.
    q.setSql(QStringLiteral("SELECT TXT, UPPER(TXT) AS U FROM T WHERE TXT = :T"));
    q.setParam(QStringLiteral("T"), letters);
    q.open();
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.asString(QStringLiteral("TXT")), letters);
    QCOMPARE(q.asString(QStringLiteral("U")), letters.toUpper());
}

void TestFirebird::characterOutsideCharsetIsAnError()
{
    Query q(&conn(), QStringLiteral("q"));
    q.setSql(QStringLiteral("INSERT INTO T (ID, TXT) VALUES (1, :T)"));
    q.setParam(QStringLiteral("T"), QStringLiteral("100 €"));
    QVERIFY_THROWS_EXCEPTION(DbError, q.exec());
    // The text must not be stored with a substitute for the missing character either, so the table
    // has to be still empty.
    q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM T"));
    q.open();
    QCOMPARE(q.asInt(QStringLiteral("N")), 0);
}

void TestFirebird::nullIsNotEmptyText()
{
    Query q(&conn(), QStringLiteral("q"));
    q.setSql(QStringLiteral("INSERT INTO T (ID, TXT) VALUES (:ID, :T)"));
    q.setParam(QStringLiteral("ID"), 1);
    // An invalid QVariant is bound as NULL, while the QString("") of the second row is a text of
    // no length. Both rows go through the same statement, bound anew before each exec().
    q.setParam(QStringLiteral("T"), QVariant());
    q.exec();
    q.setParam(QStringLiteral("ID"), 2);
    q.setParam(QStringLiteral("T"), QString(""));
    q.exec();
    q.setSql(QStringLiteral("SELECT ID FROM T WHERE TXT IS NULL"));
    q.open();
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.asInt(QStringLiteral("ID")), 1);
    // In SQL a comparison with NULL is never true, so row 1 cannot turn up here and only row 2 is
    // found.
    q.setSql(QStringLiteral("SELECT ID, TXT FROM T WHERE TXT = ''"));
    q.open();
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.asInt(QStringLiteral("ID")), 2);
    QVERIFY(!q.isNull(QStringLiteral("TXT")));
}

void TestFirebird::datesAndCharPadding()
{
    Query q(&conn(), QStringLiteral("q"));
    q.setSql(QStringLiteral("INSERT INTO T (ID, D, C) VALUES (1, :D, :C)"));
    // A leap day, used both as a stored value and in the condition, so the conversion is tested in
    // both directions of use.
    q.setParam(QStringLiteral("D"), QDate(2024, 2, 29));
    q.setParam(QStringLiteral("C"), QStringLiteral("x"));
    q.exec();
    q.setSql(QStringLiteral("SELECT D, C FROM T WHERE D = :D"));
    q.setParam(QStringLiteral("D"), QDate(2024, 2, 29));
    q.open();
    QCOMPARE(q.asDate(QStringLiteral("D")), QDate(2024, 2, 29));
    // CHAR(5) fills "x" up with four blanks, and asString() leaves them in place; callers that
    // want the bare text have to trim it.
    QCOMPARE(q.asString(QStringLiteral("C")), QStringLiteral("x    "));
}

void TestFirebird::missingColumnCarriesServerText()
{
    Query q(&conn(), QStringLiteral("q"));
    q.setSql(QStringLiteral("SELECT NO_SUCH_COLUMN FROM T"));
    // The error is caught by hand because its text and code are looked at. setSql() accepts the
    // unknown column; it is open() that raises.
    try {
        q.open();
        QFAIL("a missing column must raise");
    } catch (const DbError &e) {
        QVERIFY2(e.text().contains(QStringLiteral("Column unknown")), qPrintable(e.text()));
        // -206 is the SQLCODE Firebird gives for an unknown column.
        QCOMPARE(e.sqlcode(), -206);
    }
    // The connection stays usable after the error.
    q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM T"));
    q.open();
    QCOMPARE(q.asInt(QStringLiteral("N")), 0);
}

void TestFirebird::insertReturningGivesTheKey()
{
    conn().executeImmediate(QStringLiteral("CREATE SEQUENCE GEN_T"));
    conn().commit();
    Query q(&conn(), QStringLiteral("q"));
    q.setSql(QStringLiteral("INSERT INTO T (ID, TXT) VALUES (NEXT VALUE FOR GEN_T, :T) RETURNING ID"));
    q.setParam(QStringLiteral("T"), QStringLiteral("a"));
    // The row that RETURNING delivers can be read straight after exec(), without open().
    q.exec();
    QCOMPARE(q.asInt(QStringLiteral("ID")), 1);
    // Run again with nothing bound anew: :T keeps its value, and the sequence moves from 1 to 2.
    q.exec();
    QCOMPARE(q.asInt(QStringLiteral("ID")), 2);
}

void TestFirebird::triggerBodyIsNotRewritten()
{
    conn().executeImmediate(QStringLiteral("CREATE SEQUENCE GEN_T"));
    conn().commit();
    // The trigger is created through a Query on purpose of the test: its setSql() takes named
    // parameters, whereas the ":N" in the body has to reach the engine as it is.
    Query ddl(&conn(), QStringLiteral("ddl"));
    ddl.setSql(QStringLiteral(
        "CREATE TRIGGER T_BI FOR T ACTIVE BEFORE INSERT POSITION 0 AS "
        "DECLARE VARIABLE N INTEGER; BEGIN N = GEN_ID(GEN_T, 1); IF (NEW.ID IS NULL) THEN NEW.ID = :N; END"));
    ddl.exec();
    conn().commit();
    Query q(&conn(), QStringLiteral("q"));
    // ID is left out although it is the primary key. The trigger runs before the row is stored and
    // fills in the first value of the sequence, so a 1 proves that its body arrived intact.
    q.setSql(QStringLiteral("INSERT INTO T (TXT) VALUES ('x') RETURNING ID"));
    q.exec();
    QCOMPARE(q.asInt(QStringLiteral("ID")), 1);
}

void TestFirebird::writeConflictFailsAtOnce()
{
    Query seed(&conn(), QStringLiteral("seed"));
    seed.setSql(QStringLiteral("INSERT INTO T (ID, TXT) VALUES (1, 'a')"));
    seed.exec();
    // The row must be committed first, otherwise the second connection would not see it and its
    // UPDATE would simply change nothing.
    conn().commit();

    Connection other;
    other.setDatabaseName(conn().databaseName());
    Query mine(&conn(), QStringLiteral("mine"));
    Query theirs(&other, QStringLiteral("theirs"));
    mine.setSql(QStringLiteral("UPDATE T SET TXT = 'mine' WHERE ID = 1"));
    // Stays uncommitted until the end of the test, so that this transaction still holds the row
    // when theirs tries to write it.
    mine.exec();
    theirs.setSql(QStringLiteral("UPDATE T SET TXT = 'theirs' WHERE ID = 1"));
    QElapsedTimer timer;
    timer.start();
    // Both connections run in this one thread, and mine is committed only further down. A second
    // writer that waited for it would therefore hang the test instead of failing.
    try {
        theirs.exec();
        QFAIL("the second writer must fail");
    } catch (const DbError &e) {
        QVERIFY2(e.text().contains(QStringLiteral("conflict"), Qt::CaseInsensitive), qPrintable(e.text()));
    }
    QVERIFY(timer.elapsed() < 5000); // no wait for the other transaction
    other.rollback();
    conn().commit();
}

void TestFirebird::uncommittedChangeIsPrivate()
{
    Query q(&conn(), QStringLiteral("q"));
    q.setSql(QStringLiteral("INSERT INTO T (ID, TXT) VALUES (1, 'a')"));
    q.exec();
    // The same connection sees its own row before any commit.
    q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM T"));
    q.open();
    QCOMPARE(q.asInt(QStringLiteral("N")), 1);

    Connection other;
    other.setDatabaseName(conn().databaseName());
    Query theirs(&other, QStringLiteral("theirs"));
    theirs.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM T"));
    theirs.open();
    // The other connection ends no transaction between its two reads, so the step from 0 to 1
    // comes from our commit alone. Under a snapshot isolation the second read would still give 0.
    QCOMPARE(theirs.asInt(QStringLiteral("N")), 0);
    conn().commit();
    theirs.open(); // read committed: the next read sees it
    QCOMPARE(theirs.asInt(QStringLiteral("N")), 1);
    other.commit();
}

QTEST_GUILESS_MAIN(TestFirebird)
#include "test_firebird.moc"
