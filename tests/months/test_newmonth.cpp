// The new-month window: a type's first month, carrying into the next one, the
// two-pass mode, the day grid, the due date carried over, and an opening that
// fails half-way.
#include "monthsfixture.h"
#include "registers/tadddodatkowe.h"
#include "registers/tzdodatkowe.h"
#include "typetext.h"
#include "ui/dbgrid.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace {

// These texts are compared whole with what the window shows, so a change of wording there has to
// be repeated here.
const QString kCarried = QStringLiteral("Zostały wczytane dane z poprzedniego miesiąca.");
const QString kDone = QStringLiteral("Zakończono naliczanie.");
const QString kLongQuestion = QStringLiteral(
    "Czy na pewno chcesz utworzyć nowy miesiąc, nie będzie możliwości zmiany parametrów tego miesiąca, utworzenie "
    "miesiąca spowoduje również automatyczne naliczenie należności do zapłaty.");
const QString kNotice = QStringLiteral(
    "Operacja ta może potrwać długo, w zależności od liczby dzieci. Nie wyłączaj programu ani komputera!!!");

} // namespace

// Each test gets a new fixture with the same five people, opens the window through it, types or
// clicks as a user would, saves, and then checks the message boxes and the stored rows. Expected
// amounts rest on the prices from typePrices: a fee of 250,00 and meals of 14,00 a day, of which
// Ala's three meals make 8,50.
class TestNewMonth : public QObject
{
    Q_OBJECT

    std::unique_ptr<MonthsFixture> fx;
    // Keys of the seeded groups and people, filled again by seed() before every test, so they are
    // valid for the current fixture only.
    qint64 motylki = 0, maluchy = 0;
    qint64 ala = 0, bartek = 0, celina = 0, daniel = 0, ewa = 0;

    // Ala takes first breakfast, dinner and tea; Bartek pays half the fee and no
    // meals; Celina is archived, Daniel removed from the register; Ewa is in the
    // nursery.
    void seed()
    {
        // The second argument is the type: 1 is the kindergarten, which the tests open, and 2 the
        // nursery, whose people must stay out of it.
        motylki = fx->group(QStringLiteral("Motylki"), 1);
        maluchy = fx->group(QStringLiteral("Maluchy"), 2);
        ala = fx->person(QStringLiteral("Kowalska"), QStringLiteral("Ala"), motylki,
                         QStringLiteral("ZYWIENIE=1, S1=1, O=1, P=1"));
        bartek = fx->person(QStringLiteral("Nowak"), QStringLiteral("Bartek"), motylki, QStringLiteral("PROCOPSTAL=50"));
        // The two trailing numbers are the archived and the removed flag. Celina and Daniel differ
        // from an active person by one flag each, so each exclusion is tested on its own.
        celina = fx->person(QStringLiteral("Wiśniewska"), QStringLiteral("Celina"), motylki, QString(), 1, 0);
        daniel = fx->person(QStringLiteral("Zieliński"), QStringLiteral("Daniel"), motylki, QString(), 0, 1);
        ewa = fx->person(QStringLiteral("Lis"), QStringLiteral("Ewa"), maluchy);
    }
    // March 2013 of the kindergarten, opened and charged with the window.
    void openMarch() { fx->openMonth(1, 3, 2013, &MonthsFixture::typePrices); }
    // Returns the chosen columns joined with "|". The default ones are the fee, meals, activities
    // and arrears to pay, then their sum: 250.00|178.50|0.00|0.00|428.50 for Ala's March.
    QString chargeOf(qint64 person, int month, const QString &columns = QStringLiteral("STALAPL, WYZPL, DOD, ZAL, RAZEMPL"))
    {
        return fx->scalar(QStringLiteral("SELECT %1 FROM NALEZNOSC WHERE ID_DZIECI=%2 AND MIESIAC=%3 AND ROK=2013")
                              .arg(columns).arg(person).arg(month));
    }

private slots:
    // QtTest calls this before each test function and again before each row of a data table, so
    // rows cannot see each other's months.
    void init()
    {
        fx = std::make_unique<MonthsFixture>();
        seed();
    }
    void cleanup()
    {
        // A failed QCOMPARE leaves its test function at once, before any clearing at the end of
        // it. The hook is therefore taken off here, or the refusal it simulates could reach the
        // next test.
        DB->IBD.setBeforeStatement({});
        fx.reset();
    }

