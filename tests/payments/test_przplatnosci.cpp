/*
 * Drives the payment review window against a seeded database and checks what its buttons leave in
 * the tables, the message boxes and the reprinted PDF. A test builds its own PaymentsFixture,
 * seeds rows, and then usually opens the window through openReview, which leaves it in the shared
 * pointer review. Answers to message boxes and scripts for the payment dialog are queued before
 * the click that needs them. Expected amounts follow from the seeded figures, so a changed seed
 * value has to be carried through the expectations. The window is deleted while the fixture
 * holding its main window is still alive.
 */
#include "otherworkstation.h"
#include "paymentsfixture.h"
#include "pdftext.h"
#include "db/connection.h"
#include "db/query.h"
#include "payments/tprzplatnosci.h"
#include "ui/reportrender.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

// The payment review: the month's payments, the reprint, the correction and
// the deletion with what they take back.
class TestPrzPlatnosci : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs the private slots as tests in the order they are declared here. No test builds
    // on the rows of another, since each one starts from a new fixture.
    void listsTheMonthsPayments();
    void reprintAfterMovingWithTheKeyboard();
    // A slot whose name ends in _data is not a test of its own: QtTest calls it first and then
    // runs the slot of the same name once for each row it added. The two names have to stay in
    // step, or the rows are not found.
    void reprintWithoutInterestOrStatementNumber_data();
    void reprintWithoutInterestOrStatementNumber();
    void deletionTakesBackTheSettlement();
    void deletingTheLastPaymentClearsTheCharges();
    void deletionAnsweredNo();
    void deletionFailingAtTheEndWritesNothing();
    void correctionSettlesAgain();
    void laterPaymentCoversWhatAnEarlierOneGaveBack_data();
    void laterPaymentCoversWhatAnEarlierOneGaveBack();
    void ownDescriptionAndPayeeOfAKindergartenOnly();
    void changedByAnotherWorkstation_data();
    void changedByAnotherWorkstation();
    void laterMonthCharged_data();
    void laterMonthCharged();
};

