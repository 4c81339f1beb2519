#include "reportrender.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextLayout>
#include <QTextOption>
#include <QVarLengthArray>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr qreal MmPerInch = 25.4;
// Layouts kept for the texts that repeat, at most: a few thousand cover the
// headings and captions of any printout, and keep the memory in bounds.
constexpr std::size_t MaxKeptLayouts = 4096;

struct Scale
{
    qreal x;
    qreal y;
    QRectF rect(const QRectF &mm) const { return QRectF(mm.x() * x, mm.y() * y, mm.width() * x, mm.height() * y); }
    QPointF point(const QPointF &mm) const { return QPointF(mm.x() * x, mm.y() * y); }
};

// What a text's layout depends on: texts alike in all of it are laid out alike
// wherever they stand.
struct TextKey
{
    QString text;
    ReportFont font;
    QSizeF size; // of the item's rectangle, mm
    qreal padding;
    Qt::Alignment align;
    bool wordWrap;
    bool turned; // width and height swap

    explicit TextKey(const ReportItem &item)
        : text(item.text), font(item.font), size(item.rect.size()), padding(item.padding), align(item.align),
          wordWrap(item.wordWrap), turned(item.rotation != 0)
    {
    }
    bool operator==(const TextKey &o) const
    {
        return text == o.text && font == o.font && size == o.size && padding == o.padding && align == o.align
               && wordWrap == o.wordWrap && turned == o.turned;
    }
};

struct TextKeyHash
{
    std::size_t operator()(const TextKey &k) const
    {
        return qHashMulti(0, k.text, k.font.pointSize, k.font.bold, k.font.italic, k.font.underline, k.font.condensed,
                          k.size.width(), k.size.height(), k.padding, int(k.align), k.wordWrap, k.turned);
    }
};

// A text laid out in its box as QPainter::drawText(box, text, option) lays it
// out, so that it is drawn the same (and cut at the box the same) without
// being shaped again.
struct ShapedText
{
    QTextLayout layout;
    // Where each line is drawn from, measured from the box's top-left corner.
    QVarLengthArray<QPointF, 2> origins;
    // The text stays inside its box; otherwise it is cut at the box.
    bool fits = true;

    ShapedText(const QString &text, const QFont &font) : layout(text, font) {}
};

// `font` is the font as a painter on the device holds it. Follows the layout
// of drawText: line breaks as the box's width allows, lines on whole device
// pixels, no lines laid out below the one that reaches the box's bottom, each
// line aligned on its own.
std::unique_ptr<ShapedText> shapeText(QString text, const QFont &font, const QSizeF &box, Qt::Alignment align,
                                      bool wordWrap)
{
    if (!(align & Qt::AlignHorizontal_Mask))
        align |= Qt::AlignLeft;
    // Tabs are kept only where a left-aligned text can expand them.
    const bool keepTabs = align & Qt::AlignLeft;
    for (QChar &c : text) {
        if (c == QLatin1Char('\r') || (c == QLatin1Char('\t') && !keepTabs))
            c = QLatin1Char(' ');
        else if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
    }
    auto shaped = std::make_unique<ShapedText>(text, font);
    QTextOption option = reportTextOption(align, wordWrap);
    option.setAlignment(Qt::AlignLeft); // each line is placed below
    QTextLayout &layout = shaped->layout;
    layout.setTextOption(option);
    layout.setCacheEnabled(true);

    const qreal leading = QFontMetricsF(font).leading();
    const qreal lineWidth = wordWrap ? qMax<qreal>(0, box.width()) : 0x01000000;
    qreal height = -leading;
    qreal width = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = qMax(width, line.naturalTextWidth());
        if (height >= box.height())
            break;
    }
    layout.endLayout();

    qreal y = 0;
    if (align & Qt::AlignBottom)
        y = box.height() - height;
    else if (align & Qt::AlignVCenter)
        y = (box.height() - height) / 2;
    qreal x = 0;
    if (align & Qt::AlignRight)
        x = box.width() - width;
    else if (align & Qt::AlignHCenter)
        x = (box.width() - width) / 2;
    shaped->fits = QRectF(QPointF(0, 0), box).contains(QRectF(x, y, width, height));
    for (int i = 0; i < layout.lineCount(); ++i) {
        const qreal advance = layout.lineAt(i).horizontalAdvance();
        qreal lineX = 0;
        if (align & Qt::AlignRight)
            lineX = box.width() - advance;
        else if (align & Qt::AlignHCenter)
            lineX = (box.width() - advance) / 2;
        shaped->origins.append(QPointF(lineX, y));
    }
    return shaped;
}

