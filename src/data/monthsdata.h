#pragma once
#include "personsdata.h"
#include "rowmap.h"
#include "core/modes.h"

#include <QList>

class Connection;

// A billing month of a group type.
struct BillingMonthRow
{
    qint64 ID_MIESIACP = 0; // INTEGER
    OptInt MIESIAC; // INTEGER
    OptInt ROK; // INTEGER
    OptInt TYPG; // INTEGER
    OptDecimal OPLATASTALA; // NUMERIC(7,2)
    OptDecimal MINH; // NUMERIC(18,4)
    OptDecimal PRZYGPOSILKI; // NUMERIC(7,2)
    OptDecimal ZWROTWYZ; // NUMERIC(18,4)
    OptDecimal S1; // NUMERIC(7,2)
    OptDecimal S2; // NUMERIC(7,2)
    OptDecimal O; // NUMERIC(7,2)
    OptDecimal P; // NUMERIC(7,2)
    OptDecimal K; // NUMERIC(7,2)
    QString NALICZANIE; // VARCHAR(3)
    OptDecimal ODSETKI; // NUMERIC(18,4)
    OptInt TYPODS; // INTEGER
    QDate DATAPL; // DATE
    OptInt DNI; // INTEGER
    OptDecimal STAWKA1; // NUMERIC(7,2)
    OptDecimal STAWKA2; // NUMERIC(7,2)
    OptDecimal STAWKA3; // NUMERIC(7,2)
    OptDecimal STAWKA4; // NUMERIC(7,2)
    OptInt ODLSTAL; // INTEGER
    OptDecimal KWSTALEJ; // NUMERIC(7,2)
    OptDecimal KWSTALEJ2; // NUMERIC(7,2)
    OptDecimal STAWKA5; // NUMERIC(7,2)
    OptDecimal STAWKA6; // NUMERIC(7,2)
    OptDecimal STAWKA7; // NUMERIC(7,2)
    OptDecimal STAWKA8; // NUMERIC(7,2)
    OptDecimal DODGKW; // NUMERIC(7,2)
    QString STALAGODZ; // CHAR(1)
    OptInt DODDNI; // INTEGER
};

// A day off of a billing month (no key).
struct CalendarDayRow
{
    OptInt DZIEN; // INTEGER
    OptInt MIESIAC; // INTEGER
    OptInt ROK; // INTEGER
    OptInt TYPG; // INTEGER
};

// An hourly band rate: the standing ones have ID_MIESIACP 0.
struct HourlyRateRow
{
    qint64 ID_STAWKI = 0; // INTEGER
    OptKey ID_MIESIACP; // INTEGER
    OptDecimal KWOTA; // NUMERIC(3,2)
    QString OD_GODZ; // CHAR(5)
    QString DO_GODZ; // CHAR(5)
    OptInt TYPG; // SMALLINT
};

// A person's plan for one month.
struct MonthPlanRow
{
    qint64 ID_DZIECIM = 0; // INTEGER
    OptKey ID_DZIECI; // INTEGER
    OptInt MIESIAC; // INTEGER
    OptInt ROK; // INTEGER
    OptInt ZYWIENIE; // SMALLINT
    QDate ZYWIENIEOD; // DATE
    QDate ZYWIENIEDO; // DATE
    OptInt ZYWIENIEDOB; // SMALLINT
    OptInt S1; // SMALLINT
    OptInt S2; // SMALLINT
    OptInt O; // SMALLINT
    OptInt P; // SMALLINT
    OptInt K; // SMALLINT
    OptDecimal GODZINY; // NUMERIC(18,4)
    OptDecimal PROCOPSTAL; // NUMERIC(18,4)
    OptDecimal PROCOPZYW; // NUMERIC(18,4)
    OptDecimal ZWOLWYZ; // NUMERIC(7,2)
    OptDecimal ZOBIAD; // NUMERIC(18,4)
    OptInt STAWKA1; // SMALLINT
    OptInt STAWKA2; // SMALLINT
    OptInt STAWKA3; // SMALLINT
    OptInt STAWKA4; // SMALLINT
    OptInt ZD1; // INTEGER
    OptInt ZD2; // INTEGER
    OptInt ZD3; // INTEGER
    OptInt ZD4; // INTEGER
    OptInt ZD5; // INTEGER
    OptInt ZD6; // INTEGER
    OptInt ZD7; // INTEGER
    OptInt ZD8; // INTEGER
    OptInt ZD9; // INTEGER
    OptInt ZD10; // INTEGER
    OptInt ODPIS; // SMALLINT
    OptDecimal WYZZW; // NUMERIC(7,2)
    OptDecimal STALZW; // NUMERIC(7,2)
    OptInt KWSTALEJD; // INTEGER
    OptDecimal ZALL; // NUMERIC(7,2)
    OptInt STAWKA5; // INTEGER
    OptInt STAWKA6; // INTEGER
    OptInt STAWKA7; // INTEGER
    OptInt STAWKA8; // INTEGER
    OptDecimal DODGODZINY; // NUMERIC(7,2)
    OptDecimal SG1; // NUMERIC(3,2)
    OptDecimal SG2; // NUMERIC(3,2)
    OptDecimal SG3; // NUMERIC(3,2)
    OptDecimal SG4; // NUMERIC(3,2)
    OptDecimal SG5; // NUMERIC(3,2)
    OptInt ZD1G; // INTEGER
    OptInt ZD2G; // INTEGER
    OptInt ZD3G; // INTEGER
    OptInt ZD4G; // INTEGER
    OptInt ZD5G; // INTEGER
    OptInt ZD6G; // INTEGER
    OptInt ZD7G; // INTEGER
    OptInt ZD8G; // INTEGER
    OptInt ZD9G; // INTEGER
    OptInt ZD10G; // INTEGER
};

