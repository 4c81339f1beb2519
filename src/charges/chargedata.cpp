/*
 * Reads and writes the tables behind a monthly charge, turning rows into plain structs and back.
 * Methods fetch a named statement from stmt(), set its parameters and run it, so the Query objects
 * are shared between calls. The working list DODTEMP is filled by fillActivities(), edited there,
 * and its lines go back into the plan through writeActivitySlots(). A charge is saved
 * optimistically: charge() keeps the column values as loaded, and writeCharge() updates the row
 * only if they still stand in the table, so callers must pass that loaded copy and check the
 * result.
 */
#include "chargedata.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "db/query.h"

namespace {

// Floats are bound as Decimal rather than as binary fractions: 2 is passed for amounts here and in
// hours(), 4 in number(), which updatePlan() uses for GODZINY, ZOBIAD and the two PROCOP columns.
QVariant money(float amount) { return QVariant::fromValue(Decimal::fromDouble(amount, 2)); }
QVariant number(float value) { return QVariant::fromValue(Decimal::fromDouble(value, 4)); }
QVariant hours(float value) { return QVariant::fromValue(Decimal::fromDouble(value, 2)); }
// An invalid QDate becomes a null QVariant, so an unset date is stored as NULL.
QVariant date(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); }

const QString kMonthWhere = QStringLiteral("WHERE MIESIAC=:MIESIAC AND ROK=:ROK");

// Fits statements that have both :MIESIAC and :ROK in their text; latestMonth() has only the year
// and binds it itself.
void bindMonth(Query &q, const MonthRef &m)
{
    q.setParam(QStringLiteral("MIESIAC"), m.MIESIAC);
    q.setParam(QStringLiteral("ROK"), m.ROK);
}

// Expects q to stand on a row. exists marks a row that was found, which lets callers tell a month
// with zero rates from one that is not in the table.
MonthRow readMonth(const Query &q)
{
    MonthRow m;
    m.exists = true;
    m.DNI = int(q.asInt(QStringLiteral("DNI")));
    m.DODDNI = int(q.asInt(QStringLiteral("DODDNI")));
    m.OPLATASTALA = q.asFloat(QStringLiteral("OPLATASTALA"));
    // Columns count from 1 and the array from 0: STAWKA[0] holds STAWKA1 and STAWKA[7] holds
    // STAWKA8. The same shift applies to the SG and ODLICZONEGS columns further down.
    for (int n = 0; n < 8; ++n)
        m.STAWKA[n] = q.asFloat(QStringLiteral("STAWKA%1").arg(n + 1));
    m.MINH = q.asFloat(QStringLiteral("MINH"));
    m.ODLSTAL = int(q.asInt(QStringLiteral("ODLSTAL")));
    m.KWSTALEJ = q.asFloat(QStringLiteral("KWSTALEJ"));
    m.KWSTALEJ2 = q.asFloat(QStringLiteral("KWSTALEJ2"));
    m.S1 = q.asFloat(QStringLiteral("S1"));
    m.S2 = q.asFloat(QStringLiteral("S2"));
    m.O = q.asFloat(QStringLiteral("O"));
    m.P = q.asFloat(QStringLiteral("P"));
    m.K = q.asFloat(QStringLiteral("K"));
    m.ZWROTWYZ = q.asFloat(QStringLiteral("ZWROTWYZ"));
    m.NALICZANIE = q.asString(QStringLiteral("NALICZANIE"));
    m.DATAPL = q.asDate(QStringLiteral("DATAPL"));
    return m;
}

// Reads the plan without its activity slots ZD1 to ZD10, which go through fillActivities() and
// writeActivitySlots() instead. As with readMonth(), the query must already be on a row.
PlanRow readPlan(const Query &q)
{
    PlanRow p;
    p.exists = true;
    const auto i = [&q](const char *c) { return int(q.asInt(QString::fromLatin1(c))); };
    const auto f = [&q](const char *c) { return q.asFloat(QString::fromLatin1(c)); };
    p.ZYWIENIE = i("ZYWIENIE");
    p.ZYWIENIEOD = q.asDate(QStringLiteral("ZYWIENIEOD"));
    p.ZYWIENIEDO = q.asDate(QStringLiteral("ZYWIENIEDO"));
    p.ZYWIENIEDOB = i("ZYWIENIEDOB");
    p.S1 = i("S1");
    p.S2 = i("S2");
    p.O = i("O");
    p.P = i("P");
    p.K = i("K");
    p.GODZINY = f("GODZINY");
    p.PROCOPSTAL = f("PROCOPSTAL");
    p.PROCOPZYW = f("PROCOPZYW");
    p.ZWOLWYZ = f("ZWOLWYZ");
    p.ZOBIAD = f("ZOBIAD");
    p.ZALL = f("ZALL");
    p.WYZZW = f("WYZZW");
    p.STALZW = f("STALZW");
    for (int n = 0; n < 8; ++n)
        p.STAWKA[n] = int(q.asInt(QStringLiteral("STAWKA%1").arg(n + 1)));
    p.KWSTALEJD = i("KWSTALEJD");
    for (int n = 0; n < 5; ++n)
        p.SG[n] = q.asFloat(QStringLiteral("SG%1").arg(n + 1));
    p.ODPIS = i("ODPIS");
    return p;
}

