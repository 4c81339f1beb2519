/*
 * Tests the monthly statement window against a small seeded month, and its two printouts both
 * through the window and on their own. A typical test seeds the database through SummariesFixture,
 * opens the window, clicks boxes by object name and compares the listed rows, the message boxes or
 * the text of a PDF. The data must be seeded before the window opens, because the window reads the
 * months, groups and rows as it starts. The page layout and the hours calculation are also tested
 * without a window, on rows made by hand. Settings are global and are changed inside single tests.
 */
#include "summariesfixture.h"
#include "summaries/hoursstatement.h"
#include "summaries/monthlystatement.h"
#include "summaries/tbiezacym.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QLabel>
#include <QPushButton>

// The monthly statement window: how it opens, its filters over a small month,
// its statement and hours statement printouts, and the selection it hands to
// the forms and notices.
class TestBiezacyM : public QObject
{
    Q_OBJECT
private slots:
    void opening();
    void typeWithoutMonths();
    void filters_data();
    void filters();
    void typedYear();
    void statementPrintout();
    void statementPages();
    void hoursRows_data();
    void hoursRows();
    void hoursPrintout_data();
    void hoursPrintout();
    void hoursRefused_data();
    void hoursRefused();
    void hoursNotShownAfterFailedRead();
    void selectionAndCurrentRowOnly();
};

namespace {

// March 2026 of the kindergarten, groups "Motylki" and "Pszczółki":
// Nowak owes 100 and paid nothing; Kowalski paid 100 in cash; Żak overpaid 120
// through the bank import (which never marks the charges row's GOTOWKA);
// Wiśniewska (Pszczółki) paid 50 of 100 by transfer and has a departing
// settlement of 30 unpaid. One employee owes 40 for the month.
void march(SummariesFixture &f)
{
    const qint64 motylki = f.seed.group(1, QStringLiteral("Motylki"));
    const qint64 pszczolki = f.seed.group(1, QStringLiteral("Pszczółki"));
    const qint64 staff = f.seed.group(-1, QStringLiteral("Pracownicy"));
    // March is the newest month here, so the window has to open on it. No month is seeded for type
    // 2, and typeWithoutMonths() depends on that.
    f.seed.month(1, 2, 2026);
    f.seed.month(1, 3, 2026);
    f.seed.month(-1, 3, 2026);
    // Adds one charges row and returns the person's id with the row's id. Without a person it also
    // creates the person and the March plan; with an id it only adds a second row for someone who
    // already exists.
    auto charged = [&](qint64 group, const QString &first, const QString &last, const QString &total,
                       const QString &paid, int departing = 0, qint64 person = 0) {
        if (!person) {
            person = f.seed.person(group, first, last);
            f.seed.monthPlan(person, 3, 2026);
        }
        ChargesRow row;
        // WPLATA holds the paid amount on the charges row itself. The payment rows are seeded
        // separately below, and their amounts have to agree with it.
        row.WPLATA = amount(paid);
        row.ODCH = departing;
        row.DNIOB = 20;
        // The parts are the same for every row, 10 + 60 + 30 = 100, even where the total is 30 or
        // 40. The statement's column sums therefore count rows, while its last column follows the
        // totals.
        row.DOD = amount(QStringLiteral("10"));
        row.STALAPL = amount(QStringLiteral("60"));
        row.WYZPL = amount(QStringLiteral("30"));
        return std::make_pair(person, f.seed.charges(person, 3, 2026, QStringLiteral("0"), total, row));
    };
    charged(motylki, QStringLiteral("Jan"), QStringLiteral("Nowak"), QStringLiteral("100"), QStringLiteral("0"));
    const auto kowalski =
        charged(motylki, QStringLiteral("Ola"), QStringLiteral("Kowalski"), QStringLiteral("100"), QStringLiteral("100"));
    // Only this payment gets NRA and ROKW. The cash filter must find it and the transfer filter
    // must leave it out.
    PaymentRow cash;
    cash.NRA = 1;
    cash.ROKW = 2026;
    f.seed.payment(kowalski.second, QStringLiteral("100"), QDate(2026, 3, 10), cash);
    const auto zak =
        charged(motylki, QStringLiteral("Zofia"), QStringLiteral("Żak"), QStringLiteral("100"), QStringLiteral("120"));
    PaymentRow bank;
    // MASOWA marks the payment from the bank import, which has to be listed among the transfers
    // although nothing on the charges row says so.
    bank.MASOWA = QStringLiteral("1");
    f.seed.payment(zak.second, QStringLiteral("120"), QDate(2026, 3, 12), bank);
    const auto ewa = charged(pszczolki, QStringLiteral("Ewa"), QStringLiteral("Wiśniewska"), QStringLiteral("100"),
                             QStringLiteral("50"));
    // A payment with default fields, which counts as an ordinary transfer.
    f.seed.payment(ewa.second, QStringLiteral("50"), QDate(2026, 3, 14));
    // The names stay empty because the person's id is given. Ewa now has two rows for March, an
    // ordinary one and a departing one, and the list must show both.
    charged(pszczolki, QString(), QString(), QStringLiteral("30"), QStringLiteral("0"), 1, ewa.first);
    charged(staff, QStringLiteral("Adam"), QStringLiteral("Pracownik"), QStringLiteral("40"), QStringLiteral("0"));
}

// Call this after seeding and after any setting that must hold while the window opens.
TBiezacyM &openWindow(SummariesFixture &f)
{
    return f.show(new TBiezacyM);
}

// Selects the entry and then calls the handler for the closing list, in the order a user's choice
// would follow. The name must be in the list, as findText() gives -1 otherwise and clears the
// choice.
void chooseGroup(TBiezacyM &w, const QString &name)
{
    w.EdGrupa->setCurrentIndex(w.EdGrupa->findText(name));
    w.EdGrupaCloseUp();
}

QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// The numbers are padded to two digits, Osoba01, Osoba02 and so on, so up to 99 the order of the
// names is also the order of the numbers.
QStringList rowsOf(int count)
{
    QStringList rows;
    for (int i = 1; i <= count; ++i)
        rows << QStringLiteral("Osoba%1").arg(i, 2, 10, QLatin1Char('0'));
    return rows;
}

} // namespace

