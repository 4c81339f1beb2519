#pragma once
#include "data/groupsdata.h"
#include "ui/cardinput.h"
#include "ui/listwindow.h"

class GroupTypeBoxes;
class QCheckBox;
class QPushButton;
template <class Row>
class RowList;

// The groups list: the groups of types 1 and 2 (never the employees' group),
// filtered by type, searched by a chosen column, with the archive view; opens
// the group card for a new or the selected group, archives, restores and
// removes groups (flags only, nothing is deleted).
class TGrupy : public TListWindow
{
    Q_OBJECT
public:
    explicit TGrupy(QWidget *parent = nullptr);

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
    // Shows the group card; true when it saved.
    bool showCard(EditMode mode, const GroupRow &group);
    void setFlag(const GroupRow &shown, const GroupRow &changed);

    RowList<GroupListRow> *m_rows;
};
