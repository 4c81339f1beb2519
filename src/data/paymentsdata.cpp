/*
 * Stores and finds payments in WPLATY and builds the selections behind the payment review and the
 * payment sums. Single rows go through m_rows, and questions with a fixed text have a statement of
 * their own that gets parameters on each call. The lists share one query, m_lists, whose text is
 * put together from the filter, so a call has to set the text, bind its parameters and read the
 * rows before another list begins. The helpers that write conditions and those that bind values
 * test the same filter fields and have to be changed together.
 */
#include "paymentsdata.h"
#include "chargesduefields.h"

#include <algorithm>

namespace {

// The column's name is pasted into the SQL text, so only these two exact spellings pass; "IMIE"
// without its alias gives false and adds no condition. The text and the binding both ask this
// function, which keeps the :WYBOR placeholder and its value together.
bool searches(const QString &column)
{
    return column == QLatin1String("D.IMIE") || column == QLatin1String("D.NAZWISKO");
}

// FROM, WHERE and ORDER BY of the payment sums' selection; `join` adds tables
// that only some statements need.
// The payments of the dates come through their index and their charges rows by
// key; "+ 0" keeps the engine from starting anywhere else and from looking up
// a person and a group for every payment: persons and groups, small tables,
// are read once and joined by hash.
QString sumsSelection(const PaymentSumsFilter &f, const QString &join = QString())
{
    QString sql = QStringLiteral(" FROM WPLATY W JOIN NALEZNOSC N ON N.ID_NALEZNOSC = W.ID_NALEZNOSC + 0 "
                                 "JOIN DZIECI D ON D.ID_DZIECI + 0 = N.ID_DZIECI + 0");
    // GRUPA is joined only when a type is asked for. With GroupType::All a payment whose person
    // has no group stays in the list, where an inner join would drop it.
    if (f.groupType != GroupType::All)
        sql += QStringLiteral(" JOIN GRUPA G ON G.ID_GRUPA + 0 = D.ID_GRUPA + 0");
    // The extra tables go in after the joins above and before WHERE, so their conditions may refer
    // to W, N and D.
    sql += join;
    // Both ranges include their ends. A number range is also held to the year's payment dates, so
    // that numbers 1 to 50 do not bring in payments with the same numbers from other years.
    sql += f.byNumbers ? QStringLiteral(" WHERE W.NRA >= :OD AND W.NRA <= :DO AND W.DATA BETWEEN :POCZROKU AND :KONROKU")
                       : QStringLiteral(" WHERE W.DATA >= :OD AND W.DATA <= :DO");
    if (f.groupType != GroupType::All)
        sql += QStringLiteral(" AND G.TYP = :TYPG");
    if (searches(f.searchColumn))
        sql += QStringLiteral(" AND UPPER(%1) LIKE UPPER(:WYBOR)").arg(f.searchColumn);
    // A payment whose NRA is null meets neither condition, so Cash and Transfer together can list
    // fewer payments than AllForms.
    if (f.form == PaymentSumsFilter::Cash)
        sql += QStringLiteral(" AND W.NRA > 0");
    else if (f.form == PaymentSumsFilter::Transfer)
        sql += QStringLiteral(" AND W.NRA = 0");
    // The payment's key last, so that equal rows keep the order they were booked in.
    switch (f.order) {
    case PaymentSumsFilter::ByDate:
        sql += QStringLiteral(" ORDER BY W.DATA, W.NRA, D.NAZWISKO, D.IMIE, W.ID_WPLATY");
        break;
    case PaymentSumsFilter::BySurname:
        sql += QStringLiteral(" ORDER BY D.NAZWISKO, D.IMIE, W.DATA, W.NRA, W.ID_WPLATY");
        break;
    case PaymentSumsFilter::ByNumber:
        sql += QStringLiteral(" ORDER BY W.NRA, W.DATA, D.NAZWISKO, D.IMIE, W.ID_WPLATY");
        break;
    case PaymentSumsFilter::KeyOrder:
        break; // byKey() puts the rows in order
    }
    return sql;
}

// In key order the engine's sort of a year's payments cost more than all the
// rest of the list; the keys, unique, are sorted here instead.
template <class Row>
void byKey(const PaymentSumsFilter &f, QList<Row> &rows)
{
    // The other orders come ready from ORDER BY, and sorting them here would undo it.
    if (f.order == PaymentSumsFilter::KeyOrder)
        std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.ID_WPLATY < b.ID_WPLATY; });
}

