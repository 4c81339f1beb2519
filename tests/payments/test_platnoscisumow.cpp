/*
 * Checks which payments the sums window selects, how it totals them, and what its printouts
 * contain. Most tests seed the same data with seedMonth(), open the window with openSums() and
 * select with its widgets; chooseJanuary() sets the common selection of seven payments worth
 * 765,00. openSums() also leaves the window in a file-wide pointer, and each test that calls it
 * deletes the window at its end, before its fixture goes. Printouts are turned into PDF text, from
 * which detailLines() and lineStarting() take the numbered rows and the sums. The last two tests
 * need no database: they hand made-up rows straight to the list builders.
 */
#include "paymentsfixture.h"
#include "printedlines.h"
#include "payments/paymentlists.h"
#include "payments/tplatnoscisumow.h"
#include "ui/reportpreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// The payment sums: what the window selects and totals, and its three
// "LISTA WPŁAT" printouts.
class TestPlatnosciSumow : public QObject
{
    Q_OBJECT
private slots:
    void opening_data();
    void opening();
    void sums_data();
    void sums();
    void numbersWaitForBothBounds();
    void noOrderChosenListsByKey();
    void generalList_data();
    void generalList();
    void splitList();
    void employeesSplitList();
    void balanceList();
    void interestFirstOnChargesRow();
    void listOverPages();
};

