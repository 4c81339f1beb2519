/*
 * Stores arrears (ZALEGLOSC) and the interest charged on them (ODSETKI), and keeps the two in
 * step. Interest comes from a payment or from a quarter close; a close's row has ID_WPLATY 0 and
 * waits with ID_NALEZNOSC 0 until billQuarterInterest puts it on a charges row. A close also moves
 * the arrear's date forward and records the days in DNI_ZAL, so the original date can be worked
 * back from both tables. For that reason several methods must touch interest before arrears, or
 * dates before interest.
 */
#include "arrearsdata.h"
#include "selectlist.h"

const RowMap<ArrearRow> &arrearRowMap()
{
    static const RowMap<ArrearRow> map(QStringLiteral("ZALEGLOSC"), QStringLiteral("ID_ZALEGLOSC"), true,
                                {PV_COLUMN(ArrearRow, ID_ZALEGLOSC),
                                 PV_COLUMN(ArrearRow, ID_DZIECI),
                                 PV_COLUMN(ArrearRow, ID_MIESIACP),
                                 PV_COLUMN(ArrearRow, ID_WPLATY),
                                 PV_COLUMN(ArrearRow, KWOTA),
                                 PV_COLUMN(ArrearRow, KWOTA_UREGULOWANA),
                                 PV_COLUMN(ArrearRow, DATA_POWSTANIA)});
    return map;
}

const RowMap<InterestRow> &interestRowMap()
{
    static const RowMap<InterestRow> map(QStringLiteral("ODSETKI"), QStringLiteral("ID_ODSETKI"), true,
                                {PV_COLUMN(InterestRow, ID_ODSETKI),
                                 PV_COLUMN(InterestRow, ID_ZALEGLOSC),
                                 PV_COLUMN(InterestRow, ID_WPLATY),
                                 PV_COLUMN(InterestRow, KWOTA),
                                 PV_COLUMN(InterestRow, OPROCENTOWANIE),
                                 PV_COLUMN(InterestRow, KWOTA_POKRYCIA),
                                 PV_COLUMN(InterestRow, DNI_ZAL),
                                 PV_COLUMN(InterestRow, KWART),
                                 PV_COLUMN(InterestRow, ID_NALEZNOSC)});
    return map;
}

namespace {

const SelectList<QuarterInterestRow> &quarterInterestList()
{
    static const SelectList<QuarterInterestRow> list({PV_SELECT(QuarterInterestRow, IMIE, "D.IMIE"),
                                                      PV_SELECT(QuarterInterestRow, NAZWISKO, "D.NAZWISKO"),
                                                      PV_SELECT(QuarterInterestRow, ODSKWOTA, "SUM(O.KWOTA)")});
    return list;
}

// The person comes from the arrear, since the interest row itself is mapped without one.
const SelectList<WaitingInterestRow> &waitingInterestList()
{
    static const SelectList<WaitingInterestRow> list({PV_SELECT(WaitingInterestRow, ID_ODSETKI, "O.ID_ODSETKI"),
                                                      PV_SELECT(WaitingInterestRow, ID_DZIECI, "Z.ID_DZIECI"),
                                                      PV_SELECT(WaitingInterestRow, KWOTA, "O.KWOTA")});
    return list;
}

// A sum read by `select`, bound and ready; 0 when it finds no row to add.
Decimal sumOrZero(Statement &select)
{
    select->open();
    // SUM over no rows still returns one row, holding NULL, so the isEmpty test alone does not
    // cover that case; isValid does. The value is taken before the close.
    const QVariant v = select->isEmpty() ? QVariant() : select->value(0, 0);
    select->close();
    return v.isValid() ? v.value<Decimal>() : Decimal(0, 2);
}

// The days quarter closes counted on the arrears row Z since it arose: its
// date less these is the date it arose.
const char *const kDaysClosed = "(SELECT COALESCE(SUM(O.DNI_ZAL), 0) FROM ODSETKI O "
                                "WHERE O.ID_ZALEGLOSC = Z.ID_ZALEGLOSC AND O.ID_WPLATY = 0)";

// A close's rows on no charges row yet, of arrears that still exist: interest
// of arrears deleted since has nothing left to be charged on.
const char *const kWaiting = "SELECT %1 FROM ODSETKI O JOIN ZALEGLOSC Z ON Z.ID_ZALEGLOSC = O.ID_ZALEGLOSC "
                             "WHERE O.ID_NALEZNOSC = 0 AND O.ID_WPLATY = 0 %2 ORDER BY %3";

} // namespace

