#pragma once
#include "rowmap.h"

#include <QHash>
#include <QList>
#include <QSet>

class Connection;

// An arrears amount of a person.
struct ArrearRow
{
    qint64 ID_ZALEGLOSC = 0; // INTEGER
    OptKey ID_DZIECI; // INTEGER
    OptKey ID_MIESIACP; // INTEGER
    OptKey ID_WPLATY; // INTEGER
    OptDecimal KWOTA; // NUMERIC(7,2)
    OptDecimal KWOTA_UREGULOWANA; // NUMERIC(7,2)
    QDate DATA_POWSTANIA; // DATE
};

// Interest (or coverage) on an arrears row.
struct InterestRow
{
    qint64 ID_ODSETKI = 0; // INTEGER
    OptKey ID_ZALEGLOSC; // INTEGER
    OptKey ID_WPLATY; // INTEGER
    OptDecimal KWOTA; // NUMERIC(7,2)
    OptDecimal OPROCENTOWANIE; // NUMERIC(7,4)
    OptDecimal KWOTA_POKRYCIA; // NUMERIC(7,2)
    OptInt DNI_ZAL; // INTEGER
    OptInt KWART; // INTEGER
    // A quarter close's interest: the charges row it is on, 0 while it waits
    // for one. Empty on a payment's rows and on rows closed before it existed,
    // which were added to their charges row then.
    OptKey ID_NALEZNOSC; // INTEGER
};

// A quarter close's interest row still waiting for a charges row, with whose it is.
struct WaitingInterestRow
{
    qint64 ID_ODSETKI = 0;
    qint64 ID_DZIECI = 0;
    OptDecimal KWOTA;
};

// The interest a person was charged at quarter closes and has not paid by a payment.
struct QuarterInterestRow
{
    QString IMIE;
    QString NAZWISKO;
    OptDecimal ODSKWOTA; // the sum, NULL when no row has an amount
};

// What waiting rows add up to.
Decimal waitingTotal(const QList<WaitingInterestRow> &rows);

const RowMap<ArrearRow> &arrearRowMap();
const RowMap<InterestRow> &interestRowMap();

// ZALEGLOSC and ODSETKI. Never commits.
class ArrearsData
{
public:
    explicit ArrearsData(Connection &connection);

    std::optional<ArrearRow> loadArrear(qint64 arrearId);
    // The person's rows of a billing month that payments recorded, newest first.
    QList<ArrearRow> paymentArrearsOfMonth(qint64 monthId, qint64 personId);
    QList<ArrearRow> arrearsOf(qint64 personId); // in key order
    // The rows whose amount and settled part differ (an empty one counts as 0),
    // in key order: what is still owed, or was overpaid.
    QList<ArrearRow> unsettledArrears();
    void unsettledArrears(const EachRow<ArrearRow> &each); // one at a time
    // The rows that arose on a date, in key order.
    QList<ArrearRow> arisenOn(const QDate &date);
    void arisenOn(const QDate &date, const EachRow<ArrearRow> &each); // one at a time
    // The person's rows not settled in full (KWOTA above KWOTA_UREGULOWANA), in key order.
    QList<ArrearRow> openArrears(qint64 personId);
    // The same for every person at once: one read for a run over everyone.
    QHash<qint64, QList<ArrearRow>> openArrearsByPerson();
    // Whether the person has a row arisen on that date, as it stands or as it
    // arose before quarter closes moved it on (originalDates()).
    bool hasArrearOn(qint64 personId, const QDate &arisen);
    // The date each row a quarter close moved on arose, by person: its date
    // less the days the close's interest rows counted. One record per person
    // and date keeps to the date it arose, wherever a close moved it since.
    QHash<qint64, QSet<QDate>> originalDates();
    // The person's open amount over every row (0 with no rows).
    Decimal openTotal(qint64 personId);
    qint64 insertArrear(const ArrearRow &row);
    bool updateArrear(const ArrearRow &loaded, const ArrearRow &changed);
    bool removeArrear(qint64 arrearId);
    // KWOTA_UREGULOWANA grows by `amount` (takes it back when negative).
    void addSettled(qint64 arrearId, const Decimal &amount);
    // Interest on the row runs again from `date`.
    void restartArrear(qint64 arrearId, const QDate &date);
    // The rows of a billing month: of one person, or of everyone with person 0,
    // with the quarter-close interest charged on them; `except` keeps the rows
    // of those persons.
    void removeMonthArrears(qint64 monthId, qint64 personId, const QSet<qint64> &except = {});
    // The person's rows of a billing month that nothing was charged on (no
    // interest row refers to them): what a charge no longer finds owed. Rows a
    // payment covered or a close charged interest on are history and stay.
    void removeUnchargedMonthArrears(qint64 monthId, qint64 personId);

