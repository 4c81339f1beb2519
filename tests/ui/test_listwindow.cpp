// The list-window base, the search by a chosen column and the numeric key filter,
// on a small table of the test's own.
#include "scriptedmessages.h"
#include "tempdatabase.h"
#include "testmain.h"
#include "typetext.h"
#include "db/decimal.h"
#include "db/query.h"
#include "db/tdb.h"
#include "ui/listmodel.h"
#include "ui/listwindow.h"
#include "ui/numerickeyfilter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// One record as the list holds it. ID is the key by which a row is found again after a reload and
// has no grid column.
struct PeopleRow
{
    qint64 ID = 0;
    QString NAME;
    QVariant AMOUNT;
};
// A value that is already a QVariant needs no conversion and keeps the type it was read with.
QVariant listValue(const QVariant &v)
{
    return v;
}

// A small list window over PEOPLE. Whatever changes the view or the search ends in refreshList,
// which builds the select from the archive view and the search state and replaces all rows of the
// list.
class PeopleList : public TListWindow
{
public:
    // The query is bound to DB's connection here, so the database must exist before the window is
    // made.
    PeopleList() : m_read(&DB->IBD, QStringLiteral("people"))
    {
        rows = new RowList<PeopleRow>(
            {PV_LIST_FIELD(PeopleRow, NAME).grid("NAZWA", 200), PV_LIST_FIELD(PeopleRow, AMOUNT).grid("KWOTA", 80)},
            [](const PeopleRow &r) { return r.ID; }, this);
        setList(rows);
        // Each pair is the name shown in the box and the database column it searches. NOTE can be
        // searched although the grid does not show it.
        search().setColumns({{"Nazwa", "NAME"}, {"Opis", "NOTE"}});
        NowyBut = addButton("NowyBut", "Nowy");
        PoprawBut = addButton("PoprawBut", "Popraw");
        ArchBut = addButton("ArchBut", "Archiwum");
        setViewButtons(NowyBut, PoprawBut, ArchBut);
        // The old text goes first, so that the other view is listed whole, and quietly, so that no
        // warning comes up. The view must be switched before the refresh, which reads it to bind
        // ARCH.
        connect(CheckArch, &QCheckBox::clicked, this, [this] {
            search().clearQuietly();
            showArchiveView(CheckArch->isChecked());
            refreshList();
        });
    }
    // Counts reads of the table, so that a test can tell that a refused key caused none.
    int reloads = 0;
    QPushButton *NowyBut, *PoprawBut, *ArchBut;
    RowList<PeopleRow> *rows;

    void reload() { refreshList(); }

protected:
    void FormShow() override
    {
        // The flag goes up when the window shows and is expected back at 0 once it has closed.
        Main->dialogOpen = 1;
        showArchiveView(false);
        search().chooseColumn(QString());
        search().clearQuietly();
        refreshList();
    }
    void refreshList() override
    {
        ++reloads;
        QString sql = "SELECT ID, NAME, AMOUNT FROM PEOPLE WHERE ARCH=:ARCH";
        // Without a chosen column or without text, the whole view is listed.
        const bool searching = !search().column().isEmpty() && search().hasText();
        // A column name cannot be a bound parameter, so it goes into the statement itself, while
        // the typed text is bound. UPPER on both sides makes "pr" find Promyki and pralinki alike.
        if (searching)
            sql += QStringLiteral(" and UPPER(%1) like UPPER(:WYBOR)").arg(search().column());
        m_read.setSql(sql + " ORDER BY NAME");
        m_read.setParam("ARCH", archiveView() ? "1" : "0");
        // Bound under the same condition that put :WYBOR into the statement.
        if (searching)
            m_read.setParam("WYBOR", search().pattern());
        m_read.open();
        // The rows are copied out and the query closed, so a later commit does not disturb what
        // the grid shows.
        QList<PeopleRow> read;
        for (int r = 0; r < m_read.recordCount(); ++r)
            read.append({m_read.value(r, 0).toLongLong(), m_read.value(r, 1).toString(), m_read.value(r, 2)});
        m_read.close();
        rows->setRows(read);
    }

private:
    Query m_read;
};

} // namespace

