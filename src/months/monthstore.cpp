#include "monthstore.h"
#include "db/connection.h"
#include "db/query.h"

namespace {

QVariant money(float amount) { return QVariant::fromValue(Decimal::fromDouble(amount, 2)); }

// The persons whose present group is of the type.
const char *const kTypePersons = " JOIN DZIECI D ON D.ID_DZIECI=%1.ID_DZIECI"
                                 " JOIN GRUPA G ON G.ID_GRUPA=D.ID_GRUPA AND G.TYP=:TYP";

QString typeJoin(const char *alias) { return QString::fromLatin1(kTypePersons).arg(QLatin1String(alias)); }

// Months from December two years before C up to the month before C: every month
// a charge of C looks back to (P, the month before it, the counted month).
qint64 lowBound(const MonthRef &c) { return qint64(c.ROK - 2) * 100 + 12; }
qint64 highBound(const MonthRef &c) { return qint64(c.ROK) * 100 + c.MIESIAC; }

MonthParams monthParams(const Query &q)
{
    MonthParams m;
    m.ID_MIESIACP = q.asInt(QStringLiteral("ID_MIESIACP"));
    m.MIESIAC = int(q.asInt(QStringLiteral("MIESIAC")));
    m.ROK = int(q.asInt(QStringLiteral("ROK")));
    m.TYPG = int(q.asInt(QStringLiteral("TYPG")));
    m.OPLATASTALA = q.asDecimal(QStringLiteral("OPLATASTALA"));
    m.MINH = q.asDecimal(QStringLiteral("MINH"));
    m.DODGKW = q.asDecimal(QStringLiteral("DODGKW"));
    m.PRZYGPOSILKI = q.asDecimal(QStringLiteral("PRZYGPOSILKI"));
    m.ZWROTWYZ = q.asDecimal(QStringLiteral("ZWROTWYZ"));
    m.S1 = q.asDecimal(QStringLiteral("S1"));
    m.S2 = q.asDecimal(QStringLiteral("S2"));
    m.O = q.asDecimal(QStringLiteral("O"));
    m.P = q.asDecimal(QStringLiteral("P"));
    m.K = q.asDecimal(QStringLiteral("K"));
    m.ODSETKI = q.asDecimal(QStringLiteral("ODSETKI"));
    m.NALICZANIE = q.asString(QStringLiteral("NALICZANIE")).trimmed();
    m.TYPODS = int(q.asInt(QStringLiteral("TYPODS")));
    m.DATAPL = q.asDate(QStringLiteral("DATAPL"));
    m.DNI = int(q.asInt(QStringLiteral("DNI")));
    for (int n = 0; n < 8; ++n)
        m.STAWKA[n] = q.asDecimal(QStringLiteral("STAWKA%1").arg(n + 1));
    m.ODLSTAL = int(q.asInt(QStringLiteral("ODLSTAL")));
    m.KWSTALEJ = q.asDecimal(QStringLiteral("KWSTALEJ"));
    m.KWSTALEJ2 = q.asDecimal(QStringLiteral("KWSTALEJ2"));
    m.STALAGODZ = q.asString(QStringLiteral("STALAGODZ")).trimmed();
    m.DODDNI = int(q.asInt(QStringLiteral("DODDNI")));
    return m;
}

PlanRow planRow(const Query &q)
{
    PlanRow p;
    p.exists = true;
    p.ZYWIENIE = int(q.asInt(QStringLiteral("ZYWIENIE")));
    p.ZYWIENIEOD = q.asDate(QStringLiteral("ZYWIENIEOD"));
    p.ZYWIENIEDO = q.asDate(QStringLiteral("ZYWIENIEDO"));
    p.ZYWIENIEDOB = int(q.asInt(QStringLiteral("ZYWIENIEDOB")));
    p.S1 = int(q.asInt(QStringLiteral("S1")));
    p.S2 = int(q.asInt(QStringLiteral("S2")));
    p.O = int(q.asInt(QStringLiteral("O")));
    p.P = int(q.asInt(QStringLiteral("P")));
    p.K = int(q.asInt(QStringLiteral("K")));
    p.GODZINY = q.asFloat(QStringLiteral("GODZINY"));
    p.PROCOPSTAL = q.asFloat(QStringLiteral("PROCOPSTAL"));
    p.PROCOPZYW = q.asFloat(QStringLiteral("PROCOPZYW"));
    p.ZWOLWYZ = q.asFloat(QStringLiteral("ZWOLWYZ"));
    p.ZOBIAD = q.asFloat(QStringLiteral("ZOBIAD"));
    p.ZALL = q.asFloat(QStringLiteral("ZALL"));
    p.WYZZW = q.asFloat(QStringLiteral("WYZZW"));
    p.STALZW = q.asFloat(QStringLiteral("STALZW"));
    for (int n = 0; n < 8; ++n)
        p.STAWKA[n] = int(q.asInt(QStringLiteral("STAWKA%1").arg(n + 1)));
    p.KWSTALEJD = int(q.asInt(QStringLiteral("KWSTALEJD")));
    for (int n = 0; n < 5; ++n)
        p.SG[n] = q.asFloat(QStringLiteral("SG%1").arg(n + 1));
    p.ODPIS = int(q.asInt(QStringLiteral("ODPIS")));
    return p;
}

MonthRef monthOf(const Query &q)
{
    return {int(q.asInt(QStringLiteral("MIESIAC"))), int(q.asInt(QStringLiteral("ROK")))};
}

} // namespace

MonthStore::MonthStore(Connection &connection) : m_connection(connection) {}

MonthStore::~MonthStore() { qDeleteAll(m_statements); }

Query &MonthStore::stmt(const QString &key, const QString &sql)
{
    Query *&q = m_statements[key];
    if (!q) {
        q = new Query(&m_connection, key);
        q->setSql(sql);
    }
    q->close();
    return *q;
}

// ------------------------------------------------------------ month rows

