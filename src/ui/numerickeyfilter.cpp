#include "numerickeyfilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

static const QChar kDecimalSeparator = QLatin1Char(',');

void NumericKeyFilter::install(QLineEdit *box, FullStop fullStop)
{
    box->installEventFilter(new NumericKeyFilter(box, fullStop));
}

bool NumericKeyFilter::accepts(const QString &text, QChar ch, FullStop fullStop)
{
    if (ch.isDigit() && ch.unicode() < 128)
        return true;
    if (ch == QLatin1Char('.') && fullStop == FullStop::TypesComma)
        ch = kDecimalSeparator;
    if (ch == kDecimalSeparator)
        return !text.contains(kDecimalSeparator);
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
    for (const QChar ch : typed) {
        if (ch.category() == QChar::Other_Control)
            return false;
        if (!box || !accepts(box->text(), ch, m_fullStop)) {
            QApplication::beep();
            return true;
        }
    }
    if (m_fullStop == FullStop::TypesComma && typed == QLatin1String(".")) {
        box->insert(QString(kDecimalSeparator));
        return true;
    }
    return false;
}