namespace {

// The review window the test works on.
TPrzPlatnosci *review = nullptr;

// Serves as the month's DATAPL and as the date of record A3, so days late in January count from
// here: a payment on 20 January is 10 days late.
const QDate due(2026, 1, 10);

// January 2026 (due on the 10th, 0,1 % a day). Zofia Żak owes 300,00 and paid
// twice: P1 150,00 in cash on 12 January, which covered two older arrears
// records with interest and left behind the month's record A3 and a previous-
// month record A4; P2 100,00 by transfer on 20 January, which covered 100,00 of
// A3. Adam Nowak paid 50,00 in cash.
struct Month
{
    // Row ids, zero until seedMonth fills them. The records a1 and a2 date from 10 November and 10
    // December 2025, so a1 is the oldest and the first to be covered when payments settle again.
    // The id of Adam's payment is not kept; tests reach it by his surname or by NRA = 2.
    qint64 zofia = 0, adam = 0, charges = 0, p1 = 0, p2 = 0, a1 = 0, a2 = 0, a3 = 0, a4 = 0;
};

// Writes the state after settlement straight into the tables instead of booking the payments, so
// the figures must agree by hand: 150 + 100 paid gives WPLATA 250, and P1's 150 is the 100 of A1
// plus the 50 of A2. Rows go in by dependency, as charges need the person, payments the charges,
// arrears the payment that left them, and interest both an arrear and a payment.
Month seedMonth(PaymentsFixture &f)
{
    Month m;
    const qint64 group = f.seed.group(1);
    m.zofia = f.seed.person(group, QStringLiteral("Zofia"), QStringLiteral("Żak"));
    m.adam = f.seed.person(group, QStringLiteral("Adam"), QStringLiteral("Nowak"));
    BillingMonthRow month;
    month.DATAPL = due;
    const qint64 jan = f.seed.month(1, 1, 2026, QStringLiteral("0.1"), month);
    f.seed.monthPlan(m.zofia, 1, 2026);
    f.seed.monthPlan(m.adam, 1, 2026);
    ChargesRow c;
    // STALAPL 200 and WYZPL 100 make up the 300 passed to charges() as the amount owed.
    c.STALAPL = amount(QStringLiteral("200"));
    c.WYZPL = amount(QStringLiteral("100"));
    c.DOD = amount(QStringLiteral("0"));
    c.ZAL = amount(QStringLiteral("0"));
    c.WPLATA = amount(QStringLiteral("250"));
    // Date and GOTOWKA are those of the later payment, the transfer, while P1 was cash.
    // correctionSettlesAgain depends on this difference to show that the dialog takes the kind of
    // payment from the payment itself.
    c.DATAZAP = QDate(2026, 1, 20);
    c.GOTOWKA = 2;
    m.charges = f.seed.charges(m.zofia, 1, 2026, QStringLiteral("0"), QStringLiteral("300"), c);
    ChargesRow a;
    a.WPLATA = amount(QStringLiteral("50"));
    a.DATAZAP = QDate(2026, 1, 5);
    a.GOTOWKA = 1;
    const qint64 adamCharges = f.seed.charges(m.adam, 1, 2026, QStringLiteral("0"), QStringLiteral("50"), a);

    PaymentRow cash;
    cash.NRA = 1;
    cash.ROKW = 2026;
    cash.DNI = 33;
    // The sum of P1's two interest rows below, 6.30 + 1.65; DNI 33 equals the days in the second
    // of them.
    cash.ODSETKI = amount(QStringLiteral("7.95"));
    m.p1 = f.seed.payment(m.charges, QStringLiteral("150"), QDate(2026, 1, 12), cash);
    // NRA is left unset for the transfer, and the list shows it as 0.
    PaymentRow transfer;
    transfer.ROKW = 2026;
    transfer.DNI = 10;
    transfer.ODSETKI = amount(QStringLiteral("1.00"));
    m.p2 = f.seed.payment(m.charges, QStringLiteral("100"), QDate(2026, 1, 20), transfer);
    PaymentRow adamCash;
    adamCash.NRA = 2;
    adamCash.ROKW = 2026;
    f.seed.payment(adamCharges, QStringLiteral("50"), QDate(2026, 1, 5), adamCash);

    m.a1 = f.seed.arrear(m.zofia, jan, QStringLiteral("100"), QStringLiteral("100"), QDate(2025, 11, 10));
    m.a2 = f.seed.arrear(m.zofia, jan, QStringLiteral("50"), QStringLiteral("50"), QDate(2025, 12, 10));
    // The last argument ties A3 and A4 to P1 as the payment that left them behind; A1 and A2 have
    // no such link. Deleting P1 therefore removes A4, while A1 and A2 outlive it.
    m.a3 = f.seed.arrear(m.zofia, jan, QStringLiteral("300"), QStringLiteral("100"), due, m.p1);
    m.a4 = f.seed.arrear(m.zofia, jan, QStringLiteral("20"), QStringLiteral("0"), QDate(2025, 12, 31), m.p1);
    // KWOTA is the interest itself, not the arrear: covered amount times 0.1 % times days. For A1
    // that is 100 × 0.001 × 63 = 6.30, the 63 days running from 10 November to 12 January. The
    // amount and the days are passed separately and not checked against each other here.
    auto interest = [&](qint64 arrear, qint64 payment, const char *kwota, const char *covered, int days) {
        InterestRow r;
        r.ID_ZALEGLOSC = arrear;
        r.ID_WPLATY = payment;
        r.KWOTA = amount(QLatin1String(kwota));
        r.OPROCENTOWANIE = amount(QStringLiteral("0.1"));
        r.KWOTA_POKRYCIA = amount(QLatin1String(covered));
        r.DNI_ZAL = days;
        f.seed.interest(r);
    };
    interest(m.a1, m.p1, "6.30", "100", 63);
    interest(m.a2, m.p1, "1.65", "50", 33);
    interest(m.a3, m.p2, "1.00", "100", 10);
    return m;
}

// Expects the rows to be seeded and committed already, because the list is read from what the
// database holds when the window opens. The main window is shown first, and pending events are
// processed so that the child window is in place before a test clicks or sends keys.
TPrzPlatnosci &openReview(PaymentsFixture &f)
{
    review = new TPrzPlatnosci;
    f.main.show();
    f.main.showAsMdiChild(review);
    QApplication::processEvents();
    return *review;
}

// Selects by payment id, so callers do not depend on the sort order of the list. The result is
// false when the id is not listed, which is why callers wrap it in QVERIFY.
bool standOn(qint64 paymentId) { return review->rows->locateKey(paymentId); }

// The text is extracted before the temporary directory, and the file with it, goes at return.
// simplified() turns line breaks and column gaps into single spaces, so a whole table row can be
// matched as one string, such as "10.11.2025 63 100,00 100,00 6,30".
QString pdfOf(const ReportDocument &doc)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.pdf"));
    saveReportPdf(doc, path);
    return pdfText(path).simplified();
}

const QString deleteQuestion = QStringLiteral("Czy na pewno chcesz usunąć wybraną pozycję");
// Reads the whole table without a person filter, which works because seedMonth gives arrears to
// Zofia alone. Ordering by id returns the records as A1, A2, A3, A4, and f.rows joins the columns
// of a row with "|".
const QString arrearsOfZofia = QStringLiteral("SELECT KWOTA, KWOTA_UREGULOWANA, ID_WPLATY FROM ZALEGLOSC ORDER BY ID_ZALEGLOSC");
// The id order is also the order of writing, so rows written by a new settlement appear in the
// sequence in which the payments were settled.
const QString interestRows = QStringLiteral(
    "SELECT ID_ZALEGLOSC, ID_WPLATY, KWOTA, KWOTA_POKRYCIA, DNI_ZAL FROM ODSETKI ORDER BY ID_ODSETKI");

} // namespace

