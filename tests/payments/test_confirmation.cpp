/*
 * Builds the payment confirmations and the parents' information list from fixed sample data and
 * checks the Polish wording and figures they print. The text is read in one of two ways: straight
 * from the document with pageText(0), or from a saved PDF read back through pdfText, which covers
 * rendering too. Each confirmation test starts from its own copy of one sample payment and changes
 * only the fields it is about, so the tests can run in any order. What they share is a temporary
 * directory for the PDFs.
 */
#include "payments/confirmation.h"
#include "payments/informationlist.h"
#include "pdftext.h"
#include "ui/reportrender.h"

#include <QTemporaryDir>
#include <QtTest>

// The confirmations' builders, read back from the document and from the PDF.
class TestConfirmation : public QObject
{
    Q_OBJECT
private slots:
    void standardPayment();
    void standardRefund();
    void standardLayoutOnPaper();
    void interestSectionOnlyWithInterest();
    void detailedBlock();
    void informationList();

private:
    QString pdf(const ReportDocument &doc);
    // Removed with its contents when the test object is destroyed, so no PDF outlives the run.
    QTemporaryDir m_dir;
};

namespace {

// Takes a decimal point, while the printed texts expected below use a decimal comma: "300.00"
// prints as "300,00".
Decimal money(const char *text)
{
    Decimal d;
    Decimal::parse(QString::fromLatin1(text), &d);
    return d;
}

// The amount is positive and no interest rows are set, so a test that needs a refund or interest
// adds it to its copy.
ConfirmationData payment()
{
    ConfirmationData d;
    d.payeeName = QStringLiteral("Przedszkole Słoneczko");
    d.payeeStreet = QStringLiteral("ul. Różana 5");
    d.payeePostCode = QStringLiteral("00-950");
    d.payeeTown = QStringLiteral("Łódź");
    d.payeeAccount = QStringLiteral("12 3456 7890");
    d.institutionName = QStringLiteral("Żłobek Miejski");
    d.receiptNumber = 17;
    d.amount = money("300.00");
    d.date = QDate(2026, 1, 13);
    d.person = QStringLiteral("Zofia Żak");
    d.monthName = QStringLiteral("Styczeń");
    d.description = QStringLiteral("opłata za styczeń");
    d.statementNumber = QStringLiteral("W/7");
    return d;
}

} // namespace

// Each call overwrites the same c.pdf, which works because the text is read before returning.
// simplified() turns every run of blanks and line breaks into one space, so an expected phrase
// matches across column gaps, but line positions are lost.
QString TestConfirmation::pdf(const ReportDocument &doc)
{
    const QString path = m_dir.filePath(QStringLiteral("c.pdf"));
    saveReportPdf(doc, path);
    return pdfText(path).simplified();
}