// The zeros in these texts carry meaning. On ODSETKI, ID_WPLATY 0 marks a quarter close's row, and
// ID_NALEZNOSC 0 with it marks one not billed yet. kDaysClosed counts the close rows alone, so
// days recorded by payments do not shift a date. kWaiting is completed twice, once for one person
// and once for everybody, where the person leads the sort order. m_unsettled reads NULL amounts as
// 0, while m_open and m_openAll leave out rows with a NULL amount.
ArrearsData::ArrearsData(Connection &c)
    : m_arrears(c, arrearRowMap()),
      m_interest(c, interestRowMap()),
      m_arrearsOf(c, arrearRowMap().selectSql(QStringLiteral("WHERE ID_DZIECI = :ID_DZIECI ORDER BY ID_ZALEGLOSC"))),
      m_paymentArrearsOfMonth(c, arrearRowMap().selectSql(QStringLiteral(
                                     "WHERE ID_MIESIACP = :ID_MIESIACP AND ID_DZIECI = :ID_DZIECI AND ID_WPLATY <> 0 "
                                     "ORDER BY ID_ZALEGLOSC DESC"))),
      // Found through the index of the difference: the settled rows, nearly all
      // of years of history, are passed by.
      m_unsettled(c, arrearRowMap().selectSql(QStringLiteral(
                         "WHERE COALESCE(KWOTA, 0) - COALESCE(KWOTA_UREGULOWANA, 0) > 0 "
                         "OR COALESCE(KWOTA, 0) - COALESCE(KWOTA_UREGULOWANA, 0) < 0 ORDER BY ID_ZALEGLOSC"))),
      m_arisenOn(c, arrearRowMap().selectSql(QStringLiteral("WHERE DATA_POWSTANIA = :DP ORDER BY ID_ZALEGLOSC"))),
      m_open(c, arrearRowMap().selectSql(QStringLiteral(
                    "WHERE KWOTA - KWOTA_UREGULOWANA > 0 AND ID_DZIECI = :ID_DZIECI ORDER BY ID_ZALEGLOSC"))),
      m_openAll(c, arrearRowMap().selectSql(QStringLiteral(
                       "WHERE KWOTA - KWOTA_UREGULOWANA > 0 AND ID_DZIECI IS NOT NULL ORDER BY ID_DZIECI, ID_ZALEGLOSC"))),
      m_onDate(c, QStringLiteral("SELECT FIRST 1 Z.ID_ZALEGLOSC FROM ZALEGLOSC Z WHERE Z.ID_DZIECI = :ID_DZIECI "
                                 "AND (Z.DATA_POWSTANIA = :DP OR Z.DATA_POWSTANIA - %1 = :DP)")
                      .arg(QLatin1String(kDaysClosed))),
      m_openTotal(c, QStringLiteral("SELECT SUM(KWOTA - KWOTA_UREGULOWANA) FROM ZALEGLOSC WHERE ID_DZIECI = :ID_DZIECI")),
      m_addSettled(c, QStringLiteral("UPDATE ZALEGLOSC SET KWOTA_UREGULOWANA = KWOTA_UREGULOWANA + :K "
                                     "WHERE ID_ZALEGLOSC = :ID_ZALEGLOSC")),
      m_restart(c, QStringLiteral("UPDATE ZALEGLOSC SET DATA_POWSTANIA = :DP WHERE ID_ZALEGLOSC = :ID_ZALEGLOSC")),
      m_originalDates(c, QStringLiteral("SELECT Z.ID_DZIECI, Z.DATA_POWSTANIA - SUM(COALESCE(O.DNI_ZAL, 0)) "
                                        "FROM ZALEGLOSC Z JOIN ODSETKI O ON O.ID_ZALEGLOSC = Z.ID_ZALEGLOSC "
                                        "WHERE O.ID_WPLATY = 0 AND Z.ID_DZIECI IS NOT NULL "
                                        "GROUP BY Z.ID_ZALEGLOSC, Z.ID_DZIECI, Z.DATA_POWSTANIA")),
      m_removeMonth(c, QStringLiteral("DELETE FROM ZALEGLOSC WHERE ID_MIESIACP = :ID_MIESIACP")),
      m_removeMonthPerson(c, QStringLiteral("DELETE FROM ZALEGLOSC WHERE ID_MIESIACP = :ID_MIESIACP "
                                            "AND ID_DZIECI = :ID_DZIECI")),
      m_monthArrears(c, QStringLiteral("SELECT ID_ZALEGLOSC, ID_DZIECI FROM ZALEGLOSC WHERE ID_MIESIACP = :ID_MIESIACP")),
      m_removeUncharged(c, QStringLiteral("DELETE FROM ZALEGLOSC Z WHERE Z.ID_MIESIACP = :ID_MIESIACP AND "
                                          "Z.ID_DZIECI = :ID_DZIECI AND NOT EXISTS (SELECT 1 FROM ODSETKI O "
                                          "WHERE O.ID_ZALEGLOSC = Z.ID_ZALEGLOSC)")),
      m_removeQuarterOfMonth(c, QStringLiteral("DELETE FROM ODSETKI WHERE ID_WPLATY = 0 AND ID_ZALEGLOSC IN "
                                               "(SELECT ID_ZALEGLOSC FROM ZALEGLOSC WHERE ID_MIESIACP = :ID_MIESIACP)")),
      m_removeQuarterOfMonthPerson(
          c, QStringLiteral("DELETE FROM ODSETKI WHERE ID_WPLATY = 0 AND ID_ZALEGLOSC IN (SELECT ID_ZALEGLOSC FROM "
                            "ZALEGLOSC WHERE ID_MIESIACP = :ID_MIESIACP AND ID_DZIECI = :ID_DZIECI)")),
      m_moveQuarter(c, QStringLiteral("UPDATE ODSETKI SET ID_NALEZNOSC = :DO WHERE ID_NALEZNOSC = :Z AND ID_WPLATY = 0")),
      m_restoreWaitingDates(c, QStringLiteral("UPDATE ZALEGLOSC Z SET Z.DATA_POWSTANIA = Z.DATA_POWSTANIA - (SELECT "
                                              "SUM(COALESCE(O.DNI_ZAL, 0)) FROM ODSETKI O WHERE O.ID_ZALEGLOSC = "
                                              "Z.ID_ZALEGLOSC AND O.ID_WPLATY = 0 AND O.ID_NALEZNOSC = 0) WHERE "
                                              "Z.ID_DZIECI = :ID_DZIECI AND EXISTS (SELECT 1 FROM ODSETKI O WHERE "
                                              "O.ID_ZALEGLOSC = Z.ID_ZALEGLOSC AND O.ID_WPLATY = 0 AND "
                                              "O.ID_NALEZNOSC = 0)")),
      m_removeWaiting(c, QStringLiteral("DELETE FROM ODSETKI O WHERE O.ID_WPLATY = 0 AND O.ID_NALEZNOSC = 0 AND "
                                        "O.ID_ZALEGLOSC IN (SELECT ID_ZALEGLOSC FROM ZALEGLOSC WHERE "
                                        "ID_DZIECI = :ID_DZIECI)")),
      m_interestOf(c, interestRowMap().selectSql(QStringLiteral("WHERE ID_ZALEGLOSC = :ID_ZALEGLOSC ORDER BY ID_ODSETKI"))),
      m_interestOfPayment(c, interestRowMap().selectSql(QStringLiteral("WHERE ID_WPLATY = :ID_WPLATY ORDER BY ID_ODSETKI"))),
      m_markQuarter(c, QStringLiteral("UPDATE ODSETKI SET KWART = 1 WHERE ID_ZALEGLOSC = :ID_ZALEGLOSC")),
      m_removePaymentInterest(c, QStringLiteral("DELETE FROM ODSETKI WHERE ID_WPLATY = :ID_WPLATY")),
      m_removePaymentArrears(c, QStringLiteral("DELETE FROM ZALEGLOSC Z WHERE Z.ID_WPLATY = :ID_WPLATY AND NOT EXISTS "
                                               "(SELECT 1 FROM ODSETKI O WHERE O.ID_ZALEGLOSC = Z.ID_ZALEGLOSC)")),
      // A row of no arrear marks a payment that settled and found nothing open.
      m_removeOrphansOfArrears(c, QStringLiteral("DELETE FROM ODSETKI WHERE ID_ZALEGLOSC IS NOT NULL AND "
                                                 "ID_ZALEGLOSC NOT IN (SELECT ID_ZALEGLOSC FROM ZALEGLOSC)")),
      m_removeOrphansOfPayments(c, QStringLiteral("DELETE FROM ODSETKI O WHERE O.ID_WPLATY <> 0 AND NOT EXISTS "
                                                  "(SELECT 1 FROM WPLATY W WHERE W.ID_WPLATY = O.ID_WPLATY)")),
      m_quarterInterestSummary(c, QStringLiteral("SELECT %1 FROM DZIECI D, ZALEGLOSC Z, ODSETKI O "
                                                 "WHERE D.ID_DZIECI = Z.ID_DZIECI AND O.ID_ZALEGLOSC = Z.ID_ZALEGLOSC "
                                                 "AND O.ID_WPLATY = 0 GROUP BY D.NAZWISKO, D.IMIE "
                                                 "ORDER BY D.NAZWISKO, D.IMIE")
                                      .arg(quarterInterestList().columns())),
      m_quarterInterestOn(c, QStringLiteral("SELECT SUM(KWOTA) FROM ODSETKI WHERE ID_NALEZNOSC = :ID_NALEZNOSC")),
      m_waiting(c, QString::fromLatin1(kWaiting).arg(waitingInterestList().columns(),
                                                     QStringLiteral("AND Z.ID_DZIECI = :ID_DZIECI"),
                                                     QStringLiteral("O.ID_ODSETKI"))),
      m_waitingAll(c, QString::fromLatin1(kWaiting).arg(waitingInterestList().columns(), QString(),
                                                        QStringLiteral("Z.ID_DZIECI, O.ID_ODSETKI"))),
      m_bill(c, QStringLiteral("UPDATE ODSETKI SET ID_NALEZNOSC = :ID_NALEZNOSC "
                               "WHERE ID_ODSETKI = :ID_ODSETKI AND ID_NALEZNOSC = 0"))
{
}

