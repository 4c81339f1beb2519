/*
 * Prints the payment notices in both layouts and checks who is printed, in what order and with
 * which amounts. Most tests seed a database through the fixture, adjust the March selection, call
 * a print function and read the document it showed; some also check the PDF or the rows left in
 * KWIT. Paging, running totals and the account lines are tested without a database, by passing
 * hand-made structures to the builders. Names are located by their position in the page text, so
 * each notice must carry its person's name exactly once for the order checks to hold.
 */
#include "kwitfixture.h"
#include "summaries/noticesfirst.h"
#include "summaries/noticessecond.h"

#include <QtTest>

// The payment notices of both layouts.
class TestNotices : public QObject
{
    Q_OBJECT
private slots:
    void firstLayoutNoticePerChargesRow();
    void firstLayoutPaymentKind_data();
    void firstLayoutPaymentKind();
    void firstLayoutDateRangeAndOrder();
    void firstLayoutRunningTotals();
    void accountLines_data();
    void accountLines();
    void secondLayoutNotices();
    void secondLayoutPreviousMonth();
    void secondLayoutFourToAPage();
    void popupOnEmptyGridPrintsNothing_data();
    void popupOnEmptyGridPrintsNothing();
};

namespace {

// Finds every occurrence of each given name on a page, sorts them by position and appends the
// names page by page. A person with two notices is listed twice, which is how the tests tell a
// regular row from a departing settlement.
QStringList noticeNames(const ReportDocument &doc, const QStringList &people)
{
    // The persons in the order their notices print.
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        QVector<QPair<int, QString>> found;
        const QString text = doc.pageText(p);
        for (const QString &person : people)
            for (int at = text.indexOf(person); at >= 0; at = text.indexOf(person, at + 1))
                found.append({at, person});
        // Pairs compare by position first, so names found at 10, 25 and 40 come out in that order
        // whatever the order of the people list.
        std::sort(found.begin(), found.end());
        for (const auto &f : found)
            out << f.second;
    }
    return out;
}

// Given name first, as the notices print it. The order of this list has no effect on the result,
// but a person not in it would go unnoticed.
const QStringList kPeople{"Ala Nowak", "Bartek Kowalski", "Celina Wiśniewska", "Damian Zając"};

} // namespace

