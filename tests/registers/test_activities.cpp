// The catalogue of additional activities with its card, and the activity picker
// with the working list DODTEMP and its limit of ten.
#include "gridrows.h"
#include "otherworkstation.h"
#include "registersfixture.h"
#include "data/datamodules.h"
#include "db/concurrentchange.h"
#include "db/tdb.h"
#include "registers/tadddodatkowe.h"
#include "registers/tdodatkowe.h"
#include "registers/tzdodatkowe.h"
#include "ui/dbgrid.h"
#include "ui/listmodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Expected from the catalogue when Popraw or Archiwum is clicked with no row, and from the picker
// when Wybierz is.
const QString kPickRow = QStringLiteral("Musisz wybrać pozycję.");
// Expected whenever the card's save meets an entry with the same name, fee and deduction in the
// month, for a new entry and for an edited one alike.
const QString kExists = QStringLiteral("Taki wpis już istnieje.");

// The charge window as the picker sees it; it records the calls in order.
class FakeChargeWindow : public ChargeWindowLink
{
public:
    // The getters hand back what the test has set. A pick does not raise count, so a test that
    // picks twice sets it by hand: 1 before the first pick, 2 before the second.
    GroupType groupType() const override { return type; }
    int monthId() const override { return month; }
    int activityCount() const override { return count; }
    void storeChildBookmark() override { calls << "storeChildBookmark"; }
    void refreshChildList() override { calls << "refreshChildList"; }
    void returnToChildBookmark() override { calls << "returnToChildBookmark"; }
    // The size of the working list goes into the recorded text, so "sumActivities:2" checks two
    // things at once: the place of the call in the order and that the new row was already on the
    // list.
    void sumActivities() override
    {
        // The working list is complete by the time the amount is summed.
        calls << QStringLiteral("sumActivities:%1").arg(DB->data().activities().workingList().size());
    }
    void calcTotal() override { calls << "calcTotal"; }
    GroupType type = GroupType::Kindergarten;
    int month = 0;
    int count = 0;
    QStringList calls;
};

// Comparing the result with a QStringList checks the order of the rows as well as their presence.
QStringList gridNames(DbGrid *grid)
{
    return gridTexts(grid, QStringLiteral("NAZWA"));
}

// Callers wrap this in QVERIFY, since a miss would let the following button click act on some
// other row.
bool selectNamed(DbGrid *grid, const QString &name)
{
    return selectRowShowing(grid, QStringLiteral("NAZWA"), name);
}

} // namespace

// Drives the catalogue, its card and the picker through the fixture's queue of scripts. Scripts
// run first in, first out, one for each modal showing, so a test queues the card's script inside
// the catalogue's script, just before the click that opens the card. The click returns after the
// card's script has run, and its effects can be checked on the next line. A failing QCOMPARE or
// QVERIFY inside a script leaves that lambda alone; the rest of the test still runs.
class TestActivities : public QObject
{
    Q_OBJECT

    std::unique_ptr<RegistersFixture> fx;
    std::unique_ptr<FakeChargeWindow> charge;
    // The dialogs as they are shown.
    TZDodatkowe *ZDodatkowe = nullptr;
    // Set by cardScript() when the card is shown. The card does not belong to this class, so the
    // pointer is for use inside the card's script.
    TAddDodatkowe *AddDodatkowe = nullptr;
    // Set by pick() to its local picker, or by pickerScript() to the one that
    // addActivityThroughPicker() shows; meant for use while that picker's script runs.
    TDodatkowe *Dodatkowe = nullptr;

