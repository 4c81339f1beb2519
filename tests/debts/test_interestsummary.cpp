/*
 * Builds interest summaries, prints each ReportDocument to a PDF in a folder the tests share, and
 * reads the text back to check what stands on the page. Three tests use rows made by hand: a short
 * list, one that runs on to a second page, and an empty one. The fourth seeds interest records,
 * turns them into rows through interestRows and follows those into the PDF and the preview window.
 */
#include "printedlines.h"
#include "seed.h"
#include "tempdatabase.h"
#include "testsql.h"
#include "debts/interestsummary.h"
#include "ui/reportpreview.h"

#include <QtTest>
#include <memory>

// The printout "Zestawienie naliczonych odsetek": its rows, its layout, its PDF.
class TestInterestSummary : public QObject
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_pdf.isValid()); }
    void interestListWithSum();
    void interestOverTwoPages();
    void interestEmpty();
    void interestRowsFromTheDatabase();

private:
    PdfFolder m_pdf;
};

void TestInterestSummary::interestListWithSum()
{
    const QVector<InterestSummaryRow> rows{
        {QStringLiteral("Jan"), QStringLiteral("Nowak"), Decimal(1250, 2)},
        {QStringLiteral("Małgorzata"), QStringLiteral("Żółkiewska"), Decimal(10, 2)},
        {QStringLiteral("Aleksander"), QStringLiteral("Grzegorczyk"), Decimal(123456, 2)},
        {QStringLiteral("Ewa"), QStringLiteral("Ćwik"), Decimal(20, 2)},
    };
    const ReportDocument doc = buildInterestSummary(rows);
    QCOMPARE(doc.setup.orientation, QPageLayout::Portrait);
    const QString path = m_pdf.pdfOf(doc);
    QCOMPARE(pdfPageCount(path), 1);
    const QString text = pdfText(path);
    QVERIFY2(lineOf({"Zestawienie naliczonych odsetek"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"L.p.", "Imię", "Nazwisko", "Kwota odsetek"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"1", "Jan", "Nowak", "12,50"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"2", "Małgorzata", "Żółkiewska", "0,10"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"3", "Aleksander", "Grzegorczyk", "1234,56"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"4", "Ewa", "Ćwik", "0,20"}).match(text).hasMatch(), qPrintable(text));
    // The sum is exact to the grosz: 12,50 + 0,10 + 1234,56 + 0,20 = 1247,36. Thousands print
    // without a separator.
    QVERIFY2(lineOf({"Suma", "1247,36"}).match(text).hasMatch(), qPrintable(text));

    // The table's columns where the layout puts them, 48 mm from the margin.
    const ReportItem &lp = doc.pages.at(0).items.at(1);
    // The item is found by its index, so its text is checked first; otherwise the measures below
    // could be those of another cell.
    QCOMPARE(lp.text, QStringLiteral("L.p."));
    QCOMPARE(lp.rect.left(), 10.0 + 48);
    QCOMPARE(lp.rect.width(), 9.0);
    QCOMPARE(lp.font.pointSize, 10.0);
}

void TestInterestSummary::interestOverTwoPages()
{
    QVector<InterestSummaryRow> rows;
    // Counted in whole grosze, apart from the report: 111 * (1 + ... + 70) = 111 * 2485 = 275835,
    // printed as 2758,35.
    qint64 sum = 0;
    for (int i = 1; i <= 70; ++i) {
        const qint64 grosze = i * 111; // 1,11 ... 77,70
        rows << InterestSummaryRow{QStringLiteral("Imię%1").arg(i), QStringLiteral("Nazwisko%1").arg(i), Decimal(grosze, 2)};
        sum += grosze;
    }
    const QString path = m_pdf.pdfOf(buildInterestSummary(rows));
    QCOMPARE(pdfPageCount(path), 2);
    const QStringList pages = pdfPages(path);
    QList<int> printed;
    for (int p = 0; p < 2; ++p) {
        QVERIFY(lineOf({"L.p.", "Imię", "Nazwisko", "Kwota odsetek"}).match(pages.at(p)).hasMatch());
        // The title stands on the first page alone and the sum on the last, while the column
        // headings repeat on both.
        QCOMPARE(pages.at(p).contains(QStringLiteral("Zestawienie naliczonych odsetek")), p == 0);
        QCOMPARE(pages.at(p).contains(QStringLiteral("Suma")), p == 1);
        // The backreference makes the surname carry the same number as the first name, so a line
        // mixing two persons' cells does not count. The numbers are appended page by page, and the
        // comparison with oneTo(70) fails on a row lost, doubled or out of order at the page
        // break.
        printed += lineNumbers(pages.at(p), QStringLiteral("Imię(\\d+)[ \\t]+Nazwisko\\1[ \\t]+\\d+,\\d\\d[ \\t]*$"));
    }
    QCOMPARE(printed, oneTo(70));
    QCOMPARE(sum, qint64(275835));
    QVERIFY2(lineOf({"Suma", "2758,35"}).match(pages.at(1)).hasMatch(), qPrintable(pages.at(1)));
    QVERIFY(lineOf({"70", "Imię70", "Nazwisko70", "77,70"}).match(pages.at(1)).hasMatch());
}

