#pragma once
#include "data/activitiesdata.h"
#include "ui/formdialog.h"

class QLineEdit;
class QPushButton;

// The card of one catalogue activity: a new one for the catalogue's type and
// month (TMain.editMode 1), or the selected one (2): name, fee and deduction.
class TAddDodatkowe : public FormDialog
{
    Q_OBJECT
public:
    explicit TAddDodatkowe(QWidget *parent = nullptr);

    QLineEdit *EdNazwa;
    QLineEdit *EdOplata;
    QLineEdit *EdOdpis;
    QPushButton *ZapiszBut;
    QPushButton *ZamknijBut;

    void FormShow() override;
    void ZapiszButClick();

private:
    ActivityRow m_loaded; // the edited entry as the catalogue loaded it
};

extern TAddDodatkowe *AddDodatkowe;
