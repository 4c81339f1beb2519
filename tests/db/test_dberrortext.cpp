// Database errors as the office sees them: a Polish sentence with what to
// check, the engine's own text below it; our own messages unchanged.
#include "db/dberrortext.h"
#include "db/tdb.h"
#include "scriptedmessages.h"
#include "tempdatabase.h"
#include "testsql.h"

#include <QDir>
#include <QtTest>

// The two _data slots feed the slot of the same name, which runs once for each row. Errors the
// engine can be made to raise come from a real temporary database; the failed writes are built by
// hand, so no disk has to be full.
class TestDbErrorText : public QObject
{
    Q_OBJECT
private slots:
    void engineErrors_data();
    void engineErrors();
    void ownMessagesStayAsTheyAre();
    void failedCommitExplainsTheCause();
    void failedWrites_data();
    void failedWrites();
};

namespace {

// Hands back a copy of the DbError the step threw, so that a test can examine it after the catch.
// A step that throws nothing yields a DbError made from a null QString instead of ending the test
// here, and it is left to the comparisons that follow to notice. Exceptions of other types pass
// through.
DbError caught(const std::function<void()> &step)
{
    try {
        step();
    } catch (const DbError &e) {
        return e;
    }
    return DbError(QString());
}

} // namespace

void TestDbErrorText::engineErrors_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("check");

    // Firebird keeps a NUMERIC(3,2) as a 16-bit integer of hundredths, so the limit is 327.67 and
    // not 9.99: 350.5 becomes 35050, which is above 32767.
    QTest::newRow("number too large for NUMERIC(3,2)")
        << "UPDATE STAWKI_GODZ SET KWOTA = 350.5"
        << "Wpisana liczba jest za duża dla pola w bazie danych."
        << "Sprawdź wpisane kwoty i liczby: każde pole ma swoją największą wartość. Nic z tego zapisu nie "
           "zostało zachowane.";
    QTest::newRow("text too long")
        << "UPDATE TYPG SET NAZWA = '0123456789012345678901234567890123456789'"
        << "Wpisany tekst jest za długi dla pola w bazie danych."
        << "Skróć wpisany tekst. Nic z tego zapisu nie zostało zachowane.";
    // The character is written as UTF-8 bytes inside plain ASCII SQL, so it is the engine that
    // converts it and raises the error. Bound as a parameter it would be refused earlier, as in
    // ownMessagesStayAsTheyAre().
    QTest::newRow("a character the database cannot hold")
        << "UPDATE TYPG SET NAZWA = _UTF8 x'E282AC'"
        << "Tekst zawiera znak, którego baza danych nie może przechować."
        << "Usuń ten znak lub zastąp go zwykłą literą. Baza danych przechowuje litery polskie i "
           "zachodnioeuropejskie (ISO 8859-2).";
}

void TestDbErrorText::engineErrors()
{
    QFETCH(QString, sql);
    QFETCH(QString, what);
    QFETCH(QString, check);
    TempDatabase db;
    const DbError e = caught([&] { execSql(sql); });
    QVERIFY2(e.fromEngine(), qPrintable(e.text()));
    const DbErrorExplanation x = explainDbError(e);
    QCOMPARE(x.what, what);
    QCOMPARE(x.check, check);
    QCOMPARE(x.detail, e.text());
    // The order is fixed: the sentence, what to check on the next line, then after a blank line
    // the engine's text under its heading.
    QCOMPARE(dbErrorMessage(e), what + '\n' + check + "\n\nKomunikat bazy danych:\n" + e.text());
}

void TestDbErrorText::ownMessagesStayAsTheyAre()
{
    TempDatabase db;
    // The sign goes in as a bound parameter, so the program's own layer refuses it and
    // fromEngine() is false. Such a message gets neither advice nor the engine's heading.
    const DbError e = caught([] {
        execSql(QStringLiteral("UPDATE STAWKI_GODZ SET OD_GODZ = :K"), {{QStringLiteral("K"), QStringLiteral("8✓")}});
    });
    const QString own = QStringLiteral("Znaku „✓” nie można zapisać w bazie danych. Usuń go lub zastąp innym.");
    QVERIFY(!e.fromEngine());
    QCOMPARE(dbErrorMessage(e), own);
    // Has to exist before showDbError() is called, because it records the box which that call
    // shows.
    ScriptedMessages boxes;
    showDbError(e);
    QCOMPARE(boxes.texts(), QStringList{own});
    QCOMPARE(boxes.lastCaption(), QStringLiteral("Błąd"));
}

