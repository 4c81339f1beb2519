/*
 * Shows the pages of a printout in one scrolled column and turns scroll positions into page
 * numbers and back. Sizes derive from m_zoom, so a new zoom goes through applyZoom, which also
 * empties the kept pictures and resets the scroll ranges. With a fit mode in m_fit, refit works
 * out a new zoom at each resize until setZoomFactor ends it. Scrolling lets mostVisiblePage choose
 * m_current, except while applyZoom or scrollToPage has m_choosingPage set. Painting takes whole
 * pages from keptPage, or the exposed part from paintPart when a page is too large to keep.
 */
#include "reportpageview.h"

#include "reportrender.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace {

constexpr int Margin = 10; // around the pages
constexpr int Gap = 10;    // between pages
constexpr int ShadowWidth = 3;
constexpr qreal MinZoom = 0.1;
constexpr qreal MaxZoom = 10;
// Pages are painted at the resolution of the PDF and the printer, then scaled
// down: texts break into lines as on paper.
constexpr qreal PaintDpi = 1200;
// Pictures of whole pages kept for scrolling back, in bytes at the most; a
// page larger than a quarter of it (a deep zoom) is painted piece by piece as
// it is uncovered instead.
constexpr qint64 KeptBytes = 96 * 1024 * 1024;

} // namespace

ReportPageView::ReportPageView(const ReportDocument &doc, QWidget *parent)
    : QAbstractScrollArea(parent), m_painter(std::make_unique<ReportPainter>(doc)), m_paper(doc.setup.paperSize()),
      m_pages(doc.pageCount())
{
    // The bar stays even when nothing scrolls: one that came and went would change the viewport's
    // width, and with it the zoom that refit works out.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

ReportPageView::~ReportPageView() = default;

int ReportPageView::pageCount() const
{
    return m_pages;
}

qreal ReportPageView::pixelsPerMm() const
{
    return m_zoom * logicalDpiX() / 25.4;
}

QSize ReportPageView::pageSize() const
{
    const qreal ppm = pixelsPerMm();
    // Rounded down: at 96 dpi and zoom 1, A4 paper is 793 by 1122 pixels.
    return QSize(qMax(1, int(m_paper.width() * ppm)), qMax(1, int(m_paper.height() * ppm)));
}

int ReportPageView::contentWidth() const
{
    return pageSize().width() + 2 * Margin;
}

int ReportPageView::contentHeight() const
{
    return m_pages * pageSize().height() + qMax(0, m_pages - 1) * Gap + 2 * Margin;
}

QRect ReportPageView::pageRect(int index) const
{
    const QSize size = pageSize();
    const int left = qMax(0, (viewport()->width() - contentWidth()) / 2) + Margin - horizontalScrollBar()->value();
    const int top = Margin + index * (size.height() + Gap) - verticalScrollBar()->value();
    return QRect(QPoint(left, top), size);
}

void ReportPageView::updateScrollBars()
{
    const QSize view = viewport()->size();
    QScrollBar *v = verticalScrollBar();
    v->setRange(0, qMax(0, contentHeight() - view.height()));
    // Fitting whole pages, a step is a page.
    const int step = m_fit == Fit::Page ? pageSize().height() + Gap : 20;
    v->setSingleStep(step);
    v->setPageStep(m_fit == Fit::Page ? step : view.height());
    QScrollBar *h = horizontalScrollBar();
    h->setRange(0, qMax(0, contentWidth() - view.width()));
    h->setPageStep(view.width());
}

void ReportPageView::applyZoom(qreal zoom)
{
    zoom = qBound(MinZoom, zoom, MaxZoom);
    if (zoom == m_zoom) {
        updateScrollBars();
        return;
    }
    // The point of the paper in the middle of the view stays there.
    const QSize view = viewport()->size();
    // Taken as a share of the content before m_zoom changes, as contentWidth and contentHeight
    // follow it. With 1000 pixels of content and a view of 400 scrolled to 300, midX is 0.5; at
    // 2000 pixels the bar goes to 800.
    const qreal midX = (horizontalScrollBar()->value() + view.width() / 2.0) / contentWidth();
    const qreal midY = (verticalScrollBar()->value() + view.height() / 2.0) / contentHeight();
    m_zoom = zoom;
    m_kept.clear();
    m_keptOrder.clear();
    // Changing the range or the value calls scrollContentsBy at once, which would otherwise choose
    // another page halfway through the zoom.
    m_choosingPage = true;
    updateScrollBars();
    horizontalScrollBar()->setValue(qRound(midX * contentWidth() - view.width() / 2.0));
    verticalScrollBar()->setValue(qRound(midY * contentHeight() - view.height() / 2.0));
    m_choosingPage = false;
    viewport()->update();
}

void ReportPageView::refit()
{
    if (m_fit == Fit::None || m_paper.isEmpty())
        return;
    const QSize view = viewport()->size();
    qreal ppm = (view.width() - 2 * Margin) / m_paper.width();
    if (m_fit == Fit::Page)
        ppm = qMin(ppm, (view.height() - 2 * Margin) / m_paper.height());
    // A view no wider than its two margins leaves no room for paper; the zoom stays as it was.
    if (ppm <= 0)
        return;
    applyZoom(ppm * 25.4 / logicalDpiX());
    scrollToPage(m_current);
}

void ReportPageView::setZoomFactor(qreal zoom)
{
    m_fit = Fit::None;
    applyZoom(zoom);
    emit viewChanged();
}

void ReportPageView::fitToWidth()
{
    m_fit = Fit::Width;
    refit();
    emit viewChanged();
}

void ReportPageView::fitInView()
{
    m_fit = Fit::Page;
    refit();
    emit viewChanged();
}

void ReportPageView::scrollToPage(int page)
{
    if (m_pages == 0)
        return;
    const int height = pageSize().height();
    const int top = Margin + (page - 1) * (height + Gap);
    m_choosingPage = true;
    // When the width limits the fit, the page is shorter than the view and is centred in it.
    if (m_fit == Fit::Page)
        verticalScrollBar()->setValue(top + height / 2 - viewport()->height() / 2);
    else
        verticalScrollBar()->setValue(top - Margin);
    m_choosingPage = false;
}

void ReportPageView::setCurrentPage(int page)
{
    // Without pages this gives 1. The signal below goes out even when the page stays the same, so
    // listeners can put back a number that was out of range.
    m_current = qBound(1, page, qMax(1, m_pages));
    scrollToPage(m_current);
    emit viewChanged();
}

int ReportPageView::mostVisiblePage() const
{
    const int height = viewport()->height();
    int best = m_current;
    int bestArea = 0;
    const int step = pageSize().height() + Gap;
    // Starts at the page under the top of the view: scrolled to 1500 with pages 1122 high, step is
    // 1132 and 1490 / 1132 gives index 1. In a view 800 high that page shows 764 rows and the next
    // one 26, so the answer is page 2.
    for (int i = qMax(0, (verticalScrollBar()->value() - Margin) / step); i < m_pages; ++i) {
        const QRect r = pageRect(i);
        if (r.top() >= height)
            break;
        const int area = qMax(0, qMin(r.bottom() + 1, height) - qMax(r.top(), 0));
        if (area > bestArea) {
            bestArea = area;
            best = i + 1;
        }
    }
    return best;
}

void ReportPageView::scrollContentsBy(int dx, int dy)
{
    // Moves what is already painted, so that only the uncovered strip comes to paintEvent.
    viewport()->scroll(dx, dy);
    if (m_choosingPage)
        return;
    const int page = mostVisiblePage();
    if (page != m_current) {
        m_current = page;
        emit viewChanged();
    }
}

void ReportPageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_fit != Fit::None) {
        refit();
        emit viewChanged();
    } else {
        updateScrollBars();
    }
}

