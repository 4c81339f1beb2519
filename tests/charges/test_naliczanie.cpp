// The charge window driven as the office uses it: loading a person's month,
// changing inputs, recalculating and saving, in its three modes.
#include "chargesfixture.h"
#include "../core/chargefixture.h"
#include "charges/activitiestab.h"
#include "charges/arrearstab.h"
#include "charges/attendancetab.h"
#include "charges/fixedfeetab.h"
#include "charges/mealfeetab.h"
#include "charges/mealstab.h"
#include "data/datamodules.h"
#include "data/billinglock.h"
#include "db/upgrade.h"
#include "core/money.h"
#include "registers/tdodatkowe.h"
#include "ui/listmodel.h"
#include "shownfigures.h"
#include "typetext.h"
#include "ui/dbgrid.h"
#include "ui/numberbox.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kSaved = QStringLiteral("Dane zapisane");

// The March 2013 charge of the hourly child as the charge rules see it,
// written out from the fixture's rows.
ChargeInput marchOfHourlyChild()
{
    ChargeInput in = childWithMeals();
    in.settings.hourly = true;
    in.monthPP = MonthRow(); // January is not open
    in.monthC.DATAPL = QDate(2013, 3, 10);
    for (PlanRow *p : {&in.planC, &in.planP, &in.planK}) {
        p->ZYWIENIEDO = QDate(2013, 6, 30);
        p->ZOBIAD = 50;
        p->SG = {2, 3, 0, 0, 0};
    }
    in.mealPeriod = in.planC.mealPeriod();
    in.daysOffC = {29};
    in.bandRates = {5, 4, 0, 0, 0};
    in.bandRatesK = {5, 4, 0, 0, 0};
    in.DNINB = 3;
    in.DNINZ = 2;
    // February: 500.00 to pay, 400.00 paid.
    for (PriorCharge *c : {&in.chargeP, &in.chargeK}) {
        c->RAZEMPL = 500;
        c->WYZPL = 150;
        c->STALAPL = 350;
    }
    in.paymentsP = {{300, 0, 200}, {100, 0, 100}};
    // Rytmika 2 h less February's 12.50, Angielski once.
    in.activities = {{40, 12.5f, 2}, {30, 0, 1}};
    in.activitiesByHours = true;
    return in;
}

QString money(float v) { return formatMoney(v); }

} // namespace

class TestNaliczanie : public QObject
{
    Q_OBJECT
private slots:
    void hourlyChildLoadedChangedAndSaved();
    void loadingWithoutSavingChangesNothing();
    void planWithoutMealEndIsNotLoaded();
    void saveWaitsForAnotherWorkstationsRun();
    void savingTwiceKeepsOneRowAndItsPayments();
    void saveRefusedWhenAnotherWorkstationChangedTheRow_data();
    void saveRefusedWhenAnotherWorkstationChangedTheRow();
    void refusalNamesWhatChangedTheMonth_data();
    void refusalNamesWhatChangedTheMonth();
    void saveUnderALaterMonthsBalance_data();
    void saveUnderALaterMonthsBalance();
    void savedLowerThanALatePaymentRecorded_data();
    void savedLowerThanALatePaymentRecorded();
    void savedAgainWithinTheLatestBill_data();
    void savedAgainWithinTheLatestBill();
    void employeeSettlementRowIsLeftAlone();
    void departingChildrenAreListedOnceAndRed();
    void writtenOffPersonStaysWrittenOff();
    void activityHoursFollowTheirActivity();
    void pickedActivityIsCharged();
    void attachmentsKeepTheirOwnActivityLists();
    void refusedSaveShowsTheActivityListAgain();
    void numberBoxesReadOneWay_data();
    void numberBoxesReadOneWay();
    void refusedValueKeepsTheFigures_data();
    void refusedValueKeepsTheFigures();
    void boxesTakeTheDecimalsOfTheirColumn_data();
    void boxesTakeTheDecimalsOfTheirColumn();
    void groupListOffersTheActiveGroups_data();
    void groupListOffersTheActiveGroups();
    void searchColumnResetsTheForm_data();
    void searchColumnResetsTheForm();
    void bandHoursSelectedOnEntry_data();
    void bandHoursSelectedOnEntry();
    void quarterInterestWaitingForACharge_data();
    void quarterInterestWaitingForACharge();
    void earlierQuarterInterestKeptBySave();
};

void TestNaliczanie::hourlyChildLoadedChangedAndSaved()
{
    ChargesFixture fx;
    TNaliczanie *w = fx.open(ChargeMode::Children);
    QCOMPARE(w->windowTitle(), QStringLiteral("Naliczanie należności dzieci"));
    QCOMPARE(w->chosenMonth, 3);
    QCOMPARE(w->chosenYear, 2013);
    QCOMPARE(w->SMDBGrid1->rowCount(), 2);
    QCOMPARE(w->SMDBGrid1->titles(), (QStringList{QStringLiteral("NAZWISKO"), QStringLiteral("IMIĘ")}));
    QVERIFY(!w->ZapiszBut->isEnabled());
    fx.pick(10);
    QCOMPARE(w->LDziecko->text(), QStringLiteral("Jan Kowalski"));

    // Bands 2 h x 5,00 + 3 h x 4,00 a day over 21 days.
    QCOMPARE(w->tabFixedFee->EdStala->text(), QStringLiteral("462,00"));
    QCOMPARE(w->tabFixedFee->EdOplataSt->text(), QStringLiteral("462,00"));
    QCOMPARE(w->tabAttendance->LMiesiacP->text(), QStringLiteral("Dotyczy miesiąca LUTY"));
    QCOMPARE(w->tabAttendance->EdNdni->text(), QStringLiteral("3"));
    QCOMPARE(w->tabAttendance->EdOdni->text(), QStringLiteral("2"));
    QCOMPARE(w->tabArrears->EdNiedopl->text(), QStringLiteral("100,00"));
    QCOMPARE(w->tabActivities->SMDBGrid2->rowCount(), 2);
    QCOMPARE(w->tabActivities->SMDBGrid2->cellText(0, "OPLATA"), QStringLiteral("27,50"));
    QVERIFY(w->tabActivities->CheckBox1->isChecked()); // Rytmika has 2 hours
    QCOMPARE(w->tabActivities->Edit[0]->text(), QStringLiteral("2"));

    const ChargeInput in = marchOfHourlyChild();
    ChargeResult expected = windowCharge(in, in.chargeP);
    QCOMPARE(w->form().DOD, 97.5f);
    QCOMPARE(w->tabMealFee->EdZywienieKoniec->text(), money(expected.meals.WYZPL));
    QCOMPARE(w->tabMealFee->EdOdlZywienie->text(), money(expected.meals.WYZNB));
    QCOMPARE(w->EdRazem->text(), money(expected.row.RAZEMPL));

    // Hours per month: the bands are not multiplied by the days; then back.
    w->tabFixedFee->RadGodzMies->click();
    QCOMPARE(w->tabFixedFee->EdStala->text(), QStringLiteral("22,00"));
    w->tabFixedFee->RadGodzDzien->click();
    QCOMPARE(w->tabFixedFee->EdStala->text(), QStringLiteral("462,00"));

    // A welfare exemption of a quarter of the whole day and 1 h more in band 1.
    w->tabMealFee->EdZAll->setText(QStringLiteral("25"));
    w->tabFixedFee->godz[0]->setText(QStringLiteral("3"));
    ChargeInput changed = in;
    changed.planC.ZALL = 25;
    changed.planC.SG[0] = 3;
    expected = windowCharge(changed, changed.chargeP);
    QCOMPARE(w->tabFixedFee->EdStala->text(), QStringLiteral("567,00"));
    QCOMPARE(w->EdRazem->text(), money(expected.row.RAZEMPL));

    w->ZapiszBut->click();
    QCOMPARE(fx.boxes->lastText(), kSaved);
    QCOMPARE(fx.boxes->lastCaption(), QStringLiteral("Potwierdzenie"));
    QVERIFY(!w->ZapiszBut->isEnabled());
    QCOMPARE(w->EdRazem->text(), QStringLiteral("0,00"));

    const ComputedCharge &r = expected.row;
    QCOMPARE(fx.committedRows("SELECT ODCH, STALAKOR, STALAPL, WYZPL, DOD, ZAL, ZYWZAL, STALAZAL, RAZEMPL, WPLATA, "
                              "DATAPL, DNINB, DNINZ FROM NALEZNOSC WHERE ID_DZIECI=10 AND MIESIAC=3"),
             QStringList{QStringLiteral("0|%1|%2|%3|%4|100.00|%5|%6|%7|0.00|2013-03-10|3|2")
                             .arg(Decimal::fromDouble(r.STALAKOR, 2).toString(),
                                  Decimal::fromDouble(r.STALAPL, 2).toString(),
                                  Decimal::fromDouble(r.WYZPL, 2).toString(), Decimal::fromDouble(r.DOD, 2).toString(),
                                  Decimal::fromDouble(r.ZYWZAL, 2).toString(),
                                  Decimal::fromDouble(r.STALAZAL, 2).toString(),
                                  Decimal::fromDouble(r.RAZEMPL, 2).toString())});
    // The plan, its activities and the settings went in with the charge.
    QCOMPARE(fx.committedRows("SELECT ZALL, SG1, SG2, ZD1, ZD1G, ZD2, ZD2G, ZD3, ODPIS FROM DZIECIM "
                              "WHERE ID_DZIECI=10 AND MIESIAC=3"),
             QStringList{"25.00|3.00|3.00|301|2|302|1|0|0"});
    QCOMPARE(fx.committedRows("SELECT GODZMIES FROM USTAW WHERE GR=0"), QStringList{"0"});
    // February's 100.00 still owed becomes an arrears record from its due date.
    QCOMPARE(fx.committedRows("SELECT KWOTA, KWOTA_UREGULOWANA, DATA_POWSTANIA, ID_MIESIACP, ID_WPLATY "
                              "FROM ZALEGLOSC WHERE ID_DZIECI=10"),
             QStringList{"100.00|0.00|2013-02-10|102|0"});
}