void drawShaped(QPainter &p, const ShapedText &shaped, const QRectF &box)
{
    if (!shaped.fits) {
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
    }
    for (int i = 0; i < shaped.layout.lineCount(); ++i)
        shaped.layout.lineAt(i).draw(&p, QPointF(box.x() + shaped.origins.at(i).x(), box.y() + shaped.origins.at(i).y()));
    if (!shaped.fits)
        p.restore();
}

// Qt's PDF writer compresses each page through two fresh buffers of 16 MB.
// With glibc's own tuning these come from the top of the heap and go back to
// the system as each page ends, so every page grows and trims the heap and
// faults the memory in again: most of the time of a PDF of a few hundred
// pages. Below the mmap threshold and under the trim threshold each page
// reuses the last one's memory; the process keeps at most the trim threshold
// of free heap. Set once; nothing off glibc.
void keepPdfPageBuffers()
{
#ifdef __GLIBC__
    static const bool kept = mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024) == 1
                             && mallopt(M_TRIM_THRESHOLD, 48 * 1024 * 1024) == 1;
    Q_UNUSED(kept);
#endif
}

// Paints `painter`'s pages of the document to the device, as the ranges and
// copies ask; one page after another, each told to `progress`.
void paintPages(QPainter &p, QPagedPaintDevice *device, ReportPainter &painter, const QPageRanges &ranges,
                int copies, const ReportProgress &progress)
{
    keepPdfPageBuffers();
    const int pages = painter.document().pageCount();
    int total = 0;
    for (int page = 0; page < pages; ++page)
        total += ranges.isEmpty() || ranges.contains(page + 1) ? 1 : 0;
    total *= copies;
    int done = 0;
    if (progress)
        progress(0, total);
    for (int copy = 0; copy < copies; ++copy) {
        for (int page = 0; page < pages; ++page) {
            if (!ranges.isEmpty() && !ranges.contains(page + 1))
                continue;
            if (done > 0)
                device->newPage();
            painter.paintPage(p, page);
            ++done;
            if (progress)
                progress(done, total);
        }
    }
}

} // namespace

class ReportPainter::Private
{
public:
    explicit Private(const ReportDocument &document) : doc(document)
    {
        std::unordered_map<TextKey, int, TextKeyHash> counts;
        for (const ReportPage &page : doc.pages)
            for (const ReportItem &item : page.items)
                if (item.kind == ReportItem::Text && !item.text.isEmpty())
                    ++counts[TextKey(item)];
        for (const auto &[key, count] : counts)
            if (count > 1 && repeated.size() < MaxKeptLayouts)
                repeated.insert(key);
    }

    void paintPage(QPainter &p, int page);

    const ReportDocument doc;

private:
    void usePen(QPainter &p, qreal widthMm, Qt::PenStyle style);
    void paintText(QPainter &p, const ReportItem &item);
    const QFont &deviceFont(const ReportFont &font);

    std::unordered_set<TextKey, TextKeyHash> repeated;
    // The layouts of the repeated texts and the fonts, for the resolution they
    // were made at.
    int dpi = 0;
    std::unordered_map<TextKey, std::unique_ptr<ShapedText>, TextKeyHash> shaped;
    QList<QPair<ReportFont, QFont>> fonts;
    // Of the page being painted.
    Scale s{1, 1};
    QPaintDevice *device = nullptr;
    bool penSet = false;
    qreal penWidth = 0;
    Qt::PenStyle penStyle = Qt::SolidLine;
};

// Texts are drawn with whatever black pen the last line left, so the pen
// changes only where the lines change.
void ReportPainter::Private::usePen(QPainter &p, qreal widthMm, Qt::PenStyle style)
{
    if (penSet && widthMm == penWidth && style == penStyle)
        return;
    penSet = true;
    penWidth = widthMm;
    penStyle = style;
    QPen pen(Qt::black);
    pen.setWidthF(qMax<qreal>(widthMm * s.x, 1.0));
    pen.setStyle(style);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
}

// The font as a painter on the device holds it.
const QFont &ReportPainter::Private::deviceFont(const ReportFont &font)
{
    for (const auto &f : fonts)
        if (f.first == font)
            return f.second;
    fonts.append({font, QFont(font.toQFont().resolve(QFont()), device)});
    return fonts.last().second;
}

