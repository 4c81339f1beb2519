#pragma once
#include "core/modes.h"
#include "rowmap.h"

#include <QList>
#include <QVector>

class Connection;
class MonthsData;

// An activity of the catalogue: one row per group type and billing month, the
// next month's copy pointing back at it through ID_POPRZEDNI.
struct ActivityRow
{
    qint64 ID_ZDODATKOWE = 0; // INTEGER
    QString NAZWA;            // VARCHAR(30)
    OptDecimal OPLATA;        // NUMERIC(7,2)
    OptInt ARCH;              // SMALLINT
    OptInt US;                // SMALLINT
    OptInt TYPG;              // INTEGER, GroupType
    OptKey ID_MIESIACP;       // INTEGER
    OptKey ID_POPRZEDNI;      // INTEGER
    OptDouble ODPIS;          // FLOAT
};

// A row of the working list of one attachment (DODTEMP): the activities a card
// holds, or a line of the activities summary.
struct WorkingActivityRow
{
    qint64 ID_DODTEMP = 0;  // INTEGER
    OptKey ID_ZDODATKOWE;   // INTEGER
    QString NAZWA;          // VARCHAR(30)
    OptDecimal OPLATA;      // NUMERIC(7,2)
    OptDecimal RAZEM;       // NUMERIC(7,2)
    OptInt LGODZ;           // INTEGER
    OptKey ID_MIESIACP;     // INTEGER
    OptDouble ODPIS;        // FLOAT
    OptInt LICZBA_OSOB;     // INTEGER
};

const RowMap<ActivityRow> &activityRowMap();
const RowMap<WorkingActivityRow> &workingActivityRowMap();

// A line of the additional-activities summary (DODTEMP): an activity of the
// catalogue, how many persons take it, its fee less the deduction carried
// into the month, and that fee times the persons.
struct ActivitySummaryRow
{
    OptInt LICZBA; // LICZBA_OSOB
    QString NAZWA;
    OptDecimal OPLATA;
    OptDecimal RAZEM;
};

// TYPG of the catalogue of a group type: 1 or 2, null for any other type, so
// that such a catalogue stays empty.
OptInt catalogueType(GroupType type);

// An activity of a billing month as the activities printout numbers it (ZDODT).
struct MonthActivity
{
    qint64 id = 0;        // ID_ZDODATKOWE
    QString name;         // NAZWA, blanks trimmed
    Decimal fee;          // OPLATA
    double deduction = 0; // ODPIS: carried from the previous month's row, 0 without one
    int number = 0;       // NR: 1, 2, ... in key order
};

// A catalogue entry of a billing month with the deduction its previous month's
// row recorded (NULL without one).
struct MonthActivityFeeRow
{
    qint64 ID_ZDODATKOWE = 0;  // INTEGER
    OptDecimal OPLATA;         // NUMERIC(7,2)
    OptDouble POPRZEDNI_ODPIS; // FLOAT
};

// A catalogue entry copied into a month, with the key of the entry it was copied from.
struct ActivityCopyRow
{
    qint64 ID_ZDODATKOWE = 0; // INTEGER
    OptKey ID_POPRZEDNI;      // INTEGER
};

// ZDODATKOWE and the working tables of one attachment (DODTEMP, ZDODT, DZIECIT):
// each attachment has its own rows of these. Never commits.
class ActivitiesData
{
public:
    explicit ActivitiesData(Connection &connection);

    std::optional<ActivityRow> load(qint64 activityId);
    qint64 insert(const ActivityRow &row); // the new ID_ZDODATKOWE
    // False (nothing written) when another workstation changed or deleted the
    // row since `loaded` was read.
    bool update(const ActivityRow &loaded, const ActivityRow &changed);
    bool remove(qint64 activityId);
    // Whether another entry than `exceptId` has the row's name, fee, deduction,
    // type and month; archived and removed entries count.
    bool duplicateExists(const ActivityRow &row, qint64 exceptId);
    // Moves the entry into the archive or back, only while it still has the
    // archive and removal flags `shown` has; false (nothing written) otherwise.
    bool setArchived(const ActivityRow &shown, bool archived);

