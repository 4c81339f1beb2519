#include "dailyfixture.h"

#include "app/tmain.h"
#include "app/windows.h"
#include "summaries/tosobodni.h"
#include "summaries/tosobogodziny.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

// "Osobodni": the meals served on each working day of March 2026 (weekdays 2-6,
// 9-13, 16-20, 23-27, 30, 31), their sums and values, the two printouts, and
// the menu command.
class TestOsobodni : public QObject
{
    Q_OBJECT
private slots:
    void countsPerType_data();
    void countsPerType();
    void sameChildrenWhateverTheFilter();
    void untickingKeepsTheYear_data();
    void untickingKeepsTheYear();
    void daysOff_data();
    void daysOff();
    void monthNeeded();
    void absenceEntryMode_data();
    void absenceEntryMode();
    void yearBoxRefusesTyping();
    void dayTablePrintout();
    void dayAbsencesPrintout();
    void dayAbsencesOverTwoPages();
    void menuOpensBothWindows();
};

namespace {

MonthPlanRow meals(int takesMeals, int s1, int s2, int o, int p, int k)
{
    MonthPlanRow r;
    r.ZYWIENIE = takesMeals;
    r.S1 = s1;
    r.S2 = s2;
    r.O = o;
    r.P = p;
    r.K = k;
    return r;
}

BillingMonthRow prices(const char *s1, const char *s2, const char *o, const char *p, const char *k,
                       const char *refund = "0")
{
    BillingMonthRow r;
    r.S1 = amount(QLatin1String(s1));
    r.S2 = amount(QLatin1String(s2));
    r.O = amount(QLatin1String(o));
    r.P = amount(QLatin1String(p));
    r.K = amount(QLatin1String(k));
    r.ZWROTWYZ = amount(QLatin1String(refund));
    return r;
}

DailyMarkRow mark(int day, bool absent, bool deducted)
{
    DailyMarkRow m;
    m.DZIEN = day;
    m.NIEOBECNOSC = absent ? OptInt(1) : std::nullopt;
    m.ODLICZENIE = deducted ? OptInt(1) : std::nullopt;
    return m;
}

void marks(DailyFixture &f, qint64 person, const QList<DailyMarkRow> &days)
{
    QVERIFY(f.seed.data().attendance().replaceMarks(person, 3, 2026, {}, days));
    f.tdb.db().IBD.commit();
}

// Two kindergarten groups, a nursery group and the employees, with the month
// opened for each type and Friday 6 March off in the kindergarten:
// - Anna Nowak (Motylki): breakfasts and lunch; meals deducted on the 10th,
//   absent only (meals still served) on the 11th;
// - Bartek Kowal (Biedronki): lunch and snack, with a second plan row of the
//   month that would add first breakfast;
// - Celina Wróbel (Motylki): takes no meals (ZYWIENIE 0);
// - Dawid Zając (Maluszki): first breakfast, lunch, snack; absent on the 12th;
// - Ewa Lis (employee): lunch; absent on the 12th, a deduction mark on the 13th.
void march(DailyFixture &f)
{
    const qint64 motylki = f.seed.group(1, QStringLiteral("Motylki"));
    const qint64 biedronki = f.seed.group(1, QStringLiteral("Biedronki"));
    const qint64 maluszki = f.seed.group(2, QStringLiteral("Maluszki"));
    const qint64 kadra = f.seed.group(-1, QStringLiteral("Kadra"));
    f.seed.month(1, 3, 2026, QStringLiteral("0"), prices("2.00", "1.50", "5.00", "1.20", "0"));
    f.seed.month(2, 3, 2026, QStringLiteral("0"), prices("3.00", "0", "6.50", "2.00", "0"));
    f.seed.month(-1, 3, 2026, QStringLiteral("0"), prices("0", "0", "6.00", "0", "0", "1.50"));
    f.seed.dayOff(1, 3, 2026, 6);

    const qint64 anna = f.seed.person(motylki, QStringLiteral("Anna"), QStringLiteral("Nowak"));
    f.marchPlan(anna, meals(1, 1, 1, 1, 0, 0));
    marks(f, anna, {mark(10, true, true), mark(11, true, false)});
    const qint64 bartek = f.seed.person(biedronki, QStringLiteral("Bartek"), QStringLiteral("Kowal"));
    f.marchPlan(bartek, meals(1, 0, 0, 1, 1, 0));
    f.marchPlan(bartek, meals(1, 1, 0, 1, 1, 0));
    const qint64 celina = f.seed.person(motylki, QStringLiteral("Celina"), QStringLiteral("Wróbel"));
    f.marchPlan(celina, meals(0, 1, 0, 1, 0, 0));
    const qint64 dawid = f.seed.person(maluszki, QStringLiteral("Dawid"), QStringLiteral("Zając"));
    f.marchPlan(dawid, meals(1, 1, 0, 1, 1, 0));
    marks(f, dawid, {mark(12, true, false)});
    const qint64 ewa = f.seed.person(kadra, QStringLiteral("Ewa"), QStringLiteral("Lis"));
    MonthPlanRow lunch = meals(0, 0, 0, 1, 0, 0);
    lunch.ZYWIENIE = std::nullopt;
    f.marchPlan(ewa, lunch);
    marks(f, ewa, {mark(12, true, false), mark(13, false, true)});
}

QStringList texts(const QList<QLabel *> &labels)
{
    QStringList out;
    for (const QLabel *l : labels)
        out << l->text();
    return out;
}

// Day number -> the row's cells after the date.
QMap<int, QStringList> tableRows(const TOsobodni &w)
{
    QMap<int, QStringList> rows;
    for (int r = 0; r < w.Tabela->rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c < 7; ++c)
            cells << DailyFixture::cell(w.Tabela, r, c);
        rows.insert(DailyFixture::cell(w.Tabela, r, 0).section(QLatin1Char('/'), 0, 0).toInt(), cells);
    }
    return rows;
}

