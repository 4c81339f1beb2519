// The interest a quarter close records reaches one bill of its person and stays
// there whatever later charges the month (the month charged after the close,
// the bill saved again in the charge window or the departing employees'
// window); removals, late payments and deletions leave it billed once or take
// the close back. Each case runs its steps twice, with the close and without
// it, and compares the two.
#include "monthsfixture.h"
#include "../payments/paymentsfixture.h"
#include "charges/taddodpis.h"
#include "charges/tnaliczanie.h"
#include "charges/todpisp.h"
#include "debts/quarterclose.h"
#include "months/tdzeinnik.h"
#include "months/tkasowanie.h"
#include "payments/paymentreview.h"
#include "ui/dbgrid.h"
#include "ui/listmodel.h"
#include "ui/modal.h"

#include <QButtonGroup>
#include <cmath>

namespace {

enum class After {
    ChargedWithNalicz, // the month opened uncharged, then "Nalicz"
    SavedInChargeWindow, // the bill saved again, nothing changed
    SavedAsDeparting, // the same, in the departing children's window
    DepartingEmployeeSaved, // the departing employees' "Zapisz" beside the bill
};

qint64 cents(const QString &amount)
{
    return std::llround(amount.toDouble() * 100);
}

// What a run leaves of one person.
struct Outcome
{
    QMap<QString, QString> bills; // "month/ODCH" -> "ODSETKIPL|RAZEMPL"
    qint64 recorded = 0; // the close's interest rows of his arrears
    qint64 onBills = 0; // those of them that name one of his bills
    QString shown; // "Do zapłaty" of the window before its save
    QString stored; // RAZEMPL of the bill the window showed
};

} // namespace

class TestQuarterInterestBill : public QObject
{
    Q_OBJECT

    std::unique_ptr<MonthsFixture> fx;

    Outcome outcome(qint64 person)
    {
        Outcome o;
        for (const QString &row : fx->rows(QStringLiteral("SELECT MIESIAC, ODCH, ODSETKIPL, RAZEMPL FROM NALEZNOSC "
                                                          "WHERE ID_DZIECI=%1 ORDER BY MIESIAC, ODCH")
                                               .arg(person))) {
            const QStringList f = row.split(QLatin1Char('|'));
            o.bills.insert(f[0] + QLatin1Char('/') + f[1], f[2] + QLatin1Char('|') + f[3]);
        }
        o.recorded = cents(fx->scalar(QStringLiteral("SELECT COALESCE(SUM(O.KWOTA), 0) FROM ODSETKI O JOIN ZALEGLOSC Z "
                                                     "ON Z.ID_ZALEGLOSC=O.ID_ZALEGLOSC WHERE O.ID_WPLATY=0 AND "
                                                     "Z.ID_DZIECI=%1")
                                          .arg(person)));
        o.onBills = cents(fx->scalar(QStringLiteral("SELECT COALESCE(SUM(O.KWOTA), 0) FROM ODSETKI O JOIN NALEZNOSC N "
                                                    "ON N.ID_NALEZNOSC=O.ID_NALEZNOSC WHERE O.ID_WPLATY=0 AND "
                                                    "N.ID_DZIECI=%1")
                                         .arg(person)));
        return o;
    }

    void openCharged(int type, int month)
    {
        const auto prices = [type](TNowyMiesiac *w) {
            MonthsFixture::typePrices(w);
            if (type < 0)
                w->EdZwrotWyz->setText(QStringLiteral("3"));
            w->EdNalOdsetek->setCurrentText(QStringLiteral("TAK"));
            w->EdOdsetki->setText(QStringLiteral("0,05"));
        };
        fx->openMonth(type, month, 2013, month == 1 ? std::function<void(TNowyMiesiac *)>(prices) : nullptr);
    }

    void deleteLatest(int typeItem)
    {
        fx->boxes->clear();
        fx->boxes->answer(MsgYes);
        TKasowanie *deletion = fx->deletion;
        fx->onDialog([deletion, typeItem](QDialog *) {
            deletion->Radio->button(typeItem)->click();
            deletion->KasujBut->click();
        });
        showModal(deletion);
        QCOMPARE(fx->boxes->lastText(), QStringLiteral("Miesiąc skasowany."));
    }

