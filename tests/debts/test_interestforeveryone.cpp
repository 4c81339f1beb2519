#include "debtsfixture.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "debts/interestsummary.h"
#include "data/datamodules.h"
#include "otherrun.h"
#include "otherworkstation.h"
#include "pdftext.h"
#include "ui/reportpreview.h"
#include "ui/reportrender.h"

#include <QtTest>

// "Nalicz wszystkim" and "Pokaż wydruk" on a database.
class TestInterestForEveryone : public QObject
{
    Q_OBJECT
private slots:
    void latestMonthOfEachType();
    void monthNotChargedYetLeavesItWaiting();
    void movedPersonChargedOnce();
    void notInHisTypesLatestMonth_data();
    void notInHisTypesLatestMonth();
    void bothTypesInTheSameMonth();
    void oncePerPersonBesideADepartingRow();
    void secondCloseLaterInTheMonth();
    void secondRunOnTheSameDay();
    void waitsForAnotherWorkstationsRun_data();
    void waitsForAnotherWorkstationsRun();
    void answeringNo();
    void failedRun_data();
    void failedRun();
    void emptyDatabase();
    void printout();
};

namespace {

// The menu commands work beside a main window.
struct MenuFixture : DebtsFixture
{
    TestMain main;
};

QList<ReportPreview *> previews(MenuFixture &f)
{
    return f.main.findChildren<ReportPreview *>();
}

// The printout as the PDF reads, its whitespace run together.
QString printedText(MenuFixture &f, const ReportDocument &doc)
{
    const QString path = f.db.folder() + QStringLiteral("/odsetki.pdf");
    QString error;
    if (!saveReportPdf(doc, path, &error))
        return error;
    return pdfText(path).simplified();
}

// Two group types over two years. Kindergarten: November 2025 and February 2026
// (latest, 0,05 % a day); nursery: February 2025 and December 2025 (latest,
// 0,02 % a day). The month number alone would take February of both years.
struct TwoTypes
{
    explicit TwoTypes(DebtsFixture &f)
    {
        const QDate today = f.today;
        const int kindergarten = f.addGroup(1);
        const int nursery = f.addGroup(2);
        const int nov25 = f.addMonth(1, 11, 2025, QStringLiteral("0.10"));
        f.addMonth(1, 2, 2026, QStringLiteral("0.05"));
        f.addMonth(2, 2, 2025, QStringLiteral("0.30"));
        const int dec25 = f.addMonth(2, 12, 2025, QStringLiteral("0.02"));

        ala = f.addPerson(QStringLiteral("Ala"), QStringLiteral("Nowak"), kindergarten);
        alaNov = f.addChargedMonth(ala, 11, 2025, QStringLiteral("0"), QStringLiteral("250"));
        alaFeb = f.addChargedMonth(ala, 2, 2026, QStringLiteral("0"), QStringLiteral("300"));
        alaArrears = f.addArrears(ala, nov25, QStringLiteral("100"), QStringLiteral("0"), today.addDays(-10));

        bolek = f.addPerson(QStringLiteral("Bolek"), QStringLiteral("Kowalski"), nursery);
        bolekFeb = f.addChargedMonth(bolek, 2, 2025, QStringLiteral("0"), QStringLiteral("400"));
        bolekDec = f.addChargedMonth(bolek, 12, 2025, QStringLiteral("0"), QStringLiteral("410"));
        bolekArrears = f.addArrears(bolek, dec25, QStringLiteral("250"), QStringLiteral("50"), today.addDays(-20));

        // Charged interest when the month was charged; nothing open now.
        cela = f.addPerson(QStringLiteral("Cela"), QStringLiteral("Adamska"), kindergarten);
        celaFeb = f.addChargedMonth(cela, 2, 2026, QStringLiteral("1.20"), QStringLiteral("301.20"));
        f.addArrears(cela, nov25, QStringLiteral("40"), QStringLiteral("40"), today.addDays(-30));
    }

    int ala, alaNov, alaFeb, alaArrears;
    int bolek, bolekFeb, bolekDec, bolekArrears;
    int cela, celaFeb;
};

} // namespace

