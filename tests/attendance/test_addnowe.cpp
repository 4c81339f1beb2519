// Adding a person to an open month from either journal.
#include "journalfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Drives the add-person dialog of both journals and checks the message boxes, the journal's list
// and the DZIECIM rows that result. Each test seeds people and months, opens a journal, then hands
// inDialog a script that picks people while the dialog is up. The dialog runs synchronously inside
// the button click, so results can be compared as soon as inDialog returns. Seeding comes before
// opening the journal.
class TestAddNowe : public QObject
{
    Q_OBJECT

    std::unique_ptr<JournalFixture> f;

    // STAWKA1 and SG3 are left unset on purpose of the comparison: they must reach the month's row
    // as null, while the set fields must arrive unchanged.
    static StandingPlanRow fullPlan()
    {
        StandingPlanRow p;
        p.ZYWIENIE = 1;
        p.ZYWIENIEOD = QDate(2006, 2, 1);
        p.ZYWIENIEDO = QDate(2006, 6, 30);
        p.ZYWIENIEDOB = 0;
        p.S1 = 1;
        p.S2 = 0;
        p.O = 1;
        p.P = 0;
        p.K = 0;
        p.GODZINY = amount(QStringLiteral("8"));
        p.PROCOPSTAL = amount(QStringLiteral("50"));
        p.PROCOPZYW = amount(QStringLiteral("100"));
        p.ZWOLWYZ = amount(QStringLiteral("10"));
        p.ZOBIAD = amount(QStringLiteral("30"));
        p.ZALL = amount(QStringLiteral("20"));
        p.STAWKA2 = 1;
        p.KWSTALEJD = 2;
        p.ZD1 = 5;
        p.SG1 = amount(QStringLiteral("2.5"));
        p.SG2 = amount(QStringLiteral("1"));
        return p;
    }
    // Shows the dialog from the journal; the script works it while it is shown.
    void inDialog(TJournalFrame *journal, std::function<void(TAddNowe *)> script)
    {
        // Queued before the click, because the fixture's modal runner takes the first waiting
        // script when the dialog opens and hides the dialog once it returns. The cast relies on
        // the next modal dialog being TAddNowe.
        f->onDialog([script](QDialog *d) { script(static_cast<TAddNowe *>(d)); });
        journal->AddDzieckoButClick();
    }
    static void choose(TAddNowe *d, const QString &surname)
    {
        // A failed QVERIFY leaves only this helper, so the button is not clicked but the calling
        // script carries on.
        QVERIFY(selectPerson(d->SMDBGrid1, surname));
        d->WybierzBut->click();
    }

private slots:
    // Runs before each test and each data row, so both rows of a test start from a fresh database.
    void init() { f = std::make_unique<JournalFixture>(); }
    void cleanup() { f.reset(); }

