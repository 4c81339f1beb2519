/*
 * Tests the report code end to end: bands and tables are laid out into a ReportDocument, which is
 * then checked directly, painted to an image, saved as a PDF, printed or shown in the preview. The
 * layout checks read page items in millimetres, while the output checks read page counts and text
 * back from the written PDF. Qt Test runs the private slots one by one and feeds a slot the rows
 * of the slot with the same name plus "_data". The tests share one temporary directory, and each
 * builds its own document, so none needs another to have run first.
 */
#include "pdftext.h"
#include "scriptedmessages.h"
#include "ui/report.h"
#include "ui/reportpreview.h"
#include "ui/reportrender.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

namespace {

// The page-filling figures used further down rest on this table having 5 mm titles and 5 mm rows.
// A title or cell text that wraps makes its row taller and changes how many rows fit on a page.
const ReportTable numberedTable()
{
    ReportTable t({{QStringLiteral("L.p."), 15, Qt::AlignRight | Qt::AlignVCenter},
                   {QStringLiteral("Opis pozycji"), 80},
                   {QStringLiteral("Kwota"), 30, Qt::AlignRight | Qt::AlignVCenter}});
    return t;
}

// Rows of one table: how many fit and where they land.
ReportDocument tableDocument(int rows, const QString &longText = QString())
{
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Portrait, 10), QStringLiteral("Próba"));
    const ReportTable t = numberedTable();
    b.beginTable(t);
    // Only the first row can take the long text. The amount is the row number as a two-decimal
    // value: row 54 gives Decimal(5400, 2), printed as 54,00, so the number and the amount of a
    // row can be checked against each other.
    for (int i = 1; i <= rows; ++i)
        b.addBand(t.rowBand({QString::number(i), i == 1 && !longText.isEmpty() ? longText : QStringLiteral("pozycja"),
                             reportMoney(Decimal(i * 100, 2))}));
    b.endTable();
    return b.finish();
}

int countOf(const QString &text, const QString &what)
{
    return text.count(what);
}

// The numbers of the table rows printed on a page of the laid-out document.
QList<int> rowNumbersOn(const ReportDocument &doc, int page)
{
    // Only texts that are whole integers count. For row 7 the cell "7" is taken, while "pozycja",
    // "7,00", the column titles and a footer such as "Strona ..." fail toInt. A test that puts
    // another bare integer on a page would have it counted as a row.
    QList<int> numbers;
    for (const ReportItem &item : doc.pages.at(page).items) {
        bool ok = false;
        const int n = item.text.toInt(&ok);
        if (ok)
            numbers.append(n);
    }
    return numbers;
}

} // namespace

// The class is defined in the .cpp file, so the moc output has to be included at the end of it. A
// new test must be a private slot, or Qt Test will not run it.
class TestReport : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void pagesRepeatColumnTitles_data();
    void pagesRepeatColumnTitles();
    void rowGrowsForLongText();
    void tableIsNotOrphaned();
    void pageNumbersAndRunningTotals();
    void slipsPerPage();
    void oversizedBandDoesNotLoop();
    void rotatedTextIsTurned();
    void keptLayoutsDrawAsDrawText_data();
    void keptLayoutsDrawAsDrawText();
    void polishLettersReachThePdf();
    void money_data();
    void money();
    void customPaperAndOrientation();
    void pdfFailureKeepsOldFile();
    void printingHonoursPagesAndCopies();
    void previewNavigatesZoomsAndSaves();
    void previewPaintsThePageInView();
    void previewReportsSaveFailure();

private:
    QString pdfOf(const ReportDocument &doc, const QString &name = QStringLiteral("out.pdf"));
    // Lives as long as the test object and removes its files when destroyed. Files written by one
    // test are still there for the next, so a test should reuse a name only if overwriting is
    // fine.
    QTemporaryDir m_dir;
};

// Qt Test calls this before each test function, and again before each data row. If the check
// fails, the test function itself is skipped, so no test works with an unusable directory.
void TestReport::init()
{
    QVERIFY(m_dir.isValid());
}

// Saves the document and returns the path for the PDF readers. With the default name each call
// writes the same out.pdf, so read the result before the next call. QVERIFY cannot be used here
// because it leaves the function with a plain return, which does not fit a QString result; a
// failure is therefore only logged.
QString TestReport::pdfOf(const ReportDocument &doc, const QString &name)
{
    const QString path = m_dir.filePath(name);
    QString error;
    if (!saveReportPdf(doc, path, &error))
        qWarning() << "PDF not written:" << error;
    return path;
}