std::optional<ArrearRow> ArrearsData::loadArrear(qint64 arrearId) { return m_arrears.load(arrearId); }

// Only arrears that carry a payment's key, the newest first.
QList<ArrearRow> ArrearsData::paymentArrearsOfMonth(qint64 monthId, qint64 personId)
{
    m_paymentArrearsOfMonth->setParam(QStringLiteral("ID_MIESIACP"), monthId);
    m_paymentArrearsOfMonth->setParam(QStringLiteral("ID_DZIECI"), personId);
    return m_arrears.rows(m_paymentArrearsOfMonth);
}

// Takes rows settled too far as well as too little: 100.00 with 120.00 settled is listed here, but
// not by openArrears.
QList<ArrearRow> ArrearsData::unsettledArrears() { return m_arrears.rows(m_unsettled); }

void ArrearsData::unsettledArrears(const EachRow<ArrearRow> &each) { m_arrears.forEach(m_unsettled, each); }

// Compares the present DATA_POWSTANIA, so an arrear moved by restartArrear is found under its new
// date; hasArrearOn knows the original one too.
QList<ArrearRow> ArrearsData::arisenOn(const QDate &date)
{
    m_arisenOn->setParam(QStringLiteral("DP"), date);
    return m_arrears.rows(m_arisenOn);
}