void TestConfirmation::standardPayment()
{
    ConfirmationData d = payment();
    d.showStatementNumber = true;
    const QString text = pdf(buildStandardConfirmation(d));
    for (const char *expected : {"Przedszkole Słoneczko", "ul. Różana 5", "00-950 Łódź", "12 3456 7890",
                                 "Potwierdzenie wpłaty", "Nr 17", "Data wystawienia: 13.01.2026", "Nr wyc. W/7",
                                 "Odpłatność za: Zofia Żak", "Miesiąc: Styczeń", "Wpłata: 300,00",
                                 "Słownie: trzysta złotych zero groszy", "Dodatkowy opis: opłata za styczeń",
                                 "(dokument wystawił)", "Wydruk wygenerowany z programu Paroventis"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    // The match is case-sensitive, and "wpłaty" in the payment heading does not contain "wypłaty",
    // so this fails only if refund wording appears.
    QVERIFY(!text.contains(QStringLiteral("wypłaty")));

    // Without the setting the label goes, the number stays.
    d.showStatementNumber = false;
    const QString hidden = buildStandardConfirmation(d).pageText(0);
    QVERIFY(!hidden.contains(QStringLiteral("Nr wyc.")));
    QVERIFY(hidden.contains(QStringLiteral("W/7")));
}

void TestConfirmation::standardRefund()
{
    ConfirmationData d = payment();
    // The sign selects the refund wording, and the amount is then printed without it: -20 becomes
    // "Wypłata: 20,00", in words as well.
    d.amount = money("-20");
    const QString text = pdf(buildStandardConfirmation(d));
    QVERIFY(text.contains(QStringLiteral("Potwierdzenie wypłaty")));
    QVERIFY(text.contains(QStringLiteral("Wypłata: 20,00")));
    QVERIFY(text.contains(QStringLiteral("Słownie: dwadzieścia złotych zero groszy")));
    QVERIFY(!text.contains(QStringLiteral("-20")));
    QVERIFY(!text.contains(QStringLiteral("Wpłata:")));
}

void TestConfirmation::standardLayoutOnPaper()
{
    // Each value on its label's line as the page lays them out: the amount with
    // two decimals and no currency, the month by its name, the words beside
    // "Słownie:".
    const QString path = m_dir.filePath(QStringLiteral("layout.pdf"));
    saveReportPdf(buildStandardConfirmation(payment()), path);
    // Split before simplifying, since pdf() would merge the lines this test has to tell apart.
    const QStringList lines = pdfText(path).split(QLatin1Char('\n'));
    // Gives the first line holding the label, with column padding squeezed to single spaces, or an
    // empty string that fails the comparison.
    auto lineOf = [&](const QString &label) {
        for (const QString &line : lines)
            if (line.contains(label))
                return line.simplified();
        return QString();
    };
    QCOMPARE(lineOf(QStringLiteral("Odpłatność za:")), QStringLiteral("Odpłatność za: Zofia Żak"));
    QCOMPARE(lineOf(QStringLiteral("Miesiąc:")), QStringLiteral("Miesiąc: Styczeń"));
    QCOMPARE(lineOf(QStringLiteral("Wpłata:")), QStringLiteral("Wpłata: 300,00"));
    QCOMPARE(lineOf(QStringLiteral("Słownie:")), QStringLiteral("Słownie: trzysta złotych zero groszy"));
    QCOMPARE(lineOf(QStringLiteral("Dodatkowy opis:")), QStringLiteral("Dodatkowy opis: opłata za styczeń"));
}

void TestConfirmation::interestSectionOnlyWithInterest()
{
    ConfirmationData d = payment();
    QVERIFY(!buildStandardConfirmation(d).pageText(0).contains(QStringLiteral("Rozliczenie odsetek")));

    // The second row has two different amounts, so swapped columns would show. The totals are 300
    // + 50 = 350, 300 + 20 = 320 and 0.45 + 0.10 = 0.55; the whole-number column has no total.
    d.interest = {{QDate(2026, 1, 10), 3, money("300.00"), money("300.00"), money("0.45")},
                  {QDate(2026, 2, 10), 1, money("50.00"), money("20.00"), money("0.10")}};
    const QString text = pdf(buildStandardConfirmation(d));
    QVERIFY(text.contains(QStringLiteral("Rozliczenie odsetek")));
    QVERIFY(text.contains(QStringLiteral("10.01.2026 3 300,00 300,00 0,45")));
    QVERIFY(text.contains(QStringLiteral("10.02.2026 1 50,00 20,00 0,10")));
    QVERIFY(text.contains(QStringLiteral("RAZEM 350,00 320,00 0,55")));
}

void TestConfirmation::detailedBlock()
{
    ConfirmationData d = payment();
    // A negative ZAL is printed as an overpayment: "Nadpłata" shows 15,50 and "Zaległa" shows
    // 0,00.
    d.ZAL = money("-15.50");
    d.RAZEMPL = money("284.50");
    d.WYZNB = money("10.00");
    d.STALANB = money("5.00");
    const QString doc = buildDetailedConfirmation(d).pageText(0);
    const QStringList lines = doc.split(QLatin1Char('\n'));
    // Relies on the page text putting a value on the line after its label. indexOf compares whole
    // lines, so "Wpłata" cannot match "Data wpłaty". A missing label gives -1 and therefore the
    // page's first line.
    auto after = [&](const QString &label) { return lines.value(lines.indexOf(label) + 1); };
    QCOMPARE(after(QStringLiteral("Zaległa")), QStringLiteral("0,00"));
    QCOMPARE(after(QStringLiteral("Nadpłata")), QStringLiteral("15,50"));
    QCOMPARE(after(QStringLiteral("Bieżąca")), QStringLiteral("315,00")); // 284,50 + 10 + 5 + 15,50
    // WYZNB and STALANB together: 10 + 5.
    QCOMPARE(after(QStringLiteral("Odpis")), QStringLiteral("15,00"));
    QCOMPARE(after(QStringLiteral("Wpłata")), QStringLiteral("300,00"));
    QCOMPARE(after(QStringLiteral("Data wpłaty")), QStringLiteral("13.01.2026"));
    QCOMPARE(after(QStringLiteral("Nazwa placówki:")), QStringLiteral("Żłobek Miejski"));
    QCOMPARE(after(QStringLiteral("Nr pokwitowania")), QStringLiteral("17"));
    QCOMPARE(after(QStringLiteral("Słownie złotych")), QStringLiteral("trzysta złotych zero groszy"));
    // The interest bands stand as designed, even with no rows.
    QVERIFY(doc.contains(QStringLiteral("Rozliczenie odsetek")));

    d.amount = money("-20");
    const QString refund = pdf(buildDetailedConfirmation(d));
    QVERIFY(refund.contains(QStringLiteral("Wypłata")));
    QVERIFY(refund.contains(QStringLiteral("Data wypłaty")));
    QVERIFY(refund.contains(QStringLiteral("dwadzieścia złotych zero groszy")));
}

void TestConfirmation::informationList()
{
    // The rows are numbered in the order given, not sorted by name, and a negative amount keeps
    // its minus sign here, unlike on a refund confirmation.
    const QString text = pdf(buildInformationList({{QStringLiteral("Żak"), QStringLiteral("Zofia"), money("120.50")},
                                                  {QStringLiteral("Nowak"), QStringLiteral("Jan"), money("-20")}}));
    QVERIFY(text.contains(QStringLiteral("Informacje dla rodziców")));
    QVERIFY(text.contains(QStringLiteral("L.p. Nazwisko Imię Do zapłaty")));
    QVERIFY(text.contains(QStringLiteral("1 Żak Zofia 120,50")));
    QVERIFY(text.contains(QStringLiteral("2 Nowak Jan -20,00")));
}

// The moc include has to follow the class, because Q_OBJECT is used in a source file instead of a
// header.
QTEST_MAIN(TestConfirmation)
#include "test_confirmation.moc"
