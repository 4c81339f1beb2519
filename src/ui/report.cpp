/*
 * Lays out printouts as pages of positioned items and measures the text for them. Tables turn
 * cells into bands whose height comes from reportTextHeight(), and the builder copies those bands
 * onto pages, moving a cursor down and opening a new page when the next band does not fit. Footers
 * are made as a page closes, and page numbers are filled in by finish(), once the page count is
 * known. Text measures are kept in a cache shared by all reports, while amounts are formatted
 * separately at the end.
 */
#include "report.h"

#include "core/money.h"

#include <QFont>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTextOption>
#include <memory>
#include <vector>

const QString ReportBuilder::PageNumberField = QStringLiteral("[PAGE#]");
const QString ReportBuilder::TotalPagesField = QStringLiteral("[TOTALPAGES#]");

namespace {

// Layout measures text at the resolution of the PDF writer and printers, so that
// what fits in a cell here fits on paper.
constexpr int MeasureDpi = 1200;
constexpr qreal MmPerInch = 25.4;

// One pixel is enough, since nothing is drawn here: only the resolution matters to the font
// metrics. 1200 dpi comes to 47244 dots per metre.
QImage &measureDevice()
{
    static QImage image = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        const int dpm = qRound(MeasureDpi / MmPerInch * 1000);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return image;
}

} // namespace