void TestNaliczanie::loadingWithoutSavingChangesNothing()
{
    ChargesFixture fx;
    // February fully paid: the arrears amount is 0, so the rule clears the
    // month's own arrears rows, but only when the charge is saved.
    fx.exec({"UPDATE WPLATY SET KWOTA=400 WHERE ID_WPLATY=601",
             "INSERT INTO ZALEGLOSC (ID_DZIECI, ID_MIESIACP, ID_WPLATY, KWOTA, KWOTA_UREGULOWANA, DATA_POWSTANIA) "
             "VALUES (10, 102, 0, 30, 0, '2013-02-10')"});
    const QString tables[] = {"SELECT * FROM ZALEGLOSC", "SELECT * FROM NALEZNOSC ORDER BY ID_NALEZNOSC",
                              "SELECT * FROM DZIECIM ORDER BY ID_DZIECIM", "SELECT * FROM USTAW ORDER BY ID_USTAW"};
    QList<QStringList> before;
    for (const QString &t : tables)
        before << fx.committedRows(t);

    TNaliczanie *w = fx.open(ChargeMode::Children);
    fx.pick(10);
    fx.pick(11);
    fx.pick(10);
    w->tabMealFee->EdProcentZyw->setText(QStringLiteral("50"));
    // Whatever commits next (another window) finds nothing of the loading pending.
    QVERIFY(DB->commitWork());
    w->ZamknijButClick();
    for (int i = 0; i < 4; ++i)
        QCOMPARE(fx.committedRows(tables[i]), before[i]);
}

void TestNaliczanie::savingTwiceKeepsOneRowAndItsPayments()
{
    ChargesFixture fx;
    TNaliczanie *w = fx.open(ChargeMode::Children);
    fx.pick(11);
    w->ZapiszBut->click();
    QCOMPARE(fx.boxes->lastText(), kSaved);
    fx.elsewhere("UPDATE NALEZNOSC SET WPLATA=50, DATAPL='2013-03-15' WHERE ID_DZIECI=11 AND MIESIAC=3");
    fx.pick(11);
    w->tabFixedFee->EdProcentOp->setText(QStringLiteral("50"));
    w->ZapiszBut->click();
    QCOMPARE(fx.boxes->lastText(), kSaved);
    // 2 h x 5,00 + 3 h x 4,00 over 21 days at half.
    QCOMPARE(fx.committedRows("SELECT STALAKOR, WPLATA, DATAPL FROM NALEZNOSC WHERE ID_DZIECI=11"),
             QStringList{"231.00|50.00|2013-03-15"});
    QCOMPARE(fx.committedRows("SELECT PROCOPSTAL FROM DZIECIM WHERE ID_DZIECI=11"), QStringList{"50.0000"});
}

void TestNaliczanie::saveRefusedWhenAnotherWorkstationChangedTheRow_data()
{
    QTest::addColumn<QString>("elsewhere");
    QTest::newRow("a payment booked") << "UPDATE NALEZNOSC SET WPLATA=100 WHERE ID_DZIECI=11 AND MIESIAC=3";
    QTest::newRow("the plan edited") << "UPDATE DZIECIM SET GODZINY=7 WHERE ID_DZIECI=11 AND MIESIAC=3";
}

void TestNaliczanie::saveRefusedWhenAnotherWorkstationChangedTheRow()
{
    QFETCH(QString, elsewhere);
    ChargesFixture fx;
    TNaliczanie *w = fx.open(ChargeMode::Children);
    fx.pick(11);
    w->ZapiszBut->click();
    fx.pick(11);
    w->tabFixedFee->EdProcentOp->setText(QStringLiteral("50"));
    // Meanwhile another workstation writes to the person's month.
    fx.elsewhere(elsewhere);
    const QStringList plan = fx.committedRows("SELECT * FROM DZIECIM WHERE ID_DZIECI=11");
    const QStringList charge = fx.committedRows("SELECT * FROM NALEZNOSC WHERE ID_DZIECI=11");
    w->ZapiszBut->click();
    QVERIFY(fx.boxes->lastText().startsWith(QStringLiteral("Od chwili wczytania tej osoby ktoś na innym stanowisku")));
    QCOMPARE(fx.boxes->lastCaption(), QStringLiteral("Ostrzeżenie"));
    QCOMPARE(fx.boxes->texts().count(kSaved), 1); // the first save only
    // Nothing of the unit was written and the input stays on screen.
    QCOMPARE(fx.committedRows("SELECT * FROM DZIECIM WHERE ID_DZIECI=11"), plan);
    QCOMPARE(fx.committedRows("SELECT * FROM NALEZNOSC WHERE ID_DZIECI=11"), charge);
    QVERIFY(w->form().loaded);
    QCOMPARE(w->tabFixedFee->EdProcentOp->text(), QStringLiteral("50"));
    QVERIFY(w->ZapiszBut->isEnabled());
}

void TestNaliczanie::refusalNamesWhatChangedTheMonth_data()
{
    QTest::addColumn<bool>("chargedFirst"); // Ola's March charged before the window loads her
    QTest::addColumn<QStringList>("elsewhere");
    QTest::addColumn<QString>("told");
    QTest::newRow("the month charged by another workstation")
        << false
        << QStringList{"INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, ODCH, RAZEMPL, WPLATA) "
                       "VALUES (11, 3, 2013, 0, 250, 0)"}
        << "Od chwili wczytania tej osoby na innym stanowisku naliczono jej należność za ten miesiąc (naliczanie "
           "miesiąca albo zapis w tym oknie). Nic nie zostało zapisane. Wybierz osobę ponownie, aby wczytać aktualne "
           "dane, i wprowadź zmiany jeszcze raz.";
    QTest::newRow("the person taken out of the month")
        << true
        << QStringList{"DELETE FROM NALEZNOSC WHERE ID_DZIECI=11 AND MIESIAC=3",
                       "DELETE FROM DZIECIM WHERE ID_DZIECI=11 AND MIESIAC=3"}
        << "Od chwili wczytania tej osoby jej naliczenie za ten miesiąc zostało usunięte na innym stanowisku "
           "(skasowanie miesiąca albo „Usuń” w dzienniku). Nic nie zostało zapisane. Zamknij okno i otwórz je "
           "ponownie, aby zobaczyć aktualne dane.";
    QTest::newRow("a quarter close on the month")
        << true
        << QStringList{"INSERT INTO ZALEGLOSC (ID_ZALEGLOSC, ID_DZIECI, ID_MIESIACP, ID_WPLATY, KWOTA, "
                       "KWOTA_UREGULOWANA, DATA_POWSTANIA) VALUES (900, 11, 101, 0, 100, 0, '2013-03-31')",
                       "INSERT INTO ODSETKI (ID_ZALEGLOSC, ID_WPLATY, KWOTA, OPROCENTOWANIE, KWOTA_POKRYCIA, "
                       "DNI_ZAL, KWART, ID_NALEZNOSC) SELECT 900, 0, 2.5, 0.05, 100, 50, 1, ID_NALEZNOSC FROM "
                       "NALEZNOSC WHERE ID_DZIECI=11 AND MIESIAC=3",
                       "UPDATE NALEZNOSC SET ODSETKIPL=ODSETKIPL+2.5, RAZEMPL=RAZEMPL+2.5 WHERE ID_DZIECI=11 "
                       "AND MIESIAC=3"}
        << "Od chwili wczytania tej osoby na innym stanowisku naliczono odsetki („Nalicz wszystkim”) na jej "
           "należność za ten miesiąc. Nic nie zostało zapisane. Wybierz osobę ponownie, aby wczytać aktualne dane, i "
           "wprowadź zmiany jeszcze raz.";
}

