// Two workstations on one database: a month of a type is opened and charged
// once, and a payment never slips between the charge run's reads and its
// commit. The other workstation is a second attachment with its own data
// modules; this one works the new-month window.
#include "monthsfixture.h"
#include "data/billinglock.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "debts/quarterclose.h"
#include "payments/bankimport.h"
#include "payments/registration.h"

#include <QThread>
#include <thread>

namespace {

const QString kDone = QStringLiteral("Zakończono naliczanie.");
const QString kNotOpened = QStringLiteral("Nie udało się otworzyć miesiąca; nic nie zostało zapisane.\n\n");
const QString kNotCharged = QStringLiteral("Nie udało się naliczyć miesiąca; nic nie zostało zapisane.\n\n");
const QString kOpenedElsewhere = QStringLiteral(
    "Ten miesiąc został otwarty na innym stanowisku. Zamknij okno i otwórz je ponownie, aby zobaczyć jego dane.");
const QString kBusy = QStringLiteral("Na innym stanowisku trwa właśnie otwieranie lub naliczanie miesiąca, naliczanie "
                                     "odsetek („Nalicz wszystkim”) albo zapis płatności osoby z tej grupy. Spróbuj "
                                     "ponownie za chwilę.");

} // namespace

class TestMonthConcurrency : public QObject
{
    Q_OBJECT

    std::unique_ptr<MonthsFixture> fx;
    std::unique_ptr<Connection> other;
    std::unique_ptr<DataModules> otherData;
    qint64 ala = 0, bartek = 0;

    // Bartek pays January's 250,00 on the other workstation by transfer.
    PaymentEntry bartekPaysJanuary()
    {
        PaymentEntry e;
        e.personId = bartek;
        e.chargesId = fx->scalar(QStringLiteral("SELECT ID_NALEZNOSC FROM NALEZNOSC WHERE ID_DZIECI=%1 AND MIESIAC=1")
                                     .arg(bartek))
                          .toLongLong();
        e.month = 1;
        e.year = 2013;
        e.groupType = GroupType::Kindergarten;
        e.previousPaid = Decimal(0, 2);
        e.amount = 250;
        e.date = QDate(2013, 2, 18);
        e.cash = false;
        e.noInterest = true;
        return e;
    }
    QStringList februaryBalances()
    {
        return fx->rows(QStringLiteral("SELECT ID_DZIECI, ZAL, RAZEMPL FROM NALEZNOSC WHERE MIESIAC=2 ORDER BY ID_DZIECI"));
    }
    QString paidInJanuary()
    {
        return fx->scalar(QStringLiteral("SELECT COALESCE(SUM(KWOTA), 0) FROM WPLATY"));
    }
    // Nothing of February is written from this workstation.
    void nothingOfFebruary(int monthRows)
    {
        QCOMPARE(fx->scalar(QStringLiteral("SELECT COUNT(*) FROM MIESIACP WHERE MIESIAC=2")), QString::number(monthRows));
        for (const char *table : {"DZIECIM", "NALEZNOSC", "KALENDARZ"})
            QCOMPARE(fx->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MIESIAC=2").arg(QLatin1String(table))),
                     QStringLiteral("0"));
    }

private slots:
    // January of the kindergarten is charged: Ala and Bartek owe 250,00 each.
    void init()
    {
        fx = std::make_unique<MonthsFixture>();
        const qint64 motylki = fx->group(QStringLiteral("Motylki"), 1);
        ala = fx->person(QStringLiteral("Kowalska"), QStringLiteral("Ala"), motylki);
        bartek = fx->person(QStringLiteral("Nowak"), QStringLiteral("Bartek"), motylki);
        fx->openMonth(1, 1, 2013, &MonthsFixture::typePrices);
        QCOMPARE(fx->boxes->lastText(), kDone);
        other = std::make_unique<Connection>();
        other->setDatabaseName(fx->tdb->path());
        otherData = std::make_unique<DataModules>(*other);
        setBillingLockWait(200);
    }
    void cleanup()
    {
        DB->IBD.setBeforeStatement({});
        otherData.reset();
        other.reset();
        fx.reset();
        setBillingLockWait(4000);
    }