    // Saves the person's bill of the latest month in the charge window as loaded.
    void saveInChargeWindow(ChargeMode mode, qint64 person, Outcome *o)
    {
        auto *w = new TNaliczanie(mode);
        fx->main->showAsMdiChild(w);
        QVERIFY(w->SMDBGrid1->list()->locateKey(person));
        w->SMDBGrid1CellClick();
        QVERIFY(w->form().loaded);
        o->shown = w->EdRazem->text();
        o->stored =
            fx->scalar(QStringLiteral("SELECT RAZEMPL FROM NALEZNOSC WHERE ID_DZIECI=%1 AND MIESIAC=3").arg(person));
        w->ZapiszBut->click();
        QCOMPARE(fx->boxes->lastText(), QStringLiteral("Dane zapisane"));
        w->ZamknijButClick();
        MonthsFixture::settle();
    }

    void saveDepartingEmployee(qint64 person)
    {
        auto *w = new TOdpisP;
        fx->main->showAsMdiChild(w);
        fx->onDialog([person](QDialog *dialog) {
            auto *picker = qobject_cast<TAddOdpis *>(dialog);
            QVERIFY(picker && picker->SMDBGrid1->list()->locateKey(person));
            picker->WybierzBut->click();
        });
        w->DodajBut->click();
        QVERIFY(w->SMDBGrid1->list()->locateKey(person));
        w->SMDBGrid1CellClick();
        QVERIFY(w->figuresLoaded());
        w->ZapiszBut->click();
        QCOMPARE(fx->boxes->lastText(), QStringLiteral("Dane zapisane"));
        w->ZamknijBut->click();
        MonthsFixture::settle();
    }

    // One child (or employee) owing January's fee, one who pays nothing at all;
    // January to March opened and charged, the close on 31 March, then `after`.
    std::pair<Outcome, Outcome> run(int type, After after, bool close)
    {
        fx = std::make_unique<MonthsFixture>();
        const qint64 group = type < 0
                                 ? fx->scalar(QStringLiteral("SELECT ID_GRUPA FROM GRUPA WHERE TYP=-1")).toLongLong()
                                 : fx->group(QStringLiteral("Motylki"), type);
        const qint64 owing = fx->person(QStringLiteral("Kowalska"), QStringLiteral("Ala"), group);
        const qint64 owingNothing =
            fx->person(QStringLiteral("Nowak"), QStringLiteral("Bartek"), group, QStringLiteral("PROCOPSTAL=0"));
        setToday(QDate(2013, 1, 20));
        openCharged(type, 1);
        openCharged(type, 2);
        if (after == After::ChargedWithNalicz) {
            // March is charged after it ends, in a second pass.
            settingsInForce().chargeCurrentMonth = true;
            fx->openMonth(type, 3, 2013);
        } else {
            openCharged(type, 3);
        }
        setToday(QDate(2013, 3, 31));
        if (close) {
            chargeQuarterInterest(0, QDate(2013, 3, 31));
            [&] { QVERIFY(DB->commitWork()); }();
        }
        Outcome shown;
        switch (after) {
        case After::ChargedWithNalicz:
            fx->openMonth(type, 3, 2013);
            break;
        case After::SavedInChargeWindow:
            saveInChargeWindow(type < 0 ? ChargeMode::Employees : ChargeMode::Children, owing, &shown);
            break;
        case After::SavedAsDeparting:
            saveInChargeWindow(ChargeMode::LeavingChildren, owing, &shown);
            break;
        case After::DepartingEmployeeSaved:
            saveDepartingEmployee(owing);
            break;
        }
        Outcome o = outcome(owing);
        o.shown = shown.shown;
        o.stored = shown.stored;
        const Outcome nothingOpen = outcome(owingNothing);
        fx.reset();
        return {o, nothingOpen};
    }


    // The office of the later cases: Ala owes her 250,00 a month and pays only
    // when a step says so; Bartek owes nothing. Months are charged at opening,
    // or "Z dołu" after they end with "Nalicz".
    qint64 ala = 0;