QList<MonthParams> MonthStore::monthsOfType(int type)
{
    Query &q = stmt(QStringLiteral("monthsOfType"), QStringLiteral("SELECT * FROM MIESIACP WHERE TYPG=:TYPG ORDER BY ROK, MIESIAC"));
    q.setParam(QStringLiteral("TYPG"), type);
    q.open();
    QList<MonthParams> out;
    for (q.first(); !q.eof(); q.next())
        out << monthParams(q);
    return out;
}

QList<BandRow> MonthStore::bands(qint64 monthId, int type)
{
    Query &q = stmt(QStringLiteral("bands"), QStringLiteral("SELECT KWOTA, OD_GODZ, DO_GODZ FROM STAWKI_GODZ "
                                                            "WHERE ID_MIESIACP=:ID_MIESIACP AND TYPG=:TYPG ORDER BY ID_STAWKI"));
    q.setParam(QStringLiteral("ID_MIESIACP"), monthId);
    q.setParam(QStringLiteral("TYPG"), type);
    q.open();
    QList<BandRow> out;
    for (q.first(); !q.eof(); q.next())
        out << BandRow{q.asDecimal(QStringLiteral("KWOTA")), q.asString(QStringLiteral("OD_GODZ")),
                       q.asString(QStringLiteral("DO_GODZ"))};
    return out;
}

QList<float> MonthStore::bandRates(qint64 monthId)
{
    Query &q = stmt(QStringLiteral("bandRates"),
                    QStringLiteral("SELECT KWOTA FROM STAWKI_GODZ WHERE ID_MIESIACP=:ID_MIESIACP ORDER BY ID_STAWKI"));
    q.setParam(QStringLiteral("ID_MIESIACP"), monthId);
    q.open();
    QList<float> out;
    for (q.first(); !q.eof(); q.next())
        out << q.asFloat(QStringLiteral("KWOTA"));
    return out;
}

QList<int> MonthStore::daysOff(int month, int year, int type)
{
    Query &q = stmt(QStringLiteral("daysOff"),
                    QStringLiteral("SELECT DZIEN FROM KALENDARZ WHERE MIESIAC=:MIESIAC AND ROK=:ROK AND TYPG=:TYPG"));
    q.setParam(QStringLiteral("MIESIAC"), month);
    q.setParam(QStringLiteral("ROK"), year);
    q.setParam(QStringLiteral("TYPG"), type);
    q.open();
    QList<int> out;
    for (q.first(); !q.eof(); q.next())
        out << int(q.asInt(QStringLiteral("DZIEN")));
    return out;
}

bool MonthStore::hasCharges(int month, int year, int type)
{
    Query &q = stmt(QStringLiteral("hasCharges"),
                    QStringLiteral("SELECT FIRST 1 N.ID_NALEZNOSC FROM NALEZNOSC N") + typeJoin("N")
                        + QStringLiteral(" WHERE N.MIESIAC=:MIESIAC AND N.ROK=:ROK"));
    q.setParam(QStringLiteral("TYP"), type);
    q.setParam(QStringLiteral("MIESIAC"), month);
    q.setParam(QStringLiteral("ROK"), year);
    q.open();
    return !q.isEmpty();
}

qint64 MonthStore::insertMonth(const MonthParams &m)
{
    Query &q = stmt(QStringLiteral("insertMonth"), QStringLiteral(
        "INSERT INTO MIESIACP (MIESIAC, ROK, OPLATASTALA, MINH, DODGKW, PRZYGPOSILKI, ZWROTWYZ, S1, S2, O, P, K, "
        "ODSETKI, NALICZANIE, DATAPL, DNI, TYPG, TYPODS, STAWKA1, STAWKA2, STAWKA3, STAWKA4, STAWKA5, STAWKA6, "
        "STAWKA7, STAWKA8, ODLSTAL, KWSTALEJ, KWSTALEJ2, STALAGODZ, DODDNI) VALUES (:MIESIAC, :ROK, :OPLATASTALA, "
        ":MINH, :DODGKW, :PRZYGPOSILKI, :ZWROTWYZ, :S1, :S2, :O, :P, :K, :ODSETKI, :NALICZANIE, :DATAPL, :DNI, :TYPG, "
        ":TYPODS, :STAWKA1, :STAWKA2, :STAWKA3, :STAWKA4, :STAWKA5, :STAWKA6, :STAWKA7, :STAWKA8, :ODLSTAL, "
        ":KWSTALEJ, :KWSTALEJ2, :STALAGODZ, :DODDNI) RETURNING ID_MIESIACP"));
    const auto dec = [](const Decimal &d) { return QVariant::fromValue(d); };
    q.setParam(QStringLiteral("MIESIAC"), m.MIESIAC);
    q.setParam(QStringLiteral("ROK"), m.ROK);
    q.setParam(QStringLiteral("OPLATASTALA"), dec(m.OPLATASTALA));
    q.setParam(QStringLiteral("MINH"), dec(m.MINH));
    q.setParam(QStringLiteral("DODGKW"), dec(m.DODGKW));
    q.setParam(QStringLiteral("PRZYGPOSILKI"), dec(m.PRZYGPOSILKI));
    q.setParam(QStringLiteral("ZWROTWYZ"), dec(m.ZWROTWYZ));
    q.setParam(QStringLiteral("S1"), dec(m.S1));
    q.setParam(QStringLiteral("S2"), dec(m.S2));
    q.setParam(QStringLiteral("O"), dec(m.O));
    q.setParam(QStringLiteral("P"), dec(m.P));
    q.setParam(QStringLiteral("K"), dec(m.K));
    q.setParam(QStringLiteral("ODSETKI"), dec(m.ODSETKI));
    q.setParam(QStringLiteral("NALICZANIE"), m.NALICZANIE);
    q.setParam(QStringLiteral("DATAPL"), m.DATAPL);
    q.setParam(QStringLiteral("DNI"), m.DNI);
    q.setParam(QStringLiteral("TYPG"), m.TYPG);
    q.setParam(QStringLiteral("TYPODS"), m.TYPODS);
    for (int n = 0; n < 8; ++n)
        q.setParam(QStringLiteral("STAWKA%1").arg(n + 1), dec(m.STAWKA[n]));
    q.setParam(QStringLiteral("ODLSTAL"), m.ODLSTAL);
    q.setParam(QStringLiteral("KWSTALEJ"), dec(m.KWSTALEJ));
    q.setParam(QStringLiteral("KWSTALEJ2"), dec(m.KWSTALEJ2));
    q.setParam(QStringLiteral("STALAGODZ"), m.STALAGODZ);
    q.setParam(QStringLiteral("DODDNI"), m.DODDNI);
    q.exec();
    return q.asInt(QStringLiteral("ID_MIESIACP"));
}

