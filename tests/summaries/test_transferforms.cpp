/*
 * Tests printing transfer forms for the charges rows of a month. Each test builds a KwitFixture,
 * takes the selection from march(), adjusts it where needed and calls printTransferForms(), which
 * fills the KWIT table and shows a report with one page per selected row. The outcome is read as
 * text from a PDF, as the report's own page text and items, and as rows of KWIT. Table and pages
 * are checked separately because they can carry different amounts for one person.
 */
#include "kwitfixture.h"
#include "summaries/transferforms.h"

#include <QtTest>

// "Drukuj przelewy": a sheet of four forms per selected charges row.
class TestTransferForms : public QObject
{
    Q_OBJECT
private slots:
    void sheetPerRegularRow();
    void departingSettlementsOnly();
    void interestWithTheFixedFee();
    void nurseryReceiverAndEmptyGridPopup();
    void emptySelection();
    void streetPrefix_data();
    void streetPrefix();
};

void TestTransferForms::sheetPerRegularRow()
{
    KwitFixture f;
    QVERIFY(printTransferForms(&f.main, KwitFixture::march()));
    QVERIFY(f.messages.shown.isEmpty());
    const ReportDocument doc = f.shown();
    QCOMPARE(doc.setup.paperSize(), QSizeF(295, 210));
    QCOMPARE(doc.setup.orientation, QPageLayout::Landscape);

    // The regular rows of the kindergarten, by surname: the departing settlement and
    // the nursery stay out.
    const QString path = f.pdf.pdfOf(doc);
    QCOMPARE(pdfPageCount(path), 3);
    // The pages follow these rows, so index 1 is Nowak. Her 436.50 is made up of 270 fixed fee,
    // 135 meals, 10 and 20 for arrears and activities, and 1.50 interest; of these, just the first
    // two reach the forms.
    QCOMPARE(KwitFixture::kwitRows(),
             (QStringList{"Kowalski|0.00", "Nowak|436.50", "Wiśniewska|100.00"}));
    const QStringList pages = pdfPages(path);
    QVERIFY(pages.at(0).contains(QStringLiteral("Bartek Kowalski")));
    QVERIFY(pages.at(2).contains(QStringLiteral("Celina Wiśniewska")));

    // simplified() turns line breaks and runs of blanks into single blanks, so the expected
    // phrases match however the PDF text is spaced.
    const QString ala = pages.at(1).simplified();
    for (const char *expected : {"nazwa odbiorcy Przedszkole Słoneczko", "ul.Kwiatowa 1 00-001 Warszawa",
                                 "nr rachunku odbiorcy 11 1111", "nr rachunku odbiorcy 22 2222", "PLN", "270,00",
                                 "135,00", "Ala Nowak 00-950", "Gdańsk ul. Różana 5",
                                 "Należność za opłatę stałą - marzec 2026", "Należność za wyżywienie - marzec 2026",
                                 "pieczęć, data i podpis(y) zleceniodawcy", "odcinek dla zleceniodawcy"})
        QVERIFY2(ala.contains(QString::fromUtf8(expected)), expected);
    // Neither the total, the arrears, the activities nor the interest are printed.
    for (const char *absent : {"436,50", "10,00", "20,00", "1,50"})
        QVERIFY2(!ala.contains(QString::fromUtf8(absent)), absent);

    // Four forms a sheet, each with its title turned along its left edge, and 26
    // character cells for the payer's account or the amount in words.
    const ReportPage &sheet = doc.pages.at(1);
    // The report's items are counted here because rotation and boxes can't be read from the
    // extracted text.
    int turnedTitles = 0, bankCopies = 0, boxes = 0;
    for (const ReportItem &item : sheet.items) {
        if (item.text == QStringLiteral("Polecenie przelewu / Wpłata gotówkowa") && item.rotation == 90)
            ++turnedTitles;
        if (item.text == QStringLiteral("odcinek dla instytucji przyjmującej zlecenie") && item.rotation == 90)
            ++bankCopies;
        if (item.kind == ReportItem::Box)
            ++boxes;
    }
    QCOMPARE(turnedTitles, 4);
    // Half of the four forms are copies for the institution that takes the order.
    QCOMPARE(bankCopies, 2);
    // Each form has 26 + 5 + 2 = 33 boxes, which makes 132 on the sheet.
    QCOMPARE(boxes, 4 * (26 + 5 + 2)); // the cells, the fee cells, the stamp boxes
}

// departingOnly swaps the regular rows for the departing ones, leaving Kowalski alone. The form
// shows 40,00 while KWIT holds 30.00, so neither figure can stand for the other.
void TestTransferForms::departingSettlementsOnly()
{
    KwitFixture f;
    StatementSelection s = KwitFixture::march();
    s.departingOnly = true;
    QVERIFY(printTransferForms(&f.main, s));
    const QString path = f.pdf.pdfOf(f.shown());
    QCOMPARE(pdfPageCount(path), 1);
    const QString text = pdfText(path).simplified();
    QVERIFY(text.contains(QStringLiteral("Bartek Kowalski")));
    QVERIFY(text.contains(QStringLiteral("40,00")));
    QVERIFY(!text.contains(QStringLiteral("250,00")));
    QCOMPARE(KwitFixture::kwitRows(), QStringList{"Kowalski|30.00"});
}