// A save refused because another workstation changed the person's month says
// what changed it, where that can be told, and writes nothing.
void TestNaliczanie::refusalNamesWhatChangedTheMonth()
{
    QFETCH(bool, chargedFirst);
    QFETCH(QStringList, elsewhere);
    QFETCH(QString, told);
    ChargesFixture fx;
    TNaliczanie *w = fx.open(ChargeMode::Children);
    fx.pick(11);
    if (chargedFirst) {
        w->ZapiszBut->click();
        fx.pick(11);
    }
    for (const QString &sql : elsewhere)
        fx.elsewhere(sql);
    const QStringList charge = fx.committedRows("SELECT * FROM NALEZNOSC WHERE ID_DZIECI=11");
    w->ZapiszBut->click();
    QCOMPARE(fx.boxes->lastText(), told);
    QCOMPARE(fx.committedRows("SELECT * FROM NALEZNOSC WHERE ID_DZIECI=11"), charge);
}

void TestNaliczanie::saveUnderALaterMonthsBalance_data()
{
    QTest::addColumn<bool>("chargedBeforeLoading");
    QTest::newRow("April charged after the person was loaded") << false;
    QTest::newRow("April charged before") << true;
}

// April's charge carried March's balance on: a changed March saved afterwards
// is refused when April was charged after the window read the person, and
// otherwise saved with the user told what April still carries.
void TestNaliczanie::saveUnderALaterMonthsBalance()
{
    QFETCH(bool, chargedBeforeLoading);
    ChargesFixture fx;
    TNaliczanie *w = fx.open(ChargeMode::Children);
    fx.pick(11);
    w->ZapiszBut->click();
    const QString april = QStringLiteral("INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, ODCH, RAZEMPL, WPLATA) "
                                         "VALUES (11, 4, 2013, 0, 500, 0)");
    if (chargedBeforeLoading)
        fx.elsewhere(april);
    fx.pick(11);
    const QString before = fx.scalar("SELECT RAZEMPL FROM NALEZNOSC WHERE ID_DZIECI=11 AND MIESIAC=3");
    if (!chargedBeforeLoading)
        fx.elsewhere(april);
    w->tabArrears->EdZwieksz->setText(QStringLiteral("7"));
    const QStringList charge = fx.committedRows("SELECT * FROM NALEZNOSC WHERE ID_DZIECI=11 AND MIESIAC=3");
    fx.boxes->clear();
    w->ZapiszBut->click();
    if (!chargedBeforeLoading) {
        QCOMPARE(fx.boxes->lastText(),
                 QStringLiteral("Na innym stanowisku naliczono w międzyczasie miesiąc kwiecień 2013 tej osoby, do "
                                "którego przeniesiono już jej saldo. Dane nie zostały zapisane; sprawdź rozliczenie "
                                "za kwiecień 2013 i zapisz je ponownie."));
        QCOMPARE(fx.boxes->lastCaption(), QStringLiteral("Uwaga"));
        QCOMPARE(fx.committedRows("SELECT * FROM NALEZNOSC WHERE ID_DZIECI=11 AND MIESIAC=3"), charge);
        return;
    }
    const QString after = fx.scalar("SELECT RAZEMPL FROM NALEZNOSC WHERE ID_DZIECI=11 AND MIESIAC=3");
    QCOMPARE(qRound64(after.toDouble() * 100), qRound64(before.toDouble() * 100) + 700);
    const auto money = [](const QString &stored) { return QString(stored).replace(QLatin1Char('.'), QLatin1Char(',')); };
    QCOMPARE(fx.boxes->texts(),
             QStringList({QStringLiteral("Miesiąc kwiecień 2013 tej osoby był już naliczony: przeniesione do niego "
                                         "saldo nie obejmuje tej zmiany należności za marzec 2013 (z %1 zł na %2 zł).")
                              .arg(money(before), money(after)),
                          kSaved}));
}

void TestNaliczanie::savedLowerThanALatePaymentRecorded_data()
{
    QTest::addColumn<QString>("increase"); // "Zwiększenie opłaty" at the second save
    QTest::addColumn<bool>("aprilCharged"); // before the second save
    QTest::addColumn<bool>("paidInFull"); // the payment covered the whole record
    QTest::addColumn<int>("lowered");      // what the payment's arrears row loses, in grosze
    QTest::newRow("the increase taken off") << "0" << false << false << 3000;
    QTest::newRow("half of it taken off") << "15" << false << false << 1500;
    QTest::newRow("more asked") << "40" << false << false << 0;
    // April's balance still carries March's old one (the user is told); March's
    // own record follows March, whatever becomes of April.
    QTest::newRow("taken off under April's balance") << "0" << true << false << 3000;
    // The payment's coverage shrinks with the record: corrected or deleted, it
    // gives back only what March asks.
    QTest::newRow("taken off after it was paid in full") << "0" << false << true << 3000;
}

// Ola's March, with 30,00 of "Zwiększenie opłaty", was paid 110,00 late: the
// payment recorded what March still lacked as arrears. March saved again asking
// less lowers that record by as much, so that her open arrears never exceed
// what she owes.
void TestNaliczanie::savedLowerThanALatePaymentRecorded()
{
    QFETCH(QString, increase);
    QFETCH(bool, aprilCharged);
    QFETCH(bool, paidInFull);
    QFETCH(int, lowered);
    ChargesFixture fx;
    TNaliczanie *w = fx.open(ChargeMode::Children);
    fx.pick(11);
    w->tabArrears->EdZwieksz->setText(QStringLiteral("30"));
    w->ZapiszBut->click();
    const QString bill = fx.scalar("SELECT ID_NALEZNOSC FROM NALEZNOSC WHERE ID_DZIECI=11 AND MIESIAC=3");
    const QString total = fx.scalar("SELECT RAZEMPL FROM NALEZNOSC WHERE ID_DZIECI=11 AND MIESIAC=3");
    const QString paid = paidInFull ? total : QStringLiteral("110");
    fx.exec({QStringLiteral("UPDATE NALEZNOSC SET WPLATA=%2 WHERE ID_NALEZNOSC=%1").arg(bill, paid),
             QStringLiteral("INSERT INTO WPLATY (ID_WPLATY, ID_NALEZNOSC, KWOTA, ODSETKI, DATA, DNI) "
                            "VALUES (700, %1, %2, 0.38, '2013-04-04', 25)")
                 .arg(bill, paid),
             QStringLiteral("INSERT INTO ZALEGLOSC (ID_ZALEGLOSC, ID_DZIECI, ID_MIESIACP, ID_WPLATY, KWOTA, "
                            "KWOTA_UREGULOWANA, DATA_POWSTANIA) VALUES (900, 11, 102, 700, %1, %2, '2013-03-10')")
                 .arg(total, paid),
             QStringLiteral("INSERT INTO ODSETKI (ID_ZALEGLOSC, ID_WPLATY, KWOTA, OPROCENTOWANIE, KWOTA_POKRYCIA, "
                            "DNI_ZAL) VALUES (900, 700, 0.38, 0.05, %1, 25)")
                 .arg(paid)});
    if (aprilCharged)
        fx.exec({"INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, ODCH, RAZEMPL, WPLATA) "
                 "VALUES (11, 4, 2013, 0, 500, 0)"});
    fx.pick(11);
    w->tabArrears->EdZwieksz->setText(increase);
    w->ZapiszBut->click();
    QCOMPARE(fx.boxes->lastText(), kSaved);
    const auto cents = [](const QString &amount) { return qRound64(amount.toDouble() * 100); };
    QCOMPARE(cents(fx.scalar("SELECT KWOTA FROM ZALEGLOSC WHERE ID_ZALEGLOSC=900")), cents(total) - lowered);
    const qint64 owed = cents(fx.scalar("SELECT RAZEMPL - WPLATA FROM NALEZNOSC WHERE ID_DZIECI=11 AND MIESIAC=3"));
    QVERIFY(cents(fx.scalar("SELECT SUM(KWOTA - KWOTA_UREGULOWANA) FROM ZALEGLOSC WHERE ID_DZIECI=11"))
            <= std::max<qint64>(owed, 0));
    QCOMPARE(cents(fx.scalar("SELECT KWOTA_POKRYCIA FROM ODSETKI WHERE ID_WPLATY=700")),
             cents(fx.scalar("SELECT KWOTA_UREGULOWANA FROM ZALEGLOSC WHERE ID_ZALEGLOSC=900")));
}

