/*
 * Checks the printed register of children from its rows to the finished PDF. Rows are made by hand
 * or read through the data module, buildChildRegister() lays them out as a document, and the
 * document is written to a PDF whose text is read back and searched line by line. Geometry is
 * checked on the document itself, where positions and widths are still available as numbers. The
 * last test also takes the way through the preview and compares it with a document built directly
 * from the same rows.
 */
#include "printedlines.h"
#include "tempdatabase.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "registers/childregisterreport.h"
#include "ui/reportpreview.h"

#include <QtTest>
#include <memory>

namespace {

// The mother's names come before the father's here, the reverse of the printed order. With eleven
// strings in a row the compiler cannot notice a swap, so keep to the order of the parameters.
ChildRegisterRow child(const QString &imie, const QString &nazwisko, const QString &dataUr, const QString &miejsceUr,
                       const QString &ulica, const QString &kod, const QString &miejscowosc, const QString &imieMatki,
                       const QString &nazwiskoMatki, const QString &imieOjca, const QString &nazwiskoOjca)
{
    // Key, group name and group type are not filled in; these tests check the printed columns
    // without them.
    ChildRegisterRow r;
    r.IMIE = imie;
    r.NAZWISKO = nazwisko;
    r.DATAUR = dataUr;
    r.MIEJSCEUR = miejsceUr;
    r.ULICA = ulica;
    r.KOD = kod;
    r.MIEJSCOWOSC = miejscowosc;
    // OP1 is the mother and OP2 the father.
    r.IMIEOP1 = imieMatki;
    r.NAZWISKOOP1 = nazwiskoMatki;
    r.IMIEOP2 = imieOjca;
    r.NAZWISKOOP2 = nazwiskoOjca;
    return r;
}

} // namespace

// The register of children "KARTOTEKI DZIECI": its rows, its layout, its PDF.
class TestChildRegister : public QObject
{
    Q_OBJECT
private slots:
    // Stops each test before it starts if there is no folder to write the PDF to.
    void init() { QVERIFY(m_pdf.isValid()); }
    void registerPrintsEveryColumn();
    void registerOverThreePages();
    void registerEmpty();
    void registerRowsFromTheDataModule();

private:
    // Shared by the tests of this class, each of which writes its PDF through it.
    PdfFolder m_pdf;
};

