#include "interestforeveryone.h"
#include "odsetkiclass.h"
#include "statements.h"
#include "core/messages.h"
#include "ui/dbguard.h"
#include "db/tdb.h"
#include "ui/interestreport.h"
#include "ui/reportpreview.h"
#include "ui/tmainbase.h"

#include <QSet>

namespace {

struct LatestMonth
{
    qint32 type;
    qint32 year;
    qint32 month;
    float rate;
};

struct PersonMonth
{
    qint32 personId;
    qint32 year;
    qint32 month;
};

// The latest month of each group type: no month of the type is later in year
// and month.
QVector<LatestMonth> readLatestMonths()
{
    Query *q = DB->Query18;
    openStatement(q, QStringLiteral("SELECT M.TYPG, M.ROK, M.MIESIAC, M.ODSETKI FROM MIESIACP M "
                                    "WHERE NOT EXISTS(SELECT 1 FROM MIESIACP L WHERE L.TYPG=M.TYPG AND "
                                    "(L.ROK>M.ROK OR (L.ROK=M.ROK AND L.MIESIAC>M.MIESIAC))) "
                                    "ORDER BY M.TYPG, M.ID_MIESIACP"));
    QVector<LatestMonth> months;
    QSet<qint32> types;
    for (q->first(); !q->eof(); q->next()) {
        const auto type = static_cast<qint32>(q->asInt(QStringLiteral("TYPG")));
        if (types.contains(type))
            continue; // a month opened twice for one type: its first row holds
        types.insert(type);
        months.append({type, static_cast<qint32>(q->asInt(QStringLiteral("ROK"))),
                       static_cast<qint32>(q->asInt(QStringLiteral("MIESIAC"))),
                       q->asFloat(QStringLiteral("ODSETKI"))});
    }
    return months;
}

// The persons of a month whose present group is of the month's type.
QVector<PersonMonth> readPersons(const LatestMonth &m)
{
    Query *q = DB->Query17;
    openStatement(q, QStringLiteral("SELECT DM.ID_DZIECI, DM.ROK, DM.MIESIAC FROM DZIECIM DM, DZIECI D, GRUPA G "
                                    "WHERE DM.MIESIAC=:MIESIAC AND DM.ROK=:ROK AND DM.ID_DZIECI=D.ID_DZIECI "
                                    "AND D.ID_GRUPA=G.ID_GRUPA AND G.TYP=:TYPG"),
                  {{QStringLiteral("MIESIAC"), m.month}, {QStringLiteral("ROK"), m.year},
                   {QStringLiteral("TYPG"), m.type}});
    QVector<PersonMonth> persons;
    for (q->first(); !q->eof(); q->next())
        persons.append({static_cast<qint32>(q->asInt(QStringLiteral("ID_DZIECI"))),
                        static_cast<qint32>(q->asInt(QStringLiteral("ROK"))),
                        static_cast<qint32>(q->asInt(QStringLiteral("MIESIAC")))});
    return persons;
}

void chargeQuarterInterest()
{
    QSet<qint32> settled;
    const OpenArrearsByPerson open = readOpenArrears();
    for (const LatestMonth &month : readLatestMonths()) {
        odsetkiClass settlement(month.rate);
        settlement.openArrears = &open;
        for (const PersonMonth &p : readPersons(month)) {
            if (settled.contains(p.personId))
                continue;
            settled.insert(p.personId);
            const float total = settlement.settleInterest(p.personId, 0, true);
            // A run that charged a person nothing leaves his charges row alone, so a
            // second run on the same day keeps what the first one charged.
            if (total <= 0)
                continue;
            execStatement(DB->Query3,
                          QStringLiteral("UPDATE NALEZNOSC SET ODSETKIPL=:OD, RAZEMPL=RAZEMPL+:OD "
                                         "WHERE ID_DZIECI=:IDD AND ROK=:ROK AND MIESIAC=:MIESIAC"),
                          {{QStringLiteral("OD"), amountParam(total)},
                           {QStringLiteral("IDD"), p.personId},
                           {QStringLiteral("ROK"), p.year},
                           {QStringLiteral("MIESIAC"), p.month}});
        }
    }
}

} // namespace

bool chargeInterestToEveryone()
{
    // One unit: half a run must not wait in the transaction for somebody else's commit.
    return commitUnit(chargeQuarterInterest);
}

void openInterestList()
{
    openStatement(DB->Query19,
                  QStringLiteral("SELECT D.IMIE, D.NAZWISKO, SUM(Z.KWOTA) AS ZALKWOTA, SUM(O.KWOTA) AS ODSKWOTA "
                                 "FROM DZIECI D, ZALEGLOSC Z, ODSETKI O WHERE D.ID_DZIECI=Z.ID_DZIECI "
                                 "AND O.ID_ZALEGLOSC=Z.ID_ZALEGLOSC AND O.ID_WPLATY=0 "
                                 "GROUP BY D.NAZWISKO,D.IMIE ORDER BY D.NAZWISKO, D.IMIE"));
}

ReportDocument interestPrintout()
{
    openInterestList();
    return buildInterestSummary(interestRows(*DB->Query19));
}

void Naliczwszystkim1Click()
{
    if (askYesNo(QStringLiteral("Czy chcesz naliczyć odsetki dla wszystkich osób?"), QStringLiteral("Pytanie"),
                 MsgIcon::Question)) {
        // A run that did not reach the database shows no list as if it had.
        if (!chargeInterestToEveryone())
            return;
    }
    Pokawydruk1Click();
}

void Pokawydruk1Click()
{
    ReportDocument doc;
    if (guardDb([&doc] { doc = interestPrintout(); }))
        showReportPreview(doc, Main);
}
