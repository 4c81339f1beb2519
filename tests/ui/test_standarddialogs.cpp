// Qt's own dialogs speak Polish, and file pickers start where the office works.
#include "db/programfolder.h"
#include "ui/standarddialogs.h"

#include <QTemporaryDir>
#include <QtTest>

class TestStandardDialogs : public QObject
{
    Q_OBJECT
private slots:
    void qtDialogsInPolish_data();
    void qtDialogsInPolish();
    void pickersStartInTheProgramFolderThenTheLastOne();
};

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
    static const bool loaded = loadPolishQtTranslations(qApp);
    QVERIFY2(loaded, "Qt's translations are missing: the package qt6-translations-l10n");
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
    rememberPickedPath(other.filePath(QStringLiteral("kopia.GBK")));
    QCOMPARE(pickerFolder(), QFileInfo(other.path()).absoluteFilePath());
    rememberPickedPath(program.path()); // a picked folder
    QCOMPARE(pickerFolder(), QFileInfo(program.path()).absoluteFilePath());
    setProgramFolder(QString());
}

QTEST_MAIN(TestStandardDialogs)
#include "test_standarddialogs.moc"
