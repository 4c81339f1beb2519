#include "quarterclose.h"
#include "odsetkiclass.h"
#include "statements.h"
#include "db/tdb.h"

#include <QVector>

namespace {

// One person to settle: his person row of a latest month and that month's rate.
struct PersonMonth
{
    qint32 personId;
    qint32 year;
    qint32 month;
    float rate;
};

// The person rows of each type's latest month, one per person. A month opened
// twice for one type counts with its first row.
QVector<PersonMonth> readPersons()
{
    Query *q = DB->Query17;
    openStatement(q, QStringLiteral(
        "SELECT DM.ID_DZIECI, M.ROK, M.MIESIAC, M.ODSETKI FROM MIESIACP M "
        "JOIN DZIECIM DM ON DM.ROK=M.ROK AND DM.MIESIAC=M.MIESIAC "
        "LEFT JOIN DZIECI D ON D.ID_DZIECI=DM.ID_DZIECI "
        "LEFT JOIN GRUPA G ON G.ID_GRUPA=D.ID_GRUPA "
        "WHERE NOT EXISTS(SELECT 1 FROM MIESIACP L WHERE L.TYPG=M.TYPG AND "
        "(L.ROK>M.ROK OR (L.ROK=M.ROK AND L.MIESIAC>M.MIESIAC))) "
        "ORDER BY DM.ID_DZIECI, M.ROK DESC, M.MIESIAC DESC, "
        "CASE WHEN G.TYP=M.TYPG THEN 0 ELSE 1 END, M.TYPG, M.ID_MIESIACP"));
    QVector<PersonMonth> persons;
    for (q->first(); !q->eof(); q->next()) {
        const auto person = static_cast<qint32>(q->asInt(QStringLiteral("ID_DZIECI")));
        if (!persons.isEmpty() && persons.constLast().personId == person)
            continue; // the first of the person's rows holds
        persons.append({person, static_cast<qint32>(q->asInt(QStringLiteral("ROK"))),
                        static_cast<qint32>(q->asInt(QStringLiteral("MIESIAC"))),
                        q->asFloat(QStringLiteral("ODSETKI"))});
    }
    return persons;
}

} // namespace

void chargeQuarterInterest(int interestRounding, const QDate &today)
{
    odsetkiClass settlement(0, interestRounding, today);
    for (const PersonMonth &p : readPersons()) {
        settlement.rate = p.rate;
        const float total = settlement.settleInterest(p.personId, 0, true);
        // A person charged nothing keeps his charges row, so a second close on
        // the same day leaves what the first one charged.
        if (total <= 0)
            continue;
        // Both take the interest: a second close in the same month adds to what
        // the first one charged, in the total and in the interest alike.
        execStatement(DB->Query3,
                      QStringLiteral("UPDATE NALEZNOSC SET ODSETKIPL=COALESCE(ODSETKIPL,0)+:OD, "
                                     "RAZEMPL=COALESCE(RAZEMPL,0)+:OD "
                                     "WHERE ID_DZIECI=:IDD AND ROK=:ROK AND MIESIAC=:MIESIAC"),
                      {{QStringLiteral("OD"), amountParam(total)},
                       {QStringLiteral("IDD"), p.personId},
                       {QStringLiteral("ROK"), p.year},
                       {QStringLiteral("MIESIAC"), p.month}});
    }
}
