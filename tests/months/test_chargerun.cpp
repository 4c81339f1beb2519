// The month's batch charge run on a database: the stored rows carry what the
// charge rules compute for the same inputs; rows of other months, years and
// types are left alone; the progress shows persons done of all.
#include "monthsfixture.h"
#include "charges/arrearstab.h"
#include "charges/tnaliczanie.h"
#include "core/charges.h"
#include "months/chargeprogress.h"
#include "ui/dbgrid.h"
#include "ui/listmodel.h"

#include <QLabel>
#include <QProgressBar>

namespace {

// Two decimals and a point, the form in which the fixture's queries return stored amounts: 5
// becomes "5.00". Computed floats are thus compared with the database to the grosz, as text.
QString amount(float v) { return QString::number(double(v), 'f', 2); }

// Puts a computed charge into the text form of a stored row: sixteen amounts, then five day
// counts, joined by the bar that fx->scalar puts between columns. The order has to stay that of
// kStoredColumns, since the comparison knows values only by their position.
QString chargeText(const ComputedCharge &r)
{
    QStringList out;
    for (float v : {r.STALAKOR, r.STALANB, r.STALAPL, r.WYZYW, r.WYZKOR, r.WYZNB, r.WYZPL, r.ZOBIAD, r.ZALL, r.ODPISOPS,
                    r.DOD, r.ZAL, r.ZYWZAL, r.STALAZAL, r.ODSETKIPL, r.RAZEMPL})
        out << amount(v);
    for (int v : {r.DNIZYW, r.DNIOB, r.DNINB, r.DNINZ, r.DNINSA})
        out << QString::number(v);
    return out.join(QLatin1Char('|'));
}

// The columns chargeText writes, in the same order. A column added to one has to be added to the
// other at the same place.
const QString kStoredColumns = QStringLiteral(
    "STALAKOR, STALANB, STALAPL, WYZYW, WYZKOR, WYZNB, WYZPL, ZOBIAD, ZALL, ODPISOPS, DOD, ZAL, ZYWZAL, STALAZAL, "
    "ODSETKIPL, RAZEMPL, DNIZYW, DNIOB, DNINB, DNINZ, DNINSA");

} // namespace

// The tests open months through the new-month window and then read the tables. Where a test opens
// February and March, the order matters: March's run takes its carried amounts from the rows
// February's run stored and from what the test changed in them.
class TestChargeRun : public QObject
{
    Q_OBJECT

    std::unique_ptr<MonthsFixture> fx;

    // Reads a regular row back as the PriorCharge that the next month's charge starts from. The
    // indexes below follow the order of the SELECT, and the row has to exist for v[7] to be there.
    // The year is not in the condition, so the person may have regular rows of this month in one
    // year only.
    PriorCharge stored(qint64 person, int month)
    {
        const QStringList v = fx->scalar(QStringLiteral("SELECT RAZEMPL, WYZPL, STALAPL, STALANB, STALAINNE, ZYWZAL, STALAZAL, "
                                                        "ODSETKIPL FROM NALEZNOSC WHERE ID_DZIECI=%1 AND MIESIAC=%2 AND "
                                                        "ODCH=0").arg(person).arg(month)).split(QLatin1Char('|'));
        PriorCharge c;
        c.exists = true;
        c.RAZEMPL = v[0].toFloat();
        c.WYZPL = v[1].toFloat();
        c.STALAPL = v[2].toFloat();
        c.STALANB = v[3].toFloat();
        c.STALAINNE = v[4].toFloat();
        c.ZYWZAL = v[5].toFloat();
        c.STALAZAL = v[6].toFloat();
        c.ODSETKIPL = v[7].toFloat();
        return c;
    }
    QString storedCharge(qint64 person, int month)
    {
        return fx->scalar(QStringLiteral("SELECT %1 FROM NALEZNOSC WHERE ID_DZIECI=%2 AND MIESIAC=%3 AND ROK=2013 AND ODCH=0")
                              .arg(kStoredColumns).arg(person).arg(month));
    }
    // The month's parameters as the charge rules take them. The meal prices repeat those
    // MonthsFixture::typePrices enters in the window; if one side changes alone, the computed
    // charge no longer matches the stored one.
    static MonthRow month(int days, const QDate &due)
    {
        MonthRow m;
        m.exists = true;
        m.DNI = days;
        m.S1 = 2.f;
        m.S2 = 1.5f;
        m.O = 5.f;
        m.P = 1.5f;
        m.K = 4.f;
        m.ZWROTWYZ = 100;
        m.NALICZANIE = QStringLiteral("NIE");
        m.DATAPL = due;
        return m;
    }

private slots:
    // Each test, and each data row of one, gets a new fixture, which also sets today to 20
    // February 2013. cleanup() destroys it even after a failed check, and its destructor takes the
    // set date back.
    void init() { fx = std::make_unique<MonthsFixture>(); }
    void cleanup() { fx.reset(); }

