/*
 * Drives the payments window and its dialog against a fixture database, then compares the rows
 * left in WPLATY, NALEZNOSC, ZALEGLOSC and ODSETKI, the message boxes and the printed
 * confirmations. A typical test seeds a person with owing, opens the window, picks the person's
 * row and gives registerWith a script that fills the dialog and clicks its save button; pay builds
 * the usual script. Tests that need arrears records or several payments in a set order call
 * bookTransfer without a window. Another workstation is played by a second Connection to the same
 * file, whose commit or rollback the test times itself.
 */
#include "paymentsfixture.h"
#include "pdftext.h"
#include "data/billinglock.h"
#include "payments/paymentreview.h"
#include "db/query.h"
#include "ui/reportrender.h"

#include <QThread>
#include <thread>

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

// Registering a payment from the payments window: what the unit writes, what it
// settles, what it prints, and that a failure leaves nothing behind.
class TestRegistration : public QObject
{
    Q_OBJECT
private slots:
    void latePayment_data();
    void latePayment();
    void refund();
    void confirmationChoice_data();
    void confirmationChoice();
    void correctionUndoesOldSettlement();
    void failureLeavesNothing_data();
    void failureLeavesNothing();
    void changedByAnotherWorkstation();
    void anotherWorkstationAtWork_data();
    void anotherWorkstationAtWork();
    void laterMonthCharged_data();
    void laterMonthCharged();
    void carriedBalanceCountedOnce();
    void recordedArrearsNotRecordedAgain_data();
    void recordedArrearsNotRecordedAgain();
    void arrearsStayWithinWhatIsOwed_data();
    void arrearsStayWithinWhatIsOwed();
    void noBillingMonthNoArrears();
    void previousMonthUnpaidQuestion();
    void amountReadOneWay_data();
    void amountReadOneWay();
    void interestOnlyAmount();
    void payeeOfEachType_data();
    void payeeOfEachType();
    void descriptionOfANewPayment();
};

namespace {

// A person of the group owing 300,00 for January 2026 (fixed fee 200, meals
// 100); gives the charges row.
qint64 owingInGroup(PaymentsFixture &f, qint64 group, const QString &firstName, const QString &surname,
                    const QString &paid = QStringLiteral("0"))
{
    const qint64 person = f.seed.person(group, firstName, surname);
    f.seed.monthPlan(person, 1, 2026);
    // The parts are set along with the total, since a payment is split by them: 300,00 paid in
    // full must come out as 200 in WPLATASTALA, 100 in WPLATAZYW and 0 in WPLATADOD.
    ChargesRow charges;
    charges.STALAPL = amount(QStringLiteral("200"));
    charges.WYZPL = amount(QStringLiteral("100"));
    charges.DOD = amount(QStringLiteral("0"));
    charges.ZAL = amount(QStringLiteral("0"));
    charges.WPLATA = amount(paid);
    return f.seed.charges(person, 1, 2026, QStringLiteral("0"), QStringLiteral("300"), charges);
}

// January 2026 of a group of the type, due on 10 January, interest `rate` % a day.
qint64 januaryGroup(PaymentsFixture &f, int type, const QString &rate = QStringLiteral("0.05"))
{
    BillingMonthRow month;
    // DATAPL is the due date. Days of delay count from it, so 13 January is 3 days late.
    month.DATAPL = QDate(2026, 1, 10);
    f.seed.month(type, 1, 2026, rate, month);
    return f.seed.group(type);
}

// A kindergarten child, Zofia Żak, owing 300,00 for January 2026, due on
// 10 January, interest 0,05 % a day; gives the charges row.
qint64 owing(PaymentsFixture &f, const QString &paid = QStringLiteral("0"), const QString &rate = QStringLiteral("0.05"))
{
    return owingInGroup(f, januaryGroup(f, 1, rate), QStringLiteral("Zofia"), QStringLiteral("Żak"), paid);
}

void runSql(const QString &sql)
{
    execSql(sql);
    // The commit is checked, so a preparation that did not reach the database marks the test as
    // failed.
    QVERIFY(DB->commitWork());
}

PaymentsFixture::Script pay(const QDate &date, bool noInterest = false, const QString &amountText = QString())
{
    // Everything is captured by copy, because the script runs only when the dialog is open, after
    // pay has returned and its parameters are gone.
    return [=](TAddPlatnosc &d) {
        // An empty text leaves the amount the dialog offers by itself, which is what the row still
        // has to pay, or a negative amount for an overpaid row.
        if (!amountText.isEmpty())
            d.EdKwota->setText(amountText);
        d.EdData->setDate(date);
        d.CheckBox1->setChecked(noInterest);
        d.ZapiszBut->click();
    };
}

QString pdfOf(const ReportDocument &doc)
{
    // The directory and the file in it are removed when this function returns, so the text has to
    // be read before that.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.pdf"));
    saveReportPdf(doc, path);
    // Runs of blanks and line breaks become single blanks, so a test can look for a whole table
    // row such as "10.01.2026 3 300,00 300,00 0,45" as one phrase.
    return pdfText(path).simplified();
}

// The order of these columns is the order of the values, joined by "|", in the expected strings of
// latePayment_data.
const char *const paymentColumns =
    "SELECT KWOTA, DATA, DNI, ODSETKI, ODCH, NRA, ROKW, TYLKOODS, WPLATASTALA, WPLATAZYW, WPLATADOD FROM WPLATY";

} // namespace

void TestRegistration::latePayment_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("noInterest");
    QTest::addColumn<QStringList>("arrears");
    QTest::addColumn<QString>("payment");
    QTest::addColumn<bool>("interestPrinted");
    const QString rate = QStringLiteral("0.05");
    // From 10 to 13 January is 3 days: 300,00 at 0,05 % a day gives 0,15 a day and 0,45 in all.
    // The arrears row is made and settled in full by the same payment.
    QTest::newRow("three days late")
        << rate << QDate(2026, 1, 13) << false << QStringList{QStringLiteral("300.00|300.00|2026-01-10")}
        << "300.00|2026-01-13|3|0.45|0|1|2026|0|200.00|100.00|0.00" << true;
    // The due date itself is not late: 0 days, no interest and no row in ZALEGLOSC.
    QTest::newRow("on the due date") << rate << QDate(2026, 1, 10) << false << QStringList{}
                                     << "300.00|2026-01-10|0|0.00|0|1|2026|0|200.00|100.00|0.00" << false;
    // With the box ticked even DNI is 0 and no arrears are recorded, although the date is the same
    // as in the first case.
    QTest::newRow("Nie naliczaj odsetek") << rate << QDate(2026, 1, 13) << true << QStringList{}
                                          << "300.00|2026-01-13|0|0.00|0|1|2026|0|200.00|100.00|0.00" << false;
    // Covered without interest: the 0,00 row records the coverage, the
    // confirmation lists no interest.
    QTest::newRow("late, no interest rate")
        << "0" << QDate(2026, 1, 13) << false << QStringList{QStringLiteral("300.00|300.00|2026-01-10")}
        << "300.00|2026-01-13|3|0.00|0|1|2026|0|200.00|100.00|0.00" << false;
}