// Ticks the box of a type; 0 unticks the box that is ticked.
void chooseType(TOsobodni &w, int type)
{
    const std::pair<QCheckBox *, int> boxes[] = {{w.CheckPrzedsz, 1}, {w.CheckZlobek, 2}, {w.CheckPrac, -1}};
    for (auto [box, boxType] : boxes)
        if (box->isChecked() ? type == 0 : boxType == type)
            box->click();
}

} // namespace

void TestOsobodni::countsPerType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("sample"); // a day's row: date, weekday, S1, S2, O, P, K
    QTest::addColumn<QStringList>("sums");
    QTest::addColumn<QStringList>("prices");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("total");

    // Anna is not served on the 10th (deducted) but is on the 11th (absent only).
    QTest::newRow("kindergarten") << 1 << 21 << QStringList{"10/3/2026", "Wt", "0", "0", "1", "1", "0"}
                                  << QStringList{"20", "20", "41", "21", "0"}
                                  << QStringList{"2,00", "1,50", "5,00", "1,20", "0,00"}
                                  << QStringList{"40,00", "30,00", "205,00", "25,20", "0,00"} << "300,20";
    // A child's absence mark alone does not stop his meals.
    QTest::newRow("nursery") << 2 << 22 << QStringList{"12/3/2026", "Cz", "1", "0", "1", "1", "0"}
                             << QStringList{"22", "0", "22", "22", "0"}
                             << QStringList{"3,00", "0,00", "6,50", "2,00", "0,00"}
                             << QStringList{"66,00", "0,00", "143,00", "44,00", "0,00"} << "253,00";
    // An employee's absence stops his meals, a deduction mark does not; his
    // prices carry ZWROTWYZ unless they are 0.
    QTest::newRow("employees") << -1 << 22 << QStringList{"12/3/2026", "Cz", "0", "0", "0", "0", "0"}
                               << QStringList{"0", "0", "21", "0", "0"}
                               << QStringList{"0,00", "0,00", "7,50", "0,00", "0,00"}
                               << QStringList{"0,00", "0,00", "157,50", "0,00", "0,00"} << "157,50";
    // Every type: each person once, by his own type's rule; any type's day off
    // is passed over; the default type's prices.
    QTest::newRow("all types") << 0 << 21 << QStringList{"12/3/2026", "Cz", "2", "1", "3", "2", "0"}
                               << QStringList{"41", "20", "82", "42", "0"}
                               << QStringList{"2,00", "1,50", "5,00", "1,20", "0,00"}
                               << QStringList{"82,00", "30,00", "410,00", "50,40", "0,00"} << "572,40";
}