// With interestFixedFeeOnly the 1,50 interest is added to the fixed fee, 270,00 + 1,50 = 271,50,
// and the plain 270,00 disappears. The total in words stays at 436.50, as the interest was already
// part of it.
void TestTransferForms::interestWithTheFixedFee()
{
    KwitFixture f;
    StatementSelection s = KwitFixture::march();
    s.currentRowOnly = true;
    s.currentId = f.ala;
    s.interestFixedFeeOnly = true;
    QVERIFY(printTransferForms(&f.main, s));
    const ReportDocument doc = f.shown();
    QCOMPARE(doc.pageCount(), 1);
    const QString text = doc.pageText(0);
    QVERIFY(text.contains(QStringLiteral("271,50")));
    QVERIFY(!text.contains(QStringLiteral("270,00")));
    QVERIFY(text.contains(QStringLiteral("135,00"))); // meals never carry interest
    QCOMPARE(selectRows(QStringLiteral("SELECT STALAPL, SLOWNIE FROM KWIT")),
             QStringList{"271.50|czterysta trzydzieści sześć złotych pięćdziesiąt groszy"});
}

void TestTransferForms::nurseryReceiverAndEmptyGridPopup()
{
    // The popup item on an empty grid prints the whole selection.
    KwitFixture f;
    StatementSelection s = KwitFixture::march(GroupType::Nursery);
    // currentRowOnly together with currentId 0 points to no row, so the restriction is dropped
    // instead of giving an empty result. The group type also decides the receiver: the nursery's
    // name and account replace the kindergarten's.
    s.currentRowOnly = true;
    s.currentId = 0;
    QVERIFY(printTransferForms(&f.main, s));
    const ReportDocument doc = f.shown();
    QCOMPARE(doc.pageCount(), 1);
    const QString text = doc.pageText(0);
    QVERIFY(text.contains(QStringLiteral("Żłobek Maluch")));
    QVERIFY(text.contains(QStringLiteral("44 4444")));
    QVERIFY(text.contains(QStringLiteral("Damian Zając")));
    QVERIFY(!text.contains(QStringLiteral("Przedszkole Słoneczko")));
}

// April has no rows to select, which does not count as a failure: the call still returns true, the
// report has a single page with no items, no message appears and KWIT stays empty.
void TestTransferForms::emptySelection()
{
    KwitFixture f;
    StatementSelection s = KwitFixture::march();
    s.month = 4;
    QVERIFY(printTransferForms(&f.main, s));
    const ReportDocument doc = f.shown();
    QCOMPARE(doc.pageCount(), 1);
    QVERIFY(doc.pages.at(0).items.isEmpty());
    QVERIFY(f.messages.shown.isEmpty());
    QVERIFY(KwitFixture::kwitRows().isEmpty());
}

// A prefix already typed is kept as it is, in any letter case and with or without the full stop;
// otherwise the receiver gets "ul." and the payer "ul. ". "Ul" must be a word of its own, so
// "Ulrychowska 3" still gets the prefix, while "ulica" counts as one. Outer blanks are cut, and an
// empty street gets no prefix.
void TestTransferForms::streetPrefix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("receiver"); // "ul." joined to the street
    QTest::addColumn<QString>("payer");    // "ul. " with its blank
    QTest::newRow("without") << "Źródlana 12" << "ul.Źródlana 12" << "ul. Źródlana 12";
    QTest::newRow("ul. and a blank") << "ul. Źródlana 12" << "ul. Źródlana 12" << "ul. Źródlana 12";
    QTest::newRow("ul. without a blank") << "ul.Źródlana 12" << "ul.Źródlana 12" << "ul.Źródlana 12";
    QTest::newRow("capitals") << "UL. ŹRÓDLANA 12" << "UL. ŹRÓDLANA 12" << "UL. ŹRÓDLANA 12";
    QTest::newRow("no full stop") << "Ul Źródlana 12" << "Ul Źródlana 12" << "Ul Źródlana 12";
    QTest::newRow("the whole word") << "ulica Źródlana 12" << "ulica Źródlana 12" << "ulica Źródlana 12";
    QTest::newRow("blanks around") << "  ul. Źródlana 12 " << "ul. Źródlana 12" << "ul. Źródlana 12";
    QTest::newRow("a name beginning with Ul") << "Ulrychowska 3" << "ul.Ulrychowska 3" << "ul. Ulrychowska 3";
    QTest::newRow("no street") << "" << "" << "";
}

void TestTransferForms::streetPrefix()
{
    QFETCH(QString, typed);
    QFETCH(QString, receiver);
    QFETCH(QString, payer);
    KwitFixture f;
    // The same street for the receiver (the kindergarten) and for the payer (Ala).
    execSql(QStringLiteral("UPDATE PLACOWKA SET UL = :UL WHERE ID_PLACOWKA = 1"), {{QStringLiteral("UL"), typed}});
    execSql(QStringLiteral("UPDATE DZIECI SET ULICA = :UL WHERE ID_DZIECI = :ID"),
            {{QStringLiteral("UL"), typed}, {QStringLiteral("ID"), f.ala}});
    QVERIFY(DB->commitWork());
    StatementSelection s = KwitFixture::march();
    // Restricts the print to Ala, so page 0 is hers and the counts below cover a single sheet.
    s.currentRowOnly = true;
    s.currentId = f.ala;
    QVERIFY(printTransferForms(&f.main, s));
    // Split into lines because count() on a QStringList compares whole entries: a doubled prefix
    // would make the line differ, where a search for a part of the text could still succeed.
    const QStringList lines = f.shown().pageText(0).split(QLatin1Char('\n'));
    // Four forms, each with the receiver's and the payer's address.
    QCOMPARE(lines.count((receiver + QStringLiteral("    00-001 Warszawa")).trimmed()), 4);
    QCOMPARE(lines.count((QStringLiteral("Gdańsk ") + payer).trimmed()), 4);
}

QTEST_MAIN(TestTransferForms)
#include "test_transferforms.moc"