    void firstMonthOfType()
    {
        // No month of this type exists yet, so the window has nothing to copy and the prices have
        // to be typed.
        TNowyMiesiac *w = fx->open(1, 3, 2013);
        QCOMPARE(w->windowTitle(), QStringLiteral("Nowy miesiąc przedszkole"));
        QCOMPARE(fx->main->dialogOpen, quint8(1));
        QCOMPARE(w->LMiesiac->text(), QStringLiteral("Marzec  2013"));
        // Nothing to carry: the defaults, due on the 5th of the chosen month.
        QVERIFY(fx->boxes->shown.isEmpty());
        QCOMPARE(w->EdOplataSt->text(), QStringLiteral("0"));
        QCOMPARE(w->EdZwrotWyz->text(), QStringLiteral("100"));
        QCOMPARE(w->EdNalOdsetek->currentText(), QStringLiteral("NIE"));
        QCOMPARE(w->EdDatap->date(), QDate(2013, 3, 5));
        // March 2013 has 31 days with five Saturdays and five Sundays, which leaves 21.
        QCOMPARE(w->workingDays, 21);
        MonthsFixture::typePrices(w);
        QCOMPARE(w->EdRazem->text(), QStringLiteral("14,00"));
        // The monthly amount is the daily rate times the working days: 14,00 x 21 = 294,00.
        QCOMPARE(w->EdPrzygPos->text(), QStringLiteral("294,00"));

        fx->save(w);
        // The order matters: the question comes before anything is written, then the notice that
        // it may take long, then the result.
        QCOMPARE(fx->boxes->texts(), QStringList({kLongQuestion, kNotice, kDone}));
        QCOMPARE(fx->main->dialogOpen, quint8(0));
        // A successful save closes the window, so w must not be used after this point.
        QVERIFY(!fx->window);
        QCOMPARE(fx->rows("SELECT MIESIAC, ROK, TYPG, OPLATASTALA, MINH, PRZYGPOSILKI, ZWROTWYZ, O, NALICZANIE, "
                          "ODSETKI, TYPODS, DATAPL, DNI, DODDNI, STALAGODZ, DODGKW FROM MIESIACP"),
                 QStringList({"3|2013|1|250.00|5.0000|294.00|100.0000|5.00|NIE|0.0000|0|2013-03-05|21|0|0|0.00"}));
        // Every active person of the type from the standing plan; nobody archived,
        // removed or of the other type.
        QCOMPARE(fx->rows("SELECT D.IMIE, DM.ODPIS, DM.ZD1G FROM DZIECIM DM JOIN DZIECI D ON D.ID_DZIECI=DM.ID_DZIECI "
                          "ORDER BY D.IMIE"),
                 QStringList({"Ala|0|1", "Bartek|0|1"}));
        // 21 meal days at 8,50.
        QCOMPARE(chargeOf(ala, 3), QStringLiteral("250.00|178.50|0.00|0.00|428.50"));
        // Half of the 250,00 fee, from PROCOPSTAL=50, and no meals.
        QCOMPARE(chargeOf(bartek, 3), QStringLiteral("125.00|0.00|0.00|0.00|125.00"));
        // With no earlier month there is nothing unpaid to carry over.
        QVERIFY(fx->rows("SELECT * FROM ZALEGLOSC").isEmpty());
    }