// A person's plan of a month with the person's present group and its type
// (0 for both when the person or the group is missing).
struct PlanInGroupRow
{
    MonthPlanRow plan;
    qint64 groupId = 0;
    int groupType = 0;
};

const RowMap<BillingMonthRow> &billingMonthRowMap();
const RowMap<CalendarDayRow> &calendarDayRowMap();
const RowMap<HourlyRateRow> &hourlyRateRowMap();
const RowMap<MonthPlanRow> &monthPlanRowMap();

// A person to settle at quarter close: his plan row of a latest month, that
// month's rate and group type.
struct LatestMonthPerson
{
    qint64 personId = 0;
    int month = 0;
    int year = 0;
    int groupType = 0;
    Decimal rate; // MIESIACP.ODSETKI, percent a day
};

// What the departing employees' window lists: the persons with a plan of the
// month in groups of the type, either those on the working list of departures
// (ODPIS) or those whose plan of the month is marked departing.
struct DepartureListFilter
{
    int month = 0;
    int year = 0;
    GroupType groupType = GroupType::All;
    bool workingList = false;
    QString searchColumn; // "D.IMIE" or "D.NAZWISKO"; anything else searches nothing
    QString pattern;      // the LIKE pattern, "%" appended
};

// A person of the charge window's list, with the departing flag of the plan of the month.
struct ChargePersonRow : PersonNameRow
{
    OptInt ODPIS;
};

// Whom the charge window lists: the persons of groups of the type (of one
// group when `groupId` > 0) with a plan of the month; with a search column
// ("D.IMIE" or "D.NAZWISKO") those whose column matches the LIKE pattern,
// ignoring case.
struct ChargeListFilter
{
    int month = 0;
    int year = 0;
    GroupType groupType = GroupType::All;
    qint64 groupId = 0;
    QString searchColumn;
    QString pattern;
};

// MIESIACP, KALENDARZ, STAWKI_GODZ and DZIECIM, and the working list of
// departures (ODPIS), which is built from the departing flags of DZIECIM and
// belongs to one attachment. Never commits.
class MonthsData
{
public:
    explicit MonthsData(Connection &connection);

    std::optional<BillingMonthRow> loadMonth(qint64 monthId);
    // The month of a group type; the first opened when there are two.
    std::optional<BillingMonthRow> findMonth(int month, int year, GroupType groupType);
    // The latest month of each group type (no month of the type is later), in
    // type order; a type with a month opened twice gives both rows.
    QList<BillingMonthRow> latestMonths();
    // Every month of a group type, by year and month.
    QList<BillingMonthRow> monthsOfType(GroupType groupType);
    // Each person with a plan row in the latest month of his present group's
    // type, once, in key order (a month opened twice for a type counts with its
    // first row). A person's month of another type, even the same month, never
    // stands for him: its balance is not his current one.
    QList<LatestMonthPerson> latestMonthPersons();
    // The latest year with a month of the group type, 0 when none.
    int latestYear(GroupType groupType);
    qint64 insertMonth(const BillingMonthRow &row);
    bool updateMonth(const BillingMonthRow &loaded, const BillingMonthRow &changed);
    bool removeMonth(qint64 monthId);

    // The days off of a month of a group type, in day order.
    QList<CalendarDayRow> daysOff(int month, int year, GroupType groupType);
    // The day numbers off in a month for a group type, or for any type for
    // GroupType::All; each once, ascending.
    QList<int> dayOffNumbers(int month, int year, GroupType groupType);
    void insertDayOff(const CalendarDayRow &row);
    void removeDaysOff(int month, int year, GroupType groupType);

    // The rates of a month (ID_MIESIACP 0: the standing ones), in key order.
    QList<HourlyRateRow> hourlyRates(qint64 monthId);
    std::optional<HourlyRateRow> loadHourlyRate(qint64 rateId);
    qint64 insertHourlyRate(const HourlyRateRow &row);
    // A row with the key it carries: the standing rates keep the keys 1 to 10.
    void insertHourlyRateWithKey(const HourlyRateRow &row);
    bool updateHourlyRate(const HourlyRateRow &loaded, const HourlyRateRow &changed);
    bool removeHourlyRate(qint64 rateId);