void TestBiezacyM::opening()
{
    SummariesFixture f;
    march(f);
    TBiezacyM &w = openWindow(f);
    QCOMPARE(f.main.dialogOpen, 1);
    QCOMPARE(code(w.groupType()), 1);
    QVERIFY(w.CheckPrzedsz->isChecked());
    QVERIFY(w.CheckW->isChecked());
    QVERIFY(w.RadNazwisko->isChecked());
    QVERIFY(!w.CheckData->isChecked());
    QVERIFY(!w.Od->isEnabled());
    // The tests count on today being 17.12.2026; the statement's print date below is the same day.
    QCOMPARE(w.Od->date(), QDate(2026, 12, 17));
    // The month comes from the newest opened month, March, and not from today's date in December.
    QCOMPARE(w.month, 3);
    QCOMPARE(w.year, 2026);
    QCOMPARE(w.EdMiesiac->currentText(), QStringLiteral("Marzec"));
    // The year after the newest opened month is offered as well, though nothing is opened in it
    // yet.
    QCOMPARE(items(w.EdRok), (QStringList{QStringLiteral("2026"), QStringLiteral("2027")}));
    QCOMPARE(w.EdRok->currentText(), QStringLiteral("2026"));
    // The label has two blanks between month and year, so the tests that look for it in a printout
    // first reduce the blanks.
    QCOMPARE(w.LMiesiac->text(), QStringLiteral("MARZEC  2026"));
    // The first entry is the empty choice, which stands for all groups.
    QCOMPARE(items(w.EdGrupa), (QStringList{QString(), QStringLiteral("Motylki"), QStringLiteral("Pszczółki")}));
    QCOMPARE(w.SMDBGrid1->titles(),
             (QStringList{QStringLiteral("NAZWISKO"), QStringLiteral("IMIĘ"), QStringLiteral("DNI ŻYW.\n(AKT.MIES.)"),
                          QStringLiteral("DNI NOB."), QStringLiteral("DNI NOB. STAŁ."), QStringLiteral("DNI ODL. WYŻ."),
                          QStringLiteral("DOD."), QStringLiteral("ODL. STAŁEJ"), QStringLiteral("STAŁA"),
                          QStringLiteral("ODL. WYŻ."), QStringLiteral("WYŻYWIENIE"), QStringLiteral("DO ZAPŁATY")}));
    // The forms and notices print the listed rows; the popup's item only the current person's,
    // and the list is back afterwards.
    const int listed = w.SMDBGrid1->model()->rowCount();
    // With a single row the checks below could not tell a list narrowed to one person from the
    // full list.
    QVERIFY(listed > 1);
    for (QPushButton *button : {w.DrukujPrzelBut, w.DrukujKwitBut, w.DrukujKw2But}) {
        QVERIFY(button->isEnabled());
        button->click();
        const std::optional<ReportDocument> doc = f.takePrintout();
        QVERIFY2(doc && doc->pageCount() > 0, qPrintable(button->objectName()));
        QCOMPARE(w.SMDBGrid1->model()->rowCount(), listed);
    }
    // The popup's item prints the current row, so a row has to be selected before it is triggered.
    w.SMDBGrid1->selectRow(0);
    w.Drukujprzelew->trigger();
    QCOMPARE(f.takePrintout()->pageCount(), 1); // one form page for one person
    // The narrowing lasts for one printout only. If the flag stayed set, the next printout would
    // cover one person too.
    QVERIFY(!w.currentRowOnly);

    // The date fields start disabled and are released by this box, both at once.
    f.click(&w, QStringLiteral("CheckData"));
    QVERIFY(w.Od->isEnabled() && w.Do->isEnabled());

    // The employees' type: no groups to choose.
    f.click(&w, QStringLiteral("CheckPrac"));
    QCOMPARE(code(w.groupType()), -1);
    QVERIFY(!w.CheckPrzedsz->isChecked());
    QVERIFY(!w.EdGrupa->isEnabled());
    QCOMPARE(items(w.EdGrupa), QStringList{QString()});
    // listed() pairs the surname with the named field, here the amount still to pay.
    QCOMPARE(f.listed(w.SMDBGrid1, QStringLiteral("RAZEMPL")), QStringList{QStringLiteral("Pracownik 40,00")});

    w.ZamknijBut->click();
    QCOMPARE(f.main.dialogOpen, 0);
}

