#pragma once
#include "core/modes.h"
#include "rowmap.h"
#include "core/calendar.h"

#include <QHash>
#include <QList>

class Connection;

// A person's charges of one month.
struct ChargesRow
{
    qint64 ID_NALEZNOSC = 0; // INTEGER
    OptKey ID_DZIECI; // INTEGER
    OptInt MIESIAC; // INTEGER
    OptInt ROK; // INTEGER
    OptInt ODCH; // SMALLINT
    OptDecimal DOD; // NUMERIC(7,2)
    OptInt DNIOB; // INTEGER
    OptInt DNINB; // INTEGER
    OptInt DNINZ; // INTEGER
    OptInt DNINSA; // INTEGER
    OptDecimal STALAKOR; // NUMERIC(7,2)
    OptDecimal STALANB; // NUMERIC(7,2)
    OptDecimal STALAINNE; // NUMERIC(7,2)
    OptDecimal STALAPL; // NUMERIC(7,2)
    OptDecimal WYZYW; // NUMERIC(7,2)
    OptDecimal WYZKOR; // NUMERIC(7,2)
    OptDecimal WYZNB; // NUMERIC(7,2)
    OptDecimal WYZPL; // NUMERIC(7,2)
    OptDecimal ZOBIAD; // NUMERIC(7,2)
    OptDecimal ZAL; // NUMERIC(7,2)
    OptDecimal ODSETKIPL; // NUMERIC(7,2)
    OptDecimal RAZEMPL; // NUMERIC(7,2)
    QDate DATAPL; // DATE
    OptDecimal WPLATA; // NUMERIC(7,2)
    QDate DATAZAP; // DATE
    OptInt GOTOWKA; // INTEGER
    OptDecimal ZALL; // NUMERIC(7,2)
    OptDecimal BIEZ; // NUMERIC(7,2)
    OptInt NRA; // INTEGER
    OptInt ROKW; // INTEGER
    OptDecimal ZWROTOPS; // NUMERIC(7,2)
    OptDecimal ODSETZYW; // NUMERIC(7,2)
    OptDecimal ODSETSTAL; // NUMERIC(7,2)
    OptDecimal ZYWZAL; // NUMERIC(7,2)
    OptDecimal STALAZAL; // NUMERIC(7,2)
    OptDecimal ODPISOPS; // NUMERIC(7,2)
    OptInt DNIZYW; // INTEGER
    OptDouble ODPISDOD; // FLOAT
};

// Beside the record, so a new column is named in one file.
inline const RowMap<ChargesRow> &chargesRowMap()
{
    static const RowMap<ChargesRow> map(QStringLiteral("NALEZNOSC"), QStringLiteral("ID_NALEZNOSC"), true,
                                {PV_COLUMN(ChargesRow, ID_NALEZNOSC),
                                 PV_COLUMN(ChargesRow, ID_DZIECI),
                                 PV_COLUMN(ChargesRow, MIESIAC),
                                 PV_COLUMN(ChargesRow, ROK),
                                 PV_COLUMN(ChargesRow, ODCH),
                                 PV_COLUMN(ChargesRow, DOD),
                                 PV_COLUMN(ChargesRow, DNIOB),
                                 PV_COLUMN(ChargesRow, DNINB),
                                 PV_COLUMN(ChargesRow, DNINZ),
                                 PV_COLUMN(ChargesRow, DNINSA),
                                 PV_COLUMN(ChargesRow, STALAKOR),
                                 PV_COLUMN(ChargesRow, STALANB),
                                 PV_COLUMN(ChargesRow, STALAINNE),
                                 PV_COLUMN(ChargesRow, STALAPL),
                                 PV_COLUMN(ChargesRow, WYZYW),
                                 PV_COLUMN(ChargesRow, WYZKOR),
                                 PV_COLUMN(ChargesRow, WYZNB),
                                 PV_COLUMN(ChargesRow, WYZPL),
                                 PV_COLUMN(ChargesRow, ZOBIAD),
                                 PV_COLUMN(ChargesRow, ZAL),
                                 PV_COLUMN(ChargesRow, ODSETKIPL),
                                 PV_COLUMN(ChargesRow, RAZEMPL),
                                 PV_COLUMN(ChargesRow, DATAPL),
                                 PV_COLUMN(ChargesRow, WPLATA),
                                 PV_COLUMN(ChargesRow, DATAZAP),
                                 PV_COLUMN(ChargesRow, GOTOWKA),
                                 PV_COLUMN(ChargesRow, ZALL),
                                 PV_COLUMN(ChargesRow, BIEZ),
                                 PV_COLUMN(ChargesRow, NRA),
                                 PV_COLUMN(ChargesRow, ROKW),
                                 PV_COLUMN(ChargesRow, ZWROTOPS),
                                 PV_COLUMN(ChargesRow, ODSETZYW),
                                 PV_COLUMN(ChargesRow, ODSETSTAL),
                                 PV_COLUMN(ChargesRow, ZYWZAL),
                                 PV_COLUMN(ChargesRow, STALAZAL),
                                 PV_COLUMN(ChargesRow, ODPISOPS),
                                 PV_COLUMN(ChargesRow, DNIZYW),
                                 PV_COLUMN(ChargesRow, ODPISDOD)});
    return map;
}

