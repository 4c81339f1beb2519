// The yardstick of the start-up benchmark: a bare Qt main window of the
// program's own size (the screen's available area, then maximised, as the
// program's is) with a menu bar of the program's Polish titles, so that both
// paint as many pixels and shape the same text. Prints "painted <width>x<height>"
// once its first frame is on the screen.
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <cstdio>

namespace {

class FirstPaint : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            const QSize size = static_cast<QWidget *>(watched)->size();
            QMetaObject::invokeMethod(
                qApp,
                [size] {
                    std::printf("painted %dx%d\n", size.width(), size.height());
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Okno"));
    for (const char *title : {"&Kartoteki", "&Dziennik", "&Naliczanie", "&Zestawienia", "&Płatności", "Pa&rametry",
                              "&Administracja", "P&omoc"})
        window.menuBar()->addMenu(QString::fromUtf8(title));
    FirstPaint first;
    window.installEventFilter(&first);
    // Without a window manager a maximised window keeps its default size: the
    // geometry comes first, as the program sets it.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return app.exec();
}