// Each test function, and each row of a data-driven one, gets its own database, message recorder,
// main window and open list.
class TestListWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDatabase> tdb;
    std::unique_ptr<ScriptedMessages> boxes;
    std::unique_ptr<TestMain> main;
    // The window frees itself when closed; this pointer then turns null, which the Escape test
    // waits for.
    QPointer<PeopleList> list;

    QStringList names() const
    {
        QStringList out;
        for (int r = 0; r < list->SMDBGrid1->rowCount(); ++r)
            out << list->SMDBGrid1->cellText(r, "NAME");
        return out;
    }

private slots:
    // The order matters: the list's query needs DB, and the recorder must be in place before a
    // window opens, so that a message shown on opening is caught.
    void init()
    {
        tdb = std::make_unique<TempDatabase>(false);
        Connection &c = DB->IBD;
        c.executeImmediate("CREATE TABLE PEOPLE (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30),"
                           " NOTE VARCHAR(30), AMOUNT NUMERIC(7,2), ARCH CHAR(1))");
        // Firebird makes a new table usable only after the commit, so the inserts must wait for
        // it.
        c.commit();
        // Five rows are current and one, Pszczółki, is archived. The notes differ from the names,
        // so a search in the wrong column gives other rows.
        const char *rows[] = {
            "1, 'Promyki', 'x', 12.5, '0'", "2, 'pralinki', 'y', 100, '0'",
            "3, 'Biedronki', 'Pr', 0.05, '0'", "4, 'Zajączki', 'z', 3, '0'",
            "5, 'Pszczółki', 'a', 1, '1'", "6, 'Motylki', '50%', 7, '0'",
        };
        for (const char *r : rows)
            c.executeImmediate(QStringLiteral("INSERT INTO PEOPLE VALUES (%1)").arg(QString::fromUtf8(r)));
        c.commit();
        boxes = std::make_unique<ScriptedMessages>();
        main = std::make_unique<TestMain>();
        main->show();
        list = new PeopleList;
        main->showAsMdiChild(list);
    }
    // The windows go first, because the list's query uses the database connection; the recorder
    // outlives them to catch messages shown while they close.
    void cleanup()
    {
        main.reset();
        boxes.reset();
        tdb.reset();
    }

    void opensMaximisedWithBusyFlagAndAmountsWithTwoDecimals()
    {
        QCOMPARE(main->dialogOpen, quint8(1));
        auto *sub = qobject_cast<QMdiSubWindow *>(list->parentWidget());
        QVERIFY(sub && sub->isMaximized());
        // Names in the binary order of the column: capitals first.
        QCOMPARE(names(), QStringList({"Biedronki", "Motylki", "Promyki", "Zajączki", "pralinki"}));
        QCOMPARE(list->SMDBGrid1->titles(), QStringList({"NAZWA", "KWOTA"}));
        QCOMPARE(list->SMDBGrid1->cellText(0, "AMOUNT"), QString("0,05"));
        QCOMPARE(list->SMDBGrid1->cellText(4, "AMOUNT"), QString("100,00"));
        QVERIFY(boxes->shown.isEmpty());
    }

    // Dropping the refused letter changes the text a second time; the single recorded message
    // shows that this change does not warn again.
    void typingWithoutColumnWarnsOnceAndDropsTheText()
    {
        const int reloads = list->reloads;
        QTest::keyClicks(list->EdSzukaj, "p");
        QCOMPARE(boxes->texts(), QStringList({"Musisz wybrać według której kolumny chcesz szukać."}));
        QCOMPARE(boxes->lastCaption(), QString("Błąd"));
        QCOMPARE(boxes->shown.last().icon, MsgIcon::Warning);
        QCOMPARE(list->EdSzukaj->text(), QString());
        QCOMPARE(list->reloads, reloads);
        // The muting used while the box is emptied must not stay on.
        QVERIFY(!list->search().suppressed());
    }

    void search_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("prefix in any case") << "Nazwa" << "pr" << QStringList({"Promyki", "pralinki"});
        // All five names end in "ki" but none starts with it, so a match inside the name would
        // show up here.
        QTest::newRow("prefix only") << "Nazwa" << "ki" << QStringList();
        QTest::newRow("percent is a wildcard") << "Nazwa" << "%ki" << QStringList({"Biedronki", "Motylki", "Promyki", "Zajączki", "pralinki"});
        // The underscore stands for exactly one character, here the P or p before the r.
        QTest::newRow("underscore is a wildcard") << "Nazwa" << "_r" << QStringList({"Promyki", "pralinki"});
        QTest::newRow("Polish letters") << "Nazwa" << "zają" << QStringList({"Zajączki"});
        QTest::newRow("other column") << "Opis" << "pr" << QStringList({"Biedronki"});
        // The percent sign still works as a wildcard; Motylki is the only row whose note starts
        // with 50.
        QTest::newRow("percent typed literally") << "Opis" << "50%" << QStringList({"Motylki"});
    }
    void search()
    {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        list->EdWg->setCurrentIndex(list->EdWg->findText(column));
        // Setting the index from code does not emit activated, so the test sends the signal a
        // user's choice would.
        emit list->EdWg->activated(list->EdWg->currentIndex());
        typeText(list->EdSzukaj, typed);
        QCOMPARE(names(), expected);
        QVERIFY(boxes->shown.isEmpty());
        // Choosing the column again empties the box and lists everything.
        emit list->EdWg->activated(list->EdWg->currentIndex());
        QCOMPARE(list->EdSzukaj->text(), QString());
        QCOMPARE(names().size(), 5);
    }

    // Typed text is left standing with no column chosen, the state in which a key press would
    // warn. The archive box then has to empty it without a message.
    void windowsOwnClearingNeverWarns()
    {
        list->EdWg->setCurrentIndex(0);
        emit list->EdWg->activated(0);
        QTest::keyClicks(list->EdSzukaj, "pr");
        list->search().chooseColumn(QString());
        list->CheckArch->click();
        QCOMPARE(list->EdSzukaj->text(), QString());
        QVERIFY(boxes->shown.isEmpty());
        QCOMPARE(names(), QStringList({"Pszczółki"}));
        QCOMPARE(list->ArchBut->text(), QString("Przywróć"));
        QCOMPARE(list->PoprawBut->text(), QString("Pokaż"));
        QVERIFY(!list->NowyBut->isEnabled());
        list->CheckArch->click();
        QCOMPARE(list->ArchBut->text(), QString("Archiwum"));
        QCOMPARE(list->PoprawBut->text(), QString("Popraw"));
        QVERIFY(list->NowyBut->isEnabled());
    }

    void returnsToTheRememberedRowByKeyAfterAReload()
    {
        QVERIFY(list->rows->locateKey(1)); // Promyki, third of five
        QCOMPARE(list->SMDBGrid1->currentIndex().row(), 2);
        list->rememberRow();
        // Another row takes the old place in the name order: the key decides.
        DB->IBD.executeImmediate("UPDATE PEOPLE SET NAME='Aaa' WHERE ID=1");
        DB->IBD.commit();
        // The commit leaves the rows on screen as they were read.
        QCOMPARE(names().size(), 5);
        QCOMPARE(list->SMDBGrid1->currentIndex().row(), 2);
        list->reload();
        // A reload alone puts the current row at the top; going back to the remembered one is a
        // separate step.
        QCOMPARE(list->rows->current(), 0);
        list->returnToRememberedRow();
        QCOMPARE(list->currentKey(), 1);
        QCOMPARE(list->SMDBGrid1->currentIndex().row(), 0);
        // Returning uses up the remembered key.
        QVERIFY(!list->hasRememberedRow());

        // A row that has gone leaves the list where it stands, without a message.
        QVERIFY(list->rows->locateKey(4));
        list->rememberRow();
        DB->IBD.executeImmediate("UPDATE PEOPLE SET ARCH='1' WHERE ID=4");
        DB->IBD.commit();
        list->reload();
        list->returnToRememberedRow();
        QCOMPARE(list->rows->current(), 0);
        QVERIFY(boxes->shown.isEmpty());
    }

    // Row 4 is pralinki, last because small letters sort after capitals, and its ID is 2.
    void gridSelectionMovesTheCurrentRow()
    {
        list->SMDBGrid1->selectRow(4);
        QCOMPARE(list->rows->current(), 4);
        QCOMPARE(list->currentKey(), 2);
    }

    // Key 0 means that there is no current row, and remembering then stores nothing.
    void emptyListHasNoKeyAndRefusesRowCommands()
    {
        DB->IBD.executeImmediate("UPDATE PEOPLE SET ARCH='1'");
        DB->IBD.commit();
        list->reload();
        QCOMPARE(list->currentKey(), 0);
        list->rememberRow();
        QVERIFY(!list->hasRememberedRow());
    }

    void escapeClosesFreesAndClearsTheBusyFlag()
    {
        main->activateWindow();
        // Key focus needs an active window, so the test waits for it before setting the focus.
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        list->SMDBGrid1->setFocus();
        QTest::keyClick(list->SMDBGrid1, Qt::Key_Escape);
        // The window is not freed within the key press itself, so the check is repeated while
        // events run.
        QTRY_VERIFY(list.isNull());
        QCOMPARE(main->dialogOpen, quint8(0));
        QVERIFY(main->mdiArea()->subWindowList().isEmpty());
    }

    void numericKeyFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("digits and one comma") << "12,50" << "12,50";
        QTest::newRow("second comma refused") << "1,5,3" << "1,53";
        // The full stop is turned into a comma, and so falls under the same limit of one.
        QTest::newRow("full stop types the comma") << "4.50" << "4,50";
        QTest::newRow("full stop after the comma refused") << "4,5.0" << "4,50";
        QTest::newRow("letters and signs refused") << "a-1 x2+" << "12";
    }
    void numericKeyFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QLineEdit box;
        NumericKeyFilter::install(&box);
        typeText(&box, typed);
        QCOMPARE(box.text(), result);
        // Editing keys must pass the filter. Every expected text has at least one character to
        // delete.
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.text(), result.left(result.size() - 1));
    }

    // A prefilled amount selected whole is typed over, decimals included; a
    // selection that leaves the separator standing still refuses a second one.
    void numericKeyFilterTypesOverSelection()
    {
        QLineEdit box(QStringLiteral("645,00"));
        NumericKeyFilter::install(&box);
        // The comma of "645,00" lies inside the selection, so it does not count against the new
        // one.
        box.selectAll();
        typeText(&box, QStringLiteral("12.50"));
        QCOMPARE(box.text(), QStringLiteral("12,50"));
        box.setSelection(3, 2); // "50"
        // The comma at index 2 lies outside the selection, so the typed one is refused and the
        // selection stays; the 7 then replaces "50".
        typeText(&box, QStringLiteral(",7"));
        QCOMPARE(box.text(), QStringLiteral("12,7"));
    }

    // A grid shows amounts with two decimals and a comma, and sorts them by
    // value, not by the shown text ("9,50" < "12345,67").
    void amountsShowWithCommaAndSortByValue()
    {
        // The first number is the amount without its point, the second the count of decimals:
        // 1234567 with 2 is 12345.67, and 95 with 1 is 9.5, shown as "9,50".
        const QVariant big = QVariant::fromValue(Decimal(1234567, 2));
        const QVariant small = QVariant::fromValue(Decimal(95, 1));
        QCOMPARE(ListModel::valueData(big, Qt::DisplayRole).toString(), QStringLiteral("12345,67"));
        QCOMPARE(ListModel::valueData(small, Qt::DisplayRole).toString(), QStringLiteral("9,50"));
        QVERIFY(ListModel::valueData(small, ListModel::SortRole).toDouble()
                < ListModel::valueData(big, ListModel::SortRole).toDouble());
    }
};

// Makes the QApplication that the windows need and runs the slots above.
QTEST_MAIN(TestListWindow)
#include "test_listwindow.moc"
