/*
 * Drives the payments window, and in one test the review window too, against a database seeded
 * afresh for each test. The order is the same throughout: build a PaymentsFixture, seed people,
 * months and charges, put settings in force, and only then open the window, which picks its month,
 * year and check boxes while opening. The tests then work the widgets and compare the listed rows,
 * the labels and the message boxes the fixture has collected. Most of them share the three
 * children made by march() and read the list through listed(). A registration needs a picked row
 * first; registerWith() then hands the open dialog to a callback.
 */
#include "paymentsfixture.h"
#include "pdftext.h"
#include "db/query.h"
#include "payments/tprzplatnosci.h"
#include "ui/reportrender.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The payments window: how it opens, filters and searches its list, which
// registrations it refuses, and its information list for parents.
class TestPlatnosci : public QObject
{
    Q_OBJECT
private slots:
    void opening_data();
    void opening();
    void openingYear_data();
    void openingYear();
    void filters();
    void search();
    void laterMonthRefused_data();
    void laterMonthRefused();
    void noRowChosen();
    void nameFollowsTheCurrentRow();
    void headerFollowsTheListReopened_data();
    void headerFollowsTheListReopened();
    void yearBoxRefusesTyping();
    void informationList();
};

namespace {

// Three kindergarten children charged for March 2026: Nowak owes 100,
// Kowalski has paid everything, Żak overpaid by 20; and one employee.
struct March
{
    // Keys of the seeded people, for checks that must tell a person by key and not by name.
    qint64 nowak = 0, kowalski = 0, zak = 0;
};

March march(PaymentsFixture &f)
{
    March m;
    const qint64 group = f.seed.group(1);
    BillingMonthRow row;
    // The payment due date belongs to the month's row: the window shows it as 15.03.2026 while
    // March is chosen.
    row.DATAPL = QDate(2026, 3, 15);
    // February is opened as well, without a due date or charges, so opening on March shows that
    // the later month is taken.
    f.seed.month(1, 2, 2026);
    f.seed.month(1, 3, 2026, QStringLiteral("0"), row);
    // Seeds one child with a March plan and charges of 100. What has been paid is written only
    // into the charges row, with no payment row behind it, so the payments table stays empty until
    // a test registers something.
    auto child = [&](const QString &first, const QString &last, const QString &paid) {
        const qint64 id = f.seed.person(group, first, last);
        f.seed.monthPlan(id, 3, 2026);
        ChargesRow c;
        c.WPLATA = amount(paid);
        f.seed.charges(id, 3, 2026, QStringLiteral("0"), QStringLiteral("100"), c);
        return id;
    };
    // Seeded in an order that is not alphabetical, so a list that comes out by surname has really
    // been sorted.
    m.nowak = child(QStringLiteral("Jan"), QStringLiteral("Nowak"), QStringLiteral("0"));
    m.kowalski = child(QStringLiteral("Ola"), QStringLiteral("Kowalski"), QStringLiteral("100"));
    m.zak = child(QStringLiteral("Zofia"), QStringLiteral("Żak"), QStringLiteral("120"));
    return m;
}

// Surnames in the order of the window's own rows, taken from its row source and not from the
// grid's cell texts. They are trimmed, so padding in the stored names does not matter.
QStringList listed(const TPlatnosci &w)
{
    QStringList out;
    for (const ChargesDueRow &r : w.rows->rows())
        out << r.NAZWISKO.trimmed();
    return out;
}

} // namespace

void TestPlatnosci::opening_data()
{
    QTest::addColumn<int>("potw");
    QTest::addColumn<bool>("standard");
    QTest::addColumn<bool>("detailed");
    // Here -1 means that the setting is not written at all, which differs from writing some value
    // that checks neither box, such as the 3 below.
    QTest::newRow("none set") << -1 << false << false;
    QTest::newRow("1") << 1 << true << false;
    QTest::newRow("2") << 2 << false << true;
    QTest::newRow("3") << 3 << false << false;
}