void TestRegistration::latePayment()
{
    QFETCH(QDate, date);
    QFETCH(bool, noInterest);
    QFETCH(QStringList, arrears);
    QFETCH(QString, payment);
    QFETCH(QString, rate);
    QFETCH(bool, interestPrinted);
    PaymentsFixture f;
    const qint64 charges = owing(f, QStringLiteral("0"), rate);
    TPlatnosci &w = f.openWindow();
    // Exactly one of the two confirmations is switched on, which is why one printed document is
    // expected below.
    w.CheckPotw->setChecked(true);
    w.CheckPotwSzczeg->setChecked(false);
    QVERIFY(f.pick(QStringLiteral("Żak")));
    f.registerWith(pay(date, noInterest));

    QCOMPARE(f.boxes.texts(), QStringList());
    QVERIFY(!f.stayedOpen);
    QCOMPARE(f.rows(QString::fromLatin1(paymentColumns)), QStringList{payment});
    QCOMPARE(f.rows(QStringLiteral("SELECT KWOTA, KWOTA_UREGULOWANA, DATA_POWSTANIA FROM ZALEGLOSC")), arrears);
    // The payment date goes to DATAZAP. GOTOWKA is 1 although the script never chose cash, so the
    // dialog books cash unless told otherwise, and that is also why number 1 is drawn.
    QCOMPARE(f.rows(QStringLiteral("SELECT WPLATA, DATAZAP, GOTOWKA FROM NALEZNOSC WHERE ID_NALEZNOSC = %1")
                        .arg(charges)),
             QStringList{QStringLiteral("300.00|%1|1").arg(date.toString(Qt::ISODate))});
    // The list was reopened: the row is settled now, so "Nierozliczone" drops it.
    QCOMPARE(w.SMDBGrid1->rowCount(), 0);

    QCOMPARE(f.printed.size(), 1);
    const QString text = pdfOf(f.printed.first());
    QVERIFY(text.contains(QStringLiteral("Potwierdzenie wpłaty")));
    QVERIFY(text.contains(QStringLiteral("Nr 1")));
    QVERIFY(text.contains(QStringLiteral("Wpłata: 300,00")));
    QVERIFY(text.contains(QStringLiteral("Słownie: trzysta złotych zero groszy")));
    QVERIFY(text.contains(QStringLiteral("Odpłatność za: Zofia Żak")));
    // Compared with a flag instead of just required, so the section must also be absent when no
    // interest was charged.
    QCOMPARE(text.contains(QStringLiteral("Rozliczenie odsetek")), interestPrinted);
    if (interestPrinted)
        QVERIFY(text.contains(QStringLiteral("10.01.2026 3 300,00 300,00 0,45")));
}

void TestRegistration::refund()
{
    PaymentsFixture f;
    // 320,00 was paid on a bill of 300,00, so 20,00 is to be given back.
    const qint64 charges = owing(f, QStringLiteral("320"));
    TPlatnosci &w = f.openWindow();
    w.CheckPotw->setChecked(true);
    QVERIFY(f.pick(QStringLiteral("Żak"))); // "Nierozliczone" lists the overpaid row
    QString prefilled;
    f.registerWith([&](TAddPlatnosc &d) {
        // Read before the script from pay runs, while the box still holds what the dialog filled
        // in. That script gets no amount, so the refund is booked with this very value.
        prefilled = d.EdKwota->text();
        pay(QDate(2026, 1, 13))(d);
    });
    QCOMPARE(prefilled, QStringLiteral("-20,00"));
    QCOMPARE(f.boxes.texts(), QStringList());
    // A refund is stored as a negative payment and takes a receipt number like any other cash
    // payment.
    QCOMPARE(f.rows(QStringLiteral("SELECT KWOTA, NRA FROM WPLATY")), QStringList{QStringLiteral("-20.00|1")});
    // 320 less 20 leaves the 300 that was owed.
    QCOMPARE(f.rows(QStringLiteral("SELECT WPLATA FROM NALEZNOSC WHERE ID_NALEZNOSC = %1").arg(charges)),
             QStringList{QStringLiteral("300.00")});
    // The date is past the due date, yet nothing is owed, so no arrears may be recorded.
    QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) FROM ZALEGLOSC")), QStringList{QStringLiteral("0")});
    QCOMPARE(f.printed.size(), 1);
    const QString text = pdfOf(f.printed.first());
    // The sign does not appear in print: the heading changes to a payout and the amount is shown
    // as 20,00.
    QVERIFY(text.contains(QStringLiteral("Potwierdzenie wypłaty")));
    QVERIFY(text.contains(QStringLiteral("Wypłata: 20,00")));
    QVERIFY(text.contains(QStringLiteral("Słownie: dwadzieścia złotych zero groszy")));
}

void TestRegistration::confirmationChoice_data()
{
    QTest::addColumn<bool>("standard");
    QTest::addColumn<bool>("detailed");
    // A phrase by which the expected form is recognised; empty means that nothing may be printed.
    QTest::addColumn<QString>("printed");
    QTest::newRow("none") << false << false << QString();
    QTest::newRow("standardowe") << true << false << "Odpłatność za:";
    QTest::newRow("szczegółowe") << false << true << "Nr pokwitowania";
}

void TestRegistration::confirmationChoice()
{
    QFETCH(bool, standard);
    QFETCH(bool, detailed);
    QFETCH(QString, printed);
    PaymentsFixture f;
    owing(f);
    TPlatnosci &w = f.openWindow();
    w.CheckPotw->setChecked(standard);
    w.CheckPotwSzczeg->setChecked(detailed);
    QVERIFY(f.pick(QStringLiteral("Żak")));
    // Less than the 300,00 owed, so the amount in words below must come from the payment and not
    // from the bill.
    f.registerWith(pay(QDate(2026, 1, 10), false, QStringLiteral("250")));
    QCOMPARE(f.printed.size(), printed.isEmpty() ? 0 : 1);
    if (printed.isEmpty())
        return;
    // The page text is taken from the document itself, without going through a PDF, and keeps its
    // line breaks.
    const QString text = f.printed.first().pageText(0);
    QVERIFY(text.contains(printed));
    QVERIFY(text.contains(QStringLiteral("dwieście pięćdziesiąt złotych zero groszy")));
    if (detailed) {
        // The charges row as the registration left it: 300,00 to pay, nothing carried.
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Each value stands on the line after its label. If the label is missing, indexOf gives -1
        // and the first line is compared instead, so the check fails without reading out of range.
        QCOMPARE(lines.value(lines.indexOf(QStringLiteral("Bieżąca")) + 1), QStringLiteral("300,00"));
        QCOMPARE(lines.value(lines.indexOf(QStringLiteral("Nr pokwitowania")) + 1), QStringLiteral("1"));
        QCOMPARE(lines.value(lines.indexOf(QStringLiteral("Należność za:")) + 1), QStringLiteral("Styczeń"));
    }
}

