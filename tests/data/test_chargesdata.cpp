/*
 * Checks ChargesData: the table round trip, lookup by person and month, the choice of the row that
 * stands for a month, and how quarter-close interest is charged and released. The data-driven
 * tests take their cases from the matching _data functions, and each case runs as a separate call.
 * Tests that need a database create their own TempDatabase before the Seed that fills it. The
 * choice of the balance row works on rows built in memory and touches no database.
 */
#include "tablecheck.h"
#include "seed.h"
#include "tempdatabase.h"

namespace {

QList<qint64> keys(const QList<ChargesRow> &rows)
{
    QList<qint64> out;
    for (const ChargesRow &r : rows)
        out << r.ID_NALEZNOSC;
    return out;
}

} // namespace

class TestChargesData : public QObject
{
    Q_OBJECT
private slots:
    void table()
    {
        TempDatabase db;
        checkTable<ChargesData, ChargesRow>(db.db(), {chargesRowMap(), &ChargesData::load, &ChargesData::insert,
                                                      &ChargesData::update, &ChargesData::remove});
    }

    void findsRowsOfPersonAndMonth()
    {
        TempDatabase db;
        Seed seed(db.db());
        ChargesData &charges = DB->data().charges();
        const qint64 group = seed.group(1);
        const qint64 anna = seed.person(group, QStringLiteral("Anna"), QStringLiteral("Nowak"));
        const qint64 jan = seed.person(group, QStringLiteral("Jan"), QStringLiteral("Kowalski"));
        const qint64 annaFeb = seed.charges(anna, 2, 2024);
        const qint64 annaJan = seed.charges(anna, 1, 2024);
        const qint64 annaDec = seed.charges(anna, 12, 2023);
        const qint64 janFeb = seed.charges(jan, 2, 2024);
        QCOMPARE(charges.find(anna, 1, 2024)->ID_NALEZNOSC, annaJan);
        // Jan has a row only for February, so a match on the month alone would wrongly find
        // Anna's.
        QVERIFY(!charges.find(jan, 1, 2024));
        // The rows were written February, January, December; they come back by year and then
        // month, so December 2023 precedes January 2024.
        QCOMPARE(keys(charges.forPerson(anna)), (QList<qint64>{annaDec, annaJan, annaFeb}));
        QCOMPARE(keys(charges.forMonth(2, 2024)), (QList<qint64>{annaFeb, janFeb}));
    }

    // Which of a person's rows of a month (kinds in key order, "-" for a row
    // without its kind) stands for the month; -1 none.
    void balanceRowOfAMonth_data()
    {
        // `stands` is a position in `kinds`, counted from 0. In a kind, 1 is a departing or
        // settlement row and 0 a regular one.
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<bool>("employee");
        QTest::addColumn<int>("stands");
        QTest::newRow("child's departing row alone") << "1" << false << 0;
        // The same single row stands for the month when it is a child's, but not when it is an
        // employee's.
        QTest::newRow("employee's settlement alone") << "1" << true << -1;
        QTest::newRow("employee's settlement beside the regular row") << "0 1" << true << 0;
        // Key order alone does not decide: the regular row wins at position 1 although the
        // departing one has the lower key.
        QTest::newRow("departing row written before the regular one") << "1 0" << false << 1;
        QTest::newRow("the first of two regular rows") << "0 0" << false << 0;
        QTest::newRow("a row without its kind is regular") << "1 -" << false << 1;
    }
    void balanceRowOfAMonth()
    {
        QFETCH(QString, kinds);
        QFETCH(bool, employee);
        QFETCH(int, stands);
        QList<ChargesRow> rows;
        for (const QString &k : kinds.split(QLatin1Char(' '))) {
            ChargesRow r;
            // Keys are position + 1, so the row chosen can be turned back into its position. For
            // "1 0" the keys are 1 and 2, and choosing key 2 gives 1.
            r.ID_NALEZNOSC = rows.size() + 1;
            // For "-" ODCH is left NULL, which has to count as regular.
            if (k != QLatin1String("-"))
                r.ODCH = k.toInt();
            rows << r;
        }
        const std::optional<ChargesRow> row = ChargesData::balanceRow(rows, employee);
        // No row gives -1, which cannot clash with a position.
        QCOMPARE(row ? int(row->ID_NALEZNOSC) - 1 : -1, stands);
    }

