#pragma once
#include "ui/formdialog.h"

class DbGrid;
class GroupTypeBoxes;
class ListSearch;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// What the group chooser needs of the child card it picks a group for: the card
// registers itself in `groupChooserTarget` while it is open.
class GroupChooserTarget
{
public:
    virtual ~GroupChooserTarget() = default;
    // The type name the card shows for the child's group (`EdTypG`), empty when none yet.
    virtual QString groupTypeName() const = 0;
    // Fills `EdNazwaG`, `EdOpisG`, `EdTypG`, `EdOpiekunG` in this order; the card
    // reacts to the change of the group name as to the user's.
    virtual void setGroup(const QString &name, const QString &description, const QString &typeName,
                          const QString &teacher) = 0;
    // Enables the card's page "Opłaty".
    virtual void enableFeesPage() = 0;
};

extern GroupChooserTarget *groupChooserTarget;

// The group chooser: lists the active groups and hands the picked one to the
// child card (TMain.groupPickMode 2) or moves the child selected in the children
// list into it (mode 3). Closing it without a pick changes nothing.
class TGrupa : public FormDialog
{
    Q_OBJECT
public:
    explicit TGrupa(QWidget *parent = nullptr);

    QComboBox *EdWg;
    QLineEdit *EdSzukaj;
    GroupTypeBoxes *RodzajGrupy;
    QCheckBox *CheckPrzedsz;
    QCheckBox *CheckZlobek;
    DbGrid *SMDBGrid1;
    QPushButton *WybierzBut;
    QPushButton *WszyscyBut;
    QPushButton *ZamknijBut;

    void FormShow() override;
    void CheckTypeClick();
    void EdSzukajSearch();
    void WszyscyButClick();
    void WybierzButClick();
    void ZamknijButClick() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void openTypeList();
    void pick();
    ListSearch *m_search;
    qint32 m_chosenGroupIdAtOpening = 0;
    qint32 m_groupTypeAtOpening = 0;
};

extern TGrupa *Grupa;
