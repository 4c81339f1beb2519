/*
 * Starts the restore tool: Polish locale and translations are set up first, then the message
 * boxes, which outlive the single TForm1 window using them.
 */
#include "restore/tform1.h"
#include "ui/qtmessageboxes.h"
#include "ui/standarddialogs.h"
#include "ui/windowfinish.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char *argv[])
{
    usePolishSystemLocale();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    loadPolishQtTranslations(&app);
    installWindowFinish(app);
    QtMessageBoxes boxes;
    setMessages(&boxes);
    TForm1 form;
    Form1 = &form;
    form.show();
    return app.exec();
}
