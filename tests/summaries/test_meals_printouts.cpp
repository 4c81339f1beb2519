/*
 * Clicks the two print buttons of the accounting summary, turns the captured previews into PDF and
 * checks the text that can be read back, so layout, filtering and totals are tested together.
 * Tests that use the window build their own fixture, change filters through the widgets and pass
 * the button to one helper that returns the preview. Two tests go below the buttons: one calls the
 * fill of the fixed fee table with the window's filter, the other hands made-up rows straight to
 * the two builders. Expected amounts depend on the rows seeded by the fixture, so a change there
 * moves the row and total lines here.
 */
#include "test_accounting_fixture.h"
#include "otherworkstation.h"
#include "printedlines.h"

#include "data/datamodules.h"
#include "summaries/mealsreport.h"
#include "summaries/tksiegowosc.h"
#include "ui/dbgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

// "Drukuj żywienie" and "Drukuj opł. stała" of the accounting summary.
class TestMeals : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function, so an unusable output folder is reported here
    // and not as a failed text match later.
    void init() { QVERIFY(m_pdf.isValid()); }
    void mealsPrintout();
    void mealsDepartingOnly();
    void fixedFeePrintout();
    // Qt Test runs this slot first to build the table, then calls fullFeeColumn once for each row
    // of it.
    void fullFeeColumn_data();
    void fullFeeColumn();
    void emptyMonth();
    void titlesOnEveryPageOfTheFixedFee();

private:
    PdfFolder m_pdf;
};

namespace {


// Returns the last preview the click produced. With no preview it returns an empty document, so
// the caller fails on its page count or text and not on an index out of range.
ReportDocument printed(TKsiegowosc &w, QPushButton *button)
{
    button->click();
    const QVector<ReportDocument> docs = SummaryFixture::takePreviews(&w);
    return docs.isEmpty() ? ReportDocument() : docs.last();
}

} // namespace

