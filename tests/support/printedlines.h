#pragma once
// Checks on a printout's PDF text, for the tests of every printout. Include only
// in tests that link the report engine (pv_ui).
#include "pdftext.h"
#include "ui/reportrender.h"

#include <QDebug>
#include <QRegularExpression>
#include <QTemporaryDir>

// Cells in order at the start of one printed line, separated by blanks.
inline QRegularExpression lineOf(const QStringList &cells)
{
    QStringList parts;
    for (const QString &c : cells)
        parts << QRegularExpression::escape(c);
    return QRegularExpression(QStringLiteral("^[ \\t]*") + parts.join(QStringLiteral("[ \\t]+")) + QStringLiteral("(?=\\s|$)"),
                              QRegularExpression::MultilineOption);
}

// Line numbers that open the printed lines of a page, in order.
inline QList<int> lineNumbers(const QString &page, const QString &follower)
{
    QList<int> numbers;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("^[ \\t]*(\\d+)[ \\t]+") + follower, QRegularExpression::MultilineOption)
            .globalMatch(page);
    while (it.hasNext())
        numbers << it.next().captured(1).toInt();
    return numbers;
}

inline QList<int> oneTo(int n)
{
    QList<int> all;
    for (int i = 1; i <= n; ++i)
        all << i;
    return all;
}

// Printouts saved as PDF files into a temporary folder, each under a new name.
class PdfFolder
{
public:
    bool isValid() const { return m_dir.isValid(); }
    QString pdfOf(const ReportDocument &doc)
    {
        const QString path = m_dir.filePath(QStringLiteral("p%1.pdf").arg(++m_files));
        QString error;
        if (!saveReportPdf(doc, path, &error))
            qWarning() << "PDF not written:" << error;
        return path;
    }

private:
    QTemporaryDir m_dir;
    int m_files = 0;
};