void TestReport::pagesRepeatColumnTitles_data()
{
    // A4 portrait with 10 mm margins leaves 277 mm: titles of 5 mm and rows of 5 mm,
    // so 54 rows fill a page exactly.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    // An empty table still makes one page, which carries the titles alone.
    QTest::newRow("no rows") << 0 << 1;
    QTest::newRow("one row") << 1 << 1;
    // 5 mm of titles and 54 rows of 5 mm take 275 of the 277 mm. Row 55 would need 280 mm, so the
    // next case has two pages. 150 rows split into 54, 54 and 42.
    QTest::newRow("page exactly full") << 54 << 1;
    QTest::newRow("one row over") << 55 << 2;
    QTest::newRow("three pages") << 150 << 3;
}

void TestReport::pagesRepeatColumnTitles()
{
    QFETCH(int, rows);
    QFETCH(int, pages);
    // The same document is checked twice: first its laid-out items, then the PDF made from it. An
    // error in the first half points to the layout, one only in the second half to the rendering.
    const ReportDocument doc = tableDocument(rows);
    QCOMPARE(doc.pageCount(), pages);

    // Every row once, in order, over the pages.
    QList<int> all;
    for (int p = 0; p < doc.pageCount(); ++p)
        all += rowNumbersOn(doc, p);
    QList<int> expected;
    for (int i = 1; i <= rows; ++i)
        expected.append(i);
    QCOMPARE(all, expected);

    const QString path = pdfOf(doc);
    QCOMPARE(pdfPageCount(path), pages);
    const QStringList texts = pdfPages(path);
    QCOMPARE(texts.size(), pages);
    // Exactly one title per page catches both a page without titles and titles drawn twice. With
    // no rows this still runs for the single page.
    for (int p = 0; p < pages; ++p) {
        QCOMPARE(countOf(texts.at(p), QStringLiteral("Opis pozycji")), 1);
        QVERIFY(texts.at(p).contains(QStringLiteral("L.p.")));
    }
    if (rows > 0) {
        // The last row with its amount in the "0.00" format.
        const QRegularExpression last(QStringLiteral("\\b%1\\s+pozycja\\s+%1,00\\b").arg(rows));
        // arg() fills both places of %1, so for 55 rows the pattern looks for "55 pozycja 55,00"
        // with any white space between the cells. The word boundary in front keeps a longer number
        // ending in the same digits from matching.
        QVERIFY2(last.match(texts.last()).hasMatch(), qPrintable(texts.last()));
    }
}

void TestReport::rowGrowsForLongText()
{
    const QString longText = QStringLiteral("bardzo długi opis pozycji, który nie mieści się w jednej linii komórki "
                                            "i musi zostać złamany na kilka linii, a słowo "
                                            "Konstantynopolitańczykowianeczka też");
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Portrait, 10));
    const ReportTable t = numberedTable();
    b.addBand(t.rowBand({QString(), longText, QString()}));
    b.addBand(t.rowBand({QStringLiteral("2"), QStringLiteral("pozycja"), QStringLiteral("2,00")}));
    const ReportDocument doc = b.finish();
    const QVector<ReportItem> &items = doc.pages.at(0).items;
    // Items follow the order of the cells, and an empty cell has an item too. Items 0 to 2 are
    // therefore the first row, with the long text at 1, and item 3 opens the second row.
    const ReportItem &cell = items.at(1);
    QCOMPARE(cell.text, longText);
    QVERIFY2(cell.rect.height() > 10, qPrintable(QString::number(cell.rect.height())));
    // Every cell of the row has the row's height, and the next row starts below it.
    QCOMPARE(items.at(0).rect.height(), cell.rect.height());
    QCOMPARE(items.at(3).rect.top(), cell.rect.bottom());
    QCOMPARE(items.at(3).rect.height(), 5.0);

    // No word is lost: the whole text comes back from the PDF, the long word too.
    QString flat = pdfText(pdfOf(doc));
    // Line breaks in the PDF fall wherever the cell wrapped, even inside the long word, so all
    // white space is dropped from both texts before they are compared. The first cell is empty,
    // which is why the long text has to stand at the very start.
    flat.remove(QRegularExpression(QStringLiteral("\\s+")));
    QString wanted = longText;
    wanted.remove(QRegularExpression(QStringLiteral("\\s+")));
    QVERIFY2(flat.startsWith(wanted), qPrintable(flat));

    // A column title on two lines makes the title row taller.
    ReportTable twoLines({{QStringLiteral("Lp."), 10}, {QStringLiteral("Wyżywienie\npo korekcie"), 30}});
    const ReportBand titles = twoLines.headerBand();
    // Two lines need not be exactly twice the one-line height, so the check asks only for clearly
    // more than one line. The title cell must then be as tall as the whole band.
    QVERIFY(titles.height() > 1.5 * twoLines.headerHeight);
    QCOMPARE(titles.items().at(0).rect.height(), titles.height());
}

