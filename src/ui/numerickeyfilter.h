#pragma once
#include <QObject>

class QLineEdit;

// The one key filter of the number boxes of the cards and the activity dialog:
// a box takes digits, Backspace and at most one decimal separator (the comma);
// a full stop and every other character are refused with a beep. Pasted text is
// not looked at: the value is checked when the card saves.
class NumericKeyFilter : public QObject
{
    Q_OBJECT
public:
    // Installs the filter on the box; the filter is owned by the box.
    static void install(QLineEdit *box);
    // The decision for one typed character given the box's current text.
    static bool accepts(const QString &text, QChar ch);

protected:
    explicit NumericKeyFilter(QObject *parent) : QObject(parent) {}
    bool eventFilter(QObject *watched, QEvent *event) override;
};