void TestNaliczanie::savedAgainWithinTheLatestBill_data()
{
    QTest::addColumn<int>("person");
    QTest::addColumn<QString>("april");    // "RAZEMPL|WPLATA" of April's row, empty: none
    QTest::addColumn<QString>("recorded"); // an open record the person has already, empty: none
    QTest::addColumn<QString>("open");     // his open arrears afterwards; "bill": what March leaves to pay
    // Jan's February leaves 100,00 unpaid, recorded at March's save...
    QTest::newRow("the month before unpaid") << 10 << "" << "" << "100";
    QTest::newRow("the month before unpaid, April not paid") << 10 << "600|0" << "" << "100";
    // ...but not once April, which carried it on, is paid up.
    QTest::newRow("the month before paid on April's bill") << 10 << "600|600" << "" << "0";
    // March as Ola's latest bill: her arrears come to no more than it asks.
    QTest::newRow("more recorded than the latest bill asks") << 11 << "" << "5000" << "bill";
    // April's balance still carries the old one (the user is told): not March's to say.
    QTest::newRow("more recorded, under April's balance") << 11 << "600|0" << "5000" << "5000";
}

// March saved again records and keeps no more arrears than the person's latest
// bill leaves to pay.
void TestNaliczanie::savedAgainWithinTheLatestBill()
{
    QFETCH(int, person);
    QFETCH(QString, april);
    QFETCH(QString, recorded);
    QFETCH(QString, open);
    ChargesFixture fx;
    if (!april.isEmpty())
        fx.exec({QStringLiteral("INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, ODCH, RAZEMPL, WPLATA) "
                                "VALUES (%1, 4, 2013, 0, %2, %3)")
                     .arg(person)
                     .arg(april.section(QLatin1Char('|'), 0, 0), april.section(QLatin1Char('|'), 1, 1))});
    if (!recorded.isEmpty())
        fx.exec({QStringLiteral("INSERT INTO ZALEGLOSC (ID_DZIECI, ID_MIESIACP, ID_WPLATY, KWOTA, KWOTA_UREGULOWANA, "
                                "DATA_POWSTANIA) VALUES (%1, 101, 0, %2, 0, '2013-01-10')")
                     .arg(person)
                     .arg(recorded)});
    TNaliczanie *w = fx.open(ChargeMode::Children);
    fx.pick(person);
    w->ZapiszBut->click();
    QCOMPARE(fx.boxes->lastText(), kSaved);
    const auto cents = [](const QString &amount) { return qRound64(amount.toDouble() * 100); };
    const qint64 expected =
        open == QLatin1String("bill")
            ? cents(fx.scalar(QStringLiteral("SELECT RAZEMPL - WPLATA FROM NALEZNOSC WHERE ID_DZIECI=%1 AND MIESIAC=3")
                                  .arg(person)))
            : cents(open);
    if (open == QLatin1String("bill"))
        QVERIFY(expected < cents(recorded)); // March asks less: the record was lowered
    QCOMPARE(cents(fx.scalar(QStringLiteral("SELECT COALESCE(SUM(KWOTA - KWOTA_UREGULOWANA), 0) FROM ZALEGLOSC "
                                            "WHERE ID_DZIECI=%1 AND KWOTA - KWOTA_UREGULOWANA > 0")
                                 .arg(person))),
             expected);
}

void TestNaliczanie::employeeSettlementRowIsLeftAlone()
{
    ChargesFixture fx;
    fx.exec({"INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, ODCH, RAZEMPL, STALAPL, ODSETKIPL, ODSETZYW, ODSETSTAL, "
             "WPLATA) VALUES (20, 3, 2013, 1, 999, 999, 10, 4, 1, 0)",
             "INSERT INTO ODPIS (ID_DZIECI) VALUES (20)"});
    const QString settlement = QStringLiteral("SELECT * FROM NALEZNOSC WHERE ID_DZIECI=20 AND ODCH=1");
    const QStringList before = fx.committedRows(settlement);
    TNaliczanie *w = fx.open(ChargeMode::Employees);
    QCOMPARE(w->windowTitle(), QStringLiteral("Naliczanie należności pracowników"));
    QVERIFY(w->CheckPrzedsz->isHidden());
    QVERIFY(w->tabFixedFee->GroupStawki->isHidden());
    QVERIFY(w->tabAttendance->EdGodziny->isHidden());
    QCOMPARE(w->SMDBGrid1->rowCount(), 1);
    fx.pick(20);
    // The settlement row is not the one loaded: the employee has no regular row yet.
    QVERIFY(!w->form().chargeC.exists);
    w->ZapiszBut->click();
    QCOMPARE(fx.boxes->lastText(), kSaved);
    fx.pick(20);
    w->ZapiszBut->click();
    QCOMPARE(fx.boxes->lastText(), kSaved);
    QCOMPARE(fx.committedRows(settlement), before);
    QCOMPARE(fx.committedRows("SELECT COUNT(*) FROM NALEZNOSC WHERE ID_DZIECI=20 AND ODCH=0"), QStringList{"1"});
    // Employees pay meals plus 1,00 a meal day; February's rows are missing, so no refund.
    const QStringList regular = fx.committedRows("SELECT DNIZYW, WYZPL FROM NALEZNOSC WHERE ID_DZIECI=20 AND ODCH=0");
    QCOMPARE(regular.size(), 1);
}

void TestNaliczanie::departingChildrenAreListedOnceAndRed()
{
    ChargesFixture fx;
    TNaliczanie *w = fx.open(ChargeMode::LeavingChildren);
    fx.pick(11);
    w->ZapiszBut->click();
    fx.pick(11);
    w->ZapiszBut->click();
    QCOMPARE(fx.boxes->texts().count(kSaved), 2);
    QCOMPARE(fx.committedRows("SELECT ODCH FROM NALEZNOSC WHERE ID_DZIECI=11"), QStringList{"1"});
    QCOMPARE(fx.committedRows("SELECT ODPIS FROM DZIECIM WHERE ID_DZIECI=11"), QStringList{"1"});
    // The departing list belongs to this attachment: read it through our own.
    Query own(&DB->IBD, QStringLiteral("own"));
    own.setSql(QStringLiteral("SELECT ID_DZIECI FROM ODPIS"));
    own.open();
    QCOMPARE(own.recordCount(), 1);
    QCOMPARE(own.asInt(QStringLiteral("ID_DZIECI")), 11);
    QCOMPARE(fx.committedRows("SELECT ID_DZIECI FROM ODPIS"), QStringList{});
    // The list draws the leaving child red (Kowalski first, Nowak second).
    QVERIFY(!w->personRowLeaving(0));
    QVERIFY(w->personRowLeaving(1));
    w->ZamknijButClick();

    // Saved again in the children's mode the child stays.
    w = fx.open(ChargeMode::Children);
    fx.pick(11);
    w->ZapiszBut->click();
    QCOMPARE(fx.committedRows("SELECT ODCH FROM NALEZNOSC WHERE ID_DZIECI=11"), QStringList{"0"});
    QCOMPARE(fx.committedRows("SELECT ODPIS FROM DZIECIM WHERE ID_DZIECI=11"), QStringList{"0"});
    own.open();
    QCOMPARE(own.recordCount(), 0);
}