void TestOsobodni::countsPerType()
{
    QFETCH(int, type);
    DailyFixture f;
    march(f);
    TOsobodni &w = f.open<TOsobodni>();
    QCOMPARE(f.main.dialogOpen, 1);
    QCOMPARE(w.year, 2026);
    QCOMPARE(w.EdRok->currentText(), QStringLiteral("2026"));
    QCOMPARE(w.EdRok->count(), 2); // 2026 and the year after
    QCOMPARE(w.EdMiesiac->currentIndex(), -1);
    QCOMPARE(w.Tabela->rowCount(), 0); // nothing counted before a month is chosen
    QCOMPARE(texts(w.sumLabels()), QStringList(5, QStringLiteral("Suma")));

    DailyFixture::choose(w.EdMiesiac, QStringLiteral("Marzec"));
    chooseType(w, type);
    QCOMPARE(code(w.groupType()), type);
    QCOMPARE(w.month, 3);
    QCOMPARE(w.monthLength, 31);

    QFETCH(int, rows);
    QFETCH(QStringList, sample);
    QCOMPARE(w.Tabela->rowCount(), rows);
    QCOMPARE(w.Tabela->horizontalHeaderItem(2)->text(), QStringLiteral("I śniadanie"));
    QCOMPARE(DailyFixture::cell(w.Tabela, 0, 0), QStringLiteral("2/3/2026"));
    const QMap<int, QStringList> table = tableRows(w);
    const int day = sample.at(0).section(QLatin1Char('/'), 0, 0).toInt();
    QCOMPARE(DailyFixture::cell(w.Tabela, table.keys().indexOf(day), 0), sample.at(0));
    QCOMPARE(table.value(day), sample.mid(1));
    QCOMPARE(DailyFixture::cell(w.Tabela, rows - 1, 0), QStringLiteral("31/3/2026"));
    QTEST(texts(w.sumLabels()), "sums");
    QTEST(texts(w.priceLabels()), "prices");
    QTEST(texts(w.valueLabels()), "values");
    QTEST(w.LRazem->text(), "total");
    QCOMPARE(f.boxes.texts(), QStringList());

    const QPointer<TOsobodni> window(&w);
    w.ZamknijBut->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(f.main.dialogOpen, 0);
    QVERIFY(!window);
}

// A day's count under every type is the kindergarten's, the nursery's and the
// employees' added up, and a group counts the same children ticked under its
// type or under none.
void TestOsobodni::sameChildrenWhateverTheFilter()
{
    DailyFixture f;
    march(f);
    TOsobodni &w = f.open<TOsobodni>();
    DailyFixture::choose(w.EdMiesiac, QStringLiteral("Marzec"));
    QMap<int, QMap<int, QStringList>> byType;
    for (int type : {1, 2, -1, 0}) {
        chooseType(w, type);
        byType.insert(type, tableRows(w));
    }
    QCOMPARE(byType.value(0).size(), 21);
    for (auto it = byType.value(0).cbegin(); it != byType.value(0).cend(); ++it) {
        QStringList added{it.value().at(0)};
        for (int m = 1; m <= 5; ++m) {
            int sum = 0;
            for (int type : {1, 2, -1})
                sum += byType.value(type).value(it.key()).value(m).toInt();
            added << QString::number(sum);
        }
        QCOMPARE(it.value(), added);
    }

    chooseType(w, 1);
    DailyFixture::choose(w.EdGrupa, QStringLiteral("Motylki"));
    const QMap<int, QStringList> underType = tableRows(w);
    QCOMPARE(underType.value(9), (QStringList{"Pn", "1", "1", "1", "0", "0"})); // Anna; Celina takes no meals
    chooseType(w, 0);
    QCOMPARE(w.EdGrupa->currentIndex(), 0); // a new type forgets the group
    DailyFixture::choose(w.EdGrupa, QStringLiteral("Motylki"));
    QCOMPARE(tableRows(w), underType);

    // Back to every group at once, with "Wszyscy" or by choosing no group.
    w.WszyscyBut->click();
    QCOMPARE(tableRows(w), byType.value(0));
    DailyFixture::choose(w.EdGrupa, QStringLiteral("Motylki"));
    DailyFixture::choose(w.EdGrupa, QString());
    QCOMPARE(tableRows(w), byType.value(0));
}