// Nowak sorts before Żak, so row 0 is Adam's payment, row 1 Zofia's cash and row 2 her transfer.
// The later steps work on the same open window: first the surname filter, then the change of
// month, then the buttons on the emptied list.
void TestPrzPlatnosci::listsTheMonthsPayments()
{
    PaymentsFixture f;
    seedMonth(f);
    TPrzPlatnosci &w = openReview(f);
    QCOMPARE(w.windowTitle(), QStringLiteral("Przeglądanie wpłat"));
    QCOMPARE(w.month, 1);
    QCOMPARE(w.year, 2026);
    QCOMPARE(w.LData->text(), QStringLiteral("10.01.2026"));
    QCOMPARE(w.SMDBGrid1->titles(), (QStringList{QStringLiteral("NAZWISKO"), QStringLiteral("IMIĘ"),
                                                 QStringLiteral("KWOTA"), QStringLiteral("DATA WPŁ."),
                                                 QStringLiteral("DNI ZWŁ."), QStringLiteral("KWOTA ODS."),
                                                 QStringLiteral("NR POTW.")}));
    QCOMPARE(w.SMDBGrid1->rowCount(), 3);
    QCOMPARE(w.SMDBGrid1->cellText(0, QStringLiteral("NAZWISKO")).trimmed(), QStringLiteral("Nowak"));
    QCOMPARE(w.SMDBGrid1->cellText(1, QStringLiteral("WPLATYKW")), QStringLiteral("150,00"));
    QCOMPARE(w.SMDBGrid1->cellText(1, QStringLiteral("WPLATYDAT")), QStringLiteral("12.01.2026"));
    QCOMPARE(w.SMDBGrid1->cellText(2, QStringLiteral("WPLATYNRA")), QStringLiteral("0"));
    QCOMPARE(int(Main->dialogOpen), 1);

    // A case-insensitive surname prefix.
    w.EdSzukaj->setText(QStringLiteral("żA"));
    QCOMPARE(w.SMDBGrid1->rowCount(), 2);
    // Another month: the search is emptied, nothing paid in February.
    w.EdMiesiac->setCurrentIndex(1);
    // The combo box index counts from zero, so 1 is February. The handler is called directly,
    // which keeps the check independent of the signal it is connected to.
    w.EdMiesiacChange();
    QCOMPARE(w.EdSzukaj->text(), QString());
    QCOMPARE(w.SMDBGrid1->rowCount(), 0);
    // Reprint and correction on an empty list do nothing, silently; deletion asks for a row.
    w.RejestrujBut->click();
    w.PoprawBut->click();
    // f.showings counts how often the payment dialog came up, so zero means the correction stopped
    // before opening it.
    QCOMPARE(f.showings, 0);
    w.UsunBut->click();
    QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Musisz wybrać pozycję.")});
    delete review;
}