// The columns of a charges row that the save writes, with their values.
QList<QPair<QString, QVariant>> chargeColumns(const ChargeRow &r)
{
    // This one list feeds the INSERT, the UPDATE and, through comparedColumns(), the lost-update
    // check, so a column added here joins all three at once. The person, the month and the payment
    // columns are absent, so saving an existing row leaves them alone.
    return {{QStringLiteral("DOD"), money(r.DOD)},
            {QStringLiteral("DNIOB"), r.DNIOB},
            {QStringLiteral("DNINB"), r.DNINB},
            {QStringLiteral("DNINZ"), r.DNINZ},
            {QStringLiteral("DNINSA"), r.DNINSA},
            {QStringLiteral("STALAKOR"), money(r.STALAKOR)},
            {QStringLiteral("STALANB"), money(r.STALANB)},
            {QStringLiteral("STALAINNE"), money(r.STALAINNE)},
            {QStringLiteral("STALAPL"), money(r.STALAPL)},
            {QStringLiteral("WYZYW"), money(r.WYZYW)},
            {QStringLiteral("WYZKOR"), money(r.WYZKOR)},
            {QStringLiteral("WYZNB"), money(r.WYZNB)},
            {QStringLiteral("WYZPL"), money(r.WYZPL)},
            {QStringLiteral("ZOBIAD"), money(r.ZOBIAD)},
            {QStringLiteral("ZAL"), money(r.ZAL)},
            {QStringLiteral("ODSETKIPL"), money(r.ODSETKIPL)},
            {QStringLiteral("RAZEMPL"), money(r.RAZEMPL)},
            {QStringLiteral("ZALL"), money(r.ZALL)},
            {QStringLiteral("BIEZ"), money(r.BIEZ)},
            {QStringLiteral("ODSETZYW"), money(r.ODSETZYW)},
            {QStringLiteral("ODSETSTAL"), money(r.ODSETSTAL)},
            {QStringLiteral("ZYWZAL"), money(r.ZYWZAL)},
            {QStringLiteral("STALAZAL"), money(r.STALAZAL)},
            {QStringLiteral("ODPISOPS"), money(r.ODPISOPS)},
            {QStringLiteral("DNIZYW"), r.DNIZYW},
            {QStringLiteral("ODCH"), r.ODCH}};
}

// The columns the lost-update check compares: everything another workstation
// may write into the row (the payments' columns included).
const QStringList &comparedColumns()
{
    // Built once, on first use; the empty ChargeRow serves only to get the names.
    static const QStringList names = [] {
        QStringList n;
        for (const auto &c : chargeColumns(ChargeRow()))
            n << c.first;
        // These are compared but not written by the update. If WPLATA was 0 at loading and another
        // workstation has since entered 50.00, the update finds no matching row and the save is
        // refused instead of resting on outdated figures.
        n << QStringLiteral("WPLATA") << QStringLiteral("DATAZAP") << QStringLiteral("GOTOWKA")
          << QStringLiteral("DATAPL") << QStringLiteral("ID_DZIECI") << QStringLiteral("MIESIAC")
          << QStringLiteral("ROK");
        return n;
    }();
    return names;
}

// Ordering by ID_DODTEMP fixes the order of the list, which decides the slot each activity gets
// when the lines are passed on to writeActivitySlots().
const char *const kDodtempList =
    "SELECT ID_DODTEMP, ID_ZDODATKOWE, NAZWA, OPLATA, ODPIS, LGODZ FROM DODTEMP ORDER BY ID_DODTEMP";

} // namespace

ChargeData::ChargeData(Connection &connection) : m_connection(connection) {}
// Defined here, where Query is a complete type, as destroying the owned unique_ptr<Query> objects
// requires.
ChargeData::~ChargeData() = default;

// Creates the statement on its first use and returns the same object from then on. The name alone
// is the key: sql is ignored once the name exists, so two different texts must never share a name.
// The reference stays valid as more statements are added, because m_owned holds pointers. Running
// a statement again replaces its previous result, so rows have to be read out before the next
// call.
Query &ChargeData::stmt(const char *name, const QString &sql)
{
    const QString key = QString::fromLatin1(name);
    Query *q = m_statements.value(key);
    if (!q) {
        m_owned.push_back(std::make_unique<Query>(&m_connection, QStringLiteral("charges.") + key));
        q = m_owned.back().get();
        q->setSql(sql);
        m_statements.insert(key, q);
    }
    return *q;
}

// GROUP BY leaves each year once, although the table holds a year's months as separate rows.
QList<int> ChargeData::years(int groupType)
{
    Query &q = stmt("years", QStringLiteral("SELECT ROK FROM MIESIACP WHERE TYPG=:TYPGR GROUP BY ROK ORDER BY ROK"));
    q.setParam(QStringLiteral("TYPGR"), groupType);
    q.open();
    QList<int> out;
    for (q.first(); !q.eof(); q.next())
        out << int(q.asInt(QStringLiteral("ROK")));
    return out;
}

