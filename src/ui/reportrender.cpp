#include "reportrender.h"

#include <QCoreApplication>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextOption>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr qreal MmPerInch = 25.4;

struct Scale
{
    qreal x;
    qreal y;
    QRectF rect(const QRectF &mm) const { return QRectF(mm.x() * x, mm.y() * y, mm.width() * x, mm.height() * y); }
    QPointF point(const QPointF &mm) const { return QPointF(mm.x() * x, mm.y() * y); }
};

QPen makePen(const ReportItem &item, const Scale &s)
{
    QPen pen(Qt::black);
    pen.setWidthF(qMax<qreal>(item.lineWidth * s.x, 1.0));
    pen.setStyle(item.lineStyle);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void paintText(QPainter &p, const ReportItem &item, const Scale &s)
{
    const QRectF r = s.rect(item.rect);
    if (item.frame != FrameNone) {
        p.setPen(makePen(item, s));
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
    p.setPen(Qt::black);
    p.setFont(item.font.toQFont());
    const QTextOption option = reportTextOption(item.align, item.wordWrap);
    const qreal pad = item.padding * s.x;
    if (item.rotation == 0) {
        const QRectF inner = r.adjusted(pad, pad, -pad, -pad);
        if (!item.clip) {
            p.drawText(inner, item.text, option);
            return;
        }
        // A text never runs into its neighbour.
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
        p.drawText(inner, item.text, option);
        p.restore();
        return;
    }
    p.save();
    p.translate(r.center());
    p.rotate(-item.rotation);
    const QRectF turned(-r.height() / 2, -r.width() / 2, r.height(), r.width());
    p.setClipRect(turned, Qt::IntersectClip);
    p.drawText(turned.adjusted(pad, pad, -pad, -pad), item.text, option);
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

void paintPages(QPainter &p, QPagedPaintDevice *device, const ReportDocument &doc, const QPageRanges &ranges,
                int copies)
{
    keepPdfPageBuffers();
    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int page = 0; page < doc.pageCount(); ++page) {
            if (!ranges.isEmpty() && !ranges.contains(page + 1))
                continue;
            if (!first)
                device->newPage();
            first = false;
            paintReportPage(p, doc, page);
        }
    }
}

} // namespace

void paintReportPage(QPainter &p, const ReportDocument &doc, int page)
{
    const Scale s{p.device()->logicalDpiX() / MmPerInch, p.device()->logicalDpiY() / MmPerInch};
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setBrush(Qt::NoBrush);
    for (const ReportItem &item : doc.pages.at(page).items) {
        switch (item.kind) {
        case ReportItem::Text:
            paintText(p, item, s);
            break;
        case ReportItem::Line:
            p.setPen(makePen(item, s));
            p.drawLine(s.point(item.rect.topLeft()), s.point(item.rect.bottomRight()));
            break;
        case ReportItem::Box:
            p.setPen(makePen(item, s));
            p.drawRect(s.rect(item.rect));
            break;
        case ReportItem::Ellipse:
            p.setPen(makePen(item, s));
            p.drawEllipse(s.rect(item.rect));
            break;
        }
    }
    p.restore();
}

bool printReport(const ReportDocument &doc, QPrinter *printer)
{
    printer->setFullPage(true);
    printer->setPageLayout(doc.setup.pageLayout());
    printer->setDocName(doc.title);
    // Where the print system makes the copies itself, one pass is enough.
    const int copies = printer->supportsMultipleCopies() ? 1 : qMax(1, printer->copyCount());
    QPainter p;
    if (!p.begin(printer))
        return false;
    paintPages(p, printer, doc, printer->pageRanges(), copies);
    return p.end();
}

bool saveReportPdf(const ReportDocument &doc, const QString &path, QString *error)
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
        paintPages(p, &writer, doc, QPageRanges(), 1);
        p.end();
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