void MonthStore::insertDayOff(int day, int month, int year, int type)
{
    Query &q = stmt(QStringLiteral("insertDayOff"), QStringLiteral(
        "INSERT INTO KALENDARZ (DZIEN, MIESIAC, ROK, TYPG) VALUES (:DZIEN, :MIESIAC, :ROK, :TYPG)"));
    q.setParam(QStringLiteral("DZIEN"), day);
    q.setParam(QStringLiteral("MIESIAC"), month);
    q.setParam(QStringLiteral("ROK"), year);
    q.setParam(QStringLiteral("TYPG"), type);
    q.exec();
}

void MonthStore::deleteTypeMarksOfDay(int day, int month, int year, int type)
{
    Query &q = stmt(QStringLiteral("deleteTypeMarksOfDay"), QStringLiteral(
        "DELETE FROM OBECNOSC O WHERE O.DZIEN=:DZIEN AND O.MIESIAC=:MIESIAC AND O.ROK=:ROK AND EXISTS (SELECT 1 FROM "
        "DZIECI D JOIN GRUPA G ON G.ID_GRUPA=D.ID_GRUPA WHERE D.ID_DZIECI=O.ID_DZIECI AND G.TYP=:TYP)"));
    q.setParam(QStringLiteral("DZIEN"), day);
    q.setParam(QStringLiteral("MIESIAC"), month);
    q.setParam(QStringLiteral("ROK"), year);
    q.setParam(QStringLiteral("TYP"), type);
    q.exec();
}

void MonthStore::insertBand(qint64 monthId, const BandRow &band, int type)
{
    Query &q = stmt(QStringLiteral("insertBand"), QStringLiteral(
        "INSERT INTO STAWKI_GODZ (ID_MIESIACP, KWOTA, OD_GODZ, DO_GODZ, TYPG) "
        "VALUES (:ID_MIESIACP, :KWOTA, :OD_GODZ, :DO_GODZ, :TYPG)"));
    q.setParam(QStringLiteral("ID_MIESIACP"), monthId);
    q.setParam(QStringLiteral("KWOTA"), QVariant::fromValue(band.KWOTA.rescaled(2)));
    q.setParam(QStringLiteral("OD_GODZ"), band.OD_GODZ);
    q.setParam(QStringLiteral("DO_GODZ"), band.DO_GODZ);
    q.setParam(QStringLiteral("TYPG"), type);
    q.exec();
}

int MonthStore::absenceMode(int type)
{
    Query &q = stmt(QStringLiteral("absenceMode"), QStringLiteral("SELECT RODZAJ FROM USTAW WHERE GR=:GR"));
    q.setParam(QStringLiteral("GR"), type);
    q.open();
    return q.isEmpty() ? 0 : int(q.asInt(QStringLiteral("RODZAJ")));
}

// ------------------------------------------------------------ activities

void MonthStore::copyActivities(qint64 fromMonthId, qint64 toMonthId, int type)
{
    Query &q = stmt(QStringLiteral("copyActivities"), QStringLiteral(
        "INSERT INTO ZDODATKOWE (NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, ID_POPRZEDNI) "
        "SELECT NAZWA, OPLATA, ARCH, US, TYPG, :NEW_MP, ID_ZDODATKOWE FROM ZDODATKOWE WHERE ID_MIESIACP=:ID_MP AND TYPG=:TG"));
    q.setParam(QStringLiteral("NEW_MP"), toMonthId);
    q.setParam(QStringLiteral("ID_MP"), fromMonthId);
    q.setParam(QStringLiteral("TG"), type);
    q.exec();
}

void MonthStore::adoptActivities(qint64 monthId, int type)
{
    Query &q = stmt(QStringLiteral("adoptActivities"),
                    QStringLiteral("UPDATE ZDODATKOWE SET ID_MIESIACP=:ID_MP WHERE ID_MIESIACP=0 AND TYPG=:TG"));
    q.setParam(QStringLiteral("ID_MP"), monthId);
    q.setParam(QStringLiteral("TG"), type);
    q.exec();
}

QHash<qint64, qint64> MonthStore::activityCopies(qint64 monthId)
{
    Query &q = stmt(QStringLiteral("activityCopies"), QStringLiteral(
        "SELECT ID_ZDODATKOWE, ID_POPRZEDNI FROM ZDODATKOWE WHERE ID_MIESIACP=:ID_MP AND ID_POPRZEDNI IS NOT NULL "
        "ORDER BY ID_ZDODATKOWE"));
    q.setParam(QStringLiteral("ID_MP"), monthId);
    q.open();
    QHash<qint64, qint64> out;
    for (q.first(); !q.eof(); q.next()) {
        const qint64 previous = q.asInt(QStringLiteral("ID_POPRZEDNI"));
        if (!out.contains(previous))
            out.insert(previous, q.asInt(QStringLiteral("ID_ZDODATKOWE")));
    }
    return out;
}

QSet<qint64> MonthStore::activityKeys(qint64 monthId)
{
    QSet<qint64> out;
    const QHash<qint64, BatchActivity> all = monthActivities(monthId);
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        out.insert(it.key());
    return out;
}

