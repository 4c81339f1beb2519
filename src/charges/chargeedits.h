#pragma once
#include "ui/numberbox.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;
class YearBox;

// Small helpers shared by the tabs of the charge window.
namespace chargeedits {

// A number box named after its role; `filtered` gives it the key filter that
// lets through digits, Backspace and one decimal comma.
QLineEdit *numberEdit(QWidget *parent, const char *name, bool filtered = true);
// A read-only box for a worked-out figure.
QLineEdit *resultEdit(QWidget *parent, const char *name);
QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption);
// Adds "caption  box" as a row of a grid.
void addRow(QGridLayout *grid, const QString &caption, QWidget *box, int column = 0);

// The limit `inputs` give `box`: that of the column it is saved to. A figure the
// window works out, which no save reads, is any decimal.
NumberLimit limitOf(const QList<NumberInput> &inputs, const QLineEdit *box);
// The number a box holds into `value`, read within `limit`: an empty box counts
// 0, a text the number reader refuses leaves `value` as it was (the box's own
// change refused it already).
void keepNumber(const QLineEdit *edit, float &value, const NumberLimit &limit);
// The change rule of an input box: an emptied box gets "0" (see zeroWhenEmpty)
// and false; a text the number reader refuses within `limit` (no number, too
// many decimals, too large) is refused with the field's message and false; true
// when the box holds a number the calculation may take.
bool numberEntered(QLineEdit *edit, const NumberLimit &limit, const QString &zero = QStringLiteral("0"));
// A number as its shortest text with the Polish comma ("8", "12,5").
QString plainNumber(float value);
// An amount with two decimals and the Polish comma.
QString moneyText(float value);

// The rule of an emptied number box: it gets "0", selected, so the next key
// replaces it. Gives true when it put the "0" in (its change then runs again).
bool zeroWhenEmpty(QLineEdit *edit, const QString &zero = QStringLiteral("0"));

// Sets a box's text without running its change handling.
void setQuietly(QLineEdit *edit, const QString &text);

// A bold label named after its role.
QLabel *boldLabel(QWidget *parent, const char *name, const QString &text);

// The tool bar over a person list: "Szukaj wg" `EdWg` with the search box
// `EdSzukaj`, "Miesiąc" `EdMiesiac` (the twelve months, none chosen), "Rok"
// `EdRok` (a year can be typed or chosen) and the bold person label `LDziecko`.
struct PersonMonthBar
{
    QComboBox *EdWg;
    QLineEdit *EdSzukaj;
    QComboBox *EdMiesiac;
    YearBox *EdRok;
    QLabel *LDziecko;
    QHBoxLayout *layout;
};
PersonMonthBar personMonthBar(QWidget *parent);

// The month list's names, "Styczeń" to "Grudzień".
QStringList monthNames();
// A month's name in capitals ("LUTY"); empty outside 1..12.
QString monthNameCaps(int month);

} // namespace chargeedits
