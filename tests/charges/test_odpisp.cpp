// The departing employees' window driven as the office uses it: putting an
// employee on the departures, settling and saving beside the regular row,
// taking a person off, and the picker.
#include "odpisfixture.h"
#include "otherrun.h"
#include "shownfigures.h"
#include "typetext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {
// The message texts are compared whole, so a change of wording or punctuation in the window has to
// be made here as well.
const QString kSaved = QStringLiteral("Dane zapisane");
const QString kPaid = QStringLiteral("Nie można usunąć wybranej pozycji ponieważ zostały dokonane wpłaty.");
const QString kAlready = QStringLiteral("To dziecko zostało już przeniesione do odpisu.");
// Reads a person's settlement row, ODCH = 1, and leaves the regular charge, ODCH = 0, aside. The
// column order fixes the order of the values in the expected string joined by '|', so a column
// added here needs its value at the same place there.
const QString kSettlement = QStringLiteral(
    "SELECT DNIOB, DNINB, DNINZ, DNINSA, STALAKOR, STALANB, STALAINNE, STALAPL, WYZYW, WYZKOR, WYZNB, WYZPL, ZAL, "
    "ODSETKIPL, RAZEMPL, DATAPL, WPLATA FROM NALEZNOSC WHERE ID_DZIECI = %1 AND ODCH = 1");
} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first for its rows. Each test builds its own OdpisFixture, so no window or data passes from one
// to the next. The tests lean on three employees: Adamska (30) has a regular charge but no
// settlement, Bąk (31) is already departing with settlement 701, and Cis (32) has no plan of
// March.
class TestOdpisP : public QObject
{
    Q_OBJECT
private slots:
    void employeeSettledAndSavedBesideTheRegularRow();
    void monthEnds_data();
    void monthEnds();
    void unusualMonths_data();
    void unusualMonths();
    void resaveKeepsThePaymentOnTheSettlement();
    void savedSettlementStaysShown_data();
    void savedSettlementStaysShown();
    void saveRefusedWhenChangedElsewhere_data();
    void saveRefusedWhenChangedElsewhere();
    void takingOff_data();
    void takingOff();
    void takingOffWaitsForAnotherWorkstationsRun_data();
    void takingOffWaitsForAnotherWorkstationsRun();
    void pickerRefusesDuplicatesAndTheListStaysWithTheWorkstation();
    void monthOrYearChangeListsTheWholeMonth_data();
    void monthOrYearChangeListsTheWholeMonth();
    void employeesWithoutAnyMonth();
    void refusedValueKeepsTheFigures();
    void boxesTakeTheDecimalsOfTheirColumn_data();
    void boxesTakeTheDecimalsOfTheirColumn();
};