void TestChildRegister::registerPrintsEveryColumn()
{
    const QList<ChildRegisterRow> rows{
        child(QStringLiteral("Zofia"), QStringLiteral("Kowalska"), QStringLiteral("01.02.2019"),
              QStringLiteral("Gdańsk"), QStringLiteral("Długa 5"), QStringLiteral("80-001"), QStringLiteral("Sopot"),
              QStringLiteral("Anna"), QStringLiteral("Kowalska"), QStringLiteral("Paweł"), QStringLiteral("Kowalski")),
        child(QStringLiteral("Łucja"), QStringLiteral("Żółć"), QStringLiteral("3 V 2020"), QStringLiteral("Łódź"),
              QStringLiteral("Śląska 12"), QStringLiteral("90-002"), QStringLiteral("Ełk"), QStringLiteral("Grażyna"),
              QStringLiteral("Źrebiec"), QStringLiteral("Jędrzej"), QStringLiteral("Ćwik")),
        // A child without parents' data: the empty cells keep the columns in place.
        child(QStringLiteral("Jan"), QStringLiteral("Nowak"), QString(), QStringLiteral("Kraków"), QString(), QString(),
              QStringLiteral("Kraków"), QString(), QString(), QString(), QString()),
    };
    const ReportDocument doc = buildChildRegister(rows);
    QCOMPARE(doc.title, QStringLiteral("KARTOTEKI DZIECI"));
    QCOMPARE(doc.setup.orientation, QPageLayout::Landscape);
    QCOMPARE(doc.setup.margins, QMarginsF(10, 10, 10, 10));

    const QString path = m_pdf.pdfOf(doc);
    // Three rows fit on one page together with the title and the headings.
    QCOMPARE(pdfPageCount(path), 1);
    const QString text = pdfText(path);
    QVERIFY2(lineOf({QStringLiteral("KARTOTEKI DZIECI")}).match(text).hasMatch(), qPrintable(text));
    // Father's columns come before the mother's.
    QVERIFY2(lineOf({"L.p.", "Imię", "Nazwisko", "Data ur.", "Miejsce ur.", "Ulica", "Kod", "Miejscowość", "Imię ojca",
                     "Nazwisko ojca", "Imię matki", "Nazwisko matki"})
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    // Paweł Kowalski stands before Anna Kowalska although child() was given the mother first. The
    // leading 1 is the running number, which the rows do not contain.
    QVERIFY2(lineOf({"1", "Zofia", "Kowalska", "01.02.2019", "Gdańsk", "Długa 5", "80-001", "Sopot", "Paweł", "Kowalski",
                     "Anna", "Kowalska"})
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    // A row full of Polish letters, to show that they survive the way into the PDF and back.
    QVERIFY2(lineOf({"2", "Łucja", "Żółć", "3 V 2020", "Łódź", "Śląska 12", "90-002", "Ełk", "Jędrzej", "Ćwik",
                     "Grażyna", "Źrebiec"})
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    // Empty cells leave no text in the line, so the place of birth and the town follow the name
    // directly.
    QVERIFY2(lineOf({"3", "Jan", "Nowak", "Kraków", "Kraków"}).match(text).hasMatch(), qPrintable(text));

    // Framed cells of the layout's widths in mm, the table inside the margins.
    const QVector<qreal> widths{10, 20, 26, 16, 33, 35, 10, 33, 20, 26, 20, 26};
    // The items of the first page begin with the register's title at index 0; the twelve column
    // titles follow from index 1.
    const QVector<ReportItem> &items = doc.pages.at(0).items;
    qreal x = 10;
    for (int i = 0; i < widths.size(); ++i) {
        const ReportItem &title = items.at(1 + i);
        // Each title has to start where the one before it ends: 10, 20, 40, 66 and so on, without
        // gaps or overlaps.
        QCOMPARE(title.rect.left(), x);
        QCOMPARE(title.rect.width(), widths.at(i));
        QCOMPARE(title.frame, int(FrameAll));
        QVERIFY(title.font.bold);
        x += widths.at(i);
    }
    // The widths add up to 275 mm, so x ends at 285, within the 287 left by the right margin of a
    // landscape page 297 mm wide.
    QVERIFY(x <= 297 - 10);
}

void TestChildRegister::registerOverThreePages()
{
    QList<ChildRegisterRow> rows;
    for (int i = 1; i <= 90; ++i) {
        // The number goes into both the first name and the surname, so that a printed line can be
        // recognised and checked for belonging together.
        rows << child(QStringLiteral("Imię%1").arg(i), QStringLiteral("Nazwisko%1").arg(i), QStringLiteral("01.01.2020"),
                      QStringLiteral("Gdynia"), QStringLiteral("Polna 1"), QStringLiteral("81-001"),
                      QStringLiteral("Gdynia"), QStringLiteral("Maria"), QStringLiteral("Nowa"), QStringLiteral("Piotr"),
                      QStringLiteral("Nowy"));
    }
    const ReportDocument doc = buildChildRegister(rows);
    QCOMPARE(doc.pageCount(), 3);
    const QString path = m_pdf.pdfOf(doc);
    QCOMPARE(pdfPageCount(path), 3);
    const QStringList pages = pdfPages(path);
    QCOMPARE(pages.size(), 3);
    QList<int> printed;
    for (int p = 0; p < 3; ++p) {
        const QString &page = pages.at(p);
        // The column headings are repeated on every page, once on each.
        QCOMPARE(page.count(QStringLiteral("Nazwisko matki")), 1);
        QVERIFY(lineOf({"L.p.", "Imię", "Nazwisko", "Data ur."}).match(page).hasMatch());
        // The title opens the register only.
        QCOMPARE(page.contains(QStringLiteral("KARTOTEKI DZIECI")), p == 0);
        // The back reference asks for the same number in both columns: "Imię12 Nazwisko12" gives
        // 12. The word boundary keeps 1 from matching the start of Nazwisko10.
        const QList<int> numbers = lineNumbers(page, QStringLiteral("Imię(\\d+)[ \\t]+Nazwisko\\1\\b"));
        QVERIFY2(!numbers.isEmpty(), qPrintable(page));
        printed += numbers;
    }
    // Numbers gathered across the three pages must run from 1 to 90 in order, so no row is lost,
    // doubled or moved at a page break.
    QCOMPARE(printed, oneTo(90));
}

// Without children the register is still one page, with its title and headings but no numbered
// row.
void TestChildRegister::registerEmpty()
{
    const ReportDocument doc = buildChildRegister({});
    const QString path = m_pdf.pdfOf(doc);
    QCOMPARE(pdfPageCount(path), 1);
    const QString text = pdfText(path);
    QVERIFY(text.contains(QStringLiteral("KARTOTEKI DZIECI")));
    QVERIFY(text.contains(QStringLiteral("Nazwisko matki")));
    QVERIFY2(lineNumbers(text, QString()).isEmpty(), qPrintable(text));
}

void TestChildRegister::registerRowsFromTheDataModule()
{
    TempDatabase tdb;
    // Texts padded by blanks print trimmed; a NULL prints as an empty cell.
    for (const char *sql :
         {"INSERT INTO GRUPA (ID_GRUPA, NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) VALUES (7, 'Grupa A', '', 1, '', 0, 0)",
          "INSERT INTO DZIECI (ID_DZIECI, ID_GRUPA, IMIE, NAZWISKO, DATAUR, ULICA, KOD, MIEJSCOWOSC, MIEJSCEUR, "
          "IMIEOP1, NAZWISKOOP1, IMIEOP2, NAZWISKOOP2, ARCH, US) VALUES (1, 7, 'Zofia   ', 'Kowalska', '01.02.2019', "
          "'Sopot', '80-001', 'Gdańsk', 'Łódź', 'Anna', 'Kowalska', 'Paweł', 'Kowalski', 0, 0)",
          "INSERT INTO DZIECI (ID_DZIECI, ID_GRUPA, IMIE, NAZWISKO, ARCH, US) VALUES (2, 7, 'Jan', 'Nowak', 0, 0)"})
        tdb.db().IBD.executeImmediate(QString::fromUtf8(sql));
    // Commits the three inserts before the data module reads them.
    tdb.db().IBD.commit();
    // A default filter lets both children through.
    const QList<ChildRegisterRow> rows = DB->data().persons().childRegister(ChildRegisterFilter{});
    QCOMPARE(rows.size(), 2);
    const ChildRegisterRow &a = rows.at(0);
    QCOMPARE(a.ID_DZIECI, qint64(1));
    QCOMPARE(a.NAZWISKO, QStringLiteral("Kowalska"));
    // The group's name and type come from the GRUPA row that the child points to with ID_GRUPA 7.
    QCOMPARE(a.NAZWA, QStringLiteral("Grupa A"));
    QCOMPARE(a.ID_TYPG, qint64(1));
    QCOMPARE(rows.at(1).IMIE, QStringLiteral("Jan"));
    // The second child was inserted without these columns; NULL arrives as an empty string.
    QVERIFY(rows.at(1).DATAUR.isEmpty() && rows.at(1).NAZWISKOOP2.isEmpty());

    const QString text = pdfText(m_pdf.pdfOf(buildChildRegister(rows)));
    // The street, town and place of birth hold three different cities, so a mix-up of these
    // columns would show: Łódź is the place of birth, Sopot the street, Gdańsk the town.
    QVERIFY2(lineOf({"1", "Zofia", "Kowalska", "01.02.2019", "Łódź", "Sopot", "80-001", "Gdańsk", "Paweł", "Kowalski",
                     "Anna", "Kowalska"})
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    QVERIFY2(lineOf({"2", "Jan", "Nowak"}).match(text).hasMatch(), qPrintable(text));

    // The button's road: the same rows in the preview.
    std::unique_ptr<ReportPreview> preview(showChildRegister(rows));
    // The preview is owned by the test and must hold the same page as a document built directly.
    QCOMPARE(preview->pageCount(), 1);
    QCOMPARE(preview->document().pageText(0), buildChildRegister(rows).pageText(0));
}

// A GUI application object is needed, as the last test opens a preview window.
QTEST_MAIN(TestChildRegister)
#include "test_childregister.moc"
