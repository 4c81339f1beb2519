#pragma once
#include "ui/formdialog.h"
#include "ui/windowlinks.h"

class DbGrid;
class QPushButton;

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
