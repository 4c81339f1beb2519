// Statements prepared once per text and attachment: reuse across queries,
// commits and rollbacks, each query its own rows, nothing left after detach, and
// neither DDL nor a failing statement leaves a bad statement behind.
#include "db/connection.h"
#include "db/query.h"
#include "tempdatabase.h"
#include "testsql.h"

#include <QtTest>

class TestStatementCache : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void reusedAcrossQueriesCommitAndRollback();
    void sameTextInTwoQueriesKeepsTheirOwnRows();
    void valueTypesChangeBetweenRuns();
    void detachFreesEverything();
    void ddlLeavesNoStaleStatement_data();
    void ddlLeavesNoStaleStatement();
    void failingStatementIsNotReused();
    void parameterPositionsFollowTheText();

private:
    std::unique_ptr<TempDatabase> m_db;
    Connection &conn() { return m_db->db().IBD; }
    QStringList texts(Query &q);
};

void TestStatementCache::init()
{
    m_db = std::make_unique<TempDatabase>(false);
    conn().executeImmediate(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, TXT VARCHAR(300), "
                                           "M NUMERIC(7,2))"));
    conn().commit();
    for (int id = 1; id <= 3; ++id)
        conn().executeImmediate(QStringLiteral("INSERT INTO T VALUES (%1, 'row %1', %1.25)").arg(id));
    conn().commit();
}

void TestStatementCache::cleanup() { m_db.reset(); }

QStringList TestStatementCache::texts(Query &q)
{
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.asString(QStringLiteral("TXT"));
    return out;
}

void TestStatementCache::reusedAcrossQueriesCommitAndRollback()
{
    const QString select = QStringLiteral("SELECT TXT FROM T WHERE ID = :ID");
    const quint64 before = conn().prepareCount();
    Query a(&conn(), QStringLiteral("a"));
    a.setSql(select);
    a.setParam(QStringLiteral("ID"), 1);
    a.open();
    QCOMPARE(texts(a), QStringList{"row 1"});
    conn().commit();
    a.setSql(select); // the same text again keeps the statement, forgets the values
    QVERIFY_EXCEPTION_THROWN(a.open(), DbError);
    a.setParam(QStringLiteral("ID"), 2);
    a.open();
    QCOMPARE(texts(a), QStringList{"row 2"});
    conn().rollback();

    // Given back by one query, taken by the next: through the data module's
    // openQuery/execQuery too.
    a.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM T"));
    Query q1(&conn(), QStringLiteral("q1")), q2(&conn(), QStringLiteral("q2")), q3(&conn(), QStringLiteral("q3"));
    DB->openQuery(&q1, select, {{QStringLiteral("ID"), 3}});
    QCOMPARE(texts(q1), QStringList{"row 3"});
    const QString update = QStringLiteral("UPDATE T SET TXT = :T WHERE ID = :ID");
    for (int id = 1; id <= 3; ++id)
        DB->execQuery(&q2, update,
                      {{QStringLiteral("T"), QStringLiteral("new %1").arg(id)}, {QStringLiteral("ID"), id}});
    QVERIFY(DB->commitWork());
    DB->openQuery(&q3, select, {{QStringLiteral("ID"), 2}});
    QCOMPARE(texts(q3), QStringList{"new 2"});
    // The select, the update, and the select again for q3 while q1 holds the
    // first one; the count never ran, so it was never prepared.
    QCOMPARE(conn().prepareCount() - before, quint64(3));
}

void TestStatementCache::sameTextInTwoQueriesKeepsTheirOwnRows()
{
    const QString select = QStringLiteral("SELECT TXT FROM T WHERE ID >= :ID ORDER BY ID");
    Query a(&conn(), QStringLiteral("a"));
    Query b(&conn(), QStringLiteral("b"));
    a.setSql(select);
    b.setSql(select);
    a.setParam(QStringLiteral("ID"), 2);
    b.setParam(QStringLiteral("ID"), 1);
    a.open();
    b.open();
    a.next();
    QCOMPARE(a.asString(QStringLiteral("TXT")), QStringLiteral("row 3"));
    QCOMPARE(texts(b), (QStringList{"row 1", "row 2", "row 3"}));
    a.open(); // again while b stays open
    QCOMPARE(texts(a), (QStringList{"row 2", "row 3"}));
    QCOMPARE(b.recordCount(), 3);
    QCOMPARE(conn().preparedStatements(), 2); // one each: neither runs on the other's cursor
}

void TestStatementCache::valueTypesChangeBetweenRuns()
{
    Query ins(&conn(), QStringLiteral("ins"));
    ins.setSql(QStringLiteral("INSERT INTO T (ID, TXT, M) VALUES (:ID, :TXT, :M)"));
    const QString longText = QString(250, QChar(0x017C)); // ż
    const QList<QVariantList> runs = {
        {10, QStringLiteral("ab"), QVariant::fromValue(Decimal(1250, 2))},
        {QStringLiteral("11"), longText, 7},
        {12, QVariant(), QVariant::fromValue(Decimal(123456, 4))},
        {13, QStringLiteral("c"), QStringLiteral("3.5")},
    };
    for (const QVariantList &run : runs) {
        ins.setParam(QStringLiteral("ID"), run.at(0));
        ins.setParam(QStringLiteral("TXT"), run.at(1));
        ins.setParam(QStringLiteral("M"), run.at(2));
        ins.exec();
    }
    Query sel(&conn(), QStringLiteral("sel"));
    sel.setSql(QStringLiteral("SELECT ID, TXT, M FROM T WHERE ID >= 10 ORDER BY ID"));
    sel.open();
    QStringList got;
    for (; !sel.eof(); sel.next())
        got << QStringLiteral("%1|%2|%3").arg(sel.asInt(QStringLiteral("ID")))
                   .arg(sel.isNull(QStringLiteral("TXT")) ? QStringLiteral("null") : sel.asString(QStringLiteral("TXT")),
                        sel.asString(QStringLiteral("M")));
    QCOMPARE(got, (QStringList{"10|ab|12.50", "11|" + longText + "|7.00", "12|null|12.35", "13|c|3.50"}));
}

