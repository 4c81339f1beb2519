#pragma once
// The pages of a printout one under another, as the preview shows them. A page
// is painted when it first comes into view, so the first page is on screen as
// soon as the window is, however many pages follow; the pages painted last are
// kept as pictures for scrolling back.

#include "report.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QList>
#include <memory>

class ReportPainter;

class ReportPageView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit ReportPageView(const ReportDocument &doc, QWidget *parent = nullptr);
    ~ReportPageView() override;

    int pageCount() const;
    // 1-based: the page last chosen, or the one filling most of the view since
    // the view was scrolled.
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);
    // 1 shows the paper at its own size.
    qreal zoomFactor() const { return m_zoom; }
    void setZoomFactor(qreal zoom);
    // Keep the page's width, or the whole page, in the view as it is resized.
    void fitToWidth();
    void fitInView();

signals:
    // The current page or the zoom changed.
    void viewChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class Fit { None, Width, Page };

    qreal pixelsPerMm() const;
    QSize pageSize() const;
    int contentWidth() const;
    int contentHeight() const;
    // In the viewport's coordinates.
    QRect pageRect(int index) const;
    void applyZoom(qreal zoom);
    void refit();
    void updateScrollBars();
    void scrollToPage(int page);
    int mostVisiblePage() const;
    // `part` of page `index` (in page coordinates), painted now.
    QImage paintPart(int index, const QRect &part) const;
    const QImage *keptPage(int index);

    std::unique_ptr<ReportPainter> m_painter;
    QSizeF m_paper; // millimetres
    int m_pages = 0;
    qreal m_zoom = 1;
    Fit m_fit = Fit::Width;
    int m_current = 1;
    bool m_choosingPage = false;
    // Whole pages at the present zoom, the latest last.
    QHash<int, QImage> m_kept;
    QList<int> m_keptOrder;
};