namespace {

// The sums window the test works on.
TPlatnosciSumow *sumsWindow = nullptr;

// Separates the thousands in the window's total, as in 1 200,00. The amounts in the grid cells
// have no separator.
const QChar nbsp(0x00A0);

// January 2026 with a December 2025 payment:
//  Żak Zofia (kindergarten): two cash payments, 150,00 (no. 1, 5 Jan) and
//    250,00 (no. 3, 12 Jan), on one charges row that carried 50,00 of arrears;
//    1 200,00 (no. 2 of 2025, 20 Dec) on December's row.
//  Nowak Adam (kindergarten): a bank payment of 80,00 on 8 Jan, stored without
//    the interest-only flag and not split; 10,00 overpaid carried in.
//  Kowalska Ewa (nursery): cash 120,00 (no. 2, 10 Jan); 5,00 of interest only
//    (no. 4, 12 Jan) on December's row.
//  Pracownik Jan (employee, 20 meal days at 2,50 preparation cost): cash
//    100,00 (no. 5, 9 Jan) and a transfer of 60,00 (11 Jan) on one charges row.
void seedMonth(PaymentsFixture &f)
{
    const qint64 kinder = f.seed.group(1, QStringLiteral("Motylki"));
    const qint64 nursery = f.seed.group(2, QStringLiteral("Misie"));
    // Employees are group type -1 here, while their entry in the window's group choice is number
    // 3.
    const qint64 staff = f.seed.group(-1, QStringLiteral("Pracownicy"));
    f.seed.month(1, 12, 2025);
    f.seed.month(1, 1, 2026);
    f.seed.month(2, 1, 2026);
    BillingMonthRow staffMonth;
    // The preparation cost of one meal day. With the 20 meal days of Pracownik's charges it gives
    // 20 × 2,50 = 50,00, the amount the employees' list must print.
    staffMonth.ZWROTWYZ = amount(QStringLiteral("2.5"));
    f.seed.month(-1, 1, 2026, QStringLiteral("0"), staffMonth);

    // Adds one charges row. The sign of the carried-in amount matters: positive is arrears,
    // negative an overpayment from before. The total is passed in and not calculated, so each call
    // has to keep it in step with its parts.
    auto charges = [&](qint64 person, int month, int year, const char *total, const char *paid, const char *stala,
                       const char *wyz, const char *stalanb, const char *wyznb, const char *dod, const char *zal,
                       int mealDays = 0) {
        ChargesRow c;
        c.WPLATA = amount(QLatin1String(paid));
        c.STALAPL = amount(QLatin1String(stala));
        c.WYZPL = amount(QLatin1String(wyz));
        c.STALANB = amount(QLatin1String(stalanb));
        c.WYZNB = amount(QLatin1String(wyznb));
        c.DOD = amount(QLatin1String(dod));
        c.ZAL = amount(QLatin1String(zal));
        c.DNIZYW = mealDays;
        return f.seed.charges(person, month, year, QStringLiteral("0"), QLatin1String(total), c);
    };
    // Adds an ordinary payment, marked "0" for not interest-only and split into its three parts.
    // Its receipt number counts within the year of its date. Number 0 makes it a transfer: such a
    // payment is found under the transfer form and printed as "przelew".
    auto pay = [&](qint64 chargesId, const char *kwota, const QDate &date, int nra, const char *stala,
                   const char *zyw, const char *dod) {
        PaymentRow p;
        p.NRA = nra;
        p.ROKW = date.year();
        p.TYLKOODS = QStringLiteral("0");
        p.WPLATASTALA = amount(QLatin1String(stala));
        p.WPLATAZYW = amount(QLatin1String(zyw));
        p.WPLATADOD = amount(QLatin1String(dod));
        return f.seed.payment(chargesId, QLatin1String(kwota), date, p);
    };

    const qint64 zak = f.seed.person(kinder, QStringLiteral("Zofia"), QStringLiteral("Żak"));
    const qint64 zakDec = charges(zak, 12, 2025, "1200", "1200", "1000", "200", "0", "0", "0", "0");
    pay(zakDec, "1200", QDate(2025, 12, 20), 2, "1000", "200", "0");
    // The total is 200 + 100 + 30 additional + 50 arrears = 380; the 20 and 10 are reductions
    // already taken off the 200 and 100. The 400 paid are the two payments below, 150 and 250,
    // which leaves 20 overpaid.
    const qint64 zakJan = charges(zak, 1, 2026, "380", "400", "200", "100", "20", "10", "30", "50");
    pay(zakJan, "150", QDate(2026, 1, 5), 1, "100", "50", "0");
    pay(zakJan, "250", QDate(2026, 1, 12), 3, "130", "70", "50");

    const qint64 nowak = f.seed.person(kinder, QStringLiteral("Adam"), QStringLiteral("Nowak"));
    // The flag for interest only and the three split amounts are left unset, unlike in pay(). The
    // lists have to treat such a payment as an ordinary one and print no split for it.
    PaymentRow bank;
    bank.MASOWA = QStringLiteral("1");
    bank.ROKW = 2026;
    bank.NRWYC = QStringLiteral("17/2026");
    // 60 + 40 less the 10 overpaid before is 90; with 80 paid, 10 stay owing.
    f.seed.payment(charges(nowak, 1, 2026, "90", "80", "60", "40", "0", "0", "0", "-10"), QStringLiteral("80"),
                   QDate(2026, 1, 8), bank);

    const qint64 ewa = f.seed.person(nursery, QStringLiteral("Ewa"), QStringLiteral("Kowalska"));
    pay(charges(ewa, 1, 2026, "120", "120", "100", "20", "0", "0", "0", "0"), "120", QDate(2026, 1, 10), 2, "100",
        "20", "0");
    // The whole 5,00 is interest, so all three split amounts are zero. They are zero and not
    // unset, which the split list prints differently: 0,00 here, blanks for the bank payment.
    PaymentRow interestOnly;
    interestOnly.NRA = 4;
    interestOnly.ROKW = 2026;
    interestOnly.TYLKOODS = QStringLiteral("1");
    interestOnly.DNI = 12;
    interestOnly.ODSETKI = amount(QStringLiteral("5"));
    interestOnly.WPLATASTALA = interestOnly.WPLATAZYW = interestOnly.WPLATADOD = amount(QStringLiteral("0"));
    f.seed.payment(charges(ewa, 12, 2025, "100", "100", "100", "0", "0", "0", "0", "0"), QStringLiteral("5"),
                   QDate(2026, 1, 12), interestOnly);

    const qint64 jan = f.seed.person(staff, QStringLiteral("Jan"), QStringLiteral("Pracownik"));
    // One charges row with two payments, 100 + 60 = 160. It shows whether amounts belonging to the
    // charges row are counted once or once for every payment.
    const qint64 janCharges = charges(jan, 1, 2026, "160", "160", "0", "160", "0", "0", "0", "0", 20);
    pay(janCharges, "100", QDate(2026, 1, 9), 5, "0", "100", "0");
    pay(janCharges, "60", QDate(2026, 1, 11), 0, "0", "60", "0");
}

// The seeding, today's date and the settings must be in place before this call, because the window
// selects its first list while opening. The caller deletes the window.
TPlatnosciSumow &openSums(PaymentsFixture &f)
{
    sumsWindow = new TPlatnosciSumow;
    f.main.show();
    f.main.showAsMdiChild(sumsWindow);
    QApplication::processEvents();
    return *sumsWindow;
}

// The listed payments as "surname amount".
QStringList listed(TPlatnosciSumow &w)
{
    QStringList out;
    // Read from the grid and not from the rows behind it, so the order and the formatting the user
    // sees are checked together.
    for (int r = 0; r < w.SMDBGrid1->rowCount(); ++r)
        out << w.SMDBGrid1->cellText(r, QStringLiteral("NAZWISKO")).trimmed() + QLatin1Char(' ')
                + w.SMDBGrid1->cellText(r, QStringLiteral("WPLATYKW"));
    return out;
}

// January of every type, in the order of payment dates.
void chooseJanuary(TPlatnosciSumow &w)
{
    w.Od->setDate(QDate(2026, 1, 1));
    w.Do->setDate(QDate(2026, 1, 31));
    // Entry 0 takes in every type of group. Tests that want one type choose it after this call,
    // which would otherwise undo their choice.
    w.setRadioIndex(w.RadioGrupa, 0);
    w.RadData->click();
}

QString pdfOf(const ReportDocument &doc)
{
    // The folder is a local of this call, so the text is read from the PDF while the folder still
    // exists.
    PdfFolder pdfs;
    return pdfText(pdfs.pdfOf(doc));
}

// Every printed line that starts with a line number, blanks simplified.
QStringList detailLines(const QString &text)
{
    QStringList out;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString s = line.simplified();
        // A blank is required as well as the leading digit, so a line holding nothing but one
        // number is not taken for a row.
        if (!s.isEmpty() && s.at(0).isDigit() && s.contains(QLatin1Char(' ')))
            out << s;
    }
    return out;
}