// The click fills the name label from Adam's row, and the arrow key then moves the current row
// without a click. The reprint has to follow the current row, or it would print Adam's name over
// Zofia's payment.
void TestPrzPlatnosci::reprintAfterMovingWithTheKeyboard()
{
    PaymentsFixture f;
    const Month m = seedMonth(f);
    TPrzPlatnosci &w = openReview(f);
    // A click on Adam Nowak's row, then the arrow key down to Zofia's cash payment.
    w.rows->setCurrent(0);
    w.SMDBGrid1CellClick();
    QCOMPARE(w.LDziecko->text(), QStringLiteral("Adam Nowak"));
    w.SMDBGrid1->setFocus();
    QTest::keyClick(w.SMDBGrid1, Qt::Key_Down);
    QCOMPARE(w.rows->currentRow()->ID_WPLATY, m.p1);

    const QString text = pdfOf(w.reprint());
    QVERIFY2(text.contains(QStringLiteral("Odpłatność za: Zofia Żak")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Potwierdzenie wpłaty")));
    QVERIFY(text.contains(QStringLiteral("Nr 1")));
    QVERIFY(text.contains(QStringLiteral("Data wystawienia: 12.01.2026")));
    QVERIFY(text.contains(QStringLiteral("Miesiąc: Styczeń")));
    QVERIFY(text.contains(QStringLiteral("Wpłata: 150,00")));
    QVERIFY(text.contains(QStringLiteral("Słownie: sto pięćdziesiąt złotych zero groszy")));
    // Its own two interest rows, not those of the newest payment.
    QVERIFY(text.contains(QStringLiteral("10.11.2025 63 100,00 100,00 6,30")));
    QVERIFY(text.contains(QStringLiteral("10.12.2025 33 50,00 50,00 1,65")));
    // The totals add up P1's two rows: 100 + 50 and 6.30 + 1.65.
    QVERIFY(text.contains(QStringLiteral("RAZEM 150,00 150,00 7,95")));
    // 1,00 is the interest of P2, so finding it would mean that the wrong payment's rows were
    // printed. The search is for a substring: a seeded amount such as 21,00 on this confirmation
    // would trip it too.
    QVERIFY(!text.contains(QStringLiteral("1,00")));
    QCOMPARE(f.boxes.texts(), QStringList());
    delete review;
}

// Removing P1 is more than deleting a row: its coverage is undone, and P2, which came later, has
// to be settled anew against what is open again. A3 keeps P1's id in ID_WPLATY even after that
// payment is gone.
void TestPrzPlatnosci::deletionTakesBackTheSettlement()
{
    PaymentsFixture f;
    const Month m = seedMonth(f);
    TPrzPlatnosci &w = openReview(f);
    QVERIFY(standOn(m.p1));
    f.boxes.answer(MsgYes);
    w.UsunBut->click();

    QCOMPARE(f.boxes.texts(), QStringList{deleteQuestion});
    QCOMPARE(f.rows(QStringLiteral("SELECT ID_WPLATY FROM WPLATY WHERE ID_WPLATY = %1").arg(m.p1)), QStringList());
    // Both records' coverage taken back; A3 stays for P2's interest row, A4 goes.
    // P2, paid after it, settles again as if P1 had never been: A1, the oldest.
    QCOMPARE(f.rows(arrearsOfZofia),
             (QStringList{QStringLiteral("100.00|100.00|0"), QStringLiteral("50.00|0.00|0"),
                          QStringLiteral("300.00|0.00|%1").arg(m.p1)}));
    // P2's old row on A3 (1.00 for 10 days) is replaced by one on A1: 10 November to 20 January is
    // 71 days, and 100 × 0.001 × 71 = 7.10. The payment's own ODSETKI has to change with it.
    QCOMPARE(f.rows(interestRows), QStringList{QStringLiteral("%1|%2|7.10|100.00|71").arg(m.a1).arg(m.p2)});
    QCOMPARE(f.rows(QStringLiteral("SELECT DNI, ODSETKI FROM WPLATY WHERE ID_WPLATY = %1").arg(m.p2)),
             QStringList{QStringLiteral("10|7.10")});
    // The charges row keeps the remaining transfer.
    QCOMPARE(f.rows(QStringLiteral("SELECT WPLATA, DATAZAP, GOTOWKA FROM NALEZNOSC WHERE ID_NALEZNOSC = %1")
                        .arg(m.charges)),
             QStringList{QStringLiteral("100.00|2026-01-20|2")});
    QCOMPARE(w.SMDBGrid1->rowCount(), 2);
    // Committed: a rollback keeps it.
    DB->rollbackWork();
    QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) FROM WPLATY")), QStringList{QStringLiteral("2")});
    delete review;
}

// Adam has a single payment, so no other one can supply the date and kind of payment: WPLATA drops
// to zero while DATAZAP and GOTOWKA become null. With Zofia these fields go on describing her
// remaining transfer.
void TestPrzPlatnosci::deletingTheLastPaymentClearsTheCharges()
{
    PaymentsFixture f;
    seedMonth(f);
    TPrzPlatnosci &w = openReview(f);
    QVERIFY(selectPerson(w.SMDBGrid1, QStringLiteral("Nowak")));
    f.boxes.answer(MsgYes);
    w.UsunBut->click();
    QCOMPARE(f.rows(QStringLiteral("SELECT N.WPLATA, N.DATAZAP, N.GOTOWKA FROM NALEZNOSC N JOIN DZIECI D ON "
                                   "D.ID_DZIECI = N.ID_DZIECI WHERE D.NAZWISKO = 'Nowak'")),
             QStringList{QStringLiteral("0.00|null|null")});
    QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) FROM WPLATY")), QStringList{QStringLiteral("2")});
    delete review;
}

void TestPrzPlatnosci::deletionAnsweredNo()
{
    PaymentsFixture f;
    const Month m = seedMonth(f);
    TPrzPlatnosci &w = openReview(f);
    // Arrears and interest are joined into one list, so a single comparison after the click covers
    // both tables.
    const QStringList before = f.rows(arrearsOfZofia) + f.rows(interestRows);
    QVERIFY(standOn(m.p1));
    f.boxes.answer(MsgNo);
    w.UsunBut->click();
    QCOMPARE(f.boxes.texts(), QStringList{deleteQuestion});
    QCOMPARE(f.rows(arrearsOfZofia) + f.rows(interestRows), before);
    QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) FROM WPLATY")), QStringList{QStringLiteral("3")});
    delete review;
}

// The charges row is written last; when another workstation holds it, the
// coverage, interest and payment already taken back in the unit come back too.
void TestPrzPlatnosci::deletionFailingAtTheEndWritesNothing()
{
    PaymentsFixture f;
    const Month m = seedMonth(f);
    TPrzPlatnosci &w = openReview(f);
    QVERIFY(standOn(m.p1));
    const QString everything = QStringLiteral("SELECT ID_WPLATY, KWOTA FROM WPLATY ORDER BY ID_WPLATY");
    const QString charges = QStringLiteral("SELECT WPLATA, DATAZAP, GOTOWKA FROM NALEZNOSC ORDER BY ID_NALEZNOSC");
    // Covers the four tables a deletion touches, so a write that survived in one of them shows up
    // in the comparison at the end.
    const QStringList before = f.rows(arrearsOfZofia) + f.rows(interestRows) + f.rows(everything) + f.rows(charges);

    Connection other;
    other.setDatabaseName(f.db.path());
    // Setting the column to itself changes no value but still locks the row for this connection's
    // open transaction. The lock has to last through the click and is released only by the
    // rollback after it.
    other.executeImmediate(QStringLiteral("UPDATE NALEZNOSC SET DATAPL = DATAPL WHERE ID_NALEZNOSC = %1").arg(m.charges));
    f.boxes.answer(MsgYes);
    w.UsunBut->click();
    other.rollback();

    const QStringList texts = f.boxes.texts();
    QCOMPARE(texts.size(), 2);
    // Only the beginning is compared, since the database's own message follows it and is not fixed
    // by this test. The first of the two boxes is the question whether to delete.
    QVERIFY2(texts.last().startsWith(QStringLiteral("Na innym stanowisku trwa właśnie zapis płatności lub należności "
                                                    "tej osoby. Płatność nie została usunięta; spróbuj ponownie za "
                                                    "chwilę.\n\nKomunikat bazy danych:\n")),
             qPrintable(texts.last()));
    QCOMPARE(f.rows(arrearsOfZofia) + f.rows(interestRows) + f.rows(everything) + f.rows(charges), before);
    QCOMPARE(w.SMDBGrid1->rowCount(), 3);
    delete review;
}

