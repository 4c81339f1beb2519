#pragma once
#include "data/personsdata.h"

#include <functional>
#include "ui/cardinput.h"
#include "ui/listwindow.h"

class QPushButton;
template <class Row>
class RowList;

// The employees list: persons of the employees' group (ID_GRUPA 1), active or
// archived, searched by first name or surname; opens the employee card, archives,
// restores and removes employees (flags only, nothing is deleted).
class TPracownicy : public TListWindow
{
    Q_OBJECT
public:
    explicit TPracownicy(QWidget *parent = nullptr);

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

    // The card's way back: reads the list again and goes to the remembered row.
    void returnFromCard();

protected:
    void FormShow() override;
    void refreshList() override;

private:
    void archiveViewSetUp();
    void openCard(const CardInput &input);
    // Writes one of the list commands as a unit, then reads the list again.
    void setFlag(const std::function<void(PersonsData &, qint64)> &write);

    RowList<PersonRow> *m_rows;
};