void ArrearsData::arisenOn(const QDate &date, const EachRow<ArrearRow> &each)
{
    m_arisenOn->setParam(QStringLiteral("DP"), date);
    m_arrears.forEach(m_arisenOn, each);
}

QList<ArrearRow> ArrearsData::arrearsOf(qint64 personId)
{
    m_arrearsOf->setParam(QStringLiteral("ID_DZIECI"), personId);
    return m_arrears.rows(m_arrearsOf);
}

QList<ArrearRow> ArrearsData::openArrears(qint64 personId)
{
    m_open->setParam(QStringLiteral("ID_DZIECI"), personId);
    return m_arrears.rows(m_open);
}

QHash<qint64, QList<ArrearRow>> ArrearsData::openArrearsByPerson()
{
    QHash<qint64, QList<ArrearRow>> byPerson;
    // m_openAll leaves out rows without a person, so the optional can be dereferenced. A person
    // with nothing open gets no entry in the hash.
    for (const ArrearRow &row : m_arrears.rows(m_openAll))
        byPerson[*row.ID_DZIECI].append(row);
    return byPerson;
}

// Matches the present date or the date before any quarter close. An arrear of 10 January closed
// after 80 days stands at 31 March in a common year, and is found under both dates.
bool ArrearsData::hasArrearOn(qint64 personId, const QDate &arisen)
{
    m_onDate->setParam(QStringLiteral("ID_DZIECI"), personId);
    m_onDate->setParam(QStringLiteral("DP"), arisen);
    m_onDate->open();
    const bool found = !m_onDate->isEmpty();
    m_onDate->close();
    return found;
}