    void office(bool chargedLater)
    {
        fx = std::make_unique<MonthsFixture>();
        settingsInForce().chargeCurrentMonth = chargedLater;
        const qint64 group = fx->group(QStringLiteral("Motylki"), 1);
        ala = fx->person(QStringLiteral("Kowalska"), QStringLiteral("Ala"), group);
        fx->person(QStringLiteral("Nowak"), QStringLiteral("Bartek"), group, QStringLiteral("PROCOPSTAL=0"));
        setToday(QDate(2013, 1, 20));
    }
    void openKindergarten(int month, bool charged = true)
    {
        openCharged(1, month); // "Z dołu" leaves it uncharged
        if (charged && settingsInForce().chargeCurrentMonth)
            fx->openMonth(1, month, 2013); // "Nalicz"
    }
    void closeOn(const QDate &day)
    {
        setToday(day);
        chargeQuarterInterest(0, day);
        QVERIFY(DB->commitWork());
    }
    // "Usuń" of Ala in the daily journal showing `month`; what it told stays in `told`.
    QStringList told;
    void takeOut(int month)
    {
        auto *j = new TDzeinnik(JournalInput{GroupType::Kindergarten, JournalMode::Previous});
        fx->main->showAsMdiChild(j);
        j->EdMiesiac->setCurrentIndex(month - 1);
        j->EdMiesiacChange();
        QVERIFY(selectPerson(j->SMDBGrid1, QStringLiteral("Kowalska")));
        fx->boxes->clear();
        fx->boxes->answer(MsgYes);
        j->UsunDzieckoBut->click();
        told = fx->boxes->texts();
        j->ZamknijButClick();
        MonthsFixture::settle();
    }
    // Saves Ala's bill of `month` again in the charge window, as loaded.
    void saveAgain(int month)
    {
        auto *w = new TNaliczanie(ChargeMode::Children);
        fx->main->showAsMdiChild(w);
        w->EdMiesiac->setCurrentIndex(month - 1);
        w->EdMiesiacChange();
        QVERIFY(w->SMDBGrid1->list()->locateKey(ala));
        w->SMDBGrid1CellClick();
        QVERIFY(w->form().loaded);
        w->ZapiszBut->click();
        QCOMPARE(fx->boxes->lastText(), QStringLiteral("Dane zapisane"));
        w->ZamknijButClick();
        MonthsFixture::settle();
    }
    // A payment on Ala's bill of `month` by transfer, as the payments window
    // books it; with `corrected`, that payment corrected to the amount.
    qint64 pay(int month, float amount, const QDate &date, qint64 corrected = 0)
    {
        const std::optional<ChargesRow> bill = DB->data().charges().findBalanceRow(ala, month, 2013, false);
        PaymentRules rules;
        rules.chargeCurrentMonth = settingsInForce().chargeCurrentMonth;
        return bill ? bookTransfer(bill->ID_NALEZNOSC, amount, date, corrected, rules) : 0;
    }
    Decimal owedOn(int month)
    {
        const std::optional<ChargesRow> bill = DB->data().charges().findBalanceRow(ala, month, 2013, false);
        return bill ? bill->RAZEMPL.value_or(Decimal(0, 2)) - bill->WPLATA.value_or(Decimal(0, 2)) : Decimal(0, 2);
    }