// Follows one person from the list through the calculation to the stored row. The expected figures
// build on each other, so a changed starting amount shifts the later totals too.
void TestOdpisP::employeeSettledAndSavedBesideTheRegularRow()
{
    OdpisFixture fx;
    TOdpisP *w = fx.open();
    QCOMPARE(w->windowTitle(), QStringLiteral("Pracownicy odchodzący - odpisywanie"));
    QCOMPARE(w->EdMiesiac->currentText(), QStringLiteral("Marzec"));
    QCOMPARE(w->EdRok->currentText(), QStringLiteral("2013"));
    QCOMPARE(fx.listed(), QStringList{QStringLiteral("Bąk")});
    // Until a person is picked there are no figures to save, so both the button and the tabs stay
    // disabled.
    QVERIFY(!w->ZapiszBut->isEnabled());
    QVERIFY(!w->PageControl1->isEnabled());

    fx.putOnList(OdpisFixture::Adamska);
    QCOMPARE(fx.listed(), (QStringList{QStringLiteral("Adamska"), QStringLiteral("Bąk")}));
    fx.pick(OdpisFixture::Adamska);
    QCOMPARE(w->LDziecko->text(), QStringLiteral("Ewa Adamska"));
    // Mode 1 stands for a person without a settlement, whose save adds a row; mode 2, seen after
    // the save, stands for a row that is already there and gets updated.
    QCOMPARE(w->saveMode, 1);
    QVERIFY(w->ChS1->isChecked() && !w->ChS2->isChecked() && w->ChO->isChecked() && w->ChP->isChecked() &&
            !w->ChK->isChecked());
    QCOMPARE(w->LMiesiacP->text(), QStringLiteral("MARZEC"));
    // The total comes from the boxes above it: 200,00 fixed fee + 153,00 meals + 50,00 shortfall +
    // 1,05 interest = 404,05. The meals are 170,00 less 17,00, and the interest is 50,00 at 0.1 %
    // for 21 days.
    const QList<QPair<QLineEdit *, QString>> shown = {
        {w->EdLdni, "20"},          {w->EdNdni, "3"},           {w->EdOdni, "2"},
        {w->EdObdni, "17"},         {w->EdStala, "200,00"},        {w->EdProcentOp, "50"},
        {w->EdOdlStalej, "0,00"},   {w->EdStalaKoniec, "200,00"}, {w->EdPrzygPosilki, "170,00"},
        {w->EdKorektaPos, "170,00"}, {w->EdOdlZywienie, "17,00"}, {w->EdZywienieKoniec, "153,00"},
        {w->EdNiedopl, "50,00"},    {w->EdDniZwl, "21"},        {w->EdOdsetki, "1,05"},
        {w->EdNadpl, "0"},          {w->EdRazem, "404,05"},
    };
    for (const auto &box : shown)
        QCOMPARE(box.first->text(), box.second);
    QCOMPARE(w->Label11->text(), QStringLiteral("Do zapłaty"));

    // Two days lower the fee by half its daily share; every entry recalculates.
    w->EdOdlStala->setText(QStringLiteral("2"));
    // 200,00 over 20 days is 10,00 a day; two days at 50 % make 10,00. The fee drops to 190,00 and
    // the total by the same 10,00.
    QCOMPARE(w->EdOdlStalej->text(), QStringLiteral("10,00"));
    QCOMPARE(w->EdOplataSt->text(), QStringLiteral("190,00"));
    QCOMPARE(w->EdRazem->text(), QStringLiteral("394,05"));
    // The key filter: digits and one decimal separator, a full stop typed as the
    // comma; a second separator and letters are refused.
    w->EdInneZSt->clear();
    // An emptied box falls back to "0", so the recalculation has a number to work with.
    QCOMPARE(w->EdInneZSt->text(), QStringLiteral("0"));
    typeText(w->EdInneZSt, QStringLiteral("15.2,x"));
    QCOMPARE(w->EdInneZSt->text(), QStringLiteral("15,2"));
    // 190,00 less 15,20 leaves 174,80: the other exemption comes off after the deduction for days,
    // and the total falls by 15,20 to 378,85.
    QCOMPARE(w->EdStalaKoniec->text(), QStringLiteral("174,80"));
    QCOMPARE(w->EdRazem->text(), QStringLiteral("378,85"));

    w->ZapiszBut->click();
    QCOMPARE(fx.boxes->lastText(), kSaved);
    QCOMPARE(fx.boxes->lastCaption(), QStringLiteral("Potwierdzenie"));
    // The highlighted person's settlement as saved stays on screen.
    QCOMPARE(w->LDziecko->text(), QStringLiteral("Ewa Adamska"));
    // The mode has to turn to 2 with the save, otherwise a second click would add a second
    // settlement for the same month.
    QCOMPARE(w->saveMode, 2);
    QCOMPARE(w->EdRazem->text(), QStringLiteral("378,85"));
    QCOMPARE(fx.listed(), (QStringList{QStringLiteral("Adamska"), QStringLiteral("Bąk")}));

    // Beside the untouched regular row, as another workstation sees it.
    const QString path = fx.tdb->path();
    // The regular charge keeps its 150.00 due and 100.00 paid; the difference is the 50,00
    // shortfall carried into the settlement.
    QCOMPARE(committedRows(path, "SELECT ODCH, RAZEMPL, WPLATA FROM NALEZNOSC WHERE ID_DZIECI = 30 AND ODCH = 0"),
             QStringList{"0|150.00|100.00"});
    // Besides the amounts this pins the payment date to the month's last day and the paid sum of a
    // new settlement to 0.00.
    QCOMPARE(committedRows(path, kSettlement.arg(OdpisFixture::Adamska)),
             QStringList{"17|3|2|2|190.00|10.00|15.20|174.80|170.00|170.00|17.00|153.00|50.00|1.05|378.85|"
                         "2013-03-31|0.00"});
    // Saving is what sets the departing flag in the plan; being put on the list alone does not.
    QCOMPARE(committedRows(path, "SELECT ODPIS FROM DZIECIM WHERE ID_DZIECI = 30"), QStringList{"1"});
    // The working list is read through the fixture's own query, because another connection sees
    // none of its rows.
    QCOMPARE(fx.rows("SELECT COUNT(*) FROM ODPIS WHERE ID_DZIECI = 30"), QStringList{"1"});
}

void TestOdpisP::monthEnds_data()
{
    // Values are streamed in the order the columns are added, and QFETCH finds them by name and
    // type, so the three places have to be changed together.
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("lastDay");
    QTest::addColumn<QString>("interest");
    // 50.00 short at 0.1 % a day from the 10th to the month's last day.
    QTest::newRow("28 February") << 2 << 2013 << 28 << "0,90";
    // The leap year adds one day: 19 days at 0,05 make 0,95, against 18 days and 0,90 in 2013.
    QTest::newRow("29 February, leap year") << 2 << 2012 << 29 << "0,95";
    QTest::newRow("30 April") << 4 << 2013 << 30 << "1,00";
    QTest::newRow("31 December") << 12 << 2013 << 31 << "1,05";
}

