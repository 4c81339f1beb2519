// Every printout that lays a list out in columns of fixed widths, laid out with
// a row or two: nothing of it may run past the page body into the margin or off
// the paper. A list printout built on the column descriptions refuses outright
// to lay out a description wider than its page.
#include "debts/interestsummary.h"
#include "payments/confirmation.h"
#include "payments/informationlist.h"
#include "payments/massreport.h"
#include "payments/paymentlists.h"
#include "registers/childregisterreport.h"
#include "summaries/accountingreport.h"
#include "summaries/activitiesreport.h"
#include "summaries/hourcounts.h"
#include "summaries/hoursstatement.h"
#include "summaries/mealdays.h"
#include "summaries/mealsreport.h"
#include "summaries/monthlystatement.h"
#include "summaries/personsettlement.h"
#include "ui/listprint.h"

#include "seed.h"

#include <QtTest>
#include <functional>
#include <stdexcept>

namespace {

// Twenty-four characters with a hyphen and a Polish letter. Together with the first name below it
// gives nearly every row here a long person's name, so a layout that grows with its text is tried
// with one.
const QString kLongSurname = QStringLiteral("Grzegorzewska-Wiśniewska");
const QString kLongName = QStringLiteral("Maksymilian");

// The widest amount an amount column holds.
Decimal widest()
{
    // Negative so that the minus sign takes up room too: nine characters, where the same positive
    // amount has eight.
    return amount(QStringLiteral("-12345.67"));
}

// One row filled with wide values, shared by the monthly statement and the person's settlement. A
// change to a value here alters what both printouts are tried with.
ChargesListRow chargesRow()
{
    ChargesListRow r;
    r.IMIE = kLongName;
    r.NAZWISKO = kLongSurname;
    r.DNIOB = 23;
    r.DNINB = 23;
    r.DNINSA = 23;
    r.DNINZ = 23;
    r.DOD = widest();
    r.STALANB = widest();
    r.STALAPL = widest();
    r.WYZNB = widest();
    r.WYZPL = widest();
    r.RAZEMPL = widest();
    r.WPLATA = widest();
    r.MIESIAC = 12;
    r.ROK = 2026;
    return r;
}

// The counterpart of chargesRow() for the payment lists; the split by employees and the list
// against balances both lay it out.
PaymentSumsRow paymentSumsRow()
{
    PaymentSumsRow r;
    r.IMIE = kLongName;
    r.NAZWISKO = kLongSurname;
    // The assignments run from right to left, so widest() is called once and its result reaches
    // each field of the chain.
    r.KWOTA = r.ODSETKI = r.WPLATASTALA = r.WPLATAZYW = r.WPLATADOD = r.KPP = widest();
    r.RAZEMPL = r.WPLATA = r.STALAPL = r.WYZPL = r.STALANB = r.WYZNB = r.DOD = r.ZAL = widest();
    r.DATA = QDate(2026, 12, 31);
    r.DNI = 365;
    r.NRA = 12345;
    r.TYLKOODS = QStringLiteral("0");
    return r;
}

// Pairs the name shown for a test row with the code that builds the document. The name is a bare
// pointer, which holds because each entry is given a string literal.
struct Printout
{
    const char *name;
    // Building is put off until the call. Listing the printouts therefore lays nothing out, and a
    // layout that throws does so inside the test of its own row instead of spoiling the whole
    // table.
    std::function<ReportDocument()> build;
};

// Called once to name the test rows and again in each test to fetch one entry by position. That
// works because the list has a fixed order and depends on nothing outside it. A new list printout
// gets covered by adding an entry here.
QVector<Printout> printouts()
{
    // The lambdas capture nothing: each makes its own rows from the constants and helpers above,
    // so it can be called after this function has returned.
    return {
        {"monthly statement",
         [] {
             return buildMonthlyStatement({QStringLiteral("Zestawienie należności za miesiąc GRUDZIEŃ 2026"),
                                           QStringLiteral("Motylki"), QStringLiteral("Opł. za godz. ponad prog.")},
                                          {chargesRow()});
         }},
        {"hours statement",
         [] {
             HoursStatementRow r;
             r.imie = kLongName;
             r.nazwisko = kLongSurname;
             r.dniob = 23;
             r.hoursBeyond = amount(QStringLiteral("1234.25"));
             // This fee is a floating-point literal and not a widest() amount like the others, but
             // it has the same digits and sign.
             r.feeBeyond = -12345.67L;
             r.wyzpl = r.dod = r.zal = r.odsetkipl = r.razempl = r.wplata = widest();
             return buildHoursStatement({QStringLiteral("PAŹDZIERNIK 2026"), QStringLiteral("Motylki")}, {r});
         }},
        {"person's settlement",
         [] { return buildPersonSettlement(QStringLiteral("Rozliczenie dziecka Maksymilian"), {chargesRow()}); }},
        {"accounting summary",
         [] {
             AccountingSummaryRow r;
             r.NAZWISKO = kLongSurname;
             r.IMIE = kLongName;
             r.S1 = r.S2 = r.O = r.P = r.K = 1;
             r.STALAODL = r.STALAPL = r.PRZYG = r.OPWYZ = r.ZWROTWYZYW = r.WYZPL = r.ZMOPS = r.ODSETKIPL = r.ZAL =
                 r.RAZEMPL = widest();
             r.PROCOPZYW = amount(QStringLiteral("100"));
             return buildAccountingSummary(
                 {QStringLiteral("GRUDZIEŃ  2026"), QDate(2026, 12, 31), QStringLiteral("Uwagi do zestawienia"), {r}});
         }},
        {"meals of the accounting summary",
         [] {
             MealChargesRow r;
             r.NAZWISKO = kLongSurname;
             r.IMIE = kLongName;
             r.PROCOPZYW = amount(QStringLiteral("100"));
             r.BIEZACA = r.WYZNB = r.ODSETZYW = r.ZYWZAL = r.WYZZW = r.ZWOLWYZ = r.MOPS = r.WYZPL = r.WPLATA = widest();
             r.DATAZAP = QDate(2026, 12, 31);
             return buildMealsPrintout(QStringLiteral("GRUDZIEŃ  2026"), QDate(2026, 12, 31), {r});
         }},
        {"fixed fees of the accounting summary",
         [] {
             FixedFeeTableRow r;
             r.NAZWISKO = kLongSurname;
             r.IMIE = kLongName;
             r.STO = r.INNE = r.STALANB = r.ODSETSTAL = r.STALAZAL = r.STALPLUS = r.STALMINUS = r.STALAPL = r.WPLATA =
                 widest();
             r.DATAZAP = QDate(2026, 12, 31);
             return buildFixedFeePrintout(QStringLiteral("GRUDZIEŃ  2026"), QDate(2026, 12, 31), {r});
         }},
        {"activities of the accounting summary",
         [] {
             ActivitiesPrintout p;
             p.monthLabel = QStringLiteral("GRUDZIEŃ  2026");
             ActivityChargeRow r;
             r.surname = kLongSurname;
             r.firstName = kLongName;
             // Each pass adds one activity and one amount, which keeps the two lists the same
             // length, 14 entries each.
             for (int n = 1; n <= 14; ++n) { // more than the columns it prints
                 p.activities.append(
                     {n, QStringLiteral("Zajęcia dodatkowe numer %1").arg(n), amount(QStringLiteral("999.99")), 0, n});
                 r.amounts.append(widest());
             }
             r.total = r.paid = widest();
             r.paidOn = QDate(2026, 12, 31);
             // The row is copied into the list here, so its amounts, totals and date have to be
             // filled in before this line.
             p.rows = {r};
             return buildActivitiesPrintout(p);
         }},
        {"person-days",
         [] {
             MealDaysPrintout p;
             p.monthName = QStringLiteral("Październik");
             p.groupName = QStringLiteral("Motylki");
             p.rows = {{31, QStringLiteral("31/10/2026"), QStringLiteral("Śr"), {999, 999, 999, 999, 999}}};
             // The sums, prices and values get one text per meal, so the three lists keep pace
             // with kMealCount if it changes.
             for (int i = 0; i < kMealCount; ++i) {
                 p.sums << QStringLiteral("99999");
                 p.prices << QStringLiteral("999,99");
                 p.values << QStringLiteral("99999999,99");
             }
             p.total = QStringLiteral("99999999,99");
             return buildMealDaysReport(p);
         }},
        {"absences of a day",
         [] {
             return buildDayAbsencesReport(QDate(2026, 12, 31), {{kLongName, kLongSurname, 1, 1}});
         }},
        {"person-hours",
         [] {
             // Only the heading texts are set; everything else in the structure keeps what its
             // construction gave it.
             HourCountsPrintout p;
             p.monthYear = QStringLiteral("PAŹDZIERNIK 2026r.");
             p.typeName = QStringLiteral("Przedszkole");
             p.groupCaption = QStringLiteral("Grupa:");
             p.groupName = QStringLiteral("Motylki");
             return buildHourCountsReport(p);
         }},
        {"interest",
         [] {
             return buildInterestSummary({{kLongName, kLongSurname, widest()}});
         }},
        {"register of children",
         [] {
             ChildRegisterRow r;
             r.IMIE = r.IMIEOP1 = r.IMIEOP2 = kLongName;
             r.NAZWISKO = r.NAZWISKOOP1 = r.NAZWISKOOP2 = kLongSurname;
             r.DATAUR = QStringLiteral("31.12.2026");
             r.MIEJSCEUR = r.MIEJSCOWOSC = QStringLiteral("Kowalewo Pomorskie");
             r.ULICA = QStringLiteral("Świętokrzyska 123/45");
             r.KOD = QStringLiteral("87-410");
             return buildChildRegister({r});
         }},
        {"information for parents",
         [] {
             // The surname comes first here, while the rows of the interest and absences printouts
             // start with the first name. The values go in by position, so the order matters.
             return buildInformationList({{kLongSurname, kLongName, widest()}});
         }},
        {"list of payments",
         [] {
             ListedPaymentRow r;
             r.IMIE = kLongName;
             r.NAZWISKO = kLongSurname;
             r.WPLATYKW = r.WPLATYODS = widest();
             r.WPLATYDAT = QDate(2026, 12, 31);
             r.WPLATYDNI = 365;
             r.WPLATYNRA = 12345;
             r.NRWYC = QStringLiteral("1234567890");
             return buildPaymentList({r}, true);
         }},
        {"payments split, employees", [] { return buildPaymentSplitList({paymentSumsRow()}, true, false); }},
        {"payments against balances", [] { return buildPaymentBalanceList({paymentSumsRow()}); }},
        {"bank statement import",
         [] {
             // Each of the six lists of the report gets exactly one row, so that every kind of row
             // set here goes through the layout.
             MassReportRows r;
             r.dateText = QStringLiteral("2026-12-31");
             const MassPaymentRow payment{kLongName, kLongSurname, widest(), 12345};
             const MassUnknownDebtorRow debtor{QStringLiteral("1234567890123456"), widest(), 12345};
             const MassLineRow line{12345, QStringLiteral("1234567890123456"), QStringLiteral("-12345,67"),
                                    QStringLiteral("Kwota nie jest poprawną liczbą")};
             MassBookedRow booked;
             // Assigns only the base part of the booked row, reusing the payment that also serves
             // as the one with a bad title. The later month belongs to the derived part and is set
             // separately.
             static_cast<MassPaymentRow &>(booked) = payment;
             booked.laterMonth = QStringLiteral("12/2026");
             r.booked = {booked};
             r.badTitle = {payment};
             r.unknownDebtor = r.earlierUnknownDebtor = {debtor};
             r.otherRejects = r.bookedBefore = {line};
             return buildMassReport(r);
         }},
        {"detailed confirmation",
         [] {
             ConfirmationData d;
             d.institutionName = QStringLiteral("Przedszkole Samorządowe nr 1 w Kowalewie Pomorskim");
             d.receiptNumber = 12345;
             d.amount = amount(QStringLiteral("12345.67"));
             d.date = QDate(2026, 12, 31);
             d.person = kLongName + QLatin1Char(' ') + kLongSurname;
             d.monthName = QStringLiteral("Październik");
             d.statementNumber = QStringLiteral("1234567890");
             d.showStatementNumber = true;
             // One interest entry with a three-digit number of days and three widest amounts.
             d.interest = {{QDate(2026, 1, 31), 365, widest(), widest(), widest()}};
             d.ZAL = d.RAZEMPL = d.WYZNB = d.STALANB = widest();
             return buildDetailedConfirmation(d);
         }},
    };
}

} // namespace