// Returns the first matching line, or an empty string, which makes the caller's comparison fail.
// simplified() also turns non-breaking blanks into plain ones, so sums with separated thousands
// are compared with an ordinary blank.
QString lineStarting(const QString &text, const QString &start)
{
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (line.simplified().startsWith(start))
            return line.simplified();
    return QString();
}

} // namespace

void TestPlatnosciSumow::opening_data()
{
    QTest::addColumn<int>("defaultType");
    QTest::addColumn<bool>("school");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QStringList>("payments");
    QTest::newRow("kindergarten") << 1 << false << 1 << QStringList{QStringLiteral("Żak 250,00")};
    QTest::newRow("nursery") << 2 << false << 2 << QStringList{QStringLiteral("Kowalska 5,00")};
    // A school build keeps type 2 and entry 2 and differs only in the label of that entry.
    QTest::newRow("school") << 2 << true << 2 << QStringList{QStringLiteral("Kowalska 5,00")};
}

// Today's payments of the default type, all forms, no order chosen.
void TestPlatnosciSumow::opening()
{
    QFETCH(int, defaultType);
    QFETCH(bool, school);
    QFETCH(int, entry);
    QFETCH(QStringList, payments);
    PaymentsFixture f;
    seedMonth(f);
    // Set before the window opens, as both dates start at today. On 12 January there are two
    // payments, Żak's 250,00 and Kowalska's 5,00, and the default type decides which one is
    // listed.
    setToday(QDate(2026, 1, 12));
    settingsInForce().defaultGroupType = static_cast<GroupType>(defaultType);
    settingsInForce().schoolBuild = school;
    TPlatnosciSumow &w = openSums(f);

    QCOMPARE(w.windowTitle(), QStringLiteral("Sumowanie wpłat"));
    QCOMPARE(int(Main->dialogOpen), 1);
    QCOMPARE(w.Od->date(), QDate(2026, 1, 12));
    QCOMPARE(w.Do->date(), QDate(2026, 1, 12));
    QCOMPARE(w.radioIndex(w.RadioWplata), 0);
    QCOMPARE(w.radioIndex(w.RadioGrupa), entry);
    QCOMPARE(w.RadioGrupa->findChildren<QRadioButton *>().at(2)->text(),
             school ? QStringLiteral("Szkoła") : QStringLiteral("Żłobek"));
    QCOMPARE(w.groupType(), GroupType(defaultType));
    QVERIFY(!w.RadData->isChecked() && !w.RadNazwisko->isChecked() && !w.RadNumer->isChecked());
    QCOMPARE(w.EdWg->currentText(), QStringLiteral("Nazwisko"));
    QCOMPARE(w.SMDBGrid1->titles(), (QStringList{QStringLiteral("NAZWISKO"), QStringLiteral("IMIĘ"),
                                                 QStringLiteral("KWOTA"), QStringLiteral("DATA WPŁ."),
                                                 QStringLiteral("DNI ZWŁ."), QStringLiteral("KWOTA ODS."),
                                                 QStringLiteral("NR POTW.")}));
    QCOMPARE(listed(w), payments);
    // Only one payment is listed, so the total must equal the amount after the blank in "Żak
    // 250,00".
    QCOMPARE(w.LRazem->text(), payments.first().section(QLatin1Char(' '), 1));

    // A click names the person.
    w.rows->setCurrent(0);
    w.SMDBGrid1CellClick();
    QCOMPARE(w.LDziecko->text(), defaultType == 1 ? QStringLiteral("Zofia Żak") : QStringLiteral("Ewa Kowalska"));
    // "Szukaj wg" is chosen from, never typed into.
    QTest::keyClick(w.EdWg, Qt::Key_A);
    QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Nie można tu nic wpisywać ręcznie, należy wybrać z listy.")});
    // Deleted here and not at the end of the program: the window must go before the fixture, a
    // local of this test.
    delete sumsWindow;
}