// Counterpart of sumsSelection(): each value is set under the same test that wrote its
// placeholder. :OD and :DO carry receipt numbers or dates, depending on byNumbers. :TYPG may stand
// in the text twice, as sumsRows() also uses it in its join for employees.
void bindSums(Query &q, const PaymentSumsFilter &f)
{
    if (f.byNumbers) {
        q.setParam(QStringLiteral("OD"), f.numberFrom);
        q.setParam(QStringLiteral("DO"), f.numberTo);
        q.setParam(QStringLiteral("POCZROKU"), f.yearStart);
        q.setParam(QStringLiteral("KONROKU"), f.yearEnd);
    } else {
        q.setParam(QStringLiteral("OD"), f.from);
        q.setParam(QStringLiteral("DO"), f.to);
    }
    if (f.groupType != GroupType::All)
        q.setParam(QStringLiteral("TYPG"), code(f.groupType));
    // An empty pattern becomes "%", which matches every name that is not null, so a search column
    // without a text does not empty the list.
    if (searches(f.searchColumn))
        q.setParam(QStringLiteral("WYBOR"), f.pattern.isEmpty() ? QStringLiteral("%") : f.pattern);
}

// Payments found from their charges rows. "+ 0" keeps the engine from reading
// every payment ever made and looking up its charges row instead.
const QString kChargesPayments =
    QStringLiteral(" FROM NALEZNOSC N JOIN WPLATY W ON W.ID_NALEZNOSC = N.ID_NALEZNOSC + 0");

// Selects the mapped columns of WPLATY, so that m_rows can read the result. The names are joined
// with ", W." and the first gets its "W." from the text: ID_WPLATY and KWOTA become "W.ID_WPLATY,
// W.KWOTA". The alias is needed because NALEZNOSC has columns of the same name, such as
// ID_NALEZNOSC and ODCH. The tail must begin with its WHERE and may use N and W.
QString paymentsOfCharges(const QString &tail)
{
    return QStringLiteral("SELECT W.%1%2 %3")
        .arg(paymentRowMap().names().join(QStringLiteral(", W.")), kChargesPayments, tail);
}

// Ends a result that an earlier list may have left open, then replaces the text only when it
// differs. Two calls whose filters differ only in values, such as another month, produce the same
// text and need just new parameters.
void setSqlOnce(Query &q, const QString &sql)
{
    q.close();
    if (q.sql() != sql)
        q.setSql(sql);
}

} // namespace

// The map is built at the first call and shared by reference afterwards. Its names also make up
// the column list in paymentsOfCharges(), so a column added here enters the joined selections too.
const RowMap<PaymentRow> &paymentRowMap()
{
    static const RowMap<PaymentRow> map(QStringLiteral("WPLATY"), QStringLiteral("ID_WPLATY"), true,
                                {PV_COLUMN(PaymentRow, ID_WPLATY),
                                 PV_COLUMN(PaymentRow, ID_NALEZNOSC),
                                 PV_COLUMN(PaymentRow, KWOTA),
                                 PV_COLUMN(PaymentRow, DATA),
                                 PV_COLUMN(PaymentRow, DNI),
                                 PV_COLUMN(PaymentRow, ODSETKI),
                                 PV_COLUMN(PaymentRow, ODCH),
                                 PV_COLUMN(PaymentRow, NRA),
                                 PV_COLUMN(PaymentRow, ROKW),
                                 PV_COLUMN(PaymentRow, MASOWA),
                                 PV_COLUMN(PaymentRow, TYLKOODS),
                                 PV_COLUMN(PaymentRow, WPLATAZYW),
                                 PV_COLUMN(PaymentRow, WPLATASTALA),
                                 PV_COLUMN(PaymentRow, NRWYC),
                                 PV_COLUMN(PaymentRow, WPLATADOD),
                                 PV_COLUMN(PaymentRow, OPIS)});
    return map;
}