void TestStatementCache::detachFreesEverything()
{
    Query a(&conn(), QStringLiteral("a"));
    a.setSql(QStringLiteral("SELECT TXT FROM T WHERE ID = :ID"));
    a.setParam(QStringLiteral("ID"), 1);
    a.open();
    execSql(QStringLiteral("UPDATE T SET M = 0 WHERE ID = 3"));
    QCOMPARE(conn().preparedStatements(), 2); // held by a, idle after execQuery
    conn().detach();
    QCOMPARE(conn().preparedStatements(), 0);
    QCOMPARE(a.recordCount(), 0); // closed by the detach
    a.open();                     // prepares again on the new attachment
    QCOMPARE(texts(a), QStringList{"row 1"});
}

void TestStatementCache::ddlLeavesNoStaleStatement_data()
{
    QTest::addColumn<bool>("throughQuery");
    QTest::newRow("executeImmediate") << false;
    QTest::newRow("query") << true;
}

void TestStatementCache::ddlLeavesNoStaleStatement()
{
    QFETCH(bool, throughQuery);
    const QString star = QStringLiteral("SELECT * FROM T WHERE ID = 1");
    Query held(&conn(), QStringLiteral("held"));
    held.setSql(star);
    held.open();
    Query other(&conn(), QStringLiteral("other")), again(&conn(), QStringLiteral("again"));
    DB->openQuery(&other, star); // a second statement, given back below
    other.setSql(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    conn().commit();
    QVERIFY(conn().preparedStatements() >= 2);

    // A table in use by a prepared statement could be neither dropped nor seen anew.
    const QStringList ddl = {QStringLiteral("DROP TABLE T"),
                             QStringLiteral("CREATE TABLE T (ID INTEGER, EXTRA VARCHAR(5))")};
    for (const QString &sql : ddl) {
        if (throughQuery)
            execSql(sql);
        else
            conn().executeImmediate(sql);
        conn().commit();
    }
    conn().executeImmediate(QStringLiteral("INSERT INTO T VALUES (1, 'nowy')"));
    for (Query *q : {&held, &again}) {
        if (q != &held)
            DB->openQuery(q, star);
        else
            q->open();
        QCOMPARE(q->fieldNames(), (QStringList{"ID", "EXTRA"}));
        QCOMPARE(q->asString(QStringLiteral("EXTRA")), QStringLiteral("nowy"));
    }
}

void TestStatementCache::failingStatementIsNotReused()
{
    const int before = conn().preparedStatements();
    Query bad(&conn(), QStringLiteral("bad"));
    bad.setSql(QStringLiteral("SELECT NOSUCH FROM T"));
    QVERIFY_EXCEPTION_THROWN(bad.open(), DbError);
    QCOMPARE(conn().preparedStatements(), before); // a failed prepare keeps nothing

    Query ins(&conn(), QStringLiteral("ins"));
    ins.setSql(QStringLiteral("INSERT INTO T (ID, TXT) VALUES (:ID, :TXT)"));
    ins.setParam(QStringLiteral("ID"), 1);
    ins.setParam(QStringLiteral("TXT"), QStringLiteral("dup"));
    try {
        ins.exec();
        QFAIL("a duplicate key must fail");
    } catch (const DbError &e) {
        QCOMPARE(e.sqlcode(), -803); // unique key violation
    }
    QCOMPARE(conn().preparedStatements(), before); // freed, not given back
    conn().rollback();
    ins.setParam(QStringLiteral("ID"), 4);
    ins.exec(); // prepared anew
    QCOMPARE(ins.rowsAffected(), 1);
    QCOMPARE(selectRows(QStringLiteral("SELECT ID, TXT FROM T WHERE ID = 4")), QStringList{"4|dup"});
}

// Positions looked up once per list of names belong to the text they were found
// in: after a new text the same list binds that text's order.
void TestStatementCache::parameterPositionsFollowTheText()
{
    const QStringList names{QStringLiteral("ID"), QStringLiteral("TXT"), QStringLiteral("M")};
    Query q(&conn(), QStringLiteral("q"));
    q.setSql(QStringLiteral("INSERT INTO T (ID, TXT) VALUES (:ID, :TXT)"));
    QCOMPARE(q.paramIndexes(names), (QVector<int>{0, 1, -1}));
    q.setSql(QStringLiteral("INSERT INTO T (TXT, M, ID) VALUES (:txt, :M, :Id)"));
    const QVector<int> at = q.paramIndexes(names);
    QCOMPARE(at, (QVector<int>{2, 0, 1}));
    q.setParamAt(at[0], 20);
    q.setParamAt(at[1], QStringLiteral("dwadzieścia"));
    q.setParamAt(at[2], QVariant::fromValue(Decimal(2050, 2)));
    q.exec();
    QVERIFY_EXCEPTION_THROWN(q.setParamAt(-1, 1), DbError);
    QVERIFY_EXCEPTION_THROWN(q.setParamAt(3, 1), DbError);

    Query sel(&conn(), QStringLiteral("sel"));
    sel.setSql(QStringLiteral("SELECT TXT, M FROM T WHERE ID = 20"));
    sel.open();
    QCOMPARE(sel.asString(QStringLiteral("m")), QStringLiteral("20.50"));
    QCOMPARE(texts(sel), QStringList{"dwadzieścia"});
}

QTEST_GUILESS_MAIN(TestStatementCache)
#include "test_statementcache.moc"

