// Times the fill of the statement's first notice layout (fillFirstNoticesKwit:
// the selection, the month's payments, one KWIT row per charges row, the
// commit) against a raw baseline that writes the same rows in one INSERT ...
// SELECT of the database itself, payments summed by correlated subqueries.
// Each person has one charges row and two payments on it. Then the notices of
// the filled rows: laid out, shown in the preview (to its first page on
// screen) and saved as PDF, beside their floors (printfloor.h), with the
// machine's load.
//   bench_slips [persons ...]   (default 300 3000)
#include "../printfloor.h"
#include "../sizes.h"
#include "data/datamodules.h"
#include "db/schema.h"
#include "db/tdb.h"
#include "summaries/noticesfirst.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Shared by the fixture, the selection and the baseline's parameters, which must all mean the same
// month. The payment SQL in fill writes 2026 as a literal, so a new year has to be entered there
// as well.
const int kYear = 2026, kMonth = 3;

// Builds one group, then for each person a charges row with two payments, passing the key from
// each RETURNING on to the next insert. The single commit at the end keeps the fixture's writes
// out of the transactions timed later.
void fill(Connection &c, int count)
{
    Query group(&c, QStringLiteral("group"));
    // TYP is 1 because the baseline keeps only groups with G.TYP=1; another value here would leave
    // it without rows.
    group.setSql(QStringLiteral("INSERT INTO GRUPA(NAZWA,OPIS,TYP,ARCH,US) VALUES('G','',1,0,0) RETURNING ID_GRUPA"));
    group.exec();
    const qint64 groupId = group.asInt(QStringLiteral("ID_GRUPA"));
    Query person(&c, QStringLiteral("person"));
    person.setSql(QStringLiteral("INSERT INTO DZIECI(ID_GRUPA,IMIE,NAZWISKO,ULICA,KOD,MIEJSCOWOSC,ARCH,US) "
                                 "VALUES(:G,'Jan',:N,'Polna 1','00-001','Łódź',0,0) RETURNING ID_DZIECI"));
    Query charges(&c, QStringLiteral("charges"));
    // The amounts add up: 300 - 30 = 270, 150 - 15 = 135, and 270 + 135 + 20 + 10 + 1.5 = 436.5.
    // WPLATA is 300, the sum of the two payments of 150, so the baseline's POZOSTALO comes to
    // 136.5.
    charges.setSql(QStringLiteral("INSERT INTO NALEZNOSC(ID_DZIECI,MIESIAC,ROK,ODCH,STALAKOR,STALANB,STALAPL,WYZYW,"
                                  "WYZNB,WYZPL,DOD,ZAL,ODSETKIPL,RAZEMPL,WPLATA) "
                                  "VALUES(:D,:M,:R,0,300,30,270,150,15,135,20,10,1.5,436.5,300) "
                                  "RETURNING ID_NALEZNOSC"));
    Query payment(&c, QStringLiteral("payment"));
    payment.setSql(QStringLiteral("INSERT INTO WPLATY(ID_NALEZNOSC,KWOTA,DATA,NRA,ROKW,WPLATASTALA,WPLATAZYW,"
                                  "WPLATADOD) VALUES(:N,150,:DATA,:NRA,2026,100,50,0)"));
    for (int p = 0; p < count; ++p) {
        person.setParam(QStringLiteral("G"), groupId);
        person.setParam(QStringLiteral("N"), QStringLiteral("Kowalski %1").arg(p));
        person.exec();
        charges.setParam(QStringLiteral("D"), person.asInt(QStringLiteral("ID_DZIECI")));
        charges.setParam(QStringLiteral("M"), kMonth);
        charges.setParam(QStringLiteral("R"), kYear);
        charges.exec();
        const qint64 chargesId = charges.asInt(QStringLiteral("ID_NALEZNOSC"));
        for (int i = 0; i < 2; ++i) {
            payment.setParam(QStringLiteral("N"), chargesId);
            // The payments fall on the 3rd and the 4th, so the latest one, whose number and date
            // the baseline takes, is unambiguous.
            payment.setParam(QStringLiteral("DATA"), QDate(kYear, kMonth, 3 + i));
            // Numbers run on without repeats: person 0 gets 1 and 2, person 1 gets 3 and 4.
            payment.setParam(QStringLiteral("NRA"), 2 * p + i + 1);
            payment.exec();
        }
    }
    c.commit();
}