void TestInterestForEveryone::latestMonthOfEachType()
{
    MenuFixture f;
    TwoTypes t(f);
    QVERIFY(chargeInterestToEveryone());

    // Ala: 100 for 10 days at 0,05 %: 0,50 on February 2026 only.
    QCOMPARE(f.charges(t.alaFeb), QStringLiteral("0,50/300,50"));
    QCOMPARE(f.charges(t.alaNov), QStringLiteral("0,00/250,00"));
    // Bolek: 200 open for 20 days at the nursery's 0,02 %: 0,80 on December 2025 only.
    QCOMPARE(f.charges(t.bolekDec), QStringLiteral("0,80/410,80"));
    QCOMPARE(f.charges(t.bolekFeb), QStringLiteral("0,00/400,00"));
    // Cela had nothing open: her charges row keeps what it had.
    QCOMPARE(f.charges(t.celaFeb), QStringLiteral("1,20/301,20"));

    QCOMPARE(f.interestRows(), QStringList({QStringLiteral("z%1 w0 0,50 0.0500 100,00 10d k1").arg(t.alaArrears),
                                            QStringLiteral("z%1 w0 0,80 0.0200 200,00 20d k1").arg(t.bolekArrears)}));
    // Each row names the charges row it is on.
    QCOMPARE(f.interestBills(), QStringList({QStringLiteral("z%1→%2").arg(t.alaArrears).arg(t.alaFeb),
                                             QStringLiteral("z%1→%2").arg(t.bolekArrears).arg(t.bolekDec)}));
    const QString today = f.today.toString(Qt::ISODate);
    QCOMPARE(f.arrears(t.alaArrears), QStringLiteral("100,00/0,00/") + today);
    QCOMPARE(f.arrears(t.bolekArrears), QStringLiteral("250,00/50,00/") + today);
}

void TestInterestForEveryone::monthNotChargedYetLeavesItWaiting()
{
    // March is the kindergarten's latest month, opened but not charged: Ala's
    // 0,50 is recorded and waits for her March charge, on no earlier row.
    MenuFixture f;
    TwoTypes t(f);
    f.addMonth(1, 3, 2026, QStringLiteral("0.05"));
    f.addPersonMonth(t.ala, 3, 2026);
    QVERIFY(chargeInterestToEveryone());
    QCOMPARE(f.charges(t.alaFeb), QStringLiteral("0,00/300,00"));
    QCOMPARE(f.interestRows().filter(QStringLiteral("z%1 ").arg(t.alaArrears)),
             QStringList{QStringLiteral("z%1 w0 0,50 0.0500 100,00 10d k1").arg(t.alaArrears)});
    QCOMPARE(f.interestBills().filter(QStringLiteral("z%1→").arg(t.alaArrears)),
             QStringList{QStringLiteral("z%1→0").arg(t.alaArrears)});
    QCOMPARE(DB->data().arrears().waitingQuarterInterest(t.ala).size(), 1);
}

void TestInterestForEveryone::movedPersonChargedOnce()
{
    // Moved from the nursery to the kindergarten after December: she has a month
    // row in both types' latest months and is charged once, on her present type's.
    MenuFixture f;
    TwoTypes t(f);
    const int kindergarten = f.addGroup(1);
    const int dorota = f.addPerson(QStringLiteral("Dorota"), QStringLiteral("Zając"), kindergarten);
    const int dec = f.addChargedMonth(dorota, 12, 2025, QStringLiteral("0"), QStringLiteral("200"));
    const int feb = f.addChargedMonth(dorota, 2, 2026, QStringLiteral("0"), QStringLiteral("220"));
    const int arrears = f.addArrears(dorota, 0, QStringLiteral("60"), QStringLiteral("0"),
                                     f.today.addDays(-30));
    QVERIFY(chargeInterestToEveryone());
    // 60 for 30 days at the kindergarten's 0,05 %.
    QCOMPARE(f.charges(feb), QStringLiteral("0,90/220,90"));
    QCOMPARE(f.charges(dec), QStringLiteral("0,00/200,00"));
    QCOMPARE(f.interestRows().filter(QStringLiteral("z%1 ").arg(arrears)),
             QStringList{QStringLiteral("z%1 w0 0,90 0.0500 60,00 30d k1").arg(arrears)});
}