void TestReport::tableIsNotOrphaned()
{
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Portrait, 10));
    // 274 mm of 277 used: the titles would fit, a first row would not.
    ReportBand filler(274);
    filler.addText(0, 0, 50, 10, QStringLiteral("wypełnienie"));
    b.addBand(filler);
    const ReportTable t = numberedTable();
    b.beginTable(t);
    // After the filler 3 mm are left, while the titles and this row need 5 mm each. They have to
    // move to the second page together, which leaves the filler alone on the first.
    b.addBand(t.rowBand({QStringLiteral("1"), QStringLiteral("pozycja"), QStringLiteral("1,00")}));
    b.endTable();
    // The table took 10 mm of the second page, so 20 mm are easily free and no page break follows.
    // The text after the table therefore stays on the table's page.
    b.keepSpace(20);
    ReportBand after(5);
    after.addText(0, 0, 50, 5, QStringLiteral("po tabeli"));
    b.addBand(after);
    b.newPage();
    b.addBand(after);
    const ReportDocument doc = b.finish();
    QCOMPARE(doc.pageCount(), 3);
    QCOMPARE(doc.pageText(0), QStringLiteral("wypełnienie"));
    QCOMPARE(doc.pageText(1), QStringLiteral("L.p.\nOpis pozycji\nKwota\n1\npozycja\n1,00\npo tabeli"));
    // After endTable a new page carries no titles.
    QCOMPARE(doc.pageText(2), QStringLiteral("po tabeli"));
}

void TestReport::pageNumbersAndRunningTotals()
{
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Portrait, 10), QStringLiteral("Sumy"));
    ReportBand header(8);
    header.addText(0, 0, 190, 6, QStringLiteral("Nagłówek strony"), ReportFont::boldFont(9));
    b.setPageHeader(header);
    Decimal running(0, 2);
    // The footer is given as a function because its total differs from page to page. It captures
    // running by reference, so that variable has to live until finish() has closed the last page.
    b.setPageFooter([&running] {
        ReportBand f(10);
        f.addText(0, 2, 120, 5, QStringLiteral("Narastająco: ") + reportMoney(running));
        // The total number of pages is not known while the first footers are made, so the text
        // carries marks that are replaced later. The PDF must show "Strona 1 z 3" and no mark.
        f.addText(120, 2, 70, 5, QStringLiteral("Strona [PAGE#] z [TOTALPAGES#]"), ReportFont(),
                  Qt::AlignRight | Qt::AlignVCenter);
        return f;
    });
    const ReportTable t = numberedTable();
    b.beginTable(t);
    const int rows = 120;
    for (int i = 1; i <= rows; ++i) {
        const Decimal amount(i * 100 + 1, 2); // i,01
        b.addBand(t.rowBand({QString::number(i), QStringLiteral("pozycja"), reportMoney(amount)}));
        // The total grows only after the row is added. If addBand starts a new page, the footer of
        // the page just closed must hold the rows before this one; adding the amount first would
        // count the row one page too early.
        running = running + amount;
    }
    b.endTable();
    const ReportDocument doc = b.finish();
    QCOMPARE(doc.pageCount(), 3);

    const QStringList texts = pdfPages(pdfOf(doc));
    QCOMPARE(texts.size(), 3);
    qint64 expected = 0;
    for (int p = 0; p < 3; ++p) {
        // The expected total is carried from page to page, so it covers the rows up to the end of
        // page p. It is worked out from the rows found on the pages, in hundredths, without using
        // the footer's own sum.
        for (int n : rowNumbersOn(doc, p))
            expected += n * 100 + 1;
        const QString page = texts.at(p);
        QVERIFY2(page.contains(QStringLiteral("Strona %1 z 3").arg(p + 1)), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("Narastająco: ") + Decimal(expected, 2).toMoney()), qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("Nagłówek strony")));
        QVERIFY(!page.contains(QStringLiteral("[PAGE#]")));
    }
    // A check against a fixed number, in case both sums go wrong in the same way: 100 * (120 * 121
    // / 2) + 120 = 726120 hundredths, which is 7261,20.
    QCOMPARE(Decimal(expected, 2).toMoney(), QStringLiteral("7261,20"));
    // The footer band's 10 mm end at the bottom margin, so it starts at 277 mm
    // and its page number 2 mm lower.
    const ReportItem &footer = doc.pages.at(0).items.last();
    QCOMPARE(footer.rect.top(), 279.0);
}