// Checks that the interest runs to the real end of the month and that the same day is stored as
// the payment date, for months of 28 to 31 days and across the year's end.
void TestOdpisP::monthEnds()
{
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(int, lastDay);
    QFETCH(QString, interest);
    // With the due date on the 10th the days late are the last day less 10, for example 30 - 10 =
    // 20 in April.
    const QDate due(year, month, 10);
    OdpisFixture fx(month, year, due.toString(Qt::ISODate));
    TOdpisP *w = fx.open();
    fx.putOnList(OdpisFixture::Adamska);
    fx.pick(OdpisFixture::Adamska);
    QCOMPARE(w->EdDniZwl->text(), QString::number(lastDay - 10));
    QCOMPARE(w->EdOdsetki->text(), interest);
    w->ZapiszBut->click();
    QCOMPARE(fx.boxes->lastText(), kSaved);
    // The window shows amounts with a decimal comma while the database returns a point, hence the
    // replacement before comparing.
    QCOMPARE(fx.rows("SELECT DATAPL, ODSETKIPL FROM NALEZNOSC WHERE ID_DZIECI = 30 AND ODCH = 1"),
             QStringList{QDate(year, month, lastDay).toString(Qt::ISODate) + QLatin1Char('|') +
                         QString(interest).replace(QLatin1Char(','), QLatin1Char('.'))});
}

void TestOdpisP::unusualMonths_data()
{
    QTest::addColumn<QString>("dueDate");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("payment");
    QTest::addColumn<QStringList>("shown"); // EdDniZwl, EdOdsetki, EdOdlStalej, EdPrzygPosilki, EdRazem
    QTest::addColumn<QString>("stored");    // STALANB, ODSETKIPL, RAZEMPL
    // Due after the month's end: paid in time, so only the payment's 3 days and
    // 0.20 of interest count, none negative.
    QTest::newRow("due date after the month's end")
        << "2013-04-15" << 20 << "UPDATE WPLATY SET DNI = 3, ODSETKI = 0.2 WHERE ID_WPLATY = 601" << QStringList{"3", "0,20", "10,00", "170,00", "393,20"} << "10.00|0.20|393.20";
    // No days counted: nothing to deduct per day, no meals charged; no error.
    QTest::newRow("month with no days counted")
        << "2013-03-10" << 0 << QString() << QStringList{"21", "1,05", "0,00", "0,00", "234,05"} << "0.00|1.05|234.05";
}

// Both cases go through the same entry of two days, so a difference in the figures comes only from
// the due date, the day count or the changed payment.
void TestOdpisP::unusualMonths()
{
    QFETCH(QString, dueDate);
    QFETCH(int, days);
    QFETCH(QString, payment);
    QFETCH(QStringList, shown);
    QFETCH(QString, stored);
    OdpisFixture fx(3, 2013, dueDate, days);
    // The payment has to be changed before the window opens, since the figures are worked out from
    // what is read when the person is picked.
    if (!payment.isEmpty())
        fx.exec({payment});
    TOdpisP *w = fx.open();
    fx.putOnList(OdpisFixture::Adamska);
    fx.pick(OdpisFixture::Adamska);
    w->EdOdlStala->setText(QStringLiteral("2"));
    QCOMPARE((QStringList{w->EdDniZwl->text(), w->EdOdsetki->text(), w->EdOdlStalej->text(),
                          w->EdPrzygPosilki->text(), w->EdRazem->text()}),
             shown);
    w->ZapiszBut->click();
    // Comparing the whole list of messages, not just the last, proves that no error box came up
    // before the confirmation.
    QCOMPARE(fx.boxes->texts(), QStringList{kSaved});
    QCOMPARE(fx.rows("SELECT STALANB, ODSETKIPL, RAZEMPL FROM NALEZNOSC WHERE ID_DZIECI = 30 AND ODCH = 1"),
             QStringList{stored});
}