void TestInterestForEveryone::notInHisTypesLatestMonth_data()
{
    QTest::addColumn<int>("type");       // his present group's type
    QTest::addColumn<int>("otherType");  // the type whose latest month he is in
    QTest::addColumn<int>("departing");  // ODCH of his only row of that month
    // In the nursery's December, then moved to the kindergarten before its next month.
    QTest::newRow("moved to another type") << 1 << 2 << 0;
    // Taken out of the kindergarten's latest month; his last month is the
    // employees' latest by month and year, whose balance his next month carried.
    QTest::newRow("child taken out of his type's latest month") << 1 << -1 << 0;
    QTest::newRow("departing child") << 1 << -1 << 1;
    // An employee who left: his month matches the kindergarten's latest alone.
    QTest::newRow("employee beside a children's month") << -1 << 1 << 1;
}

// A person is settled only on the latest month of his own group's type: a month
// of another type, however it matches by month and year, never takes his
// quarter's interest, and a person not in his type's latest month waits for it.
void TestInterestForEveryone::notInHisTypesLatestMonth()
{
    QFETCH(int, type);
    QFETCH(int, otherType);
    QFETCH(int, departing);
    MenuFixture f;
    // His own type's latest month is later than the other type's.
    f.addMonth(type, 3, 2026, QStringLiteral("0.05"));
    f.addMonth(otherType, 12, 2025, QStringLiteral("0.02"));
    const int person = f.addPerson(QStringLiteral("Edek"), QStringLiteral("Wrona"), f.addGroup(type));
    f.addPersonMonth(person, 12, 2025);
    ChargesRow row;
    row.ODCH = departing;
    const int dec = f.seed.charges(person, 12, 2025, QStringLiteral("0"), QStringLiteral("200"), row);
    const QDate arisen = f.today.addDays(-10);
    const int arrears = f.addArrears(person, 0, QStringLiteral("100"), QStringLiteral("0"), arisen);
    QVERIFY(chargeInterestToEveryone());
    QCOMPARE(f.charges(dec), QStringLiteral("0,00/200,00"));
    QCOMPARE(f.arrears(arrears), QStringLiteral("100,00/0,00/") + arisen.toString(Qt::ISODate));
    QVERIFY(f.interestRows().isEmpty());
}

void TestInterestForEveryone::bothTypesInTheSameMonth()
{
    // Both types' latest month is March 2026: each person is settled once, at
    // the rate of his own group's type.
    MenuFixture f;
    f.addMonth(1, 3, 2026, QStringLiteral("0.05"));
    f.addMonth(2, 3, 2026, QStringLiteral("0.02"));
    const int kid = f.addPerson(QStringLiteral("Ala"), QStringLiteral("Nowak"), f.addGroup(1));
    const int baby = f.addPerson(QStringLiteral("Ola"), QStringLiteral("Kos"), f.addGroup(2));
    const int kidCharges = f.addChargedMonth(kid, 3, 2026, QStringLiteral("0"), QStringLiteral("300"));
    const int babyCharges = f.addChargedMonth(baby, 3, 2026, QStringLiteral("0"), QStringLiteral("400"));
    f.addArrears(kid, 0, QStringLiteral("100"), QStringLiteral("0"), f.today.addDays(-10));
    f.addArrears(baby, 0, QStringLiteral("100"), QStringLiteral("0"), f.today.addDays(-10));
    QVERIFY(chargeInterestToEveryone());
    QCOMPARE(f.charges(kidCharges), QStringLiteral("0,50/300,50"));
    QCOMPARE(f.charges(babyCharges), QStringLiteral("0,20/400,20"));
    QCOMPARE(f.interestRows().size(), 2);
}

