/*
 * Puts a toolbar over a ReportPageView and hands the document to a printer or a PDF file. The
 * actions and the page box call slots that pass the request to the view, which holds the page and
 * the zoom; its viewChanged signal then runs updateState, which writes them back to the box, the
 * labels and the buttons. Printing and saving work from m_doc through printReport and
 * saveReportPdf, not from the view's pictures, and a failure ends in a message box.
 */
#include "reportpreview.h"
#include "standarddialogs.h"

#include "core/messages.h"
#include "reportpageview.h"
#include "reportrender.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The name goes on the button that the toolbar makes for the action, not on the action, so it can
// be set only once the action is in the bar. Without a tip the text serves as one, and an empty
// key gives no shortcut.
QAction *addButton(QToolBar *bar, const QString &text, const QString &name, const QKeySequence &key,
                   const QString &tip = QString())
{
    QAction *a = bar->addAction(text);
    a->setShortcut(key);
    a->setToolTip(tip.isEmpty() ? text : tip);
    if (QWidget *w = bar->widgetForAction(a))
        w->setObjectName(name);
    return a;
}

// A file name made of the printout's title, without characters file systems refuse.
QString defaultPdfName(const QString &title)
{
    // Trimmed first, so a title of blanks alone falls back to the fixed name below. Bad characters
    // are replaced one for one: "Raport 1/2" gives "Raport 1_2.pdf".
    QString name = title.trimmed();
    static const QString bad = QStringLiteral("\\/:*?\"<>|");
    for (QChar &c : name) {
        if (bad.contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    }
    if (name.isEmpty())
        name = QStringLiteral("wydruk");
    return name + QStringLiteral(".pdf");
}

// A progress bar over the pages of a job, shown only once the job looks to
// take longer than a second.
class PageProgress
{
public:
    // The parent must not be null. There is no cancel button, and the callback has no way to stop
    // the job.
    PageProgress(QWidget *parent, const QString &label) : m_dialog(label, QString(), 0, 1, parent)
    {
        m_dialog.setWindowTitle(parent->windowTitle());
        // Once the dialog is shown, setValue handles waiting events; being modal to the window,
        // the dialog keeps clicks off the preview while the job runs.
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(1000);
        m_dialog.setCancelButton(nullptr);
    }
    // The callback holds this object's address, so it must not be called after the PageProgress is
    // gone.
    ReportProgress callback()
    {
        return [this](int done, int total) {
            // At least 1, since Qt shows a range of 0 to 0 as a busy bar without an end.
            m_dialog.setMaximum(qMax(1, total));
            m_dialog.setValue(done);
        };
    }

private:
    QProgressDialog m_dialog;
};

// The frame a window manager puts round a window: as round the window the
// preview is opened from, and no thinner than a common desktop's.
QMargins expectedFrame(const QWidget *parent)
{
    // The least widths for left, top, right and bottom. A parent with a title bar 40 high raises
    // the top to 40; one whose outer and inner rectangles are alike gives 0 and leaves 31.
    QMargins frame(8, 31, 8, 8);
    if (parent) {
        const QWidget *window = parent->window();
        const QRect outer = window->frameGeometry();
        const QRect inner = window->geometry();
        frame.setLeft(qMax(frame.left(), inner.left() - outer.left()));
        frame.setTop(qMax(frame.top(), inner.top() - outer.top()));
        frame.setRight(qMax(frame.right(), outer.right() - inner.right()));
        frame.setBottom(qMax(frame.bottom(), outer.bottom() - inner.bottom()));
    }
    return frame;
}

} // namespace

