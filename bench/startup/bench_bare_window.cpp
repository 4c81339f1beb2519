// The yardstick of the start-up benchmark: a bare Qt main window, maximised as
// the program's is. Prints "painted" once its first frame is on the screen.
#include <QApplication>
#include <QMainWindow>
#include <cstdio>

namespace {

class FirstPaint : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(qApp, [] {
                std::printf("painted\n");
                std::fflush(stdout);
                QCoreApplication::exit(0);
            }, Qt::QueuedConnection);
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
    FirstPaint first;
    window.installEventFilter(&first);
    window.showMaximized();
    return app.exec();
}