// Statements read through m_rows take their columns from the row map, by selectSql() or
// paymentsOfCharges(). Those with FIRST 1 only answer whether a row exists, so one row is enough
// and its value is not read.
PaymentsData::PaymentsData(Connection &c)
    : m_rows(c, paymentRowMap()),
      m_forCharges(c, paymentRowMap().selectSql(QStringLiteral("WHERE ID_NALEZNOSC = :ID_NALEZNOSC ORDER BY ID_WPLATY"))),
      m_onChargesOfMonth(c, paymentsOfCharges(
                                QStringLiteral("WHERE N.MIESIAC = :MIESIAC AND N.ROK = :ROK ORDER BY W.ID_WPLATY"))),
      m_forPersonMonth(c, paymentsOfCharges(QStringLiteral("WHERE N.ID_DZIECI = :ID_DZIECI AND N.MIESIAC = :MIESIAC "
                                                           "AND N.ROK = :ROK ORDER BY W.ID_WPLATY"))),
      m_laterOfPerson(c, paymentsOfCharges(QStringLiteral("WHERE N.ID_DZIECI = :ID_DZIECI AND W.ID_WPLATY > :ID_WPLATY "
                                                          "ORDER BY W.ID_WPLATY"))),
      // Among the person's own rows: "+ 0" keeps the engine off the month index,
      // which holds every person's later months of every year.
      m_nextChargedMonth(c, QStringLiteral("SELECT MIN(MIESIAC) AS MIESIAC FROM NALEZNOSC WHERE ID_DZIECI = "
                                           ":ID_DZIECI AND ROK = :ROK AND MIESIAC + 0 > :MIESIAC")),
      m_paidInMonth(c, QStringLiteral("SELECT FIRST 1 W.ID_WPLATY") + kChargesPayments
                           + QStringLiteral(" WHERE N.ID_DZIECI = :ID_DZIECI AND N.MIESIAC = :MIESIAC AND N.ROK = :ROK")),
      // The month-name row 0 ("BRAK") is never written by the program, so a
      // lock on it serialises the numbering and nothing else.
      m_lockNumbering(c, QStringLiteral("SELECT ID_MIESIAC FROM MIESIAC WHERE ID_MIESIAC = 0 WITH LOCK")),
      m_receiptNumbers(c, QStringLiteral("SELECT NRA FROM WPLATY WHERE ROKW = :ROKW AND NRA IS NOT NULL ORDER BY NRA")),
      m_departingPaid(c, QStringLiteral("SELECT FIRST 1 W.ID_WPLATY") + kChargesPayments
                             + QStringLiteral(" WHERE N.ID_DZIECI = :ID_DZIECI AND N.MIESIAC = :MIESIAC AND N.ROK = :ROK "
                                              "AND N.ODCH = 1")),
      m_lists(&c, QStringLiteral("data"))
{
}

// The ODCH tested is that of the charges row, N.ODCH, not the payment's own column of the same
// name.
bool PaymentsData::departingPaid(qint64 personId, int month, int year)
{
    m_departingPaid->setParam(QStringLiteral("ID_DZIECI"), personId);
    m_departingPaid->setParam(QStringLiteral("MIESIAC"), month);
    m_departingPaid->setParam(QStringLiteral("ROK"), year);
    m_departingPaid->open();
    const bool paid = !m_departingPaid->isEmpty();
    m_departingPaid->close();
    return paid;
}

// The month is that of the charges row, not of the payment date: a payment made in March on
// February's charges is returned for February.
QList<PaymentRow> PaymentsData::onChargesOfMonth(int month, int year)
{
    m_onChargesOfMonth->setParam(QStringLiteral("MIESIAC"), month);
    m_onChargesOfMonth->setParam(QStringLiteral("ROK"), year);
    return m_rows.rows(m_onChargesOfMonth);
}

// Uses the same statement as the version returning a list, so the callback must not ask this
// object for another month while rows are still coming.
void PaymentsData::onChargesOfMonth(int month, int year, const EachRow<PaymentRow> &each)
{
    m_onChargesOfMonth->setParam(QStringLiteral("MIESIAC"), month);
    m_onChargesOfMonth->setParam(QStringLiteral("ROK"), year);
    m_rows.forEach(m_onChargesOfMonth, each);
}