// Each charges row of the month yields one KWIT row, since the payments are reached through
// subqueries and not a join, which would double the row for two payments. For person 1 they give a
// sum of 300, number 4 and the date of the 4th. Equal dates would be settled by the higher
// ID_WPLATY.
const char *const kBaseline =
    "INSERT INTO KWIT (ID_DZIECI,ID_NALEZNOSC,IMIE,NAZWISKO,ULICA,KOD,MIEJSCOWOSC,RAZEMPL,ZAL,STALAPL,WYZPL,"
    "ODSETKIPL,DOD,STALAKOR,POZOSTALO,WPLATA,WPLATASTALA,WPLATAZYW,WPLATADOD,NRA,DATA) "
    "SELECT D.ID_DZIECI,N.ID_NALEZNOSC,D.IMIE,D.NAZWISKO,D.ULICA,D.KOD,D.MIEJSCOWOSC,N.RAZEMPL,N.ZAL,N.STALAPL,"
    "N.WYZPL,N.ODSETKIPL,N.DOD,N.STALAKOR,N.RAZEMPL-N.WPLATA,"
    "(SELECT SUM(W.KWOTA) FROM WPLATY W WHERE W.ID_NALEZNOSC=N.ID_NALEZNOSC),"
    "(SELECT SUM(W.WPLATASTALA) FROM WPLATY W WHERE W.ID_NALEZNOSC=N.ID_NALEZNOSC),"
    "(SELECT SUM(W.WPLATAZYW) FROM WPLATY W WHERE W.ID_NALEZNOSC=N.ID_NALEZNOSC),"
    "(SELECT SUM(W.WPLATADOD) FROM WPLATY W WHERE W.ID_NALEZNOSC=N.ID_NALEZNOSC),"
    "(SELECT FIRST 1 W.NRA FROM WPLATY W WHERE W.ID_NALEZNOSC=N.ID_NALEZNOSC ORDER BY W.DATA DESC,W.ID_WPLATY DESC),"
    "(SELECT MAX(W.DATA) FROM WPLATY W WHERE W.ID_NALEZNOSC=N.ID_NALEZNOSC) "
    "FROM NALEZNOSC N JOIN DZIECI D ON D.ID_DZIECI=N.ID_DZIECI JOIN GRUPA G ON G.ID_GRUPA=D.ID_GRUPA "
    "WHERE N.MIESIAC=:MIESIAC AND N.ROK=:ROK AND G.TYP=1 ORDER BY D.NAZWISKO,D.IMIE";