void TestNotices::firstLayoutNoticePerChargesRow()
{
    KwitFixture f;
    StatementSelection s = KwitFixture::march();
    // Switches on the "pieczątka" and "podpis" captions looked for in the regular notice below.
    s.stampAndSignature = true;
    QVERIFY(printNoticesFirstLayout(&f.main, s));
    QVERIFY(f.messages.shown.isEmpty());
    const ReportDocument doc = f.shown();
    // The regular row and the departing settlement of Bartek: one notice each.
    QCOMPARE(noticeNames(doc, kPeople),
             (QStringList{"Bartek Kowalski", "Bartek Kowalski", "Ala Nowak", "Celina Wiśniewska"}));
    const QString path = f.pdf.pdfOf(doc);
    // Four notices at three to a page make two pages, with Celina alone on the second.
    QCOMPARE(pdfPageCount(path), 2);
    const QStringList pages = pdfPages(path);
    QVERIFY(pages.at(0).contains(QStringLiteral("Strona 1 z 2")));
    QVERIFY(pages.at(1).contains(QStringLiteral("Strona 2 z 2")));
    QVERIFY(pages.at(0).contains(QStringLiteral("Wydruk z programu Paroventis")));
    // The running totals count each row once: 50,00 + 350,00 + 436,50, then + 100,00.
    QVERIFY2(pages.at(0).simplified().contains(QStringLiteral("Do zapłaty: 836,50")), qPrintable(pages.at(0)));
    // Fixed fees after deductions: 250,00 for the regular row, 45,00 - 5,00 = 40,00 for the
    // settlement and 300,00 - 30,00 = 270,00 for Ala, 560,00 together.
    QVERIFY(pages.at(0).simplified().contains(QStringLiteral("Opłata stała: 560,00")));
    QVERIFY(pages.at(1).simplified().contains(QStringLiteral("Do zapłaty: 936,50")));

    // Runs of blanks and line breaks become single blanks, so a caption and its amount can be
    // matched as one string.
    const QString page1 = doc.pageText(0).simplified();
    // The search starts one character past the first match, which gives the start of Bartek's
    // second notice. The page is cut there, so that the figures of one notice cannot satisfy the
    // checks of the other.
    const int second = page1.indexOf(QStringLiteral("Bartek Kowalski"), page1.indexOf(QStringLiteral("Bartek Kowalski")) + 1);
    // By surname, then receipt number: the settlement paid by the bank (no number) first.
    const QString leaving = page1.left(second);
    const QString regular = noticeOf(page1.mid(second), QStringLiteral("Bartek Kowalski"), QStringLiteral("Ala Nowak"));
    const QString ala = noticeOf(page1, QStringLiteral("Ala Nowak"));
    // Each notice carries its own row's figures and its own row's payments; the
    // number and date are those of the latest payment by date, not the last registered.
    for (const char *expected : {"Opłata za miesiąc MARZEC 2026", "Opł. za pobyt: 250,00", "Odl. za pobyt: 0,00",
                                 "Wyżywienie: 100,00", "Razem do zapłaty: 350,00", "Wpłacono: 350,00",
                                 "Data wplaty: 05 mar 2026", "Nr: 4", "Pobyt: 250,00", "Wyżywienie: 100,00",
                                 "Pozostało do zapłaty: 0,00", "pieczątka", "podpis"})
        QVERIFY2(regular.contains(QString::fromUtf8(expected)), expected);
    // Of 50,00 to pay 20,00 is paid, which leaves 30,00. The bank payment shows as number 0.
    for (const char *expected : {"Opł. za pobyt: 45,00", "Odl. za pobyt: 5,00", "Za pobyt do zap. 40,00",
                                 "Wpłacono: 20,00", "Data wplaty: 10 mar 2026", "Nr: 0", "Pozostało do zapłaty: 30,00"})
        QVERIFY2(leaving.contains(QString::fromUtf8(expected)), expected);
    for (const char *expected : {"Różana 5", "00-950 Gdańsk", "Odl. za pobyt: 30,00", "Odl. za wyż. 15,00",
                                 "Opł. dodatkowe: 20,00", "Niedopłata: 10,00", "Odsetki: 1,50",
                                 "Razem do zapłaty: 436,50"})
        QVERIFY2(ala.contains(QString::fromUtf8(expected)), expected);
    // Nothing paid: no payment lines.
    QVERIFY(!ala.contains(QStringLiteral("Wpłacono")));
    // Both captions are checked, as the paid amount and the remainder appear or vanish together.
    QVERIFY(!ala.contains(QStringLiteral("Pozostało")));
    // A payment and its refund add up to nothing: the lines still show.
    const QString celina = doc.pageText(1).simplified();
    // The date and number still come from a payment although the sum is zero, and the whole 100,00
    // remains to be paid.
    for (const char *expected : {"Wpłacono: 0,00", "Data wplaty: 06 mar 2026", "Nr: 6", "Pozostało do zapłaty: 100,00"})
        QVERIFY2(celina.contains(QString::fromUtf8(expected)), expected);

    // The heading: the payee and its three accounts.
    for (const char *expected : {"Przedszkole Miejskie nr 5", "ul. Różana 2 00-002 Łódź", "Konta bankowe:",
                                 "opłata stała: 11 1111", "wyżywienie: 22 2222", "zajęcia dodatkowe: 33 3333"})
        QVERIFY2(page1.contains(QString::fromUtf8(expected)), expected);
    // The run commits its rows.
    QCOMPARE(KwitFixture::kwitRows(),
             (QStringList{"Kowalski|350.00", "Kowalski|50.00", "Nowak|436.50", "Wiśniewska|100.00"}));
}

