#pragma once
#include "ui/numberbox.h"
#include <QWidget>

class QLabel;
class QLineEdit;
struct ChargeForm;

// Tab "Opł. żywienie": the meal charge, its percent and exemptions, the refund
// for absence and the meals to pay.
class MealFeeTab : public QWidget
{
    Q_OBJECT
public:
    explicit MealFeeTab(QWidget *parent = nullptr);

    QLineEdit *EdProcentZyw, *EdPrzygPosilki, *EdZObiad, *EdZAll, *EdKorektaPos, *EdOdlZywienie, *EdZwolWyz,
        *EdZwiekszenie, *EdZywienieKoniec;
    QLabel *LZywienie;

    void reset();
    void fill(const ChargeForm &form);
    void read(ChargeForm &form) const;
    // The boxes the user types numbers into, in the order the save reads them,
    // each with the limit of its column: as typed and at the save alike.
    QList<NumberInput> inputs() const;
    void showResults(const ChargeForm &form);

signals:
    void mealInputChanged();     // percent, meal amount, dinner or whole-day exemption
    void otherExemptionChanged();
    void increaseChanged();
};
