#include "monthstore.h"
#include "db/connection.h"
#include "db/query.h"

namespace {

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

QHash<qint64, int> MonthStore::groupTypes()
{
    Query &q = stmt(QStringLiteral("groupTypes"), QStringLiteral("SELECT ID_GRUPA, TYP FROM GRUPA"));
    q.open();
    QHash<qint64, int> out;
    for (q.first(); !q.eof(); q.next())
        out.insert(q.asInt(QStringLiteral("ID_GRUPA")), int(q.asInt(QStringLiteral("TYP"))));
    return out;
}

QList<qint64> MonthStore::markedOn(int day, int month, int year)
{
    Query &q = stmt(QStringLiteral("markedOn"), QStringLiteral(
        "SELECT DISTINCT ID_DZIECI FROM OBECNOSC WHERE DZIEN=:DZIEN AND MIESIAC=:MIESIAC AND ROK=:ROK"));
    q.setParam(QStringLiteral("DZIEN"), day);
    q.setParam(QStringLiteral("MIESIAC"), month);
    q.setParam(QStringLiteral("ROK"), year);
    q.open();
    QList<qint64> out;
    for (q.first(); !q.eof(); q.next())
        out << q.asInt(QStringLiteral("ID_DZIECI"));
    return out;
}

void MonthStore::deleteMarksOn(qint64 person, int day, int month, int year)
{
    Query &q = stmt(QStringLiteral("deleteMarksOn"), QStringLiteral(
        "DELETE FROM OBECNOSC WHERE ID_DZIECI=:ID_DZIECI AND DZIEN=:DZIEN AND MIESIAC=:MIESIAC AND ROK=:ROK"));
    q.setParam(QStringLiteral("ID_DZIECI"), person);
    q.setParam(QStringLiteral("DZIEN"), day);
    q.setParam(QStringLiteral("MIESIAC"), month);
    q.setParam(QStringLiteral("ROK"), year);
    q.exec();
}

void MonthStore::deleteAbsences(qint64 person, int month, int year)
{
    for (const char *table : {"OBECNOSC", "OBECNOSCR"}) {
        Query &q = stmt(QStringLiteral("deleteAbsences") + QLatin1String(table),
                        QStringLiteral("DELETE FROM %1 WHERE ID_DZIECI=:ID_DZIECI AND ROK=:ROK AND MIESIAC=:MIESIAC")
                            .arg(QLatin1String(table)));
        q.setParam(QStringLiteral("ID_DZIECI"), person);
        q.setParam(QStringLiteral("ROK"), year);
        q.setParam(QStringLiteral("MIESIAC"), month);
        q.exec();
    }
}

void MonthStore::removeMonthActivities(qint64 monthId)
{
    // The copies made for the month go; what was entered for it in the catalogue
    // waits again for the next month opened.
    Query &d = stmt(QStringLiteral("deleteActivityCopies"),
                    QStringLiteral("DELETE FROM ZDODATKOWE WHERE ID_MIESIACP=:ID_MP AND ID_POPRZEDNI IS NOT NULL"));
    d.setParam(QStringLiteral("ID_MP"), monthId);
    d.exec();
    Query &u = stmt(QStringLiteral("releaseActivities"),
                    QStringLiteral("UPDATE ZDODATKOWE SET ID_MIESIACP=0 WHERE ID_MIESIACP=:ID_MP"));
    u.setParam(QStringLiteral("ID_MP"), monthId);
    u.exec();
}

int MonthStore::absenceMode(int type)
{
    Query &q = stmt(QStringLiteral("absenceMode"), QStringLiteral("SELECT RODZAJ FROM USTAW WHERE GR=:GR"));
    q.setParam(QStringLiteral("GR"), type);
    q.open();
    return q.isEmpty() ? 0 : int(q.asInt(QStringLiteral("RODZAJ")));
}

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

QHash<qint64, QMap<MonthRef, BatchAbsence>> MonthStore::absences(const QList<MonthRef> &months)
{
    QHash<qint64, QMap<MonthRef, BatchAbsence>> out;
    for (const MonthRef &m : months)
        absencesOf(m, out);
    return out;
}

void MonthStore::absencesOf(const MonthRef &m, QHash<qint64, QMap<MonthRef, BatchAbsence>> &out)
{
    Query &t = stmt(QStringLiteral("absenceTotals"), QStringLiteral(
        "SELECT * FROM OBECNOSCR WHERE MIESIAC=:MIESIAC AND ROK=:ROK"));
    t.setParam(QStringLiteral("MIESIAC"), m.MIESIAC);
    t.setParam(QStringLiteral("ROK"), m.ROK);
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
        "WHERE MIESIAC=:MIESIAC AND ROK=:ROK AND (NIEOBECNOSC=1 OR ODLICZENIE=1)"));
    d.setParam(QStringLiteral("MIESIAC"), m.MIESIAC);
    d.setParam(QStringLiteral("ROK"), m.ROK);
    d.open();
    for (d.first(); !d.eof(); d.next()) {
        BatchAbsence &a = out[d.asInt(QStringLiteral("ID_DZIECI"))][monthOf(d)];
        const int day = int(d.asInt(QStringLiteral("DZIEN")));
        if (d.asInt(QStringLiteral("NIEOBECNOSC")) == 1)
            a.absentDays << day;
        if (d.asInt(QStringLiteral("ODLICZENIE")) == 1)
            a.deductedDays << day;
    }
}