void TestBiezacyM::typeWithoutMonths()
{
    SummariesFixture f;
    march(f);
    TBiezacyM &w = openWindow(f);
    // march() opens no nursery month, so the window falls back to year 0, month 0 and an empty
    // label instead of keeping the kindergarten's March.
    f.click(&w, QStringLiteral("CheckZlobek"));
    QCOMPARE(code(w.groupType()), 2);
    QCOMPARE(w.year, 0);
    QCOMPARE(w.month, 0);
    QCOMPARE(items(w.EdRok), QStringList{QStringLiteral("1")});
    QCOMPARE(w.EdMiesiac->currentIndex(), -1);
    QCOMPARE(w.LMiesiac->text(), QString());
    QCOMPARE(w.SMDBGrid1->rowCount(), 0);
    // "Wszyscy" with no month selected clears the group and keeps the list.
    w.CzyscBut->click();
    QCOMPARE(w.SMDBGrid1->rowCount(), 0);
    // Nothing to list is not an error, so no message appears.
    QVERIFY(f.boxes.shown.isEmpty());
}

void TestBiezacyM::filters_data()
{
    // The boxes are clicked by object name in the given order, then the group is chosen. The rows
    // are expected in order of surname.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("all") << QStringList() << QString()
                         << QStringList{"Kowalski 0,00", "Nowak 100,00", "Wiśniewska 50,00", "Wiśniewska 30,00",
                                        "Żak -20,00"};
    // Paid means that nothing is left to pay: 100 - 100 = 0,00 and 100 - 120 = -20,00 both
    // qualify.
    QTest::newRow("paid, overpaid too") << QStringList{"CheckZap"} << QString()
                                        << QStringList{"Kowalski 0,00", "Żak -20,00"};
    QTest::newRow("unpaid") << QStringList{"CheckNZap"} << QString()
                            << QStringList{"Nowak 100,00", "Wiśniewska 50,00", "Wiśniewska 30,00"};
    // The departing settlement is a row of its own, so only Ewa's 30,00 is left and not her
    // ordinary 50,00.
    QTest::newRow("departing only") << QStringList{"CheckO"} << QString() << QStringList{"Wiśniewska 30,00"};
    // The second click takes the filter off again, and the full list has to come back.
    QTest::newRow("departing unticked again") << QStringList{"CheckO", "CheckO"} << QString()
                                              << QStringList{"Kowalski 0,00", "Nowak 100,00", "Wiśniewska 50,00",
                                                             "Wiśniewska 30,00", "Żak -20,00"};
    // With this box the same field shows what was paid instead of what is due, so Nowak and the
    // departing settlement appear with 0,00.
    QTest::newRow("payments") << QStringList{"CheckWpl"} << QString()
                              << QStringList{"Kowalski 100,00", "Nowak 0,00", "Wiśniewska 50,00", "Wiśniewska 0,00",
                                             "Żak 120,00"};
    QTest::newRow("cash") << QStringList{"RGotowka"} << QString() << QStringList{"Kowalski 0,00"};
    QTest::newRow("transfer, bank payment too") << QStringList{"RPrzelew"} << QString()
                                                << QStringList{"Wiśniewska 50,00", "Żak -20,00"};
    // The kind of payment and the state of payment work together: Żak's transfer is dropped
    // because nothing is owed on it.
    QTest::newRow("unpaid transfers") << QStringList{"RPrzelew", "CheckNZap"} << QString()
                                      << QStringList{"Wiśniewska 50,00"};
    QTest::newRow("one group") << QStringList() << QStringLiteral("Pszczółki")
                               << QStringList{"Wiśniewska 50,00", "Wiśniewska 30,00"};
    // Clicking the ticked type box clears it. The list then covers every type, and the employee is
    // sorted in among the children.
    QTest::newRow("every type") << QStringList{"CheckPrzedsz"} << QString()
                                << QStringList{"Kowalski 0,00", "Nowak 100,00", "Pracownik 40,00", "Wiśniewska 50,00",
                                               "Wiśniewska 30,00", "Żak -20,00"};
}