    std::optional<InterestRow> loadInterest(qint64 interestId);
    QList<InterestRow> interestOf(qint64 arrearId); // in key order
    QList<InterestRow> interestOfPayment(qint64 paymentId); // in key order
    qint64 insertInterest(const InterestRow &row);
    bool updateInterest(const InterestRow &loaded, const InterestRow &changed);
    bool removeInterest(qint64 interestId);
    // Marks the arrears row's interest as charged at a quarter close (KWART 1).
    void markQuarterInterest(qint64 arrearId);
    void removePaymentInterest(qint64 paymentId);
    // The arrears rows a payment left behind, except those that interest rows
    // (of later payments or a quarter close) still refer to.
    void removePaymentArrears(qint64 paymentId);
    // Interest rows whose arrears row or payment no longer exists.
    void removeOrphanInterest();
    // What quarter closes charged onto a charges row (0 with none).
    Decimal quarterInterestOn(qint64 chargesId);
    // A person's quarter-close interest still waiting for a charges row, in key
    // order; of every person at once, for a run over everyone.
    QList<WaitingInterestRow> waitingQuarterInterest(qint64 personId);
    QHash<qint64, QList<WaitingInterestRow>> waitingQuarterInterestByPerson();
    // Puts a waiting row on a charges row; false when it waits no longer
    // (another workstation's charge took it meanwhile).
    bool billQuarterInterest(qint64 interestId, qint64 chargesId);
    // Moves what quarter closes put on one charges row to another.
    void moveQuarterInterest(qint64 fromChargesId, qint64 toChargesId);
    // Takes back the quarter closes' waiting interest of a person: the rows go
    // and each arrears row's date moves back by the days they counted, so the
    // next close counts those days again.
    void takeBackWaitingInterest(qint64 personId);
    // The interest charged at quarter closes and not paid by a payment, summed
    // per person, by surname and first name.
    QList<QuarterInterestRow> quarterInterestSummary();

private:
    KeyedTable<ArrearRow> m_arrears;
    KeyedTable<InterestRow> m_interest;
    Statement m_arrearsOf;
    Statement m_paymentArrearsOfMonth;
    Statement m_unsettled;
    Statement m_arisenOn;
    Statement m_open;
    Statement m_openAll;
    Statement m_onDate;
    Statement m_openTotal;
    Statement m_addSettled;
    Statement m_restart;
    Statement m_originalDates;
    Statement m_removeMonth;
    Statement m_removeMonthPerson;
    Statement m_monthArrears;
    Statement m_removeUncharged;
    Statement m_removeQuarterOfMonth;
    Statement m_removeQuarterOfMonthPerson;
    Statement m_moveQuarter;
    Statement m_restoreWaitingDates;
    Statement m_removeWaiting;
    Statement m_interestOf;
    Statement m_interestOfPayment;
    Statement m_markQuarter;
    Statement m_removePaymentInterest;
    Statement m_removePaymentArrears;
    Statement m_removeOrphansOfArrears;
    Statement m_removeOrphansOfPayments;
    Statement m_quarterInterestSummary;
    Statement m_quarterInterestOn;
    Statement m_waiting;
    Statement m_waitingAll;
    Statement m_bill;
};