QHash<qint64, BatchActivity> MonthStore::monthActivities(qint64 monthId)
{
    Query &q = stmt(QStringLiteral("monthActivities"), QStringLiteral(
        "SELECT Z.ID_ZDODATKOWE, Z.OPLATA, PZ.ODPIS AS POPRZEDNI_ODPIS FROM ZDODATKOWE Z "
        "LEFT JOIN ZDODATKOWE PZ ON PZ.ID_ZDODATKOWE=Z.ID_POPRZEDNI WHERE Z.ID_MIESIACP=:ID_MP"));
    q.setParam(QStringLiteral("ID_MP"), monthId);
    q.open();
    QHash<qint64, BatchActivity> out;
    for (q.first(); !q.eof(); q.next())
        out.insert(q.asInt(QStringLiteral("ID_ZDODATKOWE")),
                   BatchActivity{q.asFloat(QStringLiteral("OPLATA")), q.asFloat(QStringLiteral("POPRZEDNI_ODPIS"))});
    return out;
}

// ------------------------------------------------------------ plans

const QStringList &MonthStore::planColumns()
{
    static const QStringList columns = {
        QStringLiteral("ZYWIENIE"),   QStringLiteral("ZYWIENIEOD"), QStringLiteral("ZYWIENIEDO"), QStringLiteral("ZYWIENIEDOB"),
        QStringLiteral("S1"),         QStringLiteral("S2"),         QStringLiteral("O"),          QStringLiteral("P"),
        QStringLiteral("K"),          QStringLiteral("GODZINY"),    QStringLiteral("PROCOPSTAL"), QStringLiteral("PROCOPZYW"),
        QStringLiteral("ZWOLWYZ"),    QStringLiteral("ZOBIAD"),     QStringLiteral("ZALL"),       QStringLiteral("ZD1"),
        QStringLiteral("ZD2"),        QStringLiteral("ZD3"),        QStringLiteral("ZD4"),        QStringLiteral("ZD5"),
        QStringLiteral("ZD6"),        QStringLiteral("ZD7"),        QStringLiteral("ZD8"),        QStringLiteral("ZD9"),
        QStringLiteral("ZD10"),       QStringLiteral("STAWKA1"),    QStringLiteral("STAWKA2"),    QStringLiteral("STAWKA3"),
        QStringLiteral("STAWKA4"),    QStringLiteral("STAWKA5"),    QStringLiteral("STAWKA6"),    QStringLiteral("STAWKA7"),
        QStringLiteral("STAWKA8"),    QStringLiteral("KWSTALEJD"),  QStringLiteral("SG1"),        QStringLiteral("SG2"),
        QStringLiteral("SG3"),        QStringLiteral("SG4"),        QStringLiteral("SG5")};
    return columns;
}

namespace {

QString personName(const Query &q)
{
    return (q.asString(QStringLiteral("NAZWISKO")).trimmed() + QLatin1Char(' ')
            + q.asString(QStringLiteral("IMIE")).trimmed()).trimmed();
}

PlanValues planValues(const Query &q)
{
    PlanValues p;
    p.ID_DZIECI = q.asInt(QStringLiteral("ID_DZIECI"));
    p.name = personName(q);
    for (const QString &c : MonthStore::planColumns())
        p.columns.insert(c, q.value(c));
    return p;
}

QString planSelect(const char *alias)
{
    QStringList cols;
    for (const QString &c : MonthStore::planColumns())
        cols << QString::fromLatin1(alias) + QLatin1Char('.') + c;
    return cols.join(QStringLiteral(", "));
}

} // namespace

QList<PlanValues> MonthStore::monthPlans(int month, int year, int type, bool activeOnly)
{
    const QString key = activeOnly ? QStringLiteral("monthPlansActive") : QStringLiteral("monthPlans");
    Query &q = stmt(key, QStringLiteral("SELECT DM.ID_DZIECI, D.NAZWISKO, D.IMIE, ") + planSelect("DM") + QStringLiteral(" FROM DZIECIM DM")
                             + typeJoin("DM") + QStringLiteral(" WHERE DM.MIESIAC=:MIESIAC AND DM.ROK=:ROK")
                             + (activeOnly ? QStringLiteral(" AND D.ARCH=0 AND D.US=0") : QString())
                             + QStringLiteral(" ORDER BY DM.ID_DZIECIM"));
    q.setParam(QStringLiteral("TYP"), type);
    q.setParam(QStringLiteral("MIESIAC"), month);
    q.setParam(QStringLiteral("ROK"), year);
    q.open();
    QList<PlanValues> out;
    for (q.first(); !q.eof(); q.next())
        out << planValues(q);
    return out;
}

QList<PlanValues> MonthStore::standingPlans(int type, bool activeOnly)
{
    const QString key = activeOnly ? QStringLiteral("standingPlansActive") : QStringLiteral("standingPlans");
    Query &q = stmt(key, QStringLiteral("SELECT DMG.ID_DZIECI, D.NAZWISKO, D.IMIE, ") + planSelect("DMG") + QStringLiteral(" FROM DZIECIMG DMG")
                             + typeJoin("DMG") + (activeOnly ? QStringLiteral(" WHERE D.ARCH=0 AND D.US=0") : QString())
                             + QStringLiteral(" ORDER BY DMG.ID_DZIECI"));
    q.setParam(QStringLiteral("TYP"), type);
    q.open();
    QList<PlanValues> out;
    for (q.first(); !q.eof(); q.next())
        out << planValues(q);
    return out;
}

QSet<qint64> MonthStore::personsWithMonthRows()
{
    Query &q = stmt(QStringLiteral("personsWithMonthRows"), QStringLiteral("SELECT DISTINCT ID_DZIECI FROM DZIECIM"));
    q.open();
    QSet<qint64> out;
    for (q.first(); !q.eof(); q.next())
        out.insert(q.asInt(QStringLiteral("ID_DZIECI")));
    return out;
}