void TestBiezacyM::filters()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, group);
    QFETCH(QStringList, rows);
    SummariesFixture f;
    march(f);
    TBiezacyM &w = openWindow(f);
    for (const QString &name : clicks)
        f.click(&w, name);
    if (!group.isEmpty())
        chooseGroup(w, group);
    // The rows are compared as a whole, so a wrong order fails just like a missing row.
    QCOMPARE(f.listed(w.SMDBGrid1, QStringLiteral("RAZEMPL")), rows);
    // At most one filter box stays ticked.
    int ticked = 0;
    for (QCheckBox *box : {w.CheckWpl, w.CheckZap, w.CheckNZap, w.CheckW, w.CheckO})
        ticked += box->isChecked();
    QVERIFY(ticked <= 1);
    // The departing flag must follow its box in every row of the table, including those where the
    // box was ticked and then cleared.
    QCOMPARE(w.departingOnly, w.CheckO->isChecked() ? 1 : 0);
}

void TestBiezacyM::typedYear()
{
    SummariesFixture f;
    march(f);
    TBiezacyM &w = openWindow(f);
    // The text is replaced in one step and takes effect at once, with no Enter and no choice from
    // the list.
    w.EdRok->setEditText(QStringLiteral("2027"));
    QCOMPARE(w.year, 2027);
    QCOMPARE(w.LMiesiac->text(), QStringLiteral("MARZEC  2027"));
    QCOMPARE(w.SMDBGrid1->rowCount(), 0);
    // Text that is not a number gives a message and leaves the last valid year in force, so year
    // and list never rest on half a number.
    w.EdRok->setEditText(QStringLiteral("20x6"));
    QCOMPARE(f.boxes.lastText(), QStringLiteral("'20x6' nie jest poprawną liczbą całkowitą."));
    QCOMPARE(w.year, 2027);
    w.EdRok->setEditText(QStringLiteral("2026"));
    // All five kindergarten rows of March are back, so the bad entry did no lasting harm.
    QCOMPARE(w.SMDBGrid1->rowCount(), 5);
}

