#include "startup.h"
#include "endrequest.h"
#include "tmain.h"
#include "tsplash.h"
#include "version.h"
#include "windows.h"

#include "core/messages.h"
#include "db/dberror.h"
#include "db/dberrortext.h"
#include "ui/qtmessageboxes.h"
#include "ui/standarddialogs.h"
#include "ui/windowfinish.h"

#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>

namespace {

// As the application's error box would show it.
void showError(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const DbError *>(&e))
        showDbError(*db);
    else
        showMessage(QString::fromLocal8Bit(e.what()), QStringLiteral("Błąd"), MsgIcon::Error);
}

} // namespace

bool ParoventisApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        showError(e);
    }
    return false;
}

void showMainWindow(TSplash *splash)
{
    TMain *main = mainWindow();
    main->startAfterFirstPaint([main, splash = QPointer<TSplash>(splash)] {
        // Qt's own texts (buttons of message boxes, the file picker), the
        // program's icon and the finish of dialogs are first needed now; set up
        // here, they cost the first paint nothing.
        loadPolishQtTranslations(QCoreApplication::instance());
        installWindowFinish(*qApp);
        try {
            createStartupDialogs();
        } catch (const std::exception &e) {
            showError(e);
            main->endOnRequest(); // start-up without its windows: the program ends
        }
        if (splash) {
            splash->ProgressBar1->setValue(splash->ProgressBar1->value() + 1);
            splash->close();
            delete splash;
        }
    });
    if (QScreen *screen = QGuiApplication::primaryScreen())
        main->setGeometry(screen->availableGeometry());
    main->showMaximized();
}

int runParoventis()
{
    QApplication::setApplicationName(QStringLiteral("Paroventis"));
    QApplication::setApplicationVersion(programVersion());
    // Dates and month names in the office's language, whatever the workstation's locale.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    QtMessageBoxes boxes;
    setMessages(&boxes);

    int code = 0;
    QPointer<TSplash> splash; // freed once the start-up windows are built
    try {
        splash = new TSplash;
        splash->show();
        splash->ProgressBar1->setRange(0, 19);
        splash->ProgressBar1->setValue(0);
        splash->repaint();
        QApplication::processEvents();

        createMainWindow();
        onEndRequest(Main, [] { mainWindow()->endOnRequest(); });
        showMainWindow(splash);
        code = QApplication::exec();
    } catch (const std::exception &e) {
        showError(e);
    }
    delete splash;
    destroyStartupWindows();
    return code;
}
