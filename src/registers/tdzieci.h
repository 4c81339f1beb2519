#pragma once
#include "data/personsdata.h"

#include <functional>
#include "ui/listwindow.h"

#include <QPointer>

class GroupTypeBoxes;
class QComboBox;
class QPushButton;
#include "ui/reportpreview.h"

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
    ~TDzieci() override;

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

    // Rebuilds and opens the list statement from the window's filters.
    void refreshChildRegister();
    // The key of the group chosen in the group box, 0 for none.
    int groupKey() const { return m_groupKey; }
    // The printout last shown, while its preview is open.
    ReportPreview *preview() const { return m_preview; }

    // The card's way back: reopens the list and the group box and goes to
    // `rowKey` when given, else to the remembered row.
    void returnFromCard(int rowKey = 0);

protected:
    void FormShow() override;
    void refreshList() override { refreshChildRegister(); }

private:
    void openGroups(bool ofTickedType);
    void setGroupKey(int key);
    void showGroupKey();
    void archiveViewSetUp();
    // Writes one of the list commands as a unit, then reopens the list.
    void setFlag(const std::function<void(PersonsData &, qint64)> &write);
    // TMain.currentId = the selected child; "Musisz wybrać pozycję." when none.
    bool takeSelectedRow();
    void openCard();
    // Brings an open card forward and gives true, so that no second one opens.
    bool cardAlreadyOpen();

    int m_groupKey = 0;
    QPointer<ReportPreview> m_preview;
};

extern TDzieci *Dzieci;
