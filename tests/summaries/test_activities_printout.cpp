/*
 * Tests the printout of additional activities and the summary window at three depths. Some tests
 * feed plan lines straight into activityChargeRow(), some build an ActivitiesPrintout by hand and
 * lay it out, and the rest open a window over a fresh SummaryFixture, click its controls and read
 * what comes back. Printouts are checked mainly as text extracted from a PDF, windows by their
 * grid rows and message boxes. The expected amounts come from the fixture's people and fees, so a
 * change there moves numbers in several tests. Only the PDF folder is shared between tests.
 */
#include "test_accounting_fixture.h"
#include "otherworkstation.h"
#include "printedlines.h"

#include "data/chargesdata.h"
#include "data/datamodules.h"
#include "summaries/activitiesreport.h"
#include "summaries/tksiegowosc.h"
#include "summaries/tzestdodatkowe.h"
#include "ui/dbgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

// The additional activities: "Drukuj zaj. dod." of the accounting summary and
// the window "Opłaty dodatkowe".
class TestActivities : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before every test function and every data row. A failed check here
    // skips that run, so no test tries to write a PDF without a folder.
    void init() { QVERIFY(m_pdf.isValid()); }
    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // per row.
    void personsAmounts_data();
    void personsAmounts();
    void activitiesPrintout();
    void thousandsGrouped_data();
    void thousandsGrouped();
    void departingOnly();
    void noActivities_data();
    void noActivities();
    void thirteenActivities();
    void activitiesOverTwoPages();
    void twoWorkstationsAtOnce();
    void summaryWindow();
    void summaryNeedsAMonth();
    void summaryTypeWithoutMonths();

private:
    PdfFolder m_pdf;
};

namespace {



// The summary grid as "NAZWA|OSOBY|OPŁATA|RAZEM" lines.
QStringList summaryRows(const TZestDodatkowe &w)
{
    QStringList out;
    // Cells are read by field name, not by title: OSOBY comes from LICZBA. The order here is the
    // helper's own, so the grid's column order is checked separately through titles().
    for (int r = 0; r < w.SMDBGrid1->rowCount(); ++r)
        out << QStringList{w.SMDBGrid1->cellText(r, "NAZWA"), w.SMDBGrid1->cellText(r, "LICZBA"),
                           w.SMDBGrid1->cellText(r, "OPLATA"), w.SMDBGrid1->cellText(r, "RAZEM")}
                   .join('|');
    return out;
}

// Gives one cell per activity of the month, in the month's order. An absent amount shows as "-",
// which keeps "not charged" apart from a charge of 0,00. The total is not part of the text.
QString amounts(const ActivityChargeRow &row)
{
    QStringList cells;
    for (const std::optional<Decimal> &a : row.amounts)
        cells << (a ? a->toMoney() : QStringLiteral("-"));
    return cells.join(' ');
}

// Fields that are not set here keep the defaults of AccountingFilter; departing 0 means the list
// is not narrowed to departing people.
AccountingFilter marchOf(int type)
{
    AccountingFilter f;
    f.month = 3;
    f.year = 2026;
    f.groupType = GroupType(type);
    f.departing = 0;
    return f;
}

} // namespace