void TestPlatnosci::opening()
{
    QFETCH(int, potw);
    PaymentsFixture f;
    march(f);
    // Must be written before the window opens, because the two boxes are compared right after
    // opening.
    if (potw >= 0)
        DB->settingsFile->writeInteger(QStringLiteral("USTAW"), QStringLiteral("POTW"), potw);
    TPlatnosci &w = f.openWindow();
    QTEST(w.CheckPotw->isChecked(), "standard");
    QTEST(w.CheckPotwSzczeg->isChecked(), "detailed");
    QCOMPARE(f.main.dialogOpen, 1);
    QVERIFY(w.CheckNZap->isChecked());
    // The filter value 2 goes with the "CheckNZap" box; filters() sees it become 1 when "CheckZap"
    // is clicked.
    QCOMPARE(w.settledFilter, 2);
    QCOMPARE(w.month, 3);
    QCOMPARE(w.year, 2026);
    QCOMPARE(w.EdMiesiac->currentText(), QStringLiteral("Marzec"));
    QStringList years;
    for (int i = 0; i < w.EdRok->count(); ++i)
        years << w.EdRok->itemText(i);
    // Only 2026 has opened months, and the box offers one year beyond the latest: 2026 and 2027.
    QCOMPARE(years, (QStringList{QStringLiteral("2026"), QStringLiteral("2027")}));
    QCOMPARE(w.EdRok->currentText(), QStringLiteral("2026"));
    QCOMPARE(w.LData->text(), QStringLiteral("15.03.2026"));
    QCOMPARE(w.SMDBGrid1->titles(), (QStringList{QStringLiteral("NAZWISKO"), QStringLiteral("IMIĘ"),
                                                QStringLiteral("DO ZAPŁATY"), QStringLiteral("DATA ZAPŁATY")}));

    // The year after the latest lists nobody and has no due date.
    w.EdRok->setCurrentIndex(1);
    // The handler is called directly, so the check does not depend on which signal of the combo
    // box reports an index set from code.
    w.EdRokChange();
    QCOMPARE(listed(w), QStringList());
    QCOMPARE(w.LData->text(), QString());
    w.ZamknijBut->click();
    QCOMPARE(f.main.dialogOpen, 0);
}

// The year box shows the year the window works in, also when no month of it
// is open: the payments window and the review window open alike.
void TestPlatnosci::openingYear_data()
{
    // Each case is run for both windows. The opened months are given as text, and the expected
    // month and year are what the window must settle on by itself.
    QTest::addColumn<bool>("review");
    QTest::addColumn<QStringList>("opened"); // "month/year" of the kindergarten
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QStringList>("years");
    QTest::addColumn<QString>("monthShown");
    for (bool review : {false, true}) {
        const char *window = review ? "review" : "payments";
        // Charged once it has passed: January opened, December before it worked in.
        QTest::addRow("%s: December before January", window)
            << review << QStringList{"12/2025", "1/2026"} << 12 << 2025 << QStringList{"2025", "2026", "2027"}
            << QStringLiteral("Grudzień");
        // The window works in December 2025 while the items are only 2026 and 2027. The box must
        // still show 2025, a text that is not among its items.
        QTest::addRow("%s: December of a year with no month", window)
            << review << QStringList{"1/2026"} << 12 << 2025 << QStringList{"2026", "2027"}
            << QStringLiteral("Grudzień");
        // With nothing opened, month and year are both 0. The only item is then 1, one past year
        // 0, while the box shows "0" and the month box shows nothing.
        QTest::addRow("%s: no month at all", window)
            << review << QStringList() << 0 << 0 << QStringList{"1"} << QString();
    }
}

