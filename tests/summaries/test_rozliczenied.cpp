/*
 * Tests choosing a person in a picker and then viewing or printing that person's charges across
 * the years. init() seeds the data and creates the picker without showing it; a test shows it,
 * filters its list by typing and picks a row, which hides the picker and opens the settlement as
 * an MDI subwindow. Other tests skip the picker and create the settlement window from a person's
 * id, or build the report from rows made in memory. cleanup() removes both windows before the
 * fixture that holds the main window.
 */
#include "personrows.h"
#include "summariesfixture.h"
#include "typetext.h"
#include "summaries/personsettlement.h"
#include "summaries/trozliczenied.h"
#include "summaries/twybdzieci.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

// The person picker and one person's settlement with its printout.
class TestRozliczenieD : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pickerLists();
    void search_data();
    void search();
    void searchWithoutColumn();
    void pickOpensSettlement();
    void emptyListPicksNothing();
    void settlementPrintout();
    void personWithoutCharges();
    void settlementPages();

private:
    // The settlement window the picker opened; none yet.
    TRozliczenieD *settlement() const
    {
        // Looks at the first frame only. qobject_cast gives null if that frame holds another kind
        // of window, so null means "no settlement" in either case.
        const QList<QMdiSubWindow *> frames = f->main.mdiArea()->subWindowList();
        return frames.isEmpty() ? nullptr : qobject_cast<TRozliczenieD *>(frames.first()->widget());
    }

    std::unique_ptr<SummariesFixture> f;
    // QPointer turns null when the picker is deleted, so cleanup() may delete it whether or not
    // that has already happened.
    QPointer<TWybDzieci> picker;
    // Both ids are set in init(): ewa has charges rows, nobody has a person record without
    // charges.
    qint64 ewa = 0;
    qint64 nobody = 0;
};

// Qt Test runs this before each test function and each data row, so what one test types or opens
// does not reach the next.
void TestRozliczenieD::init()
{
    f = std::make_unique<SummariesFixture>();
    const qint64 group = f->seed.group(1, QStringLiteral("Motylki"));
    const qint64 staff = f->seed.group(-1, QStringLiteral("Pracownicy"));
    ewa = f->seed.person(group, QStringLiteral("Ewa"), QStringLiteral("Wiśniewska"));
    f->seed.person(group, QStringLiteral("Jan"), QStringLiteral("Kowalski"));
    f->seed.person(group, QStringLiteral("Olga"), QStringLiteral("kowalczyk"));
    f->seed.person(staff, QStringLiteral("Adam"), QStringLiteral("Kowal"));
    nobody = f->seed.person(group, QStringLiteral("Piotr"), QStringLiteral("Zieliński"));
    // The archived and the removed person both have surnames starting with "Kow", so they would
    // show up in search() as well as in pickerLists() if either were let through.
    PersonRow archived;
    archived.ARCH = 1;
    f->seed.person(group, QStringLiteral("Ala"), QStringLiteral("Kowalewska"), std::nullopt, archived);
    PersonRow removed;
    removed.US = 1;
    f->seed.person(group, QStringLiteral("Iza"), QStringLiteral("Kowalska"), std::nullopt, removed);

    // The days and the fee parts are the same in each row; month, total, payment and ODCH make the
    // difference.
    auto row = [&](int month, int year, const QString &total, const QString &paid, int departing) {
        ChargesRow c;
        c.ODCH = departing;
        c.WPLATA = amount(paid);
        c.DNIOB = 21;
        c.DNINB = 2;
        c.STALAPL = amount(QStringLiteral("250"));
        c.WYZPL = amount(QStringLiteral("105.5"));
        f->seed.charges(ewa, month, year, QStringLiteral("0"), total, c);
    };
    row(12, 2025, QStringLiteral("355.50"), QStringLiteral("355.50"), 0);
    row(1, 2026, QStringLiteral("355.50"), QStringLiteral("300"), 0);
    // The second row for January 2026: ODCH = 1 marks it as the departing settlement and sets it
    // apart from the regular row above.
    row(1, 2026, QStringLiteral("20"), QStringLiteral("0"), 1);

    picker = new TWybDzieci(&f->main);
}

// Runs after failed tests too, so it can't count on a window having been opened; deleting a null
// pointer does nothing. settlement() reads f, so the deletes must come before f.reset().
void TestRozliczenieD::cleanup()
{
    setModalRunner({});
    delete settlement();
    delete picker;
    settleDeletes();
    f.reset();
}

