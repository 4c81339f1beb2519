/*
 * Opens the accounting summary window on a seeded March 2026 and compares its grid, filters, group
 * note and printouts with figures worked out by hand. Each window test builds its own
 * SummaryFixture, drives the window through its widgets, takes away the previews it opened and
 * reads the stored notes back from the database file. The scripted message boxes keep what the
 * user was told, so a test can require silence or an exact text. The last test skips window and
 * database and builds a two-page printout straight from rows.
 */
#include "test_accounting_fixture.h"
#include "otherworkstation.h"
#include "printedlines.h"
#include "typetext.h"

#include "summaries/accountingreport.h"
#include "summaries/tksiegowosc.h"
#include "ui/dbgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

// "Zestawienie do księgowości": its figures, filters, the group's note and the
// summary printout.
class TestAccounting : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function and every data row. When it fails, Qt Test skips the test
    // itself, so no PDF check runs without a folder to write to.
    void init() { QVERIFY(m_pdf.isValid()); }
    void opening();
    void filters_data();
    void filters();
    void typeWithoutMonths();
    void noteKeptAfterPrinting();
    void noteLimitedTo200();
    void noteChangedElsewhere();
    void summaryPrintout();
    void summaryOverTwoPages();

private:
    // One folder for the whole run: Qt Test calls all the slots on the same object, while a
    // SummaryFixture lives only for one test.
    PdfFolder m_pdf;
};

namespace {


// Surnames in grid order, one entry per row and not per person: Kowalski appears twice when both
// his regular charges and his departing settlement are listed.
QStringList listed(const TKsiegowosc &w)
{
    QStringList out;
    for (int r = 0; r < w.SMDBGrid1->rowCount(); ++r)
        out << w.SMDBGrid1->cellText(r, QStringLiteral("NAZWISKO"));
    return out;
}

// The grid row of a surname, its cells of the fields given.
QStringList cellsOf(const TKsiegowosc &w, const QString &surname, const QStringList &fields)
{
    // The first match wins, so only the upper of Kowalski's two rows could be read this way; the
    // tests ask for people with a single row. An unknown surname gives an empty list, which then
    // fails the comparison.
    for (int r = 0; r < w.SMDBGrid1->rowCount(); ++r)
        if (w.SMDBGrid1->cellText(r, QStringLiteral("NAZWISKO")) == surname) {
            QStringList cells;
            for (const QString &f : fields)
                cells << w.SMDBGrid1->cellText(r, f);
            return cells;
        }
    return {};
}

void chooseGroup(TKsiegowosc &w, const QString &name)
{
    // findText gives -1 for an unknown name, which leaves nothing selected. No list is opened or
    // closed when the index is set from code, so the handler is called by hand to make the window
    // take up the group.
    w.EdGrupa->setCurrentIndex(w.EdGrupa->findText(name));
    w.EdGrupaCloseUp();
}

// committedRows gives one string per row with the fields joined by "|", so a March note ends in
// "|3|2026|text". Ordering by the key keeps the expected lists stable when two groups have notes.
const QString kNoteRows = QStringLiteral("SELECT ID_GRUPA, MIESIAC, ROK, UWAGI FROM GRUPAMIES ORDER BY ID_GRUPAMIES");

} // namespace