// Qt Test runs the private slots as tests. The one ending in _data is not a test itself: it
// supplies the rows for the slot whose name it extends, so the two must be renamed together.
class TestListPrintouts : public QObject
{
    Q_OBJECT
private slots:
    void staysWithinThePageBody_data();
    void staysWithinThePageBody();
    void tooWideListIsRefused();
};

void TestListPrintouts::staysWithinThePageBody_data()
{
    // The name and type must match the QFETCH in the test, which looks the value up by both.
    QTest::addColumn<int>("printout");
    const QVector<Printout> all = printouts();
    // The row carries only the position in the list; the test calls printouts() again and takes
    // the entry at that position.
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(all.at(i).name) << i;
}

void TestListPrintouts::staysWithinThePageBody()
{
    QFETCH(int, printout);
    ReportDocument doc;
    try {
        // A list too wide for its page throws std::logic_error while being built. Catching it
        // turns the refusal into a failure of this row that shows the widths from the message.
        doc = printouts().at(printout).build();
    } catch (const std::logic_error &e) {
        QFAIL(e.what());
    }
    // Without pages the loop below would find nothing outside and the test would pass on an empty
    // document.
    QVERIFY(!doc.pages.isEmpty());
    const QSizeF paper = doc.setup.paperSize();
    const qreal left = doc.setup.margins.left();
    // Both limits are measured from the left edge of the paper, as the item rectangles are. On
    // paper 297 mm wide with 10 mm margins the body runs from 10 to 287 mm.
    const qreal right = paper.width() - doc.setup.margins.right();
    // Offending items are gathered over all pages and reported together, so one run shows the full
    // extent of an overflow.
    QStringList outside;
    for (int p = 0; p < doc.pages.size(); ++p)
        for (const ReportItem &item : doc.pages.at(p).items) {
            // A rectangle of negative width has its left and right edges swapped; normalizing puts
            // them in order before they are compared. Only the horizontal extent is checked, not
            // the top or bottom.
            const QRectF r = item.rect.normalized();
            // A hundredth of a millimetre is what sums of widths may miss by.
            if (r.left() < left - 0.01 || r.right() > right + 0.01)
                outside << QStringLiteral("page %1: \"%2\" from %3 to %4 mm")
                               .arg(p + 1)
                               .arg(item.text)
                               .arg(r.left())
                               .arg(r.right());
        }
    QVERIFY2(outside.isEmpty(), qPrintable(QStringLiteral("the body runs from %1 to %2 mm; ").arg(left).arg(right)
                                           + outside.join(QStringLiteral("; "))));
}