    void addsThePlanOfTheMonth_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("reminder");
        QTest::addColumn<QString>("bands");
        QTest::newRow("child") << 1 << "Uwaga, należy zrobić naliczanie dla tego dziecka." << "2.50|1.00|null";
        // fullPlan sets SG1 and SG2 for the employee too, yet all three SG columns are expected
        // null: only a child's month takes them over.
        QTest::newRow("employee") << -1 << "Uwaga, należy zrobić naliczanie dla tego pracownika." << "null|null|null";
    }
    void addsThePlanOfTheMonth()
    {
        QFETCH(int, type);
        QFETCH(QString, reminder);
        QFETCH(QString, bands);
        Seed &s = *f->seed;
        const qint64 group = s.group(type);
        const qint64 ewa = s.person(group, QStringLiteral("Ewa"), QStringLiteral("Lis"), fullPlan());
        s.month(type, 4, 2006);
        // With May open as well, the 4 in the stored row shows that the person goes to the month
        // picked in the journal, not to the latest one.
        s.month(type, 5, 2006);
        TDzeinnik *j = f->openDaily(type, JournalMode::Previous);
        // The index counts from zero, so 3 is April.
        j->EdMiesiac->setCurrentIndex(3); // April
        j->EdMiesiacChange();
        inDialog(j, [](TAddNowe *d) {
            choose(d, QStringLiteral("Lis"));
            choose(d, QStringLiteral("Lis")); // the same person twice: added once
        });
        QCOMPARE(f->boxes->texts(), QStringList({reminder, "Ta osoba została już dopisana do tego miesiąca."}));
        QCOMPARE(f->boxes->shown.at(0).caption, QStringLiteral("Uwaga"));
        QCOMPARE(f->boxes->shown.at(1).caption, QStringLiteral("Niedozwolona operacja"));
        QCOMPARE(JournalFixture::listed(j), QStringList({"Lis Ewa"}));
        const QString row = QStringLiteral(
            "SELECT MIESIAC, ZYWIENIE, ZYWIENIEOD, ZYWIENIEDO, S1, O, GODZINY, PROCOPSTAL, PROCOPZYW, ZWOLWYZ, "
            "ODPIS, ZD1, ZOBIAD, ZALL, STAWKA1, STAWKA2, KWSTALEJD, WYZZW, SG1, SG2, SG3 FROM DZIECIM WHERE ID_DZIECI=%1");
        // A single row proves the second choice added nothing. Amounts come back with their
        // column's decimals: GODZINY 8 reads 8.0000, ZWOLWYZ 10 reads 10.00.
        QCOMPARE(selectRows(row.arg(ewa)),
                 QStringList({"4|1|2006-02-01|2006-06-30|1|1|8.0000|50.0000|100.0000|10.00|0|5|30.0000|20.00|null|1|2|"
                              "0.00|" + bands}));
    }

    void candidatesAndSearch()
    {
        Seed &s = *f->seed;
        const qint64 kids = s.group(1);
        const qint64 nursery = s.group(2);
        s.person(kids, QStringLiteral("Jan"), QStringLiteral("Kowalski"), fullPlan());
        s.person(kids, QStringLiteral("Ola"), QStringLiteral("KOWAL"), fullPlan());
        // Contains "kow" only in the middle, so its absence from the search result shows that the
        // match is on the beginning of the surname.
        s.person(kids, QStringLiteral("Piotr"), QStringLiteral("Nowakowski"), fullPlan());
        PersonRow archived;
        archived.ARCH = 1;
        // This one and the next two also begin with "Kow", so only the archive mark, the removal
        // mark or the other group type can keep them off both lists.
        s.person(kids, QStringLiteral("Adam"), QStringLiteral("Kowalczyk"), fullPlan(), archived);
        PersonRow removed;
        removed.US = 1;
        s.person(kids, QStringLiteral("Iza"), QStringLiteral("Kowalewska"), fullPlan(), removed);
        s.person(nursery, QStringLiteral("Zosia"), QStringLiteral("Kowalik"), fullPlan());
        s.month(1, 9, 2006);
        TKalendarzR *j = f->openMonthly(1);
        QStringList listedFirst, listedFound;
        inDialog(j, [&](TAddNowe *d) {
            listedFirst = personRows(d->SMDBGrid1);
            // Typing without a column brings up the first expected message; the later search, with
            // a column chosen, adds none.
            d->EdSzukaj->setText(QStringLiteral("k")); // no column chosen yet
            d->EdWg->setCurrentIndex(1);
            d->EdSzukaj->setText(QStringLiteral("kow"));
            listedFound = personRows(d->SMDBGrid1);
            choose(d, QStringLiteral("KOWAL"));
        });
        // Kowalski was seeded before KOWAL, so this order comes from sorting by surname.
        QCOMPARE(listedFirst, QStringList({"KOWAL Ola", "Kowalski Jan", "Nowakowski Piotr"}));
        // Lower-case "kow" finds both KOWAL and Kowalski: the search ignores case.
        QCOMPARE(listedFound, QStringList({"KOWAL Ola", "Kowalski Jan"}));
        QCOMPARE(f->boxes->texts(), QStringList({"Musisz wybrać według której kolumny chcesz szukać.",
                                                 "Uwaga, należy zrobić naliczanie dla tego dziecka."}));
        // The month is the one the monthly journal shows.
        QCOMPARE(selectRows(QStringLiteral("SELECT MIESIAC, ROK FROM DZIECIM")), QStringList({"9|2006"}));
        QCOMPARE(JournalFixture::listed(j), QStringList({"KOWAL Ola"}));
    }

    void emptyListRefused()
    {
        f->seed->month(1, 9, 2006);
        TDzeinnik *j = f->openDaily(1);
        // Clicks the button directly, since choose would stop at selectPerson when nobody is
        // listed.
        inDialog(j, [](TAddNowe *d) { d->WybierzBut->click(); });
        QCOMPARE(f->boxes->texts(), QStringList({"Musisz zaznaczyć pozycję, lub brak osób."}));
        QCOMPARE(selectRows(QStringLiteral("SELECT COUNT(*) FROM DZIECIM")), QStringList({"0"}));
    }
};

QTEST_MAIN(TestAddNowe)
#include "test_addnowe.moc"