// Unticking the type box counts every type in the year and month shown: the
// year and its list stay, though another type has opened a later year.
void TestOsobodni::untickingKeepsTheYear_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstDay");
    QTest::newRow("the type's latest year") << "2026" << 21 << "2/3/2026";
    QTest::newRow("the year after it") << "2027" << 23 << "1/3/2027";
}

void TestOsobodni::untickingKeepsTheYear()
{
    QFETCH(QString, year);
    DailyFixture f;
    march(f);
    f.seed.month(2, 1, 2028);
    TOsobodni &w = f.open<TOsobodni>();
    DailyFixture::choose(w.EdMiesiac, QStringLiteral("Marzec"));
    DailyFixture::choose(w.EdRok, year);
    const QStringList years{"2026", "2027"};
    chooseType(w, 0);
    QCOMPARE(code(w.groupType()), 0);
    QCOMPARE(w.year, year.toInt());
    QCOMPARE(w.EdRok->currentText(), year);
    QStringList listed;
    for (int i = 0; i < w.EdRok->count(); ++i)
        listed << w.EdRok->itemText(i);
    QCOMPARE(listed, years);
    QCOMPARE(w.EdMiesiac->currentText(), QStringLiteral("Marzec"));
    QFETCH(int, rows);
    QCOMPARE(w.Tabela->rowCount(), rows);
    QTEST(DailyFixture::cell(w.Tabela, 0, 0), "firstDay");
}

void TestOsobodni::daysOff_data()
{
    QTest::addColumn<QList<int>>("off");
    QTest::addColumn<QList<int>>("counted");
    QTest::addColumn<QList<int>>("passed");
    QTest::newRow("a Friday") << QList<int>{6} << QList<int>{5, 9} << QList<int>{6, 7, 8};
    // Saturday 14 to Thursday 19: every one of them passed over, the sixth too.
    QTest::newRow("six in a row") << QList<int>{14, 15, 16, 17, 18, 19} << QList<int>{13, 20}
                                  << QList<int>{16, 17, 18, 19};
    QTest::newRow("up to the month's end") << QList<int>{27, 30, 31} << QList<int>{26} << QList<int>{27, 30, 31};
    QTest::newRow("another type's") << QList<int>{} << QList<int>{6, 10} << QList<int>{};
}

void TestOsobodni::daysOff()
{
    QFETCH(QList<int>, off);
    QFETCH(QList<int>, counted);
    QFETCH(QList<int>, passed);
    DailyFixture f;
    const qint64 group = f.seed.group(1, QStringLiteral("Motylki"));
    f.seed.month(1, 3, 2026);
    f.marchPlan(f.seed.person(group, QStringLiteral("Anna"), QStringLiteral("Nowak")), meals(1, 0, 0, 1, 0, 0));
    for (int day : off)
        f.seed.dayOff(1, 3, 2026, day);
    f.seed.dayOff(2, 3, 2026, 10); // the nursery's day off is not the kindergarten's

    TOsobodni &w = f.open<TOsobodni>();
    DailyFixture::choose(w.EdMiesiac, QStringLiteral("Marzec"));
    const QMap<int, QStringList> rows = tableRows(w);
    int weekdaysOff = 0;
    for (int day : off)
        weekdaysOff += QDate(2026, 3, day).dayOfWeek() <= 5 ? 1 : 0;
    QCOMPARE(rows.size(), 22 - weekdaysOff);
    for (int day : counted)
        QCOMPARE(rows.value(day).value(3), QStringLiteral("1")); // lunch
    for (int day : passed)
        QVERIFY2(!rows.contains(day), qPrintable(QString::number(day)));
    QCOMPARE(w.Label2->text(), QString::number(22 - weekdaysOff));
}