void TestNotices::firstLayoutPaymentKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("people");
    // Rows with a payment of the kind; a bank payment has no receipt number and
    // counts as a transfer. Bartek's settlement, paid both ways, is under both.
    QTest::newRow("cash") << 1 << QStringList{"Bartek Kowalski", "Bartek Kowalski", "Celina Wiśniewska"};
    // Ala has paid nothing and is therefore missing under both kinds.
    QTest::newRow("transfer") << 2 << QStringList{"Bartek Kowalski"};
}

void TestNotices::firstLayoutPaymentKind()
{
    QFETCH(int, kind);
    QFETCH(QStringList, people);
    KwitFixture f;
    // The settlement already has its bank payment; this cash payment is what puts it under both
    // kinds. It has to be added before the printout is run.
    f.seed.payment(f.bartekLeaving, "5", QDate(2026, 3, 12), KwitFixture::cash(9, "5", "0"));
    StatementSelection s = KwitFixture::march();
    s.paymentKind = kind;
    QVERIFY(printNoticesFirstLayout(&f.main, s));
    // Only the order and number of notices are compared, so Bartek must appear twice for cash and
    // once for transfer.
    QCOMPARE(noticeNames(f.shown(), kPeople), people);
}

void TestNotices::firstLayoutDateRangeAndOrder()
{
    KwitFixture f;
    StatementSelection s = KwitFixture::march();
    s.useDateRange = true;
    s.dateFrom = QDate(2026, 3, 4);
    // The last day belongs to the range: Celina's latest payment is on 6 March and she is expected
    // below. The settlement paid on 10 March is left out.
    s.dateTo = QDate(2026, 3, 6);
    s.noticeOrder = StatementSelection::NoticeOrder::PaymentDate;
    QVERIFY(printNoticesFirstLayout(&f.main, s));
    ReportDocument doc = f.shown();
    // Only rows paid within the range, by the latest such payment: Bartek's on
    // 5 March, Celina's on 6 March.
    QCOMPARE(noticeNames(doc, kPeople), (QStringList{"Bartek Kowalski", "Celina Wiśniewska"}));
    const QString text = doc.pageText(0).simplified();
    // The payments counted are those in the range; what remains counts them all.
    const QString bartek = noticeOf(text, QStringLiteral("Bartek Kowalski"), QStringLiteral("Celina Wiśniewska"));
    // Bartek has paid 350,00 in all, but only 200,00 of it within the range, 150,00 of that for
    // the stay. The remainder is still 350,00 - 350,00 = 0,00.
    QVERIFY2(bartek.contains(QStringLiteral("Wpłacono: 200,00")), qPrintable(bartek));
    QVERIFY(bartek.contains(QStringLiteral("Pobyt: 150,00")));
    QVERIFY(bartek.contains(QStringLiteral("Pozostało do zapłaty: 0,00")));

    s.noticeOrder = StatementSelection::NoticeOrder::ReceiptNumber;
    // Without the range all four charges rows come back, including Ala's, which has no payment
    // date to match.
    s.useDateRange = false;
    QVERIFY(printNoticesFirstLayout(&f.main, s));
    doc = f.shown();
    // Numbers 0 (nothing paid, or a bank payment), 0, 4, 6.
    QCOMPARE(noticeNames(doc, kPeople),
             (QStringList{"Bartek Kowalski", "Ala Nowak", "Bartek Kowalski", "Celina Wiśniewska"}));
}