void TestPlatnosciSumow::sums_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("numbers"); // "first-last", or empty for dates
    QTest::addColumn<int>("type");        // entry of "Rodzaj grupy"
    QTest::addColumn<int>("form");        // entry of "Forma wpłaty"
    QTest::addColumn<QString>("searchBy");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("payments");
    QTest::addColumn<QString>("total");

    const QDate jan1(2026, 1, 1), jan31(2026, 1, 31);
    // In the order of payment dates: 150 + 80 + 100 + 120 + 60 + 250 + 5 = 765. Żak's payment of
    // 20 December is out of range, though Kowalska's interest payment counts: its own date
    // decides, not the month of its charges.
    const QStringList january = {"Żak 150,00",      "Nowak 80,00",    "Pracownik 100,00", "Kowalska 120,00",
                                 "Pracownik 60,00", "Żak 250,00",     "Kowalska 5,00"};
    QTest::newRow("dates, every type") << jan1 << jan31 << QString() << 0 << 0 << "Nazwisko" << "" << january
                                       << "765,00";
    // A reversed range is no error: nothing is listed, the total is 0,00 and no message appears.
    QTest::newRow("Od after Do") << jan31 << jan1 << QString() << 0 << 0 << "Nazwisko" << "" << QStringList()
                                 << "0,00";
    QTest::newRow("one day") << QDate(2026, 1, 12) << QDate(2026, 1, 12) << QString() << 0 << 0 << "Nazwisko" << ""
                             << QStringList{"Żak 250,00", "Kowalska 5,00"} << "255,00";
    // Cash covers the payments with a receipt number, the interest-only one included: 150 + 100 +
    // 120 + 250 + 5 = 625.
    QTest::newRow("cash") << jan1 << jan31 << QString() << 0 << 1 << "Nazwisko" << ""
                          << QStringList{"Żak 150,00", "Pracownik 100,00", "Kowalska 120,00", "Żak 250,00",
                                         "Kowalska 5,00"}
                          << "625,00";
    // The bank's payment and the transfer entered by hand fall under the same form: 80 + 60 = 140.
    QTest::newRow("transfer, the bank's too") << jan1 << jan31 << QString() << 0 << 2 << "Nazwisko" << ""
                                              << QStringList{"Nowak 80,00", "Pracownik 60,00"} << "140,00";
    QTest::newRow("kindergarten") << jan1 << jan31 << QString() << 1 << 0 << "Nazwisko" << ""
                                  << QStringList{"Żak 150,00", "Nowak 80,00", "Żak 250,00"} << "480,00";
    QTest::newRow("nursery") << jan1 << jan31 << QString() << 2 << 0 << "Nazwisko" << ""
                             << QStringList{"Kowalska 120,00", "Kowalska 5,00"} << "125,00";
    QTest::newRow("employees") << jan1 << jan31 << QString() << 3 << 0 << "Nazwisko" << ""
                               << QStringList{"Pracownik 100,00", "Pracownik 60,00"} << "160,00";
    QTest::newRow("surname prefix, any case") << jan1 << jan31 << QString() << 0 << 0 << "Nazwisko" << "żA"
                                              << QStringList{"Żak 150,00", "Żak 250,00"} << "400,00";
    QTest::newRow("first-name prefix") << jan1 << jan31 << QString() << 0 << 0 << "Imię" << "ew"
                                       << QStringList{"Kowalska 120,00", "Kowalska 5,00"} << "125,00";
    // Form and search apply together: Pracownik's transfer of 60,00 matches the prefix but not the
    // form.
    QTest::newRow("cash by surname prefix") << jan1 << jan31 << QString() << 0 << 1 << "Nazwisko" << "pr"
                                            << QStringList{"Pracownik 100,00"} << "100,00";
    // Numbers 1 to 3 of 2026 (the "Do" date does not matter), not 2025's no. 2.
    QTest::newRow("numbers within the year") << QDate(2026, 3, 1) << QDate(2020, 1, 1) << "1-3" << 0 << 0
                                             << "Nazwisko" << ""
                                             << QStringList{"Żak 150,00", "Kowalska 120,00", "Żak 250,00"}
                                             << "520,00";
    // Number 2 exists in both years. "Od" lies in 2025, so Żak's December payment is meant and not
    // Kowalska's of January 2026, although "Do" lies in 2026.
    QTest::newRow("numbers of the year before") << QDate(2025, 6, 1) << QDate(2026, 1, 31) << "2-2" << 0 << 0
                                                << "Nazwisko" << "" << QStringList{"Żak 1200,00"}
                                                << "1" + QString(nbsp) + "200,00";
    // Numbers 2 to 4 also include Żak's number 3, which the group type removes: 120 + 5 = 125.
    QTest::newRow("numbers, nursery") << QDate(2026, 1, 1) << QDate(2026, 1, 1) << "2-4" << 2 << 0 << "Nazwisko"
                                      << "" << QStringList{"Kowalska 120,00", "Kowalska 5,00"} << "125,00";
}

void TestPlatnosciSumow::sums()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, numbers);
    QFETCH(int, type);
    QFETCH(int, form);
    QFETCH(QString, searchBy);
    QFETCH(QString, search);
    QFETCH(QStringList, payments);
    QFETCH(QString, total);
    PaymentsFixture f;
    seedMonth(f);
    TPlatnosciSumow &w = openSums(f);

    // The dates are set in both cases. When selecting by numbers they are disabled afterwards, but
    // the year the numbers belong to is still taken from "Od".
    w.Od->setDate(from);
    w.Do->setDate(to);
    if (!numbers.isEmpty()) {
        w.CheckBox1->click();
        QVERIFY(!w.Od->isEnabled() && !w.Do->isEnabled());
        // "1-3" is cut at the hyphen into the first and the last number.
        w.Edit1->setText(numbers.section(QLatin1Char('-'), 0, 0));
        w.Edit2->setText(numbers.section(QLatin1Char('-'), 1, 1));
        // Orders by receipt number, which is the order the number cases expect; the date cases
        // expect the order of dates.
        w.RadNumer->click();
    } else {
        w.RadData->click();
    }
    w.setRadioIndex(w.RadioGrupa, type);
    w.setRadioIndex(w.RadioWplata, form);
    // The column is chosen before the text is entered, so the text is searched for in the right
    // column from the start.
    w.search().chooseColumn(searchBy);
    w.EdSzukaj->setText(search);

    QCOMPARE(listed(w), payments);
    QCOMPARE(w.LRazem->text(), total);
    QCOMPARE(f.boxes.texts(), QStringList());
    delete sumsWindow;
}

