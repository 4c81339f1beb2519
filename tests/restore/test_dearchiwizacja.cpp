/*
 * Clicks the button of the restore window TForm1 in a temporary program folder and compares the
 * message boxes, files and rows that result. Before each test init() builds a live database, backs
 * it up with gbak and then changes the live rows, so a restore that worked shows m_archived and
 * one that failed shows m_current. The failure test runs once per data row, and the row's kind
 * decides how the folder is spoiled before the click. cleanup() clears the program folder, which
 * is shared by the whole process.
 */
#include "restorefixture.h"
#include "scriptedmessages.h"
#include "db/gbak.h"
#include "db/programfolder.h"
#include "restore/tform1.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace restorefixture;

class TestDearchiwizacja : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowAsBuilt();
    void restoreFromArchiveCopyBringsBackItsRows();
    void failureLeavesDatabaseAndWindow_data();
    void failureLeavesDatabaseAndWindow();

private:
    QString folder() const { return m_dir->path(); }
    QString live() const { return QDir(folder()).filePath(QStringLiteral("PAROVENTIS.GDB")); }
    QString backup() const { return QDir(folder()).filePath(QStringLiteral("KOPIA/PAROVENTIS.GBK")); }

    std::unique_ptr<QTemporaryDir> m_dir;
    // m_current is this list plus one name, so a database that still shows the extra name was not
    // restored.
    const QStringList m_archived{QStringLiteral("Wiśniewska"), QStringLiteral("Łukasz")};
    const QStringList m_current{QStringLiteral("Wiśniewska"), QStringLiteral("Łukasz"),
                                QStringLiteral("Nowy wpis po kopii")};
};

void TestDearchiwizacja::init()
{
    // The program installed under a folder with blanks in its name.
    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/Program Files Paroventis-XXXXXX"));
    QVERIFY(m_dir->isValid());
    // TForm1 derives its two paths from the program folder, so this comes before any window is
    // made.
    setProgramFolder(folder());
    createDatabase(live(), m_archived);
    QVERIFY(QDir(folder()).mkdir(QStringLiteral("KOPIA")));
    const GbakResult b = gbakBackup(live(), backup());
    QVERIFY2(b.ok(), qPrintable(b.output));
    // Changed once the backup is written; before that, backup and database would hold the same
    // names and a restore that did nothing would pass.
    setNames(live(), m_current);
}

void TestDearchiwizacja::cleanup()
{
    setProgramFolder(QString());
    m_dir.reset();
}

void TestDearchiwizacja::windowAsBuilt()
{
    TForm1 form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Dearchiwizacja"));
    QCOMPARE(form.LMDSpeedButton1->text(), QStringLiteral("Dearchiwizuj"));
    QCOMPARE(form.findChild<QPushButton *>(QStringLiteral("LMDSpeedButton1")), form.LMDSpeedButton1);
    QCOMPARE(form.size(), QSize(290, 140));
    QCOMPARE(form.LMDSpeedButton1->geometry(), QRect(80, 32, 97, 33));
    QCOMPARE(TForm1::databasePath(), QDir::toNativeSeparators(live()));
    QCOMPARE(TForm1::backupPath(), QDir::toNativeSeparators(backup()));
}

void TestDearchiwizacja::restoreFromArchiveCopyBringsBackItsRows()
{
    ScriptedMessages boxes;
    TForm1 form;
    form.show();
    QTest::mouseClick(form.LMDSpeedButton1, Qt::LeftButton);

    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Poprawnie zakończono przywracanie danych")});
    QCOMPARE(boxes.lastCaption(), QStringLiteral("Informacja"));
    QVERIFY(!form.isVisible());
    QCOMPARE(names(live()), m_archived);
    // files() leaves out subfolders, so KOPIA is not listed; a working file the restore left
    // beside the database would be.
    QCOMPARE(files(folder()), QStringList{QStringLiteral("PAROVENTIS.GDB")});
    QVERIFY(QFileInfo(backup()).isFile());
}

