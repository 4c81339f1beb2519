#include "endrequest.h"
#include "tmain.h"
#include "tsplash.h"
#include "windows.h"

#include "core/messages.h"
#include "db/dberror.h"
#include "db/dberrortext.h"
#include "ui/qtmessageboxes.h"
#include "ui/standarddialogs.h"
#include "ui/windowfinish.h"

#include <QApplication>
#include <QLocale>
#include <QProgressBar>
#include <QScreen>

namespace {

// The last resort for an error that a handler let through: it is shown, as the
// application's error box would, and the program goes on.
class Application : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const DbError &e) {
            showDbError(e);
        } catch (const std::exception &e) {
            showMessage(QString::fromLocal8Bit(e.what()), QStringLiteral("Błąd"), MsgIcon::Error);
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Paroventis"));
    // Dates and month names in the office's language, whatever the workstation's locale.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    loadPolishQtTranslations(&app);
    installWindowFinish(app);
    QtMessageBoxes boxes;
    setMessages(&boxes);

    int code = 0;
    try {
        Splash = new TSplash;
        Splash->show();
        Splash->ProgressBar1->setRange(0, 19);
        Splash->ProgressBar1->setValue(0);
        Splash->repaint();
        QApplication::processEvents();

        createStartupWindows();
        onEndRequest(Main, [] { mainWindow()->endOnRequest(); });

        Splash->ProgressBar1->setValue(Splash->ProgressBar1->value() + 1);
        Splash->close();
        delete Splash;
        Splash = nullptr;

        if (QScreen *screen = QGuiApplication::primaryScreen())
            Main->setGeometry(screen->availableGeometry());
        Main->showMaximized();
        QMetaObject::invokeMethod(mainWindow(), &TMain::FormShow, Qt::QueuedConnection);
        code = QApplication::exec();
    } catch (const DbError &e) {
        showDbError(e);
    } catch (const std::exception &e) {
        showMessage(QString::fromLocal8Bit(e.what()), QStringLiteral("Błąd"), MsgIcon::Error);
    }
    delete Splash;
    Splash = nullptr;
    destroyStartupWindows();
    return code;
}