void TestBiezacyM::statementPrintout()
{
    SummariesFixture f;
    march(f);
    PdfFolder pdf;
    TBiezacyM &w = openWindow(f);

    // The title of the printout follows this filter: the unpaid box gives "niezapłaconych".
    f.click(&w, QStringLiteral("CheckNZap"));
    chooseGroup(w, QStringLiteral("Pszczółki"));
    w.DrukujBut->click();
    std::optional<ReportDocument> doc = f.takePrintout();
    QVERIFY(doc);
    QCOMPARE(doc->pageCount(), 1);
    QString text = pdfText(pdf.pdfOf(*doc));
    // simplified() turns the two blanks of the month label into one before the comparison.
    QVERIFY(text.simplified().contains(QStringLiteral("Zestawienie należności niezapłaconych za miesiąc MARZEC 2026")));
    QVERIFY(text.contains(QStringLiteral("Pszczółki")));
    QVERIFY(text.contains(QStringLiteral("Data wydruku: 17.12.2026")));
    QVERIFY(text.contains(QStringLiteral("Opłata stała")));
    QVERIFY(!text.contains(QStringLiteral("Opł. za godz.")));
    // The last figure is the amount due, 100 - 50 = 50,00; the figures before it are the row's
    // days and parts.
    QVERIFY(text.contains(lineOf({"1", "Ewa", "Wiśniewska", "20", "0", "0", "0", "10,00", "0,00", "60,00", "0,00",
                                  "30,00", "50,00"})));
    // The departing settlement is numbered as a row of its own and repeats the name.
    QVERIFY(text.contains(lineOf({"2", "Ewa", "Wiśniewska"})));
    // Two rows give 2 x 10 = 20,00, 2 x 60 = 120,00 and 2 x 30 = 60,00, and the amounts due add up
    // to 50 + 30 = 80,00.
    QVERIFY(text.contains(lineOf({"Suma:", "20,00", "0,00", "120,00", "0,00", "60,00", "80,00"})));
    QVERIFY(!text.contains(QStringLiteral("Nowak")));
    QVERIFY(text.contains(QStringLiteral("Strona 1 z 1")));
    QVERIFY(text.contains(QStringLiteral("Wydruk z programu Paroventis")));

    // Payments, by hours: the title and the fixed-fee heading follow.
    settingsInForce().hourlyType1 = true;
    // The hourly setting was changed while the window was open, so the printout has to use the
    // setting in force when it is printed. This click also replaces the unpaid filter set earlier.
    f.click(&w, QStringLiteral("CheckWpl"));
    w.CzyscBut->click();
    w.DrukujBut->click();
    doc = f.takePrintout();
    QVERIFY(doc);
    text = pdfText(pdf.pdfOf(*doc));
    QVERIFY(text.simplified().contains(QStringLiteral("Zestawienie wpłat za miesiąc MARZEC 2026")));
    QVERIFY(!text.contains(QStringLiteral("Pszczółki"))); // no group chosen: no group line
    QVERIFY(text.contains(QStringLiteral("ponad prog.")));
    QVERIFY(!text.contains(QStringLiteral("Opłata stała")));
    // All five rows count now: 5 x 10, 5 x 60 and 5 x 30. The last column sums the payments, 0 +
    // 100 + 120 + 50 + 0 = 270,00.
    QVERIFY(text.contains(lineOf({"Suma:", "50,00", "0,00", "300,00", "0,00", "150,00", "270,00"})));
}

void TestBiezacyM::statementPages()
{
    // Rows are made by hand so that the page break is tested without a database; fields that are
    // not set print as zeros.
    QList<ChargesListRow> rows;
    for (const QString &name : rowsOf(40)) {
        ChargesListRow r;
        r.IMIE = QStringLiteral("Jan");
        r.NAZWISKO = name;
        r.RAZEMPL = amount(QStringLiteral("12.50"));
        rows.append(r);
    }
    // The three texts are the title, the group line, left empty here, and the heading of the
    // fixed-fee column.
    const ReportDocument doc = buildMonthlyStatement(
        {QStringLiteral("Zestawienie należności zapłaconych i niezapłaconych za miesiąc MAJ  2026"), QString(),
         QStringLiteral("Opłata stała")},
        rows);
    PdfFolder pdf;
    const QString path = pdf.pdfOf(doc);
    QCOMPARE(pdfPageCount(path), 2);
    const QStringList pages = pdfPages(path);
    QVERIFY(pages.at(0).contains(QStringLiteral("Strona 1 z 2")));
    QVERIFY(pages.at(1).contains(QStringLiteral("Strona 2 z 2")));
    // Title and column titles on the first page only; the sum after the last row.
    QVERIFY(pages.at(0).contains(QStringLiteral("Zestawienie należności")));
    QVERIFY(!pages.at(1).contains(QStringLiteral("Zestawienie należności")));
    QVERIFY(!pages.at(1).contains(QStringLiteral("Podpis")));
    // The numbering runs on from the first page to the second, and together they must give 1 to 40
    // with no gap or repeat.
    QCOMPARE(lineNumbers(pages.at(0), QStringLiteral("Jan")) + lineNumbers(pages.at(1), QStringLiteral("Jan")),
             oneTo(40));
    // 40 rows of 12,50 make 500,00, so the sum covers both pages.
    QVERIFY(pages.at(1).contains(lineOf({"Suma:", "0,00", "0,00", "0,00", "0,00", "0,00", "500,00"})));
}