    // Months of type 1: Nov and Dec 2025, Jan to Mar 2026 (key 15); type 2: Jan 2026 (key 21).
    void seed()
    {
        QStringList s;
        // Key, month, year, type. March 2026 is the latest month of type 1, which is why key 15 is
        // the catalogue's starting point in the tests below.
        const int months[][4] = {{11, 11, 2025, 1}, {12, 12, 2025, 1}, {13, 1, 2026, 1},
                                 {14, 2, 2026, 1},  {15, 3, 2026, 1},  {21, 1, 2026, 2}};
        for (const auto &m : months)
            s << QStringLiteral("INSERT INTO MIESIACP (ID_MIESIACP, MIESIAC, ROK, TYPG) VALUES (%1, %2, %3, %4)")
                     .arg(m[0]).arg(m[1]).arg(m[2]).arg(m[3]);
        // Values follow the column list of the INSERT below. For type 1 and March, 201, 202 and
        // 209 are listed; each other row is kept out for its own reason: 203 archived, 204
        // removed, 205 of type 2, 206 in February, 207 under month 0, 208 archived in December. A
        // tenth row would break the count of 9 in cardBoxes().
        const char *rows[] = {
            "201, 'Rytmika', 30, 0, 0, 1, 15, 0",  "202, 'Angielski', 45.5, 0, 0, 1, 15, 2.5",
            "203, 'Basen', 60, 1, 0, 1, 15, 0",    "204, 'Szachy', 20, 0, 1, 1, 15, 0",
            "205, 'Balet', 50, 0, 0, 2, 21, 0",    "206, 'Rytmika', 28, 0, 0, 1, 14, 0",
            "207, 'Robotyka', 70, 0, 0, 1, 0, 0",  "208, 'Karate', 40, 1, 0, 1, 12, 0",
            "209, 'Plastyka', 10, 0, 0, 1, 15, 0.1",
        };
        for (const char *r : rows)
            s << QStringLiteral("INSERT INTO ZDODATKOWE (ID_ZDODATKOWE, NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, "
                                "ODPIS) VALUES (%1)").arg(QString::fromUtf8(r));
        // The fixture commits after the inserts, so a second connection to the database sees these
        // rows too.
        fx->exec(s);
    }
    // Builds the catalogue here rather than through the window command, so that ZDodatkowe can
    // point at it. The script has to be queued before showFor(), which shows the dialog and runs
    // it; the returned value is what showFor() gives back after that.
    int showCatalogue(GroupType type, std::function<void()> script)
    {
        TZDodatkowe catalogue(fx->main.get());
        ZDodatkowe = &catalogue;
        fx->onDialog([script](QDialog *) { script(); });
        return catalogue.showFor(type);
    }
    // The card's save, run from within the catalogue's script.
    void fillCard(const QString &name, const QString &fee, const QString &deduction)
    {
        // setText() replaces whatever the card was filled with, so the same helper serves new and
        // edited entries. The caller learns the outcome from the card's visibility: a refused save
        // leaves it open.
        AddDodatkowe->EdNazwa->setText(name);
        AddDodatkowe->EdOplata->setText(fee);
        AddDodatkowe->EdOdpis->setText(deduction);
        AddDodatkowe->ZapiszBut->click();
    }
    // Call this before clicking Nowe or Popraw, as the card is shown and scripted within that
    // click.
    void cardScript(std::function<void()> script)
    {
        fx->onDialog([this, script](QDialog *card) {
            AddDodatkowe = qobject_cast<TAddDodatkowe *>(card);
            // The cast gives null if some other dialog came up. Stopping here keeps the script
            // from using a null card.
            QVERIFY(AddDodatkowe);
            script();
        });
    }
    // The picker as the child card would show it: no charge window to tell.
    int pick(GroupType type, int month, std::function<void()> script, int *countAfter = nullptr)
    {
        // Starts with a count of 0 and no charge window, whatever DODTEMP holds.
        TDodatkowe picker({type, month, 0, nullptr}, fx->main.get());
        Dodatkowe = &picker;
        fx->onDialog([script](QDialog *) { script(); });
        const int result = showModal(&picker);
        // Read while the local picker still exists; callers that do not need the count leave the
        // pointer null.
        if (countAfter)
            *countAfter = picker.activityCount();
        return result;
    }
    // The picker's script, run on the picker that the charge window's "Dodaj" shows.
    void pickerScript(std::function<void()> script)
    {
        // Here the picker is created by addActivityThroughPicker(), so the pointer has to be taken
        // from the dialog shown, unlike in pick().
        fx->onDialog([this, script](QDialog *picker) {
            Dodatkowe = qobject_cast<TDodatkowe *>(picker);
            QVERIFY(Dodatkowe);
            script();
        });
    }

private slots:
    // Qt Test runs this before every test function and every data row, so rows added by one case
    // are not seen by the next.
    void init()
    {
        fx = std::make_unique<RegistersFixture>();
        charge = std::make_unique<FakeChargeWindow>();
        seed();
    }
    // Runs after a failed test as well, so the fixture's destructor takes back the modal runner
    // and the window commands before the next one.
    void cleanup()
    {
        charge.reset();
        fx.reset();
    }

