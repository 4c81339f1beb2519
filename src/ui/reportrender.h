#pragma once
// Painting a laid-out printout (report.h) on paper, into a PDF file or anywhere
// a QPainter paints.

#include "report.h"

class QPainter;
class QPrinter;

// Paints one page (0-based). The painter's origin must be the paper's top-left
// corner; millimetres become device pixels by the device's resolution.
void paintReportPage(QPainter &painter, const ReportDocument &doc, int page);

// Prints the document on a printer chosen and set up by the caller (a print
// dialog): the printer's page ranges and copies are honoured, the paper and
// orientation are the document's. False when the printer could not be started.
bool printReport(const ReportDocument &doc, QPrinter *printer);

// Writes the document as a PDF file, whole or not at all (an existing file is
// replaced only when the new one is complete). On failure gives false and, in
// *error, the reason.
bool saveReportPdf(const ReportDocument &doc, const QString &path, QString *error = nullptr);
