#pragma once
#include "ui/numberbox.h"
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
struct ChargeForm;

// Tab "Opł. stała": the fixed fee, its hourly bands, the special rate, the
// deduction for absence and the other exemptions.
class FixedFeeTab : public QWidget
{
    Q_OBJECT
public:
    explicit FixedFeeTab(QWidget *parent = nullptr);

    QGroupBox *GroupStawki; // "Stawki opłaty stałej"
    QLabel *kw[5], *od[5], *doH[5];
    QLineEdit *godz[5];
    QRadioButton *RadGodzDzien, *RadGodzMies;
    QGroupBox *RStawka;
    QCheckBox *Stawka[6];
    QGroupBox *RKwStalejD;
    QRadioButton *RKwStalejD1, *RKwStalejD2;
    QLineEdit *EdStala, *EdProcentOp, *EdOplataSt, *EdOdlStalej, *EdInneZSt, *EdStalaZwie, *EdStalaKoniec;
    QLabel *Label20;

    void reset();
    void fill(const ChargeForm &form);
    void read(ChargeForm &form) const;
    // The boxes the user types numbers into, in the order the save reads them,
    // each with the limit of its column: as typed and at the save alike.
    QList<NumberInput> inputs() const;
    void showResults(const ChargeForm &form);
    // The value of the special-rate group: 2^(n-1) for rate n, 0 for none. A
    // plan on rate 7 or 8, which have no box, keeps that value until a box is ticked.
    int rateValue() const;
    // Shows the month's bands (hourly types) or hides them.
    struct BandText
    {
        QString kwota, od, doGodz;
    };
    void showBands(bool shown, const QList<BandText> &bands);
    void setHoursPerMonth(bool perMonth);

signals:
    void feeInputChanged();    // percent, band hours
    void rateChanged();        // the special rate
    void dailyDeductionChosen();
    void hoursModeChosen(bool perMonth);
    void otherExemptionsChanged();
    void increaseChanged();

private:
    void rateClicked();
    int m_hiddenRate = 0;
};
