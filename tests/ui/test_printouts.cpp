/*
 * Builds the child register and the interest list from rows, saves them as PDF files and reads the
 * text back, so that the checks see what lands on paper. Regular expressions then look for whole
 * printed lines and collect the line numbers page by page. Widths, frames and fonts do not show in
 * that text and are checked on the ReportDocument itself. Two tests start one step earlier, from a
 * query in a temporary database, and end with the preview window opened from that same query.
 */
#include "pdftext.h"
#include "tempdatabase.h"
#include "ui/childregisterreport.h"
#include "ui/interestreport.h"
#include "ui/reportpreview.h"
#include "ui/reportrender.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The parents' names are taken mother first, and the mother goes to the fields ending in Op1, the
// father to those ending in Op2. With eleven strings in a row a swapped pair still compiles, so
// keep to this order when adding rows.
ChildRegisterRow child(const QString &imie, const QString &nazwisko, const QString &dataUr, const QString &miejsceUr,
                       const QString &ulica, const QString &kod, const QString &miejscowosc, const QString &imieMatki,
                       const QString &nazwiskoMatki, const QString &imieOjca, const QString &nazwiskoOjca)
{
    ChildRegisterRow r;
    r.imie = imie;
    r.nazwisko = nazwisko;
    r.dataUr = dataUr;
    r.miejsceUr = miejsceUr;
    r.ulica = ulica;
    r.kod = kod;
    r.miejscowosc = miejscowosc;
    r.imieOp1 = imieMatki;
    r.nazwiskoOp1 = nazwiskoMatki;
    r.imieOp2 = imieOjca;
    r.nazwiskoOp2 = nazwiskoOjca;
    return r;
}

// Cells in order at the start of one printed line, separated by blanks.
QRegularExpression lineOf(const QStringList &cells)
{
    // Escaping makes the dots in cells such as "L.p." or "01.02.2019" stand for themselves and not
    // for any character.
    QStringList parts;
    for (const QString &c : cells)
        parts << QRegularExpression::escape(c);
    // Only spaces and tabs may part the cells, so a match cannot run on into the next printed
    // line. The lookahead wants a blank or the line's end after the last cell: "Suma", "0,2" does
    // not match a line that reads "Suma 0,29". Further cells may follow, so a test can name just
    // the first few.
    return QRegularExpression(QStringLiteral("^[ \\t]*") + parts.join(QStringLiteral("[ \\t]+")) + QStringLiteral("(?=\\s|$)"),
                              QRegularExpression::MultilineOption);
}

// Line numbers that open the printed lines of a page, in order.
QList<int> lineNumbers(const QString &page, const QString &follower)
{
    // The line number is group 1 of the joined pattern. A \1 inside the follower therefore means
    // the line number, and a group of the follower's own counts from 2. An empty follower accepts
    // any line that opens with a number and a blank.
    QList<int> numbers;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("^[ \\t]*(\\d+)[ \\t]+") + follower, QRegularExpression::MultilineOption)
            .globalMatch(page);
    while (it.hasNext())
        numbers << it.next().captured(1).toInt();
    return numbers;
}

// Compared with the collected numbers, this shows a row that is missing, printed twice or out of
// order; for n below 1 it is empty.
QList<int> oneTo(int n)
{
    QList<int> all;
    for (int i = 1; i <= n; ++i)
        all << i;
    return all;
}

} // namespace

// One object serves the whole run, so the folder and the file counter are shared by the tests;
// apart from these they pass nothing to one another.
class TestPrintouts : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void registerPrintsEveryColumn();
    void registerOverThreePages();
    void registerEmpty();
    void registerRowsFromQuery();
    void interestListWithSum();
    void interestOverTwoPages();
    void interestEmpty();
    void interestRowsFromQuery();

private:
    QString pdfOf(const ReportDocument &doc);
    // Deleted with its files when the test object goes.
    QTemporaryDir m_dir;
    // Not reset between tests, so a later PDF does not overwrite an earlier one: p1.pdf, p2.pdf
    // and so on.
    int m_files = 0;
};

// QtTest calls this before each test function and skips the function if the check fails, so no
// test tries to write into a folder that could not be made.
void TestPrintouts::init()
{
    QVERIFY(m_dir.isValid());
}

// The path comes back even when saving failed. QVERIFY returns without a value and so cannot stand
// in a function that returns a string; the warning gives the cause, and the caller's checks on the
// file have to fail the test.
QString TestPrintouts::pdfOf(const ReportDocument &doc)
{
    const QString path = m_dir.filePath(QStringLiteral("p%1.pdf").arg(++m_files));
    QString error;
    if (!saveReportPdf(doc, path, &error))
        qWarning() << "PDF not written:" << error;
    return path;
}