// Checks the page footers on seven made-up notices. Each amount uses its own decimal places, so a
// sum that picks up the wrong column is easy to recognise.
void TestNotices::firstLayoutRunningTotals()
{
    FirstNotices n;
    n.monthLine = QStringLiteral("Opłata za miesiąc MARZEC  2026");
    // The builder gets its captions from the heading, and the footer must repeat this one before
    // the activities total.
    n.heading.activitiesCaption = QStringLiteral("Opł. dodatkowe:");
    for (int i = 1; i <= 7; ++i) {
        FirstNoticeRow r;
        r.imie = QStringLiteral("Osoba%1").arg(i);
        r.stalapl = Decimal(i * 10000, 2); // 100,00 ... 700,00
        r.wyzpl = Decimal(i * 100, 2);
        r.odsetkipl = Decimal(i, 2);
        r.dod = Decimal(500, 2);
        r.zal = Decimal(-100, 2);
        // The total in hundredths: the 400 is the 5,00 for activities less the arrears of 1,00.
        // The first row gives 10000 + 100 + 1 + 400 = 10501, or 105,01.
        r.razempl = Decimal(i * 10000 + i * 100 + i + 400, 2);
        n.rows << r;
    }
    PdfFolder folder;
    const QString file = folder.pdfOf(buildFirstNotices(n));
    QCOMPARE(pdfPageCount(file), 3);
    const QStringList pages = pdfPages(file);
    // Three notices a page; each footer sums every notice printed up to its page.
    struct Expected { const char *fixedFee, *meals, *interest, *activities, *arrears, *total; };
    // Page one covers rows 1 to 3: 100,00 + 200,00 + 300,00 = 600,00, and with 6,00, 0,06, 15,00
    // and -3,00 the total is 618,06. Later lines include the earlier pages and do not start again
    // from zero.
    const Expected expected[] = {{"600,00", "6,00", "0,06", "15,00", "-3,00", "618,06"},
                                 {"2100,00", "21,00", "0,21", "30,00", "-6,00", "2145,21"},
                                 {"2800,00", "28,00", "0,28", "35,00", "-7,00", "2856,28"}};
    for (int p = 0; p < 3; ++p) {
        const QString page = pages.at(p).simplified();
        // Seven notices split into 3, 3 and 1.
        QCOMPARE(page.count(QStringLiteral("Osoba")), p < 2 ? 3 : 1);
        QVERIFY(page.contains(QStringLiteral("Podsumowanie:")));
        const Expected &e = expected[p];
        for (const QString &line : {QStringLiteral("Opłata stała: ") + e.fixedFee,
                                    QStringLiteral("Odsetki: ") + e.interest,
                                    QStringLiteral("Opł. dodatkowe: ") + e.activities,
                                    QStringLiteral("Niedopłata: ") + e.arrears,
                                    QStringLiteral("Do zapłaty: ") + e.total})
            QVERIFY2(page.contains(line), qPrintable(line + " / " + page));
        QVERIFY(page.contains(QStringLiteral("Strona %1 z 3").arg(p + 1)));
    }
}

// The cases cover which accounts get a line of their own. An account that is blank or the same as
// the fixed fee account gets none, and when only one account is left its caption becomes the plain
// "nr konta:".
void TestNotices::accountLines_data()
{
    QTest::addColumn<QString>("nrb");
    QTest::addColumn<QString>("nrbz");
    QTest::addColumn<QString>("nrbd");
    QTest::addColumn<bool>("council");
    QTest::addColumn<QStringList>("lines");
    // Stands for an account field filled with blanks only, which must be treated like an empty
    // one.
    const QString blanks(50, QLatin1Char(' '));
    const QString twelve(12, QLatin1Char(' '));
    QTest::newRow("three accounts") << "11" << "22" << "33" << false
                                    << QStringList{"Konta bankowe:", "opłata stała:" + twelve + "11",
                                                   "wyżywienie:" + twelve + "22", "zajęcia dodatkowe: 33"};
    // The meals line disappears because its account repeats the first. The council flag changes
    // only the caption of the third account.
    QTest::newRow("meals as the fixed fee") << "11" << "11" << "33" << true
                                            << QStringList{"Konta bankowe:", "opłata stała:" + twelve + "11",
                                                           "rada rodziców:        33"};
    QTest::newRow("one account") << "11" << "11" << blanks << false << QStringList{"Konta bankowe:", "nr konta: 11"};
    // With no account set even the "Konta bankowe:" heading is dropped, so the list is empty.
    QTest::newRow("none") << blanks << blanks << QString() << false << QStringList{};
    // An account whose text starts with three blanks counts as not set.
    QTest::newRow("leading blanks") << "11" << "   22" << "11" << false
                                    << QStringList{"Konta bankowe:", "nr konta: 11"};
}