// The statement's 277 mm of columns fill an A4 landscape body; a further
// column of 16 mm is refused with the widths.
void TestListPrintouts::tooWideListIsRefused()
{
    ListColumns<ChargesListRow> columns = monthlyStatementColumns();
    // Inserted before the last column, which is why 16 stands just ahead of the closing 32 in the
    // expected message.
    columns.insert(columns.size() - 1, PV_LIST_FIELD(ChargesListRow, ZAL)
                                           .print(QStringLiteral("Zaległość"), 16, Qt::AlignRight)
                                           .as(CellFormat::money()));
    // A4 landscape is 297 mm wide; less 10 mm on either side, that leaves the body of 277 mm named
    // in the refusal.
    const ReportBuilder b(ReportPageSetup::a4(QPageLayout::Landscape, 10));
    // The line numbers are passed apart from the other columns but count towards the width: their
    // 8 mm open the sum in the message, and the statement's own columns take the remaining 269 mm.
    const ReportColumn lineNumbers{QStringLiteral("Lp."), 8, Qt::AlignCenter};
    // Stays empty if the constructor accepts the columns, and the comparison below then fails.
    QString refusal;
    try {
        ListPrintout<ChargesListRow> list(QStringLiteral("Zestawienie należności"), b.bodyWidth(), columns,
                                          lineNumbers);
    } catch (const std::logic_error &e) {
        // The message contains Polish letters and typographic quotes, so its bytes are read as
        // UTF-8 before being compared.
        refusal = QString::fromUtf8(e.what());
    }
    // The whole text is compared, so changing any column width of the monthly statement means
    // updating the figures here: 277 + 16 = 293.
    QCOMPARE(refusal, QStringLiteral("Wydruk „Zestawienie należności”: kolumny (8 + 22 + 36 + 15 + 13 + 17 + 17 + 18 "
                                     "+ 19 + 22 + 19 + 19 + 20 + 16 + 32 = 293 mm) nie mieszczą się w szerokości "
                                     "strony 277 mm."));
    // Without it the list lays out.
    columns.remove(columns.size() - 2);
    // The same title, body and line numbers as before, so the extra column alone accounts for the
    // refusal.
    ListPrintout<ChargesListRow> fits(QStringLiteral("Zestawienie należności"), b.bodyWidth(), columns, lineNumbers);
    // The columns fill the body exactly, so the right edge of the table must fall on the body
    // width, neither short of it nor past it.
    QCOMPARE(fits.table.left() + fits.table.width(), b.bodyWidth());
}

// Supplies main() with an application object and runs the class. The include after it is needed
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestListPrintouts)
#include "test_listprintouts.moc"