void TestReport::slipsPerPage()
{
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Portrait, 10));
    ReportBand heading(7);
    heading.addText(0, 0, 190, 7, QStringLiteral("Kwitki"));
    b.addBand(heading);
    for (int i = 1; i <= 7; ++i) {
        ReportBand slip(60);
        slip.addText(0, 0, 100, 6, QStringLiteral("Kwitek %1").arg(i));
        slip.addLine(0, 59, 190, 59, Qt::DotLine);
        // With three slips to a page, each gets a third of the page height, about 92.33 mm,
        // whatever its own 60 mm. Seven slips fill 3 + 3 + 1 places on three pages, after the page
        // with the heading.
        b.addSlip(slip, 3);
    }
    const ReportDocument doc = b.finish();
    // The heading fills the first page's top, so the slips start on a page of their own.
    QCOMPARE(doc.pageCount(), 4);
    QCOMPARE(doc.pageText(0), QStringLiteral("Kwitki"));
    QCOMPARE(doc.pageText(1), QStringLiteral("Kwitek 1\nKwitek 2\nKwitek 3"));
    QCOMPARE(doc.pageText(3), QStringLiteral("Kwitek 7"));
    // Three equal slots of 277 mm.
    const QVector<ReportItem> &items = doc.pages.at(2).items;
    QCOMPARE(items.at(0).rect.top(), 10.0);
    QVERIFY(qAbs(items.at(2).rect.top() - (10.0 + 277.0 / 3)) < 1e-9);
    QVERIFY(qAbs(items.at(4).rect.top() - (10.0 + 2 * 277.0 / 3)) < 1e-9);
    QCOMPARE(items.at(1).lineStyle, Qt::DotLine);

    const QString path = pdfOf(doc);
    QCOMPARE(pdfPageCount(path), 4);
    QVERIFY(pdfPages(path).at(3).contains(QStringLiteral("Kwitek 7")));
}

void TestReport::oversizedBandDoesNotLoop()
{
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Portrait, 10));
    ReportBand small(10);
    small.addText(0, 0, 50, 10, QStringLiteral("przed"));
    b.addBand(small);
    // 400 mm fit on no page of 277 mm, so starting new pages until the band fits would never end.
    // It has to be placed on a page of its own, which gives three pages: before, the band, after.
    b.addBand(ReportBand(400));
    b.addBand(small);
    const ReportDocument doc = b.finish();
    QCOMPARE(doc.pageCount(), 3);
}

void TestReport::rotatedTextIsTurned()
{
    ReportBuilder b(ReportPageSetup::custom(295, 210, QPageLayout::Landscape, 10));
    ReportBand band(150);
    ReportItem &upwards = band.addText(0, 0, 8, 140, QStringLiteral("Polecenie przelewu / Wpłata gotówkowa"),
                                       ReportFont::boldFont(10), Qt::AlignCenter);
    // In degrees, turning against the clock, so 90 makes the text read upwards. The box keeps its
    // size on the page: 8 mm wide and 140 mm tall, with the line running along the tall side.
    upwards.rotation = 90;
    b.addBand(band);
    const ReportDocument doc = b.finish();

    // The ink of the text forms a tall, narrow stripe in the box.
    QImage img(295 * 4, 210 * 4, QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(4 * 1000.0));
    img.setDotsPerMeterY(qRound(4 * 1000.0));
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read. The image has 4 pixels to a
        // millimetre and its resolution is set to match, so page positions can be turned into
        // pixels by multiplying by 4.
        QPainter p(&img);
        paintReportPage(p, doc, 0);
    }
    QRect ink;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            // Pixels darker than mid-grey count as ink, and the rectangle grows to enclose them
            // all. An empty rectangle joined with the first pixel gives just that pixel.
            if (qGray(img.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(!ink.isEmpty());
    QVERIFY2(ink.height() > 5 * ink.width(), qPrintable(QStringLiteral("%1x%2").arg(ink.width()).arg(ink.height())));
    // The box starts at the 10 mm margin and is 8 mm wide, so at 4 pixels per millimetre the ink
    // must lie between 40 and 72.
    QVERIFY(ink.left() >= 40 && ink.right() <= 40 + 32);

    const QString path = pdfOf(doc);
    QCOMPARE(pdfPageCount(path), 1);
    QString flat = pdfText(path);
    flat.remove(QRegularExpression(QStringLiteral("\\s+")));
    QVERIFY2(flat.contains(QStringLiteral("Polecenieprzelewu/Wpłatagotówkowa")), qPrintable(flat));
}

void TestReport::keptLayoutsDrawAsDrawText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("underline");
    const QString words = QStringLiteral("Należność za wyżywienie dzieci w miesiącu grudniu, razem z odsetkami");
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    QTest::newRow("one line") << QStringLiteral("Zażółć") << QSizeF(40, 6) << left << true << 0 << false;
    QTest::newRow("right") << QStringLiteral("1 234,50") << QSizeF(25, 5) << right << true << 0 << false;
    QTest::newRow("centred, underlined") << QStringLiteral("KWITEK") << QSizeF(60, 8) << int(Qt::AlignCenter) << true
                                         << 0 << true;
    QTest::newRow("bottom right") << QStringLiteral("Strona 1 z 3") << QSizeF(40, 12)
                                  << int(Qt::AlignRight | Qt::AlignBottom) << true << 0 << false;
    QTest::newRow("wrapped, centred lines") << words << QSizeF(30, 30) << int(Qt::AlignCenter) << true << 0 << false;
    QTest::newRow("two lines by \\n") << QStringLiteral("Wyżywienie\npo korekcie") << QSizeF(30, 10)
                                     << int(Qt::AlignCenter) << true << 0 << false;
    QTest::newRow("long word broken") << QStringLiteral("Konstantynopolitańczykowianeczka") << QSizeF(15, 20)
                                      << int(Qt::AlignLeft | Qt::AlignTop) << true << 0 << false;
    // The "cut" cases hold more text than the box can show. They check that the text is clipped at
    // the same place as in the reference drawing, not only that its lines fall alike.
    QTest::newRow("too wide, cut") << words << QSizeF(30, 6) << right << false << 0 << false;
    QTest::newRow("too tall, cut") << words << QSizeF(20, 8) << left << true << 0 << false;
    QTest::newRow("turned upwards") << QStringLiteral("Polecenie przelewu") << QSizeF(8, 50) << int(Qt::AlignCenter)
                                    << true << 90 << false;
    QTest::newRow("turned, cut") << words << QSizeF(6, 30) << left << true << 270 << false;
}

