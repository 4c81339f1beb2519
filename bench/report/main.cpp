// The register of 1,000 children: laid out, shown in the preview (to its
// first page on screen) and saved as PDF from there, each beside its
// same-work floor (printfloor.h), with the machine's load.
//   bench_report [children] [output.pdf] [rounds]   (default 1000, a temporary file, 5)
#include "../printfloor.h"
#include "registers/childregisterreport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. Without a
    // display or a chosen platform the run would otherwise have nothing to draw on.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is no number gives 0, hence a register without rows.
    const int children = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::temp().filePath(QStringLiteral("bench_report.pdf"));

    static const char *const firstNames[] = {"Zofia", "Jan", "Łucja", "Mikołaj", "Zdzisław", "Aleksandra", "Jędrzej", "Małgorzata"};
    static const char *const surnames[] = {"Kowalska", "Nowak", "Żółkiewska", "Grzegorczyk", "Bąk", "Szczęsny", "Wiśniewski", "Dąbrowska-Lewandowska"};
    static const char *const towns[] = {"Gdańsk", "Łódź", "Kraków", "Sopot", "Bielsko-Biała", "Świętochłowice"};
    QVector<ChildRegisterRow> rows;
    rows.reserve(children);
    for (int i = 0; i < children; ++i) {
        ChildRegisterRow r;
        r.IMIE = QString::fromUtf8(firstNames[i % 8]);
        // A step of 3 shares no factor with 8, so all eight surnames come round, in another order
        // than the first names: child 1 gets index 3.
        r.NAZWISKO = QString::fromUtf8(surnames[(i * 3) % 8]);
        // Days stop at 28, so each date exists in whatever month it meets: i = 30 gives
        // 03.07.2018.
        r.DATAUR = QStringLiteral("%1.%2.20%3").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(18 + i % 5);
        r.MIEJSCEUR = QString::fromUtf8(towns[i % 6]);
        r.ULICA = QStringLiteral("ul. Świętokrzyska %1/%2").arg(1 + i % 120).arg(1 + i % 9);
        r.KOD = QStringLiteral("%1-%2").arg(10 + i % 89).arg(100 + i % 899);
        r.MIEJSCOWOSC = QString::fromUtf8(towns[(i + 2) % 6]);
        r.IMIEOP1 = QStringLiteral("Anna");
        r.NAZWISKOOP1 = QString::fromUtf8(surnames[(i * 3) % 8]);
        r.IMIEOP2 = QStringLiteral("Paweł");
        r.NAZWISKOOP2 = QString::fromUtf8(surnames[(i * 5 + 1) % 8]);
        rows.append(r);
    }

    // At least one round, so that there are times to take a median of and a document to count the
    // pages of.
    const int rounds = argc > 3 ? qMax(1, QString::fromLocal8Bit(argv[3]).toInt()) : 5;
    const QString floorPath = path + QStringLiteral(".floor.pdf");
    BenchTimes layout, firstPage, firstPageFloor, pdf, pdfFloor;
    ReportDocument doc;
    bool ok = true;
    for (int r = 0; r < rounds; ++r) {
        layout.time([&] { doc = buildChildRegister(rows); });
        std::unique_ptr<ReportPreview> preview;
        firstPage.time([&] { preview = previewOnScreen(doc); });
        // Pixels per inch at the current zoom over 25.4 mm: at zoom 1 and 96 dpi about 3.78, so a
        // paper 210 mm wide becomes 794 pixels. Read here because the preview is gone before the
        // round ends.
        const qreal pixelsPerMm = preview->zoomFactor() * preview->logicalDpiX() / 25.4;
        firstPageFloor.time([&] { floorScreenPage(doc, pixelsPerMm); });
        // The save stands left of && so that it runs in every round, even after one has failed; a
        // single failure still leaves ok false to the end.
        pdf.time([&] { ok = pdfFromPreview(*preview, path) && ok; });
        // Destroyed between two timed steps, so its teardown counts in neither.
        preview.reset();
        pdfFloor.time([&] { writeFloorPdf(doc, floorPath); });
    }

    QTextStream out(stdout);
    if (!ok) {
        out << "PDF not written\n";
        return 1;
    }
    // Page count and file sizes are those of the last round, as each round replaces the document
    // and writes to the same two paths.
    out << "register of " << children << " children: " << doc.pageCount() << " pages, medians of " << rounds
        << " rounds, ms (cpu ms, range of the rounds); " << machineLoad() << "\n"
        << "    layout " << layout.text() << "\n"
        << "    first page on screen " << firstPage.text() << " | floor " << firstPageFloor.text() << "\n"
        << "    PDF " << pdf.text() << ", " << QFileInfo(path).size() / 1024 << " KiB | floor " << pdfFloor.text()
        << ", " << QFileInfo(floorPath).size() / 1024 << " KiB (" << QDir::toNativeSeparators(path) << ")\n"
        << "    " << machineLoad() << "\n";
    // The floor's PDF was needed for its time and size alone; the one saved from the preview stays
    // at the printed path.
    QFile::remove(floorPath);
    return 0;
}