void TestBiezacyM::hoursRows_data()
{
    QTest::addColumn<QList<float>>("rates");
    QTest::addColumn<bool>("perMonth");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("fee");
    // Bands 5, 2 and 1,5 hours; 20 days of meals.
    QTest::newRow("per month, band 1 free") << QList<float>{0, 1.2f, 2.5f, 0, 0} << true << "3,50" << "6,15";
    // Per day every band counts, even one with rate 0: (5 + 2 + 1,5) x 20 days = 170 hours. The
    // fee is (2 x 1,2 + 1,5 x 2,5) x 20 = 6,15 x 20 = 123,00.
    QTest::newRow("per day, free bands count as hours")
        << QList<float>{0, 1.2f, 2.5f, 0, 0} << false << "170,00" << "123,00";
    // The third band has no rate row, so per month its 1,5 hours are neither counted nor charged:
    // 2 hours, 2 x 1,2 = 2,40.
    QTest::newRow("fewer than five band rows") << QList<float>{0, 1.2f} << true << "2,00" << "2,40";
    // The hours per day do not depend on rates at all; without rates only the fee falls to 0,00.
    QTest::newRow("no band rows") << QList<float>{} << false << "170,00" << "0,00";
    // Per month a band needs a rate above 0 to count, so here no hours are left.
    QTest::newRow("all rates 0 per month") << QList<float>{0, 0, 0, 0, 0} << true << "0,00" << "0,00";
}

void TestBiezacyM::hoursRows()
{
    QFETCH(QList<float>, rates);
    QFETCH(bool, perMonth);
    HoursStatementSource s;
    // The days matter only in the per-day rows of the table; per month the band hours stand as
    // they are.
    s.dniob = 20;
    s.bandHours[0] = amount(QStringLiteral("5"));
    s.bandHours[1] = amount(QStringLiteral("2"));
    s.bandHours[2] = amount(QStringLiteral("1.5"));
    s.bandHours[3] = amount(QStringLiteral("0"));
    s.bandHours[4] = amount(QStringLiteral("0"));
    // The function takes a list of people and must give one row back for the single source.
    const QVector<HoursStatementRow> rows = hoursStatementRows({s}, rates, perMonth);
    QCOMPARE(rows.size(), 1);
    QTEST(reportMoney(rows.at(0).hoursBeyond), "hours");
    QTEST(reportMoney(rows.at(0).feeBeyond), "fee");
}

void TestBiezacyM::hoursPrintout_data()
{
    QTest::addColumn<int>("rateRows");
    QTest::addColumn<bool>("perMonth");
    QTest::addColumn<QStringList>("line");
    // The fields in this line mostly have different values, so a swapped column would fail the
    // match. Hours print without trailing zeros, 3,5, while money keeps two places.
    QTest::newRow("per month") << 3 << true
                               << QStringList{"1", "Jan", "Nowak", "20", "3,5", "6,15", "30,00", "10,00", "5,00",
                                              "1,00", "100,00", "40,00"};
    // Only the start of the line is given here, as the columns after the meals do not depend on
    // how the hours are counted.
    QTest::newRow("per day") << 3 << false
                             << QStringList{"1", "Jan", "Nowak", "20", "170", "123,00", "30,00"};
    // With no rates in the month the statement is still printed, with 0 hours and 0,00, and the
    // user is not stopped by a message.
    QTest::newRow("month without band rates") << 0 << true
                                              << QStringList{"1", "Jan", "Nowak", "20", "0", "0,00", "30,00"};
}

