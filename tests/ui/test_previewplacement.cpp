// A printout's preview opens whole on the screen of the window it is opened
// from: with the title bar and borders a window manager puts round it, it lies
// within the screen's free area.
#include "virtualscreens.h"

#include "ui/report.h"
#include "ui/reportpreview.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The office laptop's screen, a netbook's and a large one, side by side.
const QList<QRect> kScreens = {QRect(0, 0, 1366, 768), QRect(1366, 0, 1024, 600), QRect(2390, 0, 1920, 1080)};

// A title bar and borders as a common desktop draws them.
const QMargins kFrame(8, 30, 8, 8);

ReportDocument printout()
{
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Portrait, 10), QStringLiteral("Zestawienie naliczonych odsetek"));
    ReportBand band(15);
    band.addText(10, 5, 100, 5, QStringLiteral("Suma"), ReportFont::normal(10));
    b.addBand(band);
    return b.finish();
}

} // namespace

class TestPreviewPlacement : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), kScreens.size()); }

    void wholeOnScreen_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("maximized"); // the window it is opened from
        QTest::addColumn<bool>("withParent");
        QTest::newRow("office, from the main window") << 0 << true << true;
        QTest::newRow("office, from a smaller window") << 0 << false << true;
        QTest::newRow("office, on its own") << 0 << false << false;
        QTest::newRow("netbook") << 1 << true << true;
        QTest::newRow("large screen") << 2 << true << true;
    }

    void wholeOnScreen()
    {
        QFETCH(int, screen);
        QFETCH(bool, maximized);
        QFETCH(bool, withParent);
        QScreen *on = QGuiApplication::screens().at(screen);
        const QRect free = on->availableGeometry();
        QWidget parent;
        parent.setWindowTitle(QStringLiteral("Paroventis"));
        parent.setScreen(on);
        parent.setGeometry(maximized ? free.marginsRemoved(QMargins(0, kFrame.top(), 0, 0))
                                     : QRect(free.topLeft() + QPoint(200, 150), QSize(500, 300)));
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));

        QPointer<ReportPreview> preview = showReportPreview(printout(), withParent ? &parent : nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        QCOMPARE(preview->screen(), on);
        const QString off = offFreeArea(preview->geometry(), kFrame, free);
        QVERIFY2(off.isEmpty(), qPrintable(off));
        // As large as it ever was: four fifths of the free width, nine tenths of its height.
        QCOMPARE(preview->size(), QSize(free.width() * 4 / 5, free.height() * 9 / 10));
        preview->close();
        QTRY_VERIFY(preview.isNull());
    }
};

int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    if (!useVirtualScreens(dir, kScreens))
        return 1;
    QApplication app(argc, argv);
    TestPreviewPlacement test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_previewplacement.moc"