// The payment columns of a settlement are filled from outside this window. A save may change the
// exemptions but has to leave the paid sum, its date and the cash mark as they were.
void TestOdpisP::resaveKeepsThePaymentOnTheSettlement()
{
    OdpisFixture fx;
    // A payment registered on Bąk's settlement.
    fx.elsewhere("UPDATE NALEZNOSC SET WPLATA = 50, DATAZAP = '2013-03-20', GOTOWKA = 1 WHERE ID_NALEZNOSC = 701");
    fx.elsewhere("INSERT INTO WPLATY (ID_NALEZNOSC, KWOTA, DATA, DNI, ODSETKI, ODCH) "
                 "VALUES (701, 50, '2013-03-20', 0, 0, 1)");
    TOdpisP *w = fx.open();
    fx.pick(OdpisFixture::Bak);
    QCOMPARE(w->saveMode, 2);
    QCOMPARE(w->EdOdlStala->text(), QStringLiteral("1"));
    QCOMPARE(w->EdInneZSt->text(), QStringLiteral("5,00"));
    w->EdInneZSt->setText(QStringLiteral("7"));
    w->ZapiszBut->click();
    QCOMPARE(fx.boxes->lastText(), kSaved);
    // There is no filter on ODCH here, so a save that added a row instead of updating would show
    // up as a second line, and one that deleted and inserted again as a number other than 701.
    QCOMPARE(committedRows(fx.tdb->path(), "SELECT ID_NALEZNOSC, STALAINNE, WPLATA, DATAZAP, GOTOWKA FROM NALEZNOSC "
                                           "WHERE ID_DZIECI = 31"),
             QStringList{"701|7.00|50.00|2013-03-20|1"});
}

// After "Zapisz" the saved person stays highlighted, and the name and the
// figures are theirs as saved, as after a click: a second save updates the row.
void TestOdpisP::savedSettlementStaysShown_data()
{
    // Qt Test checks the type of each streamed value against its column, which is why the employee
    // numbers are cast to qint64.
    QTest::addColumn<qint64>("person");
    QTest::addColumn<QString>("name");
    QTest::newRow("a new settlement") << qint64(OdpisFixture::Adamska) << "Ewa Adamska";
    QTest::newRow("a settlement saved before") << qint64(OdpisFixture::Bak) << "Piotr Bąk";
}

void TestOdpisP::savedSettlementStaysShown()
{
    QFETCH(qint64, person);
    QFETCH(QString, name);
    OdpisFixture fx;
    TOdpisP *w = fx.openAt(person);
    w->EdInneZSt->setText(QStringLiteral("4"));
    // Taken after the entry and before the save, so the later comparison shows that reading the
    // stored row back gives the same total.
    const QString total = w->EdRazem->text();
    w->ZapiszBut->click();
    QCOMPARE(fx.boxes->texts(), QStringList{kSaved});
    QCOMPARE(w->SMDBGrid1->list()->currentKey(), person);
    QCOMPARE(w->LDziecko->text(), name);
    QVERIFY(w->figuresLoaded());
    QVERIFY(w->PageControl1->isEnabled() && w->ZapiszBut->isEnabled());
    QCOMPARE(w->saveMode, 2);
    // The entry "4" comes back as "4,00", which tells the stored value from text merely left in
    // the box.
    QCOMPARE(w->EdInneZSt->text(), QStringLiteral("4,00"));
    QCOMPARE(w->EdRazem->text(), total);

    w->EdInneZSt->setText(QStringLiteral("6"));
    w->ZapiszBut->click();
    QCOMPARE(fx.boxes->texts(), (QStringList{kSaved, kSaved}));
    // A query returning one line also shows that the second save updated the settlement added by
    // the first.
    QCOMPARE(fx.rows(QStringLiteral("SELECT STALAINNE FROM NALEZNOSC WHERE ID_DZIECI = %1 AND ODCH = 1").arg(person)),
             QStringList{"6.00"});
    QCOMPARE(w->LDziecko->text(), name);
    QCOMPARE(w->EdInneZSt->text(), QStringLiteral("6,00"));
}

// Each row changes something the loaded figures rest on: the settlement itself, its absence, or
// the plan. The flag column holds the departing flag expected after the refused save.
void TestOdpisP::saveRefusedWhenChangedElsewhere_data()
{
    QTest::addColumn<qint64>("person");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("flag");
    QTest::newRow("settlement changed") << qint64(OdpisFixture::Bak)
                                        << "UPDATE NALEZNOSC SET STALAINNE = 9 WHERE ID_NALEZNOSC = 701" << "1";
    // The window found no settlement and would add one; by now another workstation has, so saving
    // would leave two for the month.
    QTest::newRow("settled meanwhile") << qint64(OdpisFixture::Adamska)
                                       << "INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, ODCH, STALAINNE, "
                                          "WPLATA) VALUES (30, 3, 2013, 1, 9, 0)"
                                       << "0";
    QTest::newRow("plan changed") << qint64(OdpisFixture::Adamska)
                                  << "UPDATE DZIECIM SET PROCOPZYW = 50 WHERE ID_DZIECI = 30" << "0";
}

