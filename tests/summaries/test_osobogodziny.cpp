#include "dailyfixture.h"

#include "summaries/hourcounts.h"
#include "summaries/tosobogodziny.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// "Osobogodziny": children by daily hours in the paid, free and all hourly
// bands of a month, for a type and a group; its printout.
class TestOsobogodziny : public QObject
{
    Q_OBJECT
private slots:
    void hourRows_data();
    void hourRows();
    void opening();
    void groupAndWszyscy();
    void listedGroups_data();
    void listedGroups();
    void typeBoxesAndYears();
    void monthWithoutBands();
    void typedYear();
    void printout();
};

namespace {

OptDecimal number(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return amount(text);
}

MonthPlanRow hours(const QStringList &sg)
{
    MonthPlanRow r;
    r.SG1 = number(sg.value(0));
    r.SG2 = number(sg.value(1));
    r.SG3 = number(sg.value(2));
    r.SG4 = number(sg.value(3));
    r.SG5 = number(sg.value(4));
    return r;
}

QList<HourlyRateRow> bandsOf(const QStringList &rates)
{
    QList<HourlyRateRow> out;
    for (const QString &r : rates) {
        HourlyRateRow row;
        row.KWOTA = number(r);
        out << row;
    }
    return out;
}

void addBands(DailyFixture &f, qint64 monthId, int type, const QStringList &rates)
{
    for (HourlyRateRow row : bandsOf(rates)) {
        row.ID_MIESIACP = monthId;
        row.TYPG = type;
        f.seed.data().months().insertHourlyRate(row);
    }
    f.tdb.db().IBD.commit();
}

// The rows of an hours count that are not 0: hour -> children.
QMap<int, int> nonZero(const HourRowCounts &counts)
{
    QMap<int, int> out;
    for (int h = 1; h <= kMaxDailyHours; ++h)
        if (counts[h] != 0)
            out.insert(h, counts[h]);
    return out;
}

// The same of a grid column (1 paid, 2 free, 3 all); every cell must hold a number.
QMap<int, int> column(const TOsobogodziny &w, int c)
{
    QMap<int, int> out;
    for (int h = 1; h <= kMaxDailyHours; ++h) {
        bool ok = false;
        const int n = DailyFixture::cell(w.Tabela, h - 1, c).toInt(&ok);
        if (!ok)
            QTest::qFail("a cell without a number", __FILE__, __LINE__);
        if (n != 0)
            out.insert(h, n);
    }
    return out;
}

QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

using Rows = QMap<int, int>;

// Kindergarten bands 1 and 2 paid, 3 to 5 free, in March 2026 (February has no
// bands); the nursery's band 2 paid, the others free, in November 2025 and
// March 2026. March plans:
// - Kasia (Motylki) 3+2 paid, 1 free, 6 in all;
// - Olek (Biedronki) 4 paid, 0.5 free, 4.5 in all;
// - Piotr (Motylki) 10 paid, 6 free, 16 in all;
// - Róża (Motylki) a paid band not set, 1 free;
// - Zenek (Maluszki, nursery) 6 paid, 2 free, 8 in all;
// - Ewa, an employee, never counted.
// February: Kasia 5 hours in all.
void hoursMonths(DailyFixture &f)
{
    const qint64 motylki = f.seed.group(1, QStringLiteral("Motylki"));
    const qint64 biedronki = f.seed.group(1, QStringLiteral("Biedronki"));
    const qint64 maluszki = f.seed.group(2, QStringLiteral("Maluszki"));
    const qint64 kadra = f.seed.group(-1, QStringLiteral("Kadra"));
    f.seed.month(1, 2, 2026);
    addBands(f, f.seed.month(1, 3, 2026), 1, {"2.00", "1.50", "0", "0", "0"});
    addBands(f, f.seed.month(2, 11, 2025), 2, {"0", "3.00", "0", "0", "0"});
    addBands(f, f.seed.month(2, 3, 2026), 2, {"0", "3.00", "0", "0", "0"});

    const qint64 kasia = f.seed.person(motylki, QStringLiteral("Kasia"), QStringLiteral("Nowak"));
    f.marchPlan(kasia, hours({"3", "2", "1", "0", "0"}));
    f.seed.monthPlan(kasia, 2, 2026, hours({"3", "2", "0", "0", "0"}));
    f.marchPlan(f.seed.person(biedronki, QStringLiteral("Olek"), QStringLiteral("Kowal")),
                hours({"4", "0", "0.5", "0", "0"}));
    f.marchPlan(f.seed.person(motylki, QStringLiteral("Piotr"), QStringLiteral("Lis")), hours({"5", "5", "5", "1", "0"}));
    f.marchPlan(f.seed.person(motylki, QStringLiteral("Róża"), QStringLiteral("Wrona")), hours({"2", "", "1", "0", "0"}));
    f.marchPlan(f.seed.person(maluszki, QStringLiteral("Zenek"), QStringLiteral("Zając")), hours({"2", "6", "0", "0", "0"}));
    f.marchPlan(f.seed.person(kadra, QStringLiteral("Ewa"), QStringLiteral("Bąk")), hours({"3", "0", "0", "0", "0"}));
}

const Rows kPaid{{4, 1}, {5, 1}, {10, 1}};
const Rows kFree{{1, 2}, {6, 1}};
const Rows kAll{{6, 1}};

} // namespace