int ChargeData::latestMonth(int groupType, int year)
{
    Query &q = stmt("latestMonth", QStringLiteral("SELECT MAX(MIESIAC) AS MIESIAC FROM MIESIACP WHERE TYPG=:TYPGR AND "
                                                  "ROK=:ROK"));
    q.setParam(QStringLiteral("TYPGR"), groupType);
    q.setParam(QStringLiteral("ROK"), year);
    q.open();
    return q.isEmpty() ? 0 : int(q.asInt(QStringLiteral("MIESIAC")));
}

// Only existence counts, so FIRST 1 stops at the first hit. The group type is found through the
// group the person is in now, so moving a person to a group of another type changes the answer for
// past months too.
bool ChargeData::monthCharged(const MonthRef &month, int groupType)
{
    Query &q = stmt("monthCharged",
                    QStringLiteral("SELECT FIRST 1 N.ID_NALEZNOSC FROM NALEZNOSC N, DZIECI D, GRUPA G WHERE "
                                   "N.MIESIAC=:MIESIAC AND N.ROK=:ROK AND N.ID_DZIECI=D.ID_DZIECI AND "
                                   "D.ID_GRUPA=G.ID_GRUPA AND G.TYP=:TYPGR"));
    bindMonth(q, month);
    q.setParam(QStringLiteral("TYPGR"), groupType);
    q.open();
    return !q.isEmpty();
}

// 0 stands both for a missing settings row and for a stored 0; callers cannot tell them apart.
int ChargeData::absenceMode(int groupType)
{
    Query &q = stmt("absenceMode", QStringLiteral("SELECT RODZAJ FROM USTAW WHERE GR=:GR"));
    q.setParam(QStringLiteral("GR"), groupType);
    q.open();
    return q.isEmpty() ? 0 : int(q.asInt(QStringLiteral("RODZAJ")));
}

// If a month is entered twice for one group type, the lowest ID_MIESIACP wins, as in month(), so
// both speak of the same row. 0 means there is no such month.
qint32 ChargeData::monthId(const MonthRef &month, int groupType)
{
    Query &q = stmt("monthId", QStringLiteral("SELECT ID_MIESIACP FROM MIESIACP WHERE MIESIAC=:MIESIAC AND "
                                              "ROK=:ROK AND TYPG=:TYPG ORDER BY ID_MIESIACP"));
    bindMonth(q, month);
    q.setParam(QStringLiteral("TYPG"), groupType);
    q.open();
    return q.isEmpty() ? 0 : qint32(q.asInt(QStringLiteral("ID_MIESIACP")));
}

// A none month and a month not in the table give the same default row; only the first is answered
// without a query.
MonthRow ChargeData::month(const MonthRef &month, int groupType)
{
    if (month.isNone())
        return {};
    Query &q = stmt("month", QStringLiteral("SELECT * FROM MIESIACP WHERE MIESIAC=:MIESIAC AND ROK=:ROK AND "
                                            "TYPG=:TYPG ORDER BY ID_MIESIACP"));
    bindMonth(q, month);
    q.setParam(QStringLiteral("TYPG"), groupType);
    q.open();
    return q.isEmpty() ? MonthRow() : readMonth(q);
}

// id is an optional output. It is zeroed before the early returns, so a caller reusing a variable
// does not keep the key of another plan. Otherwise it receives the ID_DZIECIM of the row returned,
// the lowest one where there are several.
PlanRow ChargeData::plan(qint32 personId, const MonthRef &month, qint64 *id)
{
    if (id)
        *id = 0;
    if (month.isNone())
        return {};
    Query &q = stmt("plan", QStringLiteral("SELECT * FROM DZIECIM WHERE ID_DZIECI=:ID_DZIECI AND MIESIAC=:MIESIAC "
                                           "AND ROK=:ROK ORDER BY ID_DZIECIM"));
    q.setParam(QStringLiteral("ID_DZIECI"), personId);
    bindMonth(q, month);
    q.open();
    if (q.isEmpty())
        return {};
    if (id)
        *id = q.asInt(QStringLiteral("ID_DZIECIM"));
    return readPlan(q);
}

// DZIECIMG is asked by person alone, with no month, so the same hours come back whichever month is
// being charged. Without a row all five are 0.
std::array<float, 5> ChargeData::standingBandHours(qint32 personId)
{
    Query &q = stmt("standingBands",
                    QStringLiteral("SELECT SG1, SG2, SG3, SG4, SG5 FROM DZIECIMG WHERE ID_DZIECI=:ID_DZIECI"));
    q.setParam(QStringLiteral("ID_DZIECI"), personId);
    q.open();
    std::array<float, 5> h{};
    if (!q.isEmpty())
        for (int n = 0; n < 5; ++n)
            h[n] = q.asFloat(QStringLiteral("SG%1").arg(n + 1));
    return h;
}

// There is no ORDER BY, so the months come in no promised order; a caller that needs them sorted
// has to do it itself.
QList<MonthRef> ChargeData::planMonths(qint32 personId)
{
    Query &q = stmt("planMonths", QStringLiteral("SELECT MIESIAC, ROK FROM DZIECIM WHERE ID_DZIECI=:ID_DZIECI"));
    q.setParam(QStringLiteral("ID_DZIECI"), personId);
    q.open();
    QList<MonthRef> out;
    for (q.first(); !q.eof(); q.next())
        out.append({int(q.asInt(QStringLiteral("MIESIAC"))), int(q.asInt(QStringLiteral("ROK")))});
    return out;
}

