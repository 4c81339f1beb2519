// Archive copy and restore with gbak against the embedded database: the copy
// holds every row, a restore brings them back, and every failure leaves the live
// database as it was and says "Nie skopiowano".
#include "admin/tsave.h"
#include "db/gbak.h"
#include "db/inifile.h"
#include "db/tdb.h"
#include "fixedtoday.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "tempdatabase.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Identifies the file behind a path: a new file put in its place would have another number, even
// with equal contents. Gives 0 when the path cannot be read.
ino_t inode(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// A complete program state for one test. The order of the members matters: `fixed` is built from
// `day`, and the dialog comes after the database and main window it works with. They are destroyed
// in reverse, so the dialog goes first.
struct Fixture
{
    Fixture()
    {
        // The Polish names and the decimal column show whether text encoding and amounts survive a
        // copy and a restore.
        DB->IBD.executeImmediate(QStringLiteral(
            "CREATE TABLE PROBA (ID INTEGER NOT NULL PRIMARY KEY, NAZWISKO VARCHAR(40), KWOTA NUMERIC(7,2))"));
        DB->IBD.commit();
        QVERIFY(archive.isValid());
        IniFile(TDB::settingsPath()).writeString(QStringLiteral("SERWER"), QStringLiteral("A"), archive.path());
        // Run once more so that the data module takes up the archive folder just written to the
        // settings.
        DB->DataModuleCreate();
    }
    // The copies are named after this day.
    const QDate day{2026, 3, 31};
    FixedToday fixed{day};
    TempDatabase db{false};
    QTemporaryDir archive;
    TestMain main;
    ScriptedMessages boxes;
    TSave dlg;

    // Writes the IDs `from` to `from + count - 1`: fill(100, 3) adds 100, 101 and 102. The ranges
    // of one test must not overlap, as ID is the primary key.
    void fill(int from, int count)
    {
        for (int i = from; i < from + count; ++i)
            DB->execQuery(DB->Query1, QStringLiteral("INSERT INTO PROBA (ID, NAZWISKO, KWOTA) VALUES (:ID, :N, :K)"),
                          {{QStringLiteral("ID"), i},
                           {QStringLiteral("N"), QStringLiteral("Łucja Żółć %1").arg(i)},
                           {QStringLiteral("K"), QVariant::fromValue(Decimal(i * 100 + 29, 2))}});
        // gbak reads over a connection of its own and sees only committed rows.
        QVERIFY(DB->commitWork());
    }
    // Every row as text, in key order, read through the program's own connection.
    QStringList rows()
    {
        DB->openQuery(DB->Query1, QStringLiteral("SELECT ID, NAZWISKO, KWOTA FROM PROBA ORDER BY ID"));
        QStringList out;
        for (Query *q = DB->Query1; !q->eof(); q->next())
            out << q->asString(QStringLiteral("ID")) + QLatin1Char('|') + q->asString(QStringLiteral("NAZWISKO"))
                       + QLatin1Char('|') + q->asDecimal(QStringLiteral("KWOTA")).toString();
        // Callers go on to detach or to restore the database, so no open cursor may stay behind.
        DB->Query1->close();
        return out;
    }
    QString todaysArchive() const
    {
        return QDir(archive.path()).filePath(archiveFileName(day));
    }
    // Takes the dialog through one whole use, from opening to confirming. It ends the same way on
    // success and on failure, so callers tell the two apart by the messages.
    void run(int saveMode, const QString &path = QString())
    {
        // Set before show(), because the dialog takes its mode when it opens.
        Main->saveMode = SaveMode(saveMode);
        dlg.show();
        QCOMPARE(Main->dialogOpen, 1);
        // A call without a path keeps the folder the dialog filled in itself.
        if (!path.isNull())
            dlg.Katalog->setText(path);
        dlg.ZatwierdzBut->click();
        QVERIFY(!dlg.isVisible());
        QCOMPARE(Main->dialogOpen, 0);
    }
    // Compared before and after a restore, this listing reveals any working file left beside the
    // database.
    QStringList programFolderFiles() const
    {
        return QDir(db.folder()).entryList(QDir::Files, QDir::Name);
    }
};

} // namespace