void TestInterestForEveryone::oncePerPersonBesideADepartingRow()
{
    // Piotr, an employee, has his regular row and his departing settlement in
    // March; 100 open since 1 January at 0,05 % a day is 4,45 on the regular row
    // alone. Ola, a child saved as departing in March, has only the departing row,
    // which is her month's own and takes her interest.
    MenuFixture f;
    f.addMonth(-1, 3, 2026, QStringLiteral("0.05"));
    f.addMonth(1, 3, 2026, QStringLiteral("0.05"));
    const int piotr = f.addPerson(QStringLiteral("Piotr"), QStringLiteral("Wójcik"), f.addGroup(-1));
    const int ola = f.addPerson(QStringLiteral("Ola"), QStringLiteral("Kos"), f.addGroup(1));
    ChargesRow departing;
    departing.ODCH = 1;
    const int regular = f.addChargedMonth(piotr, 3, 2026, QStringLiteral("0"), QStringLiteral("200"));
    const int settlement = f.seed.charges(piotr, 3, 2026, QStringLiteral("0"), QStringLiteral("50"), departing);
    f.addPersonMonth(ola, 3, 2026);
    const int olaRow = f.seed.charges(ola, 3, 2026, QStringLiteral("0"), QStringLiteral("250"), departing);
    f.addArrears(piotr, 0, QStringLiteral("100"), QStringLiteral("0"), QDate(2026, 1, 1));
    f.addArrears(ola, 0, QStringLiteral("100"), QStringLiteral("0"), f.today.addDays(-10));
    QVERIFY(chargeInterestToEveryone());
    QCOMPARE(f.charges(regular), QStringLiteral("4,45/204,45"));
    QCOMPARE(f.charges(settlement), QStringLiteral("0,00/50,00"));
    QCOMPARE(f.charges(olaRow), QStringLiteral("0,50/250,50"));
}

void TestInterestForEveryone::secondCloseLaterInTheMonth()
{
    // Ala's 100 open since 21 March: 5 days to the first close, 5 more to the
    // second; her charges row takes both, in the interest and in the total.
    MenuFixture f;
    TwoTypes t(f);
    setToday(f.today.addDays(-5));
    QVERIFY(chargeInterestToEveryone());
    QCOMPARE(f.charges(t.alaFeb), QStringLiteral("0,25/300,25"));
    setToday(f.today);
    QVERIFY(chargeInterestToEveryone());
    QCOMPARE(f.charges(t.alaFeb), QStringLiteral("0,50/300,50"));
    // Cela had interest from the month's charging and nothing open: kept.
    QCOMPARE(f.charges(t.celaFeb), QStringLiteral("1,20/301,20"));
}

void TestInterestForEveryone::secondRunOnTheSameDay()
{
    MenuFixture f;
    TwoTypes t(f);
    QVERIFY(chargeInterestToEveryone());
    QVERIFY(chargeInterestToEveryone());
    QCOMPARE(f.charges(t.alaFeb), QStringLiteral("0,50/300,50"));
    QCOMPARE(f.charges(t.bolekDec), QStringLiteral("0,80/410,80"));
    QCOMPARE(f.interestRows().size(), 2);
}

void TestInterestForEveryone::waitsForAnotherWorkstationsRun_data()
{
    QTest::addColumn<int>("heldType");
    QTest::addColumn<bool>("runEndsWithinTheWait");
    QTest::newRow("kindergarten's run ends within the wait") << 1 << true;
    QTest::newRow("kindergarten's run goes on") << 1 << false;
    QTest::newRow("employees' run goes on") << -1 << false;
}

