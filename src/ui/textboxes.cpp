/*
 * Keeps text within what the database can store: limitLength cuts a notes box while it is edited,
 * and checkTextBoxes cleans and checks a form before a save. The check stops at the first refused
 * box, line edits before notes, and boxes already passed keep their replaced text.
 */
#include "textboxes.h"
#include "numberbox.h"
#include "core/charset.h"
#include "core/messages.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

bool refused(QWidget *box, const QString &ch)
{
    if (ch.isEmpty())
        return false;
    showMessage(QStringLiteral("Pole „%1” zawiera znak „%2”, którego nie można zapisać w bazie danych.\n"
                               "Usuń go lub zastąp innym znakiem.")
                    .arg(fieldName(box), ch),
                QStringLiteral("Błąd"), MsgIcon::Error);
    focusBox(box);
    return true;
}

} // namespace

void limitLength(QPlainTextEdit *box, int maxLength)
{
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
        const QString text = box->toPlainText();
        if (text.size() > maxLength) {
            // setPlainText emits textChanged, which would run this handler again. It also puts the
            // cursor at the start, hence the move to the end.
            QSignalBlocker block(box);
            box->setPlainText(text.left(maxLength));
            box->moveCursor(QTextCursor::End);
        }
    });
}

bool checkTextBoxes(QWidget *form)
{
    for (QLineEdit *box : form->findChildren<QLineEdit *>()) {
        if (box->isReadOnly() || box->echoMode() != QLineEdit::Normal)
            continue;
        const QString plain = plainTypography(box->text());
        if (plain != box->text())
            box->setText(plain);
        // The text is tested after the replacement, so a character plainTypography has replaced is
        // not refused.
        if (refused(box, firstUnstorableChar(plain)))
            return false;
    }
    for (QPlainTextEdit *box : form->findChildren<QPlainTextEdit *>()) {
        if (box->isReadOnly())
            continue;
        const QString plain = plainTypography(box->toPlainText());
        if (plain != box->toPlainText())
            box->setPlainText(plain);
        if (refused(box, firstUnstorableChar(plain)))
            return false;
    }
    return true;
}