void TestDearchiwizacja::failureLeavesDatabaseAndWindow_data()
{
    // Qt Test calls this before init(), while m_dir is still null, so live() and backup() cannot
    // be used here. The texts carry %1 for the backup path and %F for the database folder, and the
    // test fills both in.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    const QString unchanged = QStringLiteral("\n\nBaza danych nie została zmieniona.");
    QTest::newRow("no backup beside the program")
        << "missing" << "Ostrzeżenie"
        << QStringLiteral("Nie znaleziono pliku kopii zapasowej:\n%1") + unchanged;
    QTest::newRow("a file that is no backup")
        << "broken" << "Błąd"
        << QStringLiteral("Nie udało się odtworzyć danych z pliku:\n%1\nPlik może być uszkodzony "
                          "lub nie być kopią zapasową bazy danych.") + unchanged
               + QStringLiteral("\n\ngbak: ERROR:expected backup description record");
    const QString inUse = QStringLiteral("Baza danych jest używana przez inny program (na przykład "
                                         "Paroventis).\nNależy go zamknąć i spróbować ponownie.")
                          + unchanged;
    QTest::newRow("database held by another process") << "held" << "Ostrzeżenie" << inUse;
    // Paroventis running, whether or not it has the database open at the moment.
    QTest::newRow("main program running") << "running" << "Ostrzeżenie" << inUse;
    // gbak's own end names the cause, not the backup file.
    QTest::newRow("gbak killed") << "kill -9 $$" << "Błąd"
                                 << QStringLiteral("Program gbak został przerwany przed zakończeniem "
                                                   "przywracania danych.") + unchanged;
    // A kind with a blank in it is the body of a shell script: this one prints a gbak error line
    // and exits with 1.
    QTest::newRow("disk full") << "echo 'gbak: ERROR:No space left on device'; exit 1" << "Błąd"
                               << QStringLiteral("Za mało miejsca na dysku w katalogu bazy danych %F.") + unchanged;
    QTest::newRow("read-only disk") << "echo 'gbak: ERROR:Read-only file system'; exit 1" << "Błąd"
                                    << QStringLiteral("Nie można zapisywać w katalogu bazy danych %F (dysk tylko "
                                                      "do odczytu lub brak uprawnień).") + unchanged;
}

void TestDearchiwizacja::failureLeavesDatabaseAndWindow()
{
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QString, text);

    if (kind == QLatin1String("missing"))
        QVERIFY(QFile::remove(backup()));
    if (kind == QLatin1String("broken")) {
        QFile f(backup());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    // Declared outside the branch so the other process keeps its hold until after the click.
    std::unique_ptr<Holder> holder;
    if (kind == QLatin1String("held")) {
        holder = std::make_unique<Holder>(live());
        QVERIFY(holder->holding());
    }
    if (kind.contains(QLatin1Char(' '))) {
        // A gbak beside the program, found before any other, that ends this way.
        QFile fake(QDir(folder()).filePath(QStringLiteral("gbak")));
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write("#!/bin/sh\n" + kind.toUtf8() + "\n");
        // Closed before it runs: the text must reach the file, and Linux refuses to execute a file
        // that is open for writing.
        fake.close();
        QVERIFY(fake.setPermissions(fake.permissions() | QFile::ExeOwner));
    }
    // Building the object locks nothing. The running row takes the lock before the list below is
    // made, so the lock file counts among the files that must still be there.
    QLockFile mainProgram(QDir(folder()).filePath(QStringLiteral("Paroventis.lock")));
    if (kind == QLatin1String("running"))
        QVERIFY(mainProgram.tryLock(0));
    const QStringList before = files(folder());
    const qint64 size = QFileInfo(live()).size();

    ScriptedMessages boxes;
    TForm1 form;
    form.show();
    QTest::mouseClick(form.LMDSpeedButton1, Qt::LeftButton);

    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.lastCaption(), caption);
    // arg() warns when a text has no %1, and only the two rows about the backup file have one.
    if (text.contains(QLatin1String("%1")))
        text = text.arg(QDir::toNativeSeparators(backup()));
    text.replace(QLatin1String("%F"), QDir::toNativeSeparators(QFileInfo(live()).absolutePath()));
    // A prefix is enough, since gbak may add more lines after the expected part.
    QVERIFY2(boxes.lastText().startsWith(text), qPrintable(boxes.lastText()));
    QVERIFY(form.isVisible());
    QVERIFY(form.LMDSpeedButton1->isEnabled());
    QCOMPARE(QFileInfo(live()).size(), size);
    QCOMPARE(files(folder()), before);
    holder.reset();
    QCOMPARE(names(live()), m_current);
}

QTEST_MAIN(TestDearchiwizacja)
#include "test_dearchiwizacja.moc"
