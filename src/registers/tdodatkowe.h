#pragma once
#include "data/activitiesdata.h"
#include "ui/formdialog.h"
#include "ui/windowlinks.h"

class DbGrid;
class QPushButton;
template <class Row>
class RowList;

// What the activity picker adds to: a working list that holds `activityCount`
// activities, from the catalogue of the group type and billing month.
struct ActivityPick
{
    GroupType type = GroupType::All;
    qint64 monthId = 0;
    int activityCount = 0;
    // The charge window the list is of, told of the pick; none for the child card.
    ChargeWindowLink *chargeWindow = nullptr;
};

// The activity picker: lists the catalogue activities of the type (1 or 2) and
// month and adds the chosen one to the working list DODTEMP, at most once per
// catalogue key.
class TDodatkowe : public FormDialog
{
    Q_OBJECT
public:
    explicit TDodatkowe(const ActivityPick &pick, QWidget *parent = nullptr);

    DbGrid *SMDBGrid1;
    QPushButton *WybierzBut;
    QPushButton *ZamknijBut;

    void FormShow() override;
    void WybierzButClick();

    // How many activities the working list holds, the picked one counted.
    int activityCount() const { return m_pick.activityCount; }

private:
    void addSelected();

    ActivityPick m_pick;
    RowList<ActivityRow> *m_rows;
};

// "Dodaj" of the charge window's activity list: refuses an eleventh activity
// ("Można dodać tylko 10 zajęć dodatkowych."), otherwise remembers the person
// and shows the picker for that window. Gives whether the picker was shown.
bool addActivityThroughPicker(ChargeWindowLink &charges);

// The most activities one person can take: the ten activity slots of the plan.
constexpr int kMaxActivities = 10;