void TestOsobodni::monthNeeded()
{
    DailyFixture f;
    march(f);
    TOsobodni &w = f.open<TOsobodni>();
    DailyFixture::choose(w.EdGrupa, QStringLiteral("Motylki"));
    QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Należy również wybrać miesiąc.")});
    QCOMPARE(f.boxes.lastCaption(), QStringLiteral("Uwaga"));
    QCOMPARE(w.Tabela->rowCount(), 0);

    f.boxes.clear();
    w.DrukujBut->click();
    QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Należy wybrać miesiąc.")});
    QCOMPARE(f.boxes.lastCaption(), QStringLiteral("Błąd"));
    QVERIFY(!DailyFixture::lastPreview(&w));
}

void TestOsobodni::absenceEntryMode_data()
{
    QTest::addColumn<QString>("rodzaj");
    QTest::addColumn<bool>("message");
    QTest::addColumn<bool>("warning");
    QTest::newRow("not set") << "0" << true << false;
    QTest::newRow("null") << "NULL" << true << false;
    QTest::newRow("daily marks") << "1" << false << false;
    QTest::newRow("monthly totals") << "2" << false << true;
}

void TestOsobodni::absenceEntryMode()
{
    QFETCH(QString, rodzaj);
    QFETCH(bool, warning);
    DailyFixture f;
    march(f);
    f.exec(QStringLiteral("UPDATE USTAW SET RODZAJ = %1 WHERE GR = 1").arg(rodzaj));
    TOsobodni &w = f.open<TOsobodni>();
    QFETCH(bool, message);
    QCOMPARE(f.boxes.texts(),
             message ? QStringList{QStringLiteral(
                           "Należy najpierw ustawić sposób wprowadzania nieobecności w Parametry/Ustawienia.")}
                     : QStringList());
    QCOMPARE(w.LUwaga1->isVisible(), warning);
    QCOMPARE(w.LUwaga2->isVisible(), warning);
    // The window stays usable and counts as usual.
    DailyFixture::choose(w.EdMiesiac, QStringLiteral("Marzec"));
    QCOMPARE(w.Label6->text(), QStringLiteral("20"));
    // The nursery's mode is set: its box hides the warning.
    w.CheckZlobek->click();
    QVERIFY(!w.LUwaga1->isVisible());
}

void TestOsobodni::yearBoxRefusesTyping()
{
    DailyFixture f;
    march(f);
    TOsobodni &w = f.open<TOsobodni>();
    QTest::keyClick(w.EdRok, Qt::Key_7);
    QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Nie można tu nic wpisywać ręcznie, należy wybrać z listy.")});
    QCOMPARE(w.EdRok->currentText(), QStringLiteral("2026"));
    // Choosing the year after the latest counts an empty month.
    DailyFixture::choose(w.EdMiesiac, QStringLiteral("Marzec"));
    DailyFixture::choose(w.EdRok, QStringLiteral("2027"));
    QCOMPARE(w.year, 2027);
    QCOMPARE(w.Label2->text(), QStringLiteral("0"));
    QCOMPARE(w.Label10->text(), QStringLiteral("0,00"));
}