void TestActivities::personsAmounts_data()
{
    QTest::addColumn<QVector<qint64>>("slotIds");
    QTest::addColumn<QVector<int>>("hours");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("total");
    // Rytmika 100,00 with 12,50 carried; Angielski 80,00 with 5,00.
    QTest::newRow("fee x hours - deduction") << QVector<qint64>{11} << QVector<int>{2} << "187,50 -" << "187,50";
    // The slots name 12 before 11, but the cells follow the month's list: 100,00 - 12,50 = 87,50
    // first, then 80,00 - 5,00 = 75,00.
    QTest::newRow("two activities") << QVector<qint64>{12, 11} << QVector<int>{1, 1} << "87,50 75,00" << "162,50";
    // The deduction is taken once for each slot, not once for the activity: (80,00 x 1 - 5,00) +
    // (80,00 x 3 - 5,00) = 75,00 + 235,00 = 310,00. The 0 in the middle is an empty slot and must
    // not end the search.
    QTest::newRow("one activity in two slots")
        << QVector<qint64>{12, 0, 12} << QVector<int>{1, 0, 3} << "- 310,00" << "310,00";
    // Id 99 is not in the month's list, so it adds neither a cell nor anything to the total.
    QTest::newRow("activity of another month") << QVector<qint64>{99, 11} << QVector<int>{1, 1} << "87,50 -"
                                               << "87,50";
    // With nothing planned both cells are absent, yet the total is still a printable 0,00.
    QTest::newRow("no activity") << QVector<qint64>{} << QVector<int>{} << "- -" << "0,00";
    // A planned activity with no hours is still charged: 80,00 x 0 - 5,00 = -5,00. That differs
    // from an activity that is not planned at all.
    QTest::newRow("no hours") << QVector<qint64>{12} << QVector<int>{0} << "- -5,00" << "-5,00";
}

void TestActivities::personsAmounts()
{
    QFETCH(QVector<qint64>, slotIds);
    QFETCH(QVector<int>, hours);
    // Decimal takes the unscaled number and the count of decimal places, so Decimal(10000, 2) is
    // 100,00.
    const QVector<MonthActivity> month{{11, "Rytmika", Decimal(10000, 2), 12.5, 1},
                                       {12, "Angielski", Decimal(8000, 2), 5.0, 2}};
    ActivityPlanLine line;
    line.surname = "Nowak";
    // Both vectors need the same length, as the slot index also reads the hours. Slots past the
    // end keep the defaults of ActivityPlanLine.
    for (int k = 0; k < slotIds.size(); ++k) {
        line.slot[k] = slotIds.at(k);
        line.hours[k] = hours.at(k);
    }
    const ActivityChargeRow row = activityChargeRow(line, month);
    QTEST(amounts(row), "cells");
    QTEST(row.total.toMoney(), "total");
}

void TestActivities::activitiesPrintout()
{
    SummaryFixture f;
    TKsiegowosc &w = f.open<TKsiegowosc>();
    w.DodBut->click();
    // The preview is taken as a document, so the test can look at item properties first and render
    // it to PDF afterwards.
    const QVector<ReportDocument> docs = SummaryFixture::takePreviews(&w);
    QCOMPARE(docs.size(), 1);
    const ReportDocument &doc = docs.first();
    QCOMPARE(doc.setup.orientation, QPageLayout::Landscape);
    // The month's activities that are not removed, in key order, named upwards.
    QStringList turned;
    // The activity names are the texts turned by 90 degrees. They are read from the document's
    // items, where the rotation is known; turned items without text are skipped.
    for (const ReportItem &item : doc.pages.at(0).items)
        if (item.rotation == 90 && !item.text.isEmpty())
            turned << item.text;
    QCOMPARE(turned, (QStringList{"Rytmika", "Angielski"}));

    const QString path = m_pdf.pdfOf(doc);
    QCOMPARE(pdfPageCount(path), 1);
    const QString text = pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("Zestawienie należności za opłaty dodatkowe, za miesiąc MARZEC")),
             qPrintable(text));
    // Kowalski's English stands in two slots and his Basen is removed from the catalogue.
    QVERIFY2(lineOf({"1", "Kowalski", "Piotr", "87,50", "150,00", "237,50", "0,00"}).match(text).hasMatch(),
             qPrintable(text));
    // 100,00 x 2 hours - 12,50 carried from February.
    QVERIFY2(lineOf({"2", "Nowak", "Anna", "187,50", "187,50", "619,00", "10.03.2026"}).match(text).hasMatch(),
             qPrintable(text));
    // The column sums are 87,50 + 187,50 = 275,00 and 150,00, where the two English slots give
    // 75,00 each. The totals add up to 237,50 + 187,50 = 425,00 and the payments to 0,00 + 619,00.
    QVERIFY2(lineOf({"Suma:", "275,00", "150,00", "425,00", "619,00"}).match(text).hasMatch(), qPrintable(text));
    // The page counter is matched with optional blanks, since the spacing in extracted text may
    // vary.
    QVERIFY2(QRegularExpression(QStringLiteral("\\b1\\s*z\\s*1\\b")).match(text).hasMatch(), qPrintable(text));
    QCOMPARE(f.boxes.texts(), QStringList());
    // The grid is as it was.
    QCOMPARE(w.SMDBGrid1->rowCount(), 3);
}