// Adds up every arrear of the person, so one settled too far lowers the total: 50.00 open and
// 20.00 too much settled give 30.00.
Decimal ArrearsData::openTotal(qint64 personId)
{
    m_openTotal->setParam(QStringLiteral("ID_DZIECI"), personId);
    return sumOrZero(m_openTotal);
}

qint64 ArrearsData::insertArrear(const ArrearRow &row) { return m_arrears.insert(row); }
bool ArrearsData::updateArrear(const ArrearRow &loaded, const ArrearRow &changed)
{
    return m_arrears.update(loaded, changed);
}
bool ArrearsData::removeArrear(qint64 arrearId) { return m_arrears.remove(arrearId); }

// The addition is done by the database on the stored amount, so a row loaded earlier cannot
// overwrite it. KWOTA_UREGULOWANA must not be NULL, because NULL plus an amount stays NULL.
void ArrearsData::addSettled(qint64 arrearId, const Decimal &amount)
{
    m_addSettled->setParam(QStringLiteral("K"), QVariant::fromValue(amount));
    m_addSettled->setParam(QStringLiteral("ID_ZALEGLOSC"), arrearId);
    m_addSettled->exec();
}

// Moves the date alone. The days moved have to be recorded as DNI_ZAL of a close's interest row,
// or hasArrearOn and originalDates can no longer work back to the original date.
void ArrearsData::restartArrear(qint64 arrearId, const QDate &date)
{
    m_restart->setParam(QStringLiteral("DP"), date);
    m_restart->setParam(QStringLiteral("ID_ZALEGLOSC"), arrearId);
    m_restart->exec();
}

