#pragma once
#include "data/activitiesdata.h"
#include "ui/cardinput.h"
#include "ui/formdialog.h"

class QLineEdit;
class QPushButton;

// The card of one catalogue activity: a new one for the catalogue's type and
// month, or the one the catalogue shows: name, fee and deduction.
class TAddDodatkowe : public FormDialog
{
    Q_OBJECT
public:
    TAddDodatkowe(EditMode mode, const ActivityRow &shown, GroupType type, qint64 monthId, QWidget *parent = nullptr);

    QLineEdit *EdNazwa;
    QLineEdit *EdOplata;
    QLineEdit *EdOdpis;
    QPushButton *ZapiszBut;
    QPushButton *ZamknijBut;

    void FormShow() override;
    void ZapiszButClick();

private:
    const EditMode m_mode;
    const ActivityRow m_loaded; // the edited entry as the catalogue loaded it
    // The catalogue's type and month.
    const GroupType m_type;
    const qint64 m_monthId;
};