void TestOsobogodziny::hourRows_data()
{
    QTest::addColumn<QStringList>("rates"); // "" a rate not set
    QTest::addColumn<QStringList>("sg");    // "" a value not set
    QTest::addColumn<int>("paid");          // the row counted, 0 none
    QTest::addColumn<int>("free");
    QTest::addColumn<int>("all");
    const QStringList paidFirstTwo{"2.00", "1.50", "0", "0", "0"};
    QTest::newRow("bands 1 and 2 paid") << paidFirstTwo << QStringList{"3", "2", "1", "0", "0"} << 5 << 1 << 6;
    QTest::newRow("4.5 hours") << paidFirstTwo << QStringList{"3", "1.5", "0", "0", "0"} << 0 << 0 << 0;
    QTest::newRow("16 hours") << paidFirstTwo << QStringList{"8", "7", "1", "0", "0"} << 15 << 1 << 0;
    QTest::newRow("0 hours") << paidFirstTwo << QStringList{"0", "0", "0", "0", "0"} << 0 << 0 << 0;
    QTest::newRow("a value not set") << paidFirstTwo << QStringList{"3", "", "2", "0", "0"} << 0 << 2 << 0;
    QTest::newRow("no bands") << QStringList{} << QStringList{"3", "2", "1", "0", "0"} << 0 << 0 << 6;
    QTest::newRow("a rate not set") << QStringList{"2.00", "", "0", "0", "0"} << QStringList{"3", "2", "1", "0", "0"}
                                    << 3 << 1 << 6;
    QTest::newRow("paid bands apart") << QStringList{"1.00", "0", "1.00", "1.00", "0"}
                                      << QStringList{"1", "2", "3", "4", "5"} << 8 << 7 << 15;
}

void TestOsobogodziny::hourRows()
{
    QFETCH(QStringList, rates);
    QFETCH(QStringList, sg);
    const HourCounts c = countChildrenByHours(bandsOf(rates), {hours(sg)});
    auto one = [](int row) { return row ? Rows{{row, 1}} : Rows{}; };
    QFETCH(int, paid);
    QFETCH(int, free);
    QFETCH(int, all);
    QCOMPARE(nonZero(c.paid), one(paid));
    QCOMPARE(nonZero(c.free), one(free));
    QCOMPARE(nonZero(c.all), one(all));
}

void TestOsobogodziny::opening()
{
    DailyFixture f;
    hoursMonths(f);
    TOsobogodziny &w = f.open<TOsobogodziny>();
    QCOMPARE(f.main.dialogOpen, 1);
    QVERIFY(w.CheckPrzedsz->isChecked());
    QVERIFY(!w.CheckZlobek->isChecked());
    QCOMPARE(code(w.groupType()), 1);
    QCOMPARE(items(w.EdRok), (QStringList{"2026", "2027"}));
    QCOMPARE(w.EdRok->currentText(), QStringLiteral("2026"));
    QCOMPARE(w.EdMiesiac->currentText(), QStringLiteral("Marzec"));
    QCOMPARE(items(w.EdGrupa), (QStringList{"", "Biedronki", "Motylki"}));
    QCOMPARE(w.Tabela->horizontalHeaderItem(1)->text(), QStringLiteral("Płatne"));
    QCOMPARE(DailyFixture::cell(w.Tabela, 14, 0), QStringLiteral("15"));
    QCOMPARE(column(w, 1), kPaid);
    QCOMPARE(column(w, 2), kFree);
    QCOMPARE(column(w, 3), kAll);
    QCOMPARE(f.boxes.texts(), QStringList());
    w.ZamknijBut->click();
    QCOMPARE(f.main.dialogOpen, 0);
}