QImage ReportPageView::paintPart(int index, const QRect &part) const
{
    const qreal ratio = viewport()->devicePixelRatioF();
    QImage image(qMax(1, qRound(part.width() * ratio)), qMax(1, qRound(part.height() * ratio)), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(PaintDpi / 0.0254);
    // ReportPainter takes its resolution from the image, so it lays out for 1200 dpi whatever the
    // screen. The scale below brings that down: at 96 dpi, zoom 1 and ratio 1 it is 96 / 1200 =
    // 0.08.
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        const qreal scale = pixelsPerMm() * ratio / (image.logicalDpiX() / 25.4);
        p.translate(-part.x() * ratio, -part.y() * ratio);
        p.scale(scale, scale);
        m_painter->paintPage(p, index);
    }
    // Set after painting: a painter on an image with a ratio scales by it on its own, and the
    // scale above already includes it.
    image.setDevicePixelRatio(ratio);
    return image;
}

// The pointer is good until m_kept changes, so the page must be drawn before the next one is asked
// for. Null means the page is too large to keep.
const QImage *ReportPageView::keptPage(int index)
{
    const qreal ratio = viewport()->devicePixelRatioF();
    auto it = m_kept.find(index);
    if (it != m_kept.end()) {
        m_keptOrder.removeOne(index);
        if (it->devicePixelRatio() == ratio) {
            m_keptOrder.append(index);
            return &it.value();
        }
        // Moved to a screen of another pixel density.
        m_kept.erase(it);
    }
    const QSize size = pageSize();
    const qint64 bytes = qint64(std::ceil(size.width() * ratio)) * qint64(std::ceil(size.height() * ratio)) * 4;
    if (bytes > KeptBytes / 4)
        return nullptr;
    // The pages used longest ago go until the new one fits, each counted at the new one's size: at
    // 793 by 1122 pixels of 4 bytes, 28 pages can stay.
    while (!m_keptOrder.isEmpty() && (m_keptOrder.size() + 1) * bytes > KeptBytes)
        m_kept.remove(m_keptOrder.takeFirst());
    m_keptOrder.append(index);
    return &m_kept.insert(index, paintPart(index, QRect(QPoint(0, 0), size))).value();
}

void ReportPageView::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    const QRect exposed = event->rect();
    p.fillRect(exposed, Qt::gray);
    if (m_pages == 0)
        return;
    const int step = pageSize().height() + Gap;
    // A step takes in the gap below a page, so a page with only its shadow exposed is still
    // reached.
    const int first = qMax(0, (verticalScrollBar()->value() + exposed.top() - Margin) / step);
    for (int i = first; i < m_pages; ++i) {
        const QRect r = pageRect(i);
        if (r.top() > exposed.bottom())
            break;
        if (!r.adjusted(0, 0, ShadowWidth, ShadowWidth).intersects(exposed))
            continue;
        p.fillRect(r.translated(ShadowWidth, ShadowWidth), Qt::darkGray);
        if (const QImage *page = keptPage(i)) {
            p.drawImage(r.topLeft(), *page);
        } else {
            const QRect part = (r & exposed).translated(-r.topLeft());
            if (!part.isEmpty())
                p.drawImage(r.topLeft() + part.topLeft(), paintPart(i, part));
        }
    }
}