void TestMeals::mealsPrintout()
{
    SummaryFixture f;
    TKsiegowosc &w = f.open<TKsiegowosc>();
    // A chosen group does not narrow the printout.
    w.EdGrupa->setCurrentIndex(w.EdGrupa->findText(QStringLiteral("Biedronki")));
    // Setting the index from code closes no popup list, so the handler is called by hand to make
    // the window take the group as if the user had picked it.
    w.EdGrupaCloseUp();
    const ReportDocument doc = printed(w, w.ZywienieBut);
    QCOMPARE(doc.setup.orientation, QPageLayout::Landscape);
    const QString path = m_pdf.pdfOf(doc);
    QCOMPARE(pdfPageCount(path), 1);
    const QString text = pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("Zestawienie należności za żywienie, za miesiąc MARZEC")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("02.04.2026")));
    // Meals after the person's percent less the welfare parts and the further
    // deduction; zero amounts are blank.
    QVERIFY2(lineOf({"1", "Kowalski", "Piotr", "50,00", "47,50", "7,50", "4,00", "41,50"}).match(text).hasMatch(),
             qPrintable(text));
    QVERIFY2(lineOf({"2", "Kowalski", "Piotr"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"3", "Nowak", "Anna", "100,00", "135,00", "10,00", "0,50", "2,00", "1,00", "15,00", "130,50",
                     "619,00", "10.03.2026"})
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    QVERIFY2(lineOf({"Suma:", "182,50", "17,50", "0,50", "4,00", "2,00", "1,00", "15,00", "172,00", "619,00"})
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    // The percentages 50,00 and 100,00 are not summed: the total line starts with the meals, 47,50
    // + 135,00 = 182,50. The amounts to pay give 41,50 + 130,50 = 172,00.
    QVERIFY(text.contains(QStringLiteral("Strona 1 z 1")));
}

void TestMeals::mealsDepartingOnly()
{
    SummaryFixture f;
    TKsiegowosc &w = f.open<TKsiegowosc>();
    w.CheckO->click();
    const QString text = pdfText(m_pdf.pdfOf(printed(w, w.ZywienieBut)));
    QVERIFY2(lineOf({"1", "Kowalski", "Piotr"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Nowak")));
    // Exactly one Kowalski row is left of the two in the full printout, so the list must hold a
    // single number.
    QCOMPARE(lineNumbers(text, QStringLiteral("Kowalski")), QList<int>{1});
    // Cash only: Nowak.
    w.CheckO->click();
    // The second click on CheckO has cleared it again, so the payment filter is tested alone.
    // Nowak is row 3 of the full printout but 1 here: numbers count the printed rows.
    w.RWplataGotowka->click();
    const QString cash = pdfText(m_pdf.pdfOf(printed(w, w.ZywienieBut)));
    QCOMPARE(lineNumbers(cash, QStringLiteral("Nowak")), QList<int>{1});
    QVERIFY(!cash.contains(QStringLiteral("Kowalski")));
}

void TestMeals::fixedFeePrintout()
{
    SummaryFixture f;
    TKsiegowosc &w = f.open<TKsiegowosc>();
    const ReportDocument doc = printed(w, w.StalaBut);
    const QString path = m_pdf.pdfOf(doc);
    QCOMPARE(pdfPageCount(path), 1);
    const QString text = pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("Zestawienie należności za opłatę stałą, za miesiąc MARZEC")), qPrintable(text));
    QVERIFY2(lineOf({"Lp.", "Nazwisko", "Imię", "100%", "50%", "Odpisy", "Odsetki", "Zaległości", "Zwiększenie",
                     "Zmniejszenie"})
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    // Half fee goes to "50%"; the fee to pay adds its interest and arrears.
    QVERIFY2(lineOf({"1", "Kowalski", "Piotr", "165,00", "15,00", "20,00", "15,00", "170,00"}).match(text).hasMatch(),
             qPrintable(text));
    QVERIFY2(lineOf({"2", "Kowalski", "Piotr", "-20,00", "15,00", "-20,00"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"3", "Nowak", "Anna", "330,00", "20,00", "1,00", "10,00", "301,00", "619,00", "10.03.2026"})
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    // A negative row lowers the totals: 165,00 - 20,00 = 145,00 in the "50%" column, and 170,00 -
    // 20,00 + 301,00 = 451,00 to pay.
    QVERIFY2(lineOf({"Suma:", "330,00", "145,00", "35,00", "1,00", "20,00", "30,00", "10,00", "451,00", "619,00"})
                 .match(text)
                 .hasMatch(),
             qPrintable(text));

    // The rows went through this workstation's TEMP, a charges row without a
    // payment date with none.
    Query q(&f.db.db().IBD, QStringLiteral("check"));
    // Sorting by STALAPL within the surname puts the Kowalski row of -20,00 first, and the checks
    // below read that row without moving on.
    q.setSql(QStringLiteral("SELECT NAZWISKO, STO, INNE, STALAPL, DATAZAP FROM TEMP ORDER BY NAZWISKO, STALAPL"));
    q.open();
    QCOMPARE(q.recordCount(), 3);
    // The unused fee column must be null and not zero.
    QVERIFY(q.isNull(QStringLiteral("STO")));
    QCOMPARE(q.asDecimal(QStringLiteral("INNE")), Decimal(-2000, 2));
    QVERIFY(q.isNull(QStringLiteral("DATAZAP")));
    q.close();
}

// The limit is 100 inclusive. Anything lower, even 99,99, and a missing percent put the fee into
// the other column.
void TestMeals::fullFeeColumn_data()
{
    QTest::addColumn<QString>("percent");
    QTest::addColumn<bool>("full");
    QTest::newRow("100") << "100" << true;
    QTest::newRow("above 100") << "120" << true;
    QTest::newRow("just below") << "99,99" << false;
    QTest::newRow("none") << "" << false;
}

void TestMeals::fullFeeColumn()
{
    QFETCH(QString, percent);
    QFETCH(bool, full);
    SummaryFixture f;
    // SQL needs a point as the decimal sign, so "99,99" becomes 99.99. An empty percent becomes
    // the keyword NULL.
    const QString value = percent.isEmpty() ? QStringLiteral("NULL") : QString(percent).replace(',', '.');
    OtherWorkstation(f.db.path())
        .commit({QStringLiteral("UPDATE DZIECIM SET PROCOPSTAL = %1 WHERE ID_DZIECI = %2").arg(value).arg(f.nowak)});
    TKsiegowosc &w = f.open<TKsiegowosc>();
    const QList<FixedFeeTableRow> rows = fillFixedFeeTable(f.db.db().data(), w.filter());
    QCOMPARE(rows.size(), 3);
    // Nowak sorts after both Kowalski rows and is therefore last; the name check below guards that
    // assumption.
    const FixedFeeTableRow &nowak = rows.last();
    QCOMPARE(nowak.NAZWISKO.trimmed(), QStringLiteral("Nowak"));
    QCOMPARE(nowak.STO.has_value(), full);
    QCOMPARE(nowak.INNE.has_value(), !full);
    // The two checks above leave the test on failure, so the optional read here holds a value. The
    // percent chooses only the column: the amount is 330,00 in all four cases.
    QCOMPARE(full ? *nowak.STO : *nowak.INNE, Decimal(33000, 2));
}

void TestMeals::emptyMonth()
{
    SummaryFixture f;
    TKsiegowosc &w = f.open<TKsiegowosc>();
    w.EdRok->setCurrentText(QStringLiteral("2027"));
    // The change of text alone must reach the window's year; no handler is called by hand here.
    QCOMPARE(w.year, 2027);
    QCOMPARE(w.SMDBGrid1->rowCount(), 0);
    for (QPushButton *b : {w.ZywienieBut, w.StalaBut}) {
        const QString path = m_pdf.pdfOf(printed(w, b));
        QCOMPARE(pdfPageCount(path), 1);
        const QString text = pdfText(path);
        // The month line is built with two blanks before the year, and reading the PDF text back
        // may keep one or both.
        QVERIFY2(text.contains(QStringLiteral("MARZEC  2027")) || text.contains(QStringLiteral("MARZEC 2027")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Suma:")));
        // The pattern accepts any visible text after a row number, so an empty result means no
        // numbered row was printed.
        QVERIFY(lineNumbers(text, QStringLiteral("\\S")).isEmpty());
    }
    // An empty month is no error: no message box may appear for either button.
    QCOMPARE(f.boxes.texts(), QStringList());
}

void TestMeals::titlesOnEveryPageOfTheFixedFee()
{
    QList<FixedFeeTableRow> fees;
    QList<MealChargesRow> meals;
    // With 45 rows each printout needs a second page. The totals are easy to follow: 45 x 100,00 =
    // 4500,00 for the fees and 45 x 1,00 = 45,00 for the meals.
    for (int i = 1; i <= 45; ++i) {
        FixedFeeTableRow r;
        r.NAZWISKO = QStringLiteral("Nazwisko%1").arg(i);
        r.IMIE = QStringLiteral("Imię");
        r.STO = Decimal(10000, 2);
        fees.append(r);
        MealChargesRow m;
        m.NAZWISKO = r.NAZWISKO;
        m.IMIE = r.IMIE;
        m.WYZPL = Decimal(100, 2);
        meals.append(m);
    }
    const QStringList fixed = pdfPages(m_pdf.pdfOf(buildFixedFeePrintout("MARZEC  2026", QDate(2026, 4, 2), fees)));
    const QStringList meal = pdfPages(m_pdf.pdfOf(buildMealsPrintout("MARZEC  2026", QDate(2026, 4, 2), meals)));
    QCOMPARE(fixed.size(), 2);
    QCOMPARE(meal.size(), 2);
    // This list hides the helper function of the same name for the rest of the test.
    QList<int> printed;
    for (int p = 0; p < 2; ++p) {
        QVERIFY(lineOf({"Lp.", "Nazwisko", "Imię", "100%"}).match(fixed.at(p)).hasMatch());
        // The meals printout titles its columns on the first page only.
        QCOMPARE(lineOf({"Lp.", "Nazwisko", "Imię"}).match(meal.at(p)).hasMatch(), p == 0);
        QVERIFY(fixed.at(p).contains(QStringLiteral("Strona %1 z 2").arg(p + 1)));
        // The pattern wants digits straight after the surname and then the given name, so the
        // column titles are not taken for a row.
        printed += lineNumbers(fixed.at(p), QStringLiteral("Nazwisko(\\d+)[ \\t]+Imię"));
    }
    // Numbering runs on over the page break, with no row lost, repeated or out of order.
    QCOMPARE(printed, oneTo(45));
    QVERIFY2(lineOf({"Suma:", "4500,00"}).match(fixed.at(1)).hasMatch(), qPrintable(fixed.at(1)));
    QVERIFY2(lineOf({"Suma:", "45,00"}).match(meal.at(1)).hasMatch(), qPrintable(meal.at(1)));
}

QTEST_MAIN(TestMeals)
#include "test_meals_printouts.moc"
