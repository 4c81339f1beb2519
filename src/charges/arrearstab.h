#pragma once
#include "ui/numberbox.h"
#include <QWidget>

class QLineEdit;
struct ChargeForm;

// Tab "Zaległości": the balance of the previous month, the interest and an
// increase that goes into the total only.
class ArrearsTab : public QWidget
{
    Q_OBJECT
public:
    explicit ArrearsTab(QWidget *parent = nullptr);

    QLineEdit *EdNiedopl, *EdNadpl, *EdOdsetki, *EdDniZwl, *EdZwieksz;

    void reset();
    void read(ChargeForm &form) const;
    // The box the user types into, with the limit of an amount: as typed and at the save alike.
    QList<NumberInput> inputs() const { return {{EdZwieksz, NumberLimit::amount()}}; }
    void showBalance(const ChargeForm &form);

signals:
    void increaseChanged();
};