void TestRegistration::correctionUndoesOldSettlement()
{
    PaymentsFixture f;
    const qint64 charges = owing(f);
    f.openWindow();
    QVERIFY(f.pick(QStringLiteral("Żak")));
    // Three days late: this settles the whole 300,00 and charges 0,45, which the correction has to
    // take back.
    f.registerWith(pay(QDate(2026, 1, 13)));
    QCOMPARE(f.rows(QStringLiteral("SELECT KWOTA_UREGULOWANA FROM ZALEGLOSC")), QStringList{QStringLiteral("300.00")});

    // The review list's row of the payment, as the review window lists it.
    PaymentReviewFilter review;
    review.month = 1;
    review.year = 2026;
    // Must be read after the first payment is booked, as the correction starts from this listed
    // row.
    const QList<ListedPaymentRow> listed = DB->data().payments().reviewList(review);
    QCOMPARE(listed.size(), 1);
    PaymentOpening correction;
    correction.mode = PaymentMode::Correction;
    correction.listed = listed.first();
    correction.month = 1;
    correction.year = 2026;
    bool refreshed = false;
    // The script is queued by hand, since a correction is opened with showFor and not through
    // registerWith. It has to be in the queue before the dialog opens.
    f.scripts.append([](TAddPlatnosc &dlg) {
        dlg.EdData->setDate(QDate(2026, 1, 12));
        dlg.EdKwota->setText(QStringLiteral("200"));
        dlg.Gotowka->setChecked(true);
        dlg.ZapiszBut->click();
    });
    // The callback is how the calling window learns that it must reload its list.
    AddPlatnosc->showFor(correction, [&] { refreshed = true; });

    QCOMPARE(f.boxes.texts(), QStringList());
    QVERIFY(refreshed);
    // The old coverage went back and the new payment settled two days.
    QCOMPARE(f.rows(QStringLiteral("SELECT KWOTA, KWOTA_UREGULOWANA FROM ZALEGLOSC")),
             QStringList{QStringLiteral("300.00|200.00")});
    // 200,00 at 0,05 % a day for the 2 days up to 12 January is 0,20. A single row also shows that
    // the old 0,45 is gone.
    QCOMPARE(f.rows(QStringLiteral("SELECT KWOTA, KWOTA_POKRYCIA, DNI_ZAL FROM ODSETKI")),
             QStringList{QStringLiteral("0.20|200.00|2")});
    // The corrected payment keeps its receipt number 1.
    QCOMPARE(f.rows(QStringLiteral("SELECT KWOTA, DNI, ODSETKI, NRA FROM WPLATY")),
             QStringList{QStringLiteral("200.00|2|0.20|1")});
    // The old amount out, the new one in.
    QCOMPARE(f.rows(QStringLiteral("SELECT WPLATA FROM NALEZNOSC WHERE ID_NALEZNOSC = %1").arg(charges)),
             QStringList{QStringLiteral("200.00")});
    QCOMPARE(f.printed.size(), 0); // a correction prints nothing
}

void TestRegistration::failureLeavesNothing_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QStringList>("messages");
    // Fires on commits but objects only when a payment of 123,45 exists, so other commits pass and
    // the failure comes at the very end, after the rows were written.
    QTest::newRow("commit refused")
        << "CREATE TRIGGER T_REFUSE ON TRANSACTION COMMIT AS BEGIN "
           "IF (EXISTS(SELECT 1 FROM WPLATY WHERE KWOTA = 123.45)) THEN EXCEPTION E_REFUSE; END"
        << QStringList{QStringLiteral("Błąd zapisu danych do bazy.")};
    // Fails inside the booking instead, when the interest of the late payment is inserted.
    QTest::newRow("interest row refused")
        << "CREATE TRIGGER T_REFUSE FOR ODSETKI BEFORE INSERT AS BEGIN EXCEPTION E_REFUSE; END"
        << QStringList{QStringLiteral("Płatność nie została zapisana.\n\nBaza danych zgłosiła błąd.\n")};
}

void TestRegistration::failureLeavesNothing()
{
    QFETCH(QString, trigger);
    QFETCH(QStringList, messages);
    PaymentsFixture f;
    const qint64 charges = owing(f);
    Connection &c = DB->IBD;
    // The exception is created and committed first, because the triggers refer to it by name.
    c.executeImmediate(QStringLiteral("CREATE EXCEPTION E_REFUSE 'refused'"));
    c.commit();
    c.executeImmediate(trigger);
    c.commit();

    TPlatnosci &w = f.openWindow();
    w.CheckPotw->setChecked(true);
    QVERIFY(f.pick(QStringLiteral("Żak")));
    // The amount is the one the commit trigger looks for, and the date is late, so that the
    // interest trigger has a row to refuse.
    f.registerWith(pay(QDate(2026, 1, 13), false, QStringLiteral("123,45")));

    QCOMPARE(f.boxes.texts().size(), 1);
    // Only the beginning is compared, as the text reported by the database may follow it.
    QVERIFY2(f.boxes.lastText().startsWith(messages.first()), qPrintable(f.boxes.lastText()));
    QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) FROM WPLATY")), QStringList{QStringLiteral("0")});
    QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) FROM ZALEGLOSC")), QStringList{QStringLiteral("0")});
    QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) FROM ODSETKI")), QStringList{QStringLiteral("0")});
    // Both columns are as seeded: nothing paid and no payment date.
    QCOMPARE(f.rows(QStringLiteral("SELECT WPLATA, DATAZAP FROM NALEZNOSC WHERE ID_NALEZNOSC = %1").arg(charges)),
             QStringList{QStringLiteral("0.00|null")});
    // The dialog stays open with what was typed, and nothing is printed.
    QVERIFY(f.stayedOpen);
    QCOMPARE(AddPlatnosc->EdKwota->text(), QStringLiteral("123,45"));
    QCOMPARE(f.printed.size(), 0);
}