QList<int> ChargeData::daysOff(const MonthRef &month, int groupType)
{
    Query &q = stmt("daysOff", QStringLiteral("SELECT DZIEN FROM KALENDARZ WHERE MIESIAC=:MIESIAC AND ROK=:ROK AND "
                                              "TYPG=:TYPG"));
    bindMonth(q, month);
    q.setParam(QStringLiteral("TYPG"), groupType);
    q.open();
    QList<int> out;
    for (q.first(); !q.eof(); q.next())
        out << int(q.asInt(QStringLiteral("DZIEN")));
    return out;
}

QList<ChargeData::Band> ChargeData::bands(qint32 monthId, int groupType)
{
    Query &q = stmt("bands", QStringLiteral("SELECT KWOTA, OD_GODZ, DO_GODZ FROM STAWKI_GODZ WHERE "
                                            "ID_MIESIACP=:ID_MIESIACP AND TYPG=:TYPG ORDER BY ID_STAWKI"));
    q.setParam(QStringLiteral("ID_MIESIACP"), monthId);
    q.setParam(QStringLiteral("TYPG"), groupType);
    q.open();
    QList<Band> out;
    // At most five bands are taken, matching SG1 to SG5 of the plan; a sixth by ID_STAWKI is
    // ignored. trimmed() removes padding blanks from the hour texts.
    for (q.first(); !q.eof() && out.size() < 5; q.next())
        out.append({q.asFloat(QStringLiteral("KWOTA")), q.asString(QStringLiteral("OD_GODZ")).trimmed(),
                    q.asString(QStringLiteral("DO_GODZ")).trimmed()});
    return out;
}

// Unlike bands(), this finds the month by its number and year rather than by key, and returns the
// rates alone with no cut at five.
QList<float> ChargeData::bandRates(const MonthRef &month, int groupType)
{
    Query &q = stmt("bandRates",
                    QStringLiteral("SELECT SG.KWOTA FROM MIESIACP MP, STAWKI_GODZ SG WHERE MP.MIESIAC=:MIESIAC AND "
                                   "MP.ROK=:ROK AND MP.ID_MIESIACP=SG.ID_MIESIACP AND SG.TYPG=:TYPG "
                                   "ORDER BY SG.ID_STAWKI"));
    bindMonth(q, month);
    q.setParam(QStringLiteral("TYPG"), groupType);
    q.open();
    QList<float> out;
    for (q.first(); !q.eof(); q.next())
        out << q.asFloat(QStringLiteral("KWOTA"));
    return out;
}

// Rows are sorted by ODCH first, so where a person has one row with ODCH=0 and another with
// ODCH=1, the former is returned. If only the ODCH=1 row is there, it is returned when employees
// is false, while for employees the charge counts as not stored.
StoredCharge ChargeData::charge(qint32 personId, const MonthRef &month, bool employees)
{
    StoredCharge c;
    if (month.isNone())
        return c;
    Query &q = stmt("charge", QStringLiteral("SELECT * FROM NALEZNOSC WHERE ID_DZIECI=:ID_DZIECI AND "
                                             "MIESIAC=:MIESIAC AND ROK=:ROK ORDER BY ODCH, ID_NALEZNOSC"));
    q.setParam(QStringLiteral("ID_DZIECI"), personId);
    bindMonth(q, month);
    q.open();
    if (q.isEmpty() || (employees && q.asInt(QStringLiteral("ODCH")) != 0))
        return c;
    c.exists = true;
    c.ID_NALEZNOSC = q.asInt(QStringLiteral("ID_NALEZNOSC"));
    c.ODCH = int(q.asInt(QStringLiteral("ODCH")));
    c.DNINSA = int(q.asInt(QStringLiteral("DNINSA")));
    PriorCharge &p = c.prior;
    p.exists = true;
    p.RAZEMPL = q.asFloat(QStringLiteral("RAZEMPL"));
    p.WYZPL = q.asFloat(QStringLiteral("WYZPL"));
    p.STALAPL = q.asFloat(QStringLiteral("STALAPL"));
    p.STALANB = q.asFloat(QStringLiteral("STALANB"));
    p.STALAINNE = q.asFloat(QStringLiteral("STALAINNE"));
    p.ZYWZAL = q.asFloat(QStringLiteral("ZYWZAL"));
    p.STALAZAL = q.asFloat(QStringLiteral("STALAZAL"));
    p.ODSETKIPL = q.asFloat(QStringLiteral("ODSETKIPL"));
    p.DATAPL = q.asDate(QStringLiteral("DATAPL"));
    // The values are kept unconverted beside the floats above, because writeCharge() compares them
    // with the table: NULL has to stay NULL, and an amount must not change by passing through a
    // float.
    for (const QString &name : comparedColumns())
        c.columns.insert(name, q.value(name));
    return c;
}

// A chargeId of 0 gives an empty list without a query.
QList<Payment> ChargeData::payments(qint64 chargeId)
{
    QList<Payment> out;
    if (chargeId == 0)
        return out;
    Query &q = stmt("payments", QStringLiteral("SELECT KWOTA, ODSETKI, WPLATASTALA FROM WPLATY WHERE "
                                               "ID_NALEZNOSC=:ID_NALEZNOSC ORDER BY ID_WPLATY"));
    q.setParam(QStringLiteral("ID_NALEZNOSC"), chargeId);
    q.open();
    for (q.first(); !q.eof(); q.next())
        out.append({q.asFloat(QStringLiteral("KWOTA")), q.asFloat(QStringLiteral("ODSETKI")),
                    q.asFloat(QStringLiteral("WPLATASTALA"))});
    return out;
}