// Another workstation opens and charges a month: from before its first read
// until its commit it holds the billing of its type. The close takes no step
// while it holds; done after it, the interest lands on the month the run made
// the latest, whose balance the run read without it.
void TestInterestForEveryone::waitsForAnotherWorkstationsRun()
{
    QFETCH(int, heldType);
    QFETCH(bool, runEndsWithinTheWait);
    MenuFixture f;
    TwoTypes t(f);
    OtherWorkstationsRun run(f.db.path());
    QVERIFY(run.start(heldType));
    run.watch(f.db.db().IBD);
    qint64 alaMarch = 0;
    if (heldType == 1) {
        // March, with February's balance carried without any interest of this close.
        BillingMonthRow month;
        month.MIESIAC = 3;
        month.ROK = 2026;
        month.TYPG = 1;
        month.NALICZANIE = QStringLiteral("TAK");
        month.TYPODS = 1;
        month.ODSETKI = amount(QStringLiteral("0.05"));
        run.data().months().insertMonth(month);
        MonthPlanRow plan;
        plan.ID_DZIECI = t.ala;
        plan.MIESIAC = 3;
        plan.ROK = 2026;
        plan.ODPIS = 0;
        run.data().months().insertMonthPlan(plan);
        ChargesRow march;
        march.ID_DZIECI = t.ala;
        march.MIESIAC = 3;
        march.ROK = 2026;
        march.ODCH = 0;
        march.WPLATA = Decimal(0, 2);
        march.ZAL = amount(QStringLiteral("300"));
        march.ODSETKIPL = Decimal(0, 2);
        march.RAZEMPL = amount(QStringLiteral("550"));
        alaMarch = run.data().charges().insert(march);
    }

    ScriptedMessages boxes;
    if (runEndsWithinTheWait) {
        BillingWait wait(10000);
        run.commitIn(300);
        QVERIFY(chargeInterestToEveryone());
        run.waitForCommit();
    } else {
        BillingWait wait(200);
        boxes.answer(MsgYes);
        Naliczwszystkim1Click();
        QCOMPARE(boxes.lastText(), QStringLiteral("Na innym stanowisku trwa właśnie otwieranie lub naliczanie "
                                                  "miesiąca, naliczanie odsetek („Nalicz wszystkim”) albo zapis "
                                                  "płatności. Odsetki nie zostały naliczone; "
                                                  "spróbuj ponownie za chwilę."));
        QCOMPARE(boxes.lastCaption(), QStringLiteral("Błąd"));
        QVERIFY(previews(f).isEmpty());
        // Nothing of the close is in the database, for this workstation or another.
        QVERIFY(f.interestRows().isEmpty());
        QCOMPARE(f.charges(t.alaFeb), QStringLiteral("0,00/300,00"));
        QCOMPARE(f.charges(t.bolekDec), QStringLiteral("0,00/410,00"));
        QCOMPARE(f.arrears(t.alaArrears), QStringLiteral("100,00/0,00/") + f.today.addDays(-10).toString(Qt::ISODate));
        QCOMPARE(committedRows(f.db.path(), QStringLiteral("SELECT COUNT(*) FROM ODSETKI")), QStringList{"0"});
        run.commit();
        QVERIFY(chargeInterestToEveryone());
    }
    QVERIFY(!run.writtenBeforeTheEnd());
    // Done once: 0,50 for Ala on her latest month, 0,80 for Bolek.
    if (heldType == 1) {
        QCOMPARE(f.charges(int(alaMarch)), QStringLiteral("0,50/550,50"));
        QCOMPARE(f.charges(t.alaFeb), QStringLiteral("0,00/300,00"));
    } else {
        QCOMPARE(f.charges(t.alaFeb), QStringLiteral("0,50/300,50"));
    }
    QCOMPARE(f.charges(t.bolekDec), QStringLiteral("0,80/410,80"));
    QCOMPARE(f.interestRows().size(), 2);
}

void TestInterestForEveryone::answeringNo()
{
    MenuFixture f;
    TwoTypes t(f);
    ScriptedMessages boxes;
    boxes.answer(MsgNo);
    Naliczwszystkim1Click();
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.at(0).text, QStringLiteral("Czy chcesz naliczyć odsetki dla wszystkich osób?"));
    QCOMPARE(boxes.shown.at(0).caption, QStringLiteral("Pytanie"));
    QCOMPARE(boxes.shown.at(0).icon, MsgIcon::Question);
    QCOMPARE(boxes.shown.at(0).buttons, MsgYes | MsgNo);
    QCOMPARE(f.charges(t.alaFeb), QStringLiteral("0,00/300,00"));
    QVERIFY(f.interestRows().isEmpty());
    QCOMPARE(previews(f).size(), 1);
}