QList<PaymentRow> PaymentsData::forPersonMonth(qint64 personId, int month, int year)
{
    m_forPersonMonth->setParam(QStringLiteral("ID_DZIECI"), personId);
    m_forPersonMonth->setParam(QStringLiteral("MIESIAC"), month);
    m_forPersonMonth->setParam(QStringLiteral("ROK"), year);
    return m_rows.rows(m_forPersonMonth);
}

// "Later" goes by key, not by DATA: a payment entered afterwards with an earlier date is included.
// The comparison is strict, so the given payment itself is left out.
QList<PaymentRow> PaymentsData::laterOfPerson(qint64 personId, qint64 paymentId)
{
    m_laterOfPerson->setParam(QStringLiteral("ID_DZIECI"), personId);
    m_laterOfPerson->setParam(QStringLiteral("ID_WPLATY"), paymentId);
    return m_rows.rows(m_laterOfPerson);
}

// Works in two steps: finds the next month with charges, then looks for a payment on that month
// alone. For June and a person charged again in September and October, the first step gives 9; if
// only October has a payment, the answer is false.
bool PaymentsData::paidLaterMonth(qint64 personId, int month, int year)
{
    const bool december = month == 12;
    m_nextChargedMonth->setParam(QStringLiteral("ID_DZIECI"), personId);
    // December 2024 turns into year 2025 and month 0, so that "greater than" lets January in. From
    // any other month the search stays within the year: after November 2024 only December 2024 can
    // be found.
    m_nextChargedMonth->setParam(QStringLiteral("ROK"), december ? year + 1 : year);
    m_nextChargedMonth->setParam(QStringLiteral("MIESIAC"), december ? 0 : month);
    m_nextChargedMonth->open();
    // MIN returns one row even when no charges match, with null in it, so the value has to be
    // tested rather than whether the result is empty.
    const QVariant next = m_nextChargedMonth->value(QStringLiteral("MIESIAC"));
    m_nextChargedMonth->close();
    if (!next.isValid())
        return false;
    // The year must be the one used in the first question: from December 2024, a next month of 1
    // means January 2025.
    m_paidInMonth->setParam(QStringLiteral("ID_DZIECI"), personId);
    m_paidInMonth->setParam(QStringLiteral("MIESIAC"), next);
    m_paidInMonth->setParam(QStringLiteral("ROK"), december ? year + 1 : year);
    m_paidInMonth->open();
    const bool paid = !m_paidInMonth->isEmpty();
    m_paidInMonth->close();
    return paid;
}

// Closing the result does not give up the lock, which belongs to the transaction. When a new
// number is to be chosen, this has to come before receiptNumbers(); the other way round, another
// transaction could take the same number between the reading and the lock.
void PaymentsData::lockReceiptNumbering()
{
    m_lockNumbering->open();
    m_lockNumbering->close();
}

// The year is the one in ROKW, not that of the payment date. Numbers come in ascending order with
// repeats kept, for instance 0, 0, 1, 2, 2, 4, so a search for a gap must allow equal neighbours.
QVector<int> PaymentsData::receiptNumbers(int year)
{
    m_receiptNumbers->setParam(QStringLiteral("ROKW"), year);
    m_receiptNumbers->open();
    QVector<int> out;
    out.reserve(m_receiptNumbers->recordCount());
    for (m_receiptNumbers->first(); !m_receiptNumbers->eof(); m_receiptNumbers->next())
        out.append(static_cast<int>(m_receiptNumbers->asInt(QStringLiteral("NRA"))));
    m_receiptNumbers->close();
    return out;
}

std::optional<PaymentRow> PaymentsData::load(qint64 paymentId) { return m_rows.load(paymentId); }

QList<PaymentRow> PaymentsData::forCharges(qint64 chargesId)
{
    m_forCharges->setParam(QStringLiteral("ID_NALEZNOSC"), chargesId);
    return m_rows.rows(m_forCharges);
}

