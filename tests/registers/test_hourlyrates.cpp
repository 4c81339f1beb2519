// The ten standing hourly rates of the fixed fee.
#include "otherworkstation.h"
#include "registersfixture.h"
#include "db/concurrentchange.h"
#include "registers/tstawkiopstal.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

// Drives the rates window against a database that the fixture sets up afresh for a test. A typical
// test prepares STAWKI_GODZ, calls open(), types into the boxes, clicks a button, and then
// compares the stored rows, the message boxes and the window itself. Boxes are indexed from 0 and
// keys from 1, so kw[7] belongs to ID_STAWKI 8; the first five rows carry TYPG 1 and the last five
// TYPG 2. A successful save or a close destroys the window, while a refused save leaves it open
// with the typed texts.
class TestHourlyRates : public QObject
{
    Q_OBJECT

    std::unique_ptr<RegistersFixture> fx;
    // Turns null by itself when the window is destroyed, and the tests take that as the sign that
    // it has closed. It also lets cleanup() delete a window that a test left open, and do nothing
    // when it is already gone.
    QPointer<TStawkiOpStal> window;

    // Can be called twice in one test, once the earlier window has closed: the second window reads
    // the rows anew, so it shows what was really stored.
    void open()
    {
        window = new TStawkiOpStal;
        window->show();
        QVERIFY(window->isVisible());
    }
    // Gives one string per row, with the columns joined by '|'. Ordering by the key lets a test
    // address a row by position: at(4) is ID_STAWKI 5 as long as no row is missing.
    QStringList standingRows()
    {
        return fx->rows("SELECT ID_STAWKI, ID_MIESIACP, KWOTA, OD_GODZ, DO_GODZ, TYPG FROM STAWKI_GODZ "
                        "ORDER BY ID_STAWKI");
    }

private slots:
    // Qt Test runs this before each test function, and again for each of its data rows, so rows
    // written by one case never reach the next.
    void init() { fx = std::make_unique<RegistersFixture>(); }
    void cleanup()
    {
        // The window goes before the fixture, so that the main form and the database it was opened
        // against still exist while it is destroyed.
        delete window;
        fx.reset();
    }

