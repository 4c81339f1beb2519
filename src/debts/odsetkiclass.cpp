#include "odsetkiclass.h"
#include "statements.h"
#include "wplataclass.h"
#include "core/interest.h"
#include "db/tdb.h"

namespace {

struct OpenRow
{
    qint32 arrearsId;
    qint32 personId;
    qint32 monthId;
    float openAmount;
    QDate arisen;
};

} // namespace

odsetkiClass::odsetkiClass(float rate, int interestRounding, const QDate &today)
    : rate(rate), interestRounding(interestRounding), today(today), arrears(std::make_unique<zaleglosc>())
{
}

float odsetkiClass::settleInterest(qint32 personId, qint32 paymentId, bool quarterClose,
                                   float paymentAmount, const QDate &paymentDate)
{
    totalInterest = 0;
    Query *open = DB->Query15;
    openStatement(open,
                  QStringLiteral("SELECT * FROM ZALEGLOSC WHERE KWOTA-KWOTA_UREGULOWANA>0 AND ID_DZIECI=:ID "
                                 "ORDER BY ID_ZALEGLOSC"),
                  {{QStringLiteral("ID"), personId}});
    QVector<OpenRow> rows;
    QVector<OpenArrears> arithmetic;
    for (open->first(); !open->eof(); open->next()) {
        OpenRow r;
        r.arrearsId = static_cast<qint32>(open->asInt(QStringLiteral("ID_ZALEGLOSC")));
        r.personId = static_cast<qint32>(open->asInt(QStringLiteral("ID_DZIECI")));
        r.monthId = static_cast<qint32>(open->asInt(QStringLiteral("ID_MIESIACP")));
        r.openAmount = (open->asDecimal(QStringLiteral("KWOTA")) - open->asDecimal(QStringLiteral("KWOTA_UREGULOWANA"))).toFloat();
        r.arisen = open->asDate(QStringLiteral("DATA_POWSTANIA"));
        rows.append(r);
        arithmetic.append({r.openAmount, r.arisen});
    }

    wplataClass payment(quarterClose ? 0.f : paymentAmount, quarterClose ? today : paymentDate);
    const SettlementOutcome plan = settleArrears(arithmetic, quarterClose, payment.amount,
                                                 payment.paymentDate, today, rate, interestRounding);

    for (int i = 0; i < rows.size(); ++i) {
        const OpenRow &row = rows.at(i);
        const ArrearsOutcome &out = plan.rows.at(i);
        arrears->amount = row.openAmount;
        arrears->arisenDate = row.arisen;
        arrears->personId = row.personId;
        arrears->monthId = row.monthId;
        arrears->daysOverdue = out.days;
        arrears->coveredAmount = out.covered;
        if (out.earns)
            interest = out.interest;
        if (out.writesRow) {
            addInterestRow(row.arrearsId, paymentId, out.interest, rate, out.covered, out.days);
        } else if (!quarterClose && out.covered > 0) {
            // Coverage that earned no interest (paid on time, rate 0) is recorded
            // too, so that correcting or deleting the payment takes all of it back.
            addInterestRow(row.arrearsId, paymentId, 0.f, rate, out.covered, out.days);
        }
        if (quarterClose) {
            execStatement(DB->Query1, QStringLiteral("UPDATE ODSETKI SET KWART=1 WHERE ID_ZALEGLOSC=:IDZ"),
                          {{QStringLiteral("IDZ"), row.arrearsId}});
            // The interest restarts from the day it was counted to.
            execStatement(DB->Query1,
                          QStringLiteral("UPDATE ZALEGLOSC SET DATA_POWSTANIA=:DZIS WHERE ID_ZALEGLOSC=:IDZ"),
                          {{QStringLiteral("DZIS"), today}, {QStringLiteral("IDZ"), row.arrearsId}});
        } else {
            arrears->adjustSettled(row.arrearsId, true);
        }
        payment.amount = out.left;
    }
    totalInterest = plan.total;
    return totalInterest;
}

void odsetkiClass::addInterestRow(qint32 arrearsId, qint32 paymentId, float interest, float rate,
                                  float coveredAmount, qint32 days)
{
    execStatement(DB->Query19,
                  QStringLiteral("INSERT INTO ODSETKI(ID_ZALEGLOSC,ID_WPLATY,KWOTA,OPROCENTOWANIE,KWOTA_POKRYCIA,"
                                 "DNI_ZAL) VALUES(:ID_Z,:ID_W,:K,:O,:K_P,:D_Z)"),
                  {{QStringLiteral("ID_Z"), arrearsId},
                   {QStringLiteral("ID_W"), paymentId},
                   {QStringLiteral("K"), amountParam(interest)},
                   {QStringLiteral("O"), amountParam(rate, 4)},
                   {QStringLiteral("K_P"), amountParam(coveredAmount)},
                   {QStringLiteral("D_Z"), days}});
}

void deletePaymentInterest(qint32 paymentId)
{
    if (paymentId != 0) {
        execStatement(DB->Query19, QStringLiteral("DELETE FROM ODSETKI WHERE ID_WPLATY=:IDW"),
                      {{QStringLiteral("IDW"), paymentId}});
        return;
    }
    execStatement(DB->Query19,
                  QStringLiteral("DELETE FROM ODSETKI WHERE ID_ZALEGLOSC NOT IN(SELECT ID_ZALEGLOSC FROM ZALEGLOSC)"));
    execStatement(DB->Query19,
                  QStringLiteral("DELETE FROM ODSETKI O WHERE O.ID_WPLATY<>0 AND NOT EXISTS"
                                 "(SELECT 1 FROM WPLATY W WHERE W.ID_WPLATY=O.ID_WPLATY)"));
}