// A `personId` of 0 means the whole month; `except` is consulted only then.
void ArrearsData::removeMonthArrears(qint64 monthId, qint64 personId, const QSet<qint64> &except)
{
    if (personId == 0 && !except.isEmpty()) {
        QSet<qint64> persons;
        m_monthArrears->setParam(QStringLiteral("ID_MIESIACP"), monthId);
        // The persons are gathered before anything is deleted, and the set holds each once however
        // many arrears they have. Arrears without a person are not visited on this path.
        m_monthArrears->fetchRows([&](const FetchedRow &r) {
            if (!r.isNull(1))
                persons.insert(r.integer(1));
        });
        for (qint64 person : std::as_const(persons))
            if (!except.contains(person))
                removeMonthArrears(monthId, person);
        return;
    }
    // The interest a close charged on them goes with them: nothing waits on,
    // or stays billed for, an arrear that is gone.
    Statement &quarter = personId == 0 ? m_removeQuarterOfMonth : m_removeQuarterOfMonthPerson;
    Statement &arrears = personId == 0 ? m_removeMonth : m_removeMonthPerson;
    // Interest goes first: its delete finds the rows through the arrears, and would find none once
    // those are gone. Interest rows of payments are not touched here.
    for (Statement *st : {&quarter, &arrears}) {
        (*st)->setParam(QStringLiteral("ID_MIESIACP"), monthId);
        // The statements for the whole month have no such parameter.
        if (personId != 0)
            (*st)->setParam(QStringLiteral("ID_DZIECI"), personId);
        (*st)->exec();
    }
}

// Any interest row keeps the arrear, whether a close or a payment wrote it.
void ArrearsData::removeUnchargedMonthArrears(qint64 monthId, qint64 personId)
{
    m_removeUncharged->setParam(QStringLiteral("ID_MIESIACP"), monthId);
    m_removeUncharged->setParam(QStringLiteral("ID_DZIECI"), personId);
    m_removeUncharged->exec();
}

// Lists only arrears that a close has counted days on. One now at 30 June with closes of 80 and 91
// days goes back 171 days, to 10 January in a common year. Grouping by the arrear's key keeps the
// days of a person's other arrears out of the sum.
QHash<qint64, QSet<QDate>> ArrearsData::originalDates()
{
    QHash<qint64, QSet<QDate>> byPerson;
    m_originalDates->fetchRows([&](const FetchedRow &r) {
        if (!r.isNull(1))
            byPerson[r.integer(0)].insert(r.date(1));
    });
    return byPerson;
}

std::optional<InterestRow> ArrearsData::loadInterest(qint64 interestId) { return m_interest.load(interestId); }

QList<InterestRow> ArrearsData::interestOf(qint64 arrearId)
{
    m_interestOf->setParam(QStringLiteral("ID_ZALEGLOSC"), arrearId);
    return m_interest.rows(m_interestOf);
}

QList<InterestRow> ArrearsData::interestOfPayment(qint64 paymentId)
{
    m_interestOfPayment->setParam(QStringLiteral("ID_WPLATY"), paymentId);
    return m_interest.rows(m_interestOfPayment);
}

qint64 ArrearsData::insertInterest(const InterestRow &row) { return m_interest.insert(row); }
bool ArrearsData::updateInterest(const InterestRow &loaded, const InterestRow &changed)
{
    return m_interest.update(loaded, changed);
}
bool ArrearsData::removeInterest(qint64 interestId) { return m_interest.remove(interestId); }

// Marks every interest row of the arrear, those of payments included.
void ArrearsData::markQuarterInterest(qint64 arrearId)
{
    m_markQuarter->setParam(QStringLiteral("ID_ZALEGLOSC"), arrearId);
    m_markQuarter->exec();
}

