#pragma once
#include "data/groupsdata.h"
#include "data/personsdata.h"
#include "ui/cardinput.h"
#include "ui/listwindow.h"
#include "ui/reportpreview.h"

#include <QPointer>
#include <functional>

class GroupTypeBoxes;
class QComboBox;
class QPushButton;
template <class Row>
class RowList;

// The children list: the persons of groups of type 1 and 2, filtered by group
// type, group and the start of the first name or surname, active or archived.
// Opens the child card, moves a child to another group through the group
// chooser, archives, restores and removes children (flags only) and prints the
// register "KARTOTEKI DZIECI" of the rows on screen.
class TDzieci : public TListWindow
{
    Q_OBJECT
public:
    explicit TDzieci(QWidget *parent = nullptr);

    QComboBox *EdGrupa;
    GroupTypeBoxes *RodzajGrupy;
    QCheckBox *CheckPrzedsz;
    QCheckBox *CheckZlobek;
    QPushButton *NowyBut;
    QPushButton *PoprawBut;
    QPushButton *ZmGrBut;
    QPushButton *ArchBut;
    QPushButton *UsunBut;
    QPushButton *WszyscyBut;
    QPushButton *DrukujBut;

    void CheckArchClick();
    void CheckTypeClick();
    void EdGrupaCloseUp(int index);
    void WszyscyButClick();
    void NowyButClick();
    void PoprawButClick();
    void ZmGrButClick();
    void ArchButClick();
    void UsunButClick();
    void DrukujButClick();

    // Reads the list again from the window's filters.
    void refreshChildRegister();
    // The key of the group chosen in the group box, 0 for none.
    int groupKey() const { return m_groupKey; }
    // The listed children, the selected one (null on an empty list).
    const RowList<ChildRegisterRow> &rows() const { return *m_rows; }
    // The printout last shown, while its preview is open.
    ReportPreview *preview() const { return m_preview; }

    // The card's way back: reads the list again and goes to `savedKey` when
    // given, else to the remembered row.
    void returnFromCard(qint64 savedKey);

protected:
    void FormShow() override;
    void refreshList() override { refreshChildRegister(); }

private:
    void fillGroups(bool ofTickedType);
    void setGroupKey(int key);
    void archiveViewSetUp();
    // Writes one of the list commands as a unit, then reads the list again.
    void setFlag(const std::function<void(PersonsData &, qint64)> &write);
    // The selected child; "Musisz wybrać pozycję." when none.
    bool takeSelectedRow();
    void openCard(const CardInput &input);
    // Brings an open card forward and gives true, so that no second one opens.
    bool cardAlreadyOpen();
    // Moves the child the list shows into the picked group; false when
    // another workstation changed the child meanwhile.
    bool moveChild(const ChildRegisterRow &shown, const GroupListRow &group);

    RowList<ChildRegisterRow> *m_rows;
    int m_groupKey = 0;
    QPointer<ReportPreview> m_preview;
};