QFont ReportFont::toQFont() const
{
    QFont f;
    // Arial stands in only where DejaVu is missing; the layout is made for DejaVu.
    f.setFamilies(condensed ? QStringList{QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans"),
                                          QStringLiteral("Arial")}
                            : QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
    if (condensed)
        f.setStretch(QFont::SemiCondensed);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setKerning(true);
    return f;
}

QTextOption reportTextOption(Qt::Alignment align, bool wordWrap)
{
    QTextOption option(align);
    // A word wider than its cell (a long double-barrelled surname) breaks inside
    // rather than being cut off.
    option.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    return option;
}

namespace {

// The result is in pixels of the measuring device. The rectangle is made practically endless
// downwards, so only the width shapes the text.
qreal measuredHeight(const QString &text, const QFont &font, qreal widthPx)
{
    QPainter p(&measureDevice());
    p.setFont(font);
    const QRectF r = p.boundingRect(QRectF(0, 0, widthPx, 1e7), text,
                                    reportTextOption(Qt::AlignLeft | Qt::AlignTop, true));
    return r.height();
}

// Most cells hold one short line: its height is the font's line height, and
// the width alone tells whether it fits, which is far cheaper than a layout.
// The measures of texts already measured (dates, amounts, names that recur
// down a list) are kept.
class FontMeasure
{
public:
    // The line height comes from the same layout call as taller texts, so one-line and wrapped
    // cells agree. Its huge width keeps the "X" on one line.
    FontMeasure(const ReportFont &font, const QFont &qfont)
        : font(font), metrics(qfont, &measureDevice()), lineHeight(measuredHeight(QStringLiteral("X"), qfont, 1e7))
    {
    }
    qreal width(const QString &text)
    {
        auto it = m_widths.constFind(text);
        if (it != m_widths.constEnd())
            return it.value();
        // The whole cache is dropped when full, which bounds memory in long runs; a dropped text
        // is simply measured again.
        if (m_widths.size() >= 20000)
            m_widths.clear();
        return m_widths.insert(text, metrics.horizontalAdvance(text)).value();
    }
    // Of a text on more lines than one.
    qreal height(const QString &text, qreal widthPx)
    {
        // The width belongs to the key because the same text breaks differently in a narrower
        // column.
        const QPair<QString, qreal> key(text, widthPx);
        auto it = m_heights.constFind(key);
        if (it != m_heights.constEnd())
            return it.value();
        if (m_heights.size() >= 20000)
            m_heights.clear();
        return m_heights.insert(key, measuredHeight(text, font.toQFont(), widthPx)).value();
    }

    const ReportFont font;
    const QFontMetricsF metrics;
    const qreal lineHeight;

private:
    QHash<QString, qreal> m_widths;
    QHash<QPair<QString, qreal>, qreal> m_heights;
};

// Finds the measures by comparing every font attribute, and makes them on first use. Each entry
// sits behind its own pointer, so a returned reference stays valid when the vector grows.
FontMeasure &fontMeasure(const ReportFont &font)
{
    static std::vector<std::unique_ptr<FontMeasure>> *cache = [] {
        // The vector itself is never deleted; the routine below empties it when the application
        // ends, which destroys the fonts in time.
        auto *c = new std::vector<std::unique_ptr<FontMeasure>>;
        // Fonts must go before the application does.
        qAddPostRoutine([] { cache->clear(); });
        return c;
    }();
    for (const auto &m : *cache)
        if (m->font == font)
            return *m;
    cache->push_back(std::make_unique<FontMeasure>(font, font.toQFont()));
    return *cache->back();
}

} // namespace

// Converts millimetres to device pixels and back: a width of 40 mm is about 1890 pixels. An empty
// text still takes one line.
qreal reportTextHeight(const QString &text, const ReportFont &font, qreal width)
{
    const qreal pxPerMm = MeasureDpi / MmPerInch;
    const qreal widthPx = width * pxPerMm;
    FontMeasure &m = fontMeasure(font);
    // A line break rules out the short way, because the width alone says nothing about the number
    // of lines.
    if (text.isEmpty() || (!text.contains(QLatin1Char('\n')) && m.width(text) <= widthPx))
        return m.lineHeight / pxPerMm;
    return m.height(text, widthPx) / pxPerMm;
}

// ---- bands ----

ReportItem &ReportBand::addText(qreal x, qreal y, qreal w, qreal h, const QString &text, const ReportFont &font,
                                Qt::Alignment align, int frame)
{
    ReportItem item;
    item.kind = ReportItem::Text;
    item.rect = QRectF(x, y, w, h);
    item.text = text;
    item.font = font;
    item.align = align;
    item.frame = frame;
    m_items.append(item);
    return m_items.last();
}

ReportItem &ReportBand::addLine(qreal x1, qreal y1, qreal x2, qreal y2, Qt::PenStyle style, qreal width)
{
    ReportItem item;
    item.kind = ReportItem::Line;
    item.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    item.lineStyle = style;
    item.lineWidth = width;
    m_items.append(item);
    return m_items.last();
}

ReportItem &ReportBand::addBox(qreal x, qreal y, qreal w, qreal h, qreal lineWidth)
{
    ReportItem item;
    item.kind = ReportItem::Box;
    item.rect = QRectF(x, y, w, h);
    item.lineWidth = lineWidth;
    m_items.append(item);
    return m_items.last();
}

ReportItem &ReportBand::addEllipse(qreal x, qreal y, qreal w, qreal h, qreal lineWidth)
{
    // The shape is stored like a box, and only the kind tells them apart.
    ReportItem &item = addBox(x, y, w, h, lineWidth);
    item.kind = ReportItem::Ellipse;
    return item;
}

// The items are copied, so later changes to the other band do not show here. This band's height is
// not raised: the caller must make it tall enough.
void ReportBand::addBand(const ReportBand &band, qreal y)
{
    for (ReportItem item : band.items()) {
        item.rect.translate(0, y);
        m_items.append(item);
    }
}

// ---- page setup and document ----

ReportPageSetup ReportPageSetup::a4(QPageLayout::Orientation orientation, qreal marginsMm)
{
    ReportPageSetup s;
    s.orientation = orientation;
    s.margins = QMarginsF(marginsMm, marginsMm, marginsMm, marginsMm);
    return s;
}

// A slip of 210 by 99 mm in landscape is stored as 99 by 210, and paperSize() turns it back to 210
// by 99. The orientation decides how it lies, even if the given width and height say otherwise.
ReportPageSetup ReportPageSetup::custom(qreal widthMm, qreal heightMm, QPageLayout::Orientation orientation,
                                        qreal marginsMm)
{
    ReportPageSetup s = a4(orientation, marginsMm);
    // QPageSize holds the paper upright; the orientation turns it.
    const qreal shortSide = qMin(widthMm, heightMm);
    const qreal longSide = qMax(widthMm, heightMm);
    s.pageSize = QPageSize(QSizeF(shortSide, longSide), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return s;
}

QSizeF ReportPageSetup::paperSize() const
{
    const QSizeF upright = pageSize.size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? upright.transposed() : upright;
}

QPageLayout ReportPageSetup::pageLayout() const
{
    return QPageLayout(pageSize, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// The page index counts from 0 and must exist.
QString ReportDocument::pageText(int page) const
{
    QStringList lines;
    for (const ReportItem &item : pages.at(page).items) {
        if (item.kind == ReportItem::Text && !item.text.isEmpty())
            lines.append(item.text);
    }
    return lines.join(QLatin1Char('\n'));
}

// ---- tables ----

ReportTable::ReportTable(const QVector<ReportColumn> &columns, qreal left) : m_columns(columns), m_left(left) {}

qreal ReportTable::width() const
{
    qreal w = 0;
    for (const ReportColumn &c : m_columns)
        w += c.width;
    return w;
}

// Passing the number of columns gives the table's right edge: with widths 10, 40 and 25 from 0,
// column 2 starts at 50 and "column 3" at 75.
qreal ReportTable::columnLeft(int column) const
{
    qreal x = m_left;
    for (int i = 0; i < column; ++i)
        x += m_columns.at(i).width;
    return x;
}

ReportBand ReportTable::headerBand() const
{
    QStringList titles;
    for (const ReportColumn &c : m_columns)
        titles.append(c.title);
    return cellsBand(titles, headerFont, headerAlign, headerHeight, false);
}

ReportBand ReportTable::rowBand(const QStringList &cells) const
{
    // The empty alignment means that nothing is forced, so each cell follows its column.
    return cellsBand(cells, bodyFont, Qt::Alignment(), rowHeight, false);
}

ReportBand ReportTable::totalsBand(const QStringList &cells) const
{
    return cellsBand(cells, totalsFont, Qt::Alignment(), rowHeight, true);
}

// Works in two passes: the first finds the tallest cell, the second gives that height to every
// cell, so the frames of a row line up.
ReportBand ReportTable::cellsBand(const QStringList &cells, const ReportFont &font, Qt::Alignment forceAlign,
                                  qreal minHeight, bool skipEmpty) const
{
    // Supplies the default padding that the cells added below will also have. Measuring and
    // printing must use the same padding, or a text could be cut off.
    const ReportItem defaults;
    qreal height = minHeight;
    for (int i = 0; i < m_columns.size() && i < cells.size(); ++i) {
        if (cells.at(i).isEmpty())
            continue;
        // A 40 mm column leaves 39 mm for the text, and the padding is added back to the height: a
        // text 7 mm high makes the row 8 mm.
        const qreal inner = m_columns.at(i).width - 2 * defaults.padding;
        const qreal needed = reportTextHeight(cells.at(i), font, inner) + 2 * defaults.padding;
        height = qMax(height, needed);
    }
    ReportBand band(height);
    qreal x = m_left;
    for (int i = 0; i < m_columns.size(); ++i) {
        const QString text = i < cells.size() ? cells.at(i) : QString();
        const ReportColumn &c = m_columns.at(i);
        // A skipped cell still moves x on, so the later cells stay under their columns.
        if (!(skipEmpty && text.isEmpty()))
            band.addText(x, 0, c.width, height, text, font, forceAlign ? forceAlign : c.align, frame);
        x += c.width;
    }
    return band;
}

// ---- builder ----

ReportBuilder::ReportBuilder(const ReportPageSetup &setup, const QString &title)
{
    m_doc.setup = setup;
    m_doc.title = title;
}

void ReportBuilder::setPageHeader(const ReportBand &band)
{
    // The band is captured by value, so the caller's own copy may change or go.
    setPageHeader([band] { return band; });
}

void ReportBuilder::setPageHeader(const BandFunction &make)
{
    m_header = make;
}

void ReportBuilder::setPageFooter(const ReportBand &band)
{
    setPageFooter([band] { return band; });
}

void ReportBuilder::setPageFooter(const BandFunction &make)
{
    m_footer = make;
    // The height is reserved on every page before the footer is placed, so bands stop above it. An
    // empty function removes the footer and its space.
    m_footerHeight = make ? make().height() : 0;
}

qreal ReportBuilder::bodyWidth() const
{
    const QMarginsF &m = m_doc.setup.margins;
    return m_doc.setup.paperSize().width() - m.left() - m.right();
}

qreal ReportBuilder::bodyBottom() const
{
    return m_doc.setup.paperSize().height() - m_doc.setup.margins.bottom() - m_footerHeight;
}

qreal ReportBuilder::remainingHeight() const
{
    if (!m_pageOpen)
        return bodyBottom() - m_doc.setup.margins.top();
    return bodyBottom() - m_y;
}

// Moves band coordinates to paper coordinates: right by the left margin and down to y. A page must
// already exist.
void ReportBuilder::place(const ReportBand &band, qreal y)
{
    const qreal x = m_doc.setup.margins.left();
    ReportPage &page = m_doc.pages.last();
    for (ReportItem item : band.items()) {
        item.rect.translate(x, y);
        page.items.append(item);
    }
}

// The order sets the look of a page: header, then repeated table titles, then content.
// m_contentTop is taken last, so a page holding only those still counts as empty.
void ReportBuilder::openPage()
{
    m_doc.pages.append(ReportPage());
    m_pageOpen = true;
    m_slipsOnPage = 0;
    m_y = m_doc.setup.margins.top();
    if (m_header) {
        const ReportBand header = m_header();
        place(header, m_y);
        m_y += header.height();
    }
    if (m_repeating) {
        place(m_repeated, m_y);
        m_y += m_repeated.height();
    }
    m_contentTop = m_y;
}

// Does nothing when no page is open. The footer function runs here, after the page's last band has
// been placed.
void ReportBuilder::closePage()
{
    if (!m_pageOpen)
        return;
    if (m_footer)
        place(m_footer(), bodyBottom());
    m_pageOpen = false;
}

void ReportBuilder::ensurePage()
{
    if (!m_pageOpen)
        openPage();
}

void ReportBuilder::newPage()
{
    closePage();
    openPage();
}

void ReportBuilder::addBand(const ReportBand &band)
{
    ensurePage();
    // A band that would not fit even on an empty page goes where it is, cut off,
    // rather than opening pages without end.
    if (m_y + band.height() > bodyBottom() + 1e-6 && m_y > m_contentTop + 1e-6)
        newPage();
    place(band, m_y);
    m_y += band.height();
}

void ReportBuilder::keepSpace(qreal height)
{
    ensurePage();
    // The same test as in addBand(), but nothing is placed: an empty page is kept even if the
    // height asked for exceeds it.
    if (m_y + height > bodyBottom() + 1e-6 && m_y > m_contentTop + 1e-6)
        newPage();
}

void ReportBuilder::beginTable(const ReportTable &table)
{
    const ReportBand header = table.headerBand();
    // Must come before m_repeating is set: otherwise a page opened here would print the new titles
    // itself, and they would be placed a second time below.
    keepSpace(header.height() + table.rowHeight);
    place(header, m_y);
    m_y += header.height();
    m_repeated = header;
    m_repeating = true;
}

void ReportBuilder::endTable()
{
    // Titles already placed stay; only pages opened later go without them.
    m_repeating = false;
    m_repeated = ReportBand();
}

// With 3 slips on a body from 10 to 287 mm, a slot is about 92.3 mm and the slips start at 10,
// 102.3 and 194.7. A count below 1 is taken as 1.
void ReportBuilder::addSlip(const ReportBand &band, int perPage)
{
    perPage = qMax(1, perPage);
    ensurePage();
    if (m_slipsOnPage >= perPage || (m_slipsOnPage == 0 && m_y > m_contentTop + 1e-6))
        newPage();
    const qreal slot = (bodyBottom() - m_contentTop) / perPage;
    place(band, m_contentTop + m_slipsOnPage * slot);
    ++m_slipsOnPage;
    // Moves the cursor past the whole slot, even for a shorter slip, so a band added next starts
    // below it.
    m_y = m_contentTop + m_slipsOnPage * slot;
}

ReportDocument ReportBuilder::finish()
{
    ensurePage();
    // Closing comes before the fields are replaced, so the last footer gets its numbers too.
    closePage();
    const QString total = QString::number(m_doc.pages.size());
    for (int p = 0; p < m_doc.pages.size(); ++p) {
        const QString number = QString::number(p + 1);
        for (ReportItem &item : m_doc.pages[p].items) {
            if (item.kind != ReportItem::Text || !item.text.contains(QLatin1Char('[')))
                continue;
            // This happens after layout, so wrapping and row heights were worked out with the
            // field names, not the numbers.
            item.text.replace(PageNumberField, number);
            item.text.replace(TotalPagesField, total);
        }
    }
    ReportDocument doc = m_doc;
    // Empties the builder's pages, so a later band would open page 1 again; header and footer stay
    // set.
    m_doc.pages.clear();
    return doc;
}

// ---- amounts ----

namespace {

// The minus is removed from a zero first, so that a tiny negative amount also counts as zero for
// MoneyBlankZero.
QString finishMoney(QString text, int flags)
{
    if (text == QLatin1String("-0,00"))
        text = QStringLiteral("0,00");
    if ((flags & MoneyBlankZero) && text == QLatin1String("0,00"))
        return QString();
    if (flags & MoneyGrouped) {
        // A no-break space, so that an amount never breaks over two lines.
        const int sign = text.startsWith(QLatin1Char('-')) ? 1 : 0;
        // Works leftwards from the comma, so insertions do not shift the places still to come:
        // "1234567,50" gets blanks at 4 and then 1, giving "1 234 567,50". Stopping at the sign
        // keeps "-123,00" from getting a blank after its minus.
        for (int i = text.indexOf(QLatin1Char(',')) - 3; i > sign; i -= 3)
            text.insert(i, QChar(0x00A0));
    }
    return text;
}

} // namespace

QString reportMoney(long double value, int flags)
{
    return finishMoney(formatMoney(value), flags);
}

QString reportMoney(const Decimal &value, int flags)
{
    // Through the exact text, so a NUMERIC never passes through floating point.
    return finishMoney(value.toMoney(), flags);
}