// `paymentId` must be a real key: 0 is the mark of quarter closes, and would delete the closes'
// interest of everybody.
void ArrearsData::removePaymentInterest(qint64 paymentId)
{
    m_removePaymentInterest->setParam(QStringLiteral("ID_WPLATY"), paymentId);
    m_removePaymentInterest->exec();
}

// The first delete keeps rows that name no arrear, the second keeps the closes' rows, which have
// no payment to look for. A row naming no arrear still goes when its payment is gone.
void ArrearsData::removeOrphanInterest()
{
    m_removeOrphansOfArrears->exec();
    m_removeOrphansOfPayments->exec();
}

Decimal ArrearsData::quarterInterestOn(qint64 chargesId)
{
    m_quarterInterestOn->setParam(QStringLiteral("ID_NALEZNOSC"), chargesId);
    return sumOrZero(m_quarterInterestOn);
}

QList<WaitingInterestRow> ArrearsData::waitingQuarterInterest(qint64 personId)
{
    m_waiting->setParam(QStringLiteral("ID_DZIECI"), personId);
    return readRows(m_waiting, waitingInterestList());
}

// The same rows as waitingQuarterInterest, read in one query; persons with nothing waiting are
// absent.
QHash<qint64, QList<WaitingInterestRow>> ArrearsData::waitingQuarterInterestByPerson()
{
    QHash<qint64, QList<WaitingInterestRow>> byPerson;
    for (const WaitingInterestRow &row : readRows(m_waitingAll, waitingInterestList()))
        byPerson[row.ID_DZIECI].append(row);
    return byPerson;
}

// A NULL amount counts as 0: 12.30, NULL and 0.45 give 12.75. An empty list gives 0.00.
Decimal waitingTotal(const QList<WaitingInterestRow> &rows)
{
    Decimal total(0, 2);
    for (const WaitingInterestRow &w : rows)
        total = total + w.KWOTA.value_or(Decimal(0, 2));
    return total;
}

// The WHERE accepts only a row still on no charges row, so the same interest cannot be billed
// twice. False means it was billed already or no longer exists, and nothing was written.
bool ArrearsData::billQuarterInterest(qint64 interestId, qint64 chargesId)
{
    m_bill->setParam(QStringLiteral("ID_NALEZNOSC"), chargesId);
    m_bill->setParam(QStringLiteral("ID_ODSETKI"), interestId);
    m_bill->exec();
    return m_bill->rowsAffected() == 1;
}

// Moving to 0 makes the rows wait again. Moving from 0 would take the waiting interest of every
// person, since no person is tested.
void ArrearsData::moveQuarterInterest(qint64 fromChargesId, qint64 toChargesId)
{
    m_moveQuarter->setParam(QStringLiteral("Z"), fromChargesId);
    m_moveQuarter->setParam(QStringLiteral("DO"), toChargesId);
    m_moveQuarter->exec();
}

// The dates come first, because they are computed from the rows deleted next. An arrear at 30 June
// with a billed close of 80 days and a waiting one of 91 returns to 31 March; the billed close
// stays. The EXISTS test spares arrears with nothing waiting, whose date would otherwise become
// NULL.
void ArrearsData::takeBackWaitingInterest(qint64 personId)
{
    for (Statement *st : {&m_restoreWaitingDates, &m_removeWaiting}) {
        (*st)->setParam(QStringLiteral("ID_DZIECI"), personId);
        (*st)->exec();
    }
}

// Counts the closes' interest whether it is billed or still waiting.
QList<QuarterInterestRow> ArrearsData::quarterInterestSummary()
{
    return readRows(m_quarterInterestSummary, quarterInterestList());
}

// An arrear that still has interest stays, so removePaymentInterest has to run first where the
// payment's own interest is what holds it.
void ArrearsData::removePaymentArrears(qint64 paymentId)
{
    m_removePaymentArrears->setParam(QStringLiteral("ID_WPLATY"), paymentId);
    m_removePaymentArrears->exec();
}