// With no order chosen the payments are listed by their keys, whatever order
// the database keeps their rows in: here the reverse of the keys'.
void TestPlatnosciSumow::noOrderChosenListsByKey()
{
    PaymentsFixture f;
    const qint64 group = f.seed.group(1, QStringLiteral("Motylki"));
    f.seed.month(1, 1, 2026);
    const qint64 person = f.seed.person(group, QStringLiteral("Zofia"), QStringLiteral("Żak"));
    const qint64 charges = f.seed.charges(person, 1, 2026, QStringLiteral("0"), QStringLiteral("60"));
    // The highest key is inserted first. Each amount is a tenth of its key (300 gives 30,00), so
    // the listed amounts show the order of the keys. Adding K - 1 less the current value moves the
    // generator to K - 1, and the next key drawn is K.
    for (const int key : {300, 200, 100}) {
        // The key generator set back before each payment.
        selectNumber(QStringLiteral("SELECT GEN_ID(GEN_WPLATY_ID_WPLATY, CAST(:K AS BIGINT) - "
                                    "GEN_ID(GEN_WPLATY_ID_WPLATY, 0)) FROM RDB$DATABASE"),
                     {{QStringLiteral("K"), key - 1}});
        // Checks that the payment really got the intended key; otherwise the order tested below
        // would prove nothing. No dates are chosen in this test, so 13 January 2026 has to be the
        // day the window opens on.
        QCOMPARE(f.seed.payment(charges, QString::number(key / 10), QDate(2026, 1, 13)), qint64(key));
    }
    // The window opens on the default type, which must be that of the seeded group, or the
    // payments would not be listed.
    settingsInForce().defaultGroupType = GroupType::Kindergarten;
    TPlatnosciSumow &w = openSums(f);
    QVERIFY(!w.RadData->isChecked() && !w.RadNazwisko->isChecked() && !w.RadNumer->isChecked());
    QCOMPARE(listed(w),
             (QStringList{QStringLiteral("Żak 10,00"), QStringLiteral("Żak 20,00"), QStringLiteral("Żak 30,00")}));
    QCOMPARE(w.LRazem->text(), QStringLiteral("60,00"));
    delete sumsWindow;
}

// Typing the first number does not select yet; a bound that is no number
// leaves the list empty and the total as it was.
void TestPlatnosciSumow::numbersWaitForBothBounds()
{
    PaymentsFixture f;
    seedMonth(f);
    TPlatnosciSumow &w = openSums(f);
    chooseJanuary(w);
    QCOMPARE(w.LRazem->text(), QStringLiteral("765,00"));

    w.CheckBox1->click();
    // The second bound is still empty: the seven rows stay and no message comes up while the user
    // is halfway through typing.
    w.Edit1->setText(QStringLiteral("3"));
    QCOMPARE(w.SMDBGrid1->rowCount(), 7);
    QCOMPARE(f.boxes.texts(), QStringList());
    w.Edit2->setText(QStringLiteral("5"));
    // Numbers 3 to 5 of 2026, still ordered by date as chooseJanuary() left it, so number 5 of 9
    // January comes first. The sum is 100 + 250 + 5 = 355.
    QCOMPARE(listed(w), (QStringList{QStringLiteral("Pracownik 100,00"), QStringLiteral("Żak 250,00"),
                                     QStringLiteral("Kowalska 5,00")}));
    QCOMPARE(w.LRazem->text(), QStringLiteral("355,00"));

    // Emptying the box does not select again by itself. The change of form after it does, which is
    // why exactly one message is expected.
    w.Edit2->setText(QString());
    w.setRadioIndex(w.RadioWplata, 1);
    QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("'' nie jest poprawną liczbą całkowitą.")});
    QCOMPARE(w.SMDBGrid1->rowCount(), 0);
    QCOMPARE(w.LRazem->text(), QStringLiteral("355,00"));
    // Nor is a detailed list printed.
    w.WydrukSzczBut->click();
    QCOMPARE(f.boxes.texts().size(), 2);
    QCOMPARE(f.boxes.lastText(), QStringLiteral("'' nie jest poprawną liczbą całkowitą."));
    QVERIFY(!w.findChild<ReportPreview *>());
    // Back to dates.
    w.CheckBox1->click();
    QVERIFY(w.Od->isEnabled());
    w.setRadioIndex(w.RadioWplata, 0);
    QCOMPARE(w.SMDBGrid1->rowCount(), 7);
    delete sumsWindow;
}