// Lowers P1 from 150 to 120 through the dialog. This frees 30 of coverage, so the settlement of P2
// shifts as well and both payments' interest rows are rewritten.
void TestPrzPlatnosci::correctionSettlesAgain()
{
    PaymentsFixture f;
    const Month m = seedMonth(f);
    TPrzPlatnosci &w = openReview(f);
    QVERIFY(standOn(m.p1));
    // Queued before the click, because the script plays while the dialog is open. A failed check
    // inside it returns from the lambda only; QtTest still records the failure, but the test
    // function goes on.
    f.scripts.append([&](TAddPlatnosc &d) {
        // The dialog opens on the listed payment.
        QCOMPARE(d.mode, 2);
        QCOMPARE(d.EdKwota->text(), QStringLiteral("150,00"));
        QCOMPARE(d.EdData->date(), QDate(2026, 1, 12));
        // Cash, as the payment was, though the charges row records the later transfer.
        QVERIFY(d.Gotowka->isChecked());
        QVERIFY(!d.Przelew->isChecked());
        // The dialog puts the surname first, unlike the review's own label, which reads "Adam
        // Nowak".
        QCOMPARE(d.LDziecko->text(), QStringLiteral("Żak Zofia"));
        d.EdKwota->setText(QStringLiteral("120"));
        d.CheckBox1->setChecked(false);
        d.ZapiszBut->click();
    });
    w.PoprawBut->click();

    QCOMPARE(f.showings, 1);
    QCOMPARE(f.boxes.texts(), QStringList());
    QVERIFY(!f.stayedOpen);
    // Old coverage and interest taken back; 120,00 covers A1 in full and 20,00 of
    // A2; P2, paid after it, settles again behind it: A2's other 30,00 and 70,00 of A3.
    QCOMPARE(f.rows(arrearsOfZofia),
             (QStringList{QStringLiteral("100.00|100.00|0"), QStringLiteral("50.00|50.00|0"),
                          QStringLiteral("300.00|70.00|%1").arg(m.p1), QStringLiteral("20.00|0.00|%1").arg(m.p1)}));
    // Interest is counted to the date of the covering payment, so A2 has two rows: 20 × 0.001 × 33
    // = 0.66 for P1 on 12 January, and 30 × 0.001 × 41 = 1.23 for P2 on 20 January.
    QCOMPARE(f.rows(interestRows),
             (QStringList{QStringLiteral("%1|%2|6.30|100.00|63").arg(m.a1).arg(m.p1),
                          QStringLiteral("%1|%2|0.66|20.00|33").arg(m.a2).arg(m.p1),
                          QStringLiteral("%1|%2|1.23|30.00|41").arg(m.a2).arg(m.p2),
                          QStringLiteral("%1|%2|0.70|70.00|10").arg(m.a3).arg(m.p2)}));
    // ODSETKI is 6.30 + 0.66, and the number NRA stays 1: a correction keeps the number the
    // payment already had.
    QCOMPARE(f.rows(QStringLiteral("SELECT KWOTA, DNI, ODSETKI, NRA FROM WPLATY WHERE ID_WPLATY = %1").arg(m.p1)),
             QStringList{QStringLiteral("120.00|12|6.96|1")});
    // The corrected 120 plus the untouched transfer of 100.
    QCOMPARE(f.rows(QStringLiteral("SELECT WPLATA FROM NALEZNOSC WHERE ID_NALEZNOSC = %1").arg(m.charges)),
             QStringList{QStringLiteral("220.00")});
    // The list was rebuilt.
    QCOMPARE(w.SMDBGrid1->rowCount(), 3);
    delete review;
}

// The reprint of a payment that settled no interest, kept with "0" (no
// statement number) or a number, shows what the confirmation printed at the
// registration showed: no "Rozliczenie odsetek" section and no "0".
void TestPrzPlatnosci::reprintWithoutInterestOrStatementNumber_data()
{
    // Goes into NRWYC as it stands, inside quotes in the SQL text, so a value with an apostrophe
    // would need escaping first.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("printed"); // what follows "Nr wyc."
    // With "0" stored, the next words after the label are already the heading, which proves that
    // nothing was printed in between.
    QTest::newRow("no statement number") << "0"
                                         << "Potwierdzenie wpłaty";
    QTest::newRow("a statement number") << "W/7"
                                        << "W/7 Potwierdzenie wpłaty";
}