void TestRegistration::changedByAnotherWorkstation()
{
    PaymentsFixture f;
    const qint64 charges = owing(f);
    f.openWindow();
    QVERIFY(f.pick(QStringLiteral("Żak")));
    // The window has read the row with 0,00 paid by the time this script runs. The other
    // connection then commits 100,00, so the save meets a row that no longer matches what was
    // read.
    f.registerWith([&](TAddPlatnosc &d) {
        // Another workstation books 100,00 on the row while the dialog is open.
        Connection other;
        other.setDatabaseName(f.db.path());
        Query q(&other, QStringLiteral("other"));
        q.setSql(QStringLiteral("UPDATE NALEZNOSC SET WPLATA = 100 WHERE ID_NALEZNOSC = :ID"));
        q.setParam(QStringLiteral("ID"), charges);
        q.exec();
        other.commit();
        pay(QDate(2026, 1, 13))(d);
    });
    QCOMPARE(f.boxes.texts(),
             QStringList{QStringLiteral("Dane tej płatności zostały w międzyczasie zmienione na innym stanowisku. "
                                        "Płatność nie została zapisana; zamknij okno, odśwież listę i wprowadź ją "
                                        "ponownie.")});
    QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) FROM WPLATY")), QStringList{QStringLiteral("0")});
    // The other workstation's 100,00 must survive; a save built on the old 0,00 would overwrite
    // it.
    QCOMPARE(f.rows(QStringLiteral("SELECT WPLATA FROM NALEZNOSC")), QStringList{QStringLiteral("100.00")});
    QVERIFY(f.stayedOpen);
}

// While another workstation writes the person's charges row, or charges a
// month of the person's type, the payment is refused with what is going on,
// and nothing of it is written.
void TestRegistration::anotherWorkstationAtWork_data()
{
    QTest::addColumn<QString>("otherStatement");
    QTest::addColumn<QString>("message");
    // The update changes no value, but its uncommitted transaction holds the row, just as a real
    // save in progress would.
    QTest::newRow("saving the charges row")
        << "UPDATE NALEZNOSC SET DATAPL = DATAPL"
        << "Na innym stanowisku trwa właśnie zapis płatności lub należności tej osoby. Płatność nie została "
           "zapisana; spróbuj ponownie za chwilę.\n\nKomunikat bazy danych:\n";
    // Locking the USTAW row of type 1 stands for the billing of that type, so the payment is
    // refused even though nobody touches the charges row.
    QTest::newRow("charging a month of the type")
        << "SELECT GR FROM USTAW WHERE GR = 1 WITH LOCK"
        << "Na innym stanowisku trwa właśnie naliczanie miesiąca, naliczanie odsetek („Nalicz wszystkim”) albo zapis "
           "płatności dla grupy tej osoby. Płatność nie została zapisana; spróbuj ponownie po zakończeniu "
           "naliczania.";
}

void TestRegistration::anotherWorkstationAtWork()
{
    QFETCH(QString, otherStatement);
    QFETCH(QString, message);
    PaymentsFixture f;
    owing(f);
    // A short wait, so that the payment gives up soon; the lock is not released until the dialog
    // is done.
    setBillingLockWait(200);
    f.openWindow();
    QVERIFY(f.pick(QStringLiteral("Żak")));
    Connection other;
    other.setDatabaseName(f.db.path());
    {
        // The query ends with this block, before its connection is rolled back. The locks belong
        // to the transaction, so they hold for the whole of registerWith.
        Query q(&other, QStringLiteral("other"));
        q.setSql(otherStatement);
        // A select has to be opened to take its lock, while an update is executed.
        if (otherStatement.startsWith(QLatin1String("SELECT")))
            q.open();
        else
            q.exec();
        f.registerWith(pay(QDate(2026, 1, 13), false, QStringLiteral("100")));
    }
    other.rollback();
    setBillingLockWait(4000);

    QCOMPARE(f.boxes.texts().size(), 1);
    QVERIFY2(f.boxes.lastText().startsWith(message), qPrintable(f.boxes.lastText()));
    QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) FROM WPLATY")), QStringList{QStringLiteral("0")});
    QCOMPARE(f.rows(QStringLiteral("SELECT WPLATA FROM NALEZNOSC")), QStringList{QStringLiteral("0.00")});
    QVERIFY(f.stayedOpen);
}

// Another workstation opens and charges February, which carries Zofia's unpaid
// January: before the payments window is opened, after it has read its rows,
// or while the payment waits for the billing of the type. A payment of January
// that the window could not know to be carried on is refused, nothing of it
// written; one whose February was there before is booked, with a warning.
void TestRegistration::laterMonthCharged_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("paid"); // January's WPLATA afterwards
    // Shared by the two cases in which February appears after the window has read its rows: the
    // clerk could not have known of it, so the payment is refused.
    const QString refused = QStringLiteral(
        "Na innym stanowisku naliczono w międzyczasie miesiąc luty 2026 tej osoby, do którego przeniesiono już jej "
        "saldo. Płatność nie została zapisana; zarejestruj ją za luty 2026.");
    // Here February was visible from the start, so the payment is booked and the box only warns
    // that the carried balance does not include it.
    QTest::newRow("before the window was opened")
        << "before"
        << "Miesiąc luty 2026 tej osoby był już naliczony: przeniesione do niego saldo nie obejmuje tej wpłaty "
           "(120,00 zł)."
        << "120.00";
    QTest::newRow("after the window read its rows") << "after" << refused << "0.00";
    QTest::newRow("while the payment waited") << "waiting" << refused << "0.00";
}

void TestRegistration::laterMonthCharged()
{
    QFETCH(QString, when);
    QFETCH(QString, message);
    QFETCH(QString, paid);
    PaymentsFixture f;
    const qint64 charges = owing(f);
    const qint64 zofia = f.rows(QStringLiteral("SELECT ID_DZIECI FROM NALEZNOSC")).first().toLongLong();
    // The other workstation's run: the billing of the type, then February's row.
    Connection other;
    other.setDatabaseName(f.db.path());
    Query lock(&other, QStringLiteral("lock"));
    lock.setSql(QStringLiteral("SELECT GR FROM USTAW WHERE GR = 1 WITH LOCK"));
    Query february(&other, QStringLiteral("february"));
    // February carries the unpaid 300 of January in ZAL and adds 300 of its own, hence 600 in all.
    february.setSql(QStringLiteral("INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, ODCH, ZAL, RAZEMPL, WPLATA) "
                                   "VALUES (:ID, 2, 2026, 0, 300, 600, 0)"));
    february.setParam(QStringLiteral("ID"), zofia);
    // Takes the lock and writes February but does not commit. Closing the lock query does not free
    // the row, which stays locked until the transaction ends, so each case decides itself when the
    // payment can see the result.
    auto charge = [&] {
        lock.open();
        lock.close();
        february.exec();
    };
    if (when == QLatin1String("before")) {
        charge();
        other.commit();
    }
    f.openWindow();
    QVERIFY(f.pick(QStringLiteral("Żak")));
    // Must be well above the 300 ms after which the other side commits, or the payment would give
    // up waiting and show the message about a busy workstation instead.
    setBillingLockWait(10000);
    f.registerWith([&](TAddPlatnosc &d) {
        // The window has its rows already and the dialog is open, but nothing has been saved yet.
        if (when == QLatin1String("after")) {
            charge();
            other.commit();
        }
        if (when != QLatin1String("waiting")) {
            pay(QDate(2026, 1, 13), true, QStringLiteral("120"))(d);
            return;
        }
        charge();
        // The save below blocks this thread while it waits for the lock, so the commit that frees
        // it has to come from another one.
        std::thread commitSoon([&] {
            QThread::msleep(300);
            other.commit();
        });
        pay(QDate(2026, 1, 13), true, QStringLiteral("120"))(d);
        // Joined before the script returns, because the thread uses the connection by reference
        // and no other thread may use it at the same time.
        commitSoon.join();
    });
    setBillingLockWait(4000);

    QCOMPARE(f.boxes.texts(), QStringList{message});
    QCOMPARE(f.rows(QStringLiteral("SELECT WPLATA FROM NALEZNOSC WHERE ID_NALEZNOSC = %1").arg(charges)),
             QStringList{paid});
    // A refusal is recognised by January's WPLATA staying 0.00; the payments table must then be
    // empty, and otherwise hold the one payment.
    QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) FROM WPLATY")),
             QStringList{paid == QLatin1String("0.00") ? QStringLiteral("0") : QStringLiteral("1")});
    QCOMPARE(f.stayedOpen, paid == QLatin1String("0.00"));
}