void TestOsobodni::dayTablePrintout()
{
    DailyFixture f;
    march(f);
    TOsobodni &w = f.open<TOsobodni>();
    DailyFixture::choose(w.EdMiesiac, QStringLiteral("Marzec"));
    w.DrukujBut->click();
    const ReportDocument *doc = DailyFixture::lastPreview(&w);
    QVERIFY(doc);
    QCOMPARE(doc->setup.orientation, QPageLayout::Portrait);
    const QString path = f.pdf.pdfOf(*doc);
    QCOMPARE(pdfPageCount(path), 1);
    const QString text = pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("Zestawienie osobodni za miesiąc Marzec Grupa")), qPrintable(text));
    QVERIFY2(lineOf({"Data", "Dzień", "Nr raportu", "I śniadanie", "II śniadanie", "Obiad", "Podwieczorek", "Kolacja"})
                 .match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"2/3/2026", "Pn", "1", "1", "2", "1", "0"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"10/3/2026", "Wt", "0", "0", "1", "1", "0"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"31/3/2026", "Wt", "1", "1", "2", "1", "0"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY(!lineOf({"6/3/2026"}).match(text).hasMatch());
    QVERIFY2(lineOf({"Suma", "20", "20", "41", "21", "0"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"Stawka", "2,00", "1,50", "5,00", "1,20", "0,00"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"Wartość", "40,00", "30,00", "205,00", "25,20", "0,00"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"Razem:", "300,20"}).match(text).hasMatch(), qPrintable(text));

    // This workstation's OSD holds the printed table, day by day, as its texts.
    const QStringList osd = selectRows(QStringLiteral("SELECT DATA, DZIEN, S1, S2, O, P, K FROM OSD"));
    QCOMPARE(osd.size(), 21);
    QVERIFY(osd.contains(QStringLiteral("10/3/2026|Wt|0|0|1|1|0")));
    {
        // Another workstation neither sees these rows nor empties them with its own print.
        Connection other;
        other.setDatabaseName(f.tdb.path());
        {
            Query q(&other, QStringLiteral("other"));
            q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM OSD"));
            q.open();
            QCOMPARE(q.asInt(QStringLiteral("N")), 0);
            q.setSql(QStringLiteral("DELETE FROM OSD"));
            q.exec();
            other.commit();
        }
        other.detach();
        QCOMPARE(selectRows(QStringLiteral("SELECT DATA FROM OSD")).size(), 21);
    }

    // The nursery's one group, printed next: its name in the title and under
    // it; OSD holds only the new table.
    w.CheckZlobek->click();
    DailyFixture::choose(w.EdGrupa, QStringLiteral("Maluszki"));
    w.DrukujBut->click();
    const QString nursery = pdfText(f.pdf.pdfOf(*DailyFixture::lastPreview(&w)));
    QVERIFY2(nursery.contains(QStringLiteral("Zestawienie osobodni za miesiąc Marzec Grupa Maluszki")), qPrintable(nursery));
    QVERIFY2(lineOf({"Maluszki"}).match(nursery).hasMatch(), qPrintable(nursery));
    QVERIFY2(lineOf({"6/3/2026", "Pt", "1", "0", "1", "1", "0"}).match(nursery).hasMatch(), qPrintable(nursery));
    QVERIFY2(lineOf({"Razem:", "253,00"}).match(nursery).hasMatch(), qPrintable(nursery));
    QCOMPARE(selectRows(QStringLiteral("SELECT DATA FROM OSD")).size(), 22);
    QCOMPARE(f.boxes.texts(), QStringList());
}

void TestOsobodni::dayAbsencesPrintout()
{
    DailyFixture f;
    march(f);
    TOsobodni &w = f.open<TOsobodni>();
    QCOMPARE(w.Od->date(), QDate(2026, 3, 10)); // today

    struct Case
    {
        QDate date;
        QList<QStringList> lines; // in order
    };
    // Every type's persons, whatever the window's type, group and month.
    const QList<Case> cases{
        {QDate(2026, 3, 10), {{"Anna", "Nowak", "1", "1"}}},
        {QDate(2026, 3, 12), {{"Ewa", "Lis", "1", "0"}, {"Dawid", "Zając", "1", "0"}}},
        {QDate(2026, 3, 13), {{"Ewa", "Lis", "0", "1"}}},
        {QDate(2026, 3, 20), {}},
    };
    for (const Case &c : cases) {
        w.Od->setDate(c.date);
        w.LMDButton1->click();
        const QString path = f.pdf.pdfOf(*DailyFixture::lastPreview(&w));
        QCOMPARE(pdfPageCount(path), 1);
        const QString text = pdfText(path);
        QVERIFY2(text.contains(QStringLiteral("Nieobecności i odliczenia w dniu: ") + c.date.toString("dd.MM.yyyy")),
                 qPrintable(text));
        QVERIFY2(lineOf({"Imię", "Nazwisko", "Nieobecność", "Odliczenie"}).match(text).hasMatch(), qPrintable(text));
        int at = -1;
        for (const QStringList &line : c.lines) {
            const QRegularExpressionMatch m = lineOf(line).match(text);
            QVERIFY2(m.hasMatch(), qPrintable(text));
            QVERIFY(m.capturedStart() > at);
            at = m.capturedStart();
        }
        QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\s[01]\\s+[01]\\s*$"),
                                               QRegularExpression::MultilineOption)),
                 c.lines.size());
    }
}