// Counts only rows with a date. In the baseline DATA comes from the payments, so a row that found
// none is left out and shows up as a difference in main.
qint64 kwitRows(Connection &c)
{
    Query q(&c, QStringLiteral("count"));
    q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM KWIT WHERE DATA IS NOT NULL"));
    q.open();
    const qint64 n = q.asInt(QStringLiteral("N"));
    q.close();
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which reads the platform name when it is constructed.
    benchOffscreen();
    QApplication app(argc, argv);
    const QList<int> sizes = benchSizes(argc, argv, {300, 3000});
    prepareFirebirdEnvironment();

    StatementSelection s;
    s.month = kMonth;
    s.year = kYear;
    s.groupType = GroupType::Kindergarten;
    std::printf("ms; printout figures: one round, ms (cpu ms); %s\n", qPrintable(machineLoad()));
    for (const int persons : sizes) {
        // Every size gets its own directory and database, so rows from a smaller run cannot slow
        // down or distort the next.
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("RUN.GDB"));
        createFreshDatabase(path);
        TDB db;
        db.IBD.setDatabaseName(path);
        fill(db.IBD, persons);

        qint64 runMs = 0, rawMs = 0, runRows = 0, rawRows = 0;
        BenchTimes layout, firstPage, firstPageFloor, pdf, pdfFloor;
        int pages = 0;
        {
            KwitData kwit(db.IBD);
            QElapsedTimer t;
            t.start();
            fillFirstNoticesKwit(kwit, db.data().payments(), s);
            // The commit is part of the measured time here and in the baseline below, so both
            // figures include making the rows permanent. The rows are counted after the clock has
            // been read.
            db.IBD.commit();
            runMs = t.elapsed();
            runRows = kwitRows(db.IBD);
            // The notices of the filled rows, as the button shows them.
            const QString pdfPath = QDir(dir.path()).filePath(QStringLiteral("kwitki.pdf"));
            ReportDocument doc;
            // Covers reading the rows back from KWIT as well as laying them out. The document is
            // kept outside the lambda because the preview and both floors use it afterwards.
            layout.time([&] { doc = buildFirstNotices(readFirstNotices(kwit, s)); });
            std::unique_ptr<ReportPreview> preview;
            firstPage.time([&] { preview = previewOnScreen(doc); });
            // Converts the preview's scale to pixels per millimetre, 25.4 mm being an inch: zoom 1
            // at 96 dpi gives about 3.78. The floor then draws the page at the size the preview
            // showed, so this has to wait until the preview exists.
            const qreal pixelsPerMm = preview->zoomFactor() * preview->logicalDpiX() / 25.4;
            firstPageFloor.time([&] { floorScreenPage(doc, pixelsPerMm); });
            pdf.time([&] { pdfFromPreview(*preview, pdfPath); });
            // The PDF above is made from the preview, so it can be released only now; the floor
            // needs just the document.
            preview.reset();
            // The suffix gives the floor a file of its own beside kwitki.pdf.
            pdfFloor.time([&] { writeFloorPdf(doc, pdfPath + QStringLiteral(".floor")); });
            pages = doc.pageCount();
        }
        {
            QElapsedTimer t;
            t.start();
            // KWIT still holds the rows of the first block, and without the delete the count would
            // come to 600 instead of 300. Its cost is part of the baseline's time.
            Query clear(&db.IBD, QStringLiteral("clear"));
            clear.setSql(QStringLiteral("DELETE FROM KWIT"));
            clear.exec();
            Query raw(&db.IBD, QStringLiteral("raw"));
            raw.setSql(QString::fromLatin1(kBaseline));
            raw.setParam(QStringLiteral("MIESIAC"), kMonth);
            raw.setParam(QStringLiteral("ROK"), kYear);
            raw.exec();
            db.IBD.commit();
            rawMs = t.elapsed();
            rawRows = kwitRows(db.IBD);
        }
        // Closes the database before the temporary directory is removed at the end of the round.
        db.IBD.detach();
        // A baseline under 1 ms counts as 1 ms so that the ratio never divides by zero; 450 ms
        // against 150 ms prints 3.00x. The warning compares row counts only: each person must have
        // exactly one dated row in both fills, whatever the amounts in it.
        std::printf("%6d persons: kwitki 1 fill %6lld ms | one INSERT ... SELECT %6lld ms | %.2fx%s\n", persons,
                    static_cast<long long>(runMs), static_cast<long long>(rawMs),
                    double(runMs) / double(qMax<qint64>(1, rawMs)),
                    runRows == persons && rawRows == persons ? "" : "  (rows differ: check the fixture)");
        std::printf("    printout %d p.: layout %s\n    first page on screen %s | floor %s\n    PDF %s | floor %s\n"
                    "    %s\n",
                    pages, qPrintable(layout.text()), qPrintable(firstPage.text()), qPrintable(firstPageFloor.text()),
                    qPrintable(pdf.text()), qPrintable(pdfFloor.text()), qPrintable(machineLoad()));
    }
    std::printf("goal: the fill at most 2x its floor; the printout's first page on screen within 1 s\n");
    return 0;
}