// The order matters: the person is loaded first, the data changes behind the window, and only then
// is the save tried.
void TestOdpisP::saveRefusedWhenChangedElsewhere()
{
    QFETCH(qint64, person);
    QFETCH(QString, change);
    QFETCH(QString, flag);
    OdpisFixture fx;
    TOdpisP *w = fx.openAt(person);
    fx.elsewhere(change);
    w->EdInneZSt->setText(QStringLiteral("3"));
    w->ZapiszBut->click();
    QCOMPARE(fx.boxes->lastText(), changedMeanwhileText());
    QCOMPARE(fx.boxes->lastCaption(), QStringLiteral("Ostrzeżenie"));
    // The entries stay; nothing of the save is left in the transaction.
    QVERIFY(w->ZapiszBut->isEnabled());
    QCOMPARE(w->EdInneZSt->text(), QStringLiteral("3"));
    // A save sets the flag to 1, so Adamska's 0 shows that this write was undone together with the
    // settlement.
    QCOMPARE(fx.rows(QStringLiteral("SELECT ODPIS FROM DZIECIM WHERE ID_DZIECI = %1").arg(person)), QStringList{flag});
    QCOMPARE(fx.rows(QStringLiteral("SELECT COUNT(*) FROM NALEZNOSC WHERE ID_DZIECI = %1 AND ODCH = 1 AND "
                                    "STALAINNE = 3").arg(person)),
             QStringList{"0"});
}

// A payment is what blocks the removal; a settlement without one is deleted along with the flag.
void TestOdpisP::takingOff_data()
{
    QTest::addColumn<qint64>("person");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("payment on the settlement")
        << qint64(OdpisFixture::Bak)
        << "INSERT INTO WPLATY (ID_NALEZNOSC, KWOTA, DATA, DNI, ODSETKI, ODCH) VALUES (701, 10, '2013-03-20', 0, 0, 1)"
        << true << QStringList{"Bąk"};
    QTest::newRow("settlement without payment") << qint64(OdpisFixture::Bak) << QString() << false << QStringList();
    // Put on the list by the picker and never saved: nothing to delete.
    QTest::newRow("never settled") << qint64(OdpisFixture::Adamska) << QString() << false << QStringList{"Bąk"};
}

void TestOdpisP::takingOff()
{
    QFETCH(qint64, person);
    QFETCH(QString, setup);
    QFETCH(bool, refused);
    QFETCH(QStringList, listed);
    OdpisFixture fx;
    if (!setup.isEmpty())
        fx.exec({setup});
    TOdpisP *w = fx.open();
    if (person == OdpisFixture::Adamska)
        fx.putOnList(person);
    // Read before the click, because a refused removal must leave exactly this value.
    const QString flag = fx.scalar(QStringLiteral("SELECT ODPIS FROM DZIECIM WHERE ID_DZIECI = %1").arg(person));
    QVERIFY(w->SMDBGrid1->list()->locateKey(person));
    // Messages from opening are dropped so that the first one recorded is the question, and the
    // answer is laid ready because the box comes up during the click.
    fx.boxes->clear();
    fx.boxes->answer(MsgYes);
    w->UsunBut->click();
    QCOMPARE(fx.boxes->shown.first().text, QStringLiteral("Czy na pewno chcesz usunąć wybrane dziecko"));
    QCOMPARE(fx.boxes->shown.first().caption, QStringLiteral("Ostrzeżenie"));
    // A removal that succeeds shows nothing further, so the question is then still the last text.
    QCOMPARE(fx.boxes->lastText(), refused ? kPaid : QStringLiteral("Czy na pewno chcesz usunąć wybrane dziecko"));
    QCOMPARE(fx.listed(), listed);
    const QString path = fx.tdb->path();
    const auto committed = [&](const char *sql) { return committedRows(path, QString::fromLatin1(sql).arg(person)); };
    QCOMPARE(committed("SELECT ODPIS FROM DZIECIM WHERE ID_DZIECI = %1"), QStringList{refused ? flag : "0"});
    QCOMPARE(committed("SELECT COUNT(*) FROM NALEZNOSC WHERE ID_DZIECI = %1 AND ODCH = 1"),
             QStringList{refused ? "1" : "0"});
    // The regular charge must survive the removal: Adamska has one, and Bąk has none to begin
    // with.
    QCOMPARE(committed("SELECT COUNT(*) FROM NALEZNOSC WHERE ID_DZIECI = %1 AND ODCH = 0"),
             QStringList{person == OdpisFixture::Adamska ? "1" : "0"});
    QCOMPARE(fx.rows(QStringLiteral("SELECT COUNT(*) FROM ODPIS WHERE ID_DZIECI = %1").arg(person)),
             QStringList{refused ? "1" : "0"});
    // Taking Bąk off empties the list; a further click then has no person to act on and has to say
    // so.
    if (listed.isEmpty()) {
        w->UsunBut->click();
        QCOMPARE(fx.boxes->lastText(), QStringLiteral("Musisz wybrać pozycję, lub brak dzieci w tym miesiącu."));
    }
}

// Another workstation charges the employees' month, passing Bąk by as
// departing: taking him off waits for the run and writes nothing before it
// ends; while it goes on, the removal is refused and flag, settlement, working
// list and the list on screen stay.
void TestOdpisP::takingOffWaitsForAnotherWorkstationsRun_data()
{
    QTest::addColumn<bool>("runEndsWithinTheWait");
    QTest::newRow("the run goes on") << false;
    QTest::newRow("the run ends within the wait") << true;
}