    void nurseryByTheHourWithDailyMarks()
    {
        // The nursery charges by the hour over two bands and keeps daily marks.
        settingsInForce().hourlyType2 = true;
        // The fixture's constructor chose monthly absence totals for both types. This puts the
        // nursery back on daily marks, so that the OBECNOSC rows inserted below are the ones
        // counted.
        fx->exec({QStringLiteral("UPDATE USTAW SET RODZAJ=1 WHERE GR=2")});
        const qint64 maluchy = fx->group(QStringLiteral("Maluchy"), 2);
        // Ewa: 5 hours in the first band and 2 in the second; breakfast and
        // dinner, half the dinner and a fifth of the day exempted.
        const qint64 ewa = fx->person(QStringLiteral("Lis"), QStringLiteral("Ewa"), maluchy,
                                      QStringLiteral("SG1=5, SG2=2, ZYWIENIE=1, S1=1, O=1, ZOBIAD=50, ZALL=20"));
        // The window numbers its bands from 1, while bandRates below starts at 0: kw[1] and kw[2]
        // become its first two values. The second band is left without hours to show that a rate
        // alone is stored.
        fx->openMonth(2, 2, 2013, [](TNowyMiesiac *w) {
            MonthsFixture::typePrices(w);
            w->kw[1]->setText(QStringLiteral("5"));
            w->od[1]->setText(QStringLiteral("7:00"));
            w->do_[1]->setText(QStringLiteral("12:00"));
            w->kw[2]->setText(QStringLiteral("4"));
        });
        QCOMPARE(fx->boxes->lastText(), QStringLiteral("Zakończono naliczanie."));
        QCOMPARE(fx->rows("SELECT KWOTA, OD_GODZ, DO_GODZ, TYPG FROM STAWKI_GODZ WHERE ID_MIESIACP<>0 ORDER BY ID_STAWKI"),
                 QStringList({"5.00|7:00|12:00|2", "4.00|__:__|__:__|2", "0.00|__:__|__:__|2", "0.00|__:__|__:__|2",
                              "0.00|__:__|__:__|2"}));
        // Absent on 4 and 5 February with meals deducted; February overpaid by 10,00.
        const PriorCharge february = stored(ewa, 2);
        // The two marks are both absent and deducted, hence DNINB and DNINZ of 2 below. The
        // payment is worked out in SQL from the stored total, so it is 10,00 too much whatever
        // February came to.
        fx->exec({QStringLiteral("INSERT INTO OBECNOSC (ID_DZIECI, DZIEN, MIESIAC, ROK, NIEOBECNOSC, ODLICZENIE) VALUES "
                                 "(%1, 4, 2, 2013, 1, 1)").arg(ewa),
                  QStringLiteral("INSERT INTO OBECNOSC (ID_DZIECI, DZIEN, MIESIAC, ROK, NIEOBECNOSC, ODLICZENIE) VALUES "
                                 "(%1, 5, 2, 2013, 1, 1)").arg(ewa),
                  QStringLiteral("INSERT INTO WPLATY (ID_NALEZNOSC, KWOTA, DATA, DNI, ODSETKI, WPLATASTALA) SELECT ID_NALEZNOSC, "
                                 "RAZEMPL + 10, '2013-02-04', 0, 0, STALAPL FROM NALEZNOSC WHERE ID_DZIECI=%1").arg(ewa)});
        // Opened without entering anything: March has to take February's prices and band rates
        // over by itself, as the expected input below assumes.
        fx->openMonth(2, 3, 2013);
        QCOMPARE(fx->boxes->lastText(), QStringLiteral("Zakończono naliczanie."));

        // The same charge is now put together by hand, without the database, and given to
        // batchCharge. The stored row has to agree with it in each column of kStoredColumns.
        ChargeInput in;
        in.settings.groupType = 2;
        in.settings.hourly = true;
        in.months = chargeMonths({3, 2013}, {{2, 2013}}, false, false);
        in.monthC = month(21, QDate(2013, 3, 5));
        // February is the one earlier month, so it serves as each of the months the charge looks
        // back to.
        in.monthP = in.monthK = in.monthInterest = month(20, QDate(2013, 2, 5));
        // Repeats Ewa's standing plan: the columns set when she was added, over the fixture's
        // defaults of 8 hours, 100 percent and the meals period. It did not change between the
        // runs, so the months share it.
        PlanRow plan;
        plan.exists = true;
        plan.ZYWIENIE = 1;
        plan.S1 = plan.O = 1;
        plan.ZOBIAD = 50;
        plan.ZALL = 20;
        plan.GODZINY = 8;
        plan.PROCOPSTAL = plan.PROCOPZYW = 100;
        plan.KWSTALEJD = 1;
        plan.SG = {5, 2, 0, 0, 0};
        plan.ZYWIENIEOD = QDate(2012, 9, 1);
        plan.ZYWIENIEDO = QDate(2014, 6, 30);
        plan.ZYWIENIEDOB = 1;
        in.planC = in.planP = in.planK = plan;
        in.mealPeriod = plan.mealPeriod();
        in.workingDays = 21;
        in.bandRates = {5, 4, 0, 0, 0};
        in.DNINB = 2;
        in.DNINZ = 2;
        in.chargeP = in.chargeK = february;
        Payment paid;
        paid.KWOTA = february.RAZEMPL + 10;
        paid.WPLATASTALA = february.STALAPL;
        in.paymentsP = {paid};
        const ChargeResult expected = batchCharge(in);
        // This shows only that the run and the rules agree. The fixed amounts after it would also
        // catch an error common to both: 5 h * 5,00 + 2 h * 4,00 = 33,00 a day, and 33,00 * 21 =
        // 693,00.
        QCOMPARE(storedCharge(ewa, 3), chargeText(expected.row));
        // 33,00 a day over 21 days, and the overpayment carried.
        QCOMPARE(expected.row.STALAPL, 693.f);
        QCOMPARE(expected.row.ZAL, -10.f);
        QVERIFY(fx->rows("SELECT * FROM ZALEGLOSC").isEmpty());
    }