void TestNaliczanie::writtenOffPersonStaysWrittenOff()
{
    ChargesFixture fx;
    fx.exec({"UPDATE DZIECIM SET ODPIS=1 WHERE ID_DZIECI=10 AND MIESIAC=2"});
    TNaliczanie *w = fx.open(ChargeMode::Children);
    fx.pick(10);
    QVERIFY(w->form().writtenOff());
    QCOMPARE(w->tabActivities->SMDBGrid2->rowCount(), 0);
    QVERIFY(!w->tabMeals->CheckZywienie->isEnabled());
    QVERIFY(!w->tabActivities->DodajDBut->isEnabled());
    QCOMPARE(w->tabFixedFee->EdOplataSt->text(), QStringLiteral("0"));
    QCOMPARE(w->tabMealFee->EdPrzygPosilki->text(), QStringLiteral("0,00"));
    // Edits recalculate, the person stays written off.
    w->tabFixedFee->EdProcentOp->setText(QStringLiteral("80"));
    w->tabAttendance->EdOdlStala->setText(QStringLiteral("1"));
    w->tabMealFee->EdZwiekszenie->setText(QStringLiteral("5"));
    QVERIFY(w->form().writtenOff());
    QCOMPARE(w->tabFixedFee->EdOplataSt->text(), QStringLiteral("0"));
    QCOMPARE(w->tabMealFee->EdPrzygPosilki->text(), QStringLiteral("0,00"));
    ChargeInput in = marchOfHourlyChild();
    in.writtenOff = true;
    in.planP.ODPIS = 1;
    in.planC.PROCOPSTAL = 80;
    in.planC.WYZZW = 5;
    in.DNINSA = 1;
    in.activities.clear();
    QCOMPARE(w->EdRazem->text(), money(windowCharge(in, in.chargeP).row.RAZEMPL));
}

void TestNaliczanie::activityHoursFollowTheirActivity()
{
    ChargesFixture fx;
    fx.exec({"UPDATE DZIECIM SET ZD2G=3 WHERE ID_DZIECI=10 AND MIESIAC=3"});
    TNaliczanie *w = fx.open(ChargeMode::Children);
    fx.pick(10);
    ActivitiesTab *t = w->tabActivities;
    QCOMPARE(t->Edit[0]->text(), QStringLiteral("2"));
    QCOMPARE(t->Edit[1]->text(), QStringLiteral("3"));
    // Hours typed for Angielski land on Angielski.
    t->Edit[1]->setText(QStringLiteral("4"));
    QCOMPARE(w->form().DOD, 40.f * 2 - 12.5f + 30.f * 4);
    // Removing Rytmika keeps Angielski's 4 hours, now beside the first row.
    t->SMDBGrid2->list()->setCurrent(0);
    fx.boxes->answer(MsgYes);
    t->UsunDBut->click();
    QCOMPARE(fx.boxes->lastText(), QStringLiteral("Czy na pewno chcesz usunąć wybraną pozycję"));
    QCOMPARE(t->SMDBGrid2->rowCount(), 1);
    QCOMPARE(t->Edit[0]->text(), QStringLiteral("4"));
    QVERIFY(t->Edit[1]->isHidden());
    QCOMPARE(w->form().DOD, 120.f);
    // An emptied hours box means one hour.
    t->Edit[0]->setText(QString());
    QCOMPARE(t->Edit[0]->text(), QStringLiteral("1"));
    QCOMPARE(w->form().DOD, 30.f);
    w->ZapiszBut->click();
    QCOMPARE(fx.committedRows("SELECT ZD1, ZD1G, ZD2, ZD2G FROM DZIECIM WHERE ID_DZIECI=10 AND MIESIAC=3"),
             QStringList{"302|1|0|0"});
}

void TestNaliczanie::pickedActivityIsCharged()
{
    ChargesFixture fx;
    TNaliczanie *w = fx.open(ChargeMode::Children);
    fx.pick(11);
    QCOMPARE(w->form().DOD, 0.f);
    // Basen, whose February copy (Rytmika's row) carries 12,50.
    fx.onDialog([](QDialog *d) {
        auto *picker = qobject_cast<TDodatkowe *>(d);
        QVERIFY(picker && picker->SMDBGrid1->list()->locateKey(303));
        picker->WybierzBut->click();
    });
    w->tabActivities->DodajDBut->click();
    QCOMPARE(w->tabActivities->SMDBGrid2->rowCount(), 1);
    QCOMPARE(w->tabActivities->SMDBGrid2->cellText(0, "OPLATA"), QStringLiteral("47,50"));
    QCOMPARE(w->form().DOD, 47.5f);
    ChargeInput in = marchOfHourlyChild();
    const float without = windowTotal(w->form().fee, w->form().meals, 0, 0, w->form().balance);
    QCOMPARE(w->EdRazem->text(), money(windowTotal(w->form().fee, w->form().meals, 47.5f, 0, w->form().balance)));
    QVERIFY(w->EdRazem->text() != money(without));
    w->ZapiszBut->click();
    QCOMPARE(fx.committedRows("SELECT DOD FROM NALEZNOSC WHERE ID_DZIECI=11"), QStringList{"47.50"});
    QCOMPARE(fx.committedRows("SELECT ZD1, ZD1G FROM DZIECIM WHERE ID_DZIECI=11"), QStringList{"303|1"});
}

void TestNaliczanie::attachmentsKeepTheirOwnActivityLists()
{
    ChargesFixture fx;
    // Another workstation is charging somebody with Basen on its list.
    Connection other;
    other.setDatabaseName(fx.tdb->path());
    other.executeImmediate("INSERT INTO DODTEMP (ID_ZDODATKOWE, NAZWA, OPLATA, ODPIS, LGODZ) VALUES (303, 'Basen', 60, 0, 5)");
    other.commit();
    TNaliczanie *w = fx.open(ChargeMode::Children);
    fx.pick(10);
    QCOMPARE(w->tabActivities->SMDBGrid2->rowCount(), 2); // Rytmika and Angielski only
    w->tabActivities->Edit[0]->setText(QStringLiteral("3"));
    w->ZapiszBut->click();
    QCOMPARE(fx.boxes->lastText(), kSaved);
    Query theirs(&other, QStringLiteral("theirs"));
    theirs.setSql(QStringLiteral("SELECT ID_ZDODATKOWE, LGODZ FROM DODTEMP"));
    theirs.open();
    QCOMPARE(theirs.recordCount(), 1);
    QCOMPARE(theirs.asInt(QStringLiteral("ID_ZDODATKOWE")), 303);
    QCOMPARE(theirs.asInt(QStringLiteral("LGODZ")), 5);
    QCOMPARE(fx.committedRows("SELECT ZD1, ZD1G, ZD2, ZD3 FROM DZIECIM WHERE ID_DZIECI=10 AND MIESIAC=3"),
             QStringList{"301|3|302|0"});
}

void TestNaliczanie::refusedSaveShowsTheActivityListAgain()
{
    ChargesFixture fx;
    TNaliczanie *w = fx.open(ChargeMode::Children);
    fx.pick(10);
    ActivitiesTab *t = w->tabActivities;
    t->Edit[1]->setText(QStringLiteral("4"));
    // Key, name, fee less the carried deduction, hours of each row of the list.
    const auto listed = [t] {
        QStringList rows;
        const QList<WorkingActivityRow> &listed = t->listedRows();
        for (int r = 0; r < listed.size(); ++r)
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(listed.at(r).ID_DODTEMP)
                        .arg(listed.at(r).NAZWA.trimmed(), t->SMDBGrid2->cellText(r, "OPLATA"))
                        .arg(listed.at(r).LGODZ.value_or(0));
        return rows;
    };
    const QStringList before = listed();
    QCOMPARE(before.size(), 2);
    QVERIFY(before.at(0).endsWith(QStringLiteral("|Rytmika|27,50|2")));
    QVERIFY(before.at(1).endsWith(QStringLiteral("|Angielski|30,00|4")));
    fx.elsewhere("UPDATE DZIECIM SET GODZINY=7 WHERE ID_DZIECI=10 AND MIESIAC=3");
    w->ZapiszBut->click();
    QVERIFY(fx.boxes->lastText().startsWith(QStringLiteral("Od chwili wczytania tej osoby ktoś na innym stanowisku")));
    // The rollback took the list back with it; the same rows are written again.
    QCOMPARE(listed(), before);
    t->Edit[0]->setText(QStringLiteral("5"));
    QCOMPARE(w->form().DOD, 40.f * 5 - 12.5f + 30.f * 4);
}

