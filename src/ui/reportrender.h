#pragma once
// Painting a laid-out printout (report.h) on paper, into a PDF file or anywhere
// a QPainter paints.

#include "report.h"

#include <functional>
#include <memory>

class QPainter;
class QPrinter;

// Told after each page of a long job: the pages done and the pages in all.
using ReportProgress = std::function<void(int done, int total)>;

// Paints the pages of one document. A text that stands more than once in it
// with the same font and box (column titles, captions, a heading or a sum on
// every page) is laid out once and drawn again from that layout. Keep one for
// as long as pages of the document are painted; the painters it paints with
// may change, their resolution too.
class ReportPainter
{
public:
    explicit ReportPainter(const ReportDocument &doc);
    ~ReportPainter();
    ReportPainter(const ReportPainter &) = delete;
    ReportPainter &operator=(const ReportPainter &) = delete;

    const ReportDocument &document() const;
    // Paints one page (0-based). The painter's origin must be the paper's
    // top-left corner; millimetres become device pixels by the device's
    // resolution, and texts are laid out at that resolution whatever the
    // painter's scale.
    void paintPage(QPainter &painter, int page);

private:
    class Private;
    std::unique_ptr<Private> d;
};

// One page of a document painted on its own; for many pages keep a ReportPainter.
void paintReportPage(QPainter &painter, const ReportDocument &doc, int page);

// Prints the document on a printer chosen and set up by the caller (a print
// dialog): the printer's page ranges and copies are honoured, the paper and
// orientation are the document's. False when the printer could not be started.
bool printReport(const ReportDocument &doc, QPrinter *printer, const ReportProgress &progress = {});

// Writes the document as a PDF file, whole or not at all (an existing file is
// replaced only when the new one is complete). On failure gives false and, in
// *error, the reason.
bool saveReportPdf(const ReportDocument &doc, const QString &path, QString *error = nullptr,
                   const ReportProgress &progress = {});