void ReportPainter::Private::paintText(QPainter &p, const ReportItem &item)
{
    const QRectF r = s.rect(item.rect);
    if (item.frame != FrameNone) {
        usePen(p, item.lineWidth, item.lineStyle);
        if (item.frame & FrameLeft)
            p.drawLine(r.topLeft(), r.bottomLeft());
        if (item.frame & FrameTop)
            p.drawLine(r.topLeft(), r.topRight());
        if (item.frame & FrameRight)
            p.drawLine(r.topRight(), r.bottomRight());
        if (item.frame & FrameBottom)
            p.drawLine(r.bottomLeft(), r.bottomRight());
    }
    if (item.text.isEmpty())
        return;
    if (!penSet)
        usePen(p, item.lineWidth, Qt::SolidLine);
    const qreal pad = item.padding * s.x;
    const bool turned = item.rotation != 0;
    QRectF box = r.adjusted(pad, pad, -pad, -pad);
    if (turned) {
        p.save();
        p.translate(r.center());
        p.rotate(-item.rotation);
        box = QRectF(-r.height() / 2, -r.width() / 2, r.height(), r.width()).adjusted(pad, pad, -pad, -pad);
    }
    const TextKey key(item);
    if (repeated.count(key)) {
        auto it = shaped.find(key);
        if (it == shaped.end())
            it = shaped.emplace(key, shapeText(item.text, deviceFont(item.font), box.size(), item.align, item.wordWrap))
                     .first;
        drawShaped(p, *it->second, box);
    } else {
        drawShaped(p, *shapeText(item.text, deviceFont(item.font), box.size(), item.align, item.wordWrap), box);
    }
    if (turned)
        p.restore();
}

void ReportPainter::Private::paintPage(QPainter &p, int page)
{
    device = p.device();
    s = Scale{device->logicalDpiX() / MmPerInch, device->logicalDpiY() / MmPerInch};
    if (device->logicalDpiY() != dpi) {
        dpi = device->logicalDpiY();
        shaped.clear();
        fonts.clear();
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setBrush(Qt::NoBrush);
    penSet = false;
    for (const ReportItem &item : doc.pages.at(page).items) {
        switch (item.kind) {
        case ReportItem::Text:
            paintText(p, item);
            break;
        case ReportItem::Line:
            usePen(p, item.lineWidth, item.lineStyle);
            p.drawLine(s.point(item.rect.topLeft()), s.point(item.rect.bottomRight()));
            break;
        case ReportItem::Box:
            usePen(p, item.lineWidth, item.lineStyle);
            p.drawRect(s.rect(item.rect));
            break;
        case ReportItem::Ellipse:
            usePen(p, item.lineWidth, item.lineStyle);
            p.drawEllipse(s.rect(item.rect));
            break;
        }
    }
    p.restore();
}

ReportPainter::ReportPainter(const ReportDocument &doc) : d(std::make_unique<Private>(doc)) {}

ReportPainter::~ReportPainter() = default;

const ReportDocument &ReportPainter::document() const
{
    return d->doc;
}

void ReportPainter::paintPage(QPainter &painter, int page)
{
    d->paintPage(painter, page);
}

void paintReportPage(QPainter &painter, const ReportDocument &doc, int page)
{
    ReportPainter(doc).paintPage(painter, page);
}

bool printReport(const ReportDocument &doc, QPrinter *printer, const ReportProgress &progress)
{
    printer->setFullPage(true);
    printer->setPageLayout(doc.setup.pageLayout());
    printer->setDocName(doc.title);
    // Where the print system makes the copies itself, one pass is enough.
    const int copies = printer->supportsMultipleCopies() ? 1 : qMax(1, printer->copyCount());
    QPainter p;
    if (!p.begin(printer))
        return false;
    ReportPainter painter(doc);
    paintPages(p, printer, painter, printer->pageRanges(), copies, progress);
    return p.end();
}

bool saveReportPdf(const ReportDocument &doc, const QString &path, QString *error, const ReportProgress &progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setPageLayout(doc.setup.pageLayout());
        writer.setTitle(doc.title);
        writer.setCreator(QCoreApplication::applicationName());
        QPainter p;
        if (!p.begin(&writer)) {
            file.cancelWriting();
            if (error)
                *error = QStringLiteral("Nie można utworzyć dokumentu PDF.");
            return false;
        }
        ReportPainter painter(doc);
        paintPages(p, &writer, painter, QPageRanges(), 1, progress);
        p.end();
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