void TestPrzPlatnosci::reprintWithoutInterestOrStatementNumber()
{
    QFETCH(QString, stored);
    QFETCH(QString, printed);
    PaymentsFixture f;
    settingsInForce().showStatementNumber = true;
    seedMonth(f);
    // NRA = 2 picks Adam's payment, the one seeded without interest rows. The change is committed
    // before the window opens, so the list reads the new value.
    execSql(QStringLiteral("UPDATE WPLATY SET NRWYC = '%1' WHERE NRA = 2").arg(stored));
    QVERIFY(DB->commitWork());
    TPrzPlatnosci &w = openReview(f);
    QVERIFY(selectPerson(w.SMDBGrid1, QStringLiteral("Nowak")));
    const QString text = pdfOf(w.reprint());
    QVERIFY2(text.contains(QStringLiteral("Nr wyc. ") + printed), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Wpłata: 50,00")));
    QVERIFY(!text.contains(QStringLiteral("Rozliczenie odsetek")));
    QVERIFY(!text.contains(QStringLiteral("RAZEM")));
    delete review;
}

// Crosses the two rows that can change, the payment and the charges row it belongs to, with the
// two buttons. Either change alone must be enough for a refusal.
void TestPrzPlatnosci::changedByAnotherWorkstation_data()
{
    QTest::addColumn<bool>("changePayment");
    QTest::addColumn<bool>("deleting");
    QTest::newRow("payment changed, Usuń") << true << true;
    QTest::newRow("charges row changed, Usuń") << false << true;
    QTest::newRow("payment changed, Popraw") << true << false;
    QTest::newRow("charges row changed, Popraw") << false << false;
}

void TestPrzPlatnosci::changedByAnotherWorkstation()
{
    QFETCH(bool, changePayment);
    QFETCH(bool, deleting);
    PaymentsFixture f;
    const Month m = seedMonth(f);
    TPrzPlatnosci &w = openReview(f);
    QVERIFY(standOn(m.p1));

    // Another workstation's change, committed after the list was read.
    {
        Connection other;
        other.setDatabaseName(f.db.path());
        Query q(&other, QStringLiteral("other"));
        // Both changes touch an amount, 150 to 140 or 250 to 260, so the stored row no longer
        // matches what the open list was read from.
        q.setSql(changePayment ? QStringLiteral("UPDATE WPLATY SET KWOTA = 140 WHERE ID_WPLATY = :ID")
                               : QStringLiteral("UPDATE NALEZNOSC SET WPLATA = 260 WHERE ID_NALEZNOSC = :ID"));
        q.setParam(QStringLiteral("ID"), changePayment ? m.p1 : m.charges);
        q.exec();
        other.commit();
    }
    // Taken after the other workstation's commit, so the baseline includes its change. The
    // comparison then shows that the refused action neither added to it nor wrote over it.
    const QStringList before = f.rows(arrearsOfZofia) + f.rows(interestRows)
        + f.rows(QStringLiteral("SELECT ID_WPLATY, KWOTA FROM WPLATY ORDER BY ID_WPLATY"))
        + f.rows(QStringLiteral("SELECT WPLATA, DATAZAP, GOTOWKA FROM NALEZNOSC ORDER BY ID_NALEZNOSC"));

    if (deleting) {
        f.boxes.answer(MsgYes);
        w.UsunBut->click();
    } else {
        w.PoprawBut->click();
        // The correction is refused before the dialog opens, so the user types nothing in vain. A
        // deletion asks its question first, which is why it leaves two boxes and the correction
        // one.
        QCOMPARE(f.showings, 0);
    }
    const QStringList texts = f.boxes.texts();
    QCOMPARE(texts.size(), deleting ? 2 : 1);
    QVERIFY(texts.last().startsWith(QStringLiteral("Ta płatność lub należność, na której stoi, została w "
                                                   "międzyczasie zmieniona albo usunięta na innym stanowisku.")));
    QCOMPARE(f.rows(arrearsOfZofia) + f.rows(interestRows)
                 + f.rows(QStringLiteral("SELECT ID_WPLATY, KWOTA FROM WPLATY ORDER BY ID_WPLATY"))
                 + f.rows(QStringLiteral("SELECT WPLATA, DATAZAP, GOTOWKA FROM NALEZNOSC ORDER BY ID_NALEZNOSC")),
             before);
    delete review;
}

// Another workstation charges February, which carries Zofia's January on. A
// correction or deletion of her January payment is refused while the list was
// read before February was charged; read after, it is saved and the user is
// told that February's balance does not follow it.
void TestPrzPlatnosci::laterMonthCharged_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<bool>("beforeOpening");
    QTest::addColumn<QString>("message");
    QTest::newRow("Usuń, charged meanwhile")
        << true << false
        << "Na innym stanowisku naliczono w międzyczasie miesiąc luty 2026 tej osoby, do którego przeniesiono już jej "
           "saldo. Płatność nie została usunięta; sprawdź rozliczenie za luty 2026 i usuń ją ponownie.";
    QTest::newRow("Popraw, charged meanwhile")
        << false << false
        << "Na innym stanowisku naliczono w międzyczasie miesiąc luty 2026 tej osoby, do którego przeniesiono już jej "
           "saldo. Płatność nie została zapisana; sprawdź rozliczenie za luty 2026 i popraw ją ponownie.";
    // The amount in the message is the whole of P1, because February's carried balance still
    // counts all of it.
    QTest::newRow("Usuń, charged before")
        << true << true
        << "Miesiąc luty 2026 tej osoby był już naliczony: przeniesione do niego saldo nadal obejmuje usuniętą wpłatę "
           "(150,00 zł).";
    // The 140,00 comes from the dialog script in the test below; the two have to be changed
    // together.
    QTest::newRow("Popraw, charged before")
        << false << true
        << "Miesiąc luty 2026 tej osoby był już naliczony: przeniesione do niego saldo nie obejmuje tej poprawki "
           "(kwota wpłaty zmieniona z 150,00 zł na 140,00 zł).";
}