void TestDbErrorText::failedCommitExplainsTheCause()
{
    TempDatabase db;
    ScriptedMessages boxes;
    // Another workstation holds a change of the same row: the commit of ours is
    // refused at once.
    Connection other;
    other.setDatabaseName(db.path());
    other.executeImmediate(QStringLiteral("UPDATE STAWKI_GODZ SET KWOTA = 1 WHERE ID_STAWKI = 1"));
    const DbError e = caught([] { execSql(QStringLiteral("UPDATE STAWKI_GODZ SET KWOTA = 2 WHERE ID_STAWKI = 1")); });
    QCOMPARE(explainDbError(e).what, QStringLiteral("Te same dane zmienia w tej chwili inne stanowisko."));
    // The other connection has to let go of the file before it is removed below; DB does the same
    // with its own detach.
    other.detach();

    // A missing database file: what to look for, and where.
    DB->IBD.detach();
    QVERIFY(QFile::remove(db.path()));
    const DbError missing = caught([] { DB->IBD.attach(); });
    QCOMPARE(explainDbError(missing).what, QStringLiteral("Nie można otworzyć pliku bazy danych."));
    QCOMPARE(explainDbError(missing).check,
             QStringLiteral("Sprawdź, czy plik PAROVENTIS.GDB jest w folderze programu i czy wolno go zapisywać."));
    // commitWork() reports a failure by showing a box and returning false, it does not throw. The
    // count of one also shows that the explainDbError() calls above put nothing on the screen.
    QVERIFY(!DB->commitWork());
    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY2(boxes.lastText().startsWith(QStringLiteral("Błąd zapisu danych do bazy.\n\nNie można otworzyć pliku "
                                                         "bazy danych.\n")),
             qPrintable(boxes.lastText()));
    QVERIFY(boxes.lastText().contains(QStringLiteral("\n\nKomunikat bazy danych:\n")));
    QCOMPARE(boxes.lastCaption(), QStringLiteral("Błąd"));
}

// A write the engine could not make, as its status reports it (error codes
// and the system's error number): a full disk is told as such, wherever the
// server runs.
void TestDbErrorText::failedWrites_data()
{
    QTest::addColumn<long>("systemError");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("what");
    const QString noRoom = QStringLiteral("Na dysku z bazą danych zabrakło miejsca i baza danych nie mogła zapisać "
                                          "zmian.");
    QTest::newRow("ENOSPC") << 28L << "/srv/PAROVENTIS.GDB" << noRoom;
    QTest::newRow("quota") << 122L << "/srv/PAROVENTIS.GDB" << noRoom;
    // The name before the first long prefix's colon, "biuro", is taken into the sentence; the rows
    // with a plain path get the wording without a server.
    QTest::newRow("Windows server, disk full")
        << 112L << "biuro:C:\\Paroventis\\PAROVENTIS.GDB"
        << "Na dysku serwera „biuro” zabrakło miejsca i baza danych nie mogła zapisać zmian.";
    QTest::newRow("another write error") << 5L << "/srv/PAROVENTIS.GDB"
                                         << "Baza danych nie mogła zapisać zmian w swoim pliku.";
}

void TestDbErrorText::failedWrites()
{
    QFETCH(long, systemError);
    QFETCH(QString, database);
    QFETCH(QString, what);
    const QString engine = QStringLiteral("I/O error during \"write\" operation for file \"PAROVENTIS.GDB\"\n"
                                          "-Error while trying to write to file");
    // All rows share the same text and the same error codes, so only the system error number and
    // the database name can lead to the different sentences.
    DbError e(engine, -902, 335544344L);     // isc_io_error
    e.setGdscodes({335544344L, 335544737L}); // isc_io_error, isc_io_write_err
    e.setSystemErrors({systemError});
    e.setDatabase(database);
    QCOMPARE(explainDbError(e).what, what);
    QVERIFY(dbErrorMessage(e).endsWith(QStringLiteral("\n\nKomunikat bazy danych:\n") + engine));
}

QTEST_MAIN(TestDbErrorText)
#include "test_dberrortext.moc"