void TestRegistration::carriedBalanceCountedOnce()
{
    PaymentsFixture f;
    const qint64 charges = owing(f);
    // 50,00 carried in: the total to pay already holds it.
    Query q(&DB->IBD, QStringLiteral("set"));
    // The carried 50 is split into 30 of fixed fee and 20 of meals, and the total is raised to 350
    // to hold it.
    q.setSql(QStringLiteral("UPDATE NALEZNOSC SET ZAL = 50, STALAZAL = 30, ZYWZAL = 20, RAZEMPL = 350 "
                            "WHERE ID_NALEZNOSC = :ID"));
    q.setParam(QStringLiteral("ID"), charges);
    q.exec();
    DB->IBD.commit();
    f.openWindow();
    QVERIFY(f.pick(QStringLiteral("Żak")));
    f.registerWith(pay(QDate(2026, 1, 13)));
    QCOMPARE(f.boxes.texts(), QStringList());
    // Adding ZAL to the total once more would record 400 here.
    QCOMPARE(f.rows(QStringLiteral("SELECT KWOTA, KWOTA_UREGULOWANA FROM ZALEGLOSC")),
             QStringList{QStringLiteral("350.00|350.00")});
    // Each part takes its share of the carried balance: 200 + 30 = 230 and 100 + 20 = 120.
    QCOMPARE(f.rows(QStringLiteral("SELECT KWOTA, DNI, WPLATASTALA, WPLATAZYW FROM WPLATY")),
             QStringList{QStringLiteral("350.00|3|230.00|120.00")});
}

void TestRegistration::recordedArrearsNotRecordedAgain_data()
{
    QTest::addColumn<bool>("chargedLater");    // "Z dołu"
    QTest::addColumn<QString>("paidBefore");   // WPLATA of the row before this payment
    QTest::addColumn<QString>("carriedIn");    // ZAL of the row
    // The last field is the number of days a close has charged interest for; 0 means that no
    // interest was charged on the record.
    QTest::addColumn<QStringList>("recorded"); // "KWOTA|KWOTA_UREGULOWANA|DATA_POWSTANIA|closed" already there
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QStringList>("arrears");  // "KWOTA|KWOTA_UREGULOWANA|DATA_POWSTANIA" afterwards
    // December's 50,00, carried in, is an open record already: the late payment
    // records January's own 300,00 only, and nothing stays open.
    QTest::newRow("an earlier month's arrears carried in")
        << false << "0" << "50" << QStringList{"50|0|2025-12-10|0"} << "350"
        << QStringList{"50.00|50.00|2025-12-10", "300.00|300.00|2026-01-10"};
    // An earlier late payment recorded January's 300,00; a close moved its date
    // to 20 January since: still January's record, not recorded a second time.
    QTest::newRow("recorded by an earlier payment, moved on by a close")
        << false << "100" << "0" << QStringList{"300|100|2026-01-20|10"} << "200"
        << QStringList{"300.00|300.00|2026-01-20"};
    // "Z dołu", December paid up: of January's records the one a close charged
    // interest on stays (its interest is billed), the one nothing was charged
    // on goes as before.
    QTest::newRow("Z dołu: a charged record stays when the month before is paid up")
        << true << "0" << "0" << QStringList{"20|0|2025-11-10|0", "40|0|2025-12-10|7"} << "300"
        << QStringList{"40.00|40.00|2025-12-10", "260.00|260.00|2026-01-10"};
}

// A payment records as arrears only what the person's open records do not
// hold already, and never a second record of a due date, however far a close
// moved the first; records a charge was made on stay.
void TestRegistration::recordedArrearsNotRecordedAgain()
{
    QFETCH(bool, chargedLater);
    QFETCH(QString, paidBefore);
    QFETCH(QString, carriedIn);
    QFETCH(QStringList, recorded);
    QFETCH(QString, amount);
    QFETCH(QStringList, arrears);
    PaymentsFixture f;
    const qint64 charges = owing(f, paidBefore);
    // RAZEMPL has to rise together with ZAL, since the total includes what is carried in. The
    // single arg call for carriedIn fills both places of %1.
    runSql(QStringLiteral("UPDATE NALEZNOSC SET ZAL = %1, RAZEMPL = RAZEMPL + %1 WHERE ID_NALEZNOSC = %2")
               .arg(carriedIn)
               .arg(charges));
    const qint64 person = f.rows(QStringLiteral("SELECT ID_DZIECI FROM DZIECI")).first().toLongLong();
    const qint64 january = f.rows(QStringLiteral("SELECT ID_MIESIACP FROM MIESIACP")).first().toLongLong();
    for (const QString &r : recorded) {
        const QStringList v = r.split(QLatin1Char('|'));
        const qint64 arrear = f.seed.arrear(person, january, v[0], v[1], QDate::fromString(v[2], Qt::ISODate));
        // Records with days get an interest row such as a close leaves behind. In the third case
        // this is the only thing that tells the 40, which stays, from the 20, which goes.
        if (v[3] != QLatin1String("0")) {
            InterestRow close;
            close.ID_ZALEGLOSC = arrear;
            // 0 means that the interest belongs to no payment.
            close.ID_WPLATY = 0;
            close.KWOTA = Decimal::fromDouble(1.5, 2);
            close.OPROCENTOWANIE = Decimal::fromDouble(0.05, 4);
            // Interest was charged on what was still open: 300 less 100 gives 200 in the second
            // case.
            close.KWOTA_POKRYCIA = Decimal::fromDouble(v[0].toDouble() - v[1].toDouble(), 2);
            close.DNI_ZAL = v[3].toInt();
            close.ID_NALEZNOSC = charges;
            f.seed.interest(close);
        }
    }
    PaymentRules rules;
    rules.chargeCurrentMonth = chargedLater;
    // The 0 says that this is a new payment; the id of an existing one would correct it. The
    // result is the payment's id, so zero counts as failure. The date is later than the dates of
    // all seeded records.
    QVERIFY(bookTransfer(charges, amount.toFloat(), QDate(2026, 1, 21), 0, rules));
    // Ordered by id, so seeded records that remain come first and the one added by the payment
    // last. In the third case the kept 40 leaves 260 of the 300 to record.
    QCOMPARE(f.rows(QStringLiteral("SELECT KWOTA, KWOTA_UREGULOWANA, DATA_POWSTANIA FROM ZALEGLOSC "
                                   "ORDER BY ID_ZALEGLOSC")),
             arrears);
}