// Each test builds its own Fixture, so databases, archive folders and collected messages are never
// shared.
class TestSave : public QObject
{
    Q_OBJECT
private slots:
    void captionsByMode_data();
    void captionsByMode();
    void pickerSetsPathAndCancelKeepsIt();
    void archiveCopyHoldsEveryRow();
    void archiveIntoMissingFolder();
    void archiveOntoFullDisk();
    void noFolderSetArchivesBesideTheProgram();
    void restoreBringsBackArchivedRows();
    void failedRestoreLeavesDatabase_data();
    void failedRestoreLeavesDatabase();
    void exitDoesNothing();
};

// `typed` tells whether the path may be typed by hand: not for a copy, where it comes from the
// picker, but for a restore.
void TestSave::captionsByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label1");
    QTest::addColumn<QString>("label2");
    QTest::addColumn<bool>("typed");
    // The date in the expected text is the Fixture's fixed day; with the real date the row would
    // hold on one day only.
    QTest::newRow("copy") << 1 << "Kopiuj dane - szybka kopia" << "Utwórz kopię zapasową plików baz w katalogu :"
                          << "W podanym katalogu zostanie zapisany plik kopii BackUp2026-03-31.GBK. Jeśli jest już "
                             "tam kopia z tego dnia, nowa otrzyma kolejny numer (BackUp2026-03-31_2.GBK), a "
                             "wcześniejsza pozostanie."
                          << false;
    QTest::newRow("restore") << 2 << "Wczytaj dane" << "Wczytaj kopię zapasową z katalogu :"
                             << "Zostanie przywrócona baza z dnia podanego w nazwie katalogu" << true;
}

void TestSave::captionsByMode()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QString, label1);
    QFETCH(QString, label2);
    QFETCH(bool, typed);
    Fixture f;
    // A leftover of an earlier use, which opening the dialog has to replace.
    f.dlg.chosenPath = QStringLiteral("/elsewhere");
    Main->saveMode = SaveMode(mode);
    f.dlg.show();
    QCOMPARE(f.dlg.windowTitle(), title);
    QCOMPARE(f.dlg.Label1->text(), label1);
    QCOMPARE(f.dlg.Label2->text(), label2);
    QCOMPARE(f.dlg.Katalog->text(), f.archive.path()); // every opening starts at the archive folder
    QCOMPARE(f.dlg.chosenPath, f.archive.path());
    QCOMPARE(!f.dlg.Katalog->isReadOnly(), typed);
}

void TestSave::pickerSetsPathAndCancelKeepsIt()
{
    Fixture f;
    QString answer = QStringLiteral("/srv/kopie");
    // `answer` is captured by reference, so changing it later changes what the same picker
    // returns.
    f.dlg.pickFolder = [&answer](QWidget *) { return answer; };
    // Set from the start, though only a restore may use it: the copy part below would show this
    // path if the wrong picker were called.
    f.dlg.pickFile = [](QWidget *) { return QStringLiteral("/srv/kopie/BackUp2026-01-05.GBK"); };
    Main->saveMode = SaveMode::Copy;
    f.dlg.show();
    f.dlg.SzukajBut->click();
    QCOMPARE(f.dlg.Katalog->text(), QStringLiteral("/srv/kopie"));
    QCOMPARE(f.dlg.chosenPath, QStringLiteral("/srv/kopie"));
    answer.clear(); // cancelled
    f.dlg.SzukajBut->click();
    QCOMPARE(f.dlg.Katalog->text(), QStringLiteral("/srv/kopie"));
    // The dialog must be closed here: show() on a visible window does nothing, and the new mode
    // would not be taken up.
    f.dlg.WyjdzBut->click();

    Main->saveMode = SaveMode::Restore;
    f.dlg.show();
    // `answer` is still empty, so this path can only have come from the file picker.
    f.dlg.SzukajBut->click();
    QCOMPARE(f.dlg.Katalog->text(), QStringLiteral("/srv/kopie/BackUp2026-01-05.GBK"));
}