    // Quarter-close interest adds to ODSETKIPL and RAZEMPL of that row only.
    void chargesInterest()
    {
        TempDatabase db;
        Seed seed(db.db());
        const qint64 anna = seed.person(seed.group(1), QStringLiteral("Anna"), QStringLiteral("Nowak"));
        const qint64 march = seed.charges(anna, 3, 2024, QStringLiteral("1,00"), QStringLiteral("300,00"));
        const qint64 april = seed.charges(anna, 4, 2024, QStringLiteral("0"), QStringLiteral("50,00"));
        // Both columns grow by the same 2,50: ODSETKIPL from 1,00 to 3,50 and the total RAZEMPL
        // from 300,00 to 302,50. April belongs to the same person and must stay at 50,00.
        DB->data().charges().chargeInterest(march, amount(QStringLiteral("2,50")));
        DB->commitWork();
        QCOMPARE(*DB->data().charges().load(march)->ODSETKIPL, amount(QStringLiteral("3,50")));
        QCOMPARE(*DB->data().charges().load(march)->RAZEMPL, amount(QStringLiteral("302,50")));
        QCOMPARE(*DB->data().charges().load(april)->RAZEMPL, amount(QStringLiteral("50,00")));
    }

    // A removed row's quarter-close interest waits again for a charge; that
    // on rows left in place stays on them.
    void removalsSendTheQuarterInterestBack_data()
    {
        QTest::addColumn<QString>("removal");
        QTest::addColumn<bool>("departurePaid");
        // The names of the charge rows whose interest is expected to wait afterwards, sorted and
        // separated by a space.
        QTest::addColumn<QString>("waiting");
        QTest::newRow("a row") << "remove" << false << "regular";
        QTest::newRow("the person's month") << "person month" << false << "departing regular";
        QTest::newRow("unpaid departing rows") << "departures" << false << "departing";
        QTest::newRow("a paid departing row stays") << "departures" << true << "";
    }
    void removalsSendTheQuarterInterestBack()
    {
        QFETCH(QString, removal);
        QFETCH(bool, departurePaid);
        QFETCH(QString, waiting);
        TempDatabase db;
        Seed seed(db.db());
        ChargesData &charges = DB->data().charges();
        const qint64 anna = seed.person(seed.group(1), QStringLiteral("Anna"), QStringLiteral("Nowak"));
        ChargesRow departing;
        departing.ODCH = 1;
        // Two rows in March and one in April. No case names April as waiting, so each removal is
        // also checked for leaving the other month alone.
        const QMap<QString, qint64> rows = {
            {QStringLiteral("regular"), seed.charges(anna, 3, 2024)},
            {QStringLiteral("departing"),
             seed.charges(anna, 3, 2024, QStringLiteral("0"), QStringLiteral("0"), departing)},
            {QStringLiteral("April"), seed.charges(anna, 4, 2024)}};
        // A payment on the departing row is what keeps removeUnpaidDepartures from deleting it.
        if (departurePaid)
            seed.payment(rows.value(QStringLiteral("departing")), QStringLiteral("10,00"), QDate(2024, 3, 20));
        const qint64 arrear = seed.arrear(anna, 0, QStringLiteral("100"), QStringLiteral("0"), QDate(2024, 1, 10));
        QMap<qint64, QString> interestOf;
        // Every charge row gets one interest row pointing at it through ID_NALEZNOSC, with payment
        // 0. interestOf remembers which name each interest key belongs to.
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            InterestRow i;
            i.ID_ZALEGLOSC = arrear;
            i.ID_WPLATY = 0;
            i.KWOTA = amount(QStringLiteral("1,00"));
            i.ID_NALEZNOSC = it.value();
            interestOf.insert(seed.interest(i), it.key());
        }
        if (removal == QLatin1String("remove"))
            charges.remove(rows.value(QStringLiteral("regular")));
        else if (removal == QLatin1String("person month"))
            charges.removePersonMonth(anna, 3, 2024);
        else
            charges.removeUnpaidDepartures(anna, 3, 2024);
        DB->commitWork();
        QStringList nowWaiting;
        for (auto it = interestOf.cbegin(); it != interestOf.cend(); ++it) {
            // The interest row itself must outlive its charge; only its link is reset. A NULL link
            // becomes -1, so it is neither taken for waiting (0) nor equal to a real key, and the
            // comparison below fails.
            const qint64 on = DB->data().arrears().loadInterest(it.key())->ID_NALEZNOSC.value_or(-1);
            if (on == 0)
                nowWaiting << it.value();
            else
                QCOMPARE(on, rows.value(it.value()));
        }
        // The names were gathered in order of interest key, while the expected text is
        // alphabetical.
        nowWaiting.sort();
        QCOMPARE(nowWaiting.join(QLatin1Char(' ')), waiting);
        // waitingQuarterInterest has to agree with the links counted by hand.
        QCOMPARE(DB->data().arrears().waitingQuarterInterest(anna).size(), nowWaiting.size());
    }
};

QTEST_GUILESS_MAIN(TestChargesData)
#include "test_chargesdata.moc"