// COUNT(*) gives one row even when nothing matches, so no check for an empty result is needed.
int ChargeData::absentDays(qint32 personId, const MonthRef &month)
{
    Query &q = stmt("absentDays", QStringLiteral("SELECT COUNT(*) AS N FROM OBECNOSC WHERE ID_DZIECI=:ID_DZIECI AND "
                                                 "MIESIAC=:MIESIAC AND ROK=:ROK AND NIEOBECNOSC=1"));
    q.setParam(QStringLiteral("ID_DZIECI"), personId);
    bindMonth(q, month);
    q.open();
    return int(q.asInt(QStringLiteral("N")));
}

// ODLICZENIE=1 alone decides here and NIEOBECNOSC is not looked at, so the number of days may
// differ from absentDays().
QList<int> ChargeData::mealDeductedMarks(qint32 personId, const MonthRef &month)
{
    Query &q = stmt("mealMarks", QStringLiteral("SELECT DZIEN FROM OBECNOSC WHERE ID_DZIECI=:ID_DZIECI AND "
                                                "MIESIAC=:MIESIAC AND ROK=:ROK AND ODLICZENIE=1"));
    q.setParam(QStringLiteral("ID_DZIECI"), personId);
    bindMonth(q, month);
    q.open();
    QList<int> out;
    for (q.first(); !q.eof(); q.next())
        out << int(q.asInt(QStringLiteral("DZIEN")));
    return out;
}

// exists separates a person without a totals row from one whose totals are all 0.
ChargeData::MonthlyTotals ChargeData::monthlyTotals(qint32 personId, const MonthRef &month)
{
    MonthlyTotals t;
    if (month.isNone())
        return t;
    Query &q = stmt("monthlyTotals", QStringLiteral("SELECT * FROM OBECNOSCR WHERE ID_DZIECI=:ID_DZIECI AND "
                                                    "MIESIAC=:MIESIAC AND ROK=:ROK"));
    q.setParam(QStringLiteral("ID_DZIECI"), personId);
    bindMonth(q, month);
    q.open();
    if (q.isEmpty())
        return t;
    t.exists = true;
    t.NIEOBECNOSC = int(q.asInt(QStringLiteral("NIEOBECNOSC")));
    t.ODLICZENIE = int(q.asInt(QStringLiteral("ODLICZENIE")));
    t.ODLICZENIES = int(q.asInt(QStringLiteral("ODLICZENIES")));
    for (int n = 0; n < 5; ++n)
        t.ODLICZONEGS[n] = q.asFloat(QStringLiteral("ODLICZONEGS%1").arg(n + 1));
    return t;
}

// Rebuilds the working list from the plan, dropping whatever was in it. month picks the plan row,
// while monthId names the month the activities must belong to. Name and price come from
// ZDODATKOWE, only the hours from the plan.
void ChargeData::fillActivities(qint32 personId, const MonthRef &month, qint32 monthId)
{
    stmt("clearActivities", QStringLiteral("DELETE FROM DODTEMP")).exec();
    // The plan's slots in their order; a slot whose activity is not one of
    // month C's is left out.
    QString slotRows;
    // Turns the ten column pairs into rows that can be joined. The first arg() fills %1 with
    // nothing or with UNION ALL, the second puts n into each %2; for n=3 the part reads SELECT 3
    // AS SLOT, ZD3 AS ID_ZD, ZD3G AS HOURS.
    for (int n = 1; n <= 10; ++n)
        slotRows += QStringLiteral("%1SELECT %2 AS SLOT, ZD%2 AS ID_ZD, ZD%2G AS HOURS FROM DZIECIM WHERE "
                                "ID_DZIECI=:ID_DZIECI AND MIESIAC=:MIESIAC AND ROK=:ROK")
                     .arg(n == 1 ? QString() : QStringLiteral(" UNION ALL "))
                     .arg(n);
    // A slot without a match yields no row, so gaps close up: if slots 1, 2 and 4 match, the list
    // gets three rows in that order, and writeActivitySlots() would later store them in slots 1 to
    // 3.
    Query &q = stmt("fillActivities",
                    QStringLiteral("INSERT INTO DODTEMP (ID_ZDODATKOWE, NAZWA, OPLATA, LGODZ, ID_MIESIACP, ODPIS) "
                                   "SELECT Z.ID_ZDODATKOWE, Z.NAZWA, Z.OPLATA, S.HOURS, Z.ID_MIESIACP, 0 FROM (") +
                        slotRows +
                        QStringLiteral(") S JOIN ZDODATKOWE Z ON Z.ID_ZDODATKOWE=S.ID_ZD AND "
                                       "Z.ID_MIESIACP=:ID_MP ORDER BY S.SLOT"));
    q.setParam(QStringLiteral("ID_DZIECI"), personId);
    bindMonth(q, month);
    q.setParam(QStringLiteral("ID_MP"), monthId);
    q.exec();
    // Has to follow the insert, which starts every ODPIS at 0.
    applyPreviousDeductions();
}

