/*
 * Reads PDF files by running command-line tools and catching what they print. The page list is
 * built by splitting the whole text, while the page count asks a second tool; both end in one
 * process runner that reports failure as an empty string.
 */
#include "pdftext.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

// A program that cannot start, sixty seconds without an end, a crash and a non-zero exit code all
// give the same null string.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    // Fonts join "fi" and the like into one glyph; tests look for the letters.
    static const struct { char16_t ligature; const char *letters; } ligatures[] = {
        {0xFB00, "ff"}, {0xFB01, "fi"}, {0xFB02, "fl"}, {0xFB03, "ffi"}, {0xFB04, "ffl"}, {0xFB05, "st"}, {0xFB06, "st"},
    };
    for (const auto &l : ligatures)
        text.replace(QChar(l.ligature), QLatin1String(l.letters));
    return text;
}

} // namespace

QString pdfText(const QString &path, int firstPage, int lastPage)
{
    QStringList args{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (firstPage > 0)
        args << QStringLiteral("-f") << QString::number(firstPage);
    if (lastPage > 0)
        args << QStringLiteral("-l") << QString::number(lastPage);
    args << path << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), args);
}

// When the tool fails, the only piece is empty and dropped, so the list comes back empty. Just one
// piece is ever removed, so a blank last page still counts.
QStringList pdfPages(const QString &path)
{
    QStringList pages = pdfText(path).split(QLatin1Char('\f'));
    // pdftotext ends every page with a form feed, so the last piece is empty.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

int pdfPageCount(const QString &path)
{
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    // Multiline mode lets ^ match after a line break, as the Pages line need not come first.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"),
                                                         QRegularExpression::MultilineOption)
                                          .match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}