    // What Ala's books hold.
    struct Books
    {
        QMap<int, QStringList> bills; // month -> ZAL, ODSETKIPL, RAZEMPL of her bill
        QStringList arrears;          // "KWOTA/KWOTA_UREGULOWANA/DATA_POWSTANIA" in key order
        qint64 recorded = 0;          // what the closes' rows of hers hold, in grosze
        qint64 onBills = 0;           // of it, on a bill of hers
        qint64 open = 0;              // her open arrears, in grosze
        QStringList printed;          // "Zestawienie naliczonych odsetek": "surname amount"
    };
    Books books()
    {
        Books b;
        for (const QString &row : fx->rows(QStringLiteral("SELECT MIESIAC, ZAL, ODSETKIPL, RAZEMPL FROM NALEZNOSC "
                                                          "WHERE ID_DZIECI=%1 AND ODCH=0 ORDER BY MIESIAC")
                                               .arg(ala))) {
            QStringList f = row.split(QLatin1Char('|'));
            b.bills.insert(f.takeFirst().toInt(), f);
        }
        b.arrears = fx->rows(QStringLiteral("SELECT KWOTA, KWOTA_UREGULOWANA, DATA_POWSTANIA FROM ZALEGLOSC "
                                            "WHERE ID_DZIECI=%1 ORDER BY ID_ZALEGLOSC")
                                 .arg(ala));
        const Outcome o = outcome(ala);
        b.recorded = o.recorded;
        b.onBills = o.onBills;
        b.open = cents(fx->scalar(QStringLiteral("SELECT COALESCE(SUM(KWOTA - KWOTA_UREGULOWANA), 0) FROM ZALEGLOSC "
                                                 "WHERE ID_DZIECI=%1 AND KWOTA > KWOTA_UREGULOWANA")
                                      .arg(ala)));
        for (const QuarterInterestRow &r : DB->data().arrears().quarterInterestSummary())
            b.printed << r.NAZWISKO.trimmed() + QLatin1Char(' ') + r.ODSKWOTA.value_or(Decimal(0, 2)).toMoney();
        return b;
    }
    // Runs `steps` on a fresh office with the close of `closeDay` where the
    // steps ask for it, and without it.
    std::pair<Books, Books> withAndWithout(bool chargedLater, const std::function<void(bool)> &steps)
    {
        std::pair<Books, Books> out;
        for (bool close : {true, false}) {
            office(chargedLater);
            steps(close);
            (close ? out.first : out.second) = books();
            fx.reset();
        }
        return out;
    }
    // The bills that differ between two runs: month -> grosze of ZAL, ODSETKIPL, RAZEMPL.
    static QMap<int, QList<qint64>> differences(const Books &a, const Books &b)
    {
        QMap<int, QList<qint64>> out;
        for (auto it = a.bills.cbegin(); it != a.bills.cend(); ++it) {
            const QStringList other = b.bills.value(it.key());
            QList<qint64> d;
            for (int i = 0; i < 3; ++i)
                d << cents(it.value().value(i)) - cents(other.value(i));
            if (d != QList<qint64>{0, 0, 0})
                out.insert(it.key(), d);
        }
        return out;
    }
private slots:
    void cleanup()
    {
        fx.reset();
        setToday(QDate());
    }

    // Ala taken out of March after April was charged: April's carried balance
    // holds March's 17,38, so it goes over to April's interest and is billed
    // nowhere else, whether May is charged or April saved again.
    void handedOnUnderACarriedBalance_data()
    {
        QTest::addColumn<bool>("aprilSavedAgain");
        QTest::newRow("May charged") << false;
        QTest::newRow("April saved again") << true;
    }
    void handedOnUnderACarriedBalance()
    {
        QFETCH(bool, aprilSavedAgain);
        QStringList toldWith;
        const auto [with, without] = withAndWithout(false, [&](bool close) {
            for (int m = 1; m <= 3; ++m)
                openKindergarten(m);
            if (close)
                closeOn(QDate(2013, 3, 31));
            openKindergarten(4);
            takeOut(3);
            if (close)
                toldWith = told;
            if (aprilSavedAgain)
                saveAgain(4);
            else
                openKindergarten(5);
        });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(with.recorded, 1738);
        QCOMPARE(with.onBills, with.recorded);
        QVERIFY(toldWith.contains(QStringLiteral("Miesiąc kwiecień 2013 tej osoby był już naliczony: przeniesione do "
                                                  "niego saldo nadal obejmuje usuniętą należność za marzec 2013 "
                                                  "(250,00 zł).")));
        QMap<int, QList<qint64>> expected;
        // April bills it as interest, its carried balance as without the close.
        expected.insert(4, {0, 1738, 1738});
        if (!aprilSavedAgain)
            expected.insert(5, {1738, 0, 1738}); // carried on in April's balance, once
        QCOMPARE(differences(with, without), expected);
        QCOMPARE(with.printed, QStringList{QStringLiteral("Kowalska 17,38")});
    }

