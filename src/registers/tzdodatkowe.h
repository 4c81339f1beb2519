#pragma once
#include "data/rowmap.h"
#include "ui/formdialog.h"
#include "ui/yearbox.h"

class DbGrid;
class QCheckBox;
class QComboBox;
class QPushButton;

// The catalogue of additional activities of one group type (TMain.groupType)
// and billing month. A month that has not been opened yet (no MIESIACP row)
// shows the activities stored under month id 0, which the next opening of a
// month of the type takes over. The archive view lists the archived activities
// of every month of the type.
class TZDodatkowe : public FormDialog
{
    Q_OBJECT
public:
    explicit TZDodatkowe(QWidget *parent = nullptr);

    QComboBox *EdMiesiac;
    YearBox *EdRok;
    QCheckBox *CheckArch;
    DbGrid *SMDBGrid1;
    QPushButton *NoweBut;
    QPushButton *PoprawBut;
    QPushButton *ArchBut;
    QPushButton *ZamknijBut;

    int month = 0;
    int year = 0;
    int monthId = 0;

    void FormShow() override;
    void readCatalogueMonth();
    void refreshActivityList();
    void CheckArchClick();
    void NoweButClick();
    void PoprawButClick();
    void ArchButClick();
    void ZamknijButClick() override;

    // The type parameter of the catalogue statements: 1 or 2, null for any other
    // type, so that such a catalogue stays empty.
    static OptInt catalogueType();

private:
    int selectedId() const;
};

extern TZDodatkowe *ZDodatkowe;