// Every kind of number box of the window read by the one reader: what is
// typed or pasted, what the box then shows, and what the save stores, or the
// message that refuses it (on entry and again at the save, which writes nothing).
void TestNaliczanie::numberBoxesReadOneWay_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("column"); // where the save puts the box's number
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored"); // empty: refused
    QTest::addColumn<QString>("message");

    struct Kind
    {
        const char *kind, *box, *column, *field;
        bool filtered;
        const char *twelveAndAHalf, *thousandTwoHundred, *zero;
    };
    const Kind kinds[] = {
        {"amount", "EdInneZSt", "SELECT STALAINNE FROM NALEZNOSC WHERE ID_DZIECI=10 AND MIESIAC=3",
         "Inne zwolnienia z opłaty stałej", true, "12.50", "1200.00", "0.00"},
        {"percent", "EdProcentOp", "SELECT PROCOPSTAL FROM DZIECIM WHERE ID_DZIECI=10 AND MIESIAC=3",
         "Procent opłaty stałej", true, "12.5000", "1200.0000", "0.0000"},
        {"hours", "godz1", "SELECT SG1 FROM DZIECIM WHERE ID_DZIECI=10 AND MIESIAC=3", "Ilość godzin, stawka 1", false,
         "12.50", "", "0.00"},
        {"days", "EdOdlStala", "SELECT DNINSA FROM NALEZNOSC WHERE ID_DZIECI=10 AND MIESIAC=3",
         "Liczba dni nieobecnych odliczonych z opłaty stałej", true, "12", "1200", "0"},
    };
    for (const Kind &k : kinds) {
        const QString field = QString::fromUtf8(k.field);
        const auto refused = [&](const QString &entry) {
            return QStringLiteral("Pole „%1”: '%2' nie jest poprawną liczbą.").arg(field, entry);
        };
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(k.kind, name))) << k.box << k.column;
        };
        row("comma typed") << false << "12,5" << "12,5" << k.twelveAndAHalf << QString();
        // The number pad's decimal key types a full stop.
        row("full stop typed") << false << "12.5" << (k.filtered ? "12,5" : "12.5") << k.twelveAndAHalf << QString();
        row("thousands blank pasted") << true << "1 200" << "1 200" << k.thousandTwoHundred
                                      << (*k.thousandTwoHundred ? QString()
                                                                : QStringLiteral("Pole „%1”: liczba 1 200 jest za duża. "
                                                                                 "Największa wartość tego pola to 327,67.")
                                                                      .arg(field));
        row("misplaced blank pasted") << true << "1 00" << "1 00" << QString() << refused("1 00");
        row("word pasted") << true << "sto" << "sto" << QString() << refused("sto");
        row("lone comma typed") << false << "," << "," << QString() << refused(",");
        // An emptied box shows 0 again at once and counts 0.
        row("emptied") << false << "" << "0" << k.zero << QString();
    }
}

void TestNaliczanie::numberBoxesReadOneWay()
{
    QFETCH(QString, box);
    QFETCH(QString, column);
    QFETCH(bool, pasted);
    QFETCH(QString, entry);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QFETCH(QString, message);

    ChargesFixture fx;
    TNaliczanie *w = fx.open(ChargeMode::Children);
    fx.pick(10);
    auto *edit = w->findChild<QLineEdit *>(box);
    QVERIFY(edit);
    const QString plan = QStringLiteral("SELECT * FROM DZIECIM WHERE ID_DZIECI=10 ORDER BY MIESIAC");
    const QStringList planBefore = fx.committedRows(plan);
    focusBox(edit);
    edit->selectAll();
    fx.boxes->clear();
    if (pasted) {
        QGuiApplication::clipboard()->setText(entry);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else if (entry.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
        typeText(edit, entry);
    }
    QCOMPARE(edit->text(), shown);
    // What the save would refuse is refused already as it is entered.
    QCOMPARE(fx.boxes->texts(), stored.isEmpty() ? QStringList{message} : QStringList());

    w->ZapiszBut->click();
    if (stored.isEmpty()) {
        // Refused again by the save, the value stays in the box, nothing is written.
        QCOMPARE(fx.boxes->lastText(), message);
        QCOMPARE(fx.boxes->lastCaption(), QStringLiteral("Błąd"));
        QVERIFY(!fx.boxes->texts().contains(kSaved));
        QCOMPARE(edit->text(), shown);
        QVERIFY(w->form().loaded);
        QCOMPARE(fx.committedRows("SELECT COUNT(*) FROM NALEZNOSC WHERE ID_DZIECI=10 AND MIESIAC=3"), QStringList{"0"});
        QCOMPARE(fx.committedRows(plan), planBefore);
    } else {
        QCOMPARE(fx.boxes->texts(), QStringList{kSaved});
        QCOMPARE(fx.committedRows(column), QStringList{stored});
    }
}

void TestNaliczanie::refusedValueKeepsTheFigures_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::newRow("word pasted") << "abc"
                                 << "Pole „Procent opłaty stałej”: 'abc' nie jest poprawną liczbą.";
    QTest::newRow("five decimals pasted")
        << "0,00001"
        << "Pole „Procent opłaty stałej”: '0,00001' ma za dużo miejsc po przecinku. To pole przyjmuje najwyżej 4 "
           "miejsca po przecinku.";
}

// A value the number reader refuses stops the recalculation: the figures stay
// as they were, and later recalculations take the box's last number, until the
// box holds a number again.
void TestNaliczanie::refusedValueKeepsTheFigures()
{
    QFETCH(QString, entry);
    QFETCH(QString, message);
    ChargesFixture fx;
    TNaliczanie *w = fx.open(ChargeMode::Children);
    fx.pick(10);
    FixedFeeTab *fee = w->tabFixedFee;
    const auto figures = [&] {
        return QStringList{fee->EdOplataSt->text(), fee->EdStalaKoniec->text(), w->EdRazem->text()};
    };
    const auto paste = [](QLineEdit *box, const QString &text) {
        focusBox(box);
        box->selectAll();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    };
    QCOMPARE(figures(), (QStringList{"462,00", "462,00", "762,50"}));

    fx.boxes->clear();
    paste(fee->EdProcentOp, entry);
    QCOMPARE(fx.boxes->texts(), QStringList{message});
    QCOMPARE(figures(), (QStringList{"462,00", "462,00", "762,50"}));
    // Another input of the fixed fee recalculates it at the last percent taken.
    paste(fee->EdInneZSt, QStringLiteral("10"));
    QCOMPARE(figures(), (QStringList{"462,00", "452,00", "752,50"}));
    QCOMPARE(fx.boxes->texts(), QStringList{message});

    // A number again: the figures follow it.
    paste(fee->EdProcentOp, QStringLiteral("50"));
    QCOMPARE(figures(), (QStringList{"231,00", "221,00", "521,50"}));
    QCOMPARE(fx.boxes->texts(), QStringList{message});
}

