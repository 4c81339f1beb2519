// The daily journal driven as the office uses it: the day strip, marks saved
// and loaded across person and month changes, taking a person out of a month.
#include "journalfixture.h"
#include "otherrun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Each test seeds a small database, opens the journal form through the fixture, drives its widgets
// and then compares both what the form shows and what the tables hold. The fixture is rebuilt
// before and dropped after every test and every data row, so no test sees another's rows or
// message boxes. Changes by another workstation are made with f->elsewhere or a second billing
// run, and their order against openDaily and click matters: the form compares what it loaded with
// what is stored when it saves or removes. Message boxes are answered from a queue filled before
// the button is pressed.
class TestDailyJournal : public QObject
{
    Q_OBJECT

    std::unique_ptr<JournalFixture> f;
    // Ids handed out by the seed in init and used to build the SQL of the checks. The value may is
    // the id of the May 2006 month row, which the arrear in the removal test needs.
    qint64 group = 0, anna = 0, bartek = 0, may = 0;

    // Reads the stored marks straight from OBECNOSC, one string per day with the columns joined by
    // bars: "12|5|null|1" is 12 May, no absence, deduction set. An empty list means the person has
    // no marks at all.
    static QStringList marks(qint64 person)
    {
        // Sorting by month before day fixes the order the tests compare, so 20 April comes ahead
        // of 5 May. The year is not part of the result.
        return selectRows(QStringLiteral("SELECT DZIEN, MIESIAC, NIEOBECNOSC, ODLICZENIE FROM OBECNOSC "
                                         "WHERE ID_DZIECI=%1 ORDER BY MIESIAC, DZIEN")
                              .arg(person));
    }
    // Counts a person's rows for one month of 2006 in a table that has the ID_DZIECI, MIESIAC and
    // ROK columns. The number comes back as text, so callers compare it with "0" or "1".
    static QString count(const QString &table, qint64 person, int month)
    {
        // The table name is pasted in with arg because SQL cannot bind an identifier as a
        // parameter. COUNT(*) returns a row even when nothing matches, so the result is "0" and
        // not an empty string in that case.
        return selectRows(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_DZIECI=%2 AND MIESIAC=%3 AND ROK=2006")
                              .arg(table)
                              .arg(person)
                              .arg(month))
            .value(0);
    }
    // The longer confirmation expected when the journal is opened with JournalMode::Previous; the
    // tests that open it in the default mode expect the plain "Dane zostały zapisane." instead.
    const QString saved2 = QStringLiteral(
        "Dane zostały zapisane, jeżeli było zrobione naliczanie dla tego dziecka, należy je zrobić ponownie.");

private slots:
    // Qt Test calls this before every test function and again before every data row. It leaves two
    // persons in one group of type 1, planned for April and May 2006, with May the latest month
    // and so the one the journal opens on.
    void init()
    {
        // The previous fixture was already released in cleanup, so the new one starts with nothing
        // left from the last test. The seed belongs to the fixture; s is just a shorter way to
        // reach it.
        f = std::make_unique<JournalFixture>();
        Seed &s = *f->seed;
        group = s.group(1, QStringLiteral("Motylki"));
        anna = s.person(group, QStringLiteral("Anna"), QStringLiteral("Nowak"));
        bartek = s.person(group, QStringLiteral("Bartek"), QStringLiteral("Kowal"));
        s.month(1, 4, 2006);
        may = s.month(1, 5, 2006);
        s.dayOff(1, 5, 2006, 3); // a Wednesday
        // Anna gets meals, S1 and 7.5 hours in her plan while Bartek gets a plan without them. The
        // difference lets the tests tell whose data the meal panel is showing: ticked boxes and
        // "7,5" for her, empty ones for him.
        MonthPlanRow meals;
        meals.ZYWIENIE = 1;
        meals.ZYWIENIEOD = QDate(2006, 1, 1);
        meals.ZYWIENIEDO = QDate(2006, 12, 31);
        meals.S1 = 1;
        meals.GODZINY = amount(QStringLiteral("7.5"));
        // Both persons are planned in April as well as May, so a test can change the month and
        // still find them, and can check that a removal from May leaves the April plan in place.
        for (int m : {4, 5}) {
            s.monthPlan(anna, m, 2006, meals);
            s.monthPlan(bartek, m, 2006);
        }
    }
    // Destroys the fixture after each test instead of waiting for the next init, so the last
    // test's form and database do not outlive it.
    void cleanup() { f.reset(); }