    // Both workstations press "Zapisz" for February: the second is refused
    // before it writes anything, whether the first is still at work or done.
    void secondOpeningRefused_data()
    {
        QTest::addColumn<bool>("firstCommitted");
        QTest::newRow("the first still opening") << false;
        QTest::newRow("the first done") << true;
    }
    void secondOpeningRefused()
    {
        QFETCH(bool, firstCommitted);
        TNowyMiesiac *w = fx->open(1, 2, 2013);
        // The other workstation's opening: its month row and the billing of the type.
        BillingMonthRow row = *otherData->months().findMonth(1, 2013, GroupType::Kindergarten);
        row.MIESIAC = 2;
        otherData->months().insertMonth(row);
        QVERIFY(otherData->billing().hold(1));
        if (firstCommitted)
            other->commit();

        fx->save(w);
        QCOMPARE(fx->boxes->lastText(), kNotOpened + kOpenedElsewhere);
        QVERIFY(fx->window);
        nothingOfFebruary(firstCommitted ? 1 : 0);
        other->rollback();
    }

    // In the two-pass mode both press "Nalicz" for the open February: the
    // second waits for the first, is refused while it charges, and after it
    // finds the month charged.
    void secondChargeRefused_data()
    {
        QTest::addColumn<bool>("firstCommitted");
        QTest::addColumn<QString>("message");
        QTest::newRow("the first still charging") << false << kNotCharged + kBusy;
        QTest::newRow("the first done") << true
                                        << kNotCharged + QStringLiteral("Ten miesiąc został już naliczony na innym "
                                                                        "stanowisku.");
    }
    void secondChargeRefused()
    {
        QFETCH(bool, firstCommitted);
        QFETCH(QString, message);
        settingsInForce().chargeCurrentMonth = true;
        fx->openMonth(1, 2, 2013);
        QCOMPARE(fx->boxes->lastText(), QStringLiteral("Miesiąc został założony."));
        TNowyMiesiac *w = fx->open(1, 2, 2013);
        QCOMPARE(w->ZapiszBut->text(), QStringLiteral("Nalicz"));
        // The other workstation's run: the billing of the type, then a charges row.
        QVERIFY(otherData->billing().hold(1));
        ChargesRow charged;
        charged.ID_DZIECI = ala;
        charged.MIESIAC = 2;
        charged.ROK = 2013;
        charged.ODCH = 0;
        otherData->charges().insert(charged);
        if (firstCommitted)
            other->commit();

        fx->save(w);
        QCOMPARE(fx->boxes->lastText(), message);
        QCOMPARE(fx->scalar(QStringLiteral("SELECT COUNT(*) FROM NALEZNOSC WHERE MIESIAC=2")),
                 firstCommitted ? QStringLiteral("1") : QStringLiteral("0"));
        other->rollback();
    }

    // The other workstation books Bartek's January while this one's run has
    // read the balances and is writing February: the payment is refused, so
    // February carries January's 250,00 exactly as long as it stays unpaid.
    void paymentDuringTheRunIsRefused()
    {
        QString refusal;
        bool booked = false;
        DB->IBD.setBeforeStatement([&](const QString &sql) {
            if (booked || !refusal.isEmpty() || !sql.startsWith(QLatin1String("INSERT INTO NALEZNOSC")))
                return;
            try {
                bookPayment(*otherData, bartekPaysJanuary(), PaymentRules());
                other->commit();
                booked = true;
            } catch (const DbError &e) {
                other->rollback();
                refusal = e.text();
            }
        });
        fx->openMonth(1, 2, 2013);
        DB->IBD.setBeforeStatement({});

        QCOMPARE(fx->boxes->lastText(), kDone);
        QVERIFY(!booked);
        QCOMPARE(refusal, QStringLiteral("Na innym stanowisku trwa właśnie naliczanie miesiąca, naliczanie odsetek "
                                         "(„Nalicz wszystkim”) albo zapis płatności dla grupy tej osoby. Płatność "
                                         "nie została zapisana; spróbuj ponownie po zakończeniu naliczania."));
        QCOMPARE(paidInJanuary(), QStringLiteral("0.00"));
        QCOMPARE(februaryBalances(), QStringList({QStringLiteral("%1|250.00|500.00").arg(ala),
                                                  QStringLiteral("%1|250.00|500.00").arg(bartek)}));
        // Once the run is committed, the payment of a window that read its rows
        // before the run is still refused: February carries January unpaid.
        QVERIFY_THROWS_EXCEPTION(ChargedMeanwhile, bookPayment(*otherData, bartekPaysJanuary(), PaymentRules()));
        other->rollback();
        // Read again, it goes through, February named as not counting it.
        PaymentEntry again = bartekPaysJanuary();
        again.laterSeen = laterChargesSeen(*otherData, 1, 2013);
        QCOMPARE(bookPayment(*otherData, again, PaymentRules()).laterCharged, (MonthRef{2, 2013}));
        other->commit();
        QCOMPARE(paidInJanuary(), QStringLiteral("250.00"));
    }