// Amounts print with their thousands set apart by a blank, as on the notices.
void TestActivities::thousandsGrouped_data()
{
    QTest::addColumn<Decimal>("fee");
    QTest::addColumn<Decimal>("paid");
    QTest::addColumn<QString>("feeText");
    QTest::addColumn<QString>("paidText");
    QTest::newRow("thousands") << Decimal(600000, 2) << Decimal(1234567, 2) << "6 000,00" << "12 345,67";
    QTest::newRow("below a thousand") << Decimal(99999, 2) << Decimal(0, 2) << "999,99" << "0,00";
    // The minus sign stays directly before the first group of digits, and the blank still falls
    // before the last three.
    QTest::newRow("a refund") << Decimal(-150000, 2) << Decimal(100000, 2) << "-1 500,00" << "1 000,00";
    QTest::newRow("the largest amounts") << Decimal(9999999, 2) << Decimal(9999999, 2) << "99 999,99"
                                         << "99 999,99";
}

void TestActivities::thousandsGrouped()
{
    QFETCH(Decimal, fee);
    QFETCH(Decimal, paid);
    QFETCH(QString, feeText);
    QFETCH(QString, paidText);
    ActivitiesPrintout p;
    p.monthLabel = QStringLiteral("MARZEC  2026");
    p.activities = {{11, QStringLiteral("Rytmika"), fee, 0, 1}};
    ActivityChargeRow row;
    row.surname = QStringLiteral("Nowak");
    row.firstName = QStringLiteral("Anna");
    // The amounts are set directly instead of through activityChargeRow(), so that fees such as a
    // negative one reach the layout unchanged.
    row.amounts = {fee};
    row.total = fee;
    row.paid = paid;
    row.paidOn = QDate(2026, 3, 10);
    p.rows = {row};
    // The expected texts use an ordinary blank, while the extracted text may carry a no-break
    // space (U+00A0) between the digit groups. Without this replacement equal amounts would not
    // match.
    const QString text = pdfText(m_pdf.pdfOf(buildActivitiesPrintout(p))).replace(QChar(0x00A0), QLatin1Char(' '));
    QVERIFY2(lineOf({"1", "Nowak", "Anna", feeText, feeText, paidText, "10.03.2026"}).match(text).hasMatch(),
             qPrintable(text));
    // With one row and one activity the sum line must repeat the row's own figures, which checks
    // the grouping there too.
    QVERIFY2(lineOf({"Suma:", feeText, feeText, paidText}).match(text).hasMatch(), qPrintable(text));
}

void TestActivities::departingOnly()
{
    SummaryFixture f;
    TKsiegowosc &w = f.open<TKsiegowosc>();
    w.CheckO->click();
    w.DodBut->click();
    const QString text = pdfText(m_pdf.pdfOf(SummaryFixture::takePreviews(&w).last()));
    // The numbering starts at 1 for the people who are left, whatever place Kowalski had in the
    // full list.
    QCOMPARE(lineNumbers(text, QStringLiteral("Kowalski")), QList<int>{1});
    QVERIFY(!text.contains(QStringLiteral("Nowak")));
}

void TestActivities::noActivities_data()
{
    QTest::addColumn<QString>("choice");
    // Three different ways to end up without activities: a type that has none, a year whose months
    // are not opened, and no type at all.
    QTest::newRow("employees") << "Pracownicy";
    QTest::newRow("month not opened") << "2027";
    QTest::newRow("no type") << "none";
}