    // The latest month is sought within the type: for type 1 that is March 2026, key 15.
    void catalogueOpensOnTheLatestMonth()
    {
        showCatalogue(GroupType::Kindergarten, [&] {
            QCOMPARE(ZDodatkowe->windowTitle(), QString("Opłaty dodatkowe"));
            // The main window counts as having a dialog open while the catalogue is shown; the
            // value must be back at 0 once showFor() has returned.
            QCOMPARE(fx->main->dialogOpen, quint8(1));
            QCOMPARE(ZDodatkowe->EdMiesiac->currentText(), QString("Marzec"));
            QCOMPARE(ZDodatkowe->EdRok->currentText(), QString("2026"));
            QStringList years;
            for (int i = 0; i < ZDodatkowe->EdRok->count(); ++i)
                years << ZDodatkowe->EdRok->itemText(i);
            // The seed has months in 2025 and 2026; 2027 is offered although no month of it exists
            // yet.
            QCOMPARE(years, QStringList({"2025", "2026", "2027"}));
            QCOMPARE(ZDodatkowe->monthId, 15);
            QCOMPARE(gridNames(ZDodatkowe->SMDBGrid1), QStringList({"Angielski", "Plastyka", "Rytmika"}));
            QCOMPARE(ZDodatkowe->SMDBGrid1->titles(), QStringList({"NAZWA", "OPŁATA", "ODPIS"}));
            // Stored as 45.5 and shown with a decimal comma and two places.
            QCOMPARE(ZDodatkowe->SMDBGrid1->cellText(0, "OPLATA"), QString("45,50"));
            QCOMPARE(ZDodatkowe->SMDBGrid1->cellText(0, "ODPIS"), QString("2,50"));
            // Another month of the year.
            ZDodatkowe->EdMiesiac->setCurrentIndex(1);
            // Index 1 is February, as the box counts from 0. With the year still 2026 that gives
            // key 14, where entry 206 sits, the namesake of 201 in March.
            QCOMPARE(ZDodatkowe->monthId, 14);
            QCOMPARE(gridNames(ZDodatkowe->SMDBGrid1), QStringList{"Rytmika"});
            ZDodatkowe->ZamknijBut->click();
        });
        QCOMPARE(fx->main->dialogOpen, quint8(0));
        QVERIFY(fx->boxes->shown.isEmpty());
    }

    void aMonthNotOpenedYetKeepsItsActivitiesUnderMonthZero()
    {
        showCatalogue(GroupType::Kindergarten, [&] {
            // March stays chosen, and March 2027 has no row in MIESIACP, so the month key falls to
            // 0.
            ZDodatkowe->EdRok->setCurrentText("2027");
            QCOMPARE(ZDodatkowe->monthId, 0);
            QCOMPARE(gridNames(ZDodatkowe->SMDBGrid1), QStringList{"Robotyka"});
            cardScript([&] {
                QCOMPARE(AddDodatkowe->windowTitle(), QString("Dopisywanie opłat dodatkowych"));
                // A new card starts with 0 here because an empty deduction is refused as no
                // number, see cardChecksInOrder_data().
                QCOMPARE(AddDodatkowe->EdOdpis->text(), QString("0"));
                fillCard("Judo", "35,5", "1,25");
                QVERIFY(!AddDodatkowe->isVisible());
            });
            ZDodatkowe->NoweBut->click();
            // The list was read again after the save: Judo appears, and before Robotyka.
            QCOMPARE(gridNames(ZDodatkowe->SMDBGrid1), QStringList({"Judo", "Robotyka"}));
            ZDodatkowe->ZamknijBut->click();
        });
        // The new entry is neither archived nor removed, takes the catalogue's type 1 and month 0,
        // and has no previous entry. The typed commas arrive as decimals: 35,5 reads back as 35.50
        // and 1,25 as 1.25.
        QCOMPARE(fx->rows("SELECT NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, ID_POPRZEDNI, ODPIS FROM ZDODATKOWE "
                          "WHERE NAZWA='Judo'"),
                 QStringList{"Judo|35.50|0|0|1|0|null|1.25"});
        QVERIFY(fx->boxes->shown.isEmpty());
    }