    void employeeReadsTheRegularRow()
    {
        // The employees' group is already in the database, so it is looked up, not added.
        const qint64 staff = fx->scalar("SELECT ID_GRUPA FROM GRUPA WHERE TYP=-1").toLongLong();
        // Piotr pays dinners and 3,00 a day for preparing them.
        const qint64 piotr = fx->person(QStringLiteral("Wójcik"), QStringLiteral("Piotr"), staff,
                                        QStringLiteral("ZYWIENIE=1, O=1"));
        // A failed check in here returns from the lambda alone; the month is still saved and the
        // test goes on.
        fx->openMonth(-1, 2, 2013, [](TNowyMiesiac *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Nowy miesiąc pracownicy"));
            QVERIFY(!w->GroupBox2->isVisibleTo(w));
            w->EdO->setText(QStringLiteral("5"));
            w->EdZwrotWyz->setText(QStringLiteral("3"));
        });
        QCOMPARE(fx->boxes->lastText(), QStringLiteral("Zakończono naliczanie."));
        // 20 dinners at 5,00 + 3,00.
        QCOMPARE(fx->scalar(QStringLiteral("SELECT WYZYW, RAZEMPL FROM NALEZNOSC WHERE ID_DZIECI=%1").arg(piotr)),
                 QStringLiteral("160.00|160.00"));
        // A departing settlement beside the regular row, paid in full; the regular
        // row is paid 60,00 of 160,00.
        fx->exec({QStringLiteral("INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, ODCH, RAZEMPL, WYZPL, STALAPL, DATAPL) "
                                 "VALUES (%1, 2, 2013, 1, 500, 500, 0, '2013-02-05')").arg(piotr),
                  QStringLiteral("INSERT INTO WPLATY (ID_NALEZNOSC, KWOTA, DATA, DNI, ODSETKI) SELECT ID_NALEZNOSC, RAZEMPL, "
                                 "'2013-02-20', 0, 0 FROM NALEZNOSC WHERE ID_DZIECI=%1 AND ODCH=1").arg(piotr),
                  QStringLiteral("INSERT INTO WPLATY (ID_NALEZNOSC, KWOTA, DATA, DNI, ODSETKI) SELECT ID_NALEZNOSC, 60, "
                                 "'2013-02-20', 0, 0 FROM NALEZNOSC WHERE ID_DZIECI=%1 AND ODCH=0").arg(piotr)});
        // Had the run read the departing row, paid 500,00 of 500,00, it would carry nothing and
        // ask 168,00. From the regular row it carries 160,00 - 60,00 = 100,00.
        fx->openMonth(-1, 3, 2013);
        // 21 dinners (168,00) and the 100,00 the regular row still lacks.
        QCOMPARE(fx->scalar(QStringLiteral("SELECT WYZYW, ZAL, ZYWZAL, RAZEMPL FROM NALEZNOSC WHERE ID_DZIECI=%1 AND MIESIAC=3")
                                .arg(piotr)),
                 QStringLiteral("168.00|100.00|100.00|268.00"));
        QCOMPARE(fx->rows("SELECT KWOTA, DATA_POWSTANIA FROM ZALEGLOSC"), QStringList({"100.00|2013-02-05"}));
    }