    // February's 500,00 paid in full on 2 April, after the close moved its
    // arrears to 31 March: nothing of it stays open, and the close of 30 June
    // charges nothing on money paid. A payment corrected to the full amount the
    // same. "Z dołu", April paid after May was charged: the confirmation's
    // arrears add up to the debt paid, not to it and the older ones again.
    void latePaymentAfterTheClose_data()
    {
        QTest::addColumn<bool>("chargedLater");
        QTest::addColumn<bool>("corrected");
        QTest::newRow("February paid in full") << false << false;
        QTest::newRow("a payment corrected to February's whole bill") << false << true;
        QTest::newRow("Z dołu: April paid after May was charged") << true << false;
    }
    void latePaymentAfterTheClose()
    {
        QFETCH(bool, chargedLater);
        QFETCH(bool, corrected);
        Decimal debt, confirmed;
        qint64 recordedByTheFirstClose = 0;
        const auto [with, without] = withAndWithout(chargedLater, [&](bool close) {
            for (int m = 1; m <= 3; ++m)
                openKindergarten(m);
            if (close)
                closeOn(QDate(2013, 3, 31));
            if (close)
                recordedByTheFirstClose = outcome(ala).recorded;
            if (chargedLater) {
                openKindergarten(4);
                openKindergarten(5);
                const Decimal owed = owedOn(4);
                const qint64 paid = pay(4, owed.toFloat(), QDate(2013, 6, 10));
                Decimal listed(0, 2);
                for (const ConfirmationInterest &r : paymentInterest(DB->data(), paid))
                    listed = listed + r.arrears;
                if (close) {
                    debt = owed;
                    confirmed = listed;
                }
                return;
            }
            const qint64 paid = pay(2, corrected ? 100 : 500, QDate(2013, 4, 2));
            if (corrected)
                pay(2, 500, QDate(2013, 4, 2), paid);
            closeOn(QDate(2013, 6, 30));
        });
        if (QTest::currentTestFailed())
            return;
        QVERIFY(recordedByTheFirstClose > 0);
        QCOMPARE(with.open, 0);
        QCOMPARE(without.open, 0);
        if (chargedLater) {
            QCOMPARE(confirmed, debt);
            return;
        }
        // June's close found nothing of hers open.
        QCOMPARE(with.recorded, recordedByTheFirstClose);
        QCOMPARE(without.recorded, 0);
    }

    // February paid in full after the close, then March saved again: the
    // arrears the payment settled keep the close's interest, on the printout
    // and on March's bill, also after a month of another type was deleted.
    void keptWhenAPaymentSettlesIt_data()
    {
        QTest::addColumn<bool>("nurseryDeleted");
        QTest::newRow("March saved again") << false;
        QTest::newRow("the nursery's month deleted, then March saved again") << true;
    }
    void keptWhenAPaymentSettlesIt()
    {
        QFETCH(bool, nurseryDeleted);
        const auto [with, without] = withAndWithout(false, [&](bool close) {
            for (int m = 1; m <= 3; ++m)
                openKindergarten(m);
            openCharged(2, 1);
            if (close)
                closeOn(QDate(2013, 3, 31));
            pay(2, 500, QDate(2013, 4, 2));
            if (nurseryDeleted)
                deleteLatest(1);
            saveAgain(3);
        });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(with.recorded, 1738);
        QCOMPARE(with.onBills, with.recorded);
        QCOMPARE(with.printed, QStringList{QStringLiteral("Kowalska 17,38")});
        // The close's days and the payment's days after it are the payment's
        // days without a close: March's interest is the same either way.
        QCOMPARE(with.bills.value(3).value(1), QStringLiteral("17.88"));
        QCOMPARE(differences(with, without), (QMap<int, QList<qint64>>{}));
    }

