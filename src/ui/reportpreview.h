#pragma once
// The print preview: the pages of a printout with zoom and page navigation,
// from which the user prints or saves a PDF. The window opens on the first
// page at once; the other pages are painted as they come into view, and the
// PDF and the printer's pages are made only when asked for.

#include "report.h"

#include <QDialog>
#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QSpinBox;
class ReportPageView;

// A window of its own (not an MDI child). Buttons carry objectNames for tests:
// DrukujBut, PdfBut, PierwszaBut, PoprzedniaBut, NastepnaBut, OstatniaBut,
// PowiekszBut, PomniejszBut, SzerokoscBut, CalaStronaBut, ZamknijBut.
class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    explicit ReportPreview(const ReportDocument &doc, QWidget *parent = nullptr);
    ~ReportPreview() override;

    const ReportDocument &document() const { return m_doc; }
    int pageCount() const;   // pages shown
    int currentPage() const; // 1-based
    qreal zoomFactor() const;

    // Writes the PDF to `path`; a failure is shown in a message box. No file
    // dialog; a progress bar when it takes longer than a second.
    bool savePdf(const QString &path);

public slots:
    void print();     // the print dialog, then the pages chosen there
    void savePdfAs(); // asks for a file name, then savePdf
    void setPage(int page);
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();

private:
    void placeOnScreen(const QWidget *parent);
    void updateState();

    ReportDocument m_doc;
    // Made at the first print, then keeps the choices of the print dialog.
    std::unique_ptr<QPrinter> m_printer;
    ReportPageView *m_view = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageOf = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QAction *m_first = nullptr;
    QAction *m_previous = nullptr;
    QAction *m_next = nullptr;
    QAction *m_last = nullptr;
};

// Shows the printout in a new preview window, which frees itself when closed.
// Returns at once; to wait for the user to close it, connect to finished().
ReportPreview *showReportPreview(const ReportDocument &doc, QWidget *parent = nullptr);
