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
#include <QProgressBar>
#include <QScreen>

bool ParoventisApplication::notify(QObject *receiver, QEvent *event)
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

int runParoventis(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Paroventis"));
    QApplication::setApplicationVersion(programVersion());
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
        mainWindow()->startAfterFirstPaint();
        Main->showMaximized();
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
