#pragma once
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
    void showBalance(const ChargeForm &form);
    // False while EdZwieksz holds something that is not a number.
    bool increaseValid() const;

signals:
    void increaseChanged();
};
