#pragma once
#include "data/groupsdata.h"
#include "ui/formdialog.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The group card: adds a group, or edits or (from the archive view) shows the
// group on the current row of the shared query Qgrupa. Modal, shown by the
// groups list after it has set TMain.editMode and TMain.currentId.
class TAddGrupy : public FormDialog
{
    Q_OBJECT
public:
    explicit TAddGrupy(QWidget *parent = nullptr);

    QLineEdit *EdNazwa;
    QLineEdit *EdOpis;
    QLineEdit *EdOpiekun;
    QGroupBox *RadioRodzaj;
    QRadioButton *RadioPrzedszkole;
    QRadioButton *RadioZlobek;
    QPushButton *ZapiszBut;
    QPushButton *ZamknijBut;

    // The type item chosen: 0 "Przedszkole", 1 the second type, -1 none.
    int itemIndex() const;
    void setItemIndex(int index);

    void FormShow() override;
    void ZapiszButClick();

private:
    bool checkFields();
    GroupRow m_loaded; // the edited group as the list loaded it
};

extern TAddGrupy *AddGrupy;
