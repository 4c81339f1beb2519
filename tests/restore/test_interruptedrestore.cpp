// A restore stopped between its steps (the program killed, or a rename that
// fails) never hides the data: the next start finishes or undoes the swap, and
// never builds an empty database while the restore's files exist.
#include "restorefixture.h"
#include "scriptedmessages.h"
#include "testsql.h"
#include "db/databasefiles.h"
#include "db/gbak.h"
#include "db/inifile.h"
#include "db/programfolder.h"
#include "db/tdb.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace restorefixture;

namespace {

// Thrown in place of a process kill. It derives from nothing, so a handler for DbError or
// std::exception on the way to the test does not catch it. Unlike in a real kill, destructors
// still run.
struct Killed
{
};

// Fails the n-th rename: as a kill (nothing after it runs) or as a refusal.
void failRename(int n, bool kill)
{
    // Shared, because std::function copies the lambda and each copy has to advance the same count.
    auto count = std::make_shared<int>(0);
    setRenameFunction([count, n, kill](const QString &from, const QString &to, QString *error) {
        // Equal, not at least: renames before the n-th are carried out, and in refusal mode so are
        // those after it, which lets the restore undo its swap.
        if (++*count == n) {
            if (kill)
                throw Killed();
            if (error)
                *error = QStringLiteral("odmowa");
            return false;
        }
        QFile file(from);
        if (file.rename(to))
            return true;
        if (error)
            *error = file.errorString();
        return false;
    });
}

} // namespace

// The tests stop safeRestore() at a chosen rename, look at what lies in the folder, then open the
// data module as a new start would. The swap has three renames: .new to .ready, the live file to
// .old, and .ready to the live name.
class TestInterruptedRestore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nextStartSettlesTheSwap_data();
    void nextStartSettlesTheSwap();
    void aRefusedRenameKeepsTheLiveDatabase();
    void missingDatabase_data();
    void missingDatabase();
    void partialArchivesAreRemoved();

private:
    QString folder() const { return m_dir->path(); }
    QString live() const { return QDir(folder()).filePath(QStringLiteral("PAROVENTIS.GDB")); }
    QString backup() const { return QDir(folder()).filePath(QStringLiteral("KOPIA.GBK")); }
    // What the program sees at its next start, through its data module.
    QStringList namesAtStart();

    std::unique_ptr<QTemporaryDir> m_dir;
    const QStringList m_archived{QStringLiteral("Wiśniewska")};
    const QStringList m_current{QStringLiteral("Wiśniewska"), QStringLiteral("Nowy wpis")};
};

void TestInterruptedRestore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    setProgramFolder(folder());
    createDatabase(live(), m_archived);
    QVERIFY(gbakBackup(live(), backup()).ok());
    setNames(live(), m_current);
    // The UZYWANA mark says the folder has held a database, which decides whether a missing one is
    // asked about. Writing it also creates the settings file, the stale.ini of the lists below.
    IniFile(TDB::settingsPath()).writeBool(QStringLiteral("BAZA"), QStringLiteral("UZYWANA"), true);
}

void TestInterruptedRestore::cleanup()
{
    // An empty function brings back the normal rename; without it the next test's restore would
    // run into this test's count.
    setRenameFunction({});
    setProgramFolder(QString());
    m_dir.reset();
}

QStringList TestInterruptedRestore::namesAtStart()
{
    TDB db;
    db.DataModuleCreate();
    QStringList out;
    try {
        TestQuery q(db);
        db.openQuery(&q, QStringLiteral("SELECT NAZWISKO FROM PROBA ORDER BY ID"));
        for (; !q.eof(); q.next())
            out << q.asString(QStringLiteral("NAZWISKO")).trimmed();
    } catch (const DbError &e) {
        // Returned as an entry, the error text matches no expected names and shows up in the
        // failed comparison.
        out << QStringLiteral("error: ") + e.text();
    }
    return out;
}

void TestInterruptedRestore::nextStartSettlesTheSwap_data()
{
    QTest::addColumn<int>("killedAt"); // the rename the program was killed at
    QTest::addColumn<QStringList>("leftBehind");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<QString>("message");
    QTest::newRow("naming the restored file") << 1 << QStringList{"PAROVENTIS.GDB", "PAROVENTIS.GDB.new"} << false
                                              << QString();
    // The live file is still in its place, so the finished .ready copy is dropped and the current
    // rows stay.
    QTest::newRow("moving the live file aside")
        << 2 << QStringList{"PAROVENTIS.GDB", "PAROVENTIS.GDB.ready"} << false
        << "Przywracanie danych zostało przerwane. Baza danych jest taka, jaka była przed nim.";
    // The live name is free and .ready is complete, so the start carries out the last rename and
    // removes .old.
    QTest::newRow("moving the restored file in")
        << 3 << QStringList{"PAROVENTIS.GDB.old", "PAROVENTIS.GDB.ready"} << true
        << "Dokończono przywracanie danych, które zostało przerwane.";
}