// m_doc is a copy, so the caller's document need not outlive the window.
ReportPreview::ReportPreview(const ReportDocument &doc, QWidget *parent) : QDialog(parent), m_doc(doc)
{
    setWindowTitle(doc.title.isEmpty() ? QStringLiteral("Podgląd wydruku")
                                       : QStringLiteral("Podgląd wydruku - ") + doc.title);
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("ReportPreview"));

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *printAction = addButton(bar, QStringLiteral("Drukuj..."), QStringLiteral("DrukujBut"), QKeySequence::Print);
    QAction *pdfAction = addButton(bar, QStringLiteral("Zapisz PDF..."), QStringLiteral("PdfBut"), QKeySequence::Save,
                                   QStringLiteral("Zapisz wydruk jako plik PDF"));
    bar->addSeparator();
    m_first = addButton(bar, QStringLiteral("|<"), QStringLiteral("PierwszaBut"), Qt::CTRL | Qt::Key_Home,
                        QStringLiteral("Pierwsza strona"));
    m_previous = addButton(bar, QStringLiteral("<"), QStringLiteral("PoprzedniaBut"), Qt::Key_PageUp,
                           QStringLiteral("Poprzednia strona"));
    bar->addWidget(new QLabel(QStringLiteral(" Strona "), bar));
    m_pageBox = new QSpinBox(bar);
    m_pageBox->setObjectName(QStringLiteral("EdStrona"));
    m_pageBox->setMinimum(1);
    // The value changes when editing ends, not at each key, so typing 12 does not go to page 1 on
    // the way.
    m_pageBox->setKeyboardTracking(false);
    bar->addWidget(m_pageBox);
    m_pageOf = new QLabel(bar);
    bar->addWidget(m_pageOf);
    m_next = addButton(bar, QStringLiteral(">"), QStringLiteral("NastepnaBut"), Qt::Key_PageDown,
                       QStringLiteral("Następna strona"));
    m_last = addButton(bar, QStringLiteral(">|"), QStringLiteral("OstatniaBut"), Qt::CTRL | Qt::Key_End,
                       QStringLiteral("Ostatnia strona"));
    bar->addSeparator();
    QAction *zoomOutAction = addButton(bar, QStringLiteral("-"), QStringLiteral("PomniejszBut"), QKeySequence::ZoomOut,
                                       QStringLiteral("Pomniejsz"));
    m_zoomLabel = new QLabel(bar);
    m_zoomLabel->setObjectName(QStringLiteral("LZoom"));
    // Wide enough for the view's largest zoom, 1000%, so the buttons beside it do not move as the
    // number changes.
    m_zoomLabel->setMinimumWidth(m_zoomLabel->fontMetrics().horizontalAdvance(QStringLiteral(" 0000% ")));
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_zoomLabel);
    QAction *zoomInAction = addButton(bar, QStringLiteral("+"), QStringLiteral("PowiekszBut"), QKeySequence::ZoomIn,
                                      QStringLiteral("Powiększ"));
    QAction *widthAction = addButton(bar, QStringLiteral("Szerokość strony"), QStringLiteral("SzerokoscBut"), QKeySequence());
    QAction *pageAction = addButton(bar, QStringLiteral("Cała strona"), QStringLiteral("CalaStronaBut"), QKeySequence());
    bar->addSeparator();
    QAction *closeAction = addButton(bar, QStringLiteral("Zamknij"), QStringLiteral("ZamknijBut"), QKeySequence());

    m_view = new ReportPageView(m_doc, this);
    m_view->setObjectName(QStringLiteral("Podglad"));
    // From here on the view can call updateState, which writes to the box, the labels and the page
    // buttons, so those are made first.
    connect(m_view, &ReportPageView::viewChanged, this, &ReportPreview::updateState);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_view, 1);

    connect(printAction, &QAction::triggered, this, &ReportPreview::print);
    connect(pdfAction, &QAction::triggered, this, &ReportPreview::savePdfAs);
    connect(m_first, &QAction::triggered, this, &ReportPreview::firstPage);
    connect(m_previous, &QAction::triggered, this, &ReportPreview::previousPage);
    connect(m_next, &QAction::triggered, this, &ReportPreview::nextPage);
    connect(m_last, &QAction::triggered, this, &ReportPreview::lastPage);
    connect(zoomInAction, &QAction::triggered, this, &ReportPreview::zoomIn);
    connect(zoomOutAction, &QAction::triggered, this, &ReportPreview::zoomOut);
    connect(widthAction, &QAction::triggered, this, &ReportPreview::fitWidth);
    connect(pageAction, &QAction::triggered, this, &ReportPreview::fitPage);
    connect(closeAction, &QAction::triggered, this, &QDialog::accept);
    connect(m_pageBox, qOverload<int>(&QSpinBox::valueChanged), this, &ReportPreview::setPage);

    placeOnScreen(parent);
    // Besides setting the zoom, this leaves the view in its fitting mode, so later resizes fit the
    // page to the window again.
    m_view->fitToWidth();
    updateState();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::placeOnScreen(const QWidget *parent)
{
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        resize(1000, 800);
        return;
    }
    // The inside of the window is placed, not its frame: on X11 the frame is
    // not known before the window is first shown, and Qt's own centring then
    // lifted the title bar above the screen. The room left for the frame keeps
    // it on the screen's free area.
    const QRect avail = screen->availableGeometry();
    const QRect inside = avail.marginsRemoved(expectedFrame(parent));
    // On a free area of 1920 by 1040 with the least frame, the inside is 1904 by 1001, so the
    // window gets 1536 by 936. With little room the inside's own size is the limit.
    QRect placed(0, 0, qMin(avail.width() * 4 / 5, inside.width()), qMin(avail.height() * 9 / 10, inside.height()));
    placed.moveCenter(inside.center());
    setGeometry(placed);
}