void TestRegistration::arrearsStayWithinWhatIsOwed_data()
{
    QTest::addColumn<bool>("chargedLater"); // "Z dołu"
    QTest::addColumn<QString>("february"); // RAZEMPL of February's row, carrying January's; empty: no row
    // The last field is the month whose billing the record belongs to, 1 or 2.
    QTest::addColumn<QStringList>("recorded"); // "KWOTA|DATA_POWSTANIA|month" a month's run recorded
    // "pay MONTH AMOUNT DATE", "correct N AMOUNT DATE", "delete N": N the Nth payment booked
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("arrears"); // "KWOTA|KWOTA_UREGULOWANA|DATA_POWSTANIA" afterwards
    // The second payment found nothing open; with the first gone it covers
    // what the first gives back.
    QTest::newRow("a payment that settled nothing, an earlier one deleted")
        << false << "" << QStringList{"300|2026-01-10|1"}
        << QStringList{"pay 1 300 2026-01-20", "pay 1 50 2026-01-25", "delete 1"}
        << QStringList{"300.00|50.00|2026-01-10"};
    // Arrears are settled oldest first whichever row pays them: February's
    // payment settles again behind January's, corrected, and gives back only
    // what it covered then.
    QTest::newRow("a payment on a later row, an earlier one corrected")
        << false << "300" << QStringList{"300|2026-01-10|1"}
        << QStringList{"pay 1 200 2026-01-20", "pay 2 150 2026-02-05", "correct 1 250 2026-01-20", "delete 2"}
        << QStringList{"300.00|250.00|2026-01-10"};
    // February's bill carried January's debt and is paid up: a late payment
    // on January's row records none of it again.
    QTest::newRow("an older row paid after the later bill was paid")
        << false << "500" << QStringList{} << QStringList{"pay 2 500 2026-02-20", "pay 1 100 2026-03-01"}
        << QStringList{"500.00|500.00|2026-02-10"};
    // "Z dołu": January, carried into February's record and paid there, is no
    // debt of its own any more, though nothing was paid on its row.
    QTest::newRow("Z dołu: the month before paid on the later bill")
        << true << "500" << QStringList{"500|2026-02-10|2"}
        << QStringList{"pay 2 450 2026-02-16", "pay 2 30 2026-02-24"} << QStringList{"500.00|480.00|2026-02-10"};
}

// A person's open arrears never add up to more than his latest bill leaves to
// pay, whatever order payments come, go or change in.
void TestRegistration::arrearsStayWithinWhatIsOwed()
{
    QFETCH(bool, chargedLater);
    QFETCH(QString, february);
    QFETCH(QStringList, recorded);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, arrears);
    PaymentsFixture f;
    // Charges rows by month number, so that a step can name its row by the month alone.
    QHash<int, qint64> rowOf{{1, owing(f)}};
    const qint64 person = f.rows(QStringLiteral("SELECT ID_DZIECI FROM DZIECI")).first().toLongLong();
    // Read while January is the only billing month; after February is seeded the first row would
    // no longer be certain.
    QHash<int, qint64> monthOf{{1, f.rows(QStringLiteral("SELECT ID_MIESIACP FROM MIESIACP")).first().toLongLong()}};
    if (!february.isEmpty()) {
        BillingMonthRow m;
        m.DATAPL = QDate(2026, 2, 10);
        monthOf.insert(2, f.seed.month(1, 2, 2026, QStringLiteral("0.05"), m));
        f.seed.monthPlan(person, 2, 2026);
        ChargesRow row;
        row.STALAPL = amount(QStringLiteral("200"));
        // The row's own fee is 200 and the rest is carried in: a total of 300 carries 100, a total
        // of 500 carries all of January's 300.
        row.ZAL = amount(QString::number(february.toInt() - 200));
        row.WPLATA = amount(QStringLiteral("0"));
        rowOf.insert(2, f.seed.charges(person, 2, 2026, QStringLiteral("0"), february, row));
    }
    for (const QString &r : recorded) {
        const QStringList v = r.split(QLatin1Char('|'));
        f.seed.arrear(person, monthOf.value(v[2].toInt()), v[0], QStringLiteral("0"),
                      QDate::fromString(v[1], Qt::ISODate));
    }
    PaymentRules rules;
    rules.chargeCurrentMonth = chargedLater;
    QList<qint64> booked;
    // Corrections and deletions name only the payment, so the month it was booked on is remembered
    // here.
    QHash<qint64, int> monthOfPayment;
    for (const QString &step : steps) {
        const QStringList w = step.split(QLatin1Char(' '));
        if (w[0] == QLatin1String("pay")) {
            // The 0 books a new payment. Its id is appended, so the order of the list is the order
            // in which the steps count payments.
            booked << bookTransfer(rowOf.value(w[1].toInt()), w[2].toFloat(), QDate::fromString(w[3], Qt::ISODate), 0,
                                   rules);
            QVERIFY2(booked.last(), qPrintable(step));
            monthOfPayment.insert(booked.last(), w[1].toInt());
            continue;
        }
        // Steps count payments from 1, the list from 0.
        const qint64 id = booked.at(w[1].toInt() - 1);
        const int month = monthOfPayment.value(id);
        if (w[0] == QLatin1String("correct")) {
            // Passing the id replaces that payment in place, so the list needs no change. In the
            // second case 200 and then 100 of the 150 settle the arrear; raising the first to 250
            // leaves 50 for the second, and deleting the second gives back those 50 only.
            QVERIFY2(bookTransfer(rowOf.value(month), w[2].toFloat(), QDate::fromString(w[3], Qt::ISODate), id, rules),
                     qPrintable(step));
            continue;
        }
        DataModules &data = DB->data();
        PaymentReviewFilter filter;
        filter.month = month;
        filter.year = 2026;
        // deletePayment takes a row as the review list gives it, so the payment is looked up in
        // the list of its month.
        const QList<ListedPaymentRow> listed = data.payments().reviewList(filter);
        const auto it =
            std::find_if(listed.cbegin(), listed.cend(), [&](const ListedPaymentRow &l) { return l.ID_WPLATY == id; });
        QVERIFY2(it != listed.cend(), qPrintable(step));
        // The later charges are read right before the deletion, so February counts as known. The
        // commit is left to the caller.
        deletePayment(data, *it, laterChargesSeen(data, month, 2026));
        QVERIFY(DB->commitWork());
    }
    QCOMPARE(f.rows(QStringLiteral("SELECT KWOTA, KWOTA_UREGULOWANA, DATA_POWSTANIA FROM ZALEGLOSC "
                                   "ORDER BY ID_ZALEGLOSC")),
             arrears);
}