    // The catalogue entries of a group type and month that are neither archived
    // nor removed, by name.
    QList<ActivityRow> catalogue(GroupType type, qint64 monthId);
    // The archived entries of the type, of every month, by name.
    QList<ActivityRow> archive(GroupType type);

    // The working list.
    void clearWorkingList();
    // Every row of the working list, by name.
    QList<WorkingActivityRow> workingList();
    bool onWorkingList(qint64 activityId);
    // Adds the catalogue entry's key, name and fee.
    void addToWorkingList(qint64 activityId);
    // Adds the entry with its deduction and month, only while it is of the type and month.
    void addToWorkingList(qint64 activityId, GroupType type, qint64 monthId);

    // "Opłaty dodatkowe": refills DODTEMP with one row per activity of the
    // catalogue (of the group type, 0 every type) that a plan of the month (of
    // the type and of the group, 0 every group) holds: the number of persons, the
    // deduction carried from the previous month's row, the fee less it, and that
    // fee times the persons. `months` works on the same attachment.
    void computeSummary(MonthsData &months, int month, int year, GroupType groupType, qint64 groupId);
    // What computeSummary wrote, in the order it wrote it (by name).
    QList<ActivitySummaryRow> summary();

    // The activities printout: ZDODT becomes the month's activities that are not
    // removed (US 0) of the group type, numbered in key order, each with the
    // deduction carried from its previous month's row.
    void copyMonthActivities(GroupType groupType, qint64 monthId);
    // What ZDODT holds, by number.
    QVector<MonthActivity> monthActivities();

    // Opening and removing a billing month.
    // Copies the type's entries of one month into another, each pointing back
    // at the entry it was copied from.
    void copyToMonth(qint64 fromMonthId, qint64 toMonthId, GroupType groupType);
    // The type's entries entered for no month yet (month 0) become the month's.
    void adoptForMonth(qint64 monthId, GroupType groupType);
    // The month's entries copied from another one, in key order.
    QList<ActivityCopyRow> copiesInMonth(qint64 monthId);
    QList<MonthActivityFeeRow> feesOfMonth(qint64 monthId);
    // The copies made for the month go; what was entered for it waits again
    // (month 0) for the next month opened.
    void removeFromMonth(qint64 monthId);

    // The charge window's working list: the activities of a person's plan.
    // Adds the entry with the slot's hours and no deduction, only while it is of the month.
    void addPlanActivity(qint64 activityId, const OptInt &hours, qint64 monthId);
    // Every row's deduction from its entry's previous-month row, 0 without one.
    void carryPreviousDeductions();
    // ID_DODTEMP, ID_ZDODATKOWE, NAZWA, OPLATA, ODPIS and LGODZ of every row, in
    // the order the rows were written.
    QList<WorkingActivityRow> planActivities();
    // The hours of every row of the entry.
    void setPlanActivityHours(qint64 activityId, int hours);
    void removeFromWorkingList(qint64 workingId);
    // Writes a row back under its own key, with the entry's name, fee and month.
    void restorePlanActivity(qint64 workingId, qint64 activityId, double deduction, int hours);

private:
    KeyedTable<ActivityRow> m_catalogue;
    Statement m_catalogueOfMonth;
    Statement m_archive;
    Statement m_workingList;
    Statement m_duplicate;
    Statement m_setArchived;
    Statement m_onWorkingList;
    Statement m_addToWorkingList;
    Statement m_addOfMonth;
    Statement m_clearDodtemp;
    Statement m_clearZdodt;
    Statement m_clearDziecit;
    Statement m_copyCatalogue;
    Statement m_copyCatalogueOfType;
    Statement m_count;
    Statement m_carry;
    Statement m_toPrice;
    Statement m_price;
    Statement m_summary;
    Statement m_monthCatalogue;
    Statement m_insertNumbered;
    Statement m_numbered;
    Statement m_copyToMonth;
    Statement m_adoptForMonth;
    Statement m_copiesInMonth;
    Statement m_feesOfMonth;
    Statement m_removeMonthCopies;
    Statement m_releaseMonth;
    Statement m_addPlanActivity;
    Statement m_carryPreviousDeductions;
    Statement m_planActivities;
    Statement m_planActivityHours;
    Statement m_removeWorkingRow;
    Statement m_restorePlanActivity;
};