    void nextMonthCarries()
    {
        openMarch();
        const qint64 march = fx->scalar("SELECT ID_MIESIACP FROM MIESIACP").toLongLong();
        // Filip is added after March was opened, so the opening gave him no March plan; the one he
        // needs is inserted by hand below.
        const qint64 filip = fx->person(QStringLiteral("Mazur"), QStringLiteral("Filip"), motylki);
        // An activity of March with 12,50 recorded to deduct, taken by Ala; a
        // second activity entered ahead for the next month.
        const qint64 rytmika = fx->insert(QStringLiteral(
            "INSERT INTO ZDODATKOWE (NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, ODPIS) VALUES ('Rytmika', 40, 0, 0, 1, %1, 12.5) "
            "RETURNING ID_ZDODATKOWE").arg(march));
        // ID_MIESIACP 0 marks an activity not yet tied to any month, unlike Rytmika, which belongs
        // to March.
        const qint64 basen = fx->insert(QStringLiteral(
            "INSERT INTO ZDODATKOWE (NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, ODPIS) VALUES ('Basen', 30, 0, 0, 1, 0, 0) "
            "RETURNING ID_ZDODATKOWE"));
        // The changes to Ala's plan name no month, which works because March is the only month
        // stored so far. The payment is tied to her March charge by selecting its key.
        fx->exec({QStringLiteral("UPDATE DZIECIM SET ZD1=%1, ZD2=%2 WHERE ID_DZIECI=%3").arg(rytmika).arg(basen).arg(ala),
                  // Filip joined in March and was removed from the register since; Bartek archived.
                  QStringLiteral("INSERT INTO DZIECIM (ID_DZIECI, MIESIAC, ROK, ZYWIENIE, ZYWIENIEOD, ZYWIENIEDO, ODPIS, GODZINY, "
                                 "PROCOPSTAL) VALUES (%1, 3, 2013, 0, '2012-09-01', '2013-06-30', 0, 8, 100)").arg(filip),
                  QStringLiteral("UPDATE DZIECI SET US=1 WHERE ID_DZIECI=%1").arg(filip),
                  QStringLiteral("UPDATE DZIECI SET ARCH=1 WHERE ID_DZIECI=%1").arg(bartek),
                  // Ala paid 400,00 of 428,50 for March, was absent 3 days, 2 of them deducted.
                  QStringLiteral("INSERT INTO WPLATY (ID_NALEZNOSC, KWOTA, DATA, DNI, ODSETKI, WPLATASTALA) SELECT ID_NALEZNOSC, 400, "
                                 "'2013-03-04', 0, 0, 250 FROM NALEZNOSC WHERE ID_DZIECI=%1").arg(ala),
                  QStringLiteral("INSERT INTO OBECNOSCR (ID_DZIECI, MIESIAC, ROK, NIEOBECNOSC, ODLICZENIE, ODLICZENIES) "
                                 "VALUES (%1, 3, 2013, 3, 2, 2)").arg(ala)});

        TNowyMiesiac *w = fx->open(1, 4, 2013);
        QCOMPARE(fx->boxes->texts(), QStringList({kCarried}));
        // The month the amounts are copied from; the deduction below also divides by its number of
        // days.
        QCOMPARE(w->previousMonth, 3);
        // Amounts carried over show two decimals.
        QCOMPARE(w->EdOplataSt->text(), QStringLiteral("250,00"));
        QCOMPARE(w->EdS2->text(), QStringLiteral("1,50"));
        QCOMPARE(w->EdDatap->date(), QDate(2013, 4, 5));
        // April 2013 has 30 days and eight weekend days, so 22 remain and the meals come to 22 x
        // 14,00 = 308,00.
        QCOMPARE(w->workingDays, 22);
        QCOMPARE(w->EdPrzygPos->text(), QStringLiteral("308,00"));
        // No prices are typed here: the month is saved with what was carried over.
        fx->save(w);
        QCOMPARE(fx->boxes->lastText(), kDone);

        // Bartek and Filip both have a March plan, but one is archived and the other removed by
        // now. A plan in the previous month is not enough to be taken into the next one.
        QCOMPARE(fx->rows("SELECT D.IMIE FROM DZIECIM DM JOIN DZIECI D ON D.ID_DZIECI=DM.ID_DZIECI WHERE DM.MIESIAC=4"),
                 QStringList({"Ala"}));
        // April's copy of Rytmika replaces March's in Ala's slot; Basen, entered
        // ahead, now belongs to April and stays.
        const qint64 april = fx->scalar("SELECT ID_MIESIACP FROM MIESIACP WHERE MIESIAC=4").toLongLong();
        // The copy is found by ID_POPRZEDNI, which points back to the March row it was made from.
        const QString copy = fx->scalar(QStringLiteral("SELECT ID_ZDODATKOWE FROM ZDODATKOWE WHERE ID_POPRZEDNI=%1 AND "
                                                       "ID_MIESIACP=%2").arg(rytmika).arg(april));
        QVERIFY(!copy.isEmpty());
        // The activity keys differ between months, so a plan copied unchanged would still point to
        // March's Rytmika. The empty third slot stays 0.
        QCOMPARE(fx->scalar(QStringLiteral("SELECT ZD1, ZD2, ZD3, ZD1G, ZD3G FROM DZIECIM WHERE MIESIAC=4 AND ID_DZIECI=%1").arg(ala)),
                 QStringLiteral("%1|%2|0|1|1").arg(copy).arg(basen));
        QCOMPARE(fx->scalar(QStringLiteral("SELECT ID_MIESIACP FROM ZDODATKOWE WHERE ID_ZDODATKOWE=%1").arg(basen)),
                 QString::number(april));
        // Fee 250,00 less 2 of March's 21 days (23,81); 22 meal days (187,00) less
        // 2 refunded (17,00); Rytmika 40,00 less 12,50 and Basen 30,00; 28,50 unpaid.
        QCOMPARE(chargeOf(ala, 4, "STALAKOR, STALANB, STALAPL, WYZYW, WYZNB, WYZPL, DOD, ZAL, RAZEMPL, DNINB, DNINZ, DNINSA, DATAPL"),
                 QStringLiteral("250.00|23.81|226.19|187.00|17.00|170.00|57.50|28.50|482.19|3|2|2|2013-04-05"));
        // The unpaid 28,50 is dated by March's due date but belongs to April, the month whose
        // opening recorded it.
        QCOMPARE(fx->rows("SELECT KWOTA, KWOTA_UREGULOWANA, DATA_POWSTANIA, ID_MIESIACP FROM ZALEGLOSC"),
                 QStringList({QStringLiteral("28.50|0.00|2013-03-05|%1").arg(april)}));
    }