    // Each row is saved as a new entry of March, key 15. An entry counts as a duplicate when name,
    // fee and deduction all agree with one of that month; a difference in one of them is enough to
    // be accepted.
    void duplicates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("deduction");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("same as an active one") << "Angielski" << "45,5" << "2,5" << false;
        // The amounts are compared as numbers, not as typed text: 45,50 equals the stored 45.5.
        QTest::newRow("fee written with decimals") << "Angielski" << "45,50" << "2,50" << false;
        // Being archived (203) or removed (204, next row) hides an entry from the list but still
        // blocks an identical new one.
        QTest::newRow("same as an archived one") << "Basen" << "60" << "0" << false;
        QTest::newRow("same as a removed one") << "Szachy" << "20" << "0" << false;
        QTest::newRow("other name") << "Angielski 2" << "45,5" << "2,5" << true;
        // One hundredth is enough to make another entry.
        QTest::newRow("other fee") << "Angielski" << "45,51" << "2,5" << true;
        QTest::newRow("other deduction") << "Angielski" << "45,5" << "2,6" << true;
        // The column keeps 0.1 as 0.10000000149011612, as a later test shows, so an exact
        // comparison with 0.1 in double precision would miss this duplicate.
        QTest::newRow("deduction with decimals, same") << "Plastyka" << "10" << "0,1" << false;
        QTest::newRow("deduction with decimals, other") << "Plastyka" << "10" << "0,15" << true;
        // Entry 206 has these values but belongs to February, key 14. March has a Rytmika too, at
        // 30, so nothing there matches.
        QTest::newRow("same as another month's") << "Rytmika" << "28" << "0" << true;
    }
    void duplicates()
    {
        QFETCH(QString, name);
        QFETCH(QString, fee);
        QFETCH(QString, deduction);
        QFETCH(bool, accepted);
        const QString count = QStringLiteral("SELECT COUNT(*) FROM ZDODATKOWE");
        // Counts archived and removed rows as well: 9 from the seed, 10 after an accepted save.
        const int before = fx->scalar(count).toInt();
        showCatalogue(GroupType::Kindergarten, [&] {
            cardScript([&] {
                fillCard(name, fee, deduction);
                // An accepted save closes the card; a refused one leaves it open for correction.
                QCOMPARE(AddDodatkowe->isVisible(), !accepted);
            });
            ZDodatkowe->NoweBut->click();
            ZDodatkowe->ZamknijBut->click();
        });
        QCOMPARE(fx->boxes->texts(), accepted ? QStringList() : QStringList{kExists});
        QCOMPARE(fx->scalar(count).toInt(), before + (accepted ? 1 : 0));
    }

    // The duplicate check must leave out the entry being edited, otherwise saving it unchanged
    // would find itself.
    void editingWithoutChangesIsAccepted()
    {
        // Pads the stored name with blanks, so the card has something to trim.
        fx->exec({"UPDATE ZDODATKOWE SET NAZWA='Angielski   ' WHERE ID_ZDODATKOWE=202"});
        showCatalogue(GroupType::Kindergarten, [&] {
            QVERIFY(ZDodatkowe->SMDBGrid1->list()->locateKey(202));
            cardScript([&] {
                QCOMPARE(AddDodatkowe->EdNazwa->text(), QString("Angielski")); // blanks trimmed
                QCOMPARE(AddDodatkowe->EdOplata->text(), QString("45,50"));
                QCOMPARE(AddDodatkowe->EdOdpis->text(), QString("2,50"));
                AddDodatkowe->ZapiszBut->click();
                QVERIFY(!AddDodatkowe->isVisible());
            });
            ZDodatkowe->PoprawBut->click();
            QCOMPARE(ZDodatkowe->SMDBGrid1->list()->currentKey(), qint64(202)); // back on the edited row
            // Saving it as a copy of another entry of the month is refused.
            QVERIFY(ZDodatkowe->SMDBGrid1->list()->locateKey(202));
            // These are the values of 201, which is in the same month as 202.
            cardScript([&] {
                fillCard("Rytmika", "30", "0");
                QVERIFY(AddDodatkowe->isVisible());
            });
            ZDodatkowe->PoprawBut->click();
            ZDodatkowe->ZamknijBut->click();
        });
        QCOMPARE(fx->boxes->texts(), QStringList{kExists});
        // The refused second save changed nothing. rows() trims every field, so this does not tell
        // whether the padding is still stored.
        QCOMPARE(fx->rows("SELECT NAZWA, OPLATA, ODPIS, TYPG, ID_MIESIACP FROM ZDODATKOWE WHERE ID_ZDODATKOWE=202"),
                 QStringList{"Angielski|45.50|2.5|1|15"});
    }

    // Name, fee and deduction are checked in that order, and the first failure ends the save. The
    // first row leaves all three empty and expects the message about the name alone.
    void cardChecksInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("deduction");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << "" << "" << "" << "Musisz wpisać nazwę opłaty dodatkowej.";
        QTest::newRow("no fee") << "Judo" << "" << "" << "Musisz wpisać kwotę za opłaty dodatkowe.";
        // An empty deduction has no message of its own; it fails as a number, with the empty text
        // quoted.
        QTest::newRow("empty deduction") << "Judo" << "12" << "" << "Pole „Odpis”: '' nie jest poprawną liczbą.";
        // A lone comma is not empty, so it passes the check for a missing fee and fails at the
        // conversion.
        QTest::newRow("separator alone") << "Judo" << "," << "0" << "Pole „Opłata”: ',' nie jest poprawną liczbą.";
    }
    void cardChecksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, fee);
        QFETCH(QString, deduction);
        QFETCH(QString, message);
        showCatalogue(GroupType::Kindergarten, [&] {
            cardScript([&] {
                fillCard(name, fee, deduction);
                QVERIFY(AddDodatkowe->isVisible());
            });
            ZDodatkowe->NoweBut->click();
            ZDodatkowe->ZamknijBut->click();
        });
        // Comparing the whole list proves that a single box was shown, not one for each faulty
        // field.
        QCOMPARE(fx->boxes->texts(), QStringList{message});
        QCOMPARE(fx->boxes->lastCaption(), QString("Błąd"));
        QCOMPARE(fx->scalar("SELECT COUNT(*) FROM ZDODATKOWE WHERE NAZWA='Judo'"), QString("0"));
    }

    void cardBoxes()
    {
        showCatalogue(GroupType::Kindergarten, [&] {
            cardScript([&] {
                QCOMPARE(AddDodatkowe->EdNazwa->maxLength(), 30);
                // The full stop types the decimal comma; a second one and letters are refused.
                typeText(AddDodatkowe->EdOplata, "12.5,0,a");
                // Key by key: 12, the full stop becomes a comma, 5, the second comma is dropped,
                // 0, the third comma and the letter are dropped.
                QCOMPARE(AddDodatkowe->EdOplata->text(), QString("12,50"));
                AddDodatkowe->ZamknijBut->click();
            });
            ZDodatkowe->NoweBut->click();
            ZDodatkowe->ZamknijBut->click();
        });
        // The 9 rows of the seed: closing with Zamknij discards what was typed.
        QCOMPARE(fx->scalar("SELECT COUNT(*) FROM ZDODATKOWE"), QString("9"));
    }

    // Another workstation commits a change to the entry while its card (or the
    // catalogue, for archiving) shows it: the save writes nothing and says so.
    void savesRefuseWhatAnotherWorkstationChanged_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("archive"); // archive it from the list instead of editing it
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("stored");
        // The row after this workstation's own save: the new name, with fee, deduction and archive
        // flag as they were.
        const char *const mine = "Nauka|45.50|2.5|0";
        QTest::newRow("card, nobody") << "" << false << false << mine;
        // The other workstation commits an update that leaves the value at 2.5. This is no
        // conflict, so the check goes by values and not by the mere fact of a write.
        QTest::newRow("card, same values") << "UPDATE ZDODATKOWE SET ODPIS=2.5 WHERE ID_ZDODATKOWE=202" << false
                                           << false << mine;
        QTest::newRow("card, fee") << "UPDATE ZDODATKOWE SET OPLATA=50 WHERE ID_ZDODATKOWE=202" << false << true
                                   << "Angielski|50.00|2.5|0";
        // ODPIS holds single precision, so 0.1 reads back as 0.10000000149011612. The name stays
        // Angielski, which shows that nothing of the refused save was written.
        QTest::newRow("card, deduction") << "UPDATE ZDODATKOWE SET ODPIS=0.1 WHERE ID_ZDODATKOWE=202" << false
                                         << true << "Angielski|45.50|0.10000000149011612|0";
        QTest::newRow("card, archived") << "UPDATE ZDODATKOWE SET ARCH=1 WHERE ID_ZDODATKOWE=202" << false << true
                                        << "Angielski|45.50|2.5|1";
        QTest::newRow("archive, nobody") << "" << true << false << "Angielski|45.50|2.5|1";
        // Removed elsewhere while still on the list here: the archive flag must stay 0.
        QTest::newRow("archive, removed") << "UPDATE ZDODATKOWE SET US=1 WHERE ID_ZDODATKOWE=202" << true << true
                                          << "Angielski|45.50|2.5|0";
    }
    void savesRefuseWhatAnotherWorkstationChanged()
    {
        QFETCH(QString, other);
        QFETCH(bool, archive);
        QFETCH(bool, refused);
        QFETCH(QString, stored);
        // Opens the test's own database file a second time, by its path.
        OtherWorkstation workstation(fx->tdb->path());
        // Does nothing for the "nobody" rows, which check that an undisturbed save goes through.
        const auto otherCommits = [&] {
            if (!other.isEmpty())
                workstation.commit({other});
        };
        showCatalogue(GroupType::Kindergarten, [&] {
            QVERIFY(ZDodatkowe->SMDBGrid1->list()->locateKey(202));
            if (archive) {
                // After the list was loaded and before the click, so the catalogue acts on a row
                // that is out of date.
                otherCommits();
                // The answer has to be waiting before the click, as the question is asked within
                // it.
                fx->boxes->answer(MsgYes);
                ZDodatkowe->ArchBut->click();
                return;
            }
            cardScript([&] {
                // The card has already read its values here; committing before it opened would
                // simply show it the new ones.
                otherCommits();
                AddDodatkowe->EdNazwa->setText("Nauka");
                AddDodatkowe->ZapiszBut->click();
                QCOMPARE(AddDodatkowe->isVisible(), refused);
                // After a refusal the typed name is still in the card.
                QCOMPARE(AddDodatkowe->EdNazwa->text(), QString("Nauka"));
            });
            ZDodatkowe->PoprawBut->click();
        });
        QStringList expected;
        // The question comes before the refusal: the conflict is reported after the user has
        // confirmed.
        if (archive)
            expected << "Czy na pewno chcesz przenieść wybraną pozycję do archiwum";
        if (refused)
            expected << concurrentChangeText();
        QCOMPARE(fx->boxes->texts(), expected);
        QCOMPARE(fx->rows("SELECT NAZWA, OPLATA, ODPIS, ARCH FROM ZDODATKOWE WHERE ID_ZDODATKOWE=202"),
                 QStringList{stored});
    }

    void archiveAndRestore()
    {
        showCatalogue(GroupType::Kindergarten, [&] {
            ZDodatkowe->EdMiesiac->setCurrentIndex(0); // January: nothing there
            ZDodatkowe->PoprawBut->click();
            ZDodatkowe->ArchBut->click();
            // One message for Popraw and one for Archiwum; neither opened a card or asked a
            // question.
            QCOMPARE(fx->boxes->texts(), QStringList({kPickRow, kPickRow}));
            fx->boxes->clear();

            ZDodatkowe->EdMiesiac->setCurrentIndex(2);
            QVERIFY(selectNamed(ZDodatkowe->SMDBGrid1, "Rytmika"));
            // Answering No must leave the three rows of March in place.
            fx->boxes->answer(MsgNo);
            ZDodatkowe->ArchBut->click();
            QCOMPARE(gridNames(ZDodatkowe->SMDBGrid1).size(), 3);
            QVERIFY(selectNamed(ZDodatkowe->SMDBGrid1, "Rytmika"));
            fx->boxes->answer(MsgYes);
            ZDodatkowe->ArchBut->click();
            QCOMPARE(fx->boxes->lastText(), QString("Czy na pewno chcesz przenieść wybraną pozycję do archiwum"));
            QCOMPARE(fx->boxes->lastCaption(), QString("Przenoszenie"));
            QCOMPARE(gridNames(ZDodatkowe->SMDBGrid1), QStringList({"Angielski", "Plastyka"}));

            // The archive lists every month of the type.
            ZDodatkowe->EdMiesiac->setCurrentIndex(0);
            // January is chosen at this point and has no entries, yet the archive shows Karate of
            // December beside Basen and Rytmika of March.
            ZDodatkowe->CheckArch->click();
            QCOMPARE(gridNames(ZDodatkowe->SMDBGrid1), QStringList({"Basen", "Karate", "Rytmika"}));
            QCOMPARE(ZDodatkowe->ArchBut->text(), QString("Przywróć"));
            QVERIFY(!ZDodatkowe->NoweBut->isEnabled());
            QVERIFY(!ZDodatkowe->PoprawBut->isEnabled());
            QVERIFY(!ZDodatkowe->EdMiesiac->isEnabled()); // the month has no say in the archive
            QVERIFY(!ZDodatkowe->EdRok->isEnabled());
            QVERIFY(selectNamed(ZDodatkowe->SMDBGrid1, "Karate"));
            fx->boxes->answer(MsgYes);
            ZDodatkowe->ArchBut->click();
            QCOMPARE(fx->boxes->lastText(), QString("Czy na pewno chcesz przywrócić wybraną pozycję z archiwum"));
            QCOMPARE(gridNames(ZDodatkowe->SMDBGrid1), QStringList({"Basen", "Rytmika"}));

            // Unticking goes back to the latest month of the type.
            ZDodatkowe->CheckArch->click();
            // January was chosen before the box was ticked, so the month is sought afresh and not
            // restored.
            QCOMPARE(ZDodatkowe->EdMiesiac->currentText(), QString("Marzec"));
            QCOMPARE(ZDodatkowe->ArchBut->text(), QString("Archiwum"));
            QVERIFY(ZDodatkowe->NoweBut->isEnabled());
            // Karate is active again but belongs to December, so it does not show up in March.
            QCOMPARE(gridNames(ZDodatkowe->SMDBGrid1), QStringList({"Angielski", "Plastyka"}));
            ZDodatkowe->ZamknijBut->click();
        });
        QCOMPARE(fx->boxes->unanswered, 0);
        // Archiving and restoring change the flag and keep the month: 201 stays under 15, 208
        // under 12.
        QCOMPARE(fx->rows("SELECT ID_ZDODATKOWE, ARCH, ID_MIESIACP FROM ZDODATKOWE WHERE ID_ZDODATKOWE IN (201, 208) "
                          "ORDER BY 1"),
                 QStringList({"201|1|15", "208|0|12"}));
    }

    void aYearThatIsNoNumberLeavesTheList()
    {
        showCatalogue(GroupType::Kindergarten, [&] {
            // A text that is not among the items can be set because the year box is editable. The
            // change is handled at once, without leaving the box.
            ZDodatkowe->EdRok->setCurrentText("20x6");
            QCOMPARE(fx->boxes->texts(), QStringList{"'20x6' nie jest poprawną liczbą całkowitą."});
            QCOMPARE(ZDodatkowe->monthId, 15);
            // The last valid year stays in force, and with it the month key and the list.
            QCOMPARE(ZDodatkowe->year, 2026);
            QCOMPARE(gridNames(ZDodatkowe->SMDBGrid1).size(), 3);
            ZDodatkowe->ZamknijBut->click();
        });
    }

    // Employees have no additional activities here: the list is empty and no new entry can be
    // started.
    void aCatalogueOfAnotherTypeTakesNothing()
    {
        showCatalogue(GroupType::Employees, [&] {
            QCOMPARE(ZDodatkowe->SMDBGrid1->rowCount(), 0);
            QVERIFY(!ZDodatkowe->NoweBut->isEnabled());
            ZDodatkowe->ZamknijBut->click();
        });
    }

    void pickerLists_data()
    {
        QTest::addColumn<GroupType>("type");
        QTest::addColumn<int>("month");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("type 1, March") << GroupType::Kindergarten << 15
                                       << QStringList({"Angielski", "Plastyka", "Rytmika"});
        QTest::newRow("type 2") << GroupType::Nursery << 21 << QStringList{"Balet"};
        QTest::newRow("a month not opened") << GroupType::Kindergarten << 0 << QStringList{"Robotyka"};
        // Month 15 does have entries of type 1; the list stays empty because the type decides as
        // well.
        QTest::newRow("employees") << GroupType::Employees << 15 << QStringList();
    }
    void pickerLists()
    {
        QFETCH(GroupType, type);
        QFETCH(int, month);
        QFETCH(QStringList, expected);
        pick(type, month, [&] {
            QCOMPARE(Dodatkowe->windowTitle(), QString("Opłaty dodatkowe"));
            QCOMPARE(gridNames(Dodatkowe->SMDBGrid1), expected);
            // Unlike the catalogue, the picker shows no deduction, though a pick carries it into
            // DODTEMP.
            QCOMPARE(Dodatkowe->SMDBGrid1->titles(), QStringList({"NAZWA", "OPŁATA"}));
            if (expected.isEmpty()) {
                Dodatkowe->WybierzBut->click();
                QCOMPARE(fx->boxes->texts(), QStringList{kPickRow});
                QVERIFY(Dodatkowe->isVisible());
            }
            Dodatkowe->ZamknijBut->click();
        });
        // Opening and closing the picker, or clicking Wybierz without a row, adds nothing to the
        // working list.
        QCOMPARE(fx->scalar("SELECT COUNT(*) FROM DODTEMP"), QString("0"));
    }

    void pickAddsToTheWorkingListAndRefreshesTheChargeWindow()
    {
        charge->type = GroupType::Kindergarten;
        // Agrees with the one row put into DODTEMP below; the picker counts on from this number.
        charge->count = 1;
        charge->month = 15;
        fx->exec({"INSERT INTO DODTEMP (ID_ZDODATKOWE, NAZWA, OPLATA, ODPIS, ID_MIESIACP) VALUES (206, 'Rytmika', 28, "
                  "0, 14)"});

        // The same activity of another month is another key: it may be added.
        pickerScript([&] {
            QVERIFY(Dodatkowe->SMDBGrid1->list()->locateKey(201));
            Dodatkowe->WybierzBut->click();
            QVERIFY(!Dodatkowe->isVisible());
            // The count of 1 from the charge window, plus this pick.
            QCOMPARE(Dodatkowe->activityCount(), 2);
        });
        QVERIFY(addActivityThroughPicker(*charge));
        QVERIFY(fx->boxes->shown.isEmpty());
        // The bookmark is stored before the list is read again and returned to afterwards; the sum
        // follows with both rows on the list, and the total comes last.
        QCOMPARE(charge->calls, QStringList({"storeChildBookmark", "refreshChildList", "returnToChildBookmark",
                                             "sumActivities:2", "calcTotal"}));
        // The pick copies key, name, fee, deduction and month; hours, number of persons and amount
        // stay null.
        QCOMPARE(fx->rows("SELECT ID_ZDODATKOWE, NAZWA, OPLATA, ODPIS, ID_MIESIACP, LGODZ, LICZBA_OSOB, RAZEM "
                          "FROM DODTEMP ORDER BY ID_ZDODATKOWE"),
                 QStringList({"201|Rytmika|30.00|0|15|null|null|null", "206|Rytmika|28.00|0|14|null|null|null"}));

        // Picking one already on the list is refused; "Zamknij" then changes nothing.
        charge->calls.clear();
        charge->count = 2;
        pickerScript([&] {
            QVERIFY(Dodatkowe->SMDBGrid1->list()->locateKey(201));
            Dodatkowe->SMDBGrid1->setFocus();
            QTest::keyClick(Dodatkowe->SMDBGrid1, Qt::Key_Return); // as a double click
            QVERIFY(Dodatkowe->isVisible());
            // A refused duplicate leaves the picker open and the count unchanged.
            QCOMPARE(Dodatkowe->activityCount(), 2);
            Dodatkowe->ZamknijBut->click();
        });
        addActivityThroughPicker(*charge);
        QCOMPARE(fx->boxes->texts(), QStringList{"Ta pozycja została już wprowadzona na listę opłat dodatkowych, "
                                                 "nie może być podwójnie wprowadzona."});
        // The bookmark is stored before the picker is shown; the other calls follow a pick and are
        // missing here.
        QCOMPARE(charge->calls, QStringList{"storeChildBookmark"});
        QCOMPARE(fx->scalar("SELECT COUNT(*) FROM DODTEMP"), QString("2"));
    }

    void theCardsPickDoesNotRefreshAChargeWindow()
    {
        int count = 0;
        // No row is located first: the picker opens on its first row, Angielski.
        pick(
            GroupType::Kindergarten, 15, [&] { Dodatkowe->WybierzBut->click(); }, &count);
        QCOMPARE(count, 1);
        QCOMPARE(fx->scalar("SELECT NAZWA FROM DODTEMP"), QString("Angielski"));
        // The fake window exists but was not handed to the picker, so it must not hear of the
        // pick.
        QVERIFY(charge->calls.isEmpty());
    }

    // Both sides of the limit: with nine the picker opens and the pick makes ten, with ten it is
    // not shown at all.
    void theLimitOfTen_data()
    {
        QTest::addColumn<int>("onList");
        QTest::addColumn<bool>("opens");
        QTest::newRow("nine") << 9 << true;
        QTest::newRow("ten") << 10 << false;
    }
    void theLimitOfTen()
    {
        QFETCH(int, onList);
        QFETCH(bool, opens);
        QStringList rows;
        // Keys from 900 keep clear of the seed's 201 to 209, so the pick cannot be refused as a
        // duplicate. Both %1 take the same number, as in 900 and 'Z900'.
        for (int i = 0; i < onList; ++i)
            rows << QStringLiteral("INSERT INTO DODTEMP (ID_ZDODATKOWE, NAZWA, OPLATA) VALUES (%1, 'Z%1', 1)").arg(900 + i);
        fx->exec(rows);
        // Set to the number of rows in DODTEMP, so the count and the table agree.
        charge->count = onList;
        charge->type = GroupType::Kindergarten;
        charge->month = 15;
        int countAfter = 0;
        // With ten on the list this script stays in the queue unused, and countAfter keeps its 0.
        pickerScript([&] {
            Dodatkowe->WybierzBut->click();
            countAfter = Dodatkowe->activityCount();
        });
        QCOMPARE(addActivityThroughPicker(*charge), opens);
        QCOMPARE(fx->modalShowings, opens ? 1 : 0);
        if (opens) {
            QVERIFY(fx->boxes->shown.isEmpty());
            QCOMPARE(countAfter, 10);
            QCOMPARE(fx->scalar("SELECT COUNT(*) FROM DODTEMP"), QString("10"));
        } else {
            QCOMPARE(fx->boxes->texts(), QStringList{"Można dodać tylko 10 zajęć dodatkowych."});
            QCOMPARE(fx->boxes->lastCaption(), QString("Błąd"));
            QCOMPARE(fx->boxes->shown.last().icon, MsgIcon::Warning);
            // The refusal comes before the first call to the charge window; not even the bookmark
            // is stored.
            QVERIFY(charge->calls.isEmpty());
            QCOMPARE(fx->scalar("SELECT COUNT(*) FROM DODTEMP"), QString("10"));
        }
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestActivities)
#include "test_activities.moc"
