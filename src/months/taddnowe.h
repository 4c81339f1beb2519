#pragma once
#include "ui/formdialog.h"

class DbGrid;
class ListSearch;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Dopisz nową osobę do miesiąca": lists the active persons of the journal's
// group type and gives the chosen one a plan row of the month the journal
// shows, built from the person's standing plan. Charges nothing: the user is
// reminded to charge the person. Stays open for further additions.
class TAddNowe : public FormDialog
{
    Q_OBJECT
public:
    explicit TAddNowe(QWidget *parent = nullptr);

    QComboBox *EdWg;
    QLineEdit *EdSzukaj;
    DbGrid *SMDBGrid1;
    QPushButton *WybierzBut;
    QPushButton *ZamknijBut;

    void FormShow() override;
    void WybierzButClick();

private:
    void listCandidates();
    ListSearch *m_search;
};

extern TAddNowe *AddNowe;