    // The lengths a month can have, each with the weekday label of its last day: 29 February 2024
    // is a Thursday ("Cz"), 28 February 2023 and 30 April 2024 are Tuesdays ("Wt"), 31 December
    // 2023 is a Sunday ("N").
    void stripLayout_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("lastDay");
        QTest::addColumn<QString>("lastWeekday");
        QTest::newRow("February of a leap year") << 2 << 2024 << 29 << "Cz";
        QTest::newRow("February") << 2 << 2023 << 28 << "Wt";
        QTest::newRow("April") << 4 << 2024 << 30 << "Wt";
        QTest::newRow("December") << 12 << 2023 << 31 << "N";
    }
    void stripLayout()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(int, lastDay);
        QFETCH(QString, lastWeekday);
        // The added month is later than the seeded May 2006, so it becomes the latest one and the
        // journal opens on it without any choice being made.
        f->seed->month(1, month, year);
        TDzeinnik *j = f->openDaily();
        QCOMPARE(j->month, month);
        QCOMPARE(j->year, year);
        QVERIFY(j->D[lastDay]->isVisible());
        QCOMPARE(j->L[lastDay]->text(), lastWeekday);
        // The strip has widgets for 31 days, indexed from 1. In a 28-day February this checks that
        // days 29, 30 and 31 are hidden in all three rows; for December the loop does not run.
        for (int d = lastDay + 1; d <= 31; ++d) {
            QVERIFY(!j->D[d]->isVisible());
            QVERIFY(!j->C[d]->isVisible());
            QVERIFY(!j->G[d]->isVisible());
        }
    }

    // Weekends and the day off appear ticked on the strip although no mark exists for them. The
    // test then saves without touching a box and expects an empty table, so those displayed ticks
    // must not turn into stored marks.
    void weekendsAndDaysOffShownNotStored()
    {
        TDzeinnik *j = f->openDaily();
        QCOMPARE(j->LMiesiac->text(), QStringLiteral("MAJ  2006"));
        QCOMPARE(j->L[6]->text(), QStringLiteral("So"));
        // The four colours follow the kind of day: 6 May 2006 is a Saturday, the 7th a Sunday, the
        // 3rd the seeded day off and the 2nd an ordinary Tuesday.
        QCOMPARE(j->dayColour(6), QColor(Qt::blue));
        QCOMPARE(j->dayColour(7), QColor(Qt::red));
        QCOMPARE(j->dayColour(3), QColor(Qt::yellow));
        QCOMPARE(j->dayColour(2), QColor(Qt::white));
        QVERIFY(j->C[6]->isChecked() && j->G[7]->isChecked());
        // The day off is ticked and locked in both rows, unlike the ordinary day below, which is
        // empty and open to input.
        QVERIFY(j->C[3]->isChecked() && !j->C[3]->isEnabled() && !j->G[3]->isEnabled());
        QVERIFY(!j->C[2]->isChecked() && j->C[2]->isEnabled());
        QVERIFY(JournalFixture::click(j, QStringLiteral("Nowak")));
        j->ZapiszBut->click();
        QCOMPARE(f->boxes->lastText(), QStringLiteral("Dane zostały zapisane."));
        QCOMPARE(marks(anna), QStringList());
    }

    // The caption names the month in capitals at opening and as the month list
    // shows it after a month or year is chosen.
    void monthCaption_data()
    {
        QTest::addColumn<int>("monthIndex"); // -1: none chosen
        QTest::addColumn<QString>("year");   // empty: none chosen
        QTest::addColumn<QString>("caption");
        QTest::newRow("opening") << -1 << QString() << "MAJ  2006";
        QTest::newRow("month chosen") << 3 << QString() << "Kwiecień  2006";
        QTest::newRow("year chosen") << -1 << "2006" << "Maj  2006";
        QTest::newRow("the year after chosen") << -1 << "2007" << "Styczeń  2007";
    }
    // Each data row changes either the month or the year, or neither, and then compares the
    // caption. Choosing 2006 keeps May, whereas choosing 2007 is expected to land on January.
    void monthCaption()
    {
        QFETCH(int, monthIndex);
        QFETCH(QString, year);
        TDzeinnik *j = f->openDaily(1, JournalMode::Previous);
        if (monthIndex >= 0) {
            // The list index counts from 0, so index 3 is April. The test sets the index and then
            // calls the change handler itself, which is the step that moves the journal to the new
            // month.
            j->EdMiesiac->setCurrentIndex(monthIndex);
            j->EdMiesiacChange();
        }
        if (!year.isEmpty()) {
            j->EdRok->setCurrentIndex(j->EdRok->findText(year));
            j->EdRokChange();
        }
        QTEST(j->LMiesiac->text(), "caption");
    }

    // Follows one strip through saves, a second person and another month, checking after each step
    // that marks go to the person and month they were entered for. C boxes end up in NIEOBECNOSC
    // and G boxes in ODLICZENIE.
    void marksFollowPersonAndMonth()
    {
        TDzeinnik *j = f->openDaily(1, JournalMode::Previous);
        QVERIFY(JournalFixture::click(j, QStringLiteral("Nowak")));
        j->C[5]->click();
        j->G[12]->click();
        j->C[11]->click();
        j->G[5]->click();
        j->C[11]->click(); // ticked and unticked again: nothing stored
        j->ZapiszBut->click();
        QCOMPARE(f->boxes->lastText(), saved2);
        // Day 5 had both boxes ticked and gives 1|1. Day 12 had just its G box ticked, so the
        // absence column holds null and not 0. Day 11 has no row.
        QCOMPARE(marks(anna), QStringList({"5|5|1|1", "12|5|null|1"}));

        // Another person's strip starts without Anna's marks.
        QVERIFY(JournalFixture::click(j, QStringLiteral("Kowal")));
        QVERIFY(!j->C[5]->isChecked() && !j->G[12]->isChecked());
        j->C[9]->click();
        j->ZapiszBut->click();
        QCOMPARE(marks(bartek), QStringList({"9|5|1|null"}));
        QCOMPARE(marks(anna), QStringList({"5|5|1|1", "12|5|null|1"}));

        QVERIFY(JournalFixture::click(j, QStringLiteral("Nowak")));
        // Going back to Anna reads her stored marks again and drops Bartek's day 9, so nothing of
        // the strip is carried over from one person to the next.
        QVERIFY(j->C[5]->isChecked() && j->G[12]->isChecked() && !j->C[9]->isChecked());

        // After a month change the strip belongs to no person until one is clicked.
        j->EdMiesiac->setCurrentIndex(3);
        j->EdMiesiacChange();
        QCOMPARE(j->month, 4);
        QVERIFY(!j->C[5]->isChecked());
        // Earlier confirmations are dropped so that the comparison of the whole list proves the
        // refusal was the one box shown.
        f->boxes->clear();
        j->C[20]->click();
        j->ZapiszBut->click();
        QCOMPARE(f->boxes->texts(), QStringList({"Należy wybrać dziecko."}));
        QCOMPARE(marks(anna), QStringList({"5|5|1|1", "12|5|null|1"}));

        // Clicking her in April shows April's marks: day 12 is empty although it is stored for
        // May. The save that follows adds 20 April and must leave the two May rows as they were.
        QVERIFY(JournalFixture::click(j, QStringLiteral("Nowak")));
        QVERIFY(!j->G[12]->isChecked());
        j->C[20]->click();
        j->ZapiszBut->click();
        QCOMPARE(marks(anna), QStringList({"20|4|1|null", "5|5|1|1", "12|5|null|1"}));
    }

    // The list opens on its first row, and the header, the strip and the meal
    // panel are that person's, as after a click on the row; so is a save.
    void openingShowsTheHighlightedPerson()
    {
        // Gives Bartek a May plan of his own with O and 6 hours, distinct from Anna's S1 and 7.5,
        // and a stored absence on the 4th. If the panel or strip were empty or Anna's at opening,
        // the checks below would tell.
        f->elsewhere(QStringLiteral("UPDATE DZIECIM SET ZYWIENIE=1, ZYWIENIEOD='2006-01-01', ZYWIENIEDO='2006-12-31', "
                                    "O=1, GODZINY=6 WHERE ID_DZIECI=%1 AND MIESIAC=5")
                         .arg(bartek));
        f->elsewhere(QStringLiteral("INSERT INTO OBECNOSC (ID_DZIECI, DZIEN, MIESIAC, ROK, NIEOBECNOSC) "
                                    "VALUES (%1, 4, 5, 2006, 1)")
                         .arg(bartek));
        TDzeinnik *j = f->openDaily();
        QCOMPARE(JournalFixture::listed(j), QStringList({"Kowal Bartek", "Nowak Anna"}));
        // The list is sorted by surname, so row 0 is Kowal. No row has been clicked yet when the
        // header, strip and panel are compared.
        QCOMPARE(j->SMDBGrid1->currentIndex().row(), 0);
        QCOMPARE(j->LDziecko->text(), QStringLiteral("Bartek Kowal"));
        QCOMPARE(j->person(), bartek);
        QVERIFY(j->C[4]->isChecked() && !j->C[2]->isChecked());
        QVERIFY(j->CheckZywienie->isChecked() && j->ChO->isChecked() && !j->ChS1->isChecked());
        QCOMPARE(j->EdGodziny->text(), QStringLiteral("6"));
        QVERIFY(f->boxes->shown.isEmpty());
        // The save also goes without a click on the list. It must add day 9 to Bartek's existing
        // day 4 and write nothing for Anna.
        j->C[9]->click();
        j->ZapiszBut->click();
        QCOMPARE(f->boxes->lastText(), QStringLiteral("Dane zostały zapisane."));
        QCOMPARE(marks(bartek), QStringList({"4|5|1|null", "9|5|1|null"}));
        QCOMPARE(marks(anna), QStringList());
    }

    // Marks can already be stored on days the journal shows as ticked by itself. A save must keep
    // such rows, although it does not create them, and still delete one when the user unticks the
    // day.
    void storedWeekendAndDayOffMarksKept()
    {
        // RDB$DATABASE is Firebird's system table with a single row, so each SELECT yields one row
        // and the UNION ALL inserts three marks in one statement: the Saturday with an absence,
        // the day off with a deduction, and an ordinary day with both.
        f->elsewhere(QStringLiteral("INSERT INTO OBECNOSC (ID_DZIECI, DZIEN, MIESIAC, ROK, NIEOBECNOSC, ODLICZENIE) "
                                    "SELECT %1, 6, 5, 2006, 1, NULL FROM RDB$DATABASE UNION ALL "
                                    "SELECT %1, 3, 5, 2006, NULL, 1 FROM RDB$DATABASE UNION ALL "
                                    "SELECT %1, 2, 5, 2006, 1, 1 FROM RDB$DATABASE")
                         .arg(anna));
        TDzeinnik *j = f->openDaily();
        QVERIFY(JournalFixture::click(j, QStringLiteral("Nowak")));
        j->C[9]->click();
        j->ZapiszBut->click();
        // After one new tick on the 9th, all three earlier rows come back unchanged, including
        // 3|5|null|1 for the day off, whose boxes are locked on the strip.
        QCOMPARE(marks(anna), QStringList({"2|5|1|1", "3|5|null|1", "6|5|1|null", "9|5|1|null"}));
        // The user unticks the Saturday: its mark goes.
        j->C[6]->click();
        j->ZapiszBut->click();
        QCOMPARE(marks(anna), QStringList({"2|5|1|1", "3|5|null|1", "9|5|1|null"}));
    }

    // Anna's strip is loaded while she has no marks, then a mark for the 15th appears from
    // elsewhere. The save must notice that the stored marks are no longer those it loaded, warn,
    // and write nothing.
    void marksChangedElsewhereNotOverwritten()
    {
        TDzeinnik *j = f->openDaily();
        QVERIFY(JournalFixture::click(j, QStringLiteral("Nowak")));
        // This has to come after the click: had the mark been there when the strip was loaded, it
        // would count as known and the save would not be refused.
        f->elsewhere(QStringLiteral("INSERT INTO OBECNOSC (ID_DZIECI, DZIEN, MIESIAC, ROK, NIEOBECNOSC) "
                                    "VALUES (%1, 15, 5, 2006, 1)")
                         .arg(anna));
        j->C[9]->click();
        j->ZapiszBut->click();
        QCOMPARE(f->boxes->lastCaption(), QStringLiteral("Ostrzeżenie"));
        QVERIFY(f->boxes->lastText().contains(QStringLiteral("na innym stanowisku")));
        QVERIFY(!f->boxes->texts().join("|").contains(QStringLiteral("Dane zostały zapisane")));
        // The one row present is the other workstation's. Day 9 has not been added to it, so the
        // refusal covers the whole save and not just the day that differs.
        QCOMPARE(marks(anna), QStringList({"15|5|1|null"}));
        QVERIFY(j->C[9]->isChecked()); // the input stays
        QCOMPARE(JournalFixture::listed(j), QStringList({"Kowal Bartek", "Nowak Anna"}));
    }

    // A type box switches the journal to the other type's latest month and
    // its active groups, whatever a register list last showed; saves go to
    // that type's month; "Wszyscy" comes back to the type opened on.
    void typeSwitch()
    {
        Seed &s = *f->seed;
        const qint64 maluchy = s.group(2, QStringLiteral("Maluchy"));
        const qint64 old = s.group(2, QStringLiteral("Stare"));
        // The archived group must be left out of the group list, while its member Olek, who has a
        // March plan, still appears among the persons of the month.
        f->elsewhere(QStringLiteral("UPDATE GRUPA SET ARCH=1 WHERE ID_GRUPA=%1").arg(old));
        const qint64 ewa = s.person(maluchy, QStringLiteral("Ewa"), QStringLiteral("Lis"));
        const qint64 olek = s.person(old, QStringLiteral("Olek"), QStringLiteral("Zając"));
        s.month(2, 3, 2006);
        s.monthPlan(ewa, 3, 2006);
        s.monthPlan(olek, 3, 2006);
        f->main->archiveView = 1; // the children list was left in its archive view
        TDzeinnik *j = f->openDaily();
        // Collects the group names shown at the moment of the call, so the same lambda can be used
        // again after the type has changed.
        const auto groups = [j] {
            QStringList out;
            for (int i = 0; i < j->EdGrupa->count(); ++i)
                out << j->EdGrupa->itemText(i);
            return out;
        };
        QCOMPARE(groups(), QStringList({"Motylki"}));

        j->CheckZlobek->click();
        QCOMPARE(j->groupType(), GroupType::Nursery);
        QVERIFY(!j->CheckPrzedsz->isChecked());
        QCOMPARE(j->LMiesiac->text(), QStringLiteral("MARZEC  2006"));
        QCOMPARE(groups(), QStringList({"Maluchy"}));
        QCOMPARE(JournalFixture::listed(j), QStringList({"Lis Ewa", "Zając Olek"}));
        // Index 0 is Maluchy, the one group in the list. The selection is applied by
        // EdGrupaCloseUp, after which Olek from the archived group drops out of the persons.
        j->EdGrupa->setCurrentIndex(0);
        j->EdGrupaCloseUp();
        QCOMPARE(JournalFixture::listed(j), QStringList({"Lis Ewa"}));
        QVERIFY(JournalFixture::click(j, QStringLiteral("Lis")));
        j->C[7]->click();
        j->ZapiszBut->click();
        QCOMPARE(f->boxes->lastText(), QStringLiteral("Dane zostały zapisane."));
        // Day 7 is stored under month 3, the nursery's latest, and not under May, the month the
        // journal was opened on.
        QCOMPARE(marks(ewa), QStringList({"7|3|1|null"}));

        j->WszyscyBut->click();
        QCOMPARE(j->groupType(), GroupType::Kindergarten);
        QVERIFY(j->CheckPrzedsz->isChecked() && !j->CheckZlobek->isChecked());
        QCOMPARE(j->LMiesiac->text(), QStringLiteral("MAJ  2006"));
        QCOMPARE(JournalFixture::listed(j), QStringList({"Kowal Bartek", "Nowak Anna"}));
    }

    // The search finds the names that begin with the text, in any letter
    // case, among the persons of the month; the group chosen still holds.
    void searchFindsTheStartOfTheName()
    {
        Seed &s = *f->seed;
        // Both names decay to const char pointers, which gives the two pairs one common type and
        // lets them form an initializer list. Znowak is there because it contains "now" without
        // beginning with it.
        for (const auto &[first, last] : {std::pair{"Ola", "Nowicka"}, std::pair{"Jan", "Znowak"}})
            s.monthPlan(s.person(group, QString::fromUtf8(first), QString::fromUtf8(last)), 5, 2006);
        s.monthPlan(s.person(s.group(1, QStringLiteral("Biedronki")), QStringLiteral("Iza"), QStringLiteral("Nowy")), 5,
                    2006);
        TDzeinnik *j = f->openDaily();
        // Setting the text is enough to filter the list; no handler is called here. "nO" matches
        // Nowak, Nowicka and Nowy across both groups, and Znowak is left out.
        j->EdSzukaj->setText(QStringLiteral("nO")); // by surname from the opening
        QCOMPARE(JournalFixture::listed(j), QStringList({"Nowak Anna", "Nowicka Ola", "Nowy Iza"}));
        j->EdGrupa->setCurrentIndex(j->EdGrupa->findText(QStringLiteral("Motylki")));
        j->EdGrupaCloseUp();
        // Iza Nowy also begins with this text but belongs to Biedronki, so her absence from the
        // result shows that the group filter and the search apply together.
        j->EdSzukaj->setText(QStringLiteral("NOW"));
        QCOMPARE(JournalFixture::listed(j), QStringList({"Nowak Anna", "Nowicka Ola"}));
        j->EdWg->setCurrentIndex(0); // "Imię"
        j->EdSzukaj->setText(QStringLiteral("o"));
        QCOMPARE(JournalFixture::listed(j), QStringList({"Nowicka Ola"}));
        QVERIFY(f->boxes->shown.isEmpty());
    }

    // A payment booked against the month's charges blocks the removal. No answer is queued and the
    // refusal is the sole box, so it comes before the confirmation question is asked.
    void removalRefusedWithPayments()
    {
        const qint64 charges = f->seed->charges(anna, 5, 2006);
        f->seed->payment(charges, QStringLiteral("100"), QDate(2006, 5, 10));
        TDzeinnik *j = f->openDaily();
        QVERIFY(selectPerson(j->SMDBGrid1, QStringLiteral("Nowak")));
        j->UsunDzieckoBut->click();
        QCOMPARE(f->boxes->texts(),
                 QStringList({"Zostało już zrobione naliczanie i zostały dokonane wpłaty, nie można usunąć tego "
                              "dziecka."}));
        QCOMPARE(f->boxes->lastCaption(), QStringLiteral("Uwaga"));
        QCOMPARE(count("DZIECIM", anna, 5), QStringLiteral("1"));
        QCOMPARE(count("NALEZNOSC", anna, 5), QStringLiteral("1"));
    }

    // The removal acts on the highlighted row even when the strip belongs to someone else, and it
    // clears the plan, charges, marks and arrears of that person for May while April and the other
    // person stay.
    void removalTakesTheHighlightedPersonOutInOneUnit()
    {
        f->seed->charges(anna, 5, 2006);
        f->seed->arrear(anna, may, QStringLiteral("50"), QStringLiteral("0"), QDate(2006, 5, 15));
        f->elsewhere(QStringLiteral("INSERT INTO OBECNOSC (ID_DZIECI, DZIEN, MIESIAC, ROK, NIEOBECNOSC) "
                                    "VALUES (%1, 4, 5, 2006, 1)")
                         .arg(anna));
        TDzeinnik *j = f->openDaily();
        QVERIFY(JournalFixture::click(j, QStringLiteral("Kowal")));
        // selectPerson moves the highlight without the click that loads a person, so at this point
        // the strip is Bartek's and the highlight is on Anna. The question must name Anna.
        QVERIFY(selectPerson(j->SMDBGrid1, QStringLiteral("Nowak")));
        j->UsunDzieckoBut->click(); // answered No
        QCOMPARE(f->boxes->lastText(), QStringLiteral("Czy na pewno chcesz usunąć wybraną pozycję: Anna Nowak"));
        QCOMPARE(count("DZIECIM", anna, 5), QStringLiteral("1"));

        // The box object answers No unless told otherwise, which is why the first press above
        // changed nothing. The answer has to be queued before the click, since the question is
        // asked while click is still running.
        f->boxes->answer(MsgYes);
        j->UsunDzieckoBut->click();
        for (const char *table : {"DZIECIM", "NALEZNOSC", "OBECNOSC"})
            QCOMPARE(count(table, anna, 5), QStringLiteral("0"));
        QCOMPARE(selectRows(QStringLiteral("SELECT COUNT(*) FROM ZALEGLOSC WHERE ID_DZIECI=%1").arg(anna)),
                 QStringList({"0"}));
        QCOMPARE(count("DZIECIM", anna, 4), QStringLiteral("1"));
        QCOMPARE(count("DZIECIM", bartek, 5), QStringLiteral("1"));
        QCOMPARE(JournalFixture::listed(j), QStringList({"Kowal Bartek"}));
        QCOMPARE(j->person(), bartek); // the row left highlighted
    }

    // After a removal the header and the panel follow the highlighted row, as
    // after a click; with nobody left they show nobody.
    void removalLeavesTheHeaderAndPanelOnTheCurrentRow()
    {
        f->elsewhere(QStringLiteral("INSERT INTO OBECNOSC (ID_DZIECI, DZIEN, MIESIAC, ROK, NIEOBECNOSC) "
                                    "VALUES (%1, 4, 5, 2006, 1)")
                         .arg(anna));
        TDzeinnik *j = f->openDaily();
        QVERIFY(JournalFixture::click(j, QStringLiteral("Nowak")));
        QCOMPARE(j->LDziecko->text(), QStringLiteral("Anna Nowak"));
        QVERIFY(j->C[4]->isChecked() && j->CheckZywienie->isChecked() && j->ChS1->isChecked());
        QCOMPARE(j->EdGodziny->text(), QStringLiteral("7,5"));

        // Two removals follow, each with its own queued Yes: the first leaves Bartek as the
        // current row, the second leaves the list empty.
        f->boxes->answer(MsgYes);
        j->UsunDzieckoBut->click();
        QCOMPARE(JournalFixture::listed(j), QStringList({"Kowal Bartek"}));
        QCOMPARE(j->LDziecko->text(), QStringLiteral("Bartek Kowal"));
        QCOMPARE(j->person(), bartek);
        // Each of these was ticked for Anna, so a panel or strip left over from her would fail
        // here. Bartek's plan has no hours, hence the empty box and not "0".
        QVERIFY(!j->C[4]->isChecked() && !j->CheckZywienie->isChecked() && !j->ChS1->isChecked());
        QCOMPARE(j->EdGodziny->text(), QString());
        // A save now writes the marks of the person the header names.
        j->C[9]->click();
        j->ZapiszBut->click();
        QCOMPARE(f->boxes->lastText(), QStringLiteral("Dane zostały zapisane."));
        QCOMPARE(marks(bartek), QStringList({"9|5|1|null"}));

        f->boxes->answer(MsgYes);
        j->UsunDzieckoBut->click();
        QVERIFY(JournalFixture::listed(j).isEmpty());
        QCOMPARE(j->LDziecko->text(), QStringLiteral("Imię i Nazwisko"));
        // With an empty list person() is 0, the header returns to its placeholder text, and
        // Bartek's tick on the 9th is gone. A save in that state asks for a person and writes
        // nothing.
        QCOMPARE(j->person(), 0);
        QVERIFY(!j->C[9]->isChecked());
        f->boxes->clear();
        j->ZapiszBut->click();
        QCOMPARE(f->boxes->texts(), QStringList({"Należy wybrać dziecko."}));
    }

    // Another workstation charges May of the kindergarten: its run has read
    // the month's plans and written Anna's charges row. Anna's removal waits
    // for the run; while it goes on the removal is refused with nothing
    // written, and once the run is committed the removal takes its row too,
    // so no charges row is left for a month without her.
    void removalWaitsForAnotherWorkstationsRun_data()
    {
        QTest::addColumn<bool>("runEndsWithinTheWait");
        QTest::newRow("the run goes on") << false;
        QTest::newRow("the run ends within the wait") << true;
    }
    void removalWaitsForAnotherWorkstationsRun()
    {
        QFETCH(bool, runEndsWithinTheWait);
        f->elsewhere(QStringLiteral("INSERT INTO OBECNOSC (ID_DZIECI, DZIEN, MIESIAC, ROK, NIEOBECNOSC) "
                                    "VALUES (%1, 4, 5, 2006, 1)")
                         .arg(anna));
        const QString path = f->tdb->path();
        // Reads through committedRows from the database path, so it sees what other workstations
        // would see. count, in contrast, goes through selectRows and is used below to check the
        // journal's own view as well.
        const auto committed = [&](const char *table) {
            return committedRows(path, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_DZIECI=%2 AND MIESIAC=5")
                                           .arg(QLatin1String(table))
                                           .arg(anna))
                .value(0);
        };
        // The list is read before the run begins, and the run's charges row is inserted but not
        // yet committed when "Usuń" is pressed.
        TDzeinnik *j = f->openDaily();
        OtherWorkstationsRun run(path);
        QVERIFY(run.start(1));
        run.watch(DB->IBD);
        ChargesRow charged;
        charged.ID_DZIECI = anna;
        charged.MIESIAC = 5;
        charged.ROK = 2006;
        charged.ODCH = 0;
        run.data().charges().insert(charged);

        QVERIFY(selectPerson(j->SMDBGrid1, QStringLiteral("Nowak")));
        f->boxes->clear();
        f->boxes->answer(MsgYes);
        if (runEndsWithinTheWait) {
            // BillingWait sets how long the removal may wait and holds until the end of its block.
            // The commit comes after 300 ms, well within 10 seconds, so the removal goes through
            // at the first press.
            BillingWait wait(10000);
            // The commit has to be scheduled before the click, because the click returns only when
            // the removal has finished waiting.
            run.commitIn(300);
            j->UsunDzieckoBut->click();
            run.waitForCommit();
        } else {
            // Here nobody commits during the 200 ms, so the wait runs out and the removal gives up
            // with the error below.
            BillingWait wait(200);
            j->UsunDzieckoBut->click();
            QCOMPARE(f->boxes->lastText(),
                     QStringLiteral("Na innym stanowisku trwa właśnie otwieranie lub naliczanie miesiąca, "
                                    "naliczanie odsetek („Nalicz wszystkim”) albo zapis płatności osoby z tej grupy. "
                                    "Dane nie zostały zapisane; spróbuj ponownie za chwilę."));
            QCOMPARE(f->boxes->lastCaption(), QStringLiteral("Błąd"));
            for (const char *table : {"DZIECIM", "OBECNOSC"}) {
                // Each table is checked twice: the committed rows show nothing was written for
                // others, and count shows the journal's own connection holds no half-done
                // deletion.
                QCOMPARE(committed(table), QStringLiteral("1"));
                QCOMPARE(count(QLatin1String(table), anna, 5), QStringLiteral("1")); // nothing left in the unit
            }
            QCOMPARE(JournalFixture::listed(j), QStringList({"Kowal Bartek", "Nowak Anna"}));
            // With the run committed the same removal succeeds. The person is selected and the
            // answer queued again, as the first press used up both.
            run.commit();
            QVERIFY(selectPerson(j->SMDBGrid1, QStringLiteral("Nowak")));
            f->boxes->answer(MsgYes);
            j->UsunDzieckoBut->click();
        }
        QVERIFY(!run.writtenBeforeTheEnd());
        // NALEZNOSC is the important one: its row came from the run after the journal had read its
        // list, and the removal must still take it.
        for (const char *table : {"DZIECIM", "NALEZNOSC", "OBECNOSC"})
            QCOMPARE(committed(table), QStringLiteral("0"));
        QCOMPARE(JournalFixture::listed(j), QStringList({"Kowal Bartek"}));
    }

    // May's charge taken out of the journal while June carries its balance: a
    // June charged after the list was read refuses the removal with nothing
    // written (the list is read again, so "Usuń" once more goes ahead); a June
    // charged before it goes ahead with the user told what June still bills.
    void removalUnderACarriedBalance_data()
    {
        QTest::addColumn<bool>("openedBeforeTheRun");
        QTest::addColumn<QString>("mayOwes"); // RAZEMPL of Anna's May
        QTest::addColumn<bool>("juneForAnna"); // else June is charged for Bartek only
        QTest::addColumn<QStringList>("told"); // after the question, as Usuń is pressed until she goes
        const QString refused = QStringLiteral(
            "Na innym stanowisku naliczono w międzyczasie miesiąc czerwiec 2006 tej osoby, do którego przeniesiono "
            "już jej saldo. Pozycja nie została usunięta; sprawdź rozliczenie za czerwiec 2006 i usuń ją ponownie.");
        const QString warned = QStringLiteral("Miesiąc czerwiec 2006 tej osoby był już naliczony: przeniesione do "
                                              "niego saldo nadal obejmuje usuniętą należność za maj 2006 (250,00 zł).");
        QTest::newRow("opened before the other workstation's run")
            << true << "250" << true << QStringList{refused, warned};
        // The refusal depends on June having been charged after the list was read, so this row
        // expects the warning alone, at the first press. The two rows after it expect no message:
        // June carries nothing of Anna's, or her May is 0.
        QTest::newRow("opened after it") << false << "250" << true << QStringList{warned};
        QTest::newRow("June charged for someone else") << true << "250" << false << QStringList();
        QTest::newRow("May owes nothing") << true << "0" << true << QStringList();
    }
    void removalUnderACarriedBalance()
    {
        QFETCH(bool, openedBeforeTheRun);
        QFETCH(QString, mayOwes);
        QFETCH(bool, juneForAnna);
        QFETCH(QStringList, told);
        f->seed->charges(anna, 5, 2006, QStringLiteral("0"), mayOwes);
        // Bartek is charged for June in every row, so in the "someone else" case June exists and
        // is charged, just not for Anna.
        const QList<qint64> charged = juneForAnna ? QList<qint64>{anna, bartek} : QList<qint64>{bartek};
        const QString question = QStringLiteral("Czy na pewno chcesz usunąć wybraną pozycję: Anna Nowak");
        TDzeinnik *j = nullptr;
        if (openedBeforeTheRun) {
            j = f->openDaily();
            JournalFixture::chargedElsewhere(6, 2006, charged);
        } else {
            JournalFixture::chargedElsewhere(6, 2006, charged);
            // With June in the database the journal is opened in Previous mode and moved to May by
            // hand; index 4 is May, counting from 0.
            j = f->openDaily(1, JournalMode::Previous);
            j->EdMiesiac->setCurrentIndex(4);
            j->EdMiesiacChange();
        }
        QCOMPARE(j->month, 5);
        QStringList shown;
        // Presses "Usuń" until her May plan is gone, at most twice. In the first data row, try one
        // is refused and try two succeeds with the warning, which gives the two texts in told; in
        // the others one try is enough.
        for (int tries = 0; tries < 2 && count("DZIECIM", anna, 5) == QStringLiteral("1"); ++tries) {
            QVERIFY(selectPerson(j->SMDBGrid1, QStringLiteral("Nowak")));
            f->boxes->clear();
            f->boxes->answer(MsgYes);
            j->UsunDzieckoBut->click();
            QCOMPARE(f->boxes->texts().value(0), question);
            // The first box is the question, already compared above, so just the texts after it
            // are collected over the tries.
            shown << f->boxes->texts().mid(1);
            if (count("DZIECIM", anna, 5) == QStringLiteral("1")) {
                // Refused: nothing of her May is gone, for any workstation.
                QCOMPARE(f->boxes->lastCaption(), QStringLiteral("Uwaga"));
                QCOMPARE(count("NALEZNOSC", anna, 5), QStringLiteral("1"));
                QCOMPARE(committedRows(f->tdb->path(), QStringLiteral("SELECT COUNT(*) FROM NALEZNOSC WHERE "
                                                                      "ID_DZIECI=%1 AND MIESIAC=5")
                                                           .arg(anna)),
                         QStringList{"1"});
                QCOMPARE(JournalFixture::listed(j), QStringList({"Kowal Bartek", "Nowak Anna"}));
            } else if (!told.isEmpty()) {
                QCOMPARE(f->boxes->lastCaption(), QStringLiteral("Ostrzeżenie"));
            }
        }
        QCOMPARE(shown, told);
        for (const char *table : {"DZIECIM", "NALEZNOSC"})
            QCOMPARE(count(QLatin1String(table), anna, 5), QStringLiteral("0"));
        QCOMPARE(JournalFixture::listed(j), QStringList({"Kowal Bartek"}));
        QCOMPARE(j->person(), bartek);
    }

    // Loads Anna's meals first, then clicks a person whose plan row no longer exists. The panel
    // must go blank instead of keeping her values.
    void mealPanelOnlyFromThePersonsOwnRow()
    {
        TDzeinnik *j = f->openDaily();
        QVERIFY(JournalFixture::click(j, QStringLiteral("Nowak")));
        QVERIFY(j->CheckZywienie->isChecked() && j->ChS1->isChecked());
        QCOMPARE(j->EdGodziny->text(), QStringLiteral("7,5"));
        // Bartek is taken out of the month on another workstation while listed here.
        f->elsewhere(QStringLiteral("DELETE FROM DZIECIM WHERE ID_DZIECI=%1").arg(bartek));
        QVERIFY(JournalFixture::click(j, QStringLiteral("Kowal")));
        QVERIFY(!j->CheckZywienie->isChecked() && !j->ChS1->isChecked());
        QCOMPARE(j->EdGodziny->text(), QString());
    }

    void typeWithoutMonthsCloses_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("children") << 2
                                  << QStringList({"Najpierw utwórz miesiąc. Jeżeli miesiąc jest utworzony, zmień w "
                                                  "ustawieniach domyślenie zaznaczoną grupę."});
        QTest::newRow("employees") << -1 << QStringList();
    }
    // The seed creates months for type 1 only, so opening with another type finds none and the
    // form must close itself, with a message for children and without one for employees.
    void typeWithoutMonthsCloses()
    {
        QFETCH(int, type);
        QFETCH(QStringList, messages);
        settingsInForce().defaultGroupType = GroupType::Nursery;
        // The form is destroyed during the test, so a plain pointer would dangle. QPointer turns
        // null when its object is deleted, which is what the check below relies on.
        QPointer<TDzeinnik> j = f->openDaily(type);
        // Lets the pending deletion take place first; before that the pointer could still be set
        // although the form has closed.
        settleDeletes();
        QCOMPARE(f->boxes->texts(), messages);
        QVERIFY(j.isNull());
        // The cast gives both sides the same type, which QCOMPARE requires. The value 0 shows that
        // the main window no longer counts a dialog as open.
        QCOMPARE(f->main->dialogOpen, quint8(0));
    }
};

QTEST_MAIN(TestDailyJournal)
#include "test_dailyjournal.moc"