    void recordOfTheDueDateStandsForIt_data()
    {
        QTest::addColumn<QString>("arisen"); // the record's date now
        QTest::addColumn<int>("closedDays"); // what a close counted on it, 0 for no close
        QTest::newRow("as it arose") << "2013-02-05" << 0;
        // The date less the counted days is February's due date in both rows: 15 - 10 = 5
        // February.
        QTest::newRow("moved on by a close") << "2013-02-15" << 10;
    }

    // February's 100,00 has a record of its due date, settled elsewhere: March's
    // run records none again, also when a close has moved that record's date on.
    void recordOfTheDueDateStandsForIt()
    {
        QFETCH(QString, arisen);
        QFETCH(int, closedDays);
        const qint64 bartek = fx->person(QStringLiteral("Nowak"), QStringLiteral("Bartek"),
                                         fx->group(QStringLiteral("Motylki"), 1));
        fx->openMonth(1, 2, 2013, &MonthsFixture::typePrices);
        // Nothing is paid on February, so March finds 100,00 unpaid. Record 900 is fully settled
        // and adds 100 - 100 = 0 to the open arrears; only its date can show that this debt was
        // recorded before.
        QStringList setUp = {
            QStringLiteral("UPDATE NALEZNOSC SET RAZEMPL = 100 WHERE ID_DZIECI = %1").arg(bartek),
            QStringLiteral("INSERT INTO ZALEGLOSC (ID_ZALEGLOSC, ID_DZIECI, ID_MIESIACP, ID_WPLATY, KWOTA, "
                           "KWOTA_UREGULOWANA, DATA_POWSTANIA) VALUES (900, %1, 0, 0, 100, 100, '%2')")
                .arg(bartek)
                .arg(arisen)};
        if (closedDays)
            setUp << QStringLiteral("INSERT INTO ODSETKI (ID_ZALEGLOSC, ID_WPLATY, KWOTA, OPROCENTOWANIE, "
                                    "KWOTA_POKRYCIA, DNI_ZAL, ID_NALEZNOSC) VALUES (900, 0, 0.50, 0.05, 100, %1, 0)")
                         .arg(closedDays);
        fx->exec(setUp);
        fx->openMonth(1, 3, 2013);
        QCOMPARE(fx->boxes->lastText(), QStringLiteral("Zakończono naliczanie."));
        // A second record for the same debt would appear here as another id beside 900.
        QCOMPARE(fx->rows(QStringLiteral("SELECT ID_ZALEGLOSC FROM ZALEGLOSC WHERE ID_DZIECI = %1").arg(bartek)),
                 QStringList{"900"});
    }