void TestInterruptedRestore::nextStartSettlesTheSwap()
{
    QFETCH(int, killedAt);
    QFETCH(QStringList, leftBehind);
    QFETCH(bool, restored);
    QFETCH(QString, message);
    failRename(killedAt, true);
    QVERIFY_THROWS_EXCEPTION(Killed, safeRestore(backup(), live()));
    // The next start has to rename files itself to finish the swap.
    setRenameFunction({});
    QCOMPARE(files(folder()), QStringList{"KOPIA.GBK"} + leftBehind + QStringList{"stale.ini"});

    ScriptedMessages boxes;
    QCOMPARE(namesAtStart(), restored ? m_archived : m_current);
    QCOMPARE(boxes.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(files(folder()), QStringList({"KOPIA.GBK", "PAROVENTIS.GDB", "stale.ini"}));
}

void TestInterruptedRestore::aRefusedRenameKeepsTheLiveDatabase()
{
    // By the third rename the live file is already .old. The refusal is answered by a rename back,
    // which the count of 4 lets through.
    failRename(3, false);
    const RestoreResult r = safeRestore(backup(), live());
    QCOMPARE(int(r.status), int(RestoreStatus::SwapFailed));
    QCOMPARE(files(folder()), QStringList({"KOPIA.GBK", "PAROVENTIS.GDB", "stale.ini"}));
    QCOMPARE(names(live()), m_current);
}

void TestInterruptedRestore::missingDatabase_data()
{
    QTest::addColumn<bool>("used"); // the folder has held a database before
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("created");
    // 0 means that no answer is scripted, since no question may come up in a new folder.
    QTest::newRow("a new folder") << false << 0 << true;
    QTest::newRow("used, create") << true << int(MsgYes) << true;
    QTest::newRow("used, stop") << true << int(MsgNo) << false;
}

void TestInterruptedRestore::missingDatabase()
{
    QFETCH(bool, used);
    QFETCH(int, answer);
    QFETCH(bool, created);
    QVERIFY(QFile::remove(live()));
    IniFile(TDB::settingsPath()).writeBool(QStringLiteral("BAZA"), QStringLiteral("UZYWANA"), used);
    ScriptedMessages boxes;
    if (answer)
        boxes.answer(answer);
    TDB db;
    db.DataModuleCreate();
    bool stopped = false;
    try {
        // A No must come out of attach() as DatabaseMissing with no file made; in the other rows
        // an empty database is created.
        db.IBD.attach();
    } catch (const DatabaseMissing &) {
        stopped = true;
    }
    QCOMPARE(stopped, !created);
    QCOMPARE(QFileInfo::exists(live()), created);
    if (used) {
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.lastText(), QStringLiteral("Nie znaleziono pliku bazy danych:\n%1\n\n"
                                                  "Czy utworzyć nową, pustą bazę danych?\n"
                                                  "Wybierz „Nie”, aby zakończyć program i przywrócić bazę "
                                                  "danych z kopii zapasowej.")
                                       .arg(QDir::toNativeSeparators(live())));
        QCOMPARE(boxes.shown.last().buttons, int(MsgYes | MsgNo));
    } else {
        QVERIFY(boxes.shown.isEmpty());
    }
    // True in the new folder too, where false was written before the start: creating a database
    // sets the mark.
    QVERIFY(IniFile(TDB::settingsPath()).readBool(QStringLiteral("BAZA"), QStringLiteral("UZYWANA"), false));
#ifdef Q_OS_UNIX
    if (created) // personal data: the owner's only
        QCOMPARE(QFile::permissions(live()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
#endif
}

void TestInterruptedRestore::partialArchivesAreRemoved()
{
    const QDir dir(folder());
    // The first name has both the BackUp start and the .part end and has to go; the other two lack
    // one of them and must stay.
    for (const char *name : {"BackUp2026-12-01.GBK.part", "BackUp2026-11-30.GBK", "inny.part"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    removePartialArchives(folder());
    QVERIFY(!dir.exists(QStringLiteral("BackUp2026-12-01.GBK.part")));
    QVERIFY(dir.exists(QStringLiteral("BackUp2026-11-30.GBK")));
    QVERIFY(dir.exists(QStringLiteral("inny.part")));
}

QTEST_MAIN(TestInterruptedRestore)
#include "test_interruptedrestore.moc"
