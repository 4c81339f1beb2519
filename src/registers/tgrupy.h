#pragma once
#include "ui/listwindow.h"

class GroupTypeBoxes;
struct GroupRow;
class QCheckBox;
class QPushButton;

// The groups list: the groups of types 1 and 2 (never the employees' group),
// filtered by type, searched by a chosen column, with the archive view; opens
// the group card for a new or the selected group, archives, restores and
// removes groups (flags only, nothing is deleted).
class TGrupy : public TListWindow
{
    Q_OBJECT
public:
    explicit TGrupy(QWidget *parent = nullptr);
    ~TGrupy() override;

    GroupTypeBoxes *RodzajGrupy;
    QCheckBox *CheckPrzedsz;
    QCheckBox *CheckZlobek;
    QPushButton *NowaBut;
    QPushButton *PoprawBut;
    QPushButton *ArchBut;
    QPushButton *UsunBut;
    QPushButton *WszyscyBut;

    void refreshGroupList();

    void CheckTypeClick();
    void CheckArchClick();
    void NowaButClick();
    void PoprawButClick();
    void ArchButClick();
    void UsunButClick();
    void WszyscyButClick();

protected:
    void FormShow() override;
    void refreshList() override { refreshGroupList(); }

private:
    void archiveViewSetUp();
    GroupRow shownGroup() const;
    void setFlag(const GroupRow &shown, const GroupRow &changed);
};

extern TGrupy *Grupy;