void TestNotices::accountLines()
{
    QFETCH(QString, nrb);
    QFETCH(QString, nrbz);
    QFETCH(QString, nrbd);
    QFETCH(bool, council);
    QFETCH(QStringList, lines);
    KwitPayee p;
    // The trailing blanks must not reach the printed name.
    p.NAZWAP = QStringLiteral("Przedszkole  ");
    p.ULP = QStringLiteral("Polna 1");
    p.KODP = QStringLiteral("00-001");
    p.MIEJSCOWOSCP = QStringLiteral("Łódź");
    p.NRB = nrb;
    p.NRBZ = nrbz;
    p.NRBD = nrbd;
    const NoticePayee heading = noticePayee(p, council);
    QCOMPARE(heading.name, QStringLiteral("Przedszkole"));
    // Street, postal code and town are joined into one line with single blanks.
    QCOMPARE(heading.address, QStringLiteral("Polna 1 00-001 Łódź"));
    // The lists are compared exactly, so the number of blanks between a caption and its account
    // matters too.
    QCOMPARE(heading.accountLines, lines);
}

void TestNotices::secondLayoutNotices()
{
    KwitFixture f;
    StatementSelection s = KwitFixture::march();
    // Renames the activities to the parents' council, both in the amount line of a notice and in
    // the list of accounts.
    s.parentsCouncil = true;
    QVERIFY(printNoticesSecondLayout(&f.main, s));
    QVERIFY(f.messages.shown.isEmpty());
    const ReportDocument doc = f.shown();
    // Celina's plan has no per-day deduction: she is printed all the same.
    QCOMPARE(noticeNames(doc, kPeople),
             (QStringList{"Bartek Kowalski", "Bartek Kowalski", "Ala Nowak", "Celina Wiśniewska"}));
    const QString path = f.pdf.pdfOf(doc);
    // All four notices fit on one page in this layout, against two pages in the first.
    QCOMPARE(pdfPageCount(path), 1);
    const QString text = pdfText(path).simplified();
    QVERIFY(!text.contains(QStringLiteral("Strona")));

    const QString page = doc.pageText(0).simplified();
    // Ala's deduction is worked out on the notice: 3 x 10,00 = 30,00, and 300,00 - 30,00 = 270,00
    // is her "Razem". The month named with it is that of her previous charges, not the month being
    // billed.
    const QString ala = noticeOf(page, QStringLiteral("Ala Nowak"), QStringLiteral("Celina Wiśniewska"));
    for (const char *expected : {"Ala Nowak Różana 5 00-950 Gdańsk", "Grupa: Motylki",
                                 "Opłata za usługę - miesiąc MARZEC 2026 300,00",
                                 "Odliczenie nieobecności za miesiąc Luty", "odl. za usługę: 3 x 10,00 30,00",
                                 "Razem: 270,00", "Rada Rodziców: 20,00", "Zaległości: 10,00", "Do zapłaty: 436,50"})
        QVERIFY2(ala.contains(QString::fromUtf8(expected)), expected);
    // With no earlier month to name the notice says BRAK, and the deduction is printed as zeros
    // instead of being left out.
    const QString celina = noticeOf(page, QStringLiteral("Celina Wiśniewska"));
    for (const char *expected : {"Odliczenie nieobecności za miesiąc BRAK", "odl. za usługę: 0 x 0,00 0,00",
                                 "Razem: 100,00", "Do zapłaty: 100,00"})
        QVERIFY2(celina.contains(QString::fromUtf8(expected)), expected);
    // The departing settlement with what is still to pay on it.
    const QString leaving = noticeOf(page.mid(page.indexOf(QStringLiteral("Bartek Kowalski")) + 1),
                                     QStringLiteral("Bartek Kowalski"), QStringLiteral("Ala Nowak"));
    // This is 50,00 less the 20,00 already paid. The settlement is Bartek's second notice here,
    // while the first layout prints it before the regular one.
    QVERIFY2(leaving.contains(QStringLiteral("Do zapłaty: 30,00")), qPrintable(leaving));
    QVERIFY(page.contains(QStringLiteral("rada rodziców: 33 3333")));
}

