#pragma once
#include <QString>
#include <QStringList>

// Reads printouts back as a person would see them, through poppler's tools.

// The text of a PDF file (pages first..last, 1-based; 0 for the whole file),
// laid out in lines and columns as on paper (pdftotext -layout), with the
// ligatures of the font ("ﬁ") spelt out. An empty string when the tool fails.
QString pdfText(const QString &path, int firstPage = 0, int lastPage = 0);

// The text of each page of a PDF file, in page order.
QStringList pdfPages(const QString &path);

// The number of pages of a PDF file (pdfinfo), or -1.
int pdfPageCount(const QString &path);
