// The interest a quarter close records reaches one bill of its person and stays
// there whatever later charges the month: the month charged after the close,
// the bill saved again in the charge window or the departing employees'
// window, the month deleted and opened anew. Each case runs its steps twice,
// with the close and without it: the bills differ by what the close recorded,
// on one bill alone.
#include "monthsfixture.h"
#include "charges/taddodpis.h"
#include "charges/tnaliczanie.h"
#include "charges/todpisp.h"
#include "debts/quarterclose.h"
#include "months/tkasowanie.h"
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
    MonthReopened, // the month deleted, opened and charged again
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
        case After::MonthReopened:
            deleteLatest(type < 0 ? 2 : 0);
            openCharged(type, 3);
            break;
        }
        Outcome o = outcome(owing);
        o.shown = shown.shown;
        o.stored = shown.stored;
        const Outcome nothingOpen = outcome(owingNothing);
        fx.reset();
        return {o, nothingOpen};
    }

private slots:
    void cleanup()
    {
        fx.reset();
        setToday(QDate());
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
        QTest::newRow("month deleted and opened again") << 1 << int(After::MonthReopened);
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