void TestPlatnosci::openingYear()
{
    QFETCH(bool, review);
    QFETCH(QStringList, opened);
    PaymentsFixture f;
    const qint64 person = f.seed.person(f.seed.group(1), QStringLiteral("Jan"), QStringLiteral("Nowak"));
    // "12/2025" is cut at the slash into month 12 and year 2025; an empty list opens no month.
    for (const QString &m : opened)
        f.seed.month(1, m.section('/', 0, 0).toInt(), m.section('/', 1, 1).toInt());
    // Seeded in every case, even when no month is opened: December 2025 has one charged person
    // with a payment, so either window has exactly one row to list if it really works in that
    // month.
    f.seed.monthPlan(person, 12, 2025);
    const qint64 charges = f.seed.charges(person, 12, 2025, QStringLiteral("0"), QStringLiteral("50"));
    f.seed.payment(charges, QStringLiteral("50"), QDate(2026, 1, 5));
    settingsInForce().chargeCurrentMonth = true;
    QComboBox *years = nullptr;
    QComboBox *months = nullptr;
    int month = 0, year = 0;
    DbGrid *grid = nullptr;
    if (review) {
        // The fixture opens only the payments window, so the review window is created here and put
        // into the main window's MDI area, which has to be shown first.
        auto *window = new TPrzPlatnosci;
        f.main.show();
        f.main.showAsMdiChild(window);
        QApplication::processEvents();
        years = window->EdRok;
        months = window->EdMiesiac;
        month = window->month;
        year = window->year;
        grid = window->SMDBGrid1;
    } else {
        TPlatnosci &w = f.openWindow();
        years = w.EdRok;
        months = w.EdMiesiac;
        month = w.month;
        year = w.year;
        grid = w.SMDBGrid1;
    }
    QTEST(month, "month");
    QTEST(year, "year");
    // Compared with the window's own year and not with an item, as the year may be missing from
    // the list.
    QCOMPARE(years->currentText(), QString::number(year));
    QStringList listed;
    for (int i = 0; i < years->count(); ++i)
        listed << years->itemText(i);
    QTEST(listed, "years");
    QTEST(months->currentText(), "monthShown");
    // The list is of the month and year shown.
    QCOMPARE(grid->rowCount(), month == 12 ? 1 : 0);
    QCOMPARE(f.boxes.texts(), QStringList());
}

void TestPlatnosci::filters()
{
    PaymentsFixture f;
    march(f);
    TPlatnosci &w = f.openWindow();
    // Not settled, overpayments included; by surname.
    QCOMPARE(listed(w), (QStringList{QStringLiteral("Nowak"), QStringLiteral("Żak")}));
    // Row 1 is Żak, after Nowak in row 0: charged 100 and paid 120, which leaves -20,00. An
    // overpayment counts as not settled, so the row stays in this filter.
    QCOMPARE(w.SMDBGrid1->cellText(1, QStringLiteral("BRAK")), QStringLiteral("-20,00"));
    // Checking one of the two settlement boxes has to clear the other; "WszyscyBut" below clears
    // the filter and lists all three children.
    w.CheckZap->click();
    QVERIFY(!w.CheckNZap->isChecked());
    QCOMPARE(w.settledFilter, 1);
    QCOMPARE(listed(w), QStringList{QStringLiteral("Kowalski")});
    w.WszyscyBut->click();
    QVERIFY(!w.CheckZap->isChecked());
    QCOMPARE(listed(w), (QStringList{QStringLiteral("Kowalski"), QStringLiteral("Nowak"), QStringLiteral("Żak")}));
    // None of the children was seeded as leaving, so this filter empties the list even with
    // everybody selected before it.
    w.CheckO->click();
    QCOMPARE(w.departingOnly, 1);
    QCOMPARE(listed(w), QStringList());

    // The confirmation boxes exclude each other; both may be off.
    w.CheckPotw->click();
    // Starting with both off, the first click sets "CheckPotw", the second sets "CheckPotwSzczeg"
    // and clears the first, and the third clears the second without bringing the first back.
    w.CheckPotwSzczeg->click();
    QVERIFY(!w.CheckPotw->isChecked());
    w.CheckPotwSzczeg->click();
    QVERIFY(!w.CheckPotw->isChecked() && !w.CheckPotwSzczeg->isChecked());
}

void TestPlatnosci::search()
{
    PaymentsFixture f;
    march(f);
    TPlatnosci &w = f.openWindow();
    // Kowalski is settled and would be hidden by the filter in force at opening, so the search has
    // to start from everybody.
    w.WszyscyBut->click();
    QCOMPARE(w.EdWg->currentText(), QStringLiteral("Nazwisko"));
    w.EdSzukaj->setText(QStringLiteral("ko"));
    QCOMPARE(listed(w), QStringList{QStringLiteral("Kowalski")});
    // A Polish letter in the wrong case: matching has to ignore case beyond plain ASCII too.
    w.EdSzukaj->setText(QStringLiteral("żA"));
    QCOMPARE(listed(w), QStringList{QStringLiteral("Żak")});
    QVERIFY(f.pick(QStringLiteral("Żak")));
    QCOMPARE(w.LDziecko->text(), QStringLiteral("Zofia Żak"));
    QCOMPARE(w.personName, QStringLiteral("Zofia Żak"));
    // A new month empties the search and goes back to "Nazwisko".
    w.EdWg->setCurrentIndex(0);
    // Index 1 is February, the second month, which is why the window's month must then be 2.
    w.EdMiesiac->setCurrentIndex(1);
    w.EdMiesiacChange();
    QCOMPARE(w.EdSzukaj->text(), QString());
    QCOMPARE(w.EdWg->currentText(), QStringLiteral("Nazwisko"));
    QCOMPARE(w.month, 2);
}