void TestOsobogodziny::groupAndWszyscy()
{
    DailyFixture f;
    hoursMonths(f);
    TOsobogodziny &w = f.open<TOsobogodziny>();
    DailyFixture::choose(w.EdGrupa, QStringLiteral("Biedronki"));
    QCOMPARE(column(w, 1), (Rows{{4, 1}}));
    QCOMPARE(column(w, 2), Rows());
    QCOMPARE(column(w, 3), Rows());
    DailyFixture::choose(w.EdGrupa, QStringLiteral("Motylki"));
    QCOMPARE(column(w, 1), (Rows{{5, 1}, {10, 1}}));
    QCOMPARE(column(w, 2), kFree);
    // "Wszyscy" shows every group's counts at once.
    w.WszyscyBut->click();
    QCOMPARE(w.EdGrupa->currentIndex(), 0);
    QCOMPARE(column(w, 1), kPaid);
    QCOMPARE(column(w, 3), kAll);
}

void TestOsobogodziny::listedGroups_data()
{
    QTest::addColumn<bool>("archived");
    QTest::addColumn<QStringList>("kindergarten");
    QTest::addColumn<QStringList>("nursery");
    QTest::newRow("active") << false << QStringList{"", "Motylki"} << QStringList{"", "Maluszki"};
    QTest::newRow("archived") << true << QStringList{"", "Biedronki"} << QStringList{""};
}

// The groups offered are those of the register lists' view the window was
// opened with, for each type the boxes choose.
void TestOsobogodziny::listedGroups()
{
    QFETCH(bool, archived);
    DailyFixture f;
    hoursMonths(f);
    f.exec(QStringLiteral("UPDATE GRUPA SET ARCH = 1 WHERE NAZWA = 'Biedronki'"));
    TOsobogodziny &w = f.open<TOsobogodziny>(archived ? ListedGroups::Archived : ListedGroups::Active);
    QTEST(items(w.EdGrupa), "kindergarten");
    w.CheckZlobek->click();
    QTEST(items(w.EdGrupa), "nursery");
}

void TestOsobogodziny::typeBoxesAndYears()
{
    DailyFixture f;
    hoursMonths(f);
    TOsobogodziny &w = f.open<TOsobogodziny>();
    DailyFixture::choose(w.EdGrupa, QStringLiteral("Motylki"));

    // The nursery: its years, its groups (none chosen), the same month counted for it.
    w.CheckZlobek->click();
    QVERIFY(!w.CheckPrzedsz->isChecked());
    QCOMPARE(code(w.groupType()), 2);
    QCOMPARE(items(w.EdRok), (QStringList{"2025", "2026", "2027"}));
    QCOMPARE(w.EdRok->currentText(), QStringLiteral("2026"));
    QCOMPARE(w.EdMiesiac->currentText(), QStringLiteral("Marzec"));
    QCOMPARE(items(w.EdGrupa), (QStringList{"", "Maluszki"}));
    QCOMPARE(column(w, 1), (Rows{{6, 1}}));
    QCOMPARE(column(w, 2), (Rows{{2, 1}}));
    QCOMPARE(column(w, 3), (Rows{{8, 1}}));

    // November 2025 is the nursery's only; back in the kindergarten, which has
    // no such year, its latest month is shown.
    DailyFixture::choose(w.EdRok, QStringLiteral("2025"));
    DailyFixture::choose(w.EdMiesiac, QStringLiteral("Listopad"));
    QCOMPARE(column(w, 3), Rows());
    w.CheckZlobek->click(); // the ticked box hands the tick to the other one
    QVERIFY(w.CheckPrzedsz->isChecked());
    QVERIFY(!w.CheckZlobek->isChecked());
    QCOMPARE(code(w.groupType()), 1);
    QCOMPARE(items(w.EdRok), (QStringList{"2026", "2027"}));
    QCOMPARE(w.EdRok->currentText(), QStringLiteral("2026"));
    QCOMPARE(w.EdMiesiac->currentText(), QStringLiteral("Marzec"));
    QCOMPARE(column(w, 1), kPaid);
    QCOMPARE(column(w, 3), kAll);
}