    void twoPasses()
    {
        // With this setting the first save only founds the month with its plans, and a second save
        // of the same month charges it. It is set before the window is opened.
        settingsInForce().chargeCurrentMonth = true;
        TNowyMiesiac *w = fx->open(1, 3, 2013);
        MonthsFixture::typePrices(w);
        fx->save(w);
        QCOMPARE(fx->boxes->texts(),
                 QStringList({"Czy na pewno chcesz utworzyć nowy miesiąc?", kNotice, "Miesiąc został założony."}));
        // Plans for Ala and Bartek exist after the first pass, but no charges yet.
        QCOMPARE(fx->scalar("SELECT COUNT(*) FROM DZIECIM"), QStringLiteral("2"));
        QCOMPARE(fx->scalar("SELECT COUNT(*) FROM NALEZNOSC"), QStringLiteral("0"));

        // Chosen again, the month offers "Nalicz" with its own parameters locked.
        w = fx->open(1, 3, 2013);
        // Opening through the fixture starts the list of boxes anew, so an empty list means this
        // opening showed none, not even the notice that data was carried over.
        QVERIFY(fx->boxes->shown.isEmpty());
        QCOMPARE(w->ZapiszBut->text(), QStringLiteral("Nalicz"));
        QVERIFY(w->ZapiszBut->isEnabled());
        QVERIFY(w->Label50->isVisible());
        QVERIFY(!w->GroupBox3->isEnabled());
        // The day boxes are locked as well: the plans of the month were already made with these
        // days.
        QVERIFY(!w->C[4]->isEnabled());
        QCOMPARE(w->EdOplataSt->text(), QStringLiteral("250,00"));
        QCOMPARE(w->loaded, TNowyMiesiac::Loaded::OpenUncharged);
        fx->save(w);
        // The long question, which warns of the charging, is asked only now, since this is the
        // pass that charges.
        QCOMPARE(fx->boxes->texts(),
                 QStringList({kLongQuestion, kNotice,
                              "Zakończono naliczanie. Przed rejestracją płatności załóż kolejny miesiąc."}));
        // The second pass adds neither another month nor a second set of plans.
        QCOMPARE(fx->scalar("SELECT COUNT(*) FROM MIESIACP"), QStringLiteral("1"));
        QCOMPARE(fx->scalar("SELECT COUNT(*) FROM DZIECIM"), QStringLiteral("2"));
        // The same amounts as when the month is opened and charged in one pass.
        QCOMPARE(chargeOf(ala, 3), QStringLiteral("250.00|178.50|0.00|0.00|428.50"));

        // Charged, it is shown read-only.
        w = fx->open(1, 3, 2013);
        QCOMPARE(fx->boxes->texts(), QStringList({"Ten miesiąc został już wcześniej utworzony, zostały wczytane dane, "
                                                  "edycja jest niemożliwa."}));
        QVERIFY(!w->ZapiszBut->isEnabled());
        // Nothing can be saved here, so the window is closed with its own button.
        w->ZamknijBut->click();
    }

    void secondPassCountsStoredDays()
    {
        // A weekday off and a Saturday worked, stored with the month: the "Nalicz"
        // pass charges 21 meal days (21 - 1 + 1), not a recount of the grid.
        settingsInForce().chargeCurrentMonth = true;
        TNowyMiesiac *w = fx->open(1, 3, 2013);
        MonthsFixture::typePrices(w);
        // A ticked box is a free day. The 5th is a Tuesday, so this click makes it free; the 9th
        // is a Saturday and starts ticked, so the next click makes it a working day.
        w->C[5]->click();
        w->C[9]->click();
        // The total already includes the worked Saturday, and weekendWorkDays tells how many of
        // the 21 are such days.
        QCOMPARE(w->workingDays, 21);
        QCOMPARE(w->weekendWorkDays, 1);
        fx->save(w);
        // The calendar holds only the weekday made free. The worked Saturday is kept just as a
        // count in DODDNI.
        QCOMPARE(fx->rows("SELECT DZIEN FROM KALENDARZ"), QStringList({"5"}));
        QCOMPARE(fx->scalar("SELECT DNI, DODDNI FROM MIESIACP"), QStringLiteral("21|1"));
        w = fx->open(1, 3, 2013);
        fx->save(w);
        // 21 x 8,50 = 178,50. Adding DODDNI to DNI again would give 22 days and 187,00.
        QCOMPARE(chargeOf(ala, 3, "DNIZYW, WYZYW"), QStringLiteral("21|178.50"));
    }

