#include "kwitfixture.h"
#include "otherworkstation.h"
#include "data/kwitdata.h"
#include "summaries/noticesfirst.h"
#include "summaries/noticessecond.h"
#include "summaries/transferforms.h"

#include <QtTest>

// The working table KWIT of the three slip printouts: each workstation's own,
// and never printed from after a failed fill.
class TestKwit : public QObject
{
    Q_OBJECT
private slots:
    void twoWorkstationsFillAtOnce();
    void failedFillShowsNoPrintout_data();
    void failedFillShowsNoPrintout();
};

namespace {

QStringList surnames(const QList<KwitRow> &rows)
{
    QStringList out;
    for (const KwitRow &r : rows)
        out << r.NAZWISKO;
    return out;
}

} // namespace

void TestKwit::twoWorkstationsFillAtOnce()
{
    KwitFixture f;
    Connection other;
    other.setDatabaseName(f.db.path());
    {
        KwitData here(DB->IBD);
        KwitData there(other);
        PaymentsData payments(other);

        // This workstation fills its forms and keeps them uncommitted; the other
        // fills the nursery's notices meanwhile and commits.
        fillTransferFormsKwit(here, KwitFixture::march(GroupType::Kindergarten));
        fillFirstNoticesKwit(there, payments, KwitFixture::march(GroupType::Nursery));
        other.commit();
        QCOMPARE(surnames(there.rows()), QStringList{"Zając"});
        QCOMPARE(surnames(here.rows()), (QStringList{"Kowalski", "Nowak", "Wiśniewska"}));

        // The other one's next run empties only its own rows.
        fillSecondNoticesKwit(there, KwitFixture::march(GroupType::Kindergarten));
        other.commit();
        QCOMPARE(surnames(there.rows()), (QStringList{"Kowalski", "Kowalski", "Nowak", "Wiśniewska"}));
        QCOMPARE(surnames(here.rows()), (QStringList{"Kowalski", "Nowak", "Wiśniewska"}));
    }
    // A whole printout here while the other workstation's rows stand.
    QVERIFY(printTransferForms(&f.main, KwitFixture::march(GroupType::Nursery)));
    const ReportDocument doc = f.shown();
    QCOMPARE(doc.pageCount(), 1);
    QVERIFY(doc.pageText(0).contains(QStringLiteral("Damian Zając")));
    QCOMPARE(KwitFixture::kwitRows(), QStringList{"Zając|120.00"});
    other.detach();
}

void TestKwit::failedFillShowsNoPrintout_data()
{
    QTest::addColumn<int>("printout");
    QTest::newRow("transfer forms") << 0;
    QTest::newRow("notices, first layout") << 1;
    QTest::newRow("notices, second layout") << 2;
}

void TestKwit::failedFillShowsNoPrintout()
{
    QFETCH(int, printout);
    KwitFixture f;
    // The third row of the run cannot be written.
    KwitFixture::sql(QStringLiteral("CREATE EXCEPTION E_KWIT 'KWIT row refused'"));
    KwitFixture::sql(QStringLiteral("CREATE TRIGGER KWIT_REFUSE FOR KWIT BEFORE INSERT AS BEGIN "
                                    "IF (NEW.NAZWISKO = 'Wiśniewska') THEN EXCEPTION E_KWIT; END"));
    const StatementSelection s = KwitFixture::march();
    const bool shown = printout == 0   ? printTransferForms(&f.main, s)
                       : printout == 1 ? printNoticesFirstLayout(&f.main, s)
                                       : printNoticesSecondLayout(&f.main, s);
    QVERIFY(!shown);
    QVERIFY(f.previews().isEmpty());
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.lastCaption(), QStringLiteral("Błąd"));
    QVERIFY2(f.messages.lastText().contains(QStringLiteral("KWIT row refused")), qPrintable(f.messages.lastText()));
    // Nothing of the failed run stays behind.
    QVERIFY(KwitFixture::kwitRows().isEmpty());
}

QTEST_MAIN(TestKwit)
#include "test_kwit.moc"
