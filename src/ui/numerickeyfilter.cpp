/*
 * Decides key by key what a number box accepts. The filter works out which text the key leaves
 * standing and asks accepts() about each typed character; returning true swallows the key, false
 * hands it on to the box.
 */
#include "numerickeyfilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

static const QChar kDecimalSeparator = QLatin1Char(',');

void NumericKeyFilter::install(QLineEdit *box)
{
    box->installEventFilter(new NumericKeyFilter(box));
}

bool NumericKeyFilter::accepts(const QString &text, QChar ch)
{
    // isDigit() also holds for digits of other scripts; the bound keeps 0 to 9.
    if (ch.isDigit() && ch.unicode() < 128)
        return true;
    if (ch == QLatin1Char('.') || ch == kDecimalSeparator)
        return !text.contains(kDecimalSeparator) && !text.contains(QLatin1Char('.'));
    return false;
}

bool NumericKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const QString typed = key->text();
    // Keys that type nothing (arrows, Delete, Tab, Backspace, shortcuts) pass.
    if (typed.isEmpty() || key->key() == Qt::Key_Backspace
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    auto *box = qobject_cast<QLineEdit *>(watched);
    // What stays of the text: a selection is replaced by what is typed.
    QString kept = box ? box->text() : QString();
    if (box && box->hasSelectedText())
        kept.remove(box->selectionStart(), box->selectedText().size());
    for (const QChar ch : typed) {
        // Enter types a carriage return, which must reach the box without a beep.
        if (ch.category() == QChar::Other_Control)
            return false;
        if (!box || !accepts(kept, ch)) {
            QApplication::beep();
            return true;
        }
    }
    // Inserted by hand, so the key is swallowed to keep the full stop itself out.
    if (typed == QLatin1String(".")) {
        box->insert(QString(kDecimalSeparator));
        return true;
    }
    return false;
}
