#pragma once
#include "ui/formdialog.h"

class DbGrid;
class QPushButton;

// What the activity picker uses of the charge window, which implements it and
// registers itself in `chargeWindowLink` while it exists.
class ChargeWindowLink
{
public:
    virtual ~ChargeWindowLink() = default;
    // ID_MIESIACP of the month and type chosen in the charge window, 0 when that
    // month has no month row yet.
    virtual int monthId() const = 0;
    // Remembers the person being charged (before the picker opens).
    virtual void storeChildBookmark() = 0;
    // Reopens the charge window's person list on its first row.
    virtual void refreshChildList() = 0;
    // Goes back to the remembered person and forgets it.
    virtual void returnToChildBookmark() = 0;
    // The activities amount from the working list.
    virtual void sumActivities() = 0;
    // The charge window's total.
    virtual void calcTotal() = 0;
};

extern ChargeWindowLink *chargeWindowLink;

// The activity picker: lists the catalogue activities of TMain.groupType (1 or
// 2) and of the charge window's month and adds the chosen one to the working
// list DODTEMP of the person being charged, at most once per catalogue key.
class TDodatkowe : public FormDialog
{
    Q_OBJECT
public:
    explicit TDodatkowe(QWidget *parent = nullptr);

    DbGrid *SMDBGrid1;
    QPushButton *WybierzBut;
    QPushButton *ZamknijBut;

    void FormShow() override;
    void WybierzButClick();

private:
    void addSelected();
};

extern TDodatkowe *Dodatkowe;

// "Dodaj" of the charge window's activity list: refuses an eleventh activity
// ("Można dodać tylko 10 zajęć dodatkowych."), otherwise remembers the person
// and shows the picker. Gives whether the picker was shown.
bool addActivityThroughPicker();

// The most activities one person can take: the ten activity slots of the plan.
constexpr int kMaxActivities = 10;
