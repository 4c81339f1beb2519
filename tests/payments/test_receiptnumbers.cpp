/*
 * Checks the number and the numbering year a payment gets in WPLATY, by running bookPayment and
 * drawReceiptNumber against a fixture database. Each test makes its own PaymentsFixture and lets
 * prepare seed one person with charges for December 2026 and January 2027. Most then fill the 2026
 * series through numbered before the payment under test is booked. The helpers reach the database
 * through the global DB, so the fixture has to exist first. One test goes through the payments
 * window, and the last opens a second connection to the same database file.
 */
#include "paymentsfixture.h"
#include "data/datamodules.h"
#include "payments/receiptnumbers.h"
#include "payments/registration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QtTest>

using Numbers = QVector<int>;

// Receipt numbers as the registration gives them: per year of the payment
// date, next or first free, on corrections, and between two workstations.
class TestReceiptNumbers : public QObject
{
    Q_OBJECT
private slots:
    void newPayment_data();
    void newPayment();
    void firstFreeStartFromSettings();
    void correction_data();
    void correction();
    void twoWorkstations();
};

namespace {

struct Setup
{
    qint64 person = 0;
    qint64 december = 0; // charges of December 2026
    qint64 january = 0;  // charges of January 2027
};

Setup prepare(PaymentsFixture &f)
{
    Setup s;
    s.person = f.seed.person(f.seed.group(1), QStringLiteral("Jan"), QStringLiteral("Nowak"));
    f.seed.month(1, 12, 2026);
    f.seed.month(1, 1, 2027);
    f.seed.monthPlan(s.person, 12, 2026);
    s.december = f.seed.charges(s.person, 12, 2026, QStringLiteral("0"), QStringLiteral("1000"));
    s.january = f.seed.charges(s.person, 1, 2027, QStringLiteral("0"), QStringLiteral("1000"));
    return s;
}

// Payments of other persons' rows carrying these numbers in that year.
void numbered(PaymentsFixture &f, const Numbers &numbers, int year)
{
    // The numbers belong to a person of another group with charges for June, so they fill the
    // year's series without touching the charges of the person under test.
    const qint64 other = f.seed.person(f.seed.group(2), QStringLiteral("Ewa"), QStringLiteral("Inna"));
    const qint64 charges = f.seed.charges(other, 6, year);
    for (int n : numbers) {
        PaymentRow p;
        // NRA is the number and ROKW the year of its series. A transfer is stored with 0, so {0,
        // 0} seeds two payments that use up no number.
        p.NRA = n;
        p.ROKW = year;
        f.seed.payment(charges, QStringLiteral("1"), QDate(year, 6, 1), p);
    }
}

PaymentEntry cashEntry(const Setup &s, qint64 charges, int month, int year, const QDate &date)
{
    PaymentEntry e;
    e.personId = s.person;
    e.chargesId = charges;
    e.month = month;
    e.year = year;
    e.groupType = GroupType::Kindergarten;
    // Read from the database as the entry is built, with a null WPLATA taken as 0. An entry for a
    // correction must therefore be built after the first payment is booked, or it would miss its
    // 10,00.
    e.previousPaid = DB->data().charges().load(charges)->WPLATA.value_or(Decimal(0, 2));
    e.amount = 10;
    e.date = date;
    // Keeps arrears and interest out of the booking, so that only the numbering is under test.
    e.noInterest = true;
    e.laterSeen = laterChargesSeen(DB->data(), month, year);
    return e;
}

// Books and commits at once. A test that needs the transaction left open has to call bookPayment
// itself.
BookedPayment book(const PaymentEntry &e, const PaymentRules &rules = PaymentRules())
{
    const BookedPayment b = bookPayment(DB->data(), e, rules);
    DB->IBD.commit();
    return b;
}

} // namespace

void TestReceiptNumbers::newPayment_data()
{
    QTest::addColumn<Numbers>("year2026");
    QTest::addColumn<bool>("firstFree");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("cash");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("numberingYear");
    const QDate dec(2026, 12, 20);
    QTest::newRow("first of the year, transfers only") << Numbers{0, 0} << false << 1 << true << dec << 1 << 2026;
    // The highest number is 4, so the next is 5 and the gap at 3 stays. The following row has the
    // same numbers with firstFree set and fills that gap.
    QTest::newRow("next after the highest") << Numbers{1, 2, 4} << false << 1 << true << dec << 5 << 2026;
    QTest::newRow("first free") << Numbers{1, 2, 4} << true << 1 << true << dec << 3 << 2026;
    QTest::newRow("first free past transfers") << Numbers{0, 0, 1, 2, 3} << true << 1 << true << dec << 4 << 2026;
    // The search begins at 100 and passes the taken 100 and 101, giving 102. Without the start it
    // would stop at 6.
    QTest::newRow("first free from 100") << Numbers{1, 2, 3, 4, 5, 100, 101} << true << 100 << true << dec << 102
                                         << 2026;
    QTest::newRow("transfer") << Numbers{1, 2} << false << 1 << false << dec << 0 << 2026;
    // December's charges paid on 2 January take the new year's series.
    QTest::newRow("2 January") << Numbers{1, 2, 3} << false << 1 << true << QDate(2027, 1, 2) << 1 << 2027;
}