// Follows ID_POPRZEDNI from each listed activity to its predecessor and takes that one's ODPIS.
// Without COALESCE an activity that has no predecessor would get NULL instead of 0. Every row of
// the list is updated, so an ODPIS already in it is overwritten.
void ChargeData::applyPreviousDeductions()
{
    stmt("previousDeductions",
         QStringLiteral("UPDATE DODTEMP D SET ODPIS = COALESCE((SELECT PREV.ODPIS FROM ZDODATKOWE Z "
                        "JOIN ZDODATKOWE PREV ON PREV.ID_ZDODATKOWE=Z.ID_POPRZEDNI "
                        "WHERE Z.ID_ZDODATKOWE=D.ID_ZDODATKOWE), 0)"))
        .exec();
}

// The rows are copied out, so the result outlives later changes to the list and can be handed to
// restoreActivities() to bring it back.
QList<ActivityLine> ChargeData::activities()
{
    Query &q = stmt("activities", QString::fromLatin1(kDodtempList));
    q.open();
    QList<ActivityLine> out;
    for (q.first(); !q.eof(); q.next()) {
        ActivityLine a;
        a.ID_DODTEMP = q.asInt(QStringLiteral("ID_DODTEMP"));
        a.ID_ZDODATKOWE = q.asInt(QStringLiteral("ID_ZDODATKOWE"));
        a.NAZWA = q.asString(QStringLiteral("NAZWA"));
        a.OPLATA = q.asFloat(QStringLiteral("OPLATA"));
        a.ODPIS = q.asFloat(QStringLiteral("ODPIS"));
        a.LGODZ = int(q.asInt(QStringLiteral("LGODZ")));
        out << a;
    }
    return out;
}

// Works by activity, not by list row: if the same activity is listed twice, both rows get the
// hours. deleteActivity() goes by ID_DODTEMP and so removes a single row.
void ChargeData::setActivityHours(qint64 activityId, int hours)
{
    Query &q = stmt("activityHours", QStringLiteral("UPDATE DODTEMP SET LGODZ=:LGODZ WHERE ID_ZDODATKOWE=:ID"));
    q.setParam(QStringLiteral("LGODZ"), hours);
    q.setParam(QStringLiteral("ID"), activityId);
    q.exec();
}

void ChargeData::deleteActivity(qint64 dodtempId)
{
    Query &q = stmt("deleteActivity", QStringLiteral("DELETE FROM DODTEMP WHERE ID_DODTEMP=:ID_DODTEMP"));
    q.setParam(QStringLiteral("ID_DODTEMP"), dodtempId);
    q.exec();
}

// Puts back a list taken earlier with activities(). ID_DODTEMP is kept, so the order and the row
// keys are as before. ODPIS and the hours come from the lines, while name, price and month are
// read again from ZDODATKOWE; a line whose activity is no longer there inserts nothing.
void ChargeData::restoreActivities(const QList<ActivityLine> &lines)
{
    stmt("clearActivities", QStringLiteral("DELETE FROM DODTEMP")).exec();
    Query &q = stmt("restoreActivity",
                    QStringLiteral("INSERT INTO DODTEMP (ID_DODTEMP, ID_ZDODATKOWE, NAZWA, OPLATA, ODPIS, LGODZ, "
                                   "ID_MIESIACP) SELECT :ID_DODTEMP, ID_ZDODATKOWE, NAZWA, OPLATA, :ODPIS, "
                                   ":LGODZ, ID_MIESIACP FROM ZDODATKOWE WHERE ID_ZDODATKOWE=:ID_ZDODATKOWE"));
    for (const ActivityLine &a : lines) {
        q.setParam(QStringLiteral("ID_DODTEMP"), a.ID_DODTEMP);
        q.setParam(QStringLiteral("ODPIS"), double(a.ODPIS));
        q.setParam(QStringLiteral("LGODZ"), a.LGODZ);
        q.setParam(QStringLiteral("ID_ZDODATKOWE"), a.ID_ZDODATKOWE);
        q.exec();
    }
}