qint64 PaymentsData::insert(const PaymentRow &row) { return m_rows.insert(row); }
bool PaymentsData::update(const PaymentRow &loaded, const PaymentRow &changed) { return m_rows.update(loaded, changed); }
bool PaymentsData::remove(qint64 paymentId) { return m_rows.remove(paymentId); }

namespace {

// The review's list row; the payment sums' holds only what its list shows and
// prints, the person's names and the payment: a year of payments is read at
// once, and every column more costs the engine on each of them.
SelectList<ListedPaymentRow> listedPayments(bool review)
{
    // The columns use the aliases of the FROM they are put before. The short list keeps to D and
    // W, which sumsSelection() joins for every filter; G is there only with a group type.
    QVector<SelectList<ListedPaymentRow>::Field> fields;
    if (review)
        fields = chargesDueFields<ListedPaymentRow>(true);
    else
        fields << PV_SELECT(ListedPaymentRow, IMIE, "D.IMIE") << PV_SELECT(ListedPaymentRow, NAZWISKO, "D.NAZWISKO");
    fields << PV_SELECT(ListedPaymentRow, ID_WPLATY, "W.ID_WPLATY")
           << PV_SELECT(ListedPaymentRow, WPLATYKW, "W.KWOTA")
           << PV_SELECT(ListedPaymentRow, WPLATYDAT, "W.DATA")
           << PV_SELECT(ListedPaymentRow, WPLATYDNI, "W.DNI")
           << PV_SELECT(ListedPaymentRow, WPLATYODS, "W.ODSETKI")
           << PV_SELECT(ListedPaymentRow, WPLATYNRA, "W.NRA")
           << PV_SELECT(ListedPaymentRow, NRWYC, "W.NRWYC");
    if (review)
        fields << PV_SELECT(ListedPaymentRow, GOTOWKA, "N.GOTOWKA");
    return SelectList<ListedPaymentRow>(fields);
}

// `review` must match the list whose columns() went into the query's text, because the same
// SelectList names the columns and reads them back. Both lists are built once and kept.
QList<ListedPaymentRow> listRows(Query &q, bool review)
{
    static const SelectList<ListedPaymentRow> reviewList = listedPayments(true);
    static const SelectList<ListedPaymentRow> sumsList = listedPayments(false);
    return (review ? reviewList : sumsList).fetchAll(q);
}

} // namespace

// The joins are inner ones: a payment is listed only if its person has a group and a DZIECIM row
// for the same month. :MIESIAC and :ROK stand in the text twice, for DM and for N, and are set
// once each.
QList<ListedPaymentRow> PaymentsData::reviewList(const PaymentReviewFilter &f)
{
    // "+ 0" keeps the engine from reading every payment ever made and looking
    // for its month: it starts from the month's charges and finds their payments.
    QString sql = QStringLiteral("SELECT ") + listedPayments(true).columns()
        + QStringLiteral(" FROM DZIECI D JOIN DZIECIM DM ON DM.ID_DZIECI = D.ID_DZIECI "
                         "JOIN NALEZNOSC N ON N.ID_DZIECI = D.ID_DZIECI JOIN WPLATY W ON W.ID_NALEZNOSC = N.ID_NALEZNOSC + 0 "
                         "JOIN GRUPA G ON G.ID_GRUPA = D.ID_GRUPA "
                         "WHERE DM.MIESIAC = :MIESIAC AND DM.ROK = :ROK AND N.MIESIAC = :MIESIAC AND N.ROK = :ROK");
    const bool search = searches(f.searchColumn);
    if (search)
        sql += QStringLiteral(" AND UPPER(%1) LIKE UPPER(:WYBOR)").arg(f.searchColumn);
    sql += QStringLiteral(" ORDER BY D.NAZWISKO, D.IMIE, W.ID_WPLATY");
    setSqlOnce(m_lists, sql);
    m_lists.setParam(QStringLiteral("MIESIAC"), f.month);
    m_lists.setParam(QStringLiteral("ROK"), f.year);
    if (search)
        m_lists.setParam(QStringLiteral("WYBOR"), f.pattern.isEmpty() ? QStringLiteral("%") : f.pattern);
    return listRows(m_lists, true);
}