void TestReceiptNumbers::newPayment()
{
    QFETCH(Numbers, year2026);
    QFETCH(bool, firstFree);
    QFETCH(int, start);
    QFETCH(bool, cash);
    QFETCH(QDate, date);
    PaymentsFixture f;
    const Setup s = prepare(f);
    numbered(f, year2026, 2026);
    PaymentEntry e = cashEntry(s, s.december, 12, 2026, date);
    e.cash = cash;
    e.firstFree = firstFree;
    PaymentRules rules;
    rules.firstFreeStart = start;
    const BookedPayment b = book(e, rules);
    QFETCH(int, number);
    QFETCH(int, numberingYear);
    QCOMPARE(b.receiptNumber, number);
    // The stored row is compared too, because only it shows the year the number was filed under.
    QCOMPARE(f.rows(QStringLiteral("SELECT NRA, ROKW FROM WPLATY WHERE ID_WPLATY = %1").arg(b.paymentId)),
             QStringList{QStringLiteral("%1|%2").arg(number).arg(numberingYear)});
}

void TestReceiptNumbers::firstFreeStartFromSettings()
{
    PaymentsFixture f;
    const Setup s = prepare(f);
    // These leave 3 free, so getting 100 below proves that the start came from the settings file.
    numbered(f, {1, 2, 4}, 2026);
    DB->settingsFile->writeInteger(QStringLiteral("USTAW"), QStringLiteral("STARTPIERWWOL"), 100);
    setToday(QDate(2026, 12, 20));
    TPlatnosci &w = f.openWindow();
    w.EdRok->setCurrentText(QStringLiteral("2026"));
    w.EdRokChange();
    // The index counts from 0, so 11 is December.
    w.EdMiesiac->setCurrentIndex(11);
    w.EdMiesiacChange();
    QVERIFY(f.pick(QStringLiteral("Nowak")));
    f.registerWith([](TAddPlatnosc &d) {
        d.CheckPierwWol->setChecked(true);
        d.CheckBox1->setChecked(true);
        d.ZapiszBut->click();
    });
    // January 2027 was charged before the window was opened.
    QCOMPARE(f.boxes.texts(),
             QStringList{QStringLiteral("Miesiąc styczeń 2027 tej osoby był już naliczony: przeniesione "
                                        "do niego saldo nie obejmuje tej wpłaty (1000,00 zł).")});
    QCOMPARE(AddPlatnosc->receiptNumber, 100);
    QCOMPARE(f.rows(QStringLiteral("SELECT NRA FROM WPLATY WHERE ID_NALEZNOSC = %1").arg(s.december)),
             QStringList{QStringLiteral("100")});
}

void TestReceiptNumbers::correction_data()
{
    QTest::addColumn<bool>("cashBefore");
    QTest::addColumn<bool>("cashAfter");
    QTest::addColumn<QDate>("dateAfter");
    QTest::addColumn<QString>("numbered");
    const QDate dec(2026, 12, 20);
    // The year already holds 1 to 3 (the corrected payment, when cash, is 4).
    QTest::newRow("cash stays cash") << true << true << dec << "4|2026";
    QTest::newRow("cash to transfer") << true << false << dec << "0|2026";
    QTest::newRow("transfer to cash") << false << true << dec << "4|2026";
    QTest::newRow("transfer stays transfer") << false << false << dec << "0|2026";
    // The new date moves the payment into the 2027 series, which is still empty, so it gets 1.
    QTest::newRow("cash moved into the next year") << true << true << QDate(2027, 1, 2) << "1|2027";
}

void TestReceiptNumbers::correction()
{
    QFETCH(bool, cashBefore);
    QFETCH(bool, cashAfter);
    QFETCH(QDate, dateAfter);
    // This local hides the helper of the same name, which is why the call below is written with a
    // leading ::.
    QFETCH(QString, numbered);
    PaymentsFixture f;
    const Setup s = prepare(f);
    ::numbered(f, {1, 2, 3}, 2026);
    PaymentEntry e = cashEntry(s, s.december, 12, 2026, QDate(2026, 12, 20));
    e.cash = cashBefore;
    const BookedPayment first = book(e);

    PaymentEntry c = cashEntry(s, s.december, 12, 2026, dateAfter);
    c.mode = PaymentMode::Correction;
    c.loaded = DB->data().payments().load(first.paymentId);
    c.cash = cashAfter;
    c.amount = 15;
    book(c);
    QCOMPARE(f.rows(QStringLiteral("SELECT NRA, ROKW FROM WPLATY WHERE ID_WPLATY = %1").arg(first.paymentId)),
             QStringList{numbered});
    // The correction takes the old 10 out and puts 15 in; adding without the first step would give
    // 25.
    QCOMPARE(f.rows(QStringLiteral("SELECT WPLATA FROM NALEZNOSC WHERE ID_NALEZNOSC = %1").arg(s.december)),
             QStringList{QStringLiteral("15.00")});
}

void TestReceiptNumbers::twoWorkstations()
{
    PaymentsFixture f;
    const Setup s = prepare(f);
    // Shortened so that the refused draw below gives up quickly.
    setReceiptLockWait(300);

    // The second workstation: its own attachment and data modules.
    Connection other;
    other.setDatabaseName(f.db.path());
    DataModules otherData(other);

    // The first registration draws 1 and has not committed yet.
    const BookedPayment first = bookPayment(DB->data(), cashEntry(s, s.december, 12, 2026, QDate(2026, 12, 20)),
                                            PaymentRules());
    // bookPayment was called without the book helper, so its transaction is still open and blocks
    // the draw below.
    QCOMPARE(first.receiptNumber, 1);
    // Meanwhile the other one cannot draw: it waits, then gives up.
    QVERIFY_THROWS_EXCEPTION(NumberingBusy, drawReceiptNumber(otherData.payments(), 2026, false, 1));
    // Ends the transaction of the failed attempt, so that the next draw starts in a new one.
    other.rollback();

    DB->IBD.commit();
    // Once the first is committed the other draws the next number.
    QCOMPARE(drawReceiptNumber(otherData.payments(), 2026, false, 1), 2);
    other.rollback();
    setReceiptLockWait(5000);
}

QTEST_MAIN(TestReceiptNumbers)
#include "test_receiptnumbers.moc"
