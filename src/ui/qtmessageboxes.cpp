#include "qtmessageboxes.h"
#include "windowfinish.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Qt sizes a message box by its text, which leaves a short text's caption cut in
// the title bar. The box is kept as wide as its whole title bar needs.
void makeRoomForCaption(QMessageBox &box)
{
    const int wide = titleBarWidth(&box);
    // The row of buttons spans the box: held this wide, it widens the box by Qt's own measure.
    auto *buttons = box.findChild<QDialogButtonBox *>();
    if (!buttons || !box.layout())
        return;
    const QMargins margins = box.layout()->contentsMargins();
    buttons->setMinimumWidth(wide - margins.left() - margins.right());
}

} // namespace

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
    makeRoomForCaption(box);
    const int result = box.exec();
    for (const Map &m : map)
        if (result == m.qt)
            return m.ours;
    return (buttons & MsgCancel) ? MsgCancel : ((buttons & MsgNo) ? MsgNo : MsgOk);
}