// A box takes the decimals of the column its number is saved to, as it is
// typed and at "Zapisz" alike: an amount with three decimals is refused at
// once, the figures keep their last value and the save writes nothing; a
// percent or hours column keeps four.
void TestNaliczanie::boxesTakeTheDecimalsOfTheirColumn_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("person");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message"); // empty: taken
    QTest::addColumn<QString>("column"); // what the save writes of a number taken

    const int children = int(ChargeMode::Children);
    const auto refused = [&](const char *name, int mode, int person, const char *box, const char *field,
                             const char *entry = "12,345") {
        QTest::newRow(name) << mode << person << box << entry
                            << QStringLiteral("Pole „%1”: '%2' ma za dużo miejsc po przecinku. To pole przyjmuje "
                                              "najwyżej 2 miejsca po przecinku.")
                                   .arg(QString::fromUtf8(field), QString::fromUtf8(entry))
                            << QString();
    };
    refused("other exemptions", children, 10, "EdInneZSt", "Inne zwolnienia z opłaty stałej");
    refused("fixed fee increase", children, 10, "EdStalaZwie", "Zwiększenie opłaty");
    refused("meal exemption", children, 10, "EdZwolWyz", "Zwolnienie za wyżywienie");
    refused("meal increase", children, 10, "EdZwiekszenie", "Zwiększenie opłaty");
    refused("whole-day exemption", children, 10, "EdZAll", "Zwolnienie z całego dnia (MOPS)");
    // The total rounds the sum to the grosz: with 12,345 it may come out as with 12,34; with 12,349 it cannot.
    refused("total increase", children, 10, "EdZwieksz", "Zwiększenie opłaty", "12,349");
    refused("band hours", children, 10, "godz1", "Ilość godzin, stawka 1", "2,125");
    refused("employee: other exemptions", int(ChargeMode::Employees), 20, "EdInneZSt",
            "Inne zwolnienia z opłaty stałej");
    refused("employee: total increase", int(ChargeMode::Employees), 20, "EdZwieksz", "Zwiększenie opłaty", "12,349");
    refused("departing child: meal exemption", int(ChargeMode::LeavingChildren), 11, "EdZwolWyz",
            "Zwolnienie za wyżywienie");
    refused("departing child: fixed fee increase", int(ChargeMode::LeavingChildren), 11, "EdStalaZwie",
            "Zwiększenie opłaty");

    const auto taken = [&](const char *name, const char *box, const char *column) {
        QTest::newRow(name)
            << children << 10 << box << "12,3456" << QString()
            << QStringLiteral("SELECT %1 FROM DZIECIM WHERE ID_DZIECI=10 AND MIESIAC=3").arg(QLatin1String(column));
    };
    taken("fixed fee percent", "EdProcentOp", "PROCOPSTAL");
    taken("meal percent", "EdProcentZyw", "PROCOPZYW");
    taken("dinner exemption", "EdZObiad", "ZOBIAD");
    taken("daily hours", "EdGodziny", "GODZINY");
}

void TestNaliczanie::boxesTakeTheDecimalsOfTheirColumn()
{
    QFETCH(int, mode);
    QFETCH(int, person);
    QFETCH(QString, box);
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QFETCH(QString, column);

    ChargesFixture fx;
    TNaliczanie *w = fx.open(ChargeMode(mode));
    fx.pick(person);
    auto *edit = w->findChild<QLineEdit *>(box);
    QVERIFY(edit);
    const QString charges =
        QStringLiteral("SELECT * FROM NALEZNOSC WHERE ID_DZIECI=%1 ORDER BY ID_NALEZNOSC").arg(person);
    const QString plans = QStringLiteral("SELECT * FROM DZIECIM WHERE ID_DZIECI=%1 ORDER BY MIESIAC").arg(person);
    const QStringList chargesBefore = fx.committedRows(charges);
    const QStringList plansBefore = fx.committedRows(plans);

    fx.boxes->clear();
    // Up to its last digit the entry is a number the column keeps.
    const QStringList figuresBefore = figuresBeforeLastKey(w, edit, entry);
    QCOMPARE(edit->text(), entry);
    w->ZapiszBut->click();

    if (message.isEmpty()) {
        QCOMPARE(fx.boxes->texts(), QStringList{kSaved});
        QCOMPARE(fx.committedRows(column), QStringList{"12.3456"});
        return;
    }
    // Told once as typed, once more by the save; the box keeps the entry.
    QCOMPARE(fx.boxes->texts(), (QStringList{message, message}));
    QCOMPARE(fx.boxes->lastCaption(), QStringLiteral("Błąd"));
    QCOMPARE(edit->text(), entry);
    QVERIFY(w->form().loaded);
    QCOMPARE(shownFigures(w), figuresBefore);
    QCOMPARE(fx.committedRows(charges), chargesBefore);
    QCOMPARE(fx.committedRows(plans), plansBefore);

    // The box holding a number again, the figures follow and the save goes through.
    edit->selectAll();
    typeText(edit, QStringLiteral("1"));
    QVERIFY(shownFigures(w) != figuresBefore);
    w->ZapiszBut->click();
    QCOMPARE(fx.boxes->lastText(), kSaved);
}

namespace {

QStringList groupItems(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

// The group list offers the active groups of the type, whatever view the
// registers' groups list was left in.
void TestNaliczanie::groupListOffersTheActiveGroups_data()
{
    QTest::addColumn<int>("archiveView");
    QTest::newRow("active view") << 0;
    QTest::newRow("archive view") << 1;
}

void TestNaliczanie::groupListOffersTheActiveGroups()
{
    QFETCH(int, archiveView);
    ChargesFixture fx;
    fx.exec({"INSERT INTO GRUPA (ID_GRUPA, NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) VALUES (3, 'Dawne', '', 1, '', 1, 0)",
             "INSERT INTO GRUPA (ID_GRUPA, NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) VALUES (4, 'Biedronki', '', 1, '', 0, 0)"});
    fx.main->archiveView = archiveView;
    TNaliczanie *w = fx.open(ChargeMode::Children);
    const QStringList active{QString(), QStringLiteral("Biedronki"), QStringLiteral("Motylki")};
    QCOMPARE(groupItems(w->EdGrupa), active);
    w->WszyscyBut->click();
    QCOMPARE(groupItems(w->EdGrupa), active);
    w->CheckZlobek->click();
    w->CheckPrzedsz->click();
    QCOMPARE(groupItems(w->EdGrupa), active);
    QCOMPARE(fx.main->archiveView, archiveView);
}

// Choosing the search column empties the search box and clears the person
// shown, also when the box was empty.
void TestNaliczanie::searchColumnResetsTheForm_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("listedBefore");
    QTest::newRow("empty search box") << QString() << 2;
    QTest::newRow("a surname searched") << QStringLiteral("ko") << 1;
}

void TestNaliczanie::searchColumnResetsTheForm()
{
    QFETCH(QString, typed);
    ChargesFixture fx;
    TNaliczanie *w = fx.open(ChargeMode::Children);
    w->EdSzukaj->setText(typed);
    QTEST(w->SMDBGrid1->rowCount(), "listedBefore");
    fx.pick(10);
    QVERIFY(w->ZapiszBut->isEnabled());
    for (int column : {0, 1}) {
        w->EdWg->setCurrentIndex(column);
        emit w->EdWg->activated(column);
        QCOMPARE(w->EdSzukaj->text(), QString());
        QVERIFY(!w->form().loaded);
        QVERIFY(!w->ZapiszBut->isEnabled());
        QVERIFY(!w->PageControl1->isEnabled());
        QCOMPARE(w->SMDBGrid1->rowCount(), 2);
        fx.pick(10);
    }
    QCOMPARE(fx.boxes->texts(), QStringList());
}

// A band's hours are selected when the box is entered, so the next key
// replaces them.
void TestNaliczanie::bandHoursSelectedOnEntry_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("clicked") << true;
    QTest::newRow("tabbed into") << false;
}

void TestNaliczanie::bandHoursSelectedOnEntry()
{
    QFETCH(bool, byMouse);
    ChargesFixture fx;
    TNaliczanie *w = fx.open(ChargeMode::Children);
    fx.pick(10);
    w->PageControl1->setCurrentWidget(w->tabFixedFee);
    QApplication::processEvents();
    for (int band : {0, 1}) {
        QLineEdit *hours = w->tabFixedFee->godz[band];
        QVERIFY(hours->isVisible());
        hours->deselect();
        if (byMouse) {
            QTest::mouseClick(hours, Qt::LeftButton);
        } else {
            QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(hours, &in);
        }
        QApplication::processEvents();
        QCOMPARE(hours->selectedText(), QString::number(band + 2));
    }
}

// A month's plan without the end of its meal period: the loading says which
// person and date, and nothing is loaded that could be saved.
void TestNaliczanie::planWithoutMealEndIsNotLoaded()
{
    ChargesFixture fx;
    fx.exec({QStringLiteral("UPDATE DZIECIM SET ZYWIENIEDO=NULL WHERE ID_DZIECI=10 AND MIESIAC=3")});
    TNaliczanie *w = fx.open(ChargeMode::Children);
    QVERIFY(w->SMDBGrid1->list()->locateKey(10));
    w->SMDBGrid1CellClick();
    QCOMPARE(fx.boxes->texts(), QStringList{QStringLiteral("Osoba Jan Kowalski nie ma w planie na marzec 2013 daty "
                                                           "końca żywienia.\nBez tej daty nie można policzyć jej "
                                                           "należności za ten miesiąc.")});
    QVERIFY(!w->form().loaded);
    QVERIFY(!w->ZapiszBut->isEnabled());
    // Another person of the month loads as before.
    fx.pick(11);
    QVERIFY(w->ZapiszBut->isEnabled());
}