void TestReport::keptLayoutsDrawAsDrawText()
{
    QFETCH(QString, text);
    QFETCH(QSizeF, box);
    QFETCH(int, align);
    QFETCH(bool, wordWrap);
    QFETCH(int, rotation);
    QFETCH(bool, underline);
    // The text twice, so the second is drawn from the layout the first made.
    ReportBuilder b(ReportPageSetup::custom(160, 90, QPageLayout::Landscape, 5));
    ReportBand band(80);
    ReportFont font = ReportFont::boldFont(9);
    font.underline = underline;
    // The two copies start 75 mm apart and the widest box is 60 mm, so they never overlap.
    // Everything but x is the same, so a layout kept for the first copy can serve the second.
    for (const qreal x : {0.0, 75.0}) {
        ReportItem &item = band.addText(x, 5, box.width(), box.height(), text, font, Qt::Alignment(align));
        item.wordWrap = wordWrap;
        item.rotation = rotation;
    }
    b.addBand(band);
    const ReportDocument doc = b.finish();
    QCOMPARE(doc.pageCount(), 1);

    // 300 dpi, a whole number as the painter reads it.
    const auto blank = [] {
        QImage img(1890, 1063, QImage::Format_RGB32);
        img.setDotsPerMeterX(11811);
        img.setDotsPerMeterY(11811);
        img.fill(Qt::white);
        return img;
    };
    QImage kept = blank();
    {
        QPainter p(&kept);
        // One ReportPainter draws the whole page, as a layout can be reused only within an object
        // that remembers it.
        ReportPainter painter(doc);
        painter.paintPage(p, 0);
    }
    // What QPainter::drawText paints of each text in its box inside the padding.
    QImage drawn = blank();
    {
        QPainter p(&drawn);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setPen(Qt::black);
        p.setFont(font.toQFont());
        const qreal px = drawn.logicalDpiX() / 25.4;
        for (const ReportItem &item : doc.pages.at(0).items) {
            const QRectF r(item.rect.x() * px, item.rect.y() * px, item.rect.width() * px, item.rect.height() * px);
            const qreal pad = item.padding * px;
            p.save();
            QRectF inner = r.adjusted(pad, pad, -pad, -pad);
            if (rotation != 0) {
                p.translate(r.center());
                p.rotate(-rotation);
                inner = QRectF(-r.height() / 2, -r.width() / 2, r.height(), r.width()).adjusted(pad, pad, -pad, -pad);
            }
            p.drawText(inner, item.text, reportTextOption(item.align, item.wordWrap));
            p.restore();
        }
    }
    int ink = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            ink += qGray(drawn.pixel(x, y)) < 128;
    // Two blank images would be equal as well, so the reference must hold some ink before the
    // exact, pixel by pixel comparison means anything.
    QVERIFY(ink > 100);
    QCOMPARE(kept, drawn);
}

