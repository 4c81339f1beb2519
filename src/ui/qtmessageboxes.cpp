#include "qtmessageboxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

int QtMessageBoxes::show(const QString &text, const QString &caption, MsgIcon icon, int buttons)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setText(text);
    switch (icon) {
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::None: break;
    }
    struct Map { int ours; QMessageBox::StandardButton qt; const char *text; };
    const Map map[] = {
        {MsgYes, QMessageBox::Yes, "Tak"},
        {MsgNo, QMessageBox::No, "Nie"},
        {MsgOk, QMessageBox::Ok, "OK"},
        {MsgCancel, QMessageBox::Cancel, "Anuluj"},
    };
    for (const Map &m : map)
        if (buttons & m.ours)
            box.addButton(m.qt)->setText(QString::fromUtf8(m.text));
    const int result = box.exec();
    for (const Map &m : map)
        if (result == m.qt)
            return m.ours;
    return (buttons & MsgCancel) ? MsgCancel : ((buttons & MsgNo) ? MsgNo : MsgOk);
}
