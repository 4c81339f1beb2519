#pragma once
// The report layer: every printout of the program is built with it.
//
// A printout is made in two steps that know nothing of each other:
//  1. Building: a function takes plain data (rows, totals, texts) and lays it out
//     with a ReportBuilder into a ReportDocument, a list of pages holding texts,
//     lines and boxes at positions in millimetres. Nothing is painted here, so
//     tests can read the pages directly.
//  2. Painting (reportrender.h): the document is printed, saved as PDF or shown in
//     the preview window (reportpreview.h), from which the user prints or saves.
//
// A typical printout:
//
//     ReportBuilder b(ReportPageSetup::a4(QPageLayout::Landscape, 10));
//     ReportBand title(8);
//     title.addText(0, 0, b.bodyWidth(), 8, "TYTUŁ", ReportFont::boldFont(10), Qt::AlignCenter);
//     b.addBand(title);
//     ReportTable t({{"L.p.", 10}, {"Nazwisko", 40}, {"Kwota", 25, Qt::AlignRight | Qt::AlignVCenter}});
//     b.beginTable(t);                       // titles now and at the top of every new page
//     for (...) { b.addBand(t.rowBand({QString::number(n), name, reportMoney(amount)})); sum = sum + amount; }
//     b.endTable();
//     b.addBand(t.totalsBand({QString(), "Suma", reportMoney(sum)}));
//     ReportDocument doc = b.finish();
//     showReportPreview(doc);                // or saveReportPdf(doc, path) in tests
//
// The rows come from a data module as typed records. Keep the building function
// taking plain rows, so that it is tested without a database (see registers/childregisterreport.h).
//
// Conventions: lengths are millimetres; x is measured from the left margin and y
// from the top of the band; texts are the printout's own, in Polish. The font is
// DejaVu Sans, which carries every Polish letter. Shown-or-hidden sections are
// plain conditions around addBand; running totals are the caller's own sums,
// read by a page-footer function (setPageFooter), which runs as each page closes.
// A "page X of Y" text is written with the fields [PAGE#] and [TOTALPAGES#].
// A column title or cell may hold "\n" for a second line.

#include "db/decimal.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QFont;
class QTextOption;

// The report's font: DejaVu Sans at a size in points.
struct ReportFont
{
    qreal pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // DejaVu Sans Condensed, for narrow columns of wide tables.
    bool condensed = false;

    static ReportFont normal(qreal points) { ReportFont f; f.pointSize = points; return f; }
    static ReportFont boldFont(qreal points) { ReportFont f = normal(points); f.bold = true; return f; }
    ReportFont withCondensed() const { ReportFont f = *this; f.condensed = true; return f; }
    QFont toQFont() const;

    friend bool operator==(const ReportFont &a, const ReportFont &b)
    {
        return a.pointSize == b.pointSize && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline
               && a.condensed == b.condensed;
    }
    friend bool operator!=(const ReportFont &a, const ReportFont &b) { return !(a == b); }
};

// Sides of a frame.
enum ReportFrame : int {
    FrameNone = 0,
    FrameLeft = 1,
    FrameTop = 2,
    FrameRight = 4,
    FrameBottom = 8,
    FrameAll = 15,
};

// One thing printed on a page. Rectangles are in millimetres; on a page they are
// measured from the paper's top-left corner, in a band from the band's top-left.
struct ReportItem
{
    enum Kind { Text, Line, Box, Ellipse };
    Kind kind = Text;
    // Text, Box, Ellipse: the area. Line: from topLeft() to bottomRight() (either
    // may be the larger; only the two points count).
    QRectF rect;
    QString text;
    ReportFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = true;  // a text breaks at blanks to stay inside its width
    // Sides drawn around a text. A text that does not fit inside its rectangle
    // (less the padding) is cut off there; one that fits is drawn uncut, which
    // keeps PDF files small.
    int frame = FrameNone;
    // 0 upright; 90 turned to read upwards (bottom to top); 270 to read downwards.
    // The text is laid out in the turned rectangle, so width and height swap.
    int rotation = 0;
    Qt::PenStyle lineStyle = Qt::SolidLine; // Qt::DotLine for cut lines
    qreal lineWidth = 0.2;                  // of lines, boxes and frames
    qreal padding = 0.5;                    // between a text and its rectangle
};

// A horizontal strip of a page: items placed relative to its top-left corner.
// Bands are values; build one, then hand it to the builder.
class ReportBand
{
public:
    explicit ReportBand(qreal height = 0) : m_height(height) {}

    qreal height() const { return m_height; }
    void setHeight(qreal height) { m_height = height; }

    // A text in the box x, y, w, h. The returned item may be adjusted further
    // (rotation, wordWrap, padding) until the next item is added.
    ReportItem &addText(qreal x, qreal y, qreal w, qreal h, const QString &text,
                        const ReportFont &font = ReportFont(),
                        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, int frame = FrameNone);
    ReportItem &addLine(qreal x1, qreal y1, qreal x2, qreal y2, Qt::PenStyle style = Qt::SolidLine,
                        qreal width = 0.2);
    ReportItem &addBox(qreal x, qreal y, qreal w, qreal h, qreal lineWidth = 0.2);
    ReportItem &addEllipse(qreal x, qreal y, qreal w, qreal h, qreal lineWidth = 0.2);
    // Adds every item of another band, moved down by y.
    void addBand(const ReportBand &band, qreal y);

    const QVector<ReportItem> &items() const { return m_items; }

private:
    qreal m_height;
    QVector<ReportItem> m_items;
};

// Paper, orientation and margins.
struct ReportPageSetup
{
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = QMarginsF(10, 10, 10, 10); // millimetres

