/*
 * Checks that five listings filter a month's charges by way of payment alike: the monthly
 * statement window, the accounting window, and the rows behind the meals, fixed fee and activities
 * reports. march() seeds five people whose payments differ in kind, listed_data() crosses the
 * listings with the ways 0, 1 and 2, and listed() seeds a fresh fixture for each combination. The
 * way is set by clicking a radio button, so the report rows depend on the filter that the
 * accounting window builds. Surnames are compared in order, which tests the sorting along with the
 * filtering.
 */
#include "summariesfixture.h"

#include "data/datamodules.h"
#include "db/tdb.h"
#include "summaries/activitiesreport.h"
#include "summaries/mealsreport.h"
#include "summaries/tbiezacym.h"
#include "summaries/tksiegowosc.h"

#include <QRadioButton>

// "Gotówka" and "Przelew" read the month's payments the same way in the
// monthly statement, the accounting summary and its printouts: a row is
// listed under each way by which something was paid on it, whatever the
// charges row's GOTOWKA says (a bank booking never writes it).
class TestPaymentWay : public QObject
{
    Q_OBJECT
private slots:
    void listed_data();
    void listed();
};

namespace {

// March 2026 of the kindergarten: paid in cash, by transfer, through the
// bank import, in cash and then by transfer, and not at all.
void march(SummariesFixture &f)
{
    const qint64 group = f.seed.group(1, QStringLiteral("Motylki"));
    f.seed.month(1, 3, 2026);
    // Returns the id that seed.payment() needs to book on this charges row. WPLATA is set here and
    // the payments are added separately, so the two must agree: Mieszana gets 100 here and 40 + 60
    // below.
    auto person = [&](const QString &surname, OptInt gotowka, const QString &paid) {
        const qint64 id = f.seed.person(group, QStringLiteral("Ala"), surname);
        f.seed.monthPlan(id, 3, 2026);
        ChargesRow row;
        row.GOTOWKA = gotowka;
        row.WPLATA = amount(paid);
        return f.seed.charges(id, 3, 2026, QStringLiteral("0"), QStringLiteral("100"), row);
    };
    // These fields alone tell the kinds apart: cash carries NRA and ROKW, the bank import carries
    // MASOWA, and a plain transfer keeps the defaults.
    PaymentRow cash;
    cash.NRA = 1;
    cash.ROKW = 2026;
    PaymentRow transfer;
    PaymentRow bank;
    bank.MASOWA = QStringLiteral("1");

    f.seed.payment(person(QStringLiteral("Gotówkowa"), 1, QStringLiteral("100")), QStringLiteral("100"),
                   QDate(2026, 3, 5), cash);
    f.seed.payment(person(QStringLiteral("Przelewowa"), 2, QStringLiteral("100")), QStringLiteral("100"),
                   QDate(2026, 3, 6), transfer);
    f.seed.payment(person(QStringLiteral("Bankowa"), std::nullopt, QStringLiteral("100")), QStringLiteral("100"),
                   QDate(2026, 3, 7), bank);
    // GOTOWKA is the kind of the last payment registered.
    const qint64 mixed = person(QStringLiteral("Mieszana"), 2, QStringLiteral("100"));
    // The same PaymentRow is used again with the next NRA, since 1 already belongs to Gotówkowa's
    // payment in this ROKW.
    cash.NRA = 2;
    f.seed.payment(mixed, QStringLiteral("40"), QDate(2026, 3, 8), cash);
    f.seed.payment(mixed, QStringLiteral("60"), QDate(2026, 3, 9), transfer);
    person(QStringLiteral("Nowak"), std::nullopt, QStringLiteral("0"));
}

QStringList surnames(const DbGrid *grid)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->cellText(r, QStringLiteral("NAZWISKO"));
    return out;
}

template <class Row>
QStringList surnames(const QList<Row> &rows)
{
    QStringList out;
    for (const Row &r : rows)
        out << r.NAZWISKO.trimmed();
    return out;
}

} // namespace

void TestPaymentWay::listed_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<int>("way");
    QTest::addColumn<QStringList>("rows");
    // Mieszana belongs to both shorter lists, while Nowak, who paid nothing, appears only here.
    const QStringList all{"Bankowa", "Gotówkowa", "Mieszana", "Nowak", "Przelewowa"};
    const QStringList cash{"Gotówkowa", "Mieszana"};
    const QStringList transfer{"Bankowa", "Mieszana", "Przelewowa"};
    for (const char *listing : {"statement", "accounting", "meals", "fixed fee", "activities"}) {
        QTest::addRow("%s, every way", listing) << QString::fromLatin1(listing) << 0 << all;
        QTest::addRow("%s, cash", listing) << QString::fromLatin1(listing) << 1 << cash;
        QTest::addRow("%s, transfer or bank", listing) << QString::fromLatin1(listing) << 2 << transfer;
    }
}

void TestPaymentWay::listed()
{
    QFETCH(QString, listing);
    QFETCH(int, way);
    SummariesFixture f;
    march(f);
    QStringList shown;
    if (listing == QLatin1String("statement")) {
        TBiezacyM &w = f.show(new TBiezacyM);
        // way is also the index of the button, so the order of the names must follow the numbers
        // in listed_data(): 0 everything, 1 cash, 2 transfer or bank.
        f.click(&w, QList<const char *>{"RWszystkie", "RGotowka", "RPrzelew"}.at(way));
        QCOMPARE(w.paymentKind(), way);
        shown = surnames(w.SMDBGrid1);
    } else {
        TKsiegowosc &w = f.show(new TKsiegowosc);
        QList<QRadioButton *>{w.RWplataWszystkie, w.RWplataGotowka, w.RWplataPrzelew}.at(way)->click();
        QCOMPARE(w.paymentKind(), way);
        if (listing == QLatin1String("accounting"))
            shown = surnames(w.SMDBGrid1);
        else if (listing == QLatin1String("meals"))
            shown = surnames(mealChargeRows(DB->data().charges(), w.filter()));
        else if (listing == QLatin1String("fixed fee"))
            shown = surnames(fillFixedFeeTable(DB->data(), w.filter()));
        else
            shown = surnames(DB->data().charges().activityPlans(w.filter()));
    }
    QTEST(shown, "rows");
    QCOMPARE(f.boxes.texts(), QStringList());
}

QTEST_MAIN(TestPaymentWay)
#include "test_paymentway.moc"
