#pragma once
#include <QObject>

class QLineEdit;

// The one key filter of the number boxes: a box takes digits, Backspace and at
// most one decimal separator. The comma and the full stop (the number pad's
// decimal key types one) both put in the decimal comma; every other character
// is refused with a beep. A selection counts as gone, since the key replaces
// it: "645,00" selected takes "12,50" typed over it. Pasted text is not looked
// at: the box's reader (readNumberBox) checks it where the value is used.
class NumericKeyFilter : public QObject
{
    Q_OBJECT
public:
    // Installs the filter on the box; the filter is owned by the box.
    static void install(QLineEdit *box);
    // The decision for one typed character given the text the key leaves standing.
    static bool accepts(const QString &text, QChar ch);

protected:
    explicit NumericKeyFilter(QObject *parent) : QObject(parent) {}
    bool eventFilter(QObject *watched, QEvent *event) override;
};