    static ReportPageSetup a4(QPageLayout::Orientation orientation, qreal marginsMm);
    // A paper of its own, given as it lies (width and height after orientation).
    static ReportPageSetup custom(qreal widthMm, qreal heightMm, QPageLayout::Orientation orientation,
                                  qreal marginsMm);
    // The paper as it lies, in millimetres.
    QSizeF paperSize() const;
    QPageLayout pageLayout() const; // with zero margins: pages are painted edge to edge
};

struct ReportPage
{
    QVector<ReportItem> items;
};

// A laid-out printout: its pages, ready to be painted.
struct ReportDocument
{
    QString title; // the preview's caption and the PDF's title
    ReportPageSetup setup;
    QVector<ReportPage> pages;

    int pageCount() const { return pages.size(); }
    // The texts of a page in the order they were laid out, one a line.
    QString pageText(int page) const;
};

// Column of a ReportTable.
struct ReportColumn
{
    QString title;
    qreal width = 20;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter; // of the data cells
};

// A framed table: makes the band of its column titles and one band per row.
// A row grows in height when a cell's text needs more lines.
class ReportTable
{
public:
    explicit ReportTable(const QVector<ReportColumn> &columns, qreal left = 0);

    ReportFont headerFont = ReportFont::boldFont(8);
    ReportFont bodyFont = ReportFont::normal(8);
    ReportFont totalsFont = ReportFont::normal(8);
    Qt::Alignment headerAlign = Qt::AlignCenter;
    qreal headerHeight = 5;
    qreal rowHeight = 5;
    int frame = FrameAll;

    const QVector<ReportColumn> &columns() const { return m_columns; }
    qreal left() const { return m_left; }
    qreal width() const;
    qreal columnLeft(int column) const;

    ReportBand headerBand() const;
    // One row; missing cells are empty, extra cells are ignored.
    ReportBand rowBand(const QStringList &cells) const;
    // A totals row: only its non-empty cells are printed (framed); the others stay blank.
    ReportBand totalsBand(const QStringList &cells) const;

private:
    ReportBand cellsBand(const QStringList &cells, const ReportFont &font, Qt::Alignment forceAlign,
                         qreal minHeight, bool skipEmpty) const;

    QVector<ReportColumn> m_columns;
    qreal m_left;
};

// Lays bands out on pages: a page header and footer on every page, bands one
// under another, a new page when the next band does not fit. Texts may hold
// "[PAGE#]" and "[TOTALPAGES#]", replaced by the page's number and the page count.
class ReportBuilder
{
public:
    using BandFunction = std::function<ReportBand()>;

    explicit ReportBuilder(const ReportPageSetup &setup, const QString &title = QString());

    // At the top of every page. A function is called as each page opens.
    void setPageHeader(const ReportBand &band);
    void setPageHeader(const BandFunction &make);
    // At the bottom of every page. A function is called as each page closes, so it
    // sees the caller's running totals as they stand after the page's last band.
    // It is also called once here to learn the height, which must not change.
    void setPageFooter(const ReportBand &band);
    void setPageFooter(const BandFunction &make);

    // Places a band under the previous one, on a new page when it does not fit.
    // A band taller than a whole page is placed at the top of a page and cut off.
    void addBand(const ReportBand &band);
    // Starts a new page unless at least `height` mm remain on this one, so a
    // section's title is not left alone at the bottom of a page.
    void keepSpace(qreal height);
    void newPage();

    // Prints the table's column titles (keeping them together with a first row)
    // and repeats them at the top of every following page until endTable().
    // Titles on the first page only: addBand(table.headerBand()) instead.
    void beginTable(const ReportTable &table);
    void endTable();

    // Records `perPage` to a sheet: the page body is cut into that many equal
    // slots and each call fills the next one (receipts, slips, notices). The
    // first slip goes on a new page when the current one already holds bands.
    void addSlip(const ReportBand &band, int perPage);

    qreal bodyWidth() const;       // between the left and right margins
    qreal remainingHeight() const; // left on the current page above the footer
    int pageNumber() const { return m_doc.pages.size(); } // 1-based; 0 before the first band

    // Closes the last page and gives the document; an empty printout still has
    // one page (with its header and footer).
    ReportDocument finish();

    static const QString PageNumberField;  // "[PAGE#]"
    static const QString TotalPagesField;  // "[TOTALPAGES#]"

private:
    void openPage();
    void closePage();
    void ensurePage();
    void place(const ReportBand &band, qreal y);
    qreal bodyBottom() const;

    ReportDocument m_doc;
    BandFunction m_header;
    BandFunction m_footer;
    qreal m_footerHeight = 0;
    ReportBand m_repeated;
    bool m_repeating = false;
    bool m_pageOpen = false;
    qreal m_y = 0;          // where the next band goes, from the paper's top
    qreal m_contentTop = 0; // below the page header and repeated titles
    int m_slipsOnPage = 0;
};

// Amounts on printouts: the "0.00" format with the Polish comma.
enum ReportMoneyFlag : int {
    MoneyPlain = 0,
    MoneyBlankZero = 1, // zero prints as an empty cell
    MoneyGrouped = 2,   // thousands separated by a blank: "1 234,50"
};
QString reportMoney(const Decimal &value, int flags = MoneyPlain);
QString reportMoney(long double value, int flags = MoneyPlain);

// Height in millimetres that `text` takes in `font`, broken into lines at most
// `width` mm wide, as the painter breaks them.
qreal reportTextHeight(const QString &text, const ReportFont &font, qreal width);
// How texts are broken: at blanks, and inside a word too long for its line.
QTextOption reportTextOption(Qt::Alignment align, bool wordWrap);