// Changes an existing plan only: where the person has no DZIECIM row for the month, nothing is
// written and the caller is not told. ODPIS follows leaving, not p.ODPIS, and has to be stored
// before addToLeavingList() runs, which looks for ODPIS=1.
void ChargeData::updatePlan(qint32 personId, const MonthRef &month, const PlanRow &p, bool hourly, bool leaving)
{
    QString sets = QStringLiteral(
        "ZYWIENIE=:ZYWIENIE, ZYWIENIEDOB=:ZYWIENIEDOB, ZYWIENIEOD=:ZYWIENIEOD, ZYWIENIEDO=:ZYWIENIEDO, S1=:S1, "
        "S2=:S2, O=:O, P=:P, K=:K, GODZINY=:GODZINY, PROCOPSTAL=:PROCOPSTAL, PROCOPZYW=:PROCOPZYW, "
        "ZWOLWYZ=:ZWOLWYZ, ZOBIAD=:ZOBIAD, ZALL=:ZALL, WYZZW=:WYZZW, STALZW=:STALZW, KWSTALEJD=:KWSTALEJD, "
        "ODPIS=:ODPIS");
    for (int n = 1; n <= 8; ++n)
        sets += QStringLiteral(", STAWKA%1=:STAWKA%1").arg(n);
    const QString where = QStringLiteral(" WHERE ID_DZIECI=:ID_DZIECI AND MIESIAC=:MIESIAC AND ROK=:ROK");
    Query &q = stmt("updatePlan", QStringLiteral("UPDATE DZIECIM SET ") + sets + where);
    q.setParam(QStringLiteral("ZYWIENIE"), p.ZYWIENIE);
    q.setParam(QStringLiteral("ZYWIENIEDOB"), p.ZYWIENIEDOB);
    q.setParam(QStringLiteral("ZYWIENIEOD"), date(p.ZYWIENIEOD));
    q.setParam(QStringLiteral("ZYWIENIEDO"), date(p.ZYWIENIEDO));
    q.setParam(QStringLiteral("S1"), p.S1);
    q.setParam(QStringLiteral("S2"), p.S2);
    q.setParam(QStringLiteral("O"), p.O);
    q.setParam(QStringLiteral("P"), p.P);
    q.setParam(QStringLiteral("K"), p.K);
    q.setParam(QStringLiteral("GODZINY"), number(p.GODZINY));
    q.setParam(QStringLiteral("PROCOPSTAL"), number(p.PROCOPSTAL));
    q.setParam(QStringLiteral("PROCOPZYW"), number(p.PROCOPZYW));
    q.setParam(QStringLiteral("ZWOLWYZ"), money(p.ZWOLWYZ));
    q.setParam(QStringLiteral("ZOBIAD"), number(p.ZOBIAD));
    q.setParam(QStringLiteral("ZALL"), money(p.ZALL));
    q.setParam(QStringLiteral("WYZZW"), money(p.WYZZW));
    q.setParam(QStringLiteral("STALZW"), money(p.STALZW));
    q.setParam(QStringLiteral("KWSTALEJD"), p.KWSTALEJD);
    q.setParam(QStringLiteral("ODPIS"), leaving ? 1 : 0);
    for (int n = 0; n < 8; ++n)
        q.setParam(QStringLiteral("STAWKA%1").arg(n + 1), p.STAWKA[n]);
    q.setParam(QStringLiteral("ID_DZIECI"), personId);
    bindMonth(q, month);
    q.exec();
    // The band hours have a statement of their own, so a plan saved with hourly false keeps the SG
    // values it already has.
    if (hourly) {
        Query &b = stmt("updateBands", QStringLiteral("UPDATE DZIECIM SET SG1=:SG1, SG2=:SG2, SG3=:SG3, SG4=:SG4, "
                                                      "SG5=:SG5") + where);
        for (int n = 0; n < 5; ++n)
            b.setParam(QStringLiteral("SG%1").arg(n + 1), hours(p.SG[n]));
        b.setParam(QStringLiteral("ID_DZIECI"), personId);
        bindMonth(b, month);
        b.exec();
    }
}

// Packs the lines into slots 1 to 10 in list order and clears the slots left over, so a deleted
// activity does not linger in the plan. Lines after the tenth are not stored.
void ChargeData::writeActivitySlots(qint32 personId, const MonthRef &month, const QList<ActivityLine> &lines)
{
    QStringList sets;
    for (int n = 1; n <= 10; ++n)
        sets << QStringLiteral("ZD%1=:ZD%1, ZD%1G=:ZD%1G").arg(n);
    Query &q = stmt("activitySlots", QStringLiteral("UPDATE DZIECIM SET ") + sets.join(QStringLiteral(", ")) +
                                         QStringLiteral(" WHERE ID_DZIECI=:ID_DZIECI AND MIESIAC=:MIESIAC AND "
                                                        "ROK=:ROK"));
    for (int n = 0; n < 10; ++n) {
        const bool used = n < lines.size();
        q.setParam(QStringLiteral("ZD%1").arg(n + 1), used ? lines[n].ID_ZDODATKOWE : 0);
        // A listed activity with 0 hours is stored with 1, while 0 is written for an unused slot.
        // Lines with hours 2, 0 and 5 give ZD1G=2, ZD2G=1, ZD3G=5 and 0 in ZD4G to ZD10G.
        q.setParam(QStringLiteral("ZD%1G").arg(n + 1), used ? (lines[n].LGODZ == 0 ? 1 : lines[n].LGODZ) : 0);
    }
    q.setParam(QStringLiteral("ID_DZIECI"), personId);
    bindMonth(q, month);
    q.exec();
}