// Checks a copy by building a second database from it and reading that one. It then makes two more
// copies on the same day, to see how they are numbered and that earlier files stay untouched.
void TestSave::archiveCopyHoldsEveryRow()
{
    Fixture f;
    f.fill(1, 300);
    const QStringList before = f.rows();
    QCOMPARE(before.size(), 300);

    f.run(1);
    QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Poprawnie zakończono archiwizację")});
    QCOMPARE(f.boxes.lastCaption(), QStringLiteral("Informacja"));
    // The full listing also proves that no .part file was left.
    QCOMPARE(QDir(f.archive.path()).entryList(QDir::Files), QStringList{archiveFileName(f.day)});
    QVERIFY(QFileInfo(f.todaysArchive()).fileName().contains(QStringLiteral("2026-03-31")));

    // gbak itself can build a database from it with every row.
    const QString copy = QDir(f.archive.path()).filePath(QStringLiteral("KOPIA.GDB"));
    QVERIFY(gbakCreate(f.todaysArchive(), copy).ok());
    // The connection is moved to the restored file for one reading, so rows() compares both
    // databases through the same code; afterwards the live name is put back.
    DB->IBD.detach();
    const QString live = DB->IBD.databaseName();
    DB->IBD.setDatabaseName(copy);
    QCOMPARE(f.rows(), before);
    DB->IBD.detach();
    DB->IBD.setDatabaseName(live);

    // The program goes on working. A second copy of the day is kept beside the
    // first, which stays as it was; a copy under way (its .part, perhaps another
    // workstation's) keeps its name too.
    QFile::remove(copy);
    QFile first(f.todaysArchive());
    QVERIFY(first.open(QIODevice::ReadOnly));
    const QByteArray firstBytes = first.readAll();
    // Closed so that the same object can be opened again after the second copy.
    first.close();
    // One extra row tells the copies apart: the first holds 300 rows, the second 301.
    f.fill(301, 1);
    // Drops the first run's message, so the comparison below sees the second run alone.
    f.boxes.clear();
    f.run(1);
    QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Poprawnie zakończono archiwizację")});
    const QString second = QDir(f.archive.path()).filePath(archiveFileName(f.day, 2));
    QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("BackUp2026-03-31_2.GBK"));
    QVERIFY(first.open(QIODevice::ReadOnly));
    QCOMPARE(first.readAll(), firstBytes);
    first.close();
    // An empty file takes number 3 before the next copy starts, so that copy has to move on to 4.
    QFile underWay(QDir(f.archive.path()).filePath(archiveFileName(f.day, 3) + QStringLiteral(".part")));
    QVERIFY(underWay.open(QIODevice::WriteOnly));
    underWay.close();
    f.run(1);
    // In name order '.' comes before '_', which puts the copy without a number first.
    QCOMPARE(QDir(f.archive.path()).entryList(QDir::Files, QDir::Name),
             (QStringList{archiveFileName(f.day), archiveFileName(f.day, 2), archiveFileName(f.day, 3) + ".part",
                          archiveFileName(f.day, 4)}));
    // Still empty, so the new copy did not write into it.
    QCOMPARE(QFileInfo(underWay.fileName()).size(), 0);

    // The second copy holds the row written after the first.
    QVERIFY(gbakCreate(second, copy).ok());
    DB->IBD.detach();
    DB->IBD.setDatabaseName(copy);
    // 300 rows from the first fill and one from the second.
    QCOMPARE(f.rows().size(), 301);
    DB->IBD.detach();
    DB->IBD.setDatabaseName(live);
}

void TestSave::archiveIntoMissingFolder()
{
    Fixture f;
    f.fill(1, 5);
    const QString missing = QDir(f.archive.path()).filePath(QStringLiteral("nie-ma"));
    // In copy mode the path field is read-only, so the folder comes in through the picker, as it
    // would for a user.
    f.dlg.pickFolder = [&missing](QWidget *) { return missing; };
    Main->saveMode = SaveMode::Copy;
    f.dlg.show();
    f.dlg.SzukajBut->click();
    f.dlg.ZatwierdzBut->click();
    QCOMPARE(f.boxes.shown.size(), 1);
    QVERIFY(f.boxes.lastText().startsWith(QStringLiteral("Nie skopiowano\n\n")));
    QVERIFY2(f.boxes.lastText().contains(QStringLiteral("nie-ma")), qPrintable(f.boxes.lastText())); // gbak's reason
    QCOMPARE(f.boxes.lastCaption(), QStringLiteral("Ostrzeżenie"));
    QCOMPARE(f.boxes.shown.last().icon, MsgIcon::Warning);
    // A chosen folder that does not exist is reported, not created.
    QVERIFY(!QFileInfo::exists(missing));
    // Reading again proves that the program still has a working connection after the failure.
    QCOMPARE(f.rows().size(), 5);
}