// Another workstation is opening or charging a month of the type: the save
// waits for it, then is refused with nothing written and the input kept.
void TestNaliczanie::saveWaitsForAnotherWorkstationsRun()
{
    ChargesFixture fx;
    TNaliczanie *w = fx.open(ChargeMode::Children);
    fx.pick(11);
    w->tabFixedFee->EdProcentOp->setText(QStringLiteral("50"));
    const QStringList plan = fx.committedRows("SELECT * FROM DZIECIM WHERE ID_DZIECI=11");
    Connection other;
    other.setDatabaseName(fx.tdb->path());
    DataModules otherData(other);
    QVERIFY(otherData.billing().hold(1));
    setBillingLockWait(100);
    w->ZapiszBut->click();
    setBillingLockWait(4000);
    QVERIFY2(fx.boxes->lastText().startsWith(QStringLiteral(
                 "Na innym stanowisku trwa właśnie otwieranie lub naliczanie miesiąca, naliczanie odsetek („Nalicz "
                 "wszystkim”) albo zapis płatności osoby z tej grupy. Dane nie zostały zapisane; spróbuj ponownie za "
                 "chwilę.")),
             qPrintable(fx.boxes->lastText()));
    QCOMPARE(fx.committedRows("SELECT * FROM DZIECIM WHERE ID_DZIECI=11"), plan);
    QCOMPARE(fx.committedRows("SELECT COUNT(*) FROM NALEZNOSC WHERE ID_DZIECI=11 AND MIESIAC=3"), QStringList{"0"});
    QCOMPARE(w->tabFixedFee->EdProcentOp->text(), QStringLiteral("50"));
    other.rollback();
    w->ZapiszBut->click();
    QCOMPARE(fx.boxes->lastText(), kSaved);
}

void TestNaliczanie::quarterInterestWaitingForACharge_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("elsewhere");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("billed");   // ODSETKIPL saved
    QTest::addColumn<QStringList>("bills"); // where rows 950 and 951 end; "row" for the saved one
    QTest::newRow("taken by the save") << QString() << QString() << "2,50" << "2.50" << QStringList{"row"};
    QTest::newRow("taken meanwhile by another workstation's charge")
        << QString() << "UPDATE ODSETKI SET ID_NALEZNOSC=999 WHERE ID_ODSETKI=950" << "2,50" << "0.00"
        << QStringList{"999"};
    // The close recorded more for her after the window loaded her month: the
    // save bills what waits then, not what waited when she was loaded.
    QTest::newRow("a close since the person was loaded")
        << QString()
        << "INSERT INTO ODSETKI (ID_ODSETKI, ID_ZALEGLOSC, ID_WPLATY, KWOTA, OPROCENTOWANIE, KWOTA_POKRYCIA, "
           "DNI_ZAL, KWART, ID_NALEZNOSC) VALUES (951, 900, 0, 1.25, 0.05, 100, 25, 1, 0)"
        << "2,50" << "3.75" << QStringList{"row", "row"};
    QTest::newRow("April already charged")
        << "INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, ODCH, RAZEMPL, WPLATA) VALUES (11, 4, 2013, 0, 250, 0)"
        << QString() << "0,00" << "0.00" << QStringList{"0"};
}

// A quarter close found no March charge of Ola's and left its 2,50 waiting:
// her March charge shows it and the save puts on the row what waits at the
// save, unless a later month of hers is charged already.
void TestNaliczanie::quarterInterestWaitingForACharge()
{
    QFETCH(QString, before);
    QFETCH(QString, elsewhere);
    QFETCH(QString, shown);
    QFETCH(QString, billed);
    QFETCH(QStringList, bills);
    ChargesFixture fx;
    QStringList setUp = {
        "INSERT INTO ZALEGLOSC (ID_ZALEGLOSC, ID_DZIECI, ID_MIESIACP, ID_WPLATY, KWOTA, "
        "KWOTA_UREGULOWANA, DATA_POWSTANIA) VALUES (900, 11, 101, 0, 100, 0, '2013-03-31')",
        "INSERT INTO ODSETKI (ID_ODSETKI, ID_ZALEGLOSC, ID_WPLATY, KWOTA, OPROCENTOWANIE, "
        "KWOTA_POKRYCIA, DNI_ZAL, KWART, ID_NALEZNOSC) VALUES (950, 900, 0, 2.5, 0.05, 100, 50, 1, 0)"};
    if (!before.isEmpty())
        setUp << before;
    fx.exec(setUp);
    TNaliczanie *w = fx.open(ChargeMode::Children);
    fx.pick(11);
    QCOMPARE(w->tabArrears->EdOdsetki->text(), shown);
    const QString total = w->EdRazem->text();
    if (!elsewhere.isEmpty())
        fx.elsewhere(elsewhere);
    w->ZapiszBut->click();
    const QStringList row = fx.committedRows("SELECT ID_NALEZNOSC, ODSETKIPL, RAZEMPL FROM NALEZNOSC "
                                             "WHERE ID_DZIECI=11 AND MIESIAC=3");
    const QStringList interest =
        fx.committedRows("SELECT ID_NALEZNOSC FROM ODSETKI WHERE ID_ODSETKI IN (950, 951) ORDER BY ID_ODSETKI");
    QCOMPARE(fx.boxes->lastText(), kSaved);
    QCOMPARE(row.size(), 1);
    const QStringList f = row.first().split(QLatin1Char('|'));
    QCOMPARE(f[1], billed);
    const auto cents = [](QString amount) {
        return qRound64(amount.remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() * 100);
    };
    QCOMPARE(cents(f[2]), cents(total) - cents(shown) + cents(billed));
    QCOMPARE(interest, QStringList(bills).replaceInStrings(QStringLiteral("row"), f[0]));
}

// A quarter close of an earlier version added 4,00 of interest to Ola's March
// bill, and its row names no bill. Once the database is upgraded, saving the
// bill again keeps the interest: on the bill, in its total and in its rows.
void TestNaliczanie::earlierQuarterInterestKeptBySave()
{
    ChargesFixture fx;
    fx.exec({"INSERT INTO NALEZNOSC (ID_NALEZNOSC, ID_DZIECI, MIESIAC, ROK, ODCH, ODSETKIPL, RAZEMPL, WPLATA) "
             "VALUES (510, 11, 3, 2013, 0, 4, 4, 0)",
             "INSERT INTO ZALEGLOSC (ID_ZALEGLOSC, ID_DZIECI, ID_MIESIACP, ID_WPLATY, KWOTA, KWOTA_UREGULOWANA, "
             "DATA_POWSTANIA) VALUES (900, 11, 101, 0, 100, 0, '2013-03-31')",
             "INSERT INTO ODSETKI (ID_ODSETKI, ID_ZALEGLOSC, ID_WPLATY, KWOTA, OPROCENTOWANIE, KWOTA_POKRYCIA, "
             "DNI_ZAL, KWART) VALUES (950, 900, 0, 4, 0.05, 100, 80, 1)"});
    fx.exec({"DROP INDEX IX_ODSETKI_NALEZNOSC"});
    fx.exec({"ALTER TABLE ODSETKI DROP ID_NALEZNOSC"});
    UpgradeOutcome upgraded;
    upgradeDatabase(*DB, upgraded);

    TNaliczanie *w = fx.open(ChargeMode::Children);
    fx.pick(11);
    QCOMPARE(w->tabArrears->EdOdsetki->text(), QStringLiteral("4,00"));
    const QString total = w->EdRazem->text();
    w->ZapiszBut->click();
    QCOMPARE(fx.boxes->lastText(), kSaved);
    const QStringList row = fx.committedRows("SELECT ODSETKIPL, RAZEMPL FROM NALEZNOSC WHERE ID_NALEZNOSC=510");
    QCOMPARE(row.size(), 1);
    const QStringList f = row.first().split(QLatin1Char('|'));
    QCOMPARE(f[0], QStringLiteral("4.00"));
    QCOMPARE(f[1], QString(total).remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.')));
    QCOMPARE(fx.committedRows("SELECT ID_NALEZNOSC FROM ODSETKI WHERE ID_ODSETKI=950"), QStringList{"510"});
    QCOMPARE(upgraded.steps, 2); // the column, and the bill of its rows
}

QTEST_MAIN(TestNaliczanie)
#include "test_naliczanie.moc"
