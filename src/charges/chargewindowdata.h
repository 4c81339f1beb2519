#pragma once
#include "chargeform.h"
#include "core/modes.h"
#include "data/activitiesdata.h"
#include "data/rowmap.h"

#include <QDate>

class DataModules;

// The charge window's reads and writes of the person's month, all through the
// data modules (the working list of activities is the attachment's own).
// Nothing here commits: the window commits the save as one unit.
class ChargeWindowData
{
public:
    explicit ChargeWindowData(DataModules &modules);
    ~ChargeWindowData();

    // The years with a billing month of the type, ascending; the latest month of a year (0 when none).
    QList<int> years(GroupType groupType);
    int latestMonth(GroupType groupType, int year);
    // Whether the month has any charges row of the type yet.
    bool monthCharged(const MonthRef &month, GroupType groupType);

    // USTAW.RODZAJ of the group type.
    AbsenceMode absenceMode(GroupType groupType);
    // ID_MIESIACP of a month and type, 0 when the month is not open.
    qint32 monthId(const MonthRef &month, GroupType groupType);
    MonthRow month(const MonthRef &month, GroupType groupType);
    // The person's plan of a month; `row` gets the row as loaded.
    PlanRow plan(qint32 personId, const MonthRef &month, std::optional<MonthPlanRow> *row = nullptr);
    // The band hours of the standing plan.
    std::array<float, 5> standingBandHours(qint32 personId);
    QList<MonthRef> planMonths(qint32 personId);
    QList<int> daysOff(const MonthRef &month, GroupType groupType);

    struct Band
    {
        float KWOTA = 0;
        QString OD_GODZ;
        QString DO_GODZ;
    };
    // The hourly bands of a month and type in band order.
    QList<Band> bands(qint32 monthId, GroupType groupType);
    QList<float> bandRates(const MonthRef &month, GroupType groupType);

    // The person's charges row of a month (ChargesData::findBalanceRow): the
    // regular row, or for a child the month's departing row when it has no
    // regular one. An employee's departing settlement is never taken.
    StoredCharge charge(qint32 personId, const MonthRef &month, bool employees);
    QList<Payment> payments(qint64 chargeId);
    // Interest quarter closes charged onto the person's charge of a month: what
    // is on its row, and what waits for a charge while no later month of the
    // person is charged (the rows of that are listed).
    struct QuarterInterest
    {
        float amount = 0;
        Decimal onCharge{0, 2}; // of the amount, what is on the charge's row
        QList<qint64> waiting;
    };
    QuarterInterest quarterInterest(qint32 personId, const MonthRef &month, const StoredCharge &charge);
    // What a save found changed since the person's month was loaded, as far
    // as it can be told: the row or the plan gone (the month deleted, the
    // person taken out of it), the row written by a charge of the month, or
    // the row's quarter interest grown by a close.
    enum class Change { Unknown, Removed, Charged, Closed };
    Change changeSince(qint32 personId, const MonthRef &month, bool employees, const StoredCharge &loaded,
                       const Decimal &closedOnLoad);

    // Attendance of the counted month.
    int absentDays(qint32 personId, const MonthRef &month);
    QList<int> mealDeductedMarks(qint32 personId, const MonthRef &month);
    struct MonthlyTotals
    {
        bool exists = false;
        int NIEOBECNOSC = 0;
        int ODLICZENIE = 0;
        int ODLICZENIES = 0;
        std::array<float, 5> ODLICZONEGS{};
    };
    MonthlyTotals monthlyTotals(qint32 personId, const MonthRef &month);

    // The working list of activities, DODTEMP, which belongs to this attachment.
    // Refills it with the activities of the plan of C that belong to month C.
    void fillActivities(const MonthPlanRow &plan, qint32 monthId);
    // Every row's deduction from its activity's previous-month copy.
    void applyPreviousDeductions();
    QList<ActivityLine> activities() { return lines(activityRows()); }
    // The rows of the list in the order they were written, and the lines the
    // charge rules take of them.
    QList<WorkingActivityRow> activityRows();
    static QList<ActivityLine> lines(const QList<WorkingActivityRow> &rows);
    void setActivityHours(qint64 activityId, int hours);
    void deleteActivity(qint64 dodtempId);
    // Puts the list back as it stands in memory (after a rolled-back save).
    void restoreActivities(const QList<ActivityLine> &lines);

    // The save's statements. The plan of C as the tabs show it, with its
    // activities; false when another workstation changed the plan meanwhile.
    bool writePlan(const MonthPlanRow &loaded, const PlanRow &plan, const QList<ActivityLine> &lines, bool hourly,
                   bool leaving);
    // Inserts the charges row, or updates the loaded one, and puts the waiting
    // quarter-close interest on it; gives its key, or 0 when another
    // workstation changed (or inserted) the row, or took the waiting interest,
    // since it was loaded.
    qint64 writeCharge(qint32 personId, const MonthRef &month, const StoredCharge &loaded, const ComputedCharge &row,
                       const QDate &dueDate, bool employees, const QList<qint64> &waitingInterest);
    void addToLeavingList(const MonthRef &month, GroupType groupType);
    void removeFromLeavingList(qint32 personId);
    void fixInterestSplit(qint32 personId, int month, bool employees);
    DataModules &modules() { return m_modules; }
    void storeHoursPerMonth(bool perMonth);

private:
    DataModules &m_modules;
};