void TestActivities::noActivities()
{
    QFETCH(QString, choice);
    SummaryFixture f;
    TKsiegowosc &w = f.open<TKsiegowosc>();
    // The last branch serves the "no type" row: clicking CheckPrzedsz takes its tick away and
    // leaves no type chosen.
    if (choice == "Pracownicy")
        w.CheckPrac->click();
    else if (choice == "2027")
        w.EdRok->setCurrentText(choice);
    else
        w.CheckPrzedsz->click();
    w.DodBut->click();
    QCOMPARE(f.boxes.texts(), QStringList{"Brak jakichkolwiek zajęć dodatkowy."});
    QCOMPARE(f.boxes.lastCaption(), QStringLiteral("Ostrzeżenie"));
    QCOMPARE(f.boxes.shown.last().icon, MsgIcon::Warning);
    // The warning replaces the printout; an empty page must not be shown after it.
    QVERIFY(SummaryFixture::takePreviews(&w).isEmpty());
}

void TestActivities::thirteenActivities()
{
    ActivitiesPrintout p;
    p.monthLabel = "MARZEC  2026";
    ActivityPlanLine line;
    line.surname = "Nowak";
    line.firstName = "Anna";
    for (int k = 1; k <= 13; ++k)
        p.activities.append({k, QStringLiteral("Zajęcia %1").arg(k), Decimal(1000, 2), 0, k});
    // Slot 0 takes activity 4 and slot 9 takes activity 13, so the person is charged for one
    // activity that lies beyond the twelve printed columns.
    for (int k = 0; k < 10; ++k) {
        line.slot[k] = k + 4; // activities 4 .. 13
        line.hours[k] = 1;
    }
    p.rows.append(activityChargeRow(line, p.activities));
    QCOMPARE(p.rows.first().total, Decimal(10000, 2)); // the thirteenth counts too
    const ReportDocument doc = buildActivitiesPrintout(p);
    QStringList turned;
    for (const ReportItem &item : doc.pages.at(0).items)
        if (item.rotation == 90 && !item.text.isEmpty())
            turned << item.text;
    // Only twelve names are printed, although the total above was worked out from the full list of
    // thirteen.
    QCOMPARE(turned.size(), 12);
    QCOMPARE(turned.last(), QStringLiteral("Zajęcia 12"));
    // Activities 1 to 3 are not planned and leave no text in the row, so the first amount follows
    // the name directly.
    const QString text = pdfText(m_pdf.pdfOf(doc));
    // Nine printed columns of 10,00 (activities 4 .. 12), and the total of all ten.
    QVERIFY2(lineOf({"1", "Nowak", "Anna", "10,00", "10,00", "10,00", "10,00", "10,00", "10,00", "10,00", "10,00",
                     "10,00", "100,00", "0,00"})
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
}

void TestActivities::activitiesOverTwoPages()
{
    ActivitiesPrintout p;
    p.monthLabel = "MARZEC  2026";
    p.activities.append({1, "Rytmika", Decimal(10000, 2), 12.5, 1});
    // Each row owes 100,00 x 1 - 12,50 = 87,50, so the 45 rows sum to 3 937,50. That many rows do
    // not fit on one page.
    for (int i = 1; i <= 45; ++i) {
        ActivityPlanLine line;
        line.surname = QStringLiteral("Nazwisko%1").arg(i);
        line.firstName = "Imię";
        line.slot[0] = 1;
        line.hours[0] = 1;
        p.rows.append(activityChargeRow(line, p.activities));
    }
    const QString path = m_pdf.pdfOf(buildActivitiesPrintout(p));
    QCOMPARE(pdfPageCount(path), 2);
    const QStringList pages = pdfPages(path);
    QList<int> printed;
    for (int i = 0; i < 2; ++i) {
        // The title on every page, the column titles above the first row only.
        QVERIFY(pages.at(i).contains(QStringLiteral("Zestawienie należności za opłaty dodatkowe")));
        QCOMPARE(pages.at(i).contains(QStringLiteral("Wpłata")), i == 0);
        QVERIFY(QRegularExpression(QStringLiteral("\\b%1\\s*z\\s*2\\b").arg(i + 1)).match(pages.at(i)).hasMatch());
        // The row numbers of both pages are joined in page order; comparing them with 1 to 45
        // shows that no row is lost or printed twice at the page break.
        printed += lineNumbers(pages.at(i), QStringLiteral("Nazwisko(\\d+)[ \\t]+Imię"));
    }
    QCOMPARE(printed, oneTo(45));
    const QString last = QString(pages.at(1)).replace(QChar(0x00A0), QLatin1Char(' '));
    // The sum covers the rows of both pages, not just those on the last one.
    QVERIFY2(lineOf({"Suma:", "3 937,50", "3 937,50", "0,00"}).match(last).hasMatch(), qPrintable(last));
}

void TestActivities::twoWorkstationsAtOnce()
{
    SummaryFixture f;
    // A second connection to the same database file plays the other workstation, with its own
    // transaction.
    Connection other;
    other.setDatabaseName(f.db.path());
    Connection &mine = f.db.db().IBD;
    {
        // Each workstation numbers its own month's activities and commits, as a
        // printout followed by another window's commit would.
        DataModules a(mine), b(other);
        // Both sides copy and commit before either printout is read. The activities of both types
        // then exist together, and each printout must pick out only its own.
        a.activities().copyMonthActivities(GroupType::Kindergarten, f.march1);
        mine.commit();
        b.activities().copyMonthActivities(GroupType::Nursery, f.march2);
        other.commit();

        // The leading :: is needed because the test slot of the same name hides the free function
        // inside this class.
        const ActivitiesPrintout kinder = ::activitiesPrintout(a, marchOf(1), "MARZEC  2026");
        const ActivitiesPrintout nursery = ::activitiesPrintout(b, marchOf(2), "MARZEC  2026");
        QStringList names;
        for (const MonthActivity &m : kinder.activities)
            names << m.name;
        QCOMPARE(names, (QStringList{"Rytmika", "Angielski"}));
        QCOMPARE(kinder.rows.size(), 2);
        QCOMPARE(kinder.rows.at(1).surname, QStringLiteral("Nowak"));
        // Nowak has two hours of Rytmika, 100,00 x 2 - 12,50, and no Angielski.
        QCOMPARE(amounts(kinder.rows.at(1)), QStringLiteral("187,50 -"));
        QCOMPARE(nursery.activities.size(), 1);
        QCOMPARE(nursery.activities.first().name, QStringLiteral("Plastyka"));
        QCOMPARE(nursery.rows.size(), 1);
        QCOMPARE(amounts(nursery.rows.first()), QStringLiteral("40,00"));
    }
    // The inner block has ended, so the data modules that use this connection are gone before it
    // is rolled back and detached.
    other.rollback();
    other.detach();
}

void TestActivities::summaryWindow()
{
    SummaryFixture f;
    TZestDodatkowe &w = f.open<TZestDodatkowe>();
    QCOMPARE(int(f.main.dialogOpen), 1);
    QVERIFY(w.CheckPrzedsz->isChecked());
    // No month is chosen at the start, which is why the grid is empty until one is picked.
    QCOMPARE(w.EdMiesiac->currentIndex(), -1);
    QCOMPARE(w.year, 2026);
    QCOMPARE(w.EdRok->count(), 2);
    QCOMPARE(w.SMDBGrid1->titles(), (QStringList{"NAZWA", "OSOBY", "OPŁATA", "RAZEM"}));
    QCOMPARE(summaryRows(w), QStringList());

    // The index counts from zero, so 2 is March. The handler is called directly, as the test sets
    // the box from code and not as a user would.
    w.EdMiesiac->setCurrentIndex(2);
    w.EdMiesiacChange();
    // Kowalski's English in two slots counts once; Angielski's fee is March's
    // 80,00 (February's was 70,00) less the 5,00 carried; Basen has no February copy.
    const QStringList kinder{"Angielski|1|75,00|75,00", "Basen|1|50,00|50,00", "Rytmika|2|87,50|175,00"};
    // RAZEM is the number of people times the fee for one hour: Rytmika gives 2 x 87,50 = 175,00.
    // Nowak's second hour does not count here, unlike in the printout. Basen is listed too, though
    // the printout leaves it out.
    QCOMPARE(summaryRows(w), kinder);

    w.EdGrupa->setCurrentIndex(w.EdGrupa->findText("Biedronki"));
    w.EdGrupaCloseUp();
    QCOMPARE(summaryRows(w), QStringList{"Rytmika|1|87,50|87,50"});
    // The button goes back to the empty first choice and refreshes the grid by itself, with no
    // handler called by the test.
    w.WszyscyBut->click();
    QCOMPARE(w.EdGrupa->currentIndex(), 0);
    QCOMPARE(summaryRows(w), kinder);

    // Ticking one type unticks the other, and the chosen month stays in force for the new type.
    w.CheckZlobek->click();
    QVERIFY(!w.CheckPrzedsz->isChecked());
    QCOMPARE(code(w.groupType()), 2);
    QCOMPARE(summaryRows(w), QStringList{"Plastyka|1|40,00|40,00"});
    QCOMPARE(w.EdGrupa->count(), 2); // the empty choice and Misie

    // No type: every type's activities and groups.
    w.CheckZlobek->click();
    // Clicking a ticked type box again clears it, which gives type 0 instead of returning to the
    // previous type.
    QCOMPARE(code(w.groupType()), 0);
    QCOMPARE(summaryRows(w), (QStringList{"Angielski|1|75,00|75,00", "Basen|1|50,00|50,00",
                                          "Plastyka|1|40,00|40,00", "Rytmika|2|87,50|175,00"}));
    // The empty choice and the groups of both types, three in all.
    QCOMPARE(w.EdGrupa->count(), 4);
    QCOMPARE(f.boxes.texts(), QStringList());
    w.ZamknijBut->click();
    // Events still pending from the close are handled before the counter is read.
    QApplication::processEvents();
    QCOMPARE(int(f.main.dialogOpen), 0);
}

void TestActivities::summaryNeedsAMonth()
{
    SummaryFixture f;
    TZestDodatkowe &w = f.open<TZestDodatkowe>();
    // The group is chosen while the month is still empty. The window must ask for the month and
    // leave the grid as it was.
    w.EdGrupa->setCurrentIndex(w.EdGrupa->findText("Motylki"));
    w.EdGrupaCloseUp();
    QCOMPARE(f.boxes.texts(), QStringList{"Należy również wybrać miesiąc."});
    QCOMPARE(f.boxes.lastCaption(), QStringLiteral("Uwaga"));
    QCOMPARE(summaryRows(w), QStringList());
}

void TestActivities::summaryTypeWithoutMonths()
{
    SummaryFixture f;
    // The deletion is committed before the window opens, so the nursery has no months from the
    // window's first read onwards.
    OtherWorkstation(f.db.path()).commit({"DELETE FROM MIESIACP WHERE TYPG = 2"});
    TZestDodatkowe &w = f.open<TZestDodatkowe>();
    w.CheckZlobek->click();
    QCOMPARE(w.year, 0);
    QCOMPARE(w.EdRok->count(), 1);
    // With no months the year list holds the single entry "1", while the year itself is 0.
    QCOMPARE(w.EdRok->itemText(0), QStringLiteral("1"));
    // Choosing a month must be harmless in this state and simply list nothing.
    w.EdMiesiac->setCurrentIndex(2);
    w.EdMiesiacChange();
    QCOMPARE(summaryRows(w), QStringList());
}

// QTEST_MAIN supplies main() and the application object that the windows need. The moc file is
// included after it because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestActivities)
#include "test_activities_printout.moc"