void TestPlatnosciSumow::generalList_data()
{
    QTest::addColumn<bool>("statementNumbers");
    QTest::newRow("without statement numbers") << false;
    QTest::newRow("with statement numbers") << true;
}

// The general list prints the window's rows as they stand, with their sum.
void TestPlatnosciSumow::generalList()
{
    QFETCH(bool, statementNumbers);
    PaymentsFixture f;
    seedMonth(f);
    // Put in force before the list is built; it decides whether the statement number column is
    // printed.
    settingsInForce().showStatementNumber = statementNumbers;
    TPlatnosciSumow &w = openSums(f);
    chooseJanuary(w);

    const QString text = pdfOf(w.generalList());
    QVERIFY2(text.contains(QStringLiteral("LISTA WPŁAT")), qPrintable(text));
    QCOMPARE(text.contains(QStringLiteral("Nr wyciągu")), statementNumbers);
    // After the amount and date come the days late, the interest and the receipt number. A payment
    // without a receipt number prints 0 there. Only the bank payment has a statement number, so
    // only its line grows by 17/2026.
    QCOMPARE(detailLines(text),
             (QStringList{QStringLiteral("1 Żak Zofia 150,00 05.01.2026 0 0,00 1"),
                          QStringLiteral("2 Nowak Adam 80,00 08.01.2026 0 0,00 0")
                              + (statementNumbers ? QStringLiteral(" 17/2026") : QString()),
                          QStringLiteral("3 Pracownik Jan 100,00 09.01.2026 0 0,00 5"),
                          QStringLiteral("4 Kowalska Ewa 120,00 10.01.2026 0 0,00 2"),
                          QStringLiteral("5 Pracownik Jan 60,00 11.01.2026 0 0,00 0"),
                          QStringLiteral("6 Żak Zofia 250,00 12.01.2026 0 0,00 3"),
                          QStringLiteral("7 Kowalska Ewa 5,00 12.01.2026 12 5,00 4")}));
    // The same 765,00 as the window's own total for this selection.
    QCOMPARE(lineStarting(text, QStringLiteral("Razem wpłaty:")), QStringLiteral("Razem wpłaty: 765,00"));
    QVERIFY(text.contains(QStringLiteral("Strona 1 z 1")));
    QVERIFY(text.contains(QStringLiteral("Paroventis")));
    delete sumsWindow;
}

// Each payment's split; a bank payment was never split; the head of the
// additional fees follows the parents' council setting.
void TestPlatnosciSumow::splitList()
{
    PaymentsFixture f;
    seedMonth(f);
    // With this setting on, the last of the split columns is headed "Rada".
    settingsInForce().parentsCouncil = true;
    TPlatnosciSumow &w = openSums(f);
    chooseJanuary(w);

    const std::optional<ReportDocument> doc = w.detailedList1();
    QVERIFY(doc);
    // The line breaks at both ends make sure that whole titles are matched, directly one after
    // another.
    QVERIFY(doc->pageText(0).contains(QStringLiteral("\nOpłata stała\nWyżywienie\nRada\n")));
    QVERIFY(!doc->pageText(0).contains(QStringLiteral("Koszt przyg. pos.")));
    const QString text = pdfOf(*doc);
    QCOMPARE(detailLines(text),
             (QStringList{QStringLiteral("1 Żak Zofia 150,00 05.01.2026 0 0,00 1 100,00 50,00 0,00"),
                          QStringLiteral("2 Nowak Adam 80,00 08.01.2026 0 0,00 0"),
                          QStringLiteral("3 Pracownik Jan 100,00 09.01.2026 0 0,00 5 0,00 100,00 0,00"),
                          QStringLiteral("4 Kowalska Ewa 120,00 10.01.2026 0 0,00 2 100,00 20,00 0,00"),
                          QStringLiteral("5 Pracownik Jan 60,00 11.01.2026 0 0,00 0 0,00 60,00 0,00"),
                          QStringLiteral("6 Żak Zofia 250,00 12.01.2026 0 0,00 3 130,00 70,00 50,00"),
                          QStringLiteral("7 Kowalska Ewa 5,00 12.01.2026 12 5,00 4 0,00 0,00 0,00")}));
    // Amounts 765, interest 5, then the split: 100 + 100 + 130 = 330 of fixed fees, 50 + 100 + 20
    // + 60 + 70 = 300 for meals and 50 additional. The parts add up to 680, which is 765 less
    // Nowak's unsplit 80 and the 5 of interest.
    QCOMPARE(lineStarting(text, QStringLiteral("Razem:")),
             QStringLiteral("Razem: 765,00 5,00 330,00 300,00 50,00"));
    delete sumsWindow;
}