void TestInterestForEveryone::failedRun_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("message");
    QTest::newRow("commit refused")
        << "CREATE TRIGGER T_REFUSE ACTIVE ON TRANSACTION COMMIT AS BEGIN "
           "IF (EXISTS(SELECT 1 FROM ODSETKI WHERE ID_WPLATY=0)) THEN EXCEPTION E_REFUSED; END"
        << "Błąd zapisu danych do bazy.";
    QTest::newRow("charges row refused midway")
        << "CREATE TRIGGER T_REFUSE FOR NALEZNOSC ACTIVE BEFORE UPDATE AS BEGIN "
           "IF (NEW.MIESIAC=12) THEN EXCEPTION E_REFUSED; END"
        << "odmowa";
}

void TestInterestForEveryone::failedRun()
{
    QFETCH(QString, trigger);
    QFETCH(QString, message);
    MenuFixture f;
    TwoTypes t(f);
    f.exec(QStringLiteral("CREATE EXCEPTION E_REFUSED 'odmowa'"));
    f.exec(trigger);

    ScriptedMessages boxes;
    boxes.answer(MsgYes);
    Naliczwszystkim1Click();
    QCOMPARE(boxes.shown.size(), 2);
    QVERIFY2(boxes.lastText().contains(message), qPrintable(boxes.lastText()));
    QCOMPARE(boxes.lastCaption(), QStringLiteral("Błąd"));
    QVERIFY(previews(f).isEmpty());
    // Nothing of the run stays, not even the persons settled before the failure.
    QVERIFY(f.interestRows().isEmpty());
    QCOMPARE(f.charges(t.alaFeb), QStringLiteral("0,00/300,00"));
    QCOMPARE(f.arrears(t.alaArrears), QStringLiteral("100,00/0,00/") +
             f.today.addDays(-10).toString(Qt::ISODate));
}

void TestInterestForEveryone::emptyDatabase()
{
    MenuFixture f;
    ScriptedMessages boxes;
    boxes.answer(MsgYes);
    Naliczwszystkim1Click();
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(previews(f).size(), 1);
    const QString text = printedText(f, previews(f).at(0)->document());
    QVERIFY2(text.contains(QStringLiteral("L.p. Imię Nazwisko Kwota odsetek Suma 0,00")), qPrintable(text));
}

void TestInterestForEveryone::printout()
{
    MenuFixture f;
    TwoTypes t(f);
    QVERIFY(chargeInterestToEveryone());
    // A payment's interest is not on the list; a second quarter's is added.
    f.exec(QStringLiteral("INSERT INTO ODSETKI(ID_ZALEGLOSC,ID_WPLATY,KWOTA,OPROCENTOWANIE,KWOTA_POKRYCIA,DNI_ZAL) "
                          "VALUES(%1,5,9.99,0.05,100,10)").arg(t.alaArrears));
    f.exec(QStringLiteral("INSERT INTO ODSETKI(ID_ZALEGLOSC,ID_WPLATY,KWOTA,OPROCENTOWANIE,KWOTA_POKRYCIA,DNI_ZAL) "
                          "VALUES(%1,0,1.25,0.05,100,25)").arg(t.alaArrears));

    Pokawydruk1Click();
    QCOMPARE(previews(f).size(), 1);
    const ReportDocument &doc = previews(f).at(0)->document();
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(printedText(f, doc),
             QStringLiteral("Zestawienie naliczonych odsetek L.p. Imię Nazwisko Kwota odsetek "
                            "1 Bolek Kowalski 0,80 2 Ala Nowak 1,75 Suma 2,55"));
    // The printout's data source gives the two persons.
    QCOMPARE(DB->data().arrears().quarterInterestSummary().size(), 2);
}

QTEST_MAIN(TestInterestForEveryone)
#include "test_interestforeveryone.moc"