void TestPrzPlatnosci::laterMonthCharged()
{
    QFETCH(bool, deleting);
    QFETCH(bool, beforeOpening);
    QFETCH(QString, message);
    PaymentsFixture f;
    const Month m = seedMonth(f);
    OtherWorkstation other(f.db.path());
    // ZAL 50 is what January leaves open, 300 owed less 250 paid, and RAZEMPL 350 is a further 300
    // plus that 50. This is the carried balance that goes out of date when the January payment
    // changes.
    const QStringList february{QStringLiteral("INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, ODCH, ZAL, RAZEMPL, "
                                              "WPLATA) VALUES (%1, 2, 2026, 0, 50, 350, 0)")
                                   .arg(m.zofia)};
    // The same commit runs either before or after the window reads its list, and that order alone
    // decides between a notice and a refusal.
    if (beforeOpening)
        other.commit(february);
    TPrzPlatnosci &w = openReview(f);
    QVERIFY(standOn(m.p1));
    if (!beforeOpening)
        other.commit(february);
    const QString payments = QStringLiteral("SELECT ID_WPLATY, KWOTA FROM WPLATY ORDER BY ID_WPLATY");
    const QStringList before =
        f.rows(arrearsOfZofia) + f.rows(interestRows) + f.rows(payments)
        + f.rows(QStringLiteral("SELECT WPLATA FROM NALEZNOSC WHERE ID_NALEZNOSC = %1").arg(m.charges));

    if (deleting) {
        f.boxes.answer(MsgYes);
        w.UsunBut->click();
    } else {
        f.scripts.append([](TAddPlatnosc &d) {
            d.EdKwota->setText(QStringLiteral("140"));
            d.ZapiszBut->click();
        });
        w.PoprawBut->click();
    }
    QCOMPARE(f.boxes.lastText(), message);
    QCOMPARE(f.boxes.texts().size(), deleting ? 2 : 1);
    const QStringList after =
        f.rows(arrearsOfZofia) + f.rows(interestRows) + f.rows(payments)
        + f.rows(QStringLiteral("SELECT WPLATA FROM NALEZNOSC WHERE ID_NALEZNOSC = %1").arg(m.charges));
    // Refused, the rows must be as they were. Accepted, January's payments must add up to the new
    // total: 100 with P1 deleted, or 140 + 100 = 240 with it corrected.
    if (!beforeOpening)
        QCOMPARE(after, before);
    else
        QCOMPARE(
            f.rows(QStringLiteral("SELECT COALESCE(SUM(KWOTA), 0) FROM WPLATY WHERE ID_NALEZNOSC = %1").arg(m.charges)),
            QStringList{deleting ? QStringLiteral("100.00") : QStringLiteral("240.00")});
    delete review;
}

void TestPrzPlatnosci::laterPaymentCoversWhatAnEarlierOneGaveBack_data()
{
    QTest::addColumn<QString>("firstBecomes"); // empty: deleted
    QTest::addColumn<QString>("open");         // what her arrears leave open
    // The second payment of 200 stands alone against 250, which leaves 50.
    QTest::newRow("the first payment deleted") << QString() << "50.00";
    // 20 + 200 = 220 paid against 250, which leaves 30.
    QTest::newRow("the first payment lowered") << "20" << "30.00";
}