    std::optional<MonthPlanRow> loadMonthPlan(qint64 monthPlanId);
    // A person's plan of a month; the first written when there are two.
    std::optional<MonthPlanRow> findMonthPlan(qint64 personId, int month, int year);
    // The plans of a month, in key order.
    QList<MonthPlanRow> monthPlans(int month, int year);
    void monthPlans(int month, int year, const EachRow<MonthPlanRow> &each); // one at a time
    // The plans of a month with their persons' groups, in key order: the keys,
    // the meal columns (ZYWIENIE, S1, S2, O, P, K) and the band hours (SG1 to
    // SG5); the other plan columns stay empty.
    QList<PlanInGroupRow> monthPlansWithGroups(int month, int year);
    // Whether the person has a plan of any month.
    bool hasMonthPlans(qint64 personId);
    // The months (MIESIAC, ROK) in which the person has a plan.
    QList<QPair<int, int>> planMonthsOf(qint64 personId);
    // The years with a month of the type, ascending; a year's latest month (0: none).
    QList<int> yearsOfType(GroupType groupType);
    int latestMonthOfType(GroupType groupType, int year);
    // Every plan of a person, in key order.
    QList<MonthPlanRow> plansOfPerson(qint64 personId);
    // Whether the person has a plan of a month of the group type whose band
    // hours are fixed (STALAGODZ "1").
    bool hasFixedHourMonths(qint64 personId, GroupType groupType);
    qint64 insertMonthPlan(const MonthPlanRow &row);
    bool updateMonthPlan(const MonthPlanRow &loaded, const MonthPlanRow &changed);
    bool removeMonthPlan(qint64 monthPlanId);
    // Takes the person out of a month: every plan row of it.
    void removePersonMonth(qint64 personId, int month, int year);

    // Copies into the working table DZIECIT the plans (ID_DZIECI, MIESIAC, ROK,
    // ODPIS, ZD1 .. ZD10) of a month, of persons of the group type (All: every type)
    // and of the group (0 every group).
    void copyActivityPlans(int month, int year, GroupType groupType, qint64 groupId);

    // The years that have a billing month of any group type, ascending.
    QList<int> monthYears();
    // The latest month of a year over every group type; 0 when it has none.
    int latestMonthOf(int year);
    // The due date of a month (of the type opened first); invalid when none.
    QDate dueDate(int month, int year);

    // DZIECIM.ODPIS of every plan row of the person's month.
    void setDeparting(qint64 personId, int month, int year, bool departing);
    // The working list of departures holds each person at most once.
    void clearDepartureList();
    // Adds the persons of groups of the type whose plan of the month is marked departing.
    void addDepartingToList(int month, int year, GroupType groupType);
    // False when the person already stands on the list.
    bool addToDepartureList(qint64 personId);
    bool onDepartureList(qint64 personId);
    void removeFromDepartureList(qint64 personId);
    // The departing persons the filter names, once each, by surname and first name.
    QList<PersonNameRow> departureList(const DepartureListFilter &filter);
    // Every person of groups of the type with a plan of the month, the same way.
    QList<PersonNameRow> monthPersons(int month, int year, GroupType groupType);
    // The charge window's list, by surname.
    QList<ChargePersonRow> chargeList(const ChargeListFilter &filter);

    // Whether any month has fixed band hours (STALAGODZ "1").
    bool anyFixedHourMonth();

private:
    KeyedTable<BillingMonthRow> m_months;
    KeyedTable<HourlyRateRow> m_rates;
    Statement m_insertRateWithKey;
    KeyedTable<MonthPlanRow> m_plans;
    Statement m_findMonth;
    Statement m_latestMonths;
    Statement m_monthsOfType;
    Statement m_latestMonthPersons;
    Statement m_daysOff;
    Statement m_dayOffNumbers;
    Statement m_dayOffNumbersAnyType;
    Statement m_insertDayOff;
    Statement m_removeDaysOff;
    Statement m_rateList;
    Statement m_findPlan;
    Statement m_monthPlans;
    Statement m_plansWithGroups;
    Statement m_anyPlan;
    Statement m_latestYear;
    Statement m_removePersonMonth;
    Statement m_planMonthsOf;
    Statement m_yearsOfType;
    Statement m_latestMonthOf;
    Statement m_plansOfPerson;
    Statement m_fixedHours;
    Statement m_years;
    Statement m_latestOfYear;
    Statement m_dueDate;
    Query m_activityPlans;
    Statement m_setDeparting;
    Statement m_clearDepartures;
    Statement m_addDeparting;
    Statement m_addDeparture;
    Statement m_onDepartures;
    Statement m_removeDeparture;
    Statement m_anyFixedHours;
    Statement m_monthPersons;
    // Their text follows the filter's shape.
    Statement m_departureList;
    Statement m_chargeList;
};