void TestRegistration::noBillingMonthNoArrears()
{
    PaymentsFixture f;
    owing(f);
    // The person's group is a nursery one, whose January was never opened.
    Query q(&DB->IBD, QStringLiteral("set"));
    // Only type 1 has a January in MIESIACP, so after this the person's type has no due date and
    // no interest rate to work with.
    q.setSql(QStringLiteral("UPDATE GRUPA SET TYP = 2"));
    q.exec();
    DB->IBD.commit();
    f.openWindow();
    QVERIFY(f.pick(QStringLiteral("Żak")));
    f.registerWith(pay(QDate(2026, 1, 13)));
    QCOMPARE(f.boxes.texts(), QStringList());
    // Without a due date a payment cannot be late: it is booked in full with 0 days.
    QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) FROM ZALEGLOSC")), QStringList{QStringLiteral("0")});
    QCOMPARE(f.rows(QStringLiteral("SELECT KWOTA, DNI, ODSETKI FROM WPLATY")),
             QStringList{QStringLiteral("300.00|0|0.00")});
}

void TestRegistration::previousMonthUnpaidQuestion()
{
    PaymentsFixture f;
    owing(f);
    const qint64 person = f.rows(QStringLiteral("SELECT ID_DZIECI FROM DZIECI")).first().toLongLong();
    // An unpaid bill for the month before, across the turn of the year. Without this row the
    // question would not come up.
    f.seed.charges(person, 12, 2025, QStringLiteral("0"), QStringLiteral("300"));
    f.openWindow();
    QVERIFY(f.pick(QStringLiteral("Żak")));
    // The answer is set before the dialog is run, as the question appears while the script is
    // saving.
    f.boxes.answer(MsgNo);
    f.registerWith(pay(QDate(2026, 1, 13)));
    QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Czy na pewno chcesz zarejestrować tą płatność? Nie ma "
                                                         "wpłaty za poprzedni miesiąc.")});
    QCOMPARE(f.boxes.lastCaption(), QStringLiteral("Ostrzeżenie"));
    QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) FROM WPLATY")), QStringList{QStringLiteral("0")});

    // Drops the first question and its answer before the same payment is tried again with yes.
    f.boxes.clear();
    f.boxes.answer(MsgYes);
    f.registerWith(pay(QDate(2026, 1, 13)));
    QCOMPARE(f.rows(QStringLiteral("SELECT KWOTA FROM WPLATY")), QStringList{QStringLiteral("300.00")});
}

// The amount as the one reader of number boxes takes it; what it refuses
// leaves the dialog open and nothing booked.
void TestRegistration::amountReadOneWay_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("stored"); // empty: refused with the message
    QTest::addColumn<QString>("message");
    const QString none = QStringLiteral("Brak kwoty wpłaty lub kwota jest równa 0");
    const QString noNumber = QStringLiteral("Pole „Kwota”: '%1' nie jest poprawną liczbą.");
    QTest::newRow("zero") << "0" << QString() << none;
    QTest::newRow("zero with decimals") << "0,00" << QString() << none;
    QTest::newRow("full stop") << "120.5" << "120.50" << QString();
    // A blank is accepted where it separates thousands, and one decimal is filled up to two:
    // 1200.50.
    QTest::newRow("thousands blank") << "1 200,5" << "1200.50" << QString();
    QTest::newRow("three decimals") << "12,345" << QString()
                                    << "Pole „Kwota”: '12,345' ma za dużo miejsc po przecinku. To pole przyjmuje "
                                       "najwyżej 2 miejsca po przecinku.";
    // The third decimal is 0, so dropping it loses nothing and the amount passes, unlike 12,345
    // above.
    QTest::newRow("zeros beyond the grosz") << "12,340" << "12.34" << QString();
    // The blank does not separate a group of three digits, so the text is refused rather than read
    // as 100.
    QTest::newRow("misplaced blank") << "1 00" << QString() << noNumber.arg("1 00");
    QTest::newRow("word") << "sto" << QString() << noNumber.arg("sto");
    QTest::newRow("lone comma") << "," << QString() << noNumber.arg(",");
}

void TestRegistration::amountReadOneWay()
{
    QFETCH(QString, amount);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    PaymentsFixture f;
    owing(f);
    f.openWindow();
    QVERIFY(f.pick(QStringLiteral("Żak")));
    f.registerWith(pay(QDate(2026, 1, 13), false, amount));
    // An empty stored value marks a refusal. One message is expected, and the dialog must stay
    // open for the amount to be put right.
    if (stored.isEmpty()) {
        QCOMPARE(f.boxes.texts(), QStringList{message});
        QCOMPARE(f.boxes.lastCaption(), QStringLiteral("Błąd"));
        QVERIFY(f.stayedOpen);
        QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) FROM WPLATY")), QStringList{QStringLiteral("0")});
    } else {
        QCOMPARE(f.rows(QStringLiteral("SELECT KWOTA FROM WPLATY")), QStringList{stored});
    }
}

void TestRegistration::interestOnlyAmount()
{
    PaymentsFixture f;
    const qint64 charges = owing(f);
    Query q(&DB->IBD, QStringLiteral("set"));
    // The interest of 12 consists of 8 on the fixed fee and 4 on meals, and the total rises from
    // 300 to 312 to include it.
    q.setSql(QStringLiteral("UPDATE NALEZNOSC SET ODSETKIPL = 12, ODSETSTAL = 8, ODSETZYW = 4, RAZEMPL = 312 "
                            "WHERE ID_NALEZNOSC = :ID"));
    q.setParam(QStringLiteral("ID"), charges);
    q.exec();
    DB->IBD.commit();
    settingsInForce().interestCurrentMonth = true;
    f.openWindow();
    QVERIFY(f.pick(QStringLiteral("Żak")));
    QStringList amounts;
    f.registerWith([&](TAddPlatnosc &d) {
        amounts << d.EdKwota->text();
        // click acts as a user would: it changes the tick and also emits clicked, which setChecked
        // does not.
        d.CheckOds->click();
        amounts << d.EdKwota->text();
        d.CheckOds->click();
        amounts << d.EdKwota->text();
        // The third click leaves the box ticked, so the script from pay, which sets no amount,
        // saves 12,00.
        d.CheckOds->click();
        pay(QDate(2026, 1, 10))(d);
    });
    QCOMPARE(amounts, (QStringList{QStringLiteral("312,00"), QStringLiteral("12,00"), QStringLiteral("312,00")}));
    // The payment is split as the interest is, 8 and 4, and not in the proportion 200 to 100 of
    // the fees.
    QCOMPARE(f.rows(QStringLiteral("SELECT KWOTA, TYLKOODS, WPLATASTALA, WPLATAZYW FROM WPLATY")),
             QStringList{QStringLiteral("12.00|1|8.00|4.00")});
    QVERIFY(!AddPlatnosc->CheckOds->isChecked()); // unticked after saving
}