// A charges row with its person's names: a line of the monthly statement and
// of a person's settlement.
struct ChargesListRow : ChargesRow
{
    QString IMIE;     // VARCHAR(30)
    QString NAZWISKO; // VARCHAR(30)
};

// A line of the payments window: a person's charges row of the month with what
// is still to pay.
struct ChargesDueRow
{
    qint64 ID_DZIECI = 0;
    QString IMIE, NAZWISKO;
    OptInt TYP; // the person's group type
    qint64 ID_NALEZNOSC = 0;
    OptDecimal RAZEMPL, WPLATA;
    OptDecimal BRAK; // RAZEMPL - WPLATA; empty when either is
    QDate DATAPL, DATAZAP;

    QString personName() const; // "first name surname"
};

// A charges row of a month after another one: whose, which and of what month.
struct LaterChargesRow
{
    qint64 ID_NALEZNOSC = 0;
    qint64 ID_DZIECI = 0;
    OptInt MIESIAC;
    OptInt ROK;
};

struct ComputedCharge;
// The computed figures of a charge written over `base` (the loaded row, or a new one).
ChargesRow withCharge(ChargesRow base, const ComputedCharge &r);

// What the payments window lists: one billing month's charges rows of every
// person, regular (departing 0) or departing settlements (1).
struct PaymentListFilter
{
    int month = 0;
    int year = 0;
    int departing = 0;
    int settled = 0;     // 1 settled only (nothing to pay), 2 not settled (overpaid too)
    QString searchColumn; // "D.IMIE" or "D.NAZWISKO"; anything else searches nothing
    QString pattern;      // the LIKE pattern, "%" appended
};

// How a charges row was paid, as every listing with a "Gotówka"/"Przelew"
// choice reads it: from the row's payments, since a bank booking never writes
// GOTOWKA and GOTOWKA keeps only the last payment's way. 1 rows with a cash
// payment (a receipt number), 2 rows with a transfer or bank payment (none); a
// row paid both ways is under each. The condition on the charges row aliased
// `charges`; empty for 0, every row.
QString paidByWayCondition(int paymentKind, const QString &charges = QStringLiteral("N"));

// What the accounting summary and its printouts list: one billing month's
// charges rows with the person's plan of that month.
struct AccountingFilter
{
    int month = 0;
    int year = 0;
    GroupType groupType = GroupType::All;
    int departing = -1;  // ODCH: -1 regular and departing rows alike, 0 or 1 only those
    int paymentKind = 0; // 0 any, 1 cash, 2 transfer or bank (paidByWayCondition)
    qint64 groupId = 0;  // 0 every group
};

// A line of the accounting summary: a person's charges row of the month with
// the meals and meal-fee percent of the month's plan. The meal charge splits
// into preparing the meals, PRZYG (for children the month's percent ZWROTWYZ
// of WYZYW, for employees its amount per meal day times DNIZYW), and food,
// OPWYZ (the rest of WYZKOR); STALAODL = STALANB + STALAINNE, ZWROTWYZYW =
// WYZNB, ZMOPS = ZOBIAD + ZALL.
struct AccountingSummaryRow
{
    qint64 ID_DZIECI = 0;
    QString IMIE;
    QString NAZWISKO;
    OptInt S1, S2, O, P, K; // SMALLINT, of the plan
    OptDecimal STALAODL;
    OptDecimal STALAPL;
    OptDecimal PRZYG;
    OptDecimal OPWYZ;
    OptDecimal PROCOPZYW; // NUMERIC(18,4), of the plan
    OptDecimal ZWROTWYZYW;
    OptDecimal WYZPL;
    OptDecimal ZMOPS;
    OptDecimal ODSETKIPL;
    OptDecimal ZAL;
    OptDecimal RAZEMPL;
};

// A line of the accounting summary's meals printout. BIEZACA is the month's
// meal charge after the plan's percent less the welfare parts and ODPISOPS;
// MOPS = ZALL + ZOBIAD; WYZPL takes in the meals' interest and arrears.
struct MealChargesRow
{
    qint64 ID_DZIECI = 0;
    QString IMIE;
    QString NAZWISKO;
    OptDecimal BIEZACA;
    OptDecimal MOPS;
    OptDecimal WYZNB;
    OptDecimal WYZPL;
    OptDecimal ODPISOPS;
    OptDecimal WYZZW; // of the plan
    OptDecimal ZWOLWYZ; // of the plan
    OptDecimal WPLATA;
    QDate DATAZAP;
    OptDecimal ODSETZYW;
    OptDecimal ZYWZAL;
    OptDecimal PROCOPZYW; // of the plan
};