void TestPlatnosci::laterMonthRefused_data()
{
    QTest::addColumn<int>("chosenMonth");
    QTest::addColumn<int>("laterMonth");
    QTest::addColumn<int>("laterYear");
    QTest::addColumn<bool>("laterPaid");
    QTest::addColumn<bool>("refused");
    QTest::newRow("next month paid") << 3 << 4 << 2026 << true << true;
    // Charges in the later month are no obstacle by themselves; the registration is refused only
    // once a payment stands on them.
    QTest::newRow("next month charged, not paid") << 3 << 4 << 2026 << false << false;
    // The month after December lies in the next year, so a comparison of month numbers alone, 1
    // against 12, would miss it.
    QTest::newRow("December, January paid") << 12 << 1 << 2027 << true << true;
}

void TestPlatnosci::laterMonthRefused()
{
    QFETCH(int, chosenMonth);
    QFETCH(int, laterMonth);
    QFETCH(int, laterYear);
    QFETCH(bool, laterPaid);
    QFETCH(bool, refused);
    PaymentsFixture f;
    const qint64 person = f.seed.person(f.seed.group(1), QStringLiteral("Jan"), QStringLiteral("Nowak"));
    // Only the chosen month is opened. The later month gets charges but no month row, so the
    // window opens on the chosen month.
    f.seed.month(1, chosenMonth, 2026);
    f.seed.monthPlan(person, chosenMonth, 2026);
    f.seed.charges(person, chosenMonth, 2026, QStringLiteral("0"), QStringLiteral("100"));
    const qint64 later = f.seed.charges(person, laterMonth, laterYear, QStringLiteral("0"), QStringLiteral("100"));
    if (laterPaid)
        f.seed.payment(later, QStringLiteral("100"), QDate(laterYear, laterMonth, 5));
    f.openWindow();
    QVERIFY(f.pick(QStringLiteral("Nowak")));
    // The empty callback saves nothing, so the outcome depends only on whether the dialog was
    // allowed to appear.
    f.registerWith([](TAddPlatnosc &) {}); // leaves the dialog with "Zamknij"
    if (refused) {
        QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Zostały dokonane wpłaty za następny miesiąc, nie "
                                                             "można dokonać rejestracji wpłaty.")});
        QCOMPARE(f.boxes.lastCaption(), QStringLiteral("Błąd"));
        // The refusal comes before the dialog: it has not been shown even once.
        QCOMPARE(f.showings, 0);
    } else {
        QCOMPARE(f.boxes.texts(), QStringList());
        QCOMPARE(f.showings, 1);
        QCOMPARE(AddPlatnosc->mode, 1);
        QCOMPARE(AddPlatnosc->LDziecko->text(), QStringLiteral("Jan Nowak"));
    }
}

void TestPlatnosci::noRowChosen()
{
    PaymentsFixture f;
    // The month is open but nobody is charged in it, so the list is empty and there is no row to
    // register for.
    f.seed.month(1, 3, 2026);
    TPlatnosci &w = f.openWindow();
    w.RejestrujBut->click();
    QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Musisz zaznaczyć pozycję, lub zmienić miesiąc.")});
    QCOMPARE(f.showings, 0);
}

void TestPlatnosci::nameFollowsTheCurrentRow()
{
    PaymentsFixture f;
    const March m = march(f);
    f.openWindow();
    QVERIFY(f.pick(QStringLiteral("Nowak")));
    // Moved on to the next row without a click (arrow keys).
    QVERIFY(selectPerson(f.window->SMDBGrid1, QStringLiteral("Żak")));
    QString shown;
    f.registerWith([&](TAddPlatnosc &d) { shown = d.LDziecko->text(); });
    QCOMPARE(shown, QStringLiteral("Zofia Żak"));
    // The key is compared as well as the name, so the payment would go to Żak's charges and not
    // just show her name.
    QCOMPARE(AddPlatnosc->opening().listed.ID_DZIECI, m.zak);
}

