#pragma once
// The same-work floor of a printout: the texts, lines and boxes of its pages
// drawn straight with Qt, one drawText a text with the flags of its alignment,
// no cut, nothing kept from one text to the next but the font and the pen. The
// PDF's floor writes them through QPdfWriter as the program does; the first
// page's floor paints page 1 into an image of the size the preview shows it at.
// Beside every figure the benchmarks print the machine's load.
#include "ui/report.h"
#include "ui/reportpreview.h"

#include <QCoreApplication>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>

// "load 0.42 0.51 0.60": the run queue over 1, 5 and 15 minutes (/proc/loadavg).
inline QString machineLoad()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("load unknown");
    const QList<QByteArray> parts = f.readAll().split(' ');
    QStringList three;
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        three << QString::fromLatin1(parts.at(i));
    return QStringLiteral("load ") + three.join(QLatin1Char(' '));
}

// One page's items, straight. The painter's origin is the paper's corner.
inline void paintFloorPage(QPainter &p, const ReportPage &page)
{
    const qreal sx = p.device()->logicalDpiX() / 25.4;
    const qreal sy = p.device()->logicalDpiY() / 25.4;
    const auto px = [sx, sy](const QRectF &mm) {
        return QRectF(mm.x() * sx, mm.y() * sy, mm.width() * sx, mm.height() * sy);
    };
    ReportFont font;
    bool fontSet = false;
    qreal penWidth = -1;
    Qt::PenStyle penStyle = Qt::SolidLine;
    const auto usePen = [&](const ReportItem &item) {
        if (item.lineWidth == penWidth && item.lineStyle == penStyle)
            return;
        penWidth = item.lineWidth;
        penStyle = item.lineStyle;
        QPen pen(Qt::black);
        pen.setWidthF(qMax<qreal>(penWidth * sx, 1.0));
        pen.setStyle(penStyle);
        p.setPen(pen);
    };
    for (const ReportItem &item : page.items) {
        const QRectF r = px(item.rect);
        switch (item.kind) {
        case ReportItem::Text: {
            if (item.frame != FrameNone) {
                usePen(item);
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
                break;
            if (penWidth < 0)
                usePen(item);
            if (!fontSet || font != item.font) {
                font = item.font;
                fontSet = true;
                p.setFont(font.toQFont());
            }
            const int flags = int(item.align) | (item.wordWrap ? int(Qt::TextWordWrap) : 0);
            const qreal pad = item.padding * sx;
            if (item.rotation == 0) {
                p.drawText(r.adjusted(pad, pad, -pad, -pad), flags, item.text);
                break;
            }
            p.save();
            p.translate(r.center());
            p.rotate(-item.rotation);
            p.drawText(QRectF(-r.height() / 2, -r.width() / 2, r.height(), r.width()).adjusted(pad, pad, -pad, -pad),
                       flags, item.text);
            p.restore();
            break;
        }
        case ReportItem::Line:
            usePen(item);
            p.drawLine(QPointF(item.rect.left() * sx, item.rect.top() * sy),
                       QPointF(item.rect.right() * sx, item.rect.bottom() * sy));
            break;
        case ReportItem::Box:
            usePen(item);
            p.drawRect(r);
            break;
        case ReportItem::Ellipse:
            usePen(item);
            p.drawEllipse(r);
            break;
        }
    }
}

// The document as a PDF, as the program writes it (1,200 dpi, the same paper).
Q_NEVER_INLINE inline bool writeFloorPdf(const ReportDocument &doc, const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(doc.setup.pageLayout());
    writer.setTitle(doc.title);
    QPainter p;
    if (!p.begin(&writer))
        return false;
    for (int page = 0; page < doc.pageCount(); ++page) {
        if (page > 0)
            writer.newPage();
        paintFloorPage(p, doc.pages.at(page));
    }
    return p.end();
}

// Page 1 painted into a white image of `pixelsPerMm`.
Q_NEVER_INLINE inline QImage floorScreenPage(const ReportDocument &doc, qreal pixelsPerMm)
{
    const QSizeF paper = doc.setup.paperSize();
    QImage image(qRound(paper.width() * pixelsPerMm), qRound(paper.height() * pixelsPerMm),
                 QImage::Format_ARGB32_Premultiplied);
    const int dpm = qRound(pixelsPerMm * 1000);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (doc.pageCount() > 0)
        paintFloorPage(p, doc.pages.at(0));
    return image;
}

// Wall and CPU milliseconds of the rounds of one piece of work.
struct BenchTimes
{
    QList<double> wall, cpu;

    static double cpuMs()
    {
        timespec ts;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
    }
    void time(const std::function<void()> &work)
    {
        QElapsedTimer t;
        const double c = cpuMs();
        t.start();
        work();
        wall << t.nsecsElapsed() / 1e6;
        cpu << cpuMs() - c;
    }
    static double median(QList<double> v)
    {
        if (v.isEmpty())
            return 0;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v.at(v.size() / 2) : (v.at(v.size() / 2 - 1) + v.at(v.size() / 2)) / 2;
    }
    // "123.4 (cpu 120.1, 118.0-130.2)": the median wall time, the median CPU
    // time and the range of the wall times, which shows the noise of the runs.
    QString text() const
    {
        if (wall.isEmpty())
            return QStringLiteral("-");
        return QStringLiteral("%1 (cpu %2, %3-%4)")
            .arg(median(wall), 0, 'f', 1)
            .arg(median(cpu), 0, 'f', 1)
            .arg(*std::min_element(wall.begin(), wall.end()), 0, 'f', 1)
            .arg(*std::max_element(wall.begin(), wall.end()), 0, 'f', 1);
    }
};

// The preview as a print button opens it, returned once it is on screen: shown
// and its first events (the expose that paints the pages in view) handled.
// Never inlined, so that callgrind can count it alone
// (--toggle-collect='*previewOnScreen*').
Q_NEVER_INLINE inline std::unique_ptr<ReportPreview> previewOnScreen(const ReportDocument &doc)
{
    auto preview = std::make_unique<ReportPreview>(doc);
    preview->show();
    QCoreApplication::processEvents();
    return preview;
}

// "Zapisz PDF..." in the preview, without its file dialog
// (--toggle-collect='*pdfFromPreview*').
Q_NEVER_INLINE inline bool pdfFromPreview(ReportPreview &preview, const QString &path)
{
    return preview.savePdf(path);
}