// Checks the state before any click, then closes the window and sees the main window's count of
// open dialogs return from 1 to 0.
void TestAccounting::opening()
{
    SummaryFixture f;
    TKsiegowosc &w = f.open<TKsiegowosc>();
    QCOMPARE(int(f.main.dialogOpen), 1);
    QVERIFY(w.CheckPrzedsz->isChecked());
    QVERIFY(!w.CheckZlobek->isChecked() && !w.CheckPrac->isChecked() && !w.CheckO->isChecked());
    QCOMPARE(code(w.groupType()), 1);
    QStringList years;
    for (int i = 0; i < w.EdRok->count(); ++i)
        years << w.EdRok->itemText(i);
    // Months are seeded for 2026 only, yet the list offers the following year too.
    QCOMPARE(years, (QStringList{"2026", "2027"}));
    QCOMPARE(w.EdRok->currentText(), QStringLiteral("2026"));
    // The fixed day is 2 April 2026, but the newest seeded month is March, and the window opens on
    // that one.
    QCOMPARE(w.EdMiesiac->currentText(), QStringLiteral("Marzec"));
    QCOMPARE(w.month, 3);
    QCOMPARE(w.LMiesiac->text(), QStringLiteral("MARZEC  2026"));
    // The label carries the month's text although it is not shown, so its text can be compared
    // while it is hidden.
    QVERIFY(w.LMiesiac->isHidden());
    QCOMPARE(w.monthId, f.march1);
    QVERIFY(w.RWplataWszystkie->isChecked());
    QCOMPARE(w.SMDBGrid1->titles(),
             (QStringList{"NAZWISKO", "IMIĘ", "S1", "S2", "O", "P", "K", "ODL. STAŁEJ", "OPŁATA STAŁA", "PRZYG. POS.",
                          "WYŻ.", "% OPŁ. ZA WYŻ.", "ODL. ZA WYŻ. NB", "WYŻ. DO ZAPŁATY", "MOPS", "ODS.", "ZAL",
                          "SUMA DO ZAPŁATY"}));
    // The regular row and the departing settlement of Kowalski both.
    QCOMPARE(listed(w), (QStringList{"Kowalski", "Kowalski", "Nowak"}));
    // Some fields equal sums of seeded columns: STALAODL 30,00 is 20 + 10 and ZMOPS 15,00 is 10 +
    // 5. RAZEMPL 619,00 is 300 + 130 + 1,50 and 187,50 for the activities, which have no column in
    // this grid.
    const QStringList fields{"S1", "O", "STALAODL", "STALAPL", "PRZYG", "OPWYZ", "PROCOPZYW", "ZWROTWYZYW",
                             "WYZPL", "ZMOPS", "ODSETKIPL", "ZAL", "RAZEMPL"};
    // The meal charge 150,00 splits 60 % to preparing (90,00), and 40 % of the
    // corrected 140,00 is food (56,00).
    QCOMPARE(cellsOf(w, "Nowak", fields), (QStringList{"1", "1", "30,00", "300,00", "90,00", "56,00", "100,00", "10,00",
                                                       "130,00", "15,00", "1,50", "0,00", "619,00"}));
    w.ZamknijBut->click();
    QApplication::processEvents();
    QCOMPARE(int(f.main.dialogOpen), 0);
    QCOMPARE(f.boxes.texts(), QStringList());
}

void TestAccounting::filters_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("rows");
    // Kindergarten stays ticked unless the choice changes the type. "Departing only" and
    // "transfer" both leave one Kowalski, but different rows: the first his settlement, the second
    // the regular charges that the payment was seeded for.
    QTest::newRow("departing only") << "Odchodzące" << QStringList{"Kowalski"};
    QTest::newRow("cash") << "Gotówka" << QStringList{"Nowak"};
    QTest::newRow("transfer") << "Przelew" << QStringList{"Kowalski"};
    QTest::newRow("group") << "Biedronki" << QStringList{"Nowak"};
    QTest::newRow("nursery") << "Żłobek" << QStringList{"Zając"};
    QTest::newRow("employees") << "Pracownicy" << QStringList{"Pracownik"};
    // "none" is no caption in the window; it falls through to the last branch of the test, which
    // unticks the type ticked at opening.
    QTest::newRow("every type") << "none" << QStringList{"Kowalski", "Kowalski", "Nowak", "Pracownik", "Zając"};
}

void TestAccounting::filters()
{
    QFETCH(QString, choice);
    SummaryFixture f;
    // Nowak paid in cash; a transfer for Kowalski (the row's GOTOWKA is not read).
    f.seed.payment(f.kowalskiCharges, QStringLiteral("100"), QDate(2026, 3, 20));
    TKsiegowosc &w = f.open<TKsiegowosc>();
    // click() toggles the button and emits clicked as a user's click does, which setChecked would
    // not. Ticking another type replaces kindergarten, as the expected rows show.
    if (choice == "Odchodzące")
        w.CheckO->click();
    else if (choice == "Gotówka")
        w.RWplataGotowka->click();
    else if (choice == "Przelew")
        w.RWplataPrzelew->click();
    else if (choice == "Biedronki")
        chooseGroup(w, choice);
    else if (choice == "Żłobek")
        w.CheckZlobek->click();
    else if (choice == "Pracownicy")
        w.CheckPrac->click();
    else
        w.CheckPrzedsz->click();
    // QTEST compares with the column of that name in the current data row.
    QTEST(listed(w), "rows");
    if (choice == "Pracownicy") {
        // Employees: 20 meal days at 3,50 for preparing them, the rest is food.
        QCOMPARE(cellsOf(w, "Pracownik", {"PRZYG", "OPWYZ"}), (QStringList{"70,00", "30,00"}));
        // Employees offer no choice of group: the box is disabled and keeps a single entry.
        QVERIFY(!w.EdGrupa->isEnabled());
        QCOMPARE(w.EdGrupa->count(), 1);
        QCOMPARE(code(w.groupType()), -1);
    }
    // With no type ticked the code is 0, which stands for all types together.
    if (choice == "none")
        QCOMPARE(code(w.groupType()), 0);
    // Each type has its own month record, so changing the type has to change the month id as well,
    // even though March 2026 stays on show.
    if (choice == "Żłobek")
        QCOMPARE(w.monthId, f.march2);
    QCOMPARE(f.boxes.texts(), QStringList());
}