// Janina owes 250,00, due on 10 January, and pays 100,00 late on the 19th and
// 200,00 on the 25th, 50,00 more than she owed. When the first payment goes or
// is lowered, the second one covers what the first gave back, as it would have
// without it: her open arrears are what her bill still asks, not more.
void TestPrzPlatnosci::laterPaymentCoversWhatAnEarlierOneGaveBack()
{
    QFETCH(QString, firstBecomes);
    QFETCH(QString, open);
    PaymentsFixture f;
    const qint64 janina = f.seed.person(f.seed.group(1), QStringLiteral("Janina"), QStringLiteral("Lis"));
    BillingMonthRow month;
    month.DATAPL = due;
    f.seed.month(1, 1, 2026, QStringLiteral("0.1"), month);
    f.seed.monthPlan(janina, 1, 2026);
    const qint64 bill = f.seed.charges(janina, 1, 2026, QStringLiteral("0"), QStringLiteral("250"));
    setToday(QDate(2026, 1, 26));
    // Unlike seedMonth, this books the payments through the program, so the arrears come from its
    // own settlement. The id is kept to delete or correct this payment later.
    const qint64 first = bookTransfer(bill, 100, QDate(2026, 1, 19));
    bookTransfer(bill, 200, QDate(2026, 1, 25));
    const QString openArrears =
        QStringLiteral("SELECT SUM(KWOTA - KWOTA_UREGULOWANA) FROM ZALEGLOSC WHERE ID_DZIECI = %1").arg(janina);
    // 300 paid covers the 250, so nothing is open at the start. SUM over no rows would give null
    // instead of 0.00, so this also shows that arrears records exist.
    QCOMPARE(f.rows(openArrears), QStringList{QStringLiteral("0.00")});
    if (firstBecomes.isEmpty()) {
        TPrzPlatnosci &w = openReview(f);
        QVERIFY(standOn(first));
        f.boxes.answer(MsgYes);
        w.UsunBut->click();
        delete review;
    } else {
        // Passing an existing id as the last argument corrects that payment instead of adding
        // another. No review window is involved in this branch.
        QVERIFY(bookTransfer(bill, firstBecomes.toFloat(), QDate(2026, 1, 19), first));
    }
    // What the bill still asks and what the arrears leave open are stored separately; both queries
    // have to give the same figure.
    QCOMPARE(f.rows(QStringLiteral("SELECT RAZEMPL - WPLATA FROM NALEZNOSC WHERE ID_NALEZNOSC = %1").arg(bill)),
             QStringList{open});
    QCOMPARE(f.rows(openArrears), QStringList{open});
}

void TestPrzPlatnosci::ownDescriptionAndPayeeOfAKindergartenOnly()
{
    PaymentsFixture f;
    const Month m = seedMonth(f);
    // Only the kindergarten's row is filled in; Zofia's cash payment kept its description.
    for (const char *sql : {"UPDATE PLACOWKA SET NAZWAP = 'Przedszkole Miejskie nr 5', ULP = 'ul. Różana 2', "
                            "KODP = '00-002', MIEJSCOWOSCP = 'Łódź', NRB = '11 1111' WHERE ID_PLACOWKA = 1",
                            "UPDATE WPLATY SET OPIS = 'opłata za styczeń' WHERE NRA = 1"}) {
        execSql(QString::fromUtf8(sql));
        QVERIFY(DB->commitWork());
    }
    TPrzPlatnosci &w = openReview(f);
    // The dialog object is shared between openings. Text left in its field beforehand would show
    // up below if opening it did not replace the description.
    AddPlatnosc->EdOpis->setText(QStringLiteral("tekst poprzedniej płatności"));

    // The correction shows the payment's own description and stores the new one.
    QVERIFY(standOn(m.p1));
    // Declared outside the scripts so that the text can be compared in the test itself, where a
    // failure ends the test. The second script overwrites it.
    QString shown;
    f.scripts.append([&](TAddPlatnosc &d) {
        shown = d.EdOpis->text();
        d.EdOpis->setText(QStringLiteral("opłata za styczeń i luty"));
        d.ZapiszBut->click();
    });
    w.PoprawBut->click();
    QCOMPARE(shown, QStringLiteral("opłata za styczeń"));
    QCOMPARE(f.boxes.texts(), QStringList());
    QCOMPARE(f.rows(QStringLiteral("SELECT OPIS FROM WPLATY WHERE ID_WPLATY = %1").arg(m.p1)),
             QStringList{QStringLiteral("opłata za styczeń i luty")});
    // A payment without one shows none, whatever was typed last.
    QVERIFY(selectPerson(w.SMDBGrid1, QStringLiteral("Nowak")));
    f.scripts.append([&](TAddPlatnosc &d) {
        shown = d.EdOpis->text();
        // Closes the dialog without saving, so Adam's payment stays as it was.
        d.ZamknijBut->click();
    });
    w.PoprawBut->click();
    QCOMPARE(shown, QString());

    // The reprint carries it, under the kindergarten's payee.
    QVERIFY(standOn(m.p1));
    const QString text = pdfOf(w.reprint());
    QVERIFY2(text.contains(QStringLiteral("Dodatkowy opis: opłata za styczeń i luty")), qPrintable(text));
    // Postcode and town sit in separate columns but are expected side by side on the page, as
    // "00-002 Łódź".
    for (const char *payee : {"Przedszkole Miejskie nr 5", "ul. Różana 2", "00-002 Łódź", "11 1111"})
        QVERIFY2(text.contains(QString::fromUtf8(payee)), payee);
    delete review;
}

// Supplies main() with the application object the windows need. The .moc include after it is
// required because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestPrzPlatnosci)
#include "test_przplatnosci.moc"