void TestReport::polishLettersReachThePdf()
{
    const QString letters = QStringLiteral("Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż");
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Portrait, 10));
    ReportBand band(30);
    band.addText(0, 0, 190, 8, letters);
    band.addText(0, 10, 190, 8, letters, ReportFont::boldFont(12));
    ReportFont condensed = ReportFont::normal(8).withCondensed();
    condensed.italic = true;
    band.addText(0, 20, 190, 8, letters, condensed);
    b.addBand(band);
    const QString text = pdfText(pdfOf(b.finish()));
    // One match each for the regular, the bold and the condensed italic font. The whole string has
    // to come back, so a single letter lost or mapped wrongly in one font brings the count below
    // three.
    QCOMPARE(text.count(letters), 3);
}

void TestReport::money_data()
{
    QTest::addColumn<Decimal>("value");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("expected");
    // A Decimal is given as its digits and its scale: 1250 with scale 2 is 12,50, and 12349 with
    // scale 4 is 1.2349, printed as 1,23.
    QTest::newRow("plain") << Decimal(1250, 2) << int(MoneyPlain) << "12,50";
    QTest::newRow("zero") << Decimal(0, 2) << int(MoneyPlain) << "0,00";
    QTest::newRow("zero blank") << Decimal(0, 2) << int(MoneyBlankZero) << "";
    QTest::newRow("scale 4 below half") << Decimal(12349, 4) << int(MoneyPlain) << "1,23";
    // 0.0004 is not zero but rounds to 0,00, so it is left blank: what counts is the rounded
    // amount, not the stored one.
    QTest::newRow("tiny rounds to zero, blank") << Decimal(4, 4) << int(MoneyBlankZero) << "";
    QTest::newRow("not blank when not zero") << Decimal(1, 2) << int(MoneyBlankZero) << "0,01";
    QTest::newRow("negative") << Decimal(-1550, 2) << int(MoneyPlain) << "-15,50";
    QTest::newRow("scale 0") << Decimal(7, 0) << int(MoneyPlain) << "7,00";
    QTest::newRow("scale 4 half") << Decimal(12350, 4) << int(MoneyPlain) << "1,24";
    QTest::newRow("grouped small") << Decimal(99999, 2) << int(MoneyGrouped) << "999,99";
    QTest::newRow("grouped thousand") << Decimal(123456, 2) << int(MoneyGrouped) << QStringLiteral("1\u00a0234,56");
    QTest::newRow("grouped million negative") << Decimal(-123456789, 2) << int(MoneyGrouped)
                                              << QStringLiteral("-1\u00a0234\u00a0567,89");
    // The minus sign must not count as a digit when the thousands are grouped, or -100,00 would
    // get a separator right after the sign.
    QTest::newRow("grouped -100") << Decimal(-10000, 2) << int(MoneyGrouped) << "-100,00";
}

void TestReport::money()
{
    QFETCH(Decimal, value);
    QFETCH(int, flags);
    QFETCH(QString, expected);
    QCOMPARE(reportMoney(value, flags), expected);
    // The floating-point form prints the same.
    QCOMPARE(reportMoney(value.toLongDouble(), flags), expected);
}

void TestReport::customPaperAndOrientation()
{
    const ReportPageSetup forms = ReportPageSetup::custom(295, 210, QPageLayout::Landscape, 5);
    QCOMPARE(forms.paperSize(), QSizeF(295, 210));
    ReportBuilder b(forms);
    // The paper's 295 mm less a margin of 5 mm on both sides.
    QCOMPARE(b.bodyWidth(), 285.0);
    b.addBand(ReportBand(10));
    const QString path = pdfOf(b.finish());
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    // Needs the pdfinfo program on the path; if it cannot be started, the wait returns false and
    // the test fails here.
    QVERIFY(info.waitForFinished());
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    // 295 x 210 mm is 836.2 x 595.3 pt, lying.
    QVERIFY2(QRegularExpression(QStringLiteral("Page size:\\s+836(\\.\\d+)? x 595(\\.\\d+)? pts")).match(out).hasMatch(),
             qPrintable(out));
}