QHash<qint64, int> MonthStore::departures(int month, int year, int type)
{
    Query &q = stmt(QStringLiteral("departures"), QStringLiteral("SELECT DM.ID_DZIECI, DM.ODPIS FROM DZIECIM DM")
                                                      + typeJoin("DM")
                                                      + QStringLiteral(" WHERE DM.MIESIAC=:MIESIAC AND DM.ROK=:ROK"));
    q.setParam(QStringLiteral("TYP"), type);
    q.setParam(QStringLiteral("MIESIAC"), month);
    q.setParam(QStringLiteral("ROK"), year);
    q.open();
    QHash<qint64, int> out;
    for (q.first(); !q.eof(); q.next())
        out.insert(q.asInt(QStringLiteral("ID_DZIECI")), int(q.asInt(QStringLiteral("ODPIS"))));
    return out;
}

void MonthStore::insertMonthPlan(const PlanValues &plan, int month, int year, const std::array<QVariant, 10> &hours)
{
    QStringList cols = planColumns();
    for (int n = 1; n <= 10; ++n)
        cols << QStringLiteral("ZD%1G").arg(n);
    QStringList params;
    for (const QString &c : cols)
        params << QLatin1Char(':') + c;
    Query &q = stmt(QStringLiteral("insertMonthPlan"),
                    QStringLiteral("INSERT INTO DZIECIM (ID_DZIECI, MIESIAC, ROK, ODPIS, WYZZW, ") + cols.join(QStringLiteral(", "))
                        + QStringLiteral(") VALUES (:ID_DZIECI, :MIESIAC, :ROK, 0, 0, ") + params.join(QStringLiteral(", "))
                        + QStringLiteral(")"));
    q.setParam(QStringLiteral("ID_DZIECI"), plan.ID_DZIECI);
    q.setParam(QStringLiteral("MIESIAC"), month);
    q.setParam(QStringLiteral("ROK"), year);
    for (const QString &c : planColumns())
        q.setParam(c, plan.columns.value(c));
    for (int n = 1; n <= 10; ++n)
        q.setParam(QStringLiteral("ZD%1G").arg(n), hours[n - 1]);
    q.exec();
}

// ------------------------------------------------------------ batch reads

QList<BatchPerson> MonthStore::personsToCharge(int month, int year, int type)
{
    Query &q = stmt(QStringLiteral("personsToCharge"),
                    QStringLiteral("SELECT DM.*, D.NAZWISKO, D.IMIE FROM DZIECIM DM") + typeJoin("DM")
                        + QStringLiteral(" WHERE DM.MIESIAC=:MIESIAC AND DM.ROK=:ROK AND DM.ODPIS=0 ORDER BY DM.ID_DZIECIM"));
    q.setParam(QStringLiteral("TYP"), type);
    q.setParam(QStringLiteral("MIESIAC"), month);
    q.setParam(QStringLiteral("ROK"), year);
    q.open();
    QList<BatchPerson> out;
    out.reserve(q.recordCount());
    for (q.first(); !q.eof(); q.next()) {
        BatchPerson p;
        p.id = q.asInt(QStringLiteral("ID_DZIECI"));
        p.name = personName(q);
        p.plan = planRow(q);
        for (int n = 0; n < 10; ++n)
            p.ZD[n] = q.asInt(QStringLiteral("ZD%1").arg(n + 1));
        out << p;
    }
    return out;
}

QHash<qint64, QMap<MonthRef, PlanRow>> MonthStore::earlierPlans(const MonthRef &c, int type)
{
    Query &q = stmt(QStringLiteral("earlierPlans"),
                    QStringLiteral("SELECT DM.* FROM DZIECIM DM") + typeJoin("DM")
                        + QStringLiteral(" WHERE DM.ROK*100+DM.MIESIAC >= :LO AND DM.ROK*100+DM.MIESIAC < :HI"));
    q.setParam(QStringLiteral("TYP"), type);
    q.setParam(QStringLiteral("LO"), lowBound(c));
    q.setParam(QStringLiteral("HI"), highBound(c));
    q.open();
    QHash<qint64, QMap<MonthRef, PlanRow>> out;
    for (q.first(); !q.eof(); q.next())
        out[q.asInt(QStringLiteral("ID_DZIECI"))].insert(monthOf(q), planRow(q));
    return out;
}

QHash<qint64, MealPeriod> MonthStore::standingMealPeriods(int type)
{
    Query &q = stmt(QStringLiteral("standingMealPeriods"),
                    QStringLiteral("SELECT DMG.ID_DZIECI, DMG.ZYWIENIEOD, DMG.ZYWIENIEDO, DMG.ZYWIENIEDOB FROM DZIECIMG DMG")
                        + typeJoin("DMG"));
    q.setParam(QStringLiteral("TYP"), type);
    q.open();
    QHash<qint64, MealPeriod> out;
    for (q.first(); !q.eof(); q.next()) {
        MealPeriod p;
        p.ZYWIENIEOD = q.asDate(QStringLiteral("ZYWIENIEOD"));
        p.ZYWIENIEDO = q.asDate(QStringLiteral("ZYWIENIEDO"));
        p.ZYWIENIEDOB = q.asInt(QStringLiteral("ZYWIENIEDOB")) == 1;
        out.insert(q.asInt(QStringLiteral("ID_DZIECI")), p);
    }
    return out;
}

QHash<qint64, QMap<MonthRef, PriorCharge>> MonthStore::earlierCharges(const MonthRef &c)
{
    // Only the regular rows: a departing employee's settlement is a row of its own.
    Query &q = stmt(QStringLiteral("earlierCharges"), QStringLiteral(
        "SELECT ID_DZIECI, MIESIAC, ROK, RAZEMPL, WYZPL, STALAPL, STALANB, STALAINNE, ZYWZAL, STALAZAL, ODSETKIPL, DATAPL "
        "FROM NALEZNOSC WHERE COALESCE(ODCH,0)=0 AND ROK*100+MIESIAC >= :LO AND ROK*100+MIESIAC < :HI "
        "ORDER BY ID_NALEZNOSC"));
    q.setParam(QStringLiteral("LO"), lowBound(c));
    q.setParam(QStringLiteral("HI"), highBound(c));
    q.open();
    QHash<qint64, QMap<MonthRef, PriorCharge>> out;
    for (q.first(); !q.eof(); q.next()) {
        QMap<MonthRef, PriorCharge> &person = out[q.asInt(QStringLiteral("ID_DZIECI"))];
        const MonthRef m = monthOf(q);
        if (person.contains(m))
            continue; // the first row of a month, as a lookup of it would give
        PriorCharge p;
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
        person.insert(m, p);
    }
    return out;
}