// A line of the accounting summary's fixed-fee printout, as read before it is
// sorted into the working table TEMP.
struct FixedFeeChargesRow
{
    qint64 ID_DZIECI = 0;
    QString IMIE;
    QString NAZWISKO;
    OptDecimal STALAKOR;
    OptDecimal STALAPL;
    OptDecimal PROCOPSTAL; // of the plan
    OptDecimal STALAINNE;
    OptDecimal STALZW; // of the plan
    OptDecimal WPLATA;
    QDate DATAZAP;
    OptDecimal ODSETSTAL;
    OptDecimal STALANB;
    OptDecimal STALAZAL;
};

// A line of the accounting summary's activities printout: the activity in
// each slot of the person's plan of the month (its key, 0 or NULL for none)
// with the slot's hours, and what the charges row has been paid.
struct ActivityPlanRow
{
    qint64 ID_DZIECI = 0;
    QString IMIE;
    QString NAZWISKO;
    OptInt ZD1, ZD2, ZD3, ZD4, ZD5, ZD6, ZD7, ZD8, ZD9, ZD10;
    OptInt ZD1G, ZD2G, ZD3G, ZD4G, ZD5G, ZD6G, ZD7G, ZD8G, ZD9G, ZD10G;
    OptDecimal WPLATA;
    QDate DATAZAP;
};

// What the monthly statement lists: one billing month's charges rows, narrowed
// like the statement window's filters.
struct StatementListFilter
{
    int month = 0;
    int year = 0;
    GroupType groupType = GroupType::All; // All: children and employees alike
    qint64 groupId = 0;         // 0 every group
    bool departingOnly = false; // departing settlements (ODCH 1) only
    int paidState = 0;          // 1 paid in full (overpaid too), 2 not paid in full
    bool showPayments = false;  // RAZEMPL gives what was paid instead of what is due
    int paymentKind = 0;        // 0 any, 1 cash, 2 transfer or bank (paidByWayCondition)
};

// A line of the hours statement: a person's charges row of the month with his
// hours per band (SG1 to SG5) of that month's plan.
struct HoursStatementSource
{
    QString imie;
    QString nazwisko;
    int dniob = 0;
    Decimal wyzpl, dod, zal, odsetkipl, razempl, wplata;
    Decimal bandHours[5];
};

// NALEZNOSC. Never commits.
class ChargesData
{
public:
    explicit ChargesData(Connection &connection);

    std::optional<ChargesRow> load(qint64 chargesId);
    // A person's row of a month; the first written when there are two.
    std::optional<ChargesRow> find(qint64 personId, int month, int year);
    // A person's row of a month of one kind (ODCH 0 the regular row, 1 a
    // departing settlement); the first written when there are two.
    std::optional<ChargesRow> findKind(qint64 personId, int month, int year, int kind);

    // The row that stands for a person's month wherever the month is looked
    // back at (what it left unpaid or overpaid, its payments and fees carried
    // into a later month) and where the quarter's interest goes: the regular
    // row, or where the month has none a child's departing row, which is then
    // the month's own row. An employee's departing settlement stands beside the
    // regular row and already settles it, so it never stands for the month.
    // Of a person's rows of one month the one of the lowest rank stands, the
    // first written among equals; a row of rank 0 never does.
    static int balanceRowRank(const ChargesRow &row, bool employee);
    // Of a person's rows of one month in key order.
    static std::optional<ChargesRow> balanceRow(const QList<ChargesRow> &monthRows, bool employee);
    std::optional<ChargesRow> findBalanceRow(qint64 personId, int month, int year, bool employee);
    // That row of the person's earliest month after the given one that has one:
    // the bill whose carried balance took in the given month's.
    std::optional<ChargesRow> laterBalanceRow(qint64 personId, int month, int year, bool employee);
    // Every row of the person's month, in key order.
    QList<ChargesRow> personMonth(qint64 personId, int month, int year);
    // The key of that row for every person with a row in the month, by person.
    QHash<qint64, qint64> balanceRowsOfMonth(int month, int year, bool employee);
    // Whether any person of the group type has a row of the month.
    bool monthHasCharges(int month, int year, int groupType);
    // ODSETSTAL becomes ODSETKIPL - ODSETZYW on the person's rows of that month
    // number in every year; with `regularOnly` departing settlements keep theirs.
    void fixInterestSplit(qint64 personId, int month, bool regularOnly);
    QList<ChargesRow> forPerson(qint64 personId); // by year, month, key
    QList<ChargesRow> forMonth(int month, int year); // in key order
    void forMonth(int month, int year, const EachRow<ChargesRow> &each); // one at a time
    qint64 insert(const ChargesRow &row);
    bool update(const ChargesRow &loaded, const ChargesRow &changed);
    // The removals send the quarter-close interest that was on the rows back
    // to waiting for the person's next charge (ArrearsData::waitingQuarterInterest).
    bool remove(qint64 chargesId);
    // Every row of the person's month, a departing settlement included.
    void removePersonMonth(qint64 personId, int month, int year);
    // The person's departing rows (ODCH 1) of a month that no payment stands on.
    void removeUnpaidDepartures(qint64 personId, int month, int year);