    // Ala's latest bill goes with the close's interest on it and no later
    // month of hers carries it on: the close is taken back for her (her books
    // as without it, the arrears' dates restored), and nothing waits for ever.
    // When a later month of hers is still to be charged, its charge takes it.
    void takenBackWithTheLatestBill_data()
    {
        QTest::addColumn<bool>("chargedLater");
        QTest::addColumn<int>("step"); // 0 "Usuń", 1 the month deleted and opened again, 2 "Usuń" before April's "Nalicz"
        QTest::newRow("taken out of the latest month") << false << 0;
        QTest::newRow("the latest month deleted and opened again") << false << 1;
        QTest::newRow("Z dołu: the latest month deleted and opened again") << true << 1;
        QTest::newRow("Z dołu: taken out of April, May not charged yet") << true << 2;
    }
    void takenBackWithTheLatestBill()
    {
        QFETCH(bool, chargedLater);
        QFETCH(int, step);
        const int last = step == 2 ? 4 : 3;
        const auto [with, without] = withAndWithout(chargedLater, [&](bool close) {
            for (int m = 1; m <= last; ++m)
                openKindergarten(m);
            if (close)
                closeOn(QDate(2013, last, last == 4 ? 30 : 31));
            switch (step) {
            case 0:
                takeOut(3);
                break;
            case 1:
                deleteLatest(0);
                openKindergarten(3);
                break;
            default:
                openKindergarten(5, false);
                takeOut(4);
                fx->openMonth(1, 5, 2013); // "Nalicz"
                break;
            }
        });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(with.onBills, with.recorded);
        if (step == 2) {
            // May's charge took what waited for it.
            QVERIFY(with.recorded > 0);
            QCOMPARE(differences(with, without), (QMap<int, QList<qint64>>{{5, {0, with.recorded, with.recorded}}}));
            return;
        }
        QCOMPARE(with.recorded, 0);
        QVERIFY(with.printed.isEmpty());
        QCOMPARE(with.arrears, without.arrears);
        QCOMPARE(with.bills, without.bills);
    }

    void onOneBillOnce_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("after");
        QTest::newRow("month charged with Nalicz after the close") << 1 << int(After::ChargedWithNalicz);
        QTest::newRow("bill saved again in the charge window") << 1 << int(After::SavedInChargeWindow);
        QTest::newRow("employee's bill saved again") << -1 << int(After::SavedInChargeWindow);
        QTest::newRow("bill saved again as departing") << 1 << int(After::SavedAsDeparting);
        QTest::newRow("departing employee settled beside the bill") << -1 << int(After::DepartingEmployeeSaved);
    }

    void onOneBillOnce()
    {
        QFETCH(int, type);
        QFETCH(int, after);
        const auto [with, nothingOpenWith] = run(type, After(after), true);
        if (QTest::currentTestFailed())
            return;
        const auto [without, nothingOpenWithout] = run(type, After(after), false);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(with.recorded > 0);
        QCOMPARE(without.recorded, 0);
        // Every grosz recorded is on a bill of the person.
        QCOMPARE(with.onBills, with.recorded);
        // One bill differs from the run without the close, by exactly that in
        // the interest and the total; an employee's departing settlement
        // restates what his month's bill leaves unpaid and is not one of them.
        QCOMPARE(with.bills.keys(), without.bills.keys());
        QStringList differing;
        for (auto it = with.bills.cbegin(); it != with.bills.cend(); ++it) {
            if (type < 0 && it.key().endsWith(QLatin1String("/1")))
                continue;
            if (it.value() == without.bills.value(it.key()))
                continue;
            differing << it.key();
            const QStringList w = it.value().split(QLatin1Char('|'));
            const QStringList wo = without.bills.value(it.key()).split(QLatin1Char('|'));
            QCOMPARE(cents(w[0]) - cents(wo[0]), with.recorded);
            QCOMPARE(cents(w[1]) - cents(wo[1]), with.recorded);
        }
        QCOMPARE(differing.size(), 1);
        QVERIFY(differing.first().startsWith(QLatin1String("3/")));
        // The window showed the bill as the close left it.
        if (!with.shown.isEmpty())
            QCOMPARE(cents(QString(with.shown).replace(QLatin1Char(','), QLatin1Char('.'))), cents(with.stored));

        // Nothing open: nothing recorded, the bills as without the close.
        QCOMPARE(nothingOpenWith.recorded, 0);
        QCOMPARE(nothingOpenWith.bills, nothingOpenWithout.bills);
    }
};

QTEST_MAIN(TestQuarterInterestBill)
#include "test_quarterinterestbill.moc"
