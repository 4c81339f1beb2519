#include "restore/tform1.h"
#include "ui/qtmessageboxes.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QtMessageBoxes boxes;
    setMessages(&boxes);
    TForm1 form;
    Form1 = &form;
    form.show();
    return app.exec();
}
