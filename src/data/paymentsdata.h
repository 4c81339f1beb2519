#pragma once
#include "chargesdata.h"
#include "rowmap.h"
#include "core/modes.h"

#include <QList>

class Connection;

// A payment on a charges row.
struct PaymentRow
{
    qint64 ID_WPLATY = 0; // INTEGER
    OptKey ID_NALEZNOSC; // INTEGER
    OptDecimal KWOTA; // NUMERIC(7,2)
    QDate DATA; // DATE
    OptInt DNI; // INTEGER
    OptDecimal ODSETKI; // NUMERIC(7,2)
    OptInt ODCH; // SMALLINT
    OptInt NRA; // INTEGER
    OptInt ROKW; // INTEGER
    QString MASOWA; // CHAR(1)
    QString TYLKOODS; // CHAR(1)
    OptDecimal WPLATAZYW; // NUMERIC(7,2)
    OptDecimal WPLATASTALA; // NUMERIC(7,2)
    QString NRWYC; // CHAR(10)
    OptDecimal WPLATADOD; // NUMERIC(7,2)
    QString OPIS; // VARCHAR(100)
};

const RowMap<PaymentRow> &paymentRowMap();

// A line of the payment review and of the payment sums: a payment with its
// person and the charges row it stands on.
struct ListedPaymentRow : ChargesDueRow
{
    qint64 ID_WPLATY = 0;
    OptDecimal WPLATYKW; // KWOTA
    QDate WPLATYDAT;     // DATA
    OptInt WPLATYDNI;    // DNI
    OptDecimal WPLATYODS; // ODSETKI
    OptInt WPLATYNRA;    // NRA
    QString NRWYC;
    OptInt GOTOWKA; // of the charges row; the review only
};

// What the payment review lists: every payment on the charges rows of one
// billing month, of every type, regular and departing rows alike.
struct PaymentReviewFilter
{
    int month = 0;
    int year = 0;
    QString searchColumn; // "D.IMIE" or "D.NAZWISKO"; anything else searches nothing
    QString pattern;      // the LIKE pattern, "%" appended
};

// What the payment sums select: payments by payment date, or by receipt number
// within one year's payment dates, of a group type (0 all), a form of payment
// and a name prefix, in one of three orders.
struct PaymentSumsFilter
{
    enum Form { AllForms, Cash, Transfer };
    enum Order { KeyOrder, ByDate, BySurname, ByNumber };

    bool byNumbers = false;
    QDate from, to;             // payment dates, both included
    int numberFrom = 0, numberTo = 0;
    QDate yearStart, yearEnd;   // with byNumbers: the payment dates of the year
    GroupType groupType = GroupType::All; // GRUPA.TYP; All: every type
    QString searchColumn;       // "D.IMIE" or "D.NAZWISKO"; anything else searches nothing
    QString pattern;            // the LIKE pattern, "%" appended
    Form form = AllForms;
    Order order = KeyOrder;
};

// A selected payment with the figures of its charges row, for the detailed
// lists of the payment sums.
struct PaymentSumsRow
{
    qint64 ID_WPLATY = 0;
    qint64 ID_NALEZNOSC = 0;
    QString IMIE, NAZWISKO;
    OptDecimal KWOTA;
    QDate DATA;
    OptInt DNI;
    OptDecimal ODSETKI;
    OptInt NRA;
    QString TYLKOODS;
    OptDecimal WPLATASTALA, WPLATAZYW, WPLATADOD;
    // The charges row.
    OptDecimal RAZEMPL, WPLATA, STALAPL, WYZPL, STALANB, WYZNB, DOD, ZAL;
    // An employee's meal preparation cost: the month's ZWROTWYZ times DNIZYW;
    // empty for children.
    OptDecimal KPP;
};

// WPLATY. Never commits.
class PaymentsData
{
public:
    explicit PaymentsData(Connection &connection);

    std::optional<PaymentRow> load(qint64 paymentId);
    QList<PaymentRow> forCharges(qint64 chargesId); // in key order
    // The payments on the charges rows of a month, in key order.
    QList<PaymentRow> onChargesOfMonth(int month, int year);
    void onChargesOfMonth(int month, int year, const EachRow<PaymentRow> &each); // one at a time
    qint64 insert(const PaymentRow &row);
    bool update(const PaymentRow &loaded, const PaymentRow &changed);
    bool remove(qint64 paymentId);

    // The person's payments on every charges row of a month, in key order.
    QList<PaymentRow> forPersonMonth(qint64 personId, int month, int year);
    // The person's payments registered after the given one, on any of his rows, in key order.
    QList<PaymentRow> laterOfPerson(qint64 personId, qint64 paymentId);
    // Whether the person has a payment on the first charged month after the
    // given one (in December: the first charged month of the next year).
    bool paidLaterMonth(qint64 personId, int month, int year);
    // Whether a payment stands on any of the person's departing rows (ODCH 1) of a month.
    bool departingPaid(qint64 personId, int month, int year);
    // Holds the receipt numbering until the transaction ends; while another
    // attachment holds it this raises the engine's lock conflict at once.
    void lockReceiptNumbering();
    // Every receipt number of a year (transfers' zeros and repeats included).
    QVector<int> receiptNumbers(int year);

    // The payment review's rows, by surname and first name.
    QList<ListedPaymentRow> reviewList(const PaymentReviewFilter &filter);

    // The selected payments with their person's names; nothing of the charges
    // row but the names (no group type, no GOTOWKA).
    QList<ListedPaymentRow> sumsList(const PaymentSumsFilter &filter);
    // The same payments, in the same order, with their charges rows' figures.
    QList<PaymentSumsRow> sumsRows(const PaymentSumsFilter &filter);

private:
    KeyedTable<PaymentRow> m_rows;
    Statement m_forCharges;
    Statement m_onChargesOfMonth;
    Statement m_forPersonMonth;
    Statement m_laterOfPerson;
    Statement m_nextChargedMonth;
    Statement m_paidInMonth;
    Statement m_lockNumbering;
    Statement m_receiptNumbers;
    Statement m_departingPaid;
    Query m_lists; // the lists' statements: its text follows the filter, each text is prepared once
};