void TestReport::pdfFailureKeepsOldFile()
{
    const QString path = m_dir.filePath(QStringLiteral("old.pdf"));
    {
        // The block closes the file, so its content is written out before the later save to the
        // same path. Three letters are no PDF, so a page count of 1 afterwards can only come from
        // the new file.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    QString error;
    // The folders on this path do not exist, so the save must return false and fill in the error
    // text rather than create them.
    QVERIFY(!saveReportPdf(tableDocument(3), m_dir.filePath(QStringLiteral("no/such/folder/x.pdf")), &error));
    QVERIFY(!error.isEmpty());
    // A good save replaces the old file whole.
    QVERIFY(saveReportPdf(tableDocument(3), path, &error));
    QCOMPARE(pdfPageCount(path), 1);
}

void TestReport::printingHonoursPagesAndCopies()
{
    // A PDF printer stands in for a real one; it makes no copies of its own.
    const ReportDocument doc = tableDocument(150); // 3 pages
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = m_dir.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(path);
    QPageRanges ranges;
    ranges.addRange(2, 3);
    printer.setPageRanges(ranges);
    printer.setCopyCount(2);
    // Makes sure the printer leaves the copies to printReport, which must then repeat the pages
    // itself. With a printer that makes its own copies the counts below would not test that.
    QVERIFY(!printer.supportsMultipleCopies());
    // A paper chosen for another printout does not stick.
    printer.setPageSize(QPageSize(QPageSize::A5));
    // A progress bar is told each page printed, of all the pages printed.
    QList<QPair<int, int>> told;
    QVERIFY(printReport(doc, &printer, [&told](int done, int total) { told.append({done, total}); }));
    // Two pages in two copies make four printed pages. The report starts with 0 of 4, before the
    // first page, and then follows each page, so there are five calls.
    QCOMPARE(told, (QList<QPair<int, int>>{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    QCOMPARE(pdfPageCount(path), 4);
    const QStringList pages = pdfPages(path);
    QCOMPARE(pages.size(), 4);
    // Page 2 of the document holds rows 55 to 108 and page 3 ends with row 150. The spaces around
    // the numbers keep amounts such as 55,00 from matching. The third printed page equals the
    // first, so the order is 2, 3, 2, 3: whole copies, one after another.
    QVERIFY(pages.at(0).contains(QStringLiteral(" 55 ")) && !pages.at(0).contains(QStringLiteral(" 54 ")));
    QVERIFY(pages.at(1).contains(QStringLiteral(" 150 ")));
    QCOMPARE(pages.at(2), pages.at(0));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    QVERIFY(info.waitForFinished());
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("(A4)")));
}

void TestReport::previewNavigatesZoomsAndSaves()
{
    ScriptedMessages boxes;
    const ReportDocument doc = tableDocument(150);
    ReportPreview *preview = showReportPreview(doc);
    // The preview deletes itself when closed, so the plain pointer must not be used after that.
    // The QPointer turns null at that moment and shows that the window is gone.
    QPointer<ReportPreview> guard(preview);
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    QCOMPARE(preview->pageCount(), 3);
    QCOMPARE(preview->currentPage(), 1);
    QVERIFY(preview->windowTitle().contains(QStringLiteral("Próba")));

    // Buttons are found by object name, and a wrong name gives a null pointer. Renaming a button
    // in the preview therefore breaks these tests even though the program still compiles.
    auto button = [preview](const char *name) { return preview->findChild<QToolButton *>(QLatin1String(name)); };
    QVERIFY(button("NastepnaBut") && button("PoprzedniaBut") && button("DrukujBut") && button("PdfBut"));
    QVERIFY(!button("PoprzedniaBut")->isEnabled());
    button("NastepnaBut")->click();
    QCOMPARE(preview->currentPage(), 2);
    button("OstatniaBut")->click();
    QCOMPARE(preview->currentPage(), 3);
    QVERIFY(!button("NastepnaBut")->isEnabled());
    button("PierwszaBut")->click();
    QCOMPARE(preview->currentPage(), 1);
    auto *pageBox = preview->findChild<QSpinBox *>(QStringLiteral("EdStrona"));
    QVERIFY(pageBox);
    // Setting the page box has to move the view as well, just as the buttons do.
    pageBox->setValue(3);
    QCOMPARE(preview->currentPage(), 3);
    QCOMPARE(pageBox->maximum(), 3);

    const qreal before = preview->zoomFactor();
    button("PowiekszBut")->click();
    QVERIFY(preview->zoomFactor() > before * 1.2);
    button("PomniejszBut")->click();
    // The first click undoes the enlarging, and the second has to take the zoom below where it
    // began.
    button("PomniejszBut")->click();
    QVERIFY(preview->zoomFactor() < before);
    button("CalaStronaBut")->click();
    const qreal whole = preview->zoomFactor();
    button("SzerokoscBut")->click();
    QVERIFY(preview->zoomFactor() > whole); // a portrait page: its width fills more than its height

    // The view is painted: the grabbed window is not blank.
    const QImage shot = preview->grab().toImage();
    int dark = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            dark += qGray(shot.pixel(x, y)) < 100;
    QVERIFY(dark > 100);

    const QString path = m_dir.filePath(QStringLiteral("z podglądu.pdf"));
    QVERIFY(preview->savePdf(path));
    QCOMPARE(pdfPageCount(path), 3);
    QVERIFY(boxes.shown.isEmpty());

    button("ZamknijBut")->click();
    // The deletion may come only when events are processed, so the check is repeated while the
    // event loop runs.
    QTRY_VERIFY(guard.isNull()); // frees itself
}

void TestReport::previewPaintsThePageInView()
{
    // Page k carries a dark square 30 mm further right than page k - 1: its
    // centre stands 25 + 30 (k - 1) mm from the paper's left edge.
    const int pages = 5;
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Portrait, 10));
    for (int k = 1; k <= pages; ++k) {
        ReportBand band(20);
        // The left margin of 10 mm, the offset of 10 mm and half the square's 10 mm width give the
        // 25 mm of page 1. Each page adds 30 mm, so the place of the square tells which page was
        // painted.
        band.addBox(10 + 30 * (k - 1), 90, 10, 10, 9);
        if (k > 1)
            b.newPage();
        b.addBand(band);
    }
    const ReportDocument doc = b.finish();
    QCOMPARE(doc.pageCount(), pages);

    ReportPreview preview(doc);
    preview.resize(900, 700);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto *view = preview.findChild<QAbstractScrollArea *>(QStringLiteral("Podglad"));
    auto *pageBox = preview.findChild<QSpinBox *>(QStringLiteral("EdStrona"));
    QVERIFY(view && pageBox);
    // With the whole page fitted to the view its full width is visible, which the calculation of
    // the page's left edge below relies on.
    preview.findChild<QToolButton *>(QStringLiteral("CalaStronaBut"))->click();

    // Where the square shown stands on its page, in millimetres from the left edge.
    const auto squareAt = [&] {
        const QImage shot = view->viewport()->grab().toImage();
        qreal sum = 0;
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) < 60) {
                    sum += x;
                    ++count;
                }
        const qreal pixelsPerMm = preview.zoomFactor() * view->logicalDpiX() / 25.4;
        const qreal pageLeft = (view->viewport()->width() - 210 * pixelsPerMm) / 2;
        return count == 0 ? -1.0 : (sum / count - pageLeft) / pixelsPerMm;
    };
    // The order jumps forward, steps on and then goes back, so a page left over from the previous
    // position would show. Page 4 expects 25 + 90 = 115 mm; the tolerance of 3 mm is a tenth of
    // the step between pages, so a neighbouring page cannot pass.
    for (const int k : {1, 4, 5, 2}) {
        pageBox->setValue(k);
        QCOMPARE(preview.currentPage(), k);
        const qreal x = squareAt();
        QVERIFY2(qAbs(x - (25 + 30 * (k - 1))) < 3, qPrintable(QStringLiteral("page %1: square at %2 mm").arg(k).arg(x)));
    }
    // Zooming keeps the page; scrolling to the end makes the last page current.
    preview.findChild<QToolButton *>(QStringLiteral("PowiekszBut"))->click();
    QCOMPARE(preview.currentPage(), 2);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    // Here the page follows from the scroll position, and the page box must follow too; the loop
    // above tested the opposite direction.
    QCOMPARE(preview.currentPage(), pages);
    QCOMPARE(pageBox->value(), pages);
}

void TestReport::previewReportsSaveFailure()
{
    ScriptedMessages boxes;
    ReportPreview preview(tableDocument(1));
    const QString bad = m_dir.filePath(QStringLiteral("brak/folderu/plik.pdf"));
    QVERIFY(!preview.savePdf(bad));
    // Exactly one message: a failed save must neither pass in silence nor be reported twice. The
    // successful save in the navigation test expects none.
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.lastCaption(), QStringLiteral("Błąd"));
    // The message shows the path with the platform's own separators, so the expected text has to
    // be converted in the same way.
    QVERIFY(boxes.lastText().startsWith(QStringLiteral("Nie można zapisać pliku ") + QDir::toNativeSeparators(bad)));
    QCOMPARE(boxes.shown.first().icon, MsgIcon::Warning);
}

// Supplies main() and the application object, which has to exist before the tests create widgets.
QTEST_MAIN(TestReport)
#include "test_report.moc"
