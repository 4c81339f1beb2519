/*
 * Checks PaymentsData: the table round trip, and that the payments of one charges row come back
 * complete, in order and without those of another. Both tests work on a TempDatabase of their own.
 */
#include "tablecheck.h"
#include "seed.h"
#include "tempdatabase.h"

class TestPaymentsData : public QObject
{
    Q_OBJECT
private slots:
    void table()
    {
        TempDatabase db;
        checkTable<PaymentsData, PaymentRow>(db.db(), {paymentRowMap(), &PaymentsData::load, &PaymentsData::insert,
                                                       &PaymentsData::update, &PaymentsData::remove});
    }

    void paymentsOfACharge()
    {
        TempDatabase db;
        Seed seed(db.db());
        const qint64 anna = seed.person(seed.group(1), QStringLiteral("Anna"), QStringLiteral("Nowak"));
        const qint64 march = seed.charges(anna, 3, 2024);
        const qint64 april = seed.charges(anna, 4, 2024);
        const qint64 first = seed.payment(march, QStringLiteral("100,00"), QDate(2024, 3, 10));
        // Written between the two March payments, so its key lies between theirs and only the
        // charges key can keep it out.
        seed.payment(april, QStringLiteral("5,00"), QDate(2024, 4, 10));
        const qint64 second = seed.payment(march, QStringLiteral("20,50"), QDate(2024, 3, 12));
        const QList<PaymentRow> rows = DB->data().payments().forCharges(march);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).ID_WPLATY, first);
        QCOMPARE(rows.at(1).ID_WPLATY, second);
        QCOMPARE(rows.at(1).KWOTA->toMoney(), QStringLiteral("20,50"));
        QCOMPARE(rows.at(1).DATA, QDate(2024, 3, 12));
        // Neither column was passed to seed.payment: NRA reads back as 0, while MASOWA stays NULL.
        QCOMPARE(*rows.at(1).NRA, 0);
        QVERIFY(rows.at(1).MASOWA.isNull());
    }
};

QTEST_GUILESS_MAIN(TestPaymentsData)
#include "test_paymentsdata.moc"