void TestPrintouts::registerPrintsEveryColumn()
{
    const QVector<ChildRegisterRow> rows{
        child(QStringLiteral("Zofia"), QStringLiteral("Kowalska"), QStringLiteral("01.02.2019"), QStringLiteral("Gdańsk"),
              QStringLiteral("Długa 5"), QStringLiteral("80-001"), QStringLiteral("Sopot"), QStringLiteral("Anna"),
              QStringLiteral("Kowalska"), QStringLiteral("Paweł"), QStringLiteral("Kowalski")),
        child(QStringLiteral("Łucja"), QStringLiteral("Żółć"), QStringLiteral("3 V 2020"), QStringLiteral("Łódź"),
              QStringLiteral("Śląska 12"), QStringLiteral("90-002"), QStringLiteral("Ełk"), QStringLiteral("Grażyna"),
              QStringLiteral("Źrebiec"), QStringLiteral("Jędrzej"), QStringLiteral("Ćwik")),
        // A child without parents' data: the empty cells keep the columns in place.
        child(QStringLiteral("Jan"), QStringLiteral("Nowak"), QString(), QStringLiteral("Kraków"), QString(), QString(),
              QStringLiteral("Kraków"), QString(), QString(), QString(), QString()),
    };
    const ReportDocument doc = buildChildRegister(rows);
    QCOMPARE(doc.title, QStringLiteral("KARTOTEKI DZIECI"));
    QCOMPARE(doc.setup.orientation, QPageLayout::Landscape);
    QCOMPARE(doc.setup.margins, QMarginsF(10, 10, 10, 10));

    const QString path = pdfOf(doc);
    QCOMPARE(pdfPageCount(path), 1);
    const QString text = pdfText(path);
    QVERIFY2(lineOf({QStringLiteral("KARTOTEKI DZIECI")}).match(text).hasMatch(), qPrintable(text));
    // Father's columns come before the mother's.
    QVERIFY2(lineOf({"L.p.", "Imię", "Nazwisko", "Data ur.", "Miejsce ur.", "Ulica", "Kod", "Miejscowość", "Imię ojca",
                     "Nazwisko ojca", "Imię matki", "Nazwisko matki"})
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    // The parents change places against the arguments of child(): Paweł Kowalski, given last, is
    // printed ahead of Anna Kowalska.
    QVERIFY2(lineOf({"1", "Zofia", "Kowalska", "01.02.2019", "Gdańsk", "Długa 5", "80-001", "Sopot", "Paweł", "Kowalski",
                     "Anna", "Kowalska"})
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    // The birth date is plain text and is printed as it was entered, here with a Roman month. The
    // row also takes Polish letters through the PDF and back.
    QVERIFY2(lineOf({"2", "Łucja", "Żółć", "3 V 2020", "Łódź", "Śląska 12", "90-002", "Ełk", "Jędrzej", "Ćwik",
                     "Grażyna", "Źrebiec"})
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    // Empty cells leave only blanks in the text, so they are not listed. The two Kraków are the
    // place of birth and the town.
    QVERIFY2(lineOf({"3", "Jan", "Nowak", "Kraków", "Kraków"}).match(text).hasMatch(), qPrintable(text));

    // Framed cells of the layout's widths in mm, the table inside the margins.
    const QVector<qreal> widths{10, 20, 26, 16, 33, 35, 10, 33, 20, 26, 20, 26};
    // Item 0 comes before the column titles, so the title of column i is item 1 + i. An item added
    // ahead of the table would shift this.
    const QVector<ReportItem> &items = doc.pages.at(0).items;
    // Starts at the left margin and moves on by each width: the second title must begin at 20, the
    // third at 40.
    qreal x = 10;
    for (int i = 0; i < widths.size(); ++i) {
        const ReportItem &title = items.at(1 + i);
        QCOMPARE(title.rect.left(), x);
        QCOMPARE(title.rect.width(), widths.at(i));
        QCOMPARE(title.frame, int(FrameAll));
        QVERIFY(title.font.bold);
        x += widths.at(i);
    }
    // The widths add up to 275, so x ends at 285, within the right margin at 287 of a landscape A4
    // page 297 mm wide.
    QVERIFY(x <= 297 - 10);
}

void TestPrintouts::registerOverThreePages()
{
    QVector<ChildRegisterRow> rows;
    // Counting from 1 makes the number in the names equal to the line number the register prints,
    // which the pattern below relies on.
    for (int i = 1; i <= 90; ++i) {
        rows << child(QStringLiteral("Imię%1").arg(i), QStringLiteral("Nazwisko%1").arg(i), QStringLiteral("01.01.2020"),
                      QStringLiteral("Gdynia"), QStringLiteral("Polna 1"), QStringLiteral("81-001"),
                      QStringLiteral("Gdynia"), QStringLiteral("Maria"), QStringLiteral("Nowa"), QStringLiteral("Piotr"),
                      QStringLiteral("Nowy"));
    }
    const ReportDocument doc = buildChildRegister(rows);
    QCOMPARE(doc.pageCount(), 3);
    const QString path = pdfOf(doc);
    QCOMPARE(pdfPageCount(path), 3);
    const QStringList pages = pdfPages(path);
    QCOMPARE(pages.size(), 3);
    QList<int> printed;
    for (int p = 0; p < 3; ++p) {
        const QString &page = pages.at(p);
        // Exactly one: the column titles are repeated on the following pages, but not twice on a
        // page.
        QCOMPARE(page.count(QStringLiteral("Nazwisko matki")), 1);
        QVERIFY(lineOf({"L.p.", "Imię", "Nazwisko", "Data ur."}).match(page).hasMatch());
        // The title opens the register only.
        QCOMPARE(page.contains(QStringLiteral("KARTOTEKI DZIECI")), p == 0);
        const QList<int> numbers = lineNumbers(page, QStringLiteral("Imię(\\d+)[ \\t]+Nazwisko\\1\\b"));
        // A page with column titles but no rows would go unnoticed in the joined list, which would
        // still run from 1 to 90.
        QVERIFY2(!numbers.isEmpty(), qPrintable(page));
        printed += numbers;
    }
    QCOMPARE(printed, oneTo(90));
}

// Without rows the register is still one page with its title and column titles, and no line opens
// with a number.
void TestPrintouts::registerEmpty()
{
    const ReportDocument doc = buildChildRegister({});
    const QString path = pdfOf(doc);
    QCOMPARE(pdfPageCount(path), 1);
    const QString text = pdfText(path);
    QVERIFY(text.contains(QStringLiteral("KARTOTEKI DZIECI")));
    QVERIFY(text.contains(QStringLiteral("Nazwisko matki")));
    QVERIFY2(lineNumbers(text, QString()).isEmpty(), qPrintable(text));
}

void TestPrintouts::registerRowsFromQuery()
{
    TempDatabase tdb(false);
    Query *q = tdb.db().Qdzieci;
    // CHAR columns come back padded; a NULL prints as an empty cell.
    tdb.db().openQuery(q, QStringLiteral(
        "SELECT 1 AS ID_DZIECI, CAST('Zofia' AS CHAR(20)) AS IMIE, CAST('Kowalska' AS CHAR(30)) AS NAZWISKO, "
        "'01.02.2019' AS DATAUR, 'Sopot' AS ULICA, '80-001' AS KOD, 'Gdańsk' AS MIEJSCOWOSC, 'Łódź' AS MIEJSCEUR, "
        "'Anna' AS IMIEOP1, 'Kowalska' AS NAZWISKOOP1, 'Paweł' AS IMIEOP2, 'Kowalski' AS NAZWISKOOP2, "
        "'Grupa A' AS NAZWA, 1 AS ID_TYPG FROM RDB$DATABASE "
        "UNION ALL "
        "SELECT 2, 'Jan', 'Nowak', CAST(NULL AS VARCHAR(20)), NULL, NULL, NULL, NULL, "
        "NULL, NULL, NULL, NULL, 'Grupa A', 1 FROM RDB$DATABASE"));
    // Set before the spy is made, so that this move is not counted. Reading the rows must then
    // leave the current row at 1 and send no rowChanged, or whatever follows the query would jump
    // while printing.
    q->setRow(1);
    QSignalSpy moved(q, &Query::rowChanged);
    const QVector<ChildRegisterRow> rows = childRegisterRows(*q);
    QCOMPARE(q->row(), 1);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(rows.size(), 2);
    const ChildRegisterRow &a = rows.at(0);
    // The query casts this to CHAR(20), so the value arrives with fifteen spaces after it; the
    // exact comparison holds only if they are trimmed.
    QCOMPARE(a.imie, QStringLiteral("Zofia"));
    QCOMPARE(a.nazwisko, QStringLiteral("Kowalska"));
    QCOMPARE(a.dataUr, QStringLiteral("01.02.2019"));
    QCOMPARE(a.miejsceUr, QStringLiteral("Łódź"));
    QCOMPARE(a.ulica, QStringLiteral("Sopot"));
    QCOMPARE(a.kod, QStringLiteral("80-001"));
    QCOMPARE(a.miejscowosc, QStringLiteral("Gdańsk"));
    QCOMPARE(a.imieOp1, QStringLiteral("Anna"));
    QCOMPARE(a.nazwiskoOp1, QStringLiteral("Kowalska"));
    QCOMPARE(a.imieOp2, QStringLiteral("Paweł"));
    QCOMPARE(a.nazwiskoOp2, QStringLiteral("Kowalski"));
    QCOMPARE(rows.at(1).imie, QStringLiteral("Jan"));
    // NULL columns must become empty strings, here one from the middle of the row and one from its
    // end.
    QVERIFY(rows.at(1).dataUr.isEmpty() && rows.at(1).nazwiskoOp2.isEmpty());

    const QString text = pdfText(pdfOf(buildChildRegister(rows)));
    QVERIFY2(lineOf({"1", "Zofia", "Kowalska", "01.02.2019", "Łódź", "Sopot", "80-001", "Gdańsk", "Paweł", "Kowalski",
                     "Anna", "Kowalska"})
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    QVERIFY2(lineOf({"2", "Jan", "Nowak"}).match(text).hasMatch(), qPrintable(text));

    // The button's road: the same rows in the preview, the grid's row kept.
    std::unique_ptr<ReportPreview> preview(showChildRegister(*q));
    QCOMPARE(preview->pageCount(), 1);
    // The preview must hold the document that the rows read earlier give, so both roads from query
    // to page agree.
    QCOMPARE(preview->document().pageText(0), buildChildRegister(rows).pageText(0));
    QCOMPARE(q->row(), 1);
}

void TestPrintouts::interestListWithSum()
{
    // A Decimal is given as a whole number and its count of decimals: 1250 with 2 is 12.50.
    const QVector<InterestRow> rows{
        {QStringLiteral("Jan"), QStringLiteral("Nowak"), Decimal(1250, 2)},
        {QStringLiteral("Małgorzata"), QStringLiteral("Żółkiewska"), Decimal(10, 2)},
        {QStringLiteral("Aleksander"), QStringLiteral("Grzegorczyk"), Decimal(123456, 2)},
        {QStringLiteral("Ewa"), QStringLiteral("Ćwik"), Decimal(20, 2)},
    };
    const ReportDocument doc = buildInterestSummary(rows);
    QCOMPARE(doc.setup.orientation, QPageLayout::Portrait);
    const QString path = pdfOf(doc);
    QCOMPARE(pdfPageCount(path), 1);
    const QString text = pdfText(path);
    QVERIFY2(lineOf({"Zestawienie naliczonych odsetek"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"L.p.", "Imię", "Nazwisko", "Kwota odsetek"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"1", "Jan", "Nowak", "12,50"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"2", "Małgorzata", "Żółkiewska", "0,10"}).match(text).hasMatch(), qPrintable(text));
    // Amounts are printed with a decimal comma and without a thousands separator.
    QVERIFY2(lineOf({"3", "Aleksander", "Grzegorczyk", "1234,56"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"4", "Ewa", "Ćwik", "0,20"}).match(text).hasMatch(), qPrintable(text));
    // 12,50 + 0,10 + 1234,56 + 0,20 = 1247,36.
    QVERIFY2(lineOf({"Suma", "1247,36"}).match(text).hasMatch(), qPrintable(text));

    // The table's columns where the layout puts them, 48 mm from the margin.
    const ReportItem &lp = doc.pages.at(0).items.at(1);
    // Item 1 is the first column title, as in the register; checking its text first shows that the
    // position below belongs to the right cell.
    QCOMPARE(lp.text, QStringLiteral("L.p."));
    QCOMPARE(lp.rect.left(), 10.0 + 48);
    QCOMPARE(lp.rect.width(), 9.0);
    QCOMPARE(lp.font.pointSize, 10.0);
}

void TestPrintouts::interestOverTwoPages()
{
    QVector<InterestRow> rows;
    // Added up in whole grosze, apart from the report's own Decimal sum, so the two can be
    // compared.
    qint64 sum = 0;
    for (int i = 1; i <= 70; ++i) {
        const qint64 grosze = i * 111; // 1,11 ... 77,70
        rows << InterestRow{QStringLiteral("Imię%1").arg(i), QStringLiteral("Nazwisko%1").arg(i), Decimal(grosze, 2)};
        sum += grosze;
    }
    const QString path = pdfOf(buildInterestSummary(rows));
    QCOMPARE(pdfPageCount(path), 2);
    const QStringList pages = pdfPages(path);
    QList<int> printed;
    for (int p = 0; p < 2; ++p) {
        QVERIFY(lineOf({"L.p.", "Imię", "Nazwisko", "Kwota odsetek"}).match(pages.at(p)).hasMatch());
        QCOMPARE(pages.at(p).contains(QStringLiteral("Zestawienie naliczonych odsetek")), p == 0);
        // The sum closes the list once, on the last page, and is not carried at the foot of the
        // first.
        QCOMPARE(pages.at(p).contains(QStringLiteral("Suma")), p == 1);
        // The pattern runs to the line's end, so a row counts only with an amount of two decimals
        // as its last cell, and \1 again ties the surname to the line number.
        printed += lineNumbers(pages.at(p), QStringLiteral("Imię(\\d+)[ \\t]+Nazwisko\\1[ \\t]+\\d+,\\d\\d[ \\t]*$"));
    }
    QCOMPARE(printed, oneTo(70));
    // 111 times the sum of 1 to 70, which is 2485. This fixes the test's own total before 2758,35
    // is looked for on the page.
    QCOMPARE(sum, qint64(275835));
    QVERIFY2(lineOf({"Suma", "2758,35"}).match(pages.at(1)).hasMatch(), qPrintable(pages.at(1)));
    QVERIFY(lineOf({"70", "Imię70", "Nazwisko70", "77,70"}).match(pages.at(1)).hasMatch());
}

// An empty list still prints its title and a sum, which is 0,00 and not blank.
void TestPrintouts::interestEmpty()
{
    const QString path = pdfOf(buildInterestSummary({}));
    QCOMPARE(pdfPageCount(path), 1);
    const QString text = pdfText(path);
    QVERIFY(text.contains(QStringLiteral("Zestawienie naliczonych odsetek")));
    QVERIFY2(lineOf({"Suma", "0,00"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY(lineNumbers(text, QString()).isEmpty());
}

void TestPrintouts::interestRowsFromQuery()
{
    TempDatabase tdb(false);
    Query *q = tdb.db().Query19;
    // The shape of the interest query: sums of NUMERIC(7,2) and ZALKWOTA, which is not printed.
    tdb.db().openQuery(q, QStringLiteral(
        "SELECT CAST('Jan' AS CHAR(20)) AS IMIE, CAST('Nowak' AS CHAR(30)) AS NAZWISKO, "
        "SUM(CAST(100.00 AS NUMERIC(7,2))) AS ZALKWOTA, SUM(CAST(0.29 AS NUMERIC(7,2))) AS ODSKWOTA "
        "FROM RDB$DATABASE "
        "UNION ALL SELECT 'Łucja', 'Żak', 5, CAST(NULL AS NUMERIC(18,2)) FROM RDB$DATABASE"));
    const QVector<InterestRow> rows = interestRows(*q);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).imie, QStringLiteral("Jan"));
    QCOMPARE(rows.at(0).nazwisko, QStringLiteral("Nowak"));
    // Exactly 29 hundredths. On the way through a double, 0.29 times 100 comes out just under 29
    // and would be cut to 28.
    QCOMPARE(rows.at(0).odsetki, Decimal(29, 2));
    QCOMPARE(rows.at(1).nazwisko, QStringLiteral("Żak"));
    // A NULL interest reads as zero with two decimals, so its row is printed with 0,00 and adds
    // nothing to the sum.
    QCOMPARE(rows.at(1).odsetki, Decimal(0, 2));

    const QString text = pdfText(pdfOf(buildInterestSummary(rows)));
    QVERIFY2(lineOf({"1", "Jan", "Nowak", "0,29"}).match(text).hasMatch(), qPrintable(text));
    QVERIFY2(lineOf({"2", "Łucja", "Żak", "0,00"}).match(text).hasMatch(), qPrintable(text));
    // Had ZALKWOTA been taken for the interest, the 100.00 and the 5 would show up here.
    QVERIFY2(lineOf({"Suma", "0,29"}).match(text).hasMatch(), qPrintable(text));

    // The unique_ptr owns the preview, so it is deleted even when a failed check leaves the test
    // early.
    std::unique_ptr<ReportPreview> preview(showInterestSummary(*q));
    QCOMPARE(preview->windowTitle(), QStringLiteral("Podgląd wydruku - Zestawienie naliczonych odsetek"));
    // pageText puts the label and its amount on separate lines, while in the PDF's text they share
    // one.
    QVERIFY(preview->document().pageText(0).contains(QStringLiteral("Suma\n0,29")));
}

QTEST_MAIN(TestPrintouts)
#include "test_printouts.moc"