    void freshDatabaseShowsZerosAndSavesAllTen()
    {
        open();
        QCOMPARE(window->windowTitle(), QString("Stawki godzinowe opłaty stałej"));
        QCOMPARE(fx->main->dialogOpen, quint8(1));
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(window->kw[i]->text(), QString("0,00"));
            QCOMPARE(window->kw[i]->objectName(), QStringLiteral("kw%1").arg(i + 1));
            // The captions start again at the second group: i = 5 gives "Stawka 1" and i = 9 gives
            // "Stawka 5", while the object names run on from kw1 to kw10.
            QCOMPARE(window->rowLabel[i]->text(), QStringLiteral("Stawka %1").arg(i % 5 + 1));
        }
        QCOMPARE(window->kw[0]->maxLength(), 5);
        QCOMPARE(window->kw[5]->maxLength(), 5);
        QCOMPARE(window->od[9]->maxLength(), 5);
        QCOMPARE(window->kw[6]->toolTip(),
                 QString("Kwota stawki 2. Przecinek jako separator dziesiętny (może być 2 lub 2,00)"));
        QVERIFY(window->ZapiszBut->isEnabled());
        window->od[0]->setText("7:00");
        window->do_[0]->setText("12:30");
        window->ZapiszBut->click();
        // The window is not destroyed within the click, so the test has to keep the event loop
        // running until the pointer turns null. A plain QVERIFY could look too early.
        QTRY_VERIFY(window.isNull());
        QCOMPARE(fx->main->dialogOpen, quint8(0));
        const QStringList rows = standingRows();
        QCOMPARE(rows.size(), 10);
        QCOMPARE(rows.first(), QString("1|0|0.00|7:00|12:30|1"));
        // Untouched rows are written as well: the amount 0,00 is stored as 0.00, and the hours
        // keep their placeholder as ordinary text.
        QCOMPARE(rows.at(4), QString("5|0|0.00|__,__|__,__|1"));
        QCOMPARE(rows.at(5), QString("6|0|0.00|__,__|__,__|2"));
        QCOMPARE(rows.last(), QString("10|0|0.00|__,__|__,__|2"));
    }

    // The column keeps two decimals in 16 bits: 327,67 is the most it holds.
    void amountLimit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // An empty message in this table marks the one case that must be saved; the others give
        // the exact text expected in the box.
        QTest::newRow("too large") << "350,5"
                                   << "Pole „Stawka 1 (Przedszkole)”: liczba 350,5 jest za duża. Największa wartość "
                                      "tego pola to 327,67.";
        // Rounded to two decimals this would be 327,68, one hundredth above the limit, so it is
        // refused although it is less than a hundredth over. The message quotes the number as
        // typed, not as rounded.
        QTest::newRow("rounds beyond the largest") << "327,675"
                                   << "Pole „Stawka 1 (Przedszkole)”: liczba 327,675 jest za duża. Największa "
                                      "wartość tego pola to 327,67.";
        QTest::newRow("too small") << "-400"
                                   << "Pole „Stawka 1 (Przedszkole)”: liczba -400 jest za mała. Najmniejsza wartość "
                                      "tego pola to -327,67.";
        QTest::newRow("the largest") << "327,67" << "";
    }
    void amountLimit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const QStringList before = standingRows();
        open();
        // The box normally takes 5 characters, and setText() cuts longer text to the limit.
        // "327,67" has 6 and "327,675" has 7, so without this the limit itself could not be typed
        // in.
        window->kw[0]->setMaxLength(10);
        window->kw[0]->setText(typed);
        window->ZapiszBut->click();
        if (message.isEmpty()) {
            QTRY_VERIFY(window.isNull());
            QCOMPARE(fx->scalar("SELECT KWOTA FROM STAWKI_GODZ WHERE ID_STAWKI=1"), QString("327.67"));
            return;
        }
        QCOMPARE(fx->boxes->texts(), QStringList{message});
        QCOMPARE(fx->boxes->lastCaption(), QString("Błąd"));
        QVERIFY(window->isVisible());
        QCOMPARE(window->kw[0]->text(), typed);
        QCOMPARE(standingRows(), before);
    }

    void amountEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shownAgain");
        // Each row follows one amount on its way through the database: "2" is stored as 2.00 and
        // comes back as "2,00". Comma and point are both accepted on input, the column reads back
        // with a point, and the window shows a comma.
        QTest::newRow("decimal comma") << "4,5" << "4.50" << "4,50";
        QTest::newRow("whole") << "2" << "2.00" << "2,00";
        QTest::newRow("decimal point") << "3.25" << "3.25" << "3,25";
        // A cleared box counts as zero, unlike the placeholder "__,__", which is refused as no
        // number.
        QTest::newRow("emptied") << "" << "0.00" << "0,00";
    }
    void amountEntry()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, shownAgain);
        open();
        window->kw[7]->setText(typed);
        QPointer<QLineEdit> box = window->kw[7];
        window->ZapiszBut->click();
        QTRY_VERIFY(window.isNull());
        QCOMPARE(fx->scalar("SELECT KWOTA FROM STAWKI_GODZ WHERE ID_STAWKI=8"), stored);
        open();
        QCOMPARE(window->kw[7]->text(), shownAgain);
        QVERIFY(fx->boxes->shown.isEmpty());
    }

    void aBadAmountWritesNothingAndKeepsTheInput_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("placeholder left") << "__,__" << "Pole „Stawka 2 (Żłobek)”: '__,__' nie jest poprawną liczbą.";
        QTest::newRow("separator alone") << "," << "Pole „Stawka 2 (Żłobek)”: ',' nie jest poprawną liczbą.";
        // A null message means that the wording is not compared for this case, since amountLimit()
        // checks it. The single box and its caption are still required.
        QTest::newRow("too large for the column") << "400" << QString();
    }
    void aBadAmountWritesNothingAndKeepsTheInput()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const QStringList before = standingRows();
        open();
        // A valid amount in an earlier box than the bad one. If the save wrote row 1 before it
        // reached the seventh box, the comparison with the rows read beforehand would show it.
        window->kw[0]->setText("5,5");
        window->od[1]->setText("8.00");
        window->kw[6]->setText(typed);
        window->ZapiszBut->click();
        QVERIFY(!window.isNull());
        QVERIFY(window->isVisible());
        QCOMPARE(fx->boxes->shown.size(), 1);
        QCOMPARE(fx->boxes->lastCaption(), QString("Błąd"));
        if (!message.isEmpty())
            QCOMPARE(fx->boxes->lastText(), message);
        QCOMPARE(window->kw[6]->text(), typed);
        QCOMPARE(window->kw[0]->text(), QString("5,5"));
        QCOMPARE(standingRows(), before);
        // Nothing of the save is left for the next commit of another window.
        DB->commitWork();
        // An update left pending in the shared transaction would have been made permanent by that
        // commit, and would show up here.
        QCOMPARE(standingRows(), before);
        QCOMPARE(fx->main->dialogOpen, quint8(1));
    }

    void anHourlyMonthMakesTheRatesReadOnly_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("kindergarten month") << 1;
        QTest::newRow("nursery month") << 2;
    }
    // The '0' month comes first and must leave saving enabled; the '1' month is then added beside
    // it and must disable it. One such month of either type is enough for the whole window: the
    // nursery case also blocks the first rate, which has TYPG 1.
    void anHourlyMonthMakesTheRatesReadOnly()
    {
        QFETCH(int, type);
        fx->exec({QStringLiteral("INSERT INTO MIESIACP (ID_MIESIACP, MIESIAC, ROK, TYPG, STALAGODZ) "
                                 "VALUES (30, 9, 2026, %1, '0')").arg(type)});
        open();
        QVERIFY(window->ZapiszBut->isEnabled());
        window->ZamknijBut->click();
        QTRY_VERIFY(window.isNull());
        fx->exec({QStringLiteral("INSERT INTO MIESIACP (ID_MIESIACP, MIESIAC, ROK, TYPG, STALAGODZ) "
                                 "VALUES (31, 10, 2026, %1, '1')").arg(type)});
        open();
        QVERIFY(!window->ZapiszBut->isEnabled());
        // setText() works on a read-only edit too, and click() does nothing on a disabled button.
        // So the stored 0.00 shows that the disabled button really keeps the new text from being
        // saved.
        window->kw[0]->setText("9");
        window->ZapiszBut->click();
        QCOMPARE(fx->scalar("SELECT KWOTA FROM STAWKI_GODZ WHERE ID_STAWKI=1"), QString("0.00"));
        window->ZamknijBut->click();
        QTRY_VERIFY(window.isNull());
        QCOMPARE(fx->main->dialogOpen, quint8(0));
    }

    void ratesAnotherWorkstationChangedAreNotOverwritten_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("refused");
        QTest::newRow("nobody") << "" << false;
        // Rows 9 and 4 are not the ones edited below, which are 1 and 3. The refusal therefore has
        // to come from comparing the whole set of rates, not just the boxes the user changed.
        QTest::newRow("an amount") << "UPDATE STAWKI_GODZ SET KWOTA=2.5 WHERE ID_STAWKI=9" << true;
        QTest::newRow("a rate removed") << "DELETE FROM STAWKI_GODZ WHERE ID_STAWKI=4" << true;
        QTest::newRow("a missing rate written") << "INSERT INTO STAWKI_GODZ (ID_STAWKI, ID_MIESIACP, KWOTA) "
                                                   "VALUES (3, 0, 1)" << true;
    }
    void ratesAnotherWorkstationChangedAreNotOverwritten()
    {
        QFETCH(QString, other);
        QFETCH(bool, refused);
        // Rate 3 is removed before the window opens, so the last case can have it appear in the
        // meantime. A row that was absent when the window read the table counts as a change too.
        fx->exec({"DELETE FROM STAWKI_GODZ WHERE ID_STAWKI = 3"});
        OtherWorkstation workstation(fx->tdb->path());
        open();
        // The other commit must come after open(): the window has read its rows by then, and they
        // are now out of date. Committed earlier, the change would simply be loaded and nothing
        // would be refused.
        if (!other.isEmpty())
            workstation.commit({other});
        const QStringList theirs = standingRows();
        window->kw[0]->setText("7");
        window->kw[2]->setText("1"); // the missing rate's box
        window->ZapiszBut->click();
        if (refused) {
            QVERIFY(window->isVisible());
            QCOMPARE(window->kw[0]->text(), QString("7"));
            QCOMPARE(fx->boxes->texts(), QStringList{concurrentChangeText()});
            QCOMPARE(standingRows(), theirs);
        } else {
            QTRY_VERIFY(window.isNull());
            QVERIFY(fx->boxes->shown.isEmpty());
            QCOMPARE(fx->scalar("SELECT KWOTA FROM STAWKI_GODZ WHERE ID_STAWKI=1"), QString("7.00"));
        }
    }

    void missingRowsAreInsertedWithTheirKeys()
    {
        // Leaves a gap in each group, keys 3 and 8, which belong to kw[2] and kw[7]. Row 2 stays,
        // with an hour made of five blanks, to tell an empty stored hour from a missing row.
        fx->exec({"DELETE FROM STAWKI_GODZ WHERE ID_STAWKI IN (3, 8)",
                  "UPDATE STAWKI_GODZ SET KWOTA=1.5, OD_GODZ='     ', DO_GODZ='15:00' WHERE ID_STAWKI=2"});
        open();
        QCOMPARE(window->kw[2]->text(), QString("__,__")); // a missing row keeps the boxes' texts
        QCOMPARE(window->od[2]->text(), QString("__:__"));
        QCOMPARE(window->kw[1]->text(), QString("1,50"));
        QCOMPARE(window->od[1]->text(), QString("__:__")); // blanks: an empty hour
        QCOMPARE(window->do_[1]->text(), QString("15:00"));
        // Both missing rates need an amount before saving, as the "__,__" left in their boxes is
        // not a valid number. The first gets 6 and the second is cleared, which is stored as 0.00.
        window->kw[2]->setText("6");
        window->kw[7]->clear();
        window->ZapiszBut->click();
        QTRY_VERIFY(window.isNull());
        QCOMPARE(fx->rows("SELECT ID_STAWKI, ID_MIESIACP, KWOTA, TYPG FROM STAWKI_GODZ WHERE ID_STAWKI IN (3, 8) "
                          "ORDER BY 1"),
                 QStringList({"3|0|6.00|1", "8|0|0.00|2"}));
    }

    void schoolCaptionsAndSelectAllOnEntry()
    {
        // Set before open(), because the window is created there. Just the group with TYPG 2 is
        // renamed to the school; the other caption stays as it is.
        fx->main->schoolBuild = 1;
        open();
        QCOMPARE(window->GroupZlobek->title(), QString("Szkoła"));
        QCOMPARE(window->GroupPrzedszkole->title(), QString("Przedszkole"));
        QCOMPARE(window->rowLabel[5]->text(), QString("Stawka 1"));
        window->activateWindow();
        // Selecting on entry depends on the edit receiving the focus, which needs an active
        // window.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::mouseClick(window->od[3], Qt::LeftButton);
        QTRY_COMPARE(window->od[3]->selectedText(), QString("__,__"));
        // The typed text replaces the selected placeholder. Without the selection the old five
        // characters would still be in the box, and the comparison with "8:15" would fail.
        typeText(window->od[3], "8:15");
        QCOMPARE(window->od[3]->text(), QString("8:15"));
        QTest::keyClick(window->od[3], Qt::Key_Escape);
        QTRY_VERIFY(window.isNull());
        // Escape closes the window without saving, so the row still holds the placeholder it had
        // in the fresh database.
        QCOMPARE(fx->scalar("SELECT OD_GODZ FROM STAWKI_GODZ WHERE ID_STAWKI=4"), QString("__,__"));
    }
};

QTEST_MAIN(TestHourlyRates)
#include "test_hourlyrates.moc"