QHash<qint64, QMap<MonthRef, QList<Payment>>> MonthStore::earlierPayments(const MonthRef &c)
{
    Query &q = stmt(QStringLiteral("earlierPayments"), QStringLiteral(
        "SELECT N.ID_DZIECI, N.MIESIAC, N.ROK, W.KWOTA, W.ODSETKI, W.WPLATASTALA FROM WPLATY W "
        "JOIN NALEZNOSC N ON N.ID_NALEZNOSC=W.ID_NALEZNOSC WHERE COALESCE(N.ODCH,0)=0 "
        "AND N.ROK*100+N.MIESIAC >= :LO AND N.ROK*100+N.MIESIAC < :HI ORDER BY W.ID_WPLATY"));
    q.setParam(QStringLiteral("LO"), lowBound(c));
    q.setParam(QStringLiteral("HI"), highBound(c));
    q.open();
    QHash<qint64, QMap<MonthRef, QList<Payment>>> out;
    for (q.first(); !q.eof(); q.next()) {
        Payment p;
        p.KWOTA = q.asFloat(QStringLiteral("KWOTA"));
        p.ODSETKI = q.asFloat(QStringLiteral("ODSETKI"));
        p.WPLATASTALA = q.asFloat(QStringLiteral("WPLATASTALA"));
        out[q.asInt(QStringLiteral("ID_DZIECI"))][monthOf(q)] << p;
    }
    return out;
}

QHash<qint64, QMap<MonthRef, BatchAbsence>> MonthStore::absences(const MonthRef &c)
{
    QHash<qint64, QMap<MonthRef, BatchAbsence>> out;
    Query &t = stmt(QStringLiteral("absenceTotals"), QStringLiteral(
        "SELECT * FROM OBECNOSCR WHERE ROK*100+MIESIAC >= :LO AND ROK*100+MIESIAC <= :HI"));
    t.setParam(QStringLiteral("LO"), lowBound(c));
    t.setParam(QStringLiteral("HI"), highBound(c));
    t.open();
    for (t.first(); !t.eof(); t.next()) {
        BatchAbsence &a = out[t.asInt(QStringLiteral("ID_DZIECI"))][monthOf(t)];
        if (a.totals)
            continue;
        a.totals = true;
        a.N = int(t.asInt(QStringLiteral("NIEOBECNOSC")));
        a.O = int(t.asInt(QStringLiteral("ODLICZENIE")));
        a.OS = int(t.asInt(QStringLiteral("ODLICZENIES")));
        for (int i = 0; i < 5; ++i)
            a.GS[i] = t.asFloat(QStringLiteral("ODLICZONEGS%1").arg(i + 1));
    }
    Query &d = stmt(QStringLiteral("absenceMarks"), QStringLiteral(
        "SELECT ID_DZIECI, DZIEN, MIESIAC, ROK, NIEOBECNOSC, ODLICZENIE FROM OBECNOSC "
        "WHERE ROK*100+MIESIAC >= :LO AND ROK*100+MIESIAC <= :HI AND (NIEOBECNOSC=1 OR ODLICZENIE=1)"));
    d.setParam(QStringLiteral("LO"), lowBound(c));
    d.setParam(QStringLiteral("HI"), highBound(c));
    d.open();
    for (d.first(); !d.eof(); d.next()) {
        BatchAbsence &a = out[d.asInt(QStringLiteral("ID_DZIECI"))][monthOf(d)];
        const int day = int(d.asInt(QStringLiteral("DZIEN")));
        if (d.asInt(QStringLiteral("NIEOBECNOSC")) == 1)
            a.absentDays << day;
        if (d.asInt(QStringLiteral("ODLICZENIE")) == 1)
            a.deductedDays << day;
    }
    return out;
}

QHash<qint64, float> MonthStore::openArrears()
{
    Query &q = stmt(QStringLiteral("openArrears"), QStringLiteral(
        "SELECT ID_DZIECI, SUM(KWOTA-KWOTA_UREGULOWANA) AS OTWARTE FROM ZALEGLOSC GROUP BY ID_DZIECI"));
    q.open();
    QHash<qint64, float> out;
    for (q.first(); !q.eof(); q.next())
        out.insert(q.asInt(QStringLiteral("ID_DZIECI")), q.asFloat(QStringLiteral("OTWARTE")));
    return out;
}

QHash<qint64, QSet<QDate>> MonthStore::arrearsDates()
{
    Query &q = stmt(QStringLiteral("arrearsDates"), QStringLiteral("SELECT ID_DZIECI, DATA_POWSTANIA FROM ZALEGLOSC"));
    q.open();
    QHash<qint64, QSet<QDate>> out;
    for (q.first(); !q.eof(); q.next())
        out[q.asInt(QStringLiteral("ID_DZIECI"))].insert(q.asDate(QStringLiteral("DATA_POWSTANIA")));
    return out;
}

// ------------------------------------------------------------ batch writes