void TestOdpisP::takingOffWaitsForAnotherWorkstationsRun()
{
    QFETCH(bool, runEndsWithinTheWait);
    OdpisFixture fx;
    TOdpisP *w = fx.open();
    const QString path = fx.tdb->path();
    // Gives flag and number of settlements as one value from the committed data: "1|1" while Bąk
    // is departing, "0|0" once he is taken off. A half-done removal would show as a mix.
    const auto departure = [&] {
        return committedRows(path, "SELECT ODPIS, (SELECT COUNT(*) FROM NALEZNOSC N WHERE N.ID_DZIECI = M.ID_DZIECI "
                                   "AND N.ODCH = 1) FROM DZIECIM M WHERE ID_DZIECI = 31");
    };
    OtherWorkstationsRun run(path);
    QVERIFY(run.start(-1));
    run.watch(DB->IBD);
    QVERIFY(w->SMDBGrid1->list()->locateKey(OdpisFixture::Bak));
    fx.boxes->clear();
    fx.boxes->answer(MsgYes);
    if (runEndsWithinTheWait) {
        // The other run ends after 300, well inside the 10000 allowed, so the removal has to go
        // through by waiting and not by being tried again.
        BillingWait wait(10000);
        // Arranged before the click, because the click does not return until the removal has
        // ended.
        run.commitIn(300);
        w->UsunBut->click();
        run.waitForCommit();
        QVERIFY(!run.writtenBeforeTheEnd());
        QCOMPARE(departure(), QStringList{"0|0"});
        QVERIFY(fx.listed().isEmpty());
        return;
    }
    // Here the run does not end, so the short limit only keeps the test quick; the removal must
    // give up.
    BillingWait wait(200);
    w->UsunBut->click();
    QCOMPARE(fx.boxes->lastText(),
             QStringLiteral("Na innym stanowisku trwa właśnie otwieranie lub naliczanie miesiąca, naliczanie odsetek "
                            "(„Nalicz wszystkim”) albo zapis płatności osoby z tej grupy. Dane nie zostały zapisane; "
                            "spróbuj ponownie za chwilę."));
    QCOMPARE(fx.boxes->lastCaption(), QStringLiteral("Błąd"));
    QCOMPARE(departure(), QStringList{"1|1"});
    // These two go through the program's side and would reveal a removal left pending there, which
    // the committed data above cannot show.
    QCOMPARE(fx.rows("SELECT ID_DZIECI FROM ODPIS"), QStringList{"31"});
    QCOMPARE(fx.rows("SELECT ODPIS FROM DZIECIM WHERE ID_DZIECI = 31"), QStringList{"1"});
    QCOMPARE(fx.listed(), QStringList{QStringLiteral("Bąk")});
    QVERIFY(!run.writtenBeforeTheEnd());
    // The other run stays open up to here, so the checks above hold while it is still going on.
    run.rollback();
}

void TestOdpisP::pickerRefusesDuplicatesAndTheListStaysWithTheWorkstation()
{
    OdpisFixture fx;
    TOdpisP *w = fx.open();
    // Bąk is on the working list since the window was shown: refused, the picker stays.
    fx.onDialog([&](QDialog *dialog) {
        auto *picker = qobject_cast<TAddOdpis *>(dialog);
        QVERIFY(picker);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Odpisz pracownika"));
        QCOMPARE(picker->SMDBGrid1->rowCount(), 2); // the employees with a plan of March
        QVERIFY(picker->SMDBGrid1->list()->locateKey(OdpisFixture::Bak));
        picker->WybierzBut->click();
        QCOMPARE(fx.boxes->lastText(), kAlready);
        QCOMPARE(fx.boxes->lastCaption(), QStringLiteral("Niedozwolona operacja"));
        QVERIFY(dialog->isVisible());
        // The refusal keeps the picker open, so it has to be closed here; an accepted choice, as
        // in the next part, closes it by itself.
        picker->ZamknijBut->click();
    });
    w->DodajBut->click();
    QCOMPARE(fx.rows("SELECT ID_DZIECI FROM ODPIS"), QStringList{"31"});

    // A search looks past the month: Cis has no plan of March.
    fx.onDialog([&](QDialog *dialog) {
        auto *picker = qobject_cast<TAddOdpis *>(dialog);
        QVERIFY(picker);
        picker->EdWg->setCurrentIndex(1); // "Nazwisko"
        typeText(picker->EdSzukaj, QStringLiteral("ci"));
        QCOMPARE(picker->SMDBGrid1->rowCount(), 1);
        picker->WybierzBut->click();
    });
    w->DodajBut->click();
    QCOMPARE(fx.rows("SELECT ID_DZIECI FROM ODPIS ORDER BY ID_DZIECI"), (QStringList{"31", "32"}));
    QCOMPARE(fx.listed(), QStringList{QStringLiteral("Bąk")}); // listed only with a plan of the month
    // Another workstation's working list is its own.
    QCOMPARE(committedRows(fx.tdb->path(), "SELECT COUNT(*) FROM ODPIS"), QStringList{"0"});

    // Once the month is chosen again the list reads the departing flags: a
    // person put on the list and never saved is not listed.
    fx.putOnList(OdpisFixture::Adamska);
    QCOMPARE(fx.listed(), (QStringList{QStringLiteral("Adamska"), QStringLiteral("Bąk")}));
    // Called directly with the month unchanged: choosing the same month again is enough to read
    // the list anew.
    w->EdMiesiacChange();
    QCOMPARE(fx.listed(), QStringList{QStringLiteral("Bąk")});

    // "Wszyscy" builds the list again from the month's departing flags.
    w->WszyscyBut->click();
    // Numbers 30 and 32 were added by the picker but not saved, so they drop out and the flagged
    // 31 remains.
    QCOMPARE(fx.rows("SELECT ID_DZIECI FROM ODPIS"), QStringList{"31"});
}