// gbak finds no room for the copy: it asks for the next volume, reads no
// answer and gives up. The user reads that the disk is full, gbak's words
// below, and no part of the copy is left.
void TestSave::archiveOntoFullDisk()
{
    Fixture f;
    f.fill(1, 5);
    // A gbak beside the program that writes what the real one does on a full disk.
    QFile fake(QDir(f.db.folder()).filePath(QStringLiteral("gbak")));
    QVERIFY(fake.open(QIODevice::WriteOnly));
    // The script prints its third argument as the name of the volume, and exit code 1 reports the
    // failure.
    fake.write("#!/bin/sh\n"
               "printf 'Done with volume #1, \"%s\"\\n\\tPress return to reopen that file, or type a new\\n"
               "\\tname followed by return to open a different file.\\n  Name: \\n\\nERROR: Backup incomplete\\n' \"$3\"\n"
               "exit 1\n");
    // Linux refuses to run a file that is still open for writing.
    fake.close();
    // Without the owner's execute right the script could not be started.
    fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    f.run(1);

    QCOMPARE(f.boxes.shown.size(), 1);
    const QString text = f.boxes.lastText();
    QVERIFY2(text.startsWith(QStringLiteral("Nie skopiowano\n\nNa dysku w katalogu %1 zabrakło miejsca na kopię bazy "
                                            "danych. Zwolnij miejsce na tym dysku albo wybierz inny katalog i powtórz "
                                            "archiwizację.\n\nKomunikat programu gbak:\nDone with volume #1")
                                 .arg(QDir::toNativeSeparators(f.archive.path()))),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Press return to reopen that file")));
    QCOMPARE(f.boxes.lastCaption(), QStringLiteral("Ostrzeżenie"));
    // Empty means that neither a finished copy nor a .part file remains.
    QCOMPARE(QDir(f.archive.path()).entryList(QDir::Files), QStringList());
    QCOMPARE(f.rows().size(), 5);
}

// With no archive folder in stale.ini the copy goes to ARCHIWUM beside the
// program, made when missing, never to the root of the drive; the folder, the
// copy and a restored database are their owner's only.
void TestSave::noFolderSetArchivesBesideTheProgram()
{
    Fixture f;
    // Takes back the folder the Fixture had set; the data module notices only when it is created
    // again on the next line.
    IniFile(TDB::settingsPath()).writeString(QStringLiteral("SERWER"), QStringLiteral("A"), QString());
    DB->DataModuleCreate();
    const QString folder = QDir(f.db.folder()).filePath(QStringLiteral("ARCHIWUM"));
    QCOMPARE(DB->archiveFolder, QDir::toNativeSeparators(folder));
    f.fill(1, 3);
    // Done by hand instead of through run(), because the path shown has to be checked between
    // opening and confirming.
    Main->saveMode = SaveMode::Copy;
    f.dlg.show();
    QCOMPARE(f.dlg.Katalog->text(), QDir::toNativeSeparators(folder));
    f.dlg.ZatwierdzBut->click();
    QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Poprawnie zakończono archiwizację")});
    const QString copy = QDir(folder).filePath(archiveFileName(f.day));
    QVERIFY(QFileInfo(copy).size() > 0);
    QVERIFY(!QFileInfo::exists(QStringLiteral("/") + archiveFileName(f.day)));

    // The rights of everyone but the owner. Masked with them, mode 700 leaves nothing, while 755
    // would leave reading and executing and fail the comparison.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFile::permissions(folder) & others, QFile::Permissions());
    QCOMPARE(QFile::permissions(copy) & others, QFile::Permissions());
    f.boxes.clear();
    // The restore reads the copy just made, so the next check looks at a database file that gbak
    // has newly written.
    f.run(2, QDir::toNativeSeparators(copy));
    QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Poprawnie zakończono przywracanie danych")});
    QCOMPARE(QFile::permissions(f.db.path()) & others, QFile::Permissions());
    QCOMPARE(f.rows().size(), 3);
}

// Changes the data after archiving, restores the copy and expects exactly the archived rows.
void TestSave::restoreBringsBackArchivedRows()
{
    Fixture f;
    f.fill(1, 50);
    const QStringList archived = f.rows();
    f.run(1);
    QCOMPARE(f.boxes.lastText(), QStringLiteral("Poprawnie zakończono archiwizację"));

    // Leaves 10 of the 50 rows; with the three added below there are 13. The restore must
    // therefore bring back 40 rows and also remove three.
    DB->execQuery(DB->Query1, QStringLiteral("DELETE FROM PROBA WHERE ID > 10"));
    QVERIFY(DB->commitWork());
    f.fill(100, 3);
    // Makes sure the data really differs, as otherwise a restore that did nothing would pass.
    QVERIFY(f.rows() != archived);
    const QStringList filesBefore = f.programFolderFiles();

    f.boxes.clear();
    f.run(2, f.todaysArchive());
    QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Poprawnie zakończono przywracanie danych")});
    QCOMPARE(f.boxes.lastCaption(), QStringLiteral("Informacja"));
    // After the restore the program must be connected under its usual name, not to some working
    // file.
    QCOMPARE(DB->IBD.databaseName(), TDB::databaseNameFor(QString()));
    QCOMPARE(f.rows(), archived);
    QCOMPARE(f.programFolderFiles(), filesBefore); // nothing left beside the database
}

// The word picks the branch that prepares the path. "folder" has none: the path stays the archive
// folder, as if the user had confirmed without choosing a file.
void TestSave::failedRestoreLeavesDatabase_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("the archive folder") << "folder";
    QTest::newRow("no backup file") << "garbage";
    QTest::newRow("missing file") << "missing";
    QTest::newRow("truncated backup") << "truncated";
}