    // QtTest runs this first to build the table, then calls dayGrid once for each row. The months
    // were chosen for their length and first weekday: December 2013 begins on a Sunday and so has
    // nine weekend days.
    void dayGrid_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("weekends");
        QTest::addColumn<int>("working");
        QTest::newRow("February 2013") << 2 << 28 << 8 << 20;
        QTest::newRow("May 2013") << 5 << 31 << 8 << 23;
        QTest::newRow("December 2013") << 12 << 31 << 9 << 22;
    }
    void dayGrid()
    {
        QFETCH(int, month);
        QFETCH(int, days);
        QFETCH(int, weekends);
        QFETCH(int, working);
        TNowyMiesiac *w = fx->open(1, month, 2013);
        int shown = 0, ticked = 0;
        for (int n = 1; n <= 31; ++n) {
            // isVisibleTo asks whether the box would show within the window, whether or not the
            // window itself is on screen. Boxes past the end of the month are hidden, and the next
            // line leaves them out of the ticked ones too.
            shown += w->C[n]->isVisibleTo(w) ? 1 : 0;
            ticked += w->C[n]->isVisibleTo(w) && w->C[n]->isChecked() ? 1 : 0;
        }
        QCOMPARE(shown, days);
        QCOMPARE(ticked, weekends);
        QCOMPARE(w->workingDays, working);
        QCOMPARE(w->weekendWorkDays, 0);
        // The label above the first box must follow the month: 1 December 2013 is a Sunday, 1 May
        // a Wednesday.
        if (month == 12)
            QCOMPARE(w->L[1]->text(), QStringLiteral("N"));
        if (month == 5)
            QCOMPARE(w->L[1]->text(), QStringLiteral("Śr"));
        MonthsFixture::typePrices(w);
        // A weekday made free lowers the meal amount at once by one day's rate.
        const int weekday = w->L[1]->text() == QLatin1String("N") ? 2 : 1;
        w->C[weekday]->click();
        QCOMPARE(w->workingDays, working - 1);
        // For February this is 19 x 14 = 266,00.
        QCOMPARE(w->EdPrzygPos->text(), QStringLiteral("%1,00").arg((working - 1) * 14));
        fx->save(w);
        // One row only: ordinary weekends are not written to the calendar, just the weekday made
        // free.
        QCOMPARE(fx->rows("SELECT DZIEN, MIESIAC, ROK, TYPG FROM KALENDARZ"),
                 QStringList({QStringLiteral("%1|%2|2013|1").arg(weekday).arg(month)}));
        QCOMPARE(fx->scalar("SELECT DNI, DODDNI FROM MIESIACP"), QStringLiteral("%1|0").arg(working - 1));
    }

    void dueDateCarried_data()
    {
        QTest::addColumn<QDate>("previousDue");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("due");
        // The plain case: 31 less 3 days happens to be the last day of February.
        QTest::newRow("31 January to February") << QDate(2013, 1, 31) << 2 << 2013 << QDate(2013, 2, 28);
        // A day February lacks goes back 3 days, in a leap year too.
        QTest::newRow("31 January to leap February") << QDate(2012, 1, 31) << 2 << 2012 << QDate(2012, 2, 28);
        // Here the result is not the last day of the month: 30 less 3 gives the 27th, though the
        // 28th exists.
        QTest::newRow("30 January to February") << QDate(2013, 1, 30) << 2 << 2013 << QDate(2013, 2, 27);
        // April lacks only the 31st, so the date falls back by a single day.
        QTest::newRow("31 March to April") << QDate(2013, 3, 31) << 4 << 2013 << QDate(2013, 4, 30);
        // The year has to move on with the month.
        QTest::newRow("December to January") << QDate(2012, 12, 10) << 1 << 2013 << QDate(2013, 1, 10);
    }
    void dueDateCarried()
    {
        QFETCH(QDate, previousDue);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QDate, due);
        // The previous month is written straight to the table, since its due date must be free to
        // choose. Its month and year are taken from that date, so each row has to use a date in
        // the month just before the one opened.
        fx->exec({QStringLiteral("INSERT INTO MIESIACP (MIESIAC, ROK, TYPG, OPLATASTALA, MINH, PRZYGPOSILKI, ZWROTWYZ, S1, S2, O, "
                                 "P, K, NALICZANIE, ODSETKI, TYPODS, DATAPL, DNI, ODLSTAL, STALAGODZ, DODDNI) VALUES (%1, %2, 1, "
                                 "250, 5, 200, 100, 2, 1.5, 5, 1.5, 4, 'TAK', 0.05, 2, '%3', 20, 0, '0', 0)")
                      .arg(previousDue.month()).arg(previousDue.year()).arg(previousDue.toString(Qt::ISODate))});
        TNowyMiesiac *w = fx->open(1, month, year);
        QCOMPARE(fx->boxes->texts(), QStringList({kCarried}));
        QCOMPARE(w->EdDatap->date(), due);
        // The stored interest and its kind are carried as they stand.
        QCOMPARE(w->EdNalOdsetek->currentText(), QStringLiteral("TAK"));
        // TYPODS 2 in the stored row selects this button.
        QVERIFY(w->SposobKwotowe->isChecked());
        QCOMPARE(w->EdOdsetki->text(), QStringLiteral("0,05"));
    }

    void typeFirstMonthInAnotherYear()
    {
        // No month is stored, so the default date applies; its year must come from the year chosen
        // in the window.
        TNowyMiesiac *w = fx->open(1, 3, 2014);
        QCOMPARE(w->EdDatap->date(), QDate(2014, 3, 5));
    }

    void checksStopBeforeWriting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("message");
        // The fee box is emptied here too, yet the expected message is about the absence mode, so
        // that check has to come before the one for the fee.
        QTest::newRow("absence mode not set") << "UPDATE USTAW SET RODZAJ=0 WHERE GR=1" << "EdOplataSt"
            << "Należy najpierw ustawić sposób wprowadzania nieobecności w Parametry/Ustawienia.";
        QTest::newRow("no dinner price") << "" << "EdO" << "Musisz wprowadzić kwotę opłaty za obiad.";
        QTest::newRow("no fee") << "" << "EdOplataSt" << "Musisz wprowadzić kwotę opłaty stałej.";
        QTest::newRow("no supper price") << "" << "EdK" << "Musisz wprowadzić kwotę opłaty za kolację.";
    }
    void checksStopBeforeWriting()
    {
        QFETCH(QString, setting);
        QFETCH(QString, box);
        QFETCH(QString, message);
        // The rows that only empty a box leave the setting blank, and no statement is run for
        // them.
        if (!setting.isEmpty())
            fx->exec({setting});
        TNowyMiesiac *w = fx->open(1, 3, 2013);
        // All prices are filled in first and a single box emptied after, so that just the check
        // under test can stop the save.
        MonthsFixture::typePrices(w);
        w->findChild<QLineEdit *>(box)->clear();
        fx->save(w);
        QCOMPARE(fx->boxes->texts(), QStringList({message}));
        QCOMPARE(fx->boxes->shown.first().caption, QStringLiteral("Błąd"));
        QCOMPARE(fx->scalar("SELECT COUNT(*) FROM MIESIACP"), QStringLiteral("0"));
        // The refused save leaves the window open for correction.
        QVERIFY(fx->window);
    }

    // A meal price typed or pasted: the one reader of number boxes. A text that
    // is no number is refused at once (the daily rate stays, the monthly amount
    // empties) and the month cannot be opened.
    void mealPriceReadOneWay_data()
    {
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("shown");
        // In the refused rows the last column holds the expected message instead of the stored
        // price, so refused() is used to fill it.
        QTest::addColumn<QString>("daily"); // empty: refused
        QTest::addColumn<QString>("stored");
        const auto refused = [](const QString &entry) {
            return QStringLiteral("Pole „Obiad (Opłaty za wyżywienie)”: '%1' nie jest poprawną liczbą.").arg(entry);
        };
        // The dinner price of 5,00 is part of the 14,00 a day; with 5,50 the rate becomes 14,50.
        QTest::newRow("comma typed") << false << "5,5" << "5,5" << "14,50" << "5.50";
        // The full stop shows as a comma in the box, so both ways of typing end in the same text.
        QTest::newRow("full stop typed") << false << "5.5" << "5,5" << "14,50" << "5.50";
        // The other meals make 9,00, so 1005 + 9 = 1014,00. The blank stays in the box but not in
        // the stored number.
        QTest::newRow("thousands blank pasted") << true << "1 005" << "1 005" << "1014,00" << "1005.00";
        // A blank is accepted only where it parts thousands, so this is not read as 100.
        QTest::newRow("misplaced blank pasted") << true << "1 00" << "1 00" << QString() << refused("1 00");
        QTest::newRow("word pasted") << true << "sto" << "sto" << QString() << refused("sto");
        QTest::newRow("lone comma typed") << false << "," << "," << QString() << refused(",");
    }
    void mealPriceReadOneWay()
    {
        QFETCH(bool, pasted);
        QFETCH(QString, entry);
        QFETCH(QString, shown);
        QFETCH(QString, daily);
        QFETCH(QString, stored);
        TNowyMiesiac *w = fx->open(1, 3, 2013);
        MonthsFixture::typePrices(w);
        QCOMPARE(w->EdRazem->text(), QStringLiteral("14,00"));
        // Opening and filling the window may have shown boxes; from here on only those caused by
        // the entry count.
        fx->boxes->clear();
        w->EdO->setFocus();
        // The old price is selected so that the entry replaces it instead of being added to it.
        w->EdO->selectAll();
        if (pasted) {
            // Pasting brings the whole text in at once, while typing sends it key by key, so the
            // two reach the box in different ways.
            QGuiApplication::clipboard()->setText(entry);
            QTest::keyClick(w->EdO, Qt::Key_V, Qt::ControlModifier);
        } else {
            typeText(w->EdO, entry);
        }
        QCOMPARE(w->EdO->text(), shown);
        if (daily.isEmpty()) {
            // Once, for the whole entry (the separator alone is one key).
            QCOMPARE(fx->boxes->texts(), QStringList{stored});
            QCOMPARE(fx->boxes->lastCaption(), QStringLiteral("Błąd"));
            // The rate is still the one worked out from the last valid price, so it alone does not
            // show that the entry was refused. The empty monthly amount does.
            QCOMPARE(w->EdRazem->text(), QStringLiteral("14,00"));
            QCOMPARE(w->EdPrzygPos->text(), QString());
            // The save starts the list of boxes anew. It is stopped by the empty monthly amount,
            // hence a message about that amount and not about the dinner price.
            fx->save(w);
            QCOMPARE(fx->boxes->texts(), QStringList{"Musisz wprowadzić kwotę za przygotowanie posiłków."});
            QCOMPARE(fx->scalar("SELECT COUNT(*) FROM MIESIACP"), QStringLiteral("0"));
            QVERIFY(fx->window);
            return;
        }
        QVERIFY(fx->boxes->shown.isEmpty());
        QCOMPARE(w->EdRazem->text(), daily);
        fx->save(w);
        QCOMPARE(fx->boxes->lastText(), kDone);
        QCOMPARE(fx->scalar("SELECT O FROM MIESIACP"), stored);
    }

    // A box without a key filter is read by the save: what is no number stops
    // it with the box named, before anything is asked or written.
    void unfilteredBoxRefusedBySave()
    {
        TNowyMiesiac *w = fx->open(1, 3, 2013);
        MonthsFixture::typePrices(w);
        // The text is set directly, and no box appears until the save reads it. The message names
        // the box by its label and its group.
        w->Stawka[2]->setText(QStringLiteral("1 00"));
        fx->save(w);
        QCOMPARE(fx->boxes->texts(),
                 QStringList{"Pole „Stawka 2 (Niestandardowe stawki opłaty stałej)”: '1 00' nie jest poprawną liczbą."});
        QCOMPARE(fx->scalar("SELECT COUNT(*) FROM MIESIACP"), QStringLiteral("0"));
        QVERIFY(fx->window);
        // Blanks between thousands are read.
        w->Stawka[2]->setText(QStringLiteral("1 000,5"));
        // The same window is saved again, which shows that the refusal left it usable.
        fx->save(w);
        QCOMPARE(fx->boxes->lastText(), kDone);
        QCOMPARE(fx->scalar("SELECT STAWKA2 FROM MIESIACP"), QStringLiteral("1000.50"));
    }

    // The database refuses Bartek's charges row, or its disk is full: the
    // opening stops there, says what happened with the engine's text below, and
    // leaves nothing behind.
    void errorLeavesNoMonth_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QString>("explained");
        // A refusal by a trigger gets the general explanation, while a full disk gets one of its
        // own saying what to do.
        QTest::newRow("refused by the database")
            << false
            << "Baza danych zgłosiła błąd.\nJeżeli błąd się powtarza, przekaż poniższy komunikat osobie, która "
               "opiekuje się programem.";
        QTest::newRow("disk full") << true
                                   << "Na dysku z bazą danych zabrakło miejsca i baza danych nie mogła zapisać zmian.\n"
                                      "Zwolnij miejsce na tym dysku (na przykład przenieś stare kopie archiwalne na "
                                      "inny dysk) i powtórz operację.";
    }
    void errorLeavesNoMonth()
    {
        QFETCH(bool, diskFull);
        QFETCH(QString, explained);
        QString engineText;
        if (diskFull) {
            // What the engine reports when a write finds no room (ENOSPC).
            engineText = QStringLiteral("I/O error during \"write\" operation for file \"/srv/PAROVENTIS.GDB\"\n"
                                        "-Error while trying to write to file\n-No space left on device");
            DB->IBD.setBeforeStatement([engineText](const QString &sql) {
                // Statements before the first charge go through, so the month, its calendar and
                // its plans are already written when the error comes. That is what the undoing has
                // to remove.
                if (!sql.startsWith(QLatin1String("INSERT INTO NALEZNOSC")))
                    return;
                DbError e(engineText, -902, 335544344L); // isc_io_error
                e.setGdscodes({335544344L, 335544737L}); // isc_io_error, isc_io_write_err
                e.setSystemErrors({28});                 // ENOSPC
                throw e;
            });
        } else {
            // The trigger refuses Bartek's row alone, so the error can come after another person's
            // charge was accepted.
            engineText = QStringLiteral("odmowa zapisu");
            fx->exec({QStringLiteral("CREATE EXCEPTION E_ODMOWA 'odmowa zapisu'"),
                      QStringLiteral("CREATE TRIGGER T_ODMOWA FOR NALEZNOSC BEFORE INSERT AS BEGIN IF (NEW.ID_DZIECI=%1) "
                                     "THEN EXCEPTION E_ODMOWA; END").arg(bartek)});
        }
        TNowyMiesiac *w = fx->open(1, 3, 2013);
        MonthsFixture::typePrices(w);
        // Makes the 5th free, so that KALENDARZ also has a row to undo, and so that the tick can
        // be checked after the second save.
        w->C[5]->click();
        fx->save(w);
        // The question, the notice and the error.
        QCOMPARE(fx->boxes->shown.size(), 3);
        const QString text = fx->boxes->lastText();
        // The text names the step and the person being handled. The name itself is not compared,
        // because the disk-full case stops at the first charge row, whoever it belongs to.
        QVERIFY2(text.startsWith(QStringLiteral("Nie udało się otworzyć miesiąca; nic nie zostało zapisane.\n"
                                                "Naliczanie należności.\nOsoba: ")),
                 qPrintable(text));
        // The explanation for the user stands first, as a paragraph of its own, and the engine's
        // text follows under its heading.
        QVERIFY2(text.contains(QStringLiteral("\n\n") + explained + QStringLiteral("\n\nKomunikat bazy danych:\n")),
                 qPrintable(text));
        QVERIFY2(text.contains(engineText), qPrintable(text));
        // Advice to check the data must not appear in either case.
        QVERIFY2(!text.contains(QStringLiteral("Sprawdź dane")), qPrintable(text));
        // The entries are put after FROM as they stand, so one can carry a condition. It limits
        // the check of hourly rates to rows tied to a month, leaving out those with ID_MIESIACP 0.
        for (const char *table : {"MIESIACP", "KALENDARZ", "DZIECIM", "NALEZNOSC", "ZALEGLOSC", "STAWKI_GODZ WHERE ID_MIESIACP<>0"})
            QCOMPARE(fx->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), QStringLiteral("0"));
        // The window stays open with what was typed, and saves once the cause is gone.
        QVERIFY(fx->window);
        // Still "250" as typed, not "250,00" as an amount read back from the database would show.
        QCOMPARE(w->EdOplataSt->text(), QStringLiteral("250"));
        DB->IBD.setBeforeStatement({});
        if (!diskFull)
            fx->exec({QStringLiteral("DROP TRIGGER T_ODMOWA")});
        // Saved from the same window with nothing typed again, so it also proves that the failed
        // attempt left no row or state in the way of a new one.
        fx->save(w);
        QCOMPARE(fx->boxes->lastText(), kDone);
        QCOMPARE(fx->scalar("SELECT COUNT(*) FROM NALEZNOSC"), QStringLiteral("2"));
        // The day made free before the failure is still ticked and is stored now.
        QCOMPARE(fx->rows("SELECT DZIEN FROM KALENDARZ"), QStringList({"5"}));
    }

    // A plan whose meal period lacks a date stops the opening before anything is
    // written, naming the person, the plan and the date.
    void planWithoutMealDateStopsOpening_data()
    {
        QTest::addColumn<bool>("fromMarch");
        // The test puts "=NULL" after this text, so a row that clears two columns writes the first
        // one out in full: "ZYWIENIEOD=NULL, ZYWIENIEDO".
        QTest::addColumn<QString>("cleared");
        QTest::addColumn<QString>("message");
        QTest::newRow("standing plan, no end") << false << "ZYWIENIEDO"
                                               << "Osoba Nowak Bartek nie ma w karcie daty końca żywienia.\n"
                                                  "Uzupełnij daty żywienia w karcie tej osoby i spróbuj ponownie.";
        QTest::newRow("standing plan, no dates") << false << "ZYWIENIEOD=NULL, ZYWIENIEDO"
                                                 << "Osoba Nowak Bartek nie ma w karcie daty początku ani końca "
                                                    "żywienia.\nUzupełnij daty żywienia w karcie tej osoby i spróbuj "
                                                    "ponownie.";
        // The wording differs from the rows above: the date is missing in the plan of a given
        // month, so the message names that month and not the person's card.
        QTest::newRow("March's plan, no start") << true << "ZYWIENIEOD"
                                                << "Osoba Nowak Bartek nie ma w planie na marzec 2013 daty początku "
                                                   "żywienia.\nBez tej daty nie można policzyć posiłków tej osoby.";
    }
    void planWithoutMealDateStopsOpening()
    {
        QFETCH(bool, fromMarch);
        QFETCH(QString, cleared);
        QFETCH(QString, message);
        // A type's first month is built from the standing plans in DZIECIMG. A later one takes the
        // previous month's plans from DZIECIM, so the case for March's plan has to open April.
        const int month = fromMarch ? 4 : 3;
        // March is opened while Bartek's dates are complete; clearing them earlier would stop
        // March already.
        if (fromMarch)
            openMarch();
        fx->exec({QStringLiteral("UPDATE %1 SET %2=NULL WHERE ID_DZIECI=%3")
                      .arg(fromMarch ? QStringLiteral("DZIECIM") : QStringLiteral("DZIECIMG"), cleared)
                      .arg(bartek)});
        TNowyMiesiac *w = fx->open(1, month, 2013);
        // April carries its prices over from March, so only the first month needs them typed.
        if (!fromMarch)
            MonthsFixture::typePrices(w);
        fx->save(w);
        QCOMPARE(fx->boxes->lastText(),
                 QStringLiteral("Nie udało się otworzyć miesiąca; nic nie zostało zapisane.\n\n") + message);
        QVERIFY(fx->window);
        // The count is limited to the month being opened, because March's own rows rightly remain
        // in the April case.
        for (const char *table : {"MIESIACP", "DZIECIM", "NALEZNOSC"})
            QCOMPARE(fx->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MIESIAC=%2").arg(QLatin1String(table)).arg(month)),
                     QStringLiteral("0"));
    }

    void catalogueCorrectionDoesNotStopOpening()
    {
        // Gives the catalogue one row to select; ID_MIESIACP 0 keeps it free of any month.
        fx->insert(QStringLiteral("INSERT INTO ZDODATKOWE (NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, ODPIS) "
                                  "VALUES ('Rytmika', 40, 0, 0, 1, 0, 0) RETURNING ID_ZDODATKOWE"));
        TNowyMiesiac *w = fx->open(1, 3, 2013);
        MonthsFixture::typePrices(w);
        // "Popraw" in the catalogue, and its card closed without saving.
        fx->onDialog([](QDialog *d) {
            auto *catalogue = qobject_cast<TZDodatkowe *>(d);
            QVERIFY(catalogue);
            catalogue->SMDBGrid1->selectRow(0);
            catalogue->PoprawBut->click();
        });
        fx->onDialog([](QDialog *) {});
        w->LMDButton1->click();
        // Still 1, because the month window itself is open. Closing the two inner dialogs must not
        // reset the mark, and the save below has to work as if they had never been opened.
        QCOMPARE(fx->main->dialogOpen, quint8(1));
        fx->save(w);
        QCOMPARE(fx->boxes->lastText(), kDone);
        QCOMPARE(fx->scalar("SELECT COUNT(*) FROM MIESIACP"), QStringLiteral("1"));
        QCOMPARE(fx->scalar("SELECT COUNT(*) FROM NALEZNOSC"), QStringLiteral("2"));
    }

    void listsTakeNoTyping()
    {
        TNowyMiesiac *w = fx->open(1, 3, 2013);
        fx->boxes->clear();
        // A combo box normally jumps to an entry that begins with the typed letter, so "M" could
        // silently change the month.
        QTest::keyClicks(w->EdMiesiac, "M");
        QCOMPARE(fx->boxes->texts(), QStringList({"Nie można tu nic wpisywać ręcznie, należy wybrać z listy."}));
        // The index counts from 0, so 2 is still March.
        QCOMPARE(w->EdMiesiac->currentIndex(), 2);
    }
};

// The windows, key clicks and clipboard used above need a running GUI application, which this
// macro creates. The moc output is included below because the class with Q_OBJECT is declared in a
// .cpp.
QTEST_MAIN(TestNewMonth)
#include "test_newmonth.moc"