void TestAccounting::typeWithoutMonths()
{
    SummaryFixture f;
    // Deleted through a second connection before the window opens. The kindergarten months remain,
    // so the window opens as usual and only the click on the nursery meets a type without months.
    OtherWorkstation(f.db.path()).commit({"DELETE FROM MIESIACP WHERE TYPG = 2"});
    TKsiegowosc &w = f.open<TKsiegowosc>();
    w.CheckZlobek->click();
    // Nothing of the kindergarten's March may be left over: the year drops to 0, the year list
    // holds the single entry "1", no month is selected, and the grid, the label and the month id
    // are empty.
    QCOMPARE(w.year, 0);
    QCOMPARE(w.EdRok->count(), 1);
    QCOMPARE(w.EdRok->itemText(0), QStringLiteral("1"));
    QCOMPARE(w.EdMiesiac->currentIndex(), -1);
    QCOMPARE(w.SMDBGrid1->rowCount(), 0);
    QCOMPARE(w.LMiesiac->text(), QString());
    QCOMPARE(w.monthId, qint64(0));
    // "Wszyscy" before any year is known only clears the group.
    w.CzyscBut->click();
    QCOMPARE(w.EdGrupa->currentIndex(), 0);
}

void TestAccounting::noteKeptAfterPrinting()
{
    SummaryFixture f;
    TKsiegowosc &w = f.open<TKsiegowosc>();
    // Without a group the note is printed but kept for no group.
    w.LMDMemo1->setPlainText(QStringLiteral("Bez grupy"));
    w.DrukujBut->click();
    QVector<ReportDocument> docs = SummaryFixture::takePreviews(&w);
    QCOMPARE(docs.size(), 1);
    QVERIFY(docs.at(0).pageText(0).contains(QStringLiteral("Uwagi:\nBez grupy")));
    QCOMPARE(committedRows(f.db.path(), kNoteRows), QStringList());

    chooseGroup(w, QStringLiteral("Motylki"));
    QCOMPARE(w.LMDMemo1->toPlainText(), QString());
    // The first round adds the group's row and the second rewrites it, so one row is expected both
    // times. The Polish letters show that the text comes back from the database unchanged.
    for (const QString &text : {QStringLiteral("Zaliczka za wycieczkę"), QStringLiteral("Żłobkowe ćwiczenia")}) {
        w.LMDMemo1->setPlainText(text);
        w.DrukujBut->click();
        SummaryFixture::takePreviews(&w);
        // Committed at once, by itself: another workstation reads it.
        QCOMPARE(committedRows(f.db.path(), kNoteRows),
                 QStringList{QStringLiteral("%1|3|2026|%2").arg(f.motylki).arg(text)});
    }
    QCOMPARE(listed(w), (QStringList{"Kowalski", "Kowalski"})); // the grid is back after the commit

    // Another group's note is its own; coming back shows the stored one.
    chooseGroup(w, QStringLiteral("Biedronki"));
    QCOMPARE(w.LMDMemo1->toPlainText(), QString());
    w.DrukujBut->click(); // an empty note is stored too
    // An empty note prints no "Uwagi:" heading, yet it gets a row, so two rows are expected below:
    // one for Biedronki and the one Motylki already had.
    const QVector<ReportDocument> empty = SummaryFixture::takePreviews(&w);
    QVERIFY(!empty.at(0).pageText(0).contains(QStringLiteral("Uwagi:")));
    chooseGroup(w, QStringLiteral("Motylki"));
    QCOMPARE(w.LMDMemo1->toPlainText(), QStringLiteral("Żłobkowe ćwiczenia"));
    QCOMPARE(committedRows(f.db.path(), kNoteRows).size(), 2);
    QCOMPARE(f.boxes.texts(), QStringList());
}