// The month named for the deduction is that of the person's latest earlier charges row, which need
// not be the calendar month before.
void TestNotices::secondLayoutPreviousMonth()
{
    KwitFixture f;
    const qint64 ewa = f.seed.person(f.motylki, QStringLiteral("Ewa"), QStringLiteral("Adamska"));
    const qint64 jan = f.seed.person(f.motylki, QStringLiteral("Jan"), QStringLiteral("Borowy"));
    // Ewa: December of the year before, then January. Jan: March and May, not April.
    f.seed.charges(ewa, 12, 2025, "0", "100");
    // The earlier row has the higher month number, 12 against 1, so the year has to take part in
    // the comparison.
    f.seed.charges(ewa, 1, 2026, "0", "100");
    f.seed.charges(jan, 5, 2026, "0", "100");
    // March is seeded after May on purpose: the order in which rows were added must not decide
    // which is the previous one.
    f.seed.charges(jan, 3, 2026, "0", "100");

    StatementSelection s = KwitFixture::march();
    s.month = 1;
    // Limits the run to the person in currentId, so the month found on the page can belong to
    // nobody else.
    s.currentRowOnly = true;
    s.currentId = ewa;
    QVERIFY(printNoticesSecondLayout(&f.main, s));
    // The text is not simplified here, so the line break between the caption and the month is part
    // of what is checked.
    QVERIFY(f.shown().pageText(0).contains(QStringLiteral("Odliczenie nieobecności za miesiąc\nGrudzień")));

    s.month = 5;
    s.currentId = jan;
    QVERIFY(printNoticesSecondLayout(&f.main, s));
    // April has no charges for Jan, so the search goes back two months to March.
    QVERIFY(f.shown().pageText(0).contains(QStringLiteral("Odliczenie nieobecności za miesiąc\nMarzec")));
}

void TestNotices::secondLayoutFourToAPage()
{
    SecondNotices n;
    n.title = QStringLiteral("Opłata za usługę - miesiąc MARZEC  2026");
    // Nine notices fill two pages of four and leave one for the third.
    for (int i = 1; i <= 9; ++i) {
        SecondNoticeRow r;
        r.imie = QStringLiteral("Osoba%1").arg(i);
        // 1234,56 is large enough to need a thousands separator. The running totals of the first
        // layout print such amounts without one, as in 2100,00.
        r.stalapl = Decimal(123456, 2);
        n.rows << r;
    }
    PdfFolder folder;
    const QString file = folder.pdfOf(buildSecondNotices(n));
    QCOMPARE(pdfPageCount(file), 3);
    const QStringList pages = pdfPages(file);
    QCOMPARE(pages.at(0).count(QStringLiteral("Osoba")), 4);
    QCOMPARE(pages.at(1).count(QStringLiteral("Osoba")), 4);
    QCOMPARE(pages.at(2).count(QStringLiteral("Osoba")), 1);
    // "Razem" with the thousands apart.
    QVERIFY2(pages.at(2).simplified().contains(QStringLiteral("Razem: 1 234,56")), qPrintable(pages.at(2)));
}

void TestNotices::popupOnEmptyGridPrintsNothing_data()
{
    QTest::addColumn<bool>("first");
    QTest::newRow("first layout") << true;
    QTest::newRow("second layout") << false;
}

// A run limited to the current row, with no row to be current, is a valid run with an empty
// result. Both layouts must handle it alike.
void TestNotices::popupOnEmptyGridPrintsNothing()
{
    QFETCH(bool, first);
    KwitFixture f;
    StatementSelection s = KwitFixture::march();
    s.currentRowOnly = true;
    // Zero matches no person, as when the grid has no rows.
    s.currentId = 0;
    // The result is true although there is nothing to print; false is what the print functions
    // return when filling KWIT fails.
    QVERIFY(first ? printNoticesFirstLayout(&f.main, s) : printNoticesSecondLayout(&f.main, s));
    const ReportDocument doc = f.shown();
    // The preview still opens, with a single page that names nobody.
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(noticeNames(doc, kPeople), QStringList{});
    // No row may be written to KWIT for such a run.
    QVERIFY(KwitFixture::kwitRows().isEmpty());
}

QTEST_MAIN(TestNotices)
#include "test_notices.moc"