// dialogOpen goes up to 1 while the picker is shown and back to 0 when it closes. Letter case
// counts in the sorting, though not in the search: the lower-case "kowalczyk" comes after
// "Zieliński".
void TestRozliczenieD::pickerLists()
{
    picker->show();
    QCOMPARE(f->main.dialogOpen, 1);
    QCOMPARE(picker->EdWg->currentText(), QStringLiteral("NAZWISKO"));
    QCOMPARE(picker->EdSzukaj->text(), QString());
    // Children and employees, neither removed nor archived.
    QCOMPARE(personRows(picker->SMDBGrid1),
             (QStringList{"Kowal Adam", "Kowalski Jan", "Wiśniewska Ewa", "Zieliński Piotr", "kowalczyk Olga"}));
    picker->ZamknijBut->click();
    QVERIFY(!picker->isVisible());
    QCOMPARE(f->main.dialogOpen, 0);
}

// column is an index into EdWg: 0 is the first name, 1 the surname.
void TestRozliczenieD::search_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("surname, any letter case")
        << 1 << "kow" << QStringList{"Kowal Adam", "Kowalski Jan", "kowalczyk Olga"};
    QTest::newRow("first name") << 0 << "e" << QStringList{"Wiśniewska Ewa"};
    QTest::newRow("Polish letters") << 1 << "wiś" << QStringList{"Wiśniewska Ewa"};
    QTest::newRow("nothing found") << 1 << "x" << QStringList();
}

void TestRozliczenieD::search()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    picker->show();
    picker->EdWg->setCurrentIndex(column);
    typeText(picker->EdSzukaj, text);
    QTEST(personRows(picker->SMDBGrid1), "rows");
    // Another column empties the search text and lists everybody again.
    picker->EdWg->setCurrentIndex(1 - column);
    // Calling the handler directly makes the check independent of which combo box signal leads to
    // it.
    picker->EdWgChange();
    QCOMPARE(picker->EdSzukaj->text(), QString());
    // Seven people are seeded; without the archived and the removed one, 5 remain.
    QCOMPARE(picker->SMDBGrid1->rowCount(), 5);
    QVERIFY(f->boxes.shown.isEmpty());
}

// Index -1 means that no column is chosen. The message appears once per typed character, hence
// twice for "ko", and the list stays unfiltered.
void TestRozliczenieD::searchWithoutColumn()
{
    picker->show();
    picker->EdWg->setCurrentIndex(-1);
    typeText(picker->EdSzukaj, QStringLiteral("ko"));
    QCOMPARE(f->boxes.texts(), (QStringList{QStringLiteral("Musisz wybrać według której kolumny chcesz szukać."),
                                            QStringLiteral("Musisz wybrać według której kolumny chcesz szukać.")}));
    QCOMPARE(f->boxes.lastCaption(), QStringLiteral("Błąd"));
    QCOMPARE(picker->SMDBGrid1->rowCount(), 5);
}

void TestRozliczenieD::pickOpensSettlement()
{
    picker->show();
    QVERIFY(selectPerson(picker->SMDBGrid1, QStringLiteral("Wiśniewska")));
    emit picker->SMDBGrid1->rowActivated(); // a double click
    // Lets pending events run before the windows are checked.
    QApplication::processEvents();
    QVERIFY(!picker->isVisible());
    TRozliczenieD *opened = settlement();
    QVERIFY(opened);
    QCOMPARE(opened->personId(), ewa);
    QCOMPARE(f->main.mdiArea()->subWindowList().size(), 1);
    // Still 1 after the change of windows: the picker no longer counts, and the settlement now
    // does until it is closed below.
    QCOMPARE(f->main.dialogOpen, 1);
    QCOMPARE(opened->SMDBGrid1->titles(),
             (QStringList{"ROK", "MIESIĄC", "DNI ŻYW.\n(AKT.MIES.)", "DNI NOB.", "DNI NOB. STAŁ.", "DNI ODL. WYŻ.",
                          "DOD.", "ODL. STAŁEJ", "STAŁA", "ODL. WYŻ.", "WYŻYWIENIE", "DO ZAPŁATY", "WPŁACONO"}));
    // Every year, the departing settlement beside the month's regular row.
    QStringList months;
    for (int r = 0; r < opened->SMDBGrid1->rowCount(); ++r)
        months << opened->SMDBGrid1->cellText(r, QStringLiteral("MIESIAC")) + QLatin1Char('.')
                      + opened->SMDBGrid1->cellText(r, QStringLiteral("ROK")) + QLatin1Char(' ')
                      + opened->SMDBGrid1->cellText(r, QStringLiteral("WPLATA"));
    // January 2026 is listed twice, the regular row with 300,00 before the departing one with
    // 0,00.
    QCOMPARE(months, (QStringList{"12.2025 355,50", "1.2026 300,00", "1.2026 0,00"}));
    opened->ZamknijBut->click();
    QApplication::processEvents();
    QCOMPARE(f->main.dialogOpen, 0);
}