// The limit must hold for typing as well as for text set in one go, and the stored note must be
// the shortened one.
void TestAccounting::noteLimitedTo200()
{
    SummaryFixture f;
    TKsiegowosc &w = f.open<TKsiegowosc>();
    chooseGroup(w, QStringLiteral("Motylki"));
    w.LMDMemo1->setPlainText(QString(198, QLatin1Char('a')));
    // setPlainText leaves the cursor at the start; without this move the typed letters would land
    // before the 198 others.
    w.LMDMemo1->moveCursor(QTextCursor::End);
    typeText(w.LMDMemo1, QStringLiteral("żółw"));
    // Two of the four typed letters fit, 198 + 2 = 200. Each of them takes two bytes in UTF-8, so
    // the limit counts characters and not bytes.
    const QString kept = QString(198, QLatin1Char('a')) + QStringLiteral("żó");
    QCOMPARE(w.LMDMemo1->toPlainText(), kept);
    w.LMDMemo1->setPlainText(QString(250, QLatin1Char('b'))); // pasted
    QCOMPARE(w.LMDMemo1->toPlainText(), QString(200, QLatin1Char('b')));
    w.DrukujBut->click();
    SummaryFixture::takePreviews(&w);
    QCOMPARE(committedRows(f.db.path(), kNoteRows),
             QStringList{QStringLiteral("%1|3|2026|%2").arg(f.motylki).arg(QString(200, QLatin1Char('b')))});
    QCOMPARE(f.boxes.texts(), QStringList());
}

// Follows a note through the check for changes made elsewhere: a changed note, a character that
// cannot be stored, a second print that overwrites, and a note added where none had been.
void TestAccounting::noteChangedElsewhere()
{
    SummaryFixture f;
    TKsiegowosc &w = f.open<TKsiegowosc>();
    chooseGroup(w, QStringLiteral("Motylki"));
    w.LMDMemo1->setPlainText(QStringLiteral("Pierwsza"));
    w.DrukujBut->click();
    SummaryFixture::takePreviews(&w);

    // Another workstation writes the note after this window loaded it.
    OtherWorkstation(f.db.path()).commit({"UPDATE GRUPAMIES SET UWAGI = 'Z innego stanowiska'"});
    w.LMDMemo1->setPlainText(QStringLiteral("Moja"));
    w.DrukujBut->click();
    SummaryFixture::takePreviews(&w);
    QCOMPARE(f.boxes.texts(), QStringList{changedMeanwhileText()});
    QCOMPARE(f.boxes.lastCaption(), QStringLiteral("Ostrzeżenie"));
    QCOMPARE(committedRows(f.db.path(), kNoteRows),
             QStringList{QStringLiteral("%1|3|2026|Z innego stanowiska").arg(f.motylki)});
    // The user's text stays in the box after the warning, so it can be printed again, and the grid
    // is filled as before.
    QCOMPARE(w.LMDMemo1->toPlainText(), QStringLiteral("Moja"));
    QCOMPARE(listed(w), (QStringList{"Kowalski", "Kowalski"}));

    // A character the database cannot hold is refused before anything is printed.
    f.boxes.clear();
    w.LMDMemo1->setPlainText(QStringLiteral("Opłata 5 €"));
    w.DrukujBut->click();
    QVERIFY(SummaryFixture::takePreviews(&w).isEmpty());
    QCOMPARE(f.boxes.texts(), QStringList{"Pole „Uwagi” zawiera znak „€”, którego nie można zapisać w bazie danych.\n"
                                          "Usuń go lub zastąp innym znakiem."});
    // Puts back the text of the earlier attempt, so the next print differs from it only in that
    // the warning has already been given.
    w.LMDMemo1->setPlainText(QStringLiteral("Moja"));

    // Printing again, having been told, writes it.
    w.DrukujBut->click();
    SummaryFixture::takePreviews(&w);
    QCOMPARE(committedRows(f.db.path(), kNoteRows), QStringList{QStringLiteral("%1|3|2026|Moja").arg(f.motylki)});

    // A note added elsewhere while none was loaded is not overwritten either.
    chooseGroup(w, QStringLiteral("Biedronki"));
    OtherWorkstation(f.db.path())
        .commit({QStringLiteral("INSERT INTO GRUPAMIES (ID_GRUPA, MIESIAC, ROK, UWAGI) VALUES (%1, 3, 2026, 'Obca')")
                     .arg(f.biedronki)});
    f.boxes.clear();
    w.LMDMemo1->setPlainText(QStringLiteral("Nowa"));
    w.DrukujBut->click();
    SummaryFixture::takePreviews(&w);
    QCOMPARE(f.boxes.texts(), QStringList{changedMeanwhileText()});
    // Still one row for each group: the window added no second row for Biedronki beside the
    // foreign one.
    QCOMPARE(committedRows(f.db.path(), kNoteRows).size(), 2);
    QVERIFY(committedRows(f.db.path(), kNoteRows).contains(QStringLiteral("%1|3|2026|Obca").arg(f.biedronki)));
}

