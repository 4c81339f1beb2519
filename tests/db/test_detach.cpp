// Letting the database go: a detach ends whatever the thread's errno says, and
// after the program's end no new unit of work can start.
#include "db/connection.h"
#include "tempdatabase.h"

#include <QtTest>
#include <cerrno>
#include <future>
#include <thread>

class TestDetach : public QObject
{
    Q_OBJECT
private slots:
    void detachAfterInterruptedCall();
    void shutDownRefusesNewAttach();
};

// The event loop's poll cut short by a signal (SIGCHLD of a finished gbak,
// SIGTERM at log-out) leaves EINTR in errno; the next detach must still end.
void TestDetach::detachAfterInterruptedCall()
{
    TempDatabase tdb;
    tdb.db().IBD.detach(); // the test's own attachment comes from the worker
    auto done = std::make_shared<std::promise<QString>>();
    std::future<QString> result = done->get_future();
    const QString path = tdb.path();
    std::thread([done, path] {
        try {
            Connection c;
            c.setDatabaseName(path);
            c.startTransaction();
            errno = EINTR; // errno is the thread's own
            c.detach();
            done->set_value(QString());
        } catch (const DbError &e) {
            done->set_value(e.text());
        }
    }).detach(); // a detach that never ends must not take the test run with it
    QVERIFY2(result.wait_for(std::chrono::seconds(20)) == std::future_status::ready, "the detach did not end");
    QCOMPARE(result.get(), QString());
}

void TestDetach::shutDownRefusesNewAttach()
{
    TempDatabase tdb;
    Connection &c = tdb.db().IBD;
    c.startTransaction();
    c.executeImmediate(QStringLiteral("INSERT INTO GRUPA (NAZWA, TYP) VALUES ('Niezapisana', 1)"));
    c.shutDown();
    QVERIFY(!c.isAttached());
    QVERIFY_THROWS_EXCEPTION(DbError, c.attach());
    QVERIFY_THROWS_EXCEPTION(DbError, c.startTransaction());
    QVERIFY(!c.isAttached());

    // Another connection is not concerned, and sees nothing of the unit.
    QCOMPARE(selectNumberFrom(tdb.path(), QStringLiteral("SELECT COUNT(*) FROM GRUPA WHERE NAZWA = 'Niezapisana'")),
             0);
}

QTEST_GUILESS_MAIN(TestDetach)
#include "test_detach.moc"
