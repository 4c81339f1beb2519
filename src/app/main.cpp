#include "db/tdb.h"
#include "ui/qtmessageboxes.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QtMessageBoxes boxes;
    setMessages(&boxes);
    TDB db;
    db.DataModuleCreate();
    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Paroventis 2.1.039"));
    main.setCentralWidget(new QMdiArea(&main));
    main.showMaximized();
    return app.exec();
}
