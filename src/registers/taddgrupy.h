#pragma once
#include "data/groupsdata.h"
#include "ui/cardinput.h"
#include "ui/formdialog.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The group card: adds a group, or edits or (from the archive view, `readOnly`)
// shows the group as the groups list showed it. Modal, shown by the groups list.
class TAddGrupy : public FormDialog
{
    Q_OBJECT
public:
    TAddGrupy(EditMode mode, const GroupRow &group, bool readOnly, QWidget *parent = nullptr);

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
    const EditMode m_mode;
    const GroupRow m_loaded; // the edited group as the list loaded it
    const bool m_readOnly;
};