void MonthStore::insertCharge(qint64 person, const MonthRef &c, const ChargeRow &r)
{
    Query &q = stmt(QStringLiteral("insertCharge"), QStringLiteral(
        "INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, DOD, DNIOB, DNINB, DNINZ, DNINSA, STALAKOR, STALANB, "
        "STALAINNE, STALAPL, WYZYW, WYZKOR, WYZNB, WYZPL, ODSETKIPL, ODSETZYW, ODSETSTAL, ZAL, ZYWZAL, STALAZAL, "
        "RAZEMPL, DATAPL, WPLATA, ODCH, ZOBIAD, ZALL, BIEZ, ODPISOPS, DNIZYW) VALUES (:ID_DZIECI, :MIESIAC, :ROK, "
        ":DOD, :DNIOB, :DNINB, :DNINZ, :DNINSA, :STALAKOR, :STALANB, :STALAINNE, :STALAPL, :WYZYW, :WYZKOR, :WYZNB, "
        ":WYZPL, :ODSETKIPL, :ODSETZYW, :ODSETSTAL, :ZAL, :ZYWZAL, :STALAZAL, :RAZEMPL, :DATAPL, 0, 0, :ZOBIAD, "
        ":ZALL, :BIEZ, :ODPISOPS, :DNIZYW)"));
    q.setParam(QStringLiteral("ID_DZIECI"), person);
    q.setParam(QStringLiteral("MIESIAC"), c.MIESIAC);
    q.setParam(QStringLiteral("ROK"), c.ROK);
    const std::pair<const char *, float> amounts[] = {
        {"DOD", r.DOD},         {"STALAKOR", r.STALAKOR}, {"STALANB", r.STALANB},     {"STALAINNE", r.STALAINNE},
        {"STALAPL", r.STALAPL}, {"WYZYW", r.WYZYW},       {"WYZKOR", r.WYZKOR},       {"WYZNB", r.WYZNB},
        {"WYZPL", r.WYZPL},     {"ODSETKIPL", r.ODSETKIPL}, {"ODSETZYW", r.ODSETZYW}, {"ODSETSTAL", r.ODSETSTAL},
        {"ZAL", r.ZAL},         {"ZYWZAL", r.ZYWZAL},     {"STALAZAL", r.STALAZAL},   {"RAZEMPL", r.RAZEMPL},
        {"ZOBIAD", r.ZOBIAD},   {"ZALL", r.ZALL},         {"BIEZ", r.BIEZ},           {"ODPISOPS", r.ODPISOPS}};
    for (const auto &a : amounts)
        q.setParam(QString::fromLatin1(a.first), money(a.second));
    q.setParam(QStringLiteral("DNIOB"), r.DNIOB);
    q.setParam(QStringLiteral("DNINB"), r.DNINB);
    q.setParam(QStringLiteral("DNINZ"), r.DNINZ);
    q.setParam(QStringLiteral("DNINSA"), r.DNINSA);
    q.setParam(QStringLiteral("DNIZYW"), r.DNIZYW);
    q.setParam(QStringLiteral("DATAPL"), r.DATAPL);
    q.exec();
}

void MonthStore::deleteMonthArrearsOf(qint64 monthId, qint64 person)
{
    Query &q = stmt(QStringLiteral("deleteMonthArrearsOf"),
                    QStringLiteral("DELETE FROM ZALEGLOSC WHERE ID_MIESIACP=:ID_MIESIACP AND ID_DZIECI=:ID_DZIECI"));
    q.setParam(QStringLiteral("ID_MIESIACP"), monthId);
    q.setParam(QStringLiteral("ID_DZIECI"), person);
    q.exec();
}

void MonthStore::insertArrears(qint64 person, qint64 monthId, float amount, const QDate &arisen)
{
    Query &q = stmt(QStringLiteral("insertArrears"), QStringLiteral(
        "INSERT INTO ZALEGLOSC (KWOTA, KWOTA_UREGULOWANA, DATA_POWSTANIA, ID_DZIECI, ID_MIESIACP, ID_WPLATY) "
        "VALUES (:K, 0, :DP, :ID, :ID_MP, 0)"));
    q.setParam(QStringLiteral("K"), money(amount));
    q.setParam(QStringLiteral("DP"), arisen);
    q.setParam(QStringLiteral("ID"), person);
    q.setParam(QStringLiteral("ID_MP"), monthId);
    q.exec();
}

// ------------------------------------------------------------ deleting a month

LatestMonth MonthStore::latestMonth(int type)
{
    Query &q = stmt(QStringLiteral("latestMonth"), QStringLiteral(
        "SELECT FIRST 1 ID_MIESIACP, MIESIAC, ROK FROM MIESIACP WHERE TYPG=:TYPG ORDER BY ROK DESC, MIESIAC DESC"));
    q.setParam(QStringLiteral("TYPG"), type);
    q.open();
    LatestMonth m;
    if (!q.isEmpty()) {
        m.id = q.asInt(QStringLiteral("ID_MIESIACP"));
        m.month = int(q.asInt(QStringLiteral("MIESIAC")));
        m.year = int(q.asInt(QStringLiteral("ROK")));
    }
    return m;
}

void MonthStore::deleteMonthOwnRows(const LatestMonth &m, int type)
{
    const auto run = [this](const QString &key, const QString &sql, const QList<QPair<QString, QVariant>> &params) {
        Query &q = stmt(key, sql);
        for (const auto &p : params)
            q.setParam(p.first, p.second);
        q.exec();
    };
    const QVariant id = m.id;
    run(QStringLiteral("deleteBands"), QStringLiteral("DELETE FROM STAWKI_GODZ WHERE ID_MIESIACP=:ID_MIESIACP"),
        {{QStringLiteral("ID_MIESIACP"), id}});
    run(QStringLiteral("deleteMonthArrears"), QStringLiteral("DELETE FROM ZALEGLOSC WHERE ID_MIESIACP=:ID_MIESIACP"),
        {{QStringLiteral("ID_MIESIACP"), id}});
    // The copies made for the month go; what was entered for it in the catalogue
    // waits again for the next month opened.
    run(QStringLiteral("deleteActivityCopies"),
        QStringLiteral("DELETE FROM ZDODATKOWE WHERE ID_MIESIACP=:ID_MP AND ID_POPRZEDNI IS NOT NULL"),
        {{QStringLiteral("ID_MP"), id}});
    run(QStringLiteral("releaseActivities"), QStringLiteral("UPDATE ZDODATKOWE SET ID_MIESIACP=0 WHERE ID_MIESIACP=:ID_MP"),
        {{QStringLiteral("ID_MP"), id}});
    run(QStringLiteral("deleteMonthRow"), QStringLiteral("DELETE FROM MIESIACP WHERE ID_MIESIACP=:ID_MIESIACP"),
        {{QStringLiteral("ID_MIESIACP"), id}});
    run(QStringLiteral("deleteDaysOff"),
        QStringLiteral("DELETE FROM KALENDARZ WHERE ROK=:ROK AND MIESIAC=:MIESIAC AND TYPG=:TYPGR"),
        {{QStringLiteral("ROK"), m.year}, {QStringLiteral("MIESIAC"), m.month}, {QStringLiteral("TYPGR"), type}});
}