void TestBiezacyM::hoursPrintout()
{
    QFETCH(int, rateRows);
    QFETCH(bool, perMonth);
    QFETCH(QStringList, line);
    SummariesFixture f;
    settingsInForce().hourlyType1 = true;
    settingsInForce().hoursPerMonth = perMonth;
    const qint64 motylki = f.seed.group(1, QStringLiteral("Motylki"));
    const qint64 other = f.seed.group(1, QStringLiteral("Biedronki"));
    const qint64 monthId = f.seed.month(1, 10, 2026);
    // The same first three rates as in hoursRows_data(). The last two bands have no rate row,
    // which must not matter as their hours are 0.
    const QStringList rates{QStringLiteral("0"), QStringLiteral("1.2"), QStringLiteral("2.5")};
    for (int i = 0; i < rateRows; ++i) {
        HourlyRateRow rate;
        rate.ID_MIESIACP = monthId;
        rate.TYPG = 1;
        rate.KWOTA = amount(rates.at(i));
        f.seed.data().months().insertHourlyRate(rate);
    }
    DB->IBD.commit();
    // The band hours match those in hoursRows(), so the printed 3,5 and 170 hours can be checked
    // against the same arithmetic.
    auto person = [&](qint64 group, const QString &first, const QString &last) {
        const qint64 id = f.seed.person(group, first, last);
        MonthPlanRow plan;
        plan.SG1 = amount(QStringLiteral("5"));
        plan.SG2 = amount(QStringLiteral("2"));
        plan.SG3 = amount(QStringLiteral("1.5"));
        plan.SG4 = amount(QStringLiteral("0"));
        plan.SG5 = amount(QStringLiteral("0"));
        f.seed.monthPlan(id, 10, 2026, plan);
        ChargesRow row;
        row.DNIOB = 20;
        row.WYZPL = amount(QStringLiteral("30"));
        row.DOD = amount(QStringLiteral("10"));
        row.ZAL = amount(QStringLiteral("5"));
        row.WPLATA = amount(QStringLiteral("40"));
        f.seed.charges(id, 10, 2026, QStringLiteral("1"), QStringLiteral("100"), row);
    };
    person(motylki, QStringLiteral("Jan"), QStringLiteral("Nowak"));
    // Someone in another group with identical figures; only the name can show whether the group
    // filter reached the printout.
    person(other, QStringLiteral("Ida"), QStringLiteral("Adamska"));

    TBiezacyM &w = openWindow(f);
    // The group must be chosen before the click, since it decides both the title's group line and
    // the rows.
    chooseGroup(w, QStringLiteral("Motylki"));
    w.LMDButton1->click();
    const std::optional<ReportDocument> doc = f.takePrintout();
    QVERIFY(doc);
    QVERIFY(f.boxes.shown.isEmpty());
    QCOMPARE(doc->setup.pageSize.id(), QPageSize::Letter);
    QCOMPARE(doc->setup.orientation, QPageLayout::Landscape);
    PdfFolder pdf;
    const QString path = pdf.pdfOf(*doc);
    QCOMPARE(pdfPageCount(path), 1);
    const QString text = pdfText(path);
    QVERIFY(text.simplified().contains(
        QStringLiteral("Zestawienie należności zapłaconych i niezapłaconych za miesiąc PAŹDZIERNIK 2026")));
    QVERIFY(text.contains(QStringLiteral("Motylki")));
    // Column titles wrap inside their cells.
    for (const char *title : {"Ilość godz.", "poza podst.", "podst. progr.", "Zaległość z", "poprz. m-cy", "Wpłacono"})
        QVERIFY2(text.contains(QString::fromUtf8(title)), title);
    QVERIFY2(text.contains(lineOf(line)), qPrintable(text));
    // The rows follow the group named in the title.
    QVERIFY(!text.contains(QStringLiteral("Adamska")));
    // Unlike the monthly statement, this printout carries no page counter.
    QVERIFY(!text.contains(QStringLiteral("Strona")));
}

void TestBiezacyM::hoursRefused_data()
{
    QTest::addColumn<QString>("typeBox");
    QTest::addColumn<bool>("hourly1");
    // The type shown is the kindergarten, so its own setting decides. The nursery's setting is on
    // in every row and must not let the statement through.
    QTest::newRow("not charged by hours") << QString() << false;
    QTest::newRow("employees") << QStringLiteral("CheckPrac") << true;
    // The click clears the type. One statement cannot cover types that are charged in different
    // ways, even with both hourly settings on.
    QTest::newRow("every type") << QStringLiteral("CheckPrzedsz") << true;
}

void TestBiezacyM::hoursRefused()
{
    QFETCH(QString, typeBox);
    QFETCH(bool, hourly1);
    SummariesFixture f;
    march(f);
    settingsInForce().hourlyType1 = hourly1;
    // Kept on so that a check of the wrong type's setting would print the statement and fail the
    // test.
    settingsInForce().hourlyType2 = true;
    TBiezacyM &w = openWindow(f);
    if (!typeBox.isEmpty())
        f.click(&w, typeBox);
    w.LMDButton1->click();
    QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("To zestawienie dostępne jest tylko przy naliczaniu godzinowym.")});
    QCOMPARE(f.boxes.lastCaption(), QStringLiteral("Informacja"));
    // After the message the button has to stop; no printout may follow.
    QVERIFY(!f.takePrintout());
}