// The search narrows the month's departures; choosing the month or the year
// again lists all of them, while the search box keeps its text.
void TestOdpisP::monthOrYearChangeListsTheWholeMonth_data()
{
    QTest::addColumn<bool>("year");
    QTest::newRow("month") << false;
    QTest::newRow("year") << true;
}

void TestOdpisP::monthOrYearChangeListsTheWholeMonth()
{
    QFETCH(bool, year);
    OdpisFixture fx;
    // Two flagged persons are needed: with Bąk alone, the narrowed list and the whole month would
    // look the same.
    fx.exec({"UPDATE DZIECIM SET ODPIS = 1 WHERE ID_DZIECI = 30"});
    TOdpisP *w = fx.open();
    typeText(w->EdSzukaj, QStringLiteral("bą"));
    QCOMPARE(fx.listed(), QStringList{QStringLiteral("Bąk")});
    if (year)
        w->EdRokChange();
    else
        w->EdMiesiacChange();
    QCOMPARE(fx.listed(), (QStringList{QStringLiteral("Adamska"), QStringLiteral("Bąk")}));
    QCOMPARE(w->EdSzukaj->text(), QStringLiteral("bą"));
    QVERIFY(fx.boxes->shown.isEmpty());
}

// With no month on record the window still has to open: year and month stay 0, no month is
// selected and the year box holds a single entry, without a message.
void TestOdpisP::employeesWithoutAnyMonth()
{
    OdpisFixture fx;
    fx.exec({"DELETE FROM MIESIACP"});
    TOdpisP *w = fx.open();
    QCOMPARE(w->year, 0);
    QCOMPARE(w->month, 0);
    QCOMPARE(w->EdRok->count(), 1);
    QCOMPARE(w->EdRok->itemText(0), QStringLiteral("1"));
    QCOMPARE(w->EdMiesiac->currentIndex(), -1);
    QVERIFY(fx.listed().isEmpty());
    QVERIFY(fx.boxes->shown.isEmpty());
}

// A days figure the number reader refuses is not taken by later recalculations
// either: they go on with the box's last number.
void TestOdpisP::refusedValueKeepsTheFigures()
{
    OdpisFixture fx;
    TOdpisP *w = fx.open();
    fx.putOnList(OdpisFixture::Adamska);
    fx.pick(OdpisFixture::Adamska);
    const auto figures = [w] {
        return QStringList{w->EdOdlStalej->text(), w->EdStalaKoniec->text(), w->EdRazem->text()};
    };
    QCOMPARE(figures(), (QStringList{"0,00", "200,00", "404,05"}));

    fx.boxes->clear();
    // Five decimals are one more than the box accepts. The message comes once and the deduction
    // stays at that of the last number, 0,00.
    w->EdOdlStala->setText(QStringLiteral("2,00001"));
    QCOMPARE(fx.boxes->texts(),
             QStringList{"Pole „Liczba dni nieobecnych obniżających opłatę stałą”: '2,00001' ma za dużo miejsc po "
                         "przecinku. To pole przyjmuje najwyżej 4 miejsca po przecinku."});
    QCOMPARE(figures(), (QStringList{"0,00", "200,00", "404,05"}));
    w->EdInneZSt->setText(QStringLiteral("10"));
    // Another box triggers this recalculation while the refused text still stands: 200,00 - 0,00 -
    // 10,00 = 190,00, with no days deducted.
    QCOMPARE(figures(), (QStringList{"0,00", "190,00", "394,05"}));

    w->EdOdlStala->setText(QStringLiteral("2"));
    QCOMPARE(figures(), (QStringList{"10,00", "180,00", "384,05"}));
    // Still the one message: recalculating from another box does not report the refused text
    // again.
    QCOMPARE(fx.boxes->texts().size(), 1);
}