int ReportPreview::pageCount() const
{
    return m_view->pageCount();
}

int ReportPreview::currentPage() const
{
    return m_view->currentPage();
}

qreal ReportPreview::zoomFactor() const
{
    return m_view->zoomFactor();
}

void ReportPreview::updateState()
{
    // A document without pages counts as one here, which keeps the box's range valid and leaves
    // all four page buttons disabled.
    const int count = qMax(1, m_view->pageCount());
    const int page = m_view->currentPage();
    {
        // Without the block, a page reached by scrolling would come back through setPage, and the
        // view would jump to that page's start under the user's hand.
        const QSignalBlocker block(m_pageBox);
        m_pageBox->setMaximum(count);
        m_pageBox->setValue(page);
    }
    m_pageOf->setText(QStringLiteral(" z %1 ").arg(count));
    m_first->setEnabled(page > 1);
    m_previous->setEnabled(page > 1);
    m_next->setEnabled(page < count);
    m_last->setEnabled(page < count);
    m_zoomLabel->setText(QStringLiteral("%1%").arg(qRound(m_view->zoomFactor() * 100)));
}

// The page buttons and the box all end here. The view bounds the number, so callers may pass one
// before the first page or past the last.
void ReportPreview::setPage(int page)
{
    m_view->setCurrentPage(page);
}

void ReportPreview::firstPage()
{
    setPage(1);
}

void ReportPreview::previousPage()
{
    setPage(m_view->currentPage() - 1);
}

void ReportPreview::nextPage()
{
    setPage(m_view->currentPage() + 1);
}

void ReportPreview::lastPage()
{
    setPage(m_view->pageCount());
}

// Steps by a fixed ratio, so zoomOut takes back a zoomIn unless a bound was met: 9 goes to 10, not
// 11.25, and then back to 8. Either one ends the fitting to width or page.
void ReportPreview::zoomIn()
{
    m_view->setZoomFactor(m_view->zoomFactor() * 1.25);
}

void ReportPreview::zoomOut()
{
    m_view->setZoomFactor(m_view->zoomFactor() / 1.25);
}

void ReportPreview::fitWidth()
{
    m_view->fitToWidth();
}

void ReportPreview::fitPage()
{
    m_view->fitInView();
}

void ReportPreview::print()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setFullPage(true);
        m_printer->setPageLayout(m_doc.setup.pageLayout());
        m_printer->setDocName(m_doc.title);
    }
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setWindowTitle(QStringLiteral("Drukowanie"));
    dialog.setMinMax(1, m_doc.pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    bool printed = false;
    {
        // The block takes the progress bar away before a message can appear.
        PageProgress progress(this, QStringLiteral("Drukowanie..."));
        // The chosen range and the copies are read from the printer in there. The document's page
        // layout is set again before painting, so paper picked in the dialog does not alter the
        // pages.
        printed = printReport(m_doc, m_printer.get(), progress.callback());
    }
    if (!printed)
        showMessage(QStringLiteral("Nie udało się wydrukować dokumentu."), QStringLiteral("Błąd"), MsgIcon::Warning);
    // The dialog may have changed the paper; the preview keeps the printout's own.
    m_printer->setPageLayout(m_doc.setup.pageLayout());
}

void ReportPreview::savePdfAs()
{
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz jako PDF"),
                                                QDir(pickerFolder()).filePath(defaultPdfName(m_doc.title)),
                                                QStringLiteral("Dokument PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    rememberPickedPath(path);
    // A name "raport" becomes "raport.pdf" and "raport.txt" becomes "raport.txt.pdf", while
    // "RAPORT.PDF" stays as it is.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    savePdf(path);
}

bool ReportPreview::savePdf(const QString &path)
{
    QString error;
    bool saved = false;
    {
        PageProgress progress(this, QStringLiteral("Zapisywanie pliku PDF..."));
        // The PDF is written through a QSaveFile, which replaces a file already at the path only
        // once all the pages are written.
        saved = saveReportPdf(m_doc, path, &error, progress.callback());
    }
    if (saved)
        return true;
    // Both values go in by one call of arg, so a "%2" within the path is not taken for a place to
    // fill.
    showMessage(QStringLiteral("Nie można zapisać pliku %1.\n%2").arg(QDir::toNativeSeparators(path), error),
                QStringLiteral("Błąd"), MsgIcon::Warning);
    return false;
}

ReportPreview *showReportPreview(const ReportDocument &doc, QWidget *parent)
{
    auto *preview = new ReportPreview(doc, parent);
    // Closing deletes the window, so the caller must not use the returned pointer after that.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->show();
    return preview;
}