void TestBiezacyM::hoursNotShownAfterFailedRead()
{
    SummariesFixture f;
    march(f);
    settingsInForce().hourlyType1 = true;
    TBiezacyM &w = openWindow(f);
    // A database the hours cannot be read from.
    execSql(QStringLiteral("ALTER TABLE DZIECIM ALTER COLUMN SG5 TO SG5_OLD"));
    // The window was opened before the column was renamed, so its list was read normally. The
    // rename is committed before the click, and only the read for the hours statement fails.
    QVERIFY(DB->commitWork());
    w.LMDButton1->click();
    // One message only, and it names the missing column. A failed read must not pass for a month
    // with no rows and bring up an empty statement.
    QCOMPARE(f.boxes.shown.size(), 1);
    QCOMPARE(f.boxes.lastCaption(), QStringLiteral("Błąd"));
    QVERIFY2(f.boxes.lastText().contains(QStringLiteral("SG5")), qPrintable(f.boxes.lastText()));
    QVERIFY(!f.takePrintout());
}

void TestBiezacyM::selectionAndCurrentRowOnly()
{
    SummariesFixture f;
    march(f);
    // Set before the window opens; the selection has to carry it on to the printouts.
    settingsInForce().parentsCouncil = true;
    TBiezacyM &w = openWindow(f);
    // Each click sets one field of the selection that is checked below. Together with the group
    // they leave a single row, Ewa's 50,00.
    f.click(&w, QStringLiteral("CheckNZap"));
    f.click(&w, QStringLiteral("RPrzelew"));
    f.click(&w, QStringLiteral("RadNumer"));
    f.click(&w, QStringLiteral("CheckPP"));
    chooseGroup(w, QStringLiteral("Pszczółki"));
    // printCurrentRow() needs a current row, from which currentId is taken.
    w.SMDBGrid1->selectRow(0);

    QList<StatementSelection> seen;
    // Stands in for a form or notice printout: it keeps a copy of each selection it receives and
    // reports success.
    const TBiezacyM::SelectionPrintout printout = [&seen](QWidget *, const StatementSelection &s) {
        seen << s;
        DB->commitWork(); // as a printout that commits its working rows does
        return true;
    };
    // The order matters: the full selection comes second, which shows that the narrowing to one
    // row did not carry over into it.
    w.printCurrentRow(printout);
    w.printSelection(printout);
    QCOMPARE(seen.size(), 2);
    const StatementSelection &s = seen.at(0);
    QVERIFY(s.currentRowOnly);
    QVERIFY(!seen.at(1).currentRowOnly);
    QVERIFY(!w.currentRowOnly);
    QCOMPARE(s.month, 3);
    QCOMPARE(s.year, 2026);
    QCOMPARE(code(s.groupType), 1);
    QVERIFY(s.groupId > 0);
    QVERIFY(s.unpaid && !s.paid && !s.payments && !s.departingOnly);
    // 2 stands for the transfer box, RPrzelew.
    QCOMPARE(s.paymentKind, 2);
    QVERIFY(s.currentId > 0);
    QCOMPARE(s.monthText, QStringLiteral("Marzec"));
    QCOMPARE(s.yearText, QStringLiteral("2026"));
    QCOMPARE(s.monthLabel, QStringLiteral("MARZEC  2026"));
    QVERIFY(s.parentsCouncil);
    // RadNumer gives this order, and CheckPP the stamp and signature below.
    QCOMPARE(s.noticeOrder, StatementSelection::NoticeOrder::ReceiptNumber);
    QVERIFY(s.stampAndSignature);
    // CheckData was not clicked, so the dates in the window must not limit the printout.
    QVERIFY(!s.useDateRange);
    // The list stands through the printout's commit, with the same rows.
    QCOMPARE(f.listed(w.SMDBGrid1, QStringLiteral("RAZEMPL")), QStringList{QStringLiteral("Wiśniewska 50,00")});
}

// The windows need a full application object, which QTEST_MAIN creates before it runs the slots.
// The moc file follows because the test class is declared in this source file.
QTEST_MAIN(TestBiezacyM)
#include "test_biezacym.moc"
