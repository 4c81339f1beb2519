#pragma once
#include "data/personsdata.h"

#include <functional>
#include "ui/listwindow.h"

class QPushButton;

// The employees list: persons of the employees' group (ID_GRUPA 1), active or
// archived, searched by first name or surname; opens the employee card, archives,
// restores and removes employees (flags only, nothing is deleted).
class TPracownicy : public TListWindow
{
    Q_OBJECT
public:
    explicit TPracownicy(QWidget *parent = nullptr);
    ~TPracownicy() override;

    QPushButton *WszyscyBut;
    QPushButton *NowyBut;
    QPushButton *PoprawBut;
    QPushButton *ArchBut;
    QPushButton *UsunBut;

    void CheckArchClick();
    void WszyscyButClick();
    void NowyButClick();
    void PoprawButClick();
    void ArchButClick();
    void UsunButClick();

    // The card's way back: reopens the list and goes to the remembered row.
    void returnFromCard();

protected:
    void FormShow() override;
    void refreshList() override;

private:
    void archiveViewSetUp();
    // Writes one of the list commands as a unit, then reopens the list.
    void setFlag(const std::function<void(PersonsData &, qint64)> &write);
};

extern TPracownicy *Pracownicy;