// The order of steps matters: the filter shapes the text, bindSums() fills the placeholders that
// text has, and byKey() sorts what was read when the text has no ORDER BY.
QList<ListedPaymentRow> PaymentsData::sumsList(const PaymentSumsFilter &f)
{
    setSqlOnce(m_lists, QStringLiteral("SELECT ") + listedPayments(false).columns() + sumsSelection(f));
    bindSums(m_lists, f);
    QList<ListedPaymentRow> rows = listRows(m_lists, false);
    byKey(f, rows);
    return rows;
}

QList<PaymentSumsRow> PaymentsData::sumsRows(const PaymentSumsFilter &f)
{
    // An employee's meal preparation cost comes from the employees' row of the
    // charges' month; a month without one costs nothing rather than hiding the payment.
    const bool employees = f.groupType == GroupType::Employees;
    QString sql = QStringLiteral("SELECT W.ID_WPLATY, N.ID_NALEZNOSC, D.IMIE, D.NAZWISKO, W.KWOTA, W.DATA, W.DNI, "
                                 "W.ODSETKI, W.NRA, W.TYLKOODS, W.WPLATASTALA, W.WPLATAZYW, W.WPLATADOD, "
                                 "N.RAZEMPL, N.WPLATA, N.STALAPL, N.WYZPL, N.STALANB, N.WYZNB, N.DOD, N.ZAL");
    // The product is made by the engine: a ZWROTWYZ of 4.50 and 20 days in DNIZYW give a KPP of
    // 90.00.
    if (employees)
        sql += QStringLiteral(", MP.ZWROTWYZ * N.DNIZYW AS KPP");
    // The :TYPG in this join needs no binding of its own: the employees' type is not
    // GroupType::All, so bindSums() sets it.
    sql += sumsSelection(f, employees ? QStringLiteral(" LEFT JOIN MIESIACP MP ON MP.MIESIAC = N.MIESIAC AND "
                                                       "MP.ROK = N.ROK AND MP.TYPG = :TYPG")
                                      : QString());
    setSqlOnce(m_lists, sql);
    bindSums(m_lists, f);
    m_lists.open();
    QList<PaymentSumsRow> rows;
    rows.reserve(m_lists.recordCount());
    for (m_lists.first(); !m_lists.eof(); m_lists.next()) {
        PaymentSumsRow r;
        // Reads a column by name into a field, converted to the field's type. Each name used below
        // has to be among the columns selected above.
        auto get = [this](const char *field, auto &out) {
            rowvalue::fromVariant(m_lists.value(QLatin1String(field)), out);
        };
        get("ID_WPLATY", r.ID_WPLATY);
        get("ID_NALEZNOSC", r.ID_NALEZNOSC);
        get("IMIE", r.IMIE);
        get("NAZWISKO", r.NAZWISKO);
        r.IMIE = r.IMIE.trimmed();
        r.NAZWISKO = r.NAZWISKO.trimmed();
        get("KWOTA", r.KWOTA);
        get("DATA", r.DATA);
        get("DNI", r.DNI);
        get("ODSETKI", r.ODSETKI);
        get("NRA", r.NRA);
        get("TYLKOODS", r.TYLKOODS);
        get("WPLATASTALA", r.WPLATASTALA);
        get("WPLATAZYW", r.WPLATAZYW);
        get("WPLATADOD", r.WPLATADOD);
        get("RAZEMPL", r.RAZEMPL);
        get("WPLATA", r.WPLATA);
        get("STALAPL", r.STALAPL);
        get("WYZPL", r.WYZPL);
        get("STALANB", r.STALANB);
        get("WYZNB", r.WYZNB);
        get("DOD", r.DOD);
        get("ZAL", r.ZAL);
        // KPP is in the text only for employees, so it may be read only then.
        if (employees) {
            get("KPP", r.KPP);
            // Without a MIESIACP row ZWROTWYZ is null, and so is the product; it becomes a zero
            // with two decimal places. Other products are brought to two places as well, so that
            // all rows carry the same scale.
            r.KPP = r.KPP.value_or(Decimal(0, 2)).rescaled(2);
        }
        rows.append(r);
    }
    m_lists.close();
    byKey(f, rows);
    return rows;
}