// The employees' layout: the meal preparation cost of a charges row counted
// once although two payments stand on it.
void TestPlatnosciSumow::employeesSplitList()
{
    PaymentsFixture f;
    seedMonth(f);
    settingsInForce().parentsCouncil = true;
    TPlatnosciSumow &w = openSums(f);
    chooseJanuary(w);
    // Chosen after chooseJanuary(), which sets every type. The list takes its layout from this
    // choice.
    w.setRadioIndex(w.RadioGrupa, 3);
    QCOMPARE(w.groupType(), GroupType::Employees);

    const ReportDocument doc = *w.detailedList1();
    // The additional fees are headed "Dodatkowe" here although the parents' council setting is on:
    // the employees' layout does not follow it.
    QVERIFY(doc.pageText(0).contains(QStringLiteral("\nKoszt przyg. pos.\nDodatkowe\n")));
    const QString text = pdfOf(doc);
    // The 50,00 is 20 meal days × 2,50. It stands on the first payment of the charges row; the
    // second line has one amount fewer because the cell is left blank.
    QCOMPARE(detailLines(text),
             (QStringList{QStringLiteral("1 Pracownik Jan 100,00 09.01.2026 0 0,00 5 0,00 100,00 50,00 0,00"),
                          QStringLiteral("2 Pracownik Jan 60,00 11.01.2026 0 0,00 0 0,00 60,00 0,00")}));
    // Counted for each payment, the preparation cost would come to 100,00; the sum has to stay at
    // 50,00.
    QCOMPARE(lineStarting(text, QStringLiteral("Razem:")),
             QStringLiteral("Razem: 160,00 0,00 0,00 160,00 50,00 0,00"));
    delete sumsWindow;
}

// The balance of each charges row once, on its first payment listed; the bank
// payment is an ordinary one, the interest-only payment is left out.
void TestPlatnosciSumow::balanceList()
{
    PaymentsFixture f;
    seedMonth(f);
    TPlatnosciSumow &w = openSums(f);
    chooseJanuary(w);

    const std::optional<ReportDocument> doc = w.detailedList2();
    QVERIFY(doc);
    QVERIFY(doc->pageText(0).contains(
        QStringLiteral("\nL.p.\nNr pokwitowania\nNazwisko\nImię\nNadpłata pop.\nZaległość pop.\nOpłata bieżąca\n"
                       "Odpis\nNadpłata\nZaległość\nWpłata\nData wpłaty\n")));
    const QString text = pdfOf(*doc);
    QCOMPARE(detailLines(text),
             (QStringList{
                 QStringLiteral("1 1 Żak Zofia 0,00 50,00 360,00 30,00 20,00 0,00 150,00 05.01.2026"),
                 QStringLiteral("2 przelew Nowak Adam 10,00 0,00 100,00 0,00 0,00 10,00 80,00 08.01.2026"),
                 QStringLiteral("3 5 Pracownik Jan 0,00 0,00 160,00 0,00 0,00 0,00 100,00 09.01.2026"),
                 QStringLiteral("4 2 Kowalska Ewa 0,00 0,00 120,00 0,00 0,00 0,00 120,00 10.01.2026"),
                 QStringLiteral("5 przelew Pracownik Jan 60,00 11.01.2026"),
                 QStringLiteral("6 3 Żak Zofia 250,00 12.01.2026")}));
    // The current fees are 360 + 100 + 160 + 120 = 740, each charges row once. The payments come
    // to 760, the window's 765 less the 5 of interest only.
    QCOMPARE(lineStarting(text, QStringLiteral("Razem:")),
             QStringLiteral("Razem: 10,00 50,00 740,00 30,00 20,00 10,00 760,00"));

    // The button shows it; once the preview closes the list is read again.
    w.LMDButton1->click();
    auto *preview = w.findChild<ReportPreview *>();
    QVERIFY(preview);
    QCOMPARE(preview->document().pageText(0), doc->pageText(0));
    // Emptied while the preview is open, so the seven rows found after closing can only come from
    // a new reading of the database.
    w.rows->setRows({});
    preview->close();
    QApplication::processEvents();
    QCOMPARE(w.SMDBGrid1->rowCount(), 7);
    delete sumsWindow;
}