    // The rows of a month a transfer can be booked on: with a plan of that month and
    // a balance (RAZEMPL - WPLATA) other than 0; by person, each person's regular
    // row before a departing settlement.
    QList<ChargesRow> openForPayment(int month, int year);
    // A payment received on a row read by openForPayment: WPLATA and DATAZAP are
    // written only while the row still owes what it owed when read (its WPLATA and
    // RAZEMPL unchanged); false when another workstation changed them meanwhile.
    bool recordPayment(const ChargesRow &loaded, const Decimal &paid, const QDate &date);

    // The rows of every month after the given one: a balance of that month or
    // of an earlier one has been carried into them. Every person's, up to the
    // month `upTo` (included; none: to the last), or one person's.
    QList<LaterChargesRow> chargedAfter(int month, int year, const MonthRef &upTo = MonthRef());
    QList<LaterChargesRow> chargedAfter(qint64 personId, int month, int year);

    // Quarter-close interest: ODSETKIPL and RAZEMPL of the row both grow by
    // `interest`, so a second close in the month keeps the two consistent. The
    // close's interest rows name the row (InterestRow::ID_NALEZNOSC), so that a
    // later charge of the row keeps it.
    void chargeInterest(qint64 chargesId, const Decimal &interest);
    // The quarter's interest of an earlier month removed under this row's
    // carried balance: it moves from the carried balance (ZAL and its fixed-fee
    // part) into the row's interest (ODSETKIPL and its fixed-fee part), the
    // total as it was.
    void takeOverQuarterInterest(qint64 chargesId, const Decimal &interest);

    // The payments window's rows of the month, by surname and first name.
    QList<ChargesDueRow> paymentsDue(const PaymentListFilter &filter);

    // The accounting summary and its printouts: the month's charges rows of the
    // filter's persons that have a plan of the month, by surname and first
    // name, a person's regular row before a departing settlement. The summary
    // joins each row to the month row of its group's type; for the employees'
    // type its meal preparation is the month's amount per meal day times the
    // meal days, for any other choice (every type too) the month's percent.
    QList<AccountingSummaryRow> accountingSummary(const AccountingFilter &filter);
    QList<MealChargesRow> mealCharges(const AccountingFilter &filter);
    QList<FixedFeeChargesRow> fixedFeeCharges(const AccountingFilter &filter);
    QList<ActivityPlanRow> activityPlans(const AccountingFilter &filter);

    // The monthly statement's rows, by surname and first name, in which RAZEMPL
    // is what the statement's last column shows: what is still to pay (RAZEMPL
    // - WPLATA), or under showPayments what was paid. The payment kind is told
    // by the row's payments (a cash payment has a receipt number), as bank
    // payments never mark the charges row.
    QList<ChargesListRow> monthlyStatement(const StatementListFilter &filter);

    // The hours statement's lines of a month: every charges row (departing
    // settlements too) of the persons of a group type, or of one group, that
    // have a plan of the month; by surname and first name.
    QList<HoursStatementSource> hoursStatement(int month, int year, GroupType groupType, qint64 groupId);

    // Every charges row of one person, by year and month, a month's regular
    // row before its departing settlement.
    QList<ChargesListRow> personSettlement(qint64 personId);

private:
    KeyedTable<ChargesRow> m_rows;
    Statement m_find;
    Statement m_openForPayment;
    Statement m_recordPayment;
    Statement m_chargedAfter;
    Statement m_personChargedAfter;
    Statement m_forPerson;
    Statement m_forMonth;
    Statement m_removePersonMonth;
    Statement m_chargeInterest;
    Statement m_takeOverInterest;
    Statement m_findKind;
    Statement m_monthHasCharges;
    Statement m_fixSplit;
    Statement m_fixSplitRegular;
    Statement m_removeUnpaidDepartures;
    Statement m_unbill;
    Statement m_unbillPersonMonth;
    Statement m_unbillUnpaidDepartures;
    Statement m_hoursStatement;
    Query m_list; // the lists' statements: its text follows the filter, each text is prepared once
    Statement m_accounting; // the same for the accounting summary, which its printouts leave prepared
};