void TestInterestSummary::interestEmpty()
{
    const QString path = m_pdf.pdfOf(buildInterestSummary({}));
    QCOMPARE(pdfPageCount(path), 1);
    const QString text = pdfText(path);
    QVERIFY(text.contains(QStringLiteral("Zestawienie naliczonych odsetek")));
    QVERIFY2(lineOf({"Suma", "0,00"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY(lineNumbers(text, QString()).isEmpty());
}

void TestInterestSummary::interestRowsFromTheDatabase()
{
    TempDatabase tdb;
    Seed seed(tdb.db());
    const qint64 group = seed.group(1);
    const qint64 month = seed.month(1, 3, 2026);
    // Interest charged at quarter closes is summed; interest a payment charged
    // (ID_WPLATY not 0) is not on the list; a sum without an amount prints 0,00.
    const auto interest = [&](qint64 person, const std::optional<QString> &amountText, qint64 payment) {
        // Each interest row gets an arrear of its own, so Jan's amounts have to be summed by
        // person, across arrears.
        const qint64 arrears = seed.arrear(person, month, QStringLiteral("100"), QStringLiteral("0"), QDate(2026, 3, 10));
        InterestRow row;
        row.ID_ZALEGLOSC = arrears;
        row.ID_WPLATY = payment;
        if (amountText)
            row.KWOTA = amount(*amountText);
        seed.interest(row);
    };
    // The blanks after the names are there to be trimmed: the rows below are expected without
    // them.
    const qint64 jan = seed.person(group, QStringLiteral("Jan  "), QStringLiteral("Nowak "));
    interest(jan, QStringLiteral("0.20"), 0);
    interest(jan, QStringLiteral("0.09"), 0);
    // Charged by payment 7, so Jan's sum stays 0,20 + 0,09 = 0,29 and does not become 5,29.
    interest(jan, QStringLiteral("5.00"), 7);
    interest(seed.person(group, QStringLiteral("Łucja"), QStringLiteral("Żak")), std::nullopt, 0);
    const QVector<InterestSummaryRow> rows = interestRows(DB->data().arrears().quarterInterestSummary());
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).imie, QStringLiteral("Jan"));
    QCOMPARE(rows.at(0).nazwisko, QStringLiteral("Nowak"));
    QCOMPARE(rows.at(0).odsetki, Decimal(29, 2));
    QCOMPARE(rows.at(1).nazwisko, QStringLiteral("Żak"));
    QCOMPARE(rows.at(1).odsetki, Decimal(0, 2));

    const QString text = pdfText(m_pdf.pdfOf(buildInterestSummary(rows)));
    QVERIFY2(lineOf({"1", "Jan", "Nowak", "0,29"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"2", "Łucja", "Żak", "0,00"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"Suma", "0,29"}).match(text).hasMatch(), qPrintable(text));

    std::unique_ptr<ReportPreview> preview(showInterestSummary(rows));
    QCOMPARE(preview->windowTitle(), QStringLiteral("Podgląd wydruku - Zestawienie naliczonych odsetek"));
    // The preview's page text has the label and the amount on separate lines, while lineOf finds
    // them on one line of the PDF.
    QVERIFY(preview->document().pageText(0).contains(QStringLiteral("Suma\n0,29")));
}

QTEST_MAIN(TestInterestSummary)
#include "test_interestsummary.moc"