// A charges row whose first payment is of interest only: the first detailed
// list sets the row's preparation cost on that payment, the second leaves the
// payment out and sets the row's balance on the ordinary one after it.
void TestPlatnosciSumow::interestFirstOnChargesRow()
{
    // Built by hand, so the interest-only payment comes first on its charges row, a case
    // seedMonth() does not have.
    PaymentSumsRow interest;
    interest.ID_WPLATY = 1;
    interest.ID_NALEZNOSC = 7;
    interest.NAZWISKO = QStringLiteral("Pracownik");
    interest.IMIE = QStringLiteral("Jan");
    // Decimal takes the digits and the number of decimal places: 500 with 2 places is 5,00, and
    // 16000 is 160,00.
    interest.KWOTA = Decimal(500, 2);
    interest.DATA = QDate(2026, 1, 12);
    interest.DNI = 12;
    interest.ODSETKI = Decimal(500, 2);
    interest.NRA = 4;
    interest.TYLKOODS = QStringLiteral("1");
    interest.WPLATASTALA = interest.WPLATAZYW = interest.WPLATADOD = Decimal(0, 2);
    interest.RAZEMPL = interest.WYZPL = interest.WPLATA = Decimal(16000, 2);
    interest.STALAPL = interest.STALANB = interest.WYZNB = interest.DOD = interest.ZAL = Decimal(0, 2);
    interest.KPP = Decimal(5000, 2);
    // The copy keeps the charges key 7, the charges amounts and the preparation cost of 50,00;
    // only what belongs to the payment itself is changed. The shared key is what makes both
    // payments stand on one charges row.
    PaymentSumsRow ordinary = interest;
    ordinary.ID_WPLATY = 2;
    ordinary.KWOTA = ordinary.WPLATAZYW = Decimal(16000, 2);
    ordinary.DATA = QDate(2026, 1, 13);
    ordinary.DNI = 0;
    ordinary.ODSETKI = Decimal(0, 2);
    ordinary.NRA = 5;
    ordinary.TYLKOODS = QStringLiteral("0");

    // This list prints every payment, so the interest-only one is the first on its row and carries
    // the 50,00. The ordinary one after it leaves that cell blank.
    const QString split = pdfOf(buildPaymentSplitList({interest, ordinary}, true, false));
    QCOMPARE(detailLines(split),
             (QStringList{QStringLiteral("1 Pracownik Jan 5,00 12.01.2026 12 5,00 4 0,00 0,00 50,00 0,00"),
                          QStringLiteral("2 Pracownik Jan 160,00 13.01.2026 0 0,00 5 0,00 160,00 0,00")}));
    // 5 + 160 = 165 in payments, 5 of it interest, and the preparation cost once.
    QCOMPARE(lineStarting(split, QStringLiteral("Razem:")),
             QStringLiteral("Razem: 165,00 5,00 0,00 160,00 50,00 0,00"));

    // The interest-only payment must be dropped before the first payment of the row is determined.
    // Otherwise the balance would be tied to a line that is never printed, and the ordinary
    // payment would show none.
    const QString balance = pdfOf(buildPaymentBalanceList({interest, ordinary}));
    // Charged 160 and paid 160, so neither an overpayment nor arrears remain. The line is number 1
    // although its payment comes second in the input; the 5 after it is the receipt number.
    QCOMPARE(detailLines(balance),
             QStringList{QStringLiteral("1 5 Pracownik Jan 0,00 0,00 160,00 0,00 0,00 0,00 160,00 13.01.2026")});
    QCOMPARE(lineStarting(balance, QStringLiteral("Razem:")),
             QStringLiteral("Razem: 0,00 0,00 160,00 0,00 0,00 0,00 160,00"));
}

// A long list: titles on every page, the sum once at the end, the page counter.
void TestPlatnosciSumow::listOverPages()
{
    QList<ListedPaymentRow> rows;
    for (int i = 1; i <= 90; ++i) {
        ListedPaymentRow r;
        r.NAZWISKO = QStringLiteral("Nazwisko%1").arg(i);
        r.IMIE = QStringLiteral("Imię");
        // Every amount differs by a grosz, from 100,01 to 100,90, so a row lost or doubled at a
        // page break would change the sum.
        r.WPLATYKW = Decimal(10000 + i, 2);
        r.WPLATYDAT = QDate(2026, 1, 5);
        r.WPLATYDNI = 0;
        r.WPLATYODS = Decimal(0, 2);
        r.WPLATYNRA = i;
        rows.append(r);
    }
    const ReportDocument doc = buildPaymentList(rows, false);
    // Without a second page the checks below on repeated titles and on the sum at the end would
    // show nothing.
    QVERIFY(doc.pageCount() >= 2);
    const int last = doc.pageCount() - 1;
    for (int p = 0; p <= last; ++p) {
        QVERIFY(doc.pageText(p).contains(QStringLiteral("LISTA WPŁAT")));
        QVERIFY(doc.pageText(p).contains(QStringLiteral("Data wpłaty")));
        // True on the last page and false on the ones before it: the sum is neither repeated nor
        // printed early.
        QCOMPARE(doc.pageText(p).contains(QStringLiteral("Razem wpłaty:")), p == last);
    }
    PdfFolder pdfs;
    const QStringList pages = pdfPages(pdfs.pdfOf(doc));
    // The PDF has to break exactly where the document does, since the page counter is checked
    // against the document's page count.
    QCOMPARE(pages.size(), doc.pageCount());
    for (int p = 0; p <= last; ++p)
        QVERIFY(pages.at(p).contains(QStringLiteral("Strona %1 z %2").arg(p + 1).arg(doc.pageCount())));
    // The line number runs on across the pages and does not start again on each: the last row is
    // still number 90.
    QVERIFY(pages.last().contains(QStringLiteral("90 Nazwisko90")));
    // 90 × 100,00 and 0,01 + ... + 0,90, thousands apart.
    QCOMPARE(lineStarting(pages.last(), QStringLiteral("Razem wpłaty:")),
             QStringLiteral("Razem wpłaty: 9 040,95"));
}

QTEST_MAIN(TestPlatnosciSumow)
#include "test_platnoscisumow.moc"