    // Saved as departing in February, Bartek is written off in March; the run
    // carries what February left unpaid from his departing row, as the charge
    // window shows it for the same month.
    void departingChildCarriesWhatHeLeftUnpaid()
    {
        const qint64 bartek = fx->person(QStringLiteral("Nowak"), QStringLiteral("Bartek"),
                                         fx->group(QStringLiteral("Motylki"), 1));
        fx->openMonth(1, 2, 2013, &MonthsFixture::typePrices);
        QCOMPARE(fx->boxes->lastText(), QStringLiteral("Zakończono naliczanie."));
        // Opens the charge window and picks Bartek as a user would. The click handler is called by
        // hand after the row is located, to load him. A null result means he is not on that mode's
        // list.
        const auto charge = [&](ChargeMode mode) {
            auto *w = new TNaliczanie(mode);
            fx->main->showAsMdiChild(w);
            const bool found = w->SMDBGrid1->list()->locateKey(bartek);
            w->SMDBGrid1CellClick();
            return found ? w : nullptr;
        };
        TNaliczanie *w = charge(ChargeMode::LeavingChildren);
        QVERIFY(w);
        w->ZapiszBut->click();
        QCOMPARE(fx->boxes->lastText(), QStringLiteral("Dane zapisane"));
        // Closing leaves the deletion to a posted event; settle() delivers it, so the window is
        // gone before March is opened. The pointer must not be used again until it is set anew.
        w->ZamknijButClick();
        MonthsFixture::settle();
        // Saving leaves a single February row, now marked departing. With no regular row beside
        // it, March can find the unpaid 250,00 only there.
        QCOMPARE(fx->rows(QStringLiteral("SELECT ODCH, RAZEMPL, WPLATA FROM NALEZNOSC WHERE ID_DZIECI=%1").arg(bartek)),
                 QStringList{"1|250.00|0.00"});

        fx->openMonth(1, 3, 2013);
        QCOMPARE(fx->boxes->lastText(), QStringLiteral("Zakończono naliczanie."));
        // Written off, he is charged no fee for March. He has no meals, so the whole 250,00
        // carried is the fee's share.
        QCOMPARE(fx->scalar(QStringLiteral("SELECT STALAPL, ZAL, STALAZAL, RAZEMPL FROM NALEZNOSC WHERE ID_DZIECI=%1 AND "
                                           "MIESIAC=3").arg(bartek)),
                 QStringLiteral("0.00|250.00|250.00|250.00"));
        QCOMPARE(fx->rows("SELECT KWOTA, DATA_POWSTANIA FROM ZALEGLOSC"), QStringList({"250.00|2013-02-05"}));

        w = charge(ChargeMode::Children);
        QVERIFY(w);
        // The index counts from 0, so 2 is March, the month just opened.
        QCOMPARE(w->EdMiesiac->currentIndex(), 2);
        QCOMPARE(w->tabArrears->EdNiedopl->text(), QStringLiteral("250,00"));
        QCOMPARE(w->EdRazem->text(), QStringLiteral("250,00"));
        w->ZamknijButClick();
        MonthsFixture::settle();
    }

    void otherMonthsYearsAndTypesUntouched()
    {
        const qint64 motylki = fx->group(QStringLiteral("Motylki"), 1);
        const qint64 maluchy = fx->group(QStringLiteral("Maluchy"), 2);
        const qint64 ala = fx->person(QStringLiteral("Kowalska"), QStringLiteral("Ala"), motylki);
        const qint64 ewa = fx->person(QStringLiteral("Lis"), QStringLiteral("Ewa"), maluchy);
        // March of the year before and March of the nursery, with splits that do
        // not add up.
        const QString row = QStringLiteral("INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, ODCH, ODSETKIPL, ODSETZYW, ODSETSTAL, "
                                           "ZAL, ZYWZAL, STALAZAL, RAZEMPL) VALUES (%1, 3, %2, 0, 3, 1, 1, 50, 10, 10, 100)");
        // Each row differs from the month to be charged in one respect: Ala's in the year, Ewa's
        // in the type. Their parts disagree with their totals, 1 + 1 against 3 and 10 + 10 against
        // 50, so a run that evened out splits too widely would change them.
        fx->exec({row.arg(ala).arg(2012), row.arg(ewa).arg(2013)});
        const QStringList before = fx->rows("SELECT * FROM NALEZNOSC ORDER BY ID_NALEZNOSC");
        fx->openMonth(1, 3, 2013, &MonthsFixture::typePrices);
        QCOMPARE(fx->boxes->lastText(), QStringLiteral("Zakończono naliczanie."));
        // Leaves out only Ala's rows of 2013, which the run may write. Any other new row, such as
        // a charge for Ewa, would show up here as well as a changed column.
        QCOMPARE(fx->rows("SELECT * FROM NALEZNOSC WHERE NOT (ROK=2013 AND ID_DZIECI=" + QString::number(ala)
                          + ") ORDER BY ID_NALEZNOSC"),
                 before);
        QCOMPARE(fx->scalar(QStringLiteral("SELECT COUNT(*) FROM NALEZNOSC WHERE ROK=2013 AND ID_DZIECI=%1").arg(ala)),
                 QStringLiteral("1"));
    }

    void progressCountsPersons()
    {
        ChargeProgress progress;
        progress.start(3);
        QVERIFY(progress.isVisible());
        QCOMPARE(progress.LPostep->text(), QStringLiteral("Naliczono 0 z 3"));
        // The first argument is the number of persons done so far, not a step: one call takes the
        // count from 0 to 3.
        progress.person(3, QStringLiteral("Lis Ewa"));
        QCOMPARE(progress.LPostep->text(), QStringLiteral("Naliczono 3 z 3"));
        QCOMPARE(progress.LOsoba->text(), QStringLiteral("Lis Ewa"));
        QCOMPARE(progress.Pasek->value(), 3);
    }
};

// QTEST_MAIN creates the application object before the test object, as the windows opened here
// need one.
QTEST_MAIN(TestChargeRun)
#include "test_chargerun.moc"