void TestRegistration::payeeOfEachType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("secondRowFilled"); // false: an institution that runs only a kindergarten
    QTest::addColumn<QStringList>("payee");    // the standard confirmation's payee block
    QTest::addColumn<QString>("institution");  // "Nazwa placówki:" of the detailed one
    // The four lines come from row 1 of PLACOWKA: NAZWAP, ULP, KODP with MIEJSCOWOSCP, and NRB.
    const QStringList first{QStringLiteral("Przedszkole Miejskie nr 5"), QStringLiteral("ul. Różana 2"),
                            QStringLiteral("00-002 Łódź"), QStringLiteral("11 1111")};
    const QStringList second{QStringLiteral("Żłobek Maluch sp. z o.o."), QStringLiteral("Polna 3"),
                             QStringLiteral("00-003 Kraków"), QStringLiteral("44 4444")};
    const QString kindergarten = QStringLiteral("Przedszkole Słoneczko");
    const QString nursery = QStringLiteral("Żłobek Maluch");
    // The payee and the institution are chosen separately: once row 2 is filled it is the payee
    // for every type, while the name on the detailed form still follows the type of the child.
    QTest::newRow("kindergarten child") << 1 << true << second << kindergarten;
    QTest::newRow("nursery child") << 2 << true << second << nursery;
    // An employee has type -1 and gets the institution name of row 2, as a nursery child does.
    QTest::newRow("employee") << -1 << true << second << nursery;
    // With row 2 left unfilled, payee and name both fall back to row 1, whatever the type.
    QTest::newRow("kindergarten only: child") << 1 << false << first << kindergarten;
    QTest::newRow("kindergarten only: employee") << -1 << false << first << kindergarten;
    QTest::newRow("kindergarten only: second type") << 2 << false << first << kindergarten;
}

void TestRegistration::payeeOfEachType()
{
    QFETCH(int, type);
    QFETCH(bool, secondRowFilled);
    QFETCH(QStringList, payee);
    QFETCH(QString, institution);
    PaymentsFixture f;
    // NAZWA and NAZWAP differ on purpose, so a confirmation that takes the wrong one of them is
    // noticed.
    runSql(QStringLiteral("UPDATE PLACOWKA SET NAZWA = 'Przedszkole Słoneczko', NAZWAP = 'Przedszkole Miejskie nr 5', "
                          "ULP = 'ul. Różana 2', KODP = '00-002', MIEJSCOWOSCP = 'Łódź', NRB = '11 1111' "
                          "WHERE ID_PLACOWKA = 1"));
    if (secondRowFilled)
        runSql(QStringLiteral("UPDATE PLACOWKA SET NAZWA = 'Żłobek Maluch', NAZWAP = 'Żłobek Maluch sp. z o.o.', "
                              "ULP = 'Polna 3', KODP = '00-003', MIEJSCOWOSCP = 'Kraków', NRB = '44 4444' "
                              "WHERE ID_PLACOWKA = 2"));
    owingInGroup(f, januaryGroup(f, type), QStringLiteral("Zofia"), QStringLiteral("Żak"));
    f.openWindow().CheckPotw->setChecked(true);
    QVERIFY(f.pick(QStringLiteral("Żak")));
    f.registerWith(pay(QDate(2026, 1, 10)));
    QCOMPARE(f.boxes.texts(), QStringList());
    QCOMPARE(f.printed.size(), 1);

    // The block opens the page, before "Nr".
    QCOMPARE(f.printed.first().pageText(0).split(QLatin1Char('\n')).mid(0, 5), payee + QStringList{"Nr"});
    // Only the standard confirmation was switched on, so the detailed one is asked for directly
    // from the dialog, which still has the data of the saved payment.
    const QStringList detailed = AddPlatnosc->detailedConfirmation().pageText(0).split(QLatin1Char('\n'));
    QCOMPARE(detailed.value(detailed.indexOf(QStringLiteral("Nazwa placówki:")) + 1), institution);
}

void TestRegistration::descriptionOfANewPayment()
{
    PaymentsFixture f;
    // Made once and shared by both persons; owing would seed another January and another group
    // each time.
    const qint64 group = januaryGroup(f, 1);
    const qint64 zofia = owingInGroup(f, group, QStringLiteral("Zofia"), QStringLiteral("Żak"));
    const qint64 adam = owingInGroup(f, group, QStringLiteral("Adam"), QStringLiteral("Nowak"));
    f.openWindow().CheckPotw->setChecked(true);
    QStringList shown;
    auto payWith = [&](const QString &description) {
        // shown is captured by reference to collect the texts of both dialogs, while description
        // is copied, because the parameter is gone by the time the script runs.
        return [&shown, description](TAddPlatnosc &d) {
            // Read before the box is overwritten; this is what proves that the second dialog does
            // not start with the first one's text.
            shown << d.EdOpis->text();
            d.EdOpis->setText(description);
            pay(QDate(2026, 1, 10))(d);
        };
    };
    QVERIFY(f.pick(QStringLiteral("Żak")));
    f.registerWith(payWith(QStringLiteral("opłata za styczeń i luty")));
    QVERIFY(f.pick(QStringLiteral("Nowak")));
    f.registerWith(payWith(QString()));

    // Each payment's dialog opened empty; each keeps what was typed with it.
    QCOMPARE(shown, (QStringList{QString(), QString()}));
    QCOMPARE(f.boxes.texts(), QStringList());
    // A description left empty is stored as null and not as an empty text.
    QCOMPARE(f.rows(QStringLiteral("SELECT ID_NALEZNOSC, OPIS FROM WPLATY ORDER BY ID_WPLATY")),
             (QStringList{QStringLiteral("%1|opłata za styczeń i luty").arg(zofia), QStringLiteral("%1|null").arg(adam)}));
    QCOMPARE(f.printed.size(), 2);
    QVERIFY(pdfOf(f.printed.at(0)).contains(QStringLiteral("Dodatkowy opis: opłata za styczeń i luty")));
    QVERIFY(!pdfOf(f.printed.at(1)).contains(QStringLiteral("opłata za")));
}

// QTEST_MAIN creates the application object that the widgets need. The moc output is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestRegistration)
#include "test_registration.moc"
