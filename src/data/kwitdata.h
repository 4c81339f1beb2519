#pragma once
#include "core/modes.h"
#include "rowmap.h"

#include <QList>

class Connection;

// A row of KWIT, the working table of the statement's slips (transfer forms and
// payment notices): one row per selected charges row. Each printout writes the
// columns it prints; the others stay NULL.
struct KwitRow
{
    OptKey ID_DZIECI; // INTEGER
    OptKey ID_NALEZNOSC; // INTEGER: the charges row the slip is for
    OptInt MIESIAC; // INTEGER
    OptInt ROK; // INTEGER
    OptInt MIESIACOLD; // INTEGER: previous charged month, 13 for none
    QString IMIE; // VARCHAR(30)
    QString NAZWISKO; // VARCHAR(30)
    QString ULICA; // VARCHAR(50)
    QString KOD; // VARCHAR(6)
    QString MIEJSCOWOSC; // VARCHAR(45)
    QString SLOWNIE; // VARCHAR(400)
    OptDecimal RAZEMPL; // NUMERIC(7,2)
    OptDecimal ZAL; // NUMERIC(7,2)
    OptDecimal STALAPL; // NUMERIC(7,2)
    OptDecimal STALAKOR; // NUMERIC(7,2)
    OptDecimal STALANB; // NUMERIC(7,2)
    OptDecimal WYZPL; // NUMERIC(7,2)
    OptDecimal ODSETKIPL; // NUMERIC(7,2)
    OptDecimal DOD; // NUMERIC(7,2)
    OptInt DNINSA; // INTEGER
    OptDecimal WPLATA; // NUMERIC(7,2)
    OptInt NRA; // INTEGER
    QDate DATA; // DATE
    OptDecimal POZOSTALO; // NUMERIC(7,2)
    OptDecimal WPLATADOD; // NUMERIC(7,2)
    OptDecimal WPLATAZYW; // NUMERIC(7,2)
    OptDecimal WPLATASTALA; // NUMERIC(7,2)
};

const RowMap<KwitRow> &kwitRowMap();

// Which charges rows of a month the slips are printed for.
struct KwitChargesFilter
{
    int month = 0;
    int year = 0;
    GroupType groupType = GroupType::All;
    qint64 groupId = 0;    // 0 every group
    bool anyKind = true;   // regular rows and departing settlements alike
    int departing = 0;     // ODCH, when not anyKind
    int settled = 0;       // 1 paid in full (RAZEMPL <= WPLATA), 2 not paid in full
    // 1 rows with a cash payment (a receipt number), 2 rows with a transfer or
    // a bank payment (no receipt number); rows without payments match neither.
    int paymentKind = 0;
    bool onePerson = false;
    qint64 personId = 0;   // with onePerson
    bool previousMonth = false; // look up MIESIACOLD (13 otherwise)
};

// A selected charges row with its person.
struct KwitCharges
{
    qint64 ID_NALEZNOSC = 0;
    qint64 ID_DZIECI = 0;
    QString IMIE, NAZWISKO, ULICA, KOD, MIEJSCOWOSC; // trimmed
    int MIESIAC = 0, ROK = 0, ODCH = 0, DNINSA = 0;
    // The person's latest charged month before this one, in this year or the
    // year before; 13 when there is none (or it was not asked for).
    int MIESIACOLD = 13;
    // NULL amounts read as 0.
    Decimal DOD, STALAKOR, STALANB, STALAPL, ZAL, ODSETKIPL, WYZYW, WYZNB, WYZPL, RAZEMPL, WPLATA;
};

// A KWIT row as the first notice layout prints it, with the meal and fixed-fee
// figures of its own charges row.
struct KwitFirstNotice
{
    KwitRow kwit;
    Decimal WYZYW, WYZNB, OSTALANB;
};

// A KWIT row as the second notice layout prints it.
struct KwitSecondNotice
{
    KwitRow kwit;
    QString NAZWAMIES; // name of MIESIACOLD ("BRAK" for 13)
    QString NAZWAGR;   // the person's group
    Decimal STSTALEJ;  // STALANB / DNINSA, 0 without days
};

// The institution's payee and accounts (a PLACOWKA row). Texts as stored, with
// their padding: an account "not set" is told by its leading blanks.
struct KwitPayee
{
    QString NAZWA, UL, KOD, MIEJSCOWOSC;
    QString NAZWAP, ULP, KODP, MIEJSCOWOSCP;
    QString NRB, NRBZ, NRBD;
};

// KWIT, the working table of one attachment, and what the slips read with it.
// Never commits.
class KwitData
{
public:
    explicit KwitData(Connection &connection);

    void clear();
    void insert(const KwitRow &row);

    // The month's charges rows the filter keeps, by surname, first name, the
    // regular row before a departing settlement.
    QList<KwitCharges> selectCharges(const KwitChargesFilter &filter);

    // Every row, by surname and first name.
    QList<KwitRow> rows();
    enum class NoticeOrder { PaymentDate, ReceiptNumber, Surname };
    // With a date range only rows whose payment date lies in it (both ends included).
    QList<KwitFirstNotice> firstNotices(NoticeOrder order, const QDate &from = {}, const QDate &to = {});
    QList<KwitSecondNotice> secondNotices();

    // The row of PLACOWKA; empty texts when it is missing.
    KwitPayee payee(int institutionId);

private:
    Statement m_clear;
    Statement m_insert;
    Statement m_select;
    Statement m_rows;
    Statement m_byDate;
    Statement m_byNumber;
    Statement m_bySurname;
    Statement m_second;
    Statement m_payee;
};