// An amount box takes two decimals as it is typed and at "Zapisz" alike: three
// are refused at once, the figures keep their last value and the save writes
// nothing; the dinner exemption, a percent of four decimals in the plan, keeps four.
void TestOdpisP::boxesTakeTheDecimalsOfTheirColumn_data()
{
    QTest::addColumn<qint64>("person");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message"); // empty: taken

    // Builds a row for a two-decimal box. The field's label is part of the message, so each row
    // also proves that the right box is named.
    const auto refused = [](const char *name, qint64 person, const char *box, const char *field) {
        QTest::newRow(name) << person << box << "12,345"
                            << QStringLiteral("Pole „%1”: '12,345' ma za dużo miejsc po przecinku. To pole przyjmuje "
                                              "najwyżej 2 miejsca po przecinku.")
                                   .arg(QString::fromUtf8(field));
    };
    refused("other exemptions, new settlement", OdpisFixture::Adamska, "EdInneZSt", "Inne zwolnienia z opłaty stałej");
    refused("other exemptions, settlement saved before", OdpisFixture::Bak, "EdInneZSt",
            "Inne zwolnienia z opłaty stałej");
    refused("whole-day exemption", OdpisFixture::Adamska, "EdZAll", "Zwolnienie z całego dnia (MOPS)");
    QTest::newRow("dinner exemption") << qint64(OdpisFixture::Adamska) << "EdZObiad"
                                      << "12,3456" << QString();
}

void TestOdpisP::boxesTakeTheDecimalsOfTheirColumn()
{
    QFETCH(qint64, person);
    QFETCH(QString, box);
    QFETCH(QString, entry);
    QFETCH(QString, message);

    OdpisFixture fx;
    TOdpisP *w = fx.openAt(person);
    // The box is found by its object name, so renaming the widget makes the test stop at the next
    // check.
    auto *edit = w->findChild<QLineEdit *>(box);
    QVERIFY(edit);
    // Whole rows are compared, the regular charge included; the fixed order keeps the two readings
    // comparable.
    const QString charges =
        QStringLiteral("SELECT * FROM NALEZNOSC WHERE ID_DZIECI=%1 ORDER BY ID_NALEZNOSC").arg(person);
    const QString plan = QStringLiteral("SELECT * FROM DZIECIM WHERE ID_DZIECI=%1").arg(person);
    const QStringList chargesBefore = committedRows(fx.tdb->path(), charges);
    const QStringList planBefore = committedRows(fx.tdb->path(), plan);

    const QStringList figuresAtLoad = shownFigures(w);
    fx.boxes->clear();
    // Up to its last digit the entry is a number the column keeps.
    const QStringList figuresBefore = figuresBeforeLastKey(w, edit, entry);
    QCOMPARE(edit->text(), entry);
    const QString total = w->EdRazem->text();
    // Shows that the accepted entry reached the figures; without it, a box that ignored its input
    // could still save and pass.
    const bool followed = shownFigures(w) != figuresAtLoad;
    w->ZapiszBut->click();

    if (message.isEmpty()) {
        QVERIFY(followed);
        QCOMPARE(fx.boxes->texts(), QStringList{kSaved});
        QCOMPARE(
            committedRows(fx.tdb->path(),
                          QStringLiteral("SELECT RAZEMPL FROM NALEZNOSC WHERE ID_DZIECI=%1 AND ODCH=1").arg(person)),
            QStringList{QString(total).replace(QLatin1Char(','), QLatin1Char('.'))});
        return;
    }
    // Told once as typed, once more by the save; the box keeps the entry.
    QCOMPARE(fx.boxes->texts(), (QStringList{message, message}));
    QCOMPARE(edit->text(), entry);
    QVERIFY(w->figuresLoaded());
    // For "12,345" these are the figures of "12,34": the refused last digit changes none of them,
    // and neither does the failed save.
    QCOMPARE(shownFigures(w), figuresBefore);
    QCOMPARE(committedRows(fx.tdb->path(), charges), chargesBefore);
    QCOMPARE(committedRows(fx.tdb->path(), plan), planBefore);

    // The box holding a number again, the figures follow and the save goes through.
    edit->selectAll();
    typeText(edit, QStringLiteral("1"));
    QVERIFY(shownFigures(w) != figuresBefore);
    w->ZapiszBut->click();
    QCOMPARE(fx.boxes->lastText(), kSaved);
}

// QTEST_MAIN supplies main() with the application object that widgets need. The test class is
// declared in a .cpp file, so the output of moc has to be included after it.
QTEST_MAIN(TestOdpisP)
#include "test_odpisp.moc"
