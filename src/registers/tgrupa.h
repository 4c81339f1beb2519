#pragma once
#include "data/groupsdata.h"
#include "ui/formdialog.h"
#include "ui/listcolumns.h"

#include <functional>

class DbGrid;
class GroupTypeBoxes;
class ListSearch;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
template <class Row>
class RowList;

// The columns of the group lists, with their grid widths.
ListColumns<GroupListRow> groupListColumns(int name, int description, int type, int teacher);

// What the group chooser is opened for: to hand the picked group to the child
// card ("Wybierz"), or to move the child selected in the children list into it
// ("Zapisz").
enum class GroupPickMode { ForChildCard = 2, MoveChild = 3 };

// The group chooser: lists the active groups, filtered by type and searched by
// a chosen column, and gives the picked one to whoever opened it. Closing it
// without a pick changes nothing.
class TGrupa : public FormDialog
{
    Q_OBJECT
public:
    // Takes the picked group; false keeps the chooser open for another choice.
    using Take = std::function<bool(const GroupListRow &)>;

    TGrupa(GroupPickMode mode, Take take, QWidget *parent = nullptr);

    QComboBox *EdWg;
    QLineEdit *EdSzukaj;
    GroupTypeBoxes *RodzajGrupy;
    QCheckBox *CheckPrzedsz;
    QCheckBox *CheckZlobek;
    DbGrid *SMDBGrid1;
    QPushButton *WybierzBut;
    QPushButton *WszyscyBut;
    QPushButton *ZamknijBut;

    GroupPickMode mode() const { return m_mode; }

    void FormShow() override;
    void CheckTypeClick();
    void EdSzukajSearch();
    void WszyscyButClick();
    void WybierzButClick();

private:
    void readGroups(const GroupListFilter &filter);
    void pick();

    const GroupPickMode m_mode;
    const Take m_take;
    ListSearch *m_search;
    RowList<GroupListRow> *m_rows;
};