QList<qint64> MonthStore::personsOfMonth(const LatestMonth &m, int type)
{
    // A month row belongs to the month of the person's present type, or to this
    // month when no other type has the same month open (the person has moved).
    Query &q = stmt(QStringLiteral("personsOfMonth"), QStringLiteral(
        "SELECT DM.ID_DZIECI, G.TYP, (SELECT COUNT(*) FROM MIESIACP MP WHERE MP.MIESIAC=DM.MIESIAC AND MP.ROK=DM.ROK "
        "AND MP.TYPG=G.TYP) AS OTWARTY FROM DZIECIM DM JOIN DZIECI D ON D.ID_DZIECI=DM.ID_DZIECI "
        "LEFT JOIN GRUPA G ON G.ID_GRUPA=D.ID_GRUPA WHERE DM.MIESIAC=:MIESIAC AND DM.ROK=:ROK"));
    q.setParam(QStringLiteral("MIESIAC"), m.month);
    q.setParam(QStringLiteral("ROK"), m.year);
    q.open();
    QList<qint64> out;
    for (q.first(); !q.eof(); q.next()) {
        const bool ownType = q.asInt(QStringLiteral("TYP")) == type;
        if (ownType || q.asInt(QStringLiteral("OTWARTY")) == 0)
            out << q.asInt(QStringLiteral("ID_DZIECI"));
    }
    return out;
}

void MonthStore::deletePersonMonth(qint64 person, const LatestMonth &m)
{
    for (const char *table : {"DZIECIM", "OBECNOSC", "OBECNOSCR"}) {
        Query &q = stmt(QStringLiteral("deletePerson") + QLatin1String(table),
                        QStringLiteral("DELETE FROM %1 WHERE ID_DZIECI=:ID_DZIECI AND ROK=:ROK AND MIESIAC=:MIESIAC")
                            .arg(QLatin1String(table)));
        q.setParam(QStringLiteral("ID_DZIECI"), person);
        q.setParam(QStringLiteral("ROK"), m.year);
        q.setParam(QStringLiteral("MIESIAC"), m.month);
        q.exec();
    }
}

void MonthStore::takeBackPaymentsCoverage(qint64 person, const LatestMonth &m)
{
    // Every payment on every charges row of the month, the settlement row of a
    // departing employee included.
    Query &q = stmt(QStringLiteral("paymentsCoverage"), QStringLiteral(
        "SELECT O.ID_ZALEGLOSC, O.KWOTA_POKRYCIA FROM ODSETKI O JOIN WPLATY W ON W.ID_WPLATY=O.ID_WPLATY "
        "JOIN NALEZNOSC N ON N.ID_NALEZNOSC=W.ID_NALEZNOSC WHERE N.ID_DZIECI=:ID_DZIECI AND N.ROK=:ROK AND N.MIESIAC=:MIESIAC"));
    q.setParam(QStringLiteral("ID_DZIECI"), person);
    q.setParam(QStringLiteral("ROK"), m.year);
    q.setParam(QStringLiteral("MIESIAC"), m.month);
    q.open();
    QList<QPair<qint64, QVariant>> coverage;
    for (q.first(); !q.eof(); q.next())
        coverage << qMakePair(q.asInt(QStringLiteral("ID_ZALEGLOSC")), q.value(QStringLiteral("KWOTA_POKRYCIA")));
    for (const auto &c : coverage) {
        Query &u = stmt(QStringLiteral("takeBack"), QStringLiteral(
            "UPDATE ZALEGLOSC SET KWOTA_UREGULOWANA=KWOTA_UREGULOWANA-:K WHERE ID_ZALEGLOSC=:ID_ZA"));
        u.setParam(QStringLiteral("K"), c.second);
        u.setParam(QStringLiteral("ID_ZA"), c.first);
        u.exec();
    }
}

void MonthStore::deletePersonCharges(qint64 person, const LatestMonth &m)
{
    const QList<QPair<QString, QString>> statements = {
        {QStringLiteral("deletePaymentInterest"),
         QStringLiteral("DELETE FROM ODSETKI WHERE ID_WPLATY IN (SELECT W.ID_WPLATY FROM WPLATY W JOIN NALEZNOSC N ON "
                        "N.ID_NALEZNOSC=W.ID_NALEZNOSC WHERE N.ID_DZIECI=:ID_DZIECI AND N.ROK=:ROK AND N.MIESIAC=:MIESIAC)")},
        {QStringLiteral("deletePayments"),
         QStringLiteral("DELETE FROM WPLATY WHERE ID_NALEZNOSC IN (SELECT ID_NALEZNOSC FROM NALEZNOSC WHERE "
                        "ID_DZIECI=:ID_DZIECI AND ROK=:ROK AND MIESIAC=:MIESIAC)")},
        {QStringLiteral("deleteCharges"),
         QStringLiteral("DELETE FROM NALEZNOSC WHERE ID_DZIECI=:ID_DZIECI AND ROK=:ROK AND MIESIAC=:MIESIAC")}};
    for (const auto &s : statements) {
        Query &q = stmt(s.first, s.second);
        q.setParam(QStringLiteral("ID_DZIECI"), person);
        q.setParam(QStringLiteral("ROK"), m.year);
        q.setParam(QStringLiteral("MIESIAC"), m.month);
        q.exec();
    }
}