// Returns false, with nothing written, when the row was created, changed or removed since loaded
// was read; loaded has to be read again before another try. employees must be the same as in the
// charge() call that gave loaded, since it decides whether a row with ODCH other than 0 counts as
// existing.
bool ChargeData::writeCharge(qint32 personId, const MonthRef &month, const StoredCharge &loaded,
                             const ChargeRow &row, const QDate &dueDate, bool employees)
{
    const auto columns = chargeColumns(row);
    if (!loaded.exists) {
        // Nobody may have written the row meanwhile.
        if (charge(personId, month, employees).exists)
            return false;
        // Names and placeholders are built in one loop, so they stay in step whatever
        // chargeColumns() lists.
        QStringList names, params;
        for (const auto &c : columns) {
            names << c.first;
            params << QLatin1Char(':') + c.first;
        }
        Query &q = stmt("insertCharge",
                        QStringLiteral("INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, WPLATA, DATAPL, %1) "
                                       "VALUES (:ID_DZIECI, :MIESIAC, :ROK, 0, :DATAPL, %2)")
                            .arg(names.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
        for (const auto &c : columns)
            q.setParam(c.first, c.second);
        q.setParam(QStringLiteral("ID_DZIECI"), personId);
        bindMonth(q, month);
        // The due date is set on insertion only; an update leaves DATAPL as stored and merely
        // compares it.
        q.setParam(QStringLiteral("DATAPL"), date(dueDate));
        q.exec();
        return true;
    }
    QStringList sets, checks;
    for (const auto &c : columns)
        sets << QStringLiteral("%1=:%1").arg(c.first);
    // IS NOT DISTINCT FROM treats two NULLs as equal; with = a row holding NULL in a compared
    // column could never be updated. The O_ prefix keeps loaded values apart from new ones, since
    // the written columns appear with both.
    for (const QString &name : comparedColumns())
        checks << QStringLiteral("%1 IS NOT DISTINCT FROM :O_%1").arg(name);
    Query &q = stmt("updateCharge", QStringLiteral("UPDATE NALEZNOSC SET %1 WHERE ID_NALEZNOSC=:ID_NALEZNOSC AND %2")
                                        .arg(sets.join(QStringLiteral(", ")), checks.join(QStringLiteral(" AND "))));
    for (const auto &c : columns)
        q.setParam(c.first, c.second);
    for (const QString &name : comparedColumns())
        q.setParam(QStringLiteral("O_") + name, loaded.columns.value(name));
    q.setParam(QStringLiteral("ID_NALEZNOSC"), loaded.ID_NALEZNOSC);
    q.exec();
    // 1 means the key and all compared values still matched; 0 means the row is gone or one of
    // them has changed.
    return q.rowsAffected() == 1;
}

// Works from the stored plans rather than from one person, so it also picks up others marked as
// leaving in the month. DISTINCT covers a person with several matching plan rows, NOT EXISTS one
// who is already listed.
void ChargeData::addToLeavingList(const MonthRef &month, int groupType)
{
    // Each person leaving in the month once, however often they are saved.
    Query &q = stmt("leavingList",
                    QStringLiteral("INSERT INTO ODPIS (ID_DZIECI) SELECT DISTINCT D.ID_DZIECI FROM DZIECIM DM, "
                                   "DZIECI D, GRUPA G WHERE DM.MIESIAC=:MIESIAC AND DM.ROK=:ROK AND DM.ODPIS=1 AND "
                                   "DM.ID_DZIECI=D.ID_DZIECI AND D.ID_GRUPA=G.ID_GRUPA AND G.TYP=:TYPGR AND NOT "
                                   "EXISTS (SELECT 1 FROM ODPIS O WHERE O.ID_DZIECI=D.ID_DZIECI)"));
    bindMonth(q, month);
    q.setParam(QStringLiteral("TYPGR"), groupType);
    q.exec();
}

// The list is matched by person alone, so the entry goes whatever month put it there. While a plan
// still has ODPIS=1, the next addToLeavingList() for its month lists the person again.
void ChargeData::removeFromLeavingList(qint32 personId)
{
    Query &q = stmt("leavingRemove", QStringLiteral("DELETE FROM ODPIS WHERE ID_DZIECI=:IDD"));
    q.setParam(QStringLiteral("IDD"), personId);
    q.exec();
}

// Makes ODSETSTAL what is left of the interest after the ODSETZYW part, so the two add up to
// ODSETKIPL: 5.00 with 1.80 gives 3.20. It works on stored columns, so new figures must be saved
// first. The two variants need separate names because stmt() keeps one text per name.
void ChargeData::fixInterestSplit(qint32 personId, int month, bool employees)
{
    // An employee's departing settlement keeps its own figures.
    Query &q = employees ? stmt("fixSplitRegular", QStringLiteral("UPDATE NALEZNOSC SET ODSETSTAL=ODSETKIPL-ODSETZYW "
                                                                  "WHERE ID_DZIECI=:ID_DZIECI AND MIESIAC=:MIESIAC "
                                                                  "AND ODCH=0"))
                         : stmt("fixSplit", QStringLiteral("UPDATE NALEZNOSC SET ODSETSTAL=ODSETKIPL-ODSETZYW "
                                                           "WHERE ID_DZIECI=:ID_DZIECI AND MIESIAC=:MIESIAC"));
    q.setParam(QStringLiteral("ID_DZIECI"), personId);
    q.setParam(QStringLiteral("MIESIAC"), month);
    q.exec();
}

// The setting is bound as the text 1 or 0 and goes to the USTAW row with GR=0, whatever group type
// is being charged.
void ChargeData::storeHoursPerMonth(bool perMonth)
{
    Query &q = stmt("hoursPerMonth", QStringLiteral("UPDATE USTAW SET GODZMIES=:GODZTYP WHERE GR=0"));
    q.setParam(QStringLiteral("GODZTYP"), perMonth ? QStringLiteral("1") : QStringLiteral("0"));
    q.exec();
}