// With no row left in the grid there is nobody to pick, so the button must leave the picker open
// and create no settlement.
void TestRozliczenieD::emptyListPicksNothing()
{
    picker->show();
    typeText(picker->EdSzukaj, QStringLiteral("x"));
    picker->WybierzBut->click();
    QVERIFY(picker->isVisible());
    QVERIFY(!settlement());
}

void TestRozliczenieD::settlementPrintout()
{
    TRozliczenieD &w = f->show(new TRozliczenieD(ewa));
    w.DrukujBut->click();
    const std::optional<ReportDocument> doc = f->takePrintout();
    QVERIFY(doc);
    PdfFolder pdf;
    const QString path = pdf.pdfOf(*doc);
    QCOMPARE(pdfPageCount(path), 1);
    const QString text = pdfText(path);
    QVERIFY(text.contains(QStringLiteral("Rozliczenie dziecka Ewa Wiśniewska")));
    QVERIFY(text.contains(QStringLiteral("Data wydruku: 17.12.2026")));
    QVERIFY(text.contains(QStringLiteral("Wyżywienie")));
    // The cells follow the order of the grid's titles. Fields that init() left unset print as 0
    // for days and 0,00 for amounts.
    QVERIFY(text.contains(lineOf({"2025", "12", "21", "2", "0", "0", "0,00", "0,00", "250,00", "0,00", "105,50",
                                  "355,50", "355,50"})));
    QVERIFY(text.contains(lineOf({"2026", "1", "21", "2", "0", "0", "0,00", "0,00", "250,00", "0,00", "105,50",
                                  "20,00", "0,00"})));
    // The sum runs over both years and the three rows: 355,50 + 300,00 + 0,00.
    QVERIFY(text.contains(lineOf({"Razem wpłacono:", "655,50"})));
    QVERIFY(text.contains(QStringLiteral("Strona 1 z 1")));
    QVERIFY(!text.contains(QStringLiteral("Paroventis")));
}

// The person exists, yet the title ends in two blanks where the names would stand, because there
// are no charges rows. The printout is still made, with a total of 0,00.
void TestRozliczenieD::personWithoutCharges()
{
    TRozliczenieD &w = f->show(new TRozliczenieD(nobody));
    QCOMPARE(w.SMDBGrid1->rowCount(), 0);
    const ReportDocument doc = w.settlementPrintout();
    QCOMPARE(doc.title, QStringLiteral("Rozliczenie dziecka  "));
    PdfFolder pdf;
    const QString text = pdfText(pdf.pdfOf(doc));
    QVERIFY(text.contains(lineOf({"Razem wpłacono:", "0,00"})));
    // A charges row would print as a line starting with its year. MultilineOption lets ^ match at
    // the start of each line and not just at the start of the text.
    QVERIFY(!text.contains(QRegularExpression(QStringLiteral("^\\s*20\\d\\d\\s"), QRegularExpression::MultilineOption)));
}

// Forty rows fill more than one page. For i = 39 the year is 2020 + 3 and the month 39 % 12 + 1,
// so the rows run from January 2020 to April 2023. The title belongs to the first page only and
// the total, 40 times 10, to the last.
void TestRozliczenieD::settlementPages()
{
    QList<ChargesListRow> rows;
    for (int i = 0; i < 40; ++i) {
        ChargesListRow r;
        r.ROK = 2020 + i / 12;
        r.MIESIAC = i % 12 + 1;
        r.WPLATA = amount(QStringLiteral("10"));
        rows.append(r);
    }
    PdfFolder pdf;
    const QString path = pdf.pdfOf(buildPersonSettlement(QStringLiteral("Rozliczenie dziecka Jan Nowak"), rows));
    QCOMPARE(pdfPageCount(path), 2);
    const QStringList pages = pdfPages(path);
    QVERIFY(pages.at(0).contains(QStringLiteral("Strona 1 z 2")));
    QVERIFY(pages.at(1).contains(QStringLiteral("Strona 2 z 2")));
    QVERIFY(!pages.at(1).contains(QStringLiteral("Rozliczenie dziecka")));
    QVERIFY(!pages.at(0).contains(QStringLiteral("Razem wpłacono:")));
    QVERIFY(pages.at(1).contains(lineOf({"Razem wpłacono:", "400,00"})));
}

QTEST_MAIN(TestRozliczenieD)
#include "test_rozliczenied.moc"