    // A payment still being written when the run starts: the run waits for it
    // and then carries the balance it leaves; a payment that takes longer than
    // the wait makes the opening give up with nothing written.
    void runWaitsForAPaymentInProgress()
    {
        bookPayment(*otherData, bartekPaysJanuary(), PaymentRules());
        fx->openMonth(1, 2, 2013);
        QCOMPARE(fx->boxes->lastText(), kNotOpened + kBusy);
        nothingOfFebruary(0);

        setBillingLockWait(10000);
        std::thread commitSoon([this] {
            QThread::msleep(300);
            other->commit();
        });
        fx->openMonth(1, 2, 2013);
        commitSoon.join();
        QCOMPARE(fx->boxes->lastText(), kDone);
        QCOMPARE(paidInJanuary(), QStringLiteral("250.00"));
        QCOMPARE(februaryBalances(), QStringList({QStringLiteral("%1|250.00|500.00").arg(ala),
                                                  QStringLiteral("%1|0.00|250.00").arg(bartek)}));
    }

    // "Nalicz wszystkim" on another workstation holds the billing of every type
    // until it commits: a month's opening, a payment and a bank import here are
    // refused with a text that names it among what may be running, and go
    // through once it has ended.
    void refusedWhileTheCloseRunsElsewhere_data()
    {
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a month's opening") << "opening" << kNotOpened + kBusy;
        QTest::newRow("a payment") << "payment"
                                   << "Na innym stanowisku trwa właśnie naliczanie miesiąca, naliczanie odsetek "
                                      "(„Nalicz wszystkim”) albo zapis płatności dla grupy tej osoby. Płatność nie "
                                      "została zapisana; spróbuj ponownie po zakończeniu naliczania.";
        QTest::newRow("a bank import") << "bank import"
                                       << "Nie zaksięgowano żadnej wpłaty z pliku.\nNa innym stanowisku trwa właśnie "
                                          "naliczanie miesiąca, naliczanie odsetek („Nalicz wszystkim”) albo zapis "
                                          "płatności. Spróbuj ponownie po zakończeniu naliczania.";
    }
    void refusedWhileTheCloseRunsElsewhere()
    {
        QFETCH(QString, work);
        QFETCH(QString, refusal);
        // The other workstation's close: the program's data module is its own
        // attachment while the close runs, and its unit stays open.
        TDB closing;
        closing.IBD.setDatabaseName(fx->tdb->path());
        TDB *here = DB;
        DB = &closing;
        chargeQuarterInterest(0, QDate(2013, 2, 20));
        DB = here;

        const auto attempt = [&]() -> QString {
            fx->boxes->clear();
            if (work == QLatin1String("opening")) {
                fx->openMonth(1, 2, 2013);
                return fx->boxes->lastText();
            }
            if (work == QLatin1String("payment")) {
                try {
                    bookPayment(DB->data(), bartekPaysJanuary(), PaymentRules());
                    DB->commitWork();
                } catch (const DbError &e) {
                    DB->rollbackWork();
                    return e.text();
                }
                return QString();
            }
            const BankImportOutcome out = BankImport(*DB, 0).run(
                QStringList{QStringLiteral("\"Data\"|\"Konto\"|\"X\"|\"Data operacji\"|\"a\"|\"Kwota\"|\"Id\"|"
                                           "\"b\"|\"c\"|\"d\"|\"Tytuł\"|\"e\"")},
                QStringLiteral("130220"));
            return out.committed ? QString() : fx->boxes->lastText();
        };
        QCOMPARE(attempt(), refusal);
        nothingOfFebruary(0);
        QCOMPARE(paidInJanuary(), QStringLiteral("0.00"));

        closing.IBD.rollback();
        const QString after = attempt();
        QVERIFY2(after.isEmpty() || after == kDone, qPrintable(after));
        QCOMPARE(paidInJanuary(), work == QLatin1String("payment") ? QStringLiteral("250.00") : QStringLiteral("0.00"));
    }
};

QTEST_MAIN(TestMonthConcurrency)
#include "test_monthconcurrency.moc"