// After a registration the list is read again: the header names the row
// highlighted then, the one registered while it is still listed.
void TestPlatnosci::headerFollowsTheListReopened_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("paid"); // of Nowak's 100,00
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("header");
    // Paying 40 of 100 leaves 60 owing, so Nowak stays in the list of the unsettled. Paying 100
    // takes him off it and the highlight passes to Żak. With the search "Now" nobody else matches,
    // the list is empty and the header returns to its placeholder text.
    QTest::newRow("still owing") << QString() << "40" << QStringList{"Nowak", "Żak"} << "Jan Nowak";
    QTest::newRow("settled, the next row highlighted") << QString() << "100" << QStringList{"Żak"} << "Zofia Żak";
    QTest::newRow("settled, nobody left") << "Now"
                                          << "100" << QStringList() << "Imię i Nazwisko";
}

void TestPlatnosci::headerFollowsTheListReopened()
{
    QFETCH(QString, search);
    QFETCH(QString, paid);
    QFETCH(QStringList, listed);
    QFETCH(QString, header);
    PaymentsFixture f;
    march(f);
    TPlatnosci &w = f.openWindow();
    if (!search.isEmpty())
        w.EdSzukaj->setText(search);
    QVERIFY(f.pick(QStringLiteral("Nowak")));
    QCOMPARE(w.LDziecko->text(), QStringLiteral("Jan Nowak"));
    // Runs while the dialog is open: fills in the amount and saves, as a user would.
    f.registerWith([&](TAddPlatnosc &d) {
        d.EdKwota->setText(paid);
        d.ZapiszBut->click();
    });
    QCOMPARE(f.boxes.texts(), QStringList());
    // march() creates no payment rows, so the single one is the payment just registered.
    QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) FROM WPLATY")), QStringList{QStringLiteral("1")});
    // The global qualifier is needed: the fetched variable of the same name hides the helper
    // function.
    QCOMPARE(::listed(w), listed);
    // Null when the list is empty. The label then shows the placeholder, but personName has to be
    // empty, so that the placeholder is never taken for a person.
    const ChargesDueRow *highlighted = w.rows->currentRow();
    QCOMPARE(highlighted ? highlighted->personName() : QStringLiteral("Imię i Nazwisko"), header);
    QCOMPARE(w.LDziecko->text(), header);
    QCOMPARE(w.personName, highlighted ? header : QString());
}

void TestPlatnosci::yearBoxRefusesTyping()
{
    PaymentsFixture f;
    march(f);
    TPlatnosci &w = f.openWindow();
    const QString refused = QStringLiteral("Nie można tu nic wpisywać ręcznie, należy wybrać z listy.");
    QTest::keyClick(w.EdRok, Qt::Key_2, Qt::NoModifier);
    QCOMPARE(f.boxes.texts(), QStringList{refused});
    QCOMPARE(w.EdRok->currentText(), QStringLiteral("2026"));
    // The box's text, where the keys go once it has the focus, takes none either.
    QTest::keyClick(w.EdRok->lineEdit(), Qt::Key_3, Qt::NoModifier);
    // One message for the key sent to the box and one for the key sent to its line edit, so both
    // paths are guarded and neither reports twice.
    QCOMPARE(f.boxes.texts(), (QStringList{refused, refused}));
    QCOMPARE(w.EdRok->currentText(), QStringLiteral("2026"));
    // A click on the text opens the list.
    QTest::mouseClick(w.EdRok->lineEdit(), Qt::LeftButton);
    QVERIFY(w.EdRok->view()->isVisible());
    // The popup is closed again so that it does not stay open when the test ends.
    w.EdRok->hidePopup();
}

void TestPlatnosci::informationList()
{
    PaymentsFixture f;
    march(f);
    TPlatnosci &w = f.openWindow();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("inf.pdf"));
    QVERIFY(saveReportPdf(w.informationList(), path));
    // simplified() folds line breaks and runs of blanks into single blanks, so the cells of a
    // table row can be matched as one string.
    const QString text = pdfText(path).simplified();
    QVERIFY(text.contains(QStringLiteral("Informacje dla rodziców")));
    QVERIFY(text.contains(QStringLiteral("1 Nowak Jan 100,00")));
    QVERIFY(text.contains(QStringLiteral("2 Żak Zofia -20,00")));
    QVERIFY(!text.contains(QStringLiteral("Kowalski"))); // settled: not in the filtered list
}

QTEST_MAIN(TestPlatnosci)
#include "test_platnosci.moc"