void TestOsobogodziny::monthWithoutBands()
{
    DailyFixture f;
    hoursMonths(f);
    TOsobogodziny &w = f.open<TOsobogodziny>();
    QCOMPARE(column(w, 1), kPaid);
    // February has no bands: nobody has paid or free hours, and March's counts are gone.
    DailyFixture::choose(w.EdMiesiac, QStringLiteral("Luty"));
    QCOMPARE(w.month, 2);
    QCOMPARE(column(w, 1), Rows());
    QCOMPARE(column(w, 2), Rows());
    QCOMPARE(column(w, 3), (Rows{{5, 1}}));
}

void TestOsobogodziny::typedYear()
{
    DailyFixture f;
    hoursMonths(f);
    TOsobogodziny &w = f.open<TOsobogodziny>();
    QLineEdit *edit = w.EdRok->lineEdit();
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("2o25"));
    QCOMPARE(w.EdRok->currentText(), QStringLiteral("225")); // a letter never gets in
    QCOMPARE(w.year, 225);
    QCOMPARE(column(w, 3), Rows());
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("2026"));
    QCOMPARE(w.year, 2026);
    QCOMPARE(column(w, 3), kAll);
    // An emptied box keeps the year last typed: no year 0 is counted.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(w.EdRok->currentText(), QString());
    QCOMPARE(w.year, 2026);
    QCOMPARE(column(w, 3), kAll);
    QCOMPARE(f.boxes.texts(), QStringList());
}

void TestOsobogodziny::printout()
{
    DailyFixture f;
    hoursMonths(f);
    TOsobogodziny &w = f.open<TOsobogodziny>();
    DailyFixture::choose(w.EdGrupa, QStringLiteral("Motylki"));
    w.DrukujBut->click();
    const ReportDocument *doc = DailyFixture::lastPreview(&w);
    QVERIFY(doc);
    QString path = f.pdf.pdfOf(*doc);
    QCOMPARE(pdfPageCount(path), 1);
    QString text = pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("Zestawienie osobogodzin za miesiąc: MARZEC 2026r.")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Rodzaj grupy: Przedszkole")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Grupa: Motylki")), qPrintable(text));
    QVERIFY2(lineOf({"Ilość dzieci na godzinach:"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"Liczba godzin"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"płatnych", "darmowych", "ogółem"}).match(text).hasMatch(), qPrintable(text));
    for (const QStringList &line : QList<QStringList>{{"1", "0", "2", "0"},
                                                      {"4", "0", "0", "0"},
                                                      {"5", "1", "0", "0"},
                                                      {"6", "0", "1", "1"},
                                                      {"10", "1", "0", "0"},
                                                      {"15", "0", "0", "0"}})
        QVERIFY2(lineOf(line).match(text).hasMatch(), qPrintable(line.join(' ') + "\n" + text));

    // After "Wszyscy" the printout covers every group; the school variant names
    // the second type "Szkoła".
    w.WszyscyBut->click();
    settingsInForce().schoolBuild = true;
    w.CheckZlobek->click();
    w.DrukujBut->click();
    path = f.pdf.pdfOf(*DailyFixture::lastPreview(&w));
    QCOMPARE(pdfPageCount(path), 1);
    text = pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("Rodzaj grupy: Szkoła")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Grupa:")), qPrintable(text));
    QVERIFY2(lineOf({"6", "1", "0", "0"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"2", "0", "1", "0"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"8", "0", "0", "1"}).match(text).hasMatch(), qPrintable(text));
}

QTEST_MAIN(TestOsobogodziny)
#include "test_osobogodziny.moc"