// Whatever is wrong with the chosen path, one warning must appear and the live database must stay
// the very same file with the same rows.
void TestSave::failedRestoreLeavesDatabase()
{
    QFETCH(QString, what);
    Fixture f;
    f.fill(1, 20);
    const QStringList live = f.rows();
    QString path = f.archive.path(); // what the dialog opens with
    if (what == QLatin1String("garbage") || what == QLatin1String("truncated")) {
        QByteArray bytes("to nie jest kopia zapasowa");
        if (what == QLatin1String("truncated")) {
            // A real copy is made first, so that there is something to cut.
            f.run(1);
            QFile good(f.todaysArchive());
            QVERIFY(good.open(QIODevice::ReadOnly));
            // The first half of a true backup, 5000 bytes of 10000, starts like a good one, unlike
            // the plain text used for "garbage".
            bytes = good.read(good.size() / 2);
        }
        path = QDir(f.archive.path()).filePath(QStringLiteral("zla.GBK"));
        // Leaves scope at the end of this branch, which writes out and closes the file before the
        // restore reads it.
        QFile bad(path);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(bytes);
    } else if (what == QLatin1String("missing")) {
        path = QDir(f.archive.path()).filePath(QStringLiteral("brak.GBK"));
    }
    // Taken after the preparation, so that only the restore under test can make a difference.
    const ino_t fileBefore = inode(f.db.path());
    const QStringList filesBefore = f.programFolderFiles();
    // Drops the success message of the copy made for "truncated"; exactly one message is expected
    // below.
    f.boxes.clear();

    f.run(2, path);
    QCOMPARE(f.boxes.shown.size(), 1);
    QVERIFY2(f.boxes.lastText().startsWith(QStringLiteral("Nie skopiowano")), qPrintable(f.boxes.lastText()));
    QCOMPARE(f.boxes.lastCaption(), QStringLiteral("Ostrzeżenie"));
    QCOMPARE(f.programFolderFiles(), filesBefore);
    QCOMPARE(inode(f.db.path()), fileBefore); // the same file, never replaced
    QCOMPARE(f.rows(), live); // with the same rows, and the program works on it again
}

// Leaving by the exit button must show no message, write no file and bring the count of open
// dialogs back to 0.
void TestSave::exitDoesNothing()
{
    Fixture f;
    Main->saveMode = SaveMode::Copy;
    f.dlg.show();
    f.dlg.WyjdzBut->click();
    QVERIFY(!f.dlg.isVisible());
    QCOMPARE(Main->dialogOpen, 0);
    QVERIFY(f.boxes.shown.isEmpty());
    QVERIFY(QDir(f.archive.path()).entryList(QDir::Files).isEmpty());
}

QTEST_MAIN(TestSave)
#include "test_save.moc"