// Reads the printout back from a PDF. The final sum 1048,00 is 619 + 449 - 20, so the departing
// settlement is taken off the total.
void TestAccounting::summaryPrintout()
{
    SummaryFixture f;
    TKsiegowosc &w = f.open<TKsiegowosc>();
    w.DrukujBut->click();
    const QVector<ReportDocument> docs = SummaryFixture::takePreviews(&w);
    QCOMPARE(docs.size(), 1);
    const ReportDocument &doc = docs.first();
    QCOMPARE(doc.setup.orientation, QPageLayout::Landscape);
    const QString path = m_pdf.pdfOf(doc);
    QCOMPARE(pdfPageCount(path), 1);
    const QString text = pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("Zestawienie należności za miesiąc MARZEC")), qPrintable(text));
    // The printing date is the day fixed by the fixture, not the computer's date.
    QVERIFY2(text.contains(QStringLiteral("02.04.2026")), qPrintable(text));
    QVERIFY2(lineOf({"Lp.", "Nazwisko", "Imię", "S1", "S2", "O", "P", "K", "Odl. stał."}).match(text).hasMatch(),
             qPrintable(text));
    // The row is third because both Kowalski rows come first. S2, P and K are blank, so only two
    // ones appear. Unlike the grid, the paper puts the meal deduction 10,00 before the percent
    // 100,00.
    QVERIFY2(lineOf({"3", "Nowak", "Anna", "1", "1", "30,00", "300,00", "90,00", "56,00", "10,00", "100,00",
                     "130,00", "15,00", "1,50", "0,00", "619,00"})
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    // The sums of every amount column but the percent.
    QVERIFY2(lineOf({"Suma:", "45,00", "430,00", "120,00", "74,00", "17,50", "167,50", "15,00", "1,50", "24,00",
                     "1048,00"})
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Strona 1 z 1")));
    QVERIFY(text.contains(QStringLiteral("Wydruk wygenerowany z programu Paroventis")));
    // No note was entered, so its heading must be missing too.
    QVERIFY(!text.contains(QStringLiteral("Uwagi:")));
}

// Forty rows are enough to need a second page. The data is given directly, so the page break does
// not depend on the seeded month.
void TestAccounting::summaryOverTwoPages()
{
    AccountingSummaryPrintout p;
    p.monthLabel = QStringLiteral("MARZEC  2026");
    p.printed = QDate(2026, 4, 2);
    p.note = QStringLiteral("Uwaga końcowa");
    for (int i = 1; i <= 40; ++i) {
        AccountingSummaryRow r;
        r.NAZWISKO = QStringLiteral("Nazwisko%1").arg(i);
        r.IMIE = QStringLiteral("Imię");
        // A Decimal of i * 100 with two places is i,00, so the amounts 1 to 40 add up to 820,00.
        // The percent below is 100,00 in every row and must not turn up among the sums.
        r.RAZEMPL = Decimal(i * 100, 2);
        r.PROCOPZYW = Decimal(10000, 2);
        p.rows.append(r);
    }
    const QString path = m_pdf.pdfOf(buildAccountingSummary(p));
    QCOMPARE(pdfPageCount(path), 2);
    const QStringList pages = pdfPages(path);
    QList<int> printed;
    // The column headings and the page number repeat on both pages, while the title belongs to the
    // first alone.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(lineOf({"Lp.", "Nazwisko", "Imię", "S1"}).match(pages.at(i)).hasMatch());
        QCOMPARE(pages.at(i).contains(QStringLiteral("Zestawienie należności za miesiąc")), i == 0);
        QVERIFY(pages.at(i).contains(QStringLiteral("Strona %1 z 2").arg(i + 1)));
        // Collects the numbers at the ends of the surnames, page by page. Comparing them with 1 to
        // 40 shows that no row is lost, repeated or moved at the page break.
        printed += lineNumbers(pages.at(i), QStringLiteral("Nazwisko(\\d+)[ \\t]+Imię"));
    }
    QCOMPARE(printed, oneTo(40));
    QVERIFY2(lineOf({"Suma:", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "820,00"}).match(pages.at(1)).hasMatch(), qPrintable(pages.at(1)));
    QVERIFY(pages.at(1).contains(QStringLiteral("Uwaga końcowa")));
}

// Supplies main() with a QApplication. The class is declared in this .cpp, so its moc output has
// to be included below.
QTEST_MAIN(TestAccounting)
#include "test_accounting.moc"
