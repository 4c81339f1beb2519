// Qt's own dialogs speak Polish, and file pickers start where the office works.
#include "db/programfolder.h"
#include "ui/standarddialogs.h"

#include <QApplication>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QtTest>

// Checks three things a user sees: the strings Qt supplies itself, the folder a picker opens in,
// and the size and date text of Qt's file model. The order in main matters: it records LC_ALL,
// then calls usePolishSystemLocale, and only then builds the application. The last test relies on
// all of this, comparing the model's text with a Polish QLocale and LC_ALL with the recorded
// state.
class TestStandardDialogs : public QObject
{
    Q_OBJECT
private slots:
    void qtDialogsInPolish_data();
    void qtDialogsInPolish();
    void pickersStartInTheProgramFolderThenTheLastOne();
    void qtViewsFormatInPolish();
};

namespace {
bool lcAllWasSet = false;
QByteArray lcAllBefore;
} // namespace

void TestStandardDialogs::qtDialogsInPolish_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("english");
    QTest::newRow("file picker") << "QFileDialog" << "Look in:";
    QTest::newRow("buttons") << "QPlatformTheme" << "Cancel";
    QTest::newRow("print dialog") << "QPrintDialog" << "Print";
    QTest::newRow("print preview") << "QPrintPreviewDialog" << "Print Preview";
}

void TestStandardDialogs::qtDialogsInPolish()
{
    QFETCH(QString, context);
    QFETCH(QString, english);
    // The test runs once per data row, so the static loads the translations on the first row and
    // later rows reuse the result.
    static const bool loaded = loadPolishQtTranslations(qApp);
    QVERIFY2(loaded, "Qt's translations are missing: the package qt6-translations-l10n");
    // translate() hands back the source text when it finds no translation, so a result equal to
    // the English means a miss.
    const QString shown = QCoreApplication::translate(context.toLatin1().constData(), english.toLatin1().constData());
    QVERIFY2(shown != english && !shown.isEmpty(), qPrintable(shown));
}

void TestStandardDialogs::pickersStartInTheProgramFolderThenTheLastOne()
{
    QTemporaryDir program, other;
    setProgramFolder(program.path());
    QCOMPARE(pickerFolder(), program.path());
    rememberPickedPath(QString()); // a cancelled picker changes nothing
    QCOMPARE(pickerFolder(), program.path());
    // No such file is created; the expected start folder is the one that would hold it.
    rememberPickedPath(other.filePath(QStringLiteral("kopia.GBK")));
    QCOMPARE(pickerFolder(), QFileInfo(other.path()).absoluteFilePath());
    rememberPickedPath(program.path()); // a picked folder
    QCOMPARE(pickerFolder(), QFileInfo(program.path()).absoluteFilePath());
    setProgramFolder(QString());
}

// The file picker's size and date columns, as Qt's own model formats them.
void TestStandardDialogs::qtViewsFormatInPolish()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("kopia.GBK")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 368 is under 1024, so the size is written in whole bytes and the unit's word shows the
    // language.
    file.write(QByteArray(368, 'x'));
    file.close();
    QFileSystemModel model;
    const QModelIndex root = model.setRootPath(dir.path());
    // The model reads the folder in the background, so the row appears only after events have run.
    QTRY_COMPARE(model.rowCount(root), 1);
    const QModelIndex row = model.index(0, 0, root);
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    const QString size = row.siblingAtColumn(1).data().toString();
    QCOMPARE(size, polish.formattedDataSize(368));
    QVERIFY2(!size.contains(QStringLiteral("bytes")), qPrintable(size));
    QCOMPARE(row.siblingAtColumn(3).data().toString(),
             polish.toString(QFileInfo(file).lastModified(), QLocale::ShortFormat));
    // The environment that programs started from here inherit is as it was.
    QCOMPARE(qEnvironmentVariableIsSet("LC_ALL"), lcAllWasSet);
    QCOMPARE(qgetenv("LC_ALL"), lcAllBefore);
}

int main(int argc, char *argv[])
{
    // qgetenv gives an empty array for both an unset and an empty variable, hence the separate
    // flag.
    lcAllWasSet = qEnvironmentVariableIsSet("LC_ALL");
    lcAllBefore = qgetenv("LC_ALL");
    usePolishSystemLocale();
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    TestStandardDialogs test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_standarddialogs.moc"