// A day when half the kindergarten is away: the headings on every page, nobody lost.
void TestOsobodni::dayAbsencesOverTwoPages()
{
    QVector<DayAbsenceRow> rows;
    for (int i = 1; i <= 60; ++i)
        rows << DayAbsenceRow{QStringLiteral("Imię%1").arg(i), QStringLiteral("Nazwisko%1").arg(i), 1, i % 2};
    PdfFolder pdf;
    const QString path = pdf.pdfOf(buildDayAbsencesReport(QDate(2026, 2, 3), rows));
    QCOMPARE(pdfPageCount(path), 2);
    const QStringList pages = pdfPages(path);
    QList<int> printed;
    for (const QString &page : pages) {
        QVERIFY2(lineOf({"Imię", "Nazwisko", "Nieobecność", "Odliczenie"}).match(page).hasMatch(), qPrintable(page));
        QRegularExpressionMatchIterator it =
            QRegularExpression(QStringLiteral("Imię(\\d+)\\s+Nazwisko\\1\\s+1\\s+[01]")).globalMatch(page);
        while (it.hasNext())
            printed << it.next().captured(1).toInt();
    }
    QVERIFY(pages.at(0).contains(QStringLiteral("Nieobecności i odliczenia w dniu: 03.02.2026")));
    QCOMPARE(printed, oneTo(60));
}

void TestOsobodni::menuOpensBothWindows()
{
    ScriptedMessages boxes;
    TempDatabase tdb;
    DB->DataModuleCreate();
    execSql(QStringLiteral("UPDATE USTAW SET RODZAJ = 1 WHERE GR <> 0"));
    tdb.db().IBD.commit();
    auto main = std::make_unique<TMain>();
    registerCommands(main.get());
    main->show();
    // The register lists were left in their archive view.
    Seed seed(tdb.db());
    seed.group(settingsInForce().defaultGroupType == GroupType::Kindergarten ? 1 : 2, QStringLiteral("Archiwalna")); // of the type ticked on opening
    tdb.db().IBD.executeImmediate(QStringLiteral("UPDATE GRUPA SET ARCH = 1"));
    tdb.db().IBD.commit();
    main->archiveView = 1;

    for (const char *item : {"Osobodni1", "Osobogodziny1"}) {
        auto *action = main->findChild<QAction *>(QLatin1String(item));
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        action->trigger();
        QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
        const QPointer<QWidget> window = main->mdiArea()->subWindowList().first()->widget();
        QVERIFY(item == QByteArray("Osobodni1") ? bool(qobject_cast<TOsobodni *>(window))
                                                : bool(qobject_cast<TOsobogodziny *>(window)));
        QCOMPARE(window->windowTitle(), QString::fromLatin1(item).chopped(1));
        QVERIFY(window->findChild<QComboBox *>(QStringLiteral("EdGrupa"))->findText(QStringLiteral("Archiwalna")) > 0);
        QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
        QCOMPARE(int(Main->dialogOpen), 1);
        action->trigger(); // one list window at a time
        QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
        window->findChild<QPushButton *>(QStringLiteral("ZamknijBut"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(int(Main->dialogOpen), 0);
        QVERIFY(!window);
    }
    main.reset();
    QCOMPARE(boxes.texts(), QStringList());
}

QTEST_MAIN(TestOsobodni)
#include "test_osobodni.moc"
