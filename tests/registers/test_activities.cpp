// The catalogue of additional activities with its card, and the activity picker
// with the working list DODTEMP and its limit of ten.
#include "otherworkstation.h"
#include "registersfixture.h"
#include "db/concurrentchange.h"
#include "registers/tadddodatkowe.h"
#include "registers/tdodatkowe.h"
#include "registers/tzdodatkowe.h"
#include "ui/dbgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kPickRow = QStringLiteral("Musisz wybrać pozycję.");
const QString kExists = QStringLiteral("Taki wpis już istnieje.");

// The charge window as the picker sees it; it records the calls in order.
class FakeChargeWindow : public ChargeWindowLink
{
public:
    int monthId() const override { return month; }
    void storeChildBookmark() override { calls << "storeChildBookmark"; }
    void refreshChildList() override { calls << "refreshChildList"; }
    void returnToChildBookmark() override { calls << "returnToChildBookmark"; }
    void sumActivities() override
    {
        // The working list is complete by the time the amount is summed.
        calls << QStringLiteral("sumActivities:%1").arg(DB->Qdodtemp->recordCount());
    }
    void calcTotal() override { calls << "calcTotal"; }
    int month = 0;
    QStringList calls;
};

QStringList gridNames(DbGrid *grid)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->cellText(r, "NAZWA");
    return out;
}

} // namespace

class TestActivities : public QObject
{
    Q_OBJECT

    std::unique_ptr<RegistersFixture> fx;
    std::unique_ptr<FakeChargeWindow> charge;

    // Months of type 1: Nov and Dec 2025, Jan to Mar 2026 (key 15); type 2: Jan 2026 (key 21).
    void seed()
    {
        QStringList s;
        const int months[][4] = {{11, 11, 2025, 1}, {12, 12, 2025, 1}, {13, 1, 2026, 1},
                                 {14, 2, 2026, 1},  {15, 3, 2026, 1},  {21, 1, 2026, 2}};
        for (const auto &m : months)
            s << QStringLiteral("INSERT INTO MIESIACP (ID_MIESIACP, MIESIAC, ROK, TYPG) VALUES (%1, %2, %3, %4)")
                     .arg(m[0]).arg(m[1]).arg(m[2]).arg(m[3]);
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
        fx->exec(s);
    }
    int showCatalogue(int type, std::function<void()> script)
    {
        fx->main->groupType = type;
        fx->onDialog([script](QDialog *) { script(); });
        return showModal(ZDodatkowe);
    }
    // The card's save, run from within the catalogue's script.
    void fillCard(const QString &name, const QString &fee, const QString &deduction)
    {
        AddDodatkowe->EdNazwa->setText(name);
        AddDodatkowe->EdOplata->setText(fee);
        AddDodatkowe->EdOdpis->setText(deduction);
        AddDodatkowe->ZapiszBut->click();
    }
    void cardScript(std::function<void()> script)
    {
        fx->onDialog([script](QDialog *) { script(); });
    }
    int pick(std::function<void()> script)
    {
        fx->onDialog([script](QDialog *) { script(); });
        return showModal(Dodatkowe);
    }

private slots:
    void init()
    {
        fx = std::make_unique<RegistersFixture>();
        charge = std::make_unique<FakeChargeWindow>();
        chargeWindowLink = charge.get();
        seed();
    }
    void cleanup()
    {
        chargeWindowLink = nullptr;
        charge.reset();
        fx.reset();
    }

    void catalogueOpensOnTheLatestMonth()
    {
        showCatalogue(1, [&] {
            QCOMPARE(ZDodatkowe->windowTitle(), QString("Opłaty dodatkowe"));
            QCOMPARE(fx->main->dialogOpen, quint8(1));
            QCOMPARE(ZDodatkowe->EdMiesiac->currentText(), QString("Marzec"));
            QCOMPARE(ZDodatkowe->EdRok->currentText(), QString("2026"));
            QStringList years;
            for (int i = 0; i < ZDodatkowe->EdRok->count(); ++i)
                years << ZDodatkowe->EdRok->itemText(i);
            QCOMPARE(years, QStringList({"2025", "2026", "2027"}));
            QCOMPARE(ZDodatkowe->monthId, 15);
            QCOMPARE(gridNames(ZDodatkowe->SMDBGrid1), QStringList({"Angielski", "Plastyka", "Rytmika"}));
            QCOMPARE(ZDodatkowe->SMDBGrid1->titles(), QStringList({"NAZWA", "OPŁATA", "ODPIS"}));
            QCOMPARE(ZDodatkowe->SMDBGrid1->cellText(0, "OPLATA"), QString("45,50"));
            QCOMPARE(ZDodatkowe->SMDBGrid1->cellText(0, "ODPIS"), QString("2,50"));
            // Another month of the year.
            ZDodatkowe->EdMiesiac->setCurrentIndex(1);
            QCOMPARE(ZDodatkowe->monthId, 14);
            QCOMPARE(gridNames(ZDodatkowe->SMDBGrid1), QStringList{"Rytmika"});
            ZDodatkowe->ZamknijBut->click();
        });
        QCOMPARE(fx->main->dialogOpen, quint8(0));
        QVERIFY(fx->boxes->shown.isEmpty());
    }

    void aMonthNotOpenedYetKeepsItsActivitiesUnderMonthZero()
    {
        showCatalogue(1, [&] {
            ZDodatkowe->EdRok->setCurrentText("2027");
            QCOMPARE(ZDodatkowe->monthId, 0);
            QCOMPARE(gridNames(ZDodatkowe->SMDBGrid1), QStringList{"Robotyka"});
            cardScript([&] {
                QCOMPARE(AddDodatkowe->windowTitle(), QString("Dopisywanie opłat dodatkowych"));
                QCOMPARE(AddDodatkowe->EdOdpis->text(), QString("0"));
                fillCard("Judo", "35,5", "1,25");
                QVERIFY(!AddDodatkowe->isVisible());
            });
            ZDodatkowe->NoweBut->click();
            QCOMPARE(gridNames(ZDodatkowe->SMDBGrid1), QStringList({"Judo", "Robotyka"}));
            ZDodatkowe->ZamknijBut->click();
        });
        QCOMPARE(fx->rows("SELECT NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, ID_POPRZEDNI, ODPIS FROM ZDODATKOWE "
                          "WHERE NAZWA='Judo'"),
                 QStringList{"Judo|35.50|0|0|1|0|null|1.25"});
        QVERIFY(fx->boxes->shown.isEmpty());
    }

    void duplicates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("deduction");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("same as an active one") << "Angielski" << "45,5" << "2,5" << false;
        QTest::newRow("fee written with decimals") << "Angielski" << "45,50" << "2,50" << false;
        QTest::newRow("same as an archived one") << "Basen" << "60" << "0" << false;
        QTest::newRow("same as a removed one") << "Szachy" << "20" << "0" << false;
        QTest::newRow("other name") << "Angielski 2" << "45,5" << "2,5" << true;
        QTest::newRow("other fee") << "Angielski" << "45,51" << "2,5" << true;
        QTest::newRow("other deduction") << "Angielski" << "45,5" << "2,6" << true;
        QTest::newRow("deduction with decimals, same") << "Plastyka" << "10" << "0,1" << false;
        QTest::newRow("deduction with decimals, other") << "Plastyka" << "10" << "0,15" << true;
        QTest::newRow("same as another month's") << "Rytmika" << "28" << "0" << true;
    }
    void duplicates()
    {
        QFETCH(QString, name);
        QFETCH(QString, fee);
        QFETCH(QString, deduction);
        QFETCH(bool, accepted);
        const QString count = QStringLiteral("SELECT COUNT(*) FROM ZDODATKOWE");
        const int before = fx->scalar(count).toInt();
        showCatalogue(1, [&] {
            cardScript([&] {
                fillCard(name, fee, deduction);
                QCOMPARE(AddDodatkowe->isVisible(), !accepted);
            });
            ZDodatkowe->NoweBut->click();
            ZDodatkowe->ZamknijBut->click();
        });
        QCOMPARE(fx->boxes->texts(), accepted ? QStringList() : QStringList{kExists});
        QCOMPARE(fx->scalar(count).toInt(), before + (accepted ? 1 : 0));
    }

    void editingWithoutChangesIsAccepted()
    {
        fx->exec({"UPDATE ZDODATKOWE SET NAZWA='Angielski   ' WHERE ID_ZDODATKOWE=202"});
        showCatalogue(1, [&] {
            QVERIFY(DB->Qdodatkowe->locate("ID_ZDODATKOWE", 202));
            cardScript([&] {
                QCOMPARE(AddDodatkowe->EdNazwa->text(), QString("Angielski")); // blanks trimmed
                QCOMPARE(AddDodatkowe->EdOplata->text(), QString("45,50"));
                QCOMPARE(AddDodatkowe->EdOdpis->text(), QString("2,50"));
                AddDodatkowe->ZapiszBut->click();
                QVERIFY(!AddDodatkowe->isVisible());
            });
            ZDodatkowe->PoprawBut->click();
            QCOMPARE(DB->Qdodatkowe->asInt("ID_ZDODATKOWE"), 202); // back on the edited row
            // Saving it as a copy of another entry of the month is refused.
            QVERIFY(DB->Qdodatkowe->locate("ID_ZDODATKOWE", 202));
            cardScript([&] {
                fillCard("Rytmika", "30", "0");
                QVERIFY(AddDodatkowe->isVisible());
            });
            ZDodatkowe->PoprawBut->click();
            ZDodatkowe->ZamknijBut->click();
        });
        QCOMPARE(fx->boxes->texts(), QStringList{kExists});
        QCOMPARE(fx->rows("SELECT NAZWA, OPLATA, ODPIS, TYPG, ID_MIESIACP FROM ZDODATKOWE WHERE ID_ZDODATKOWE=202"),
                 QStringList{"Angielski|45.50|2.5|1|15"});
    }

    void cardChecksInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("deduction");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << "" << "" << "" << "Musisz wpisać nazwę opłaty dodatkowej.";
        QTest::newRow("no fee") << "Judo" << "" << "" << "Musisz wpisać kwotę za opłaty dodatkowe.";
        QTest::newRow("empty deduction") << "Judo" << "12" << "" << "Pole „Odpis”: '' nie jest poprawną liczbą.";
        QTest::newRow("separator alone") << "Judo" << "," << "0" << "Pole „Opłata”: ',' nie jest poprawną liczbą.";
    }
    void cardChecksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, fee);
        QFETCH(QString, deduction);
        QFETCH(QString, message);
        showCatalogue(1, [&] {
            cardScript([&] {
                fillCard(name, fee, deduction);
                QVERIFY(AddDodatkowe->isVisible());
            });
            ZDodatkowe->NoweBut->click();
            ZDodatkowe->ZamknijBut->click();
        });
        QCOMPARE(fx->boxes->texts(), QStringList{message});
        QCOMPARE(fx->boxes->lastCaption(), QString("Błąd"));
        QCOMPARE(fx->scalar("SELECT COUNT(*) FROM ZDODATKOWE WHERE NAZWA='Judo'"), QString("0"));
    }

    void cardBoxes()
    {
        showCatalogue(1, [&] {
            cardScript([&] {
                QCOMPARE(AddDodatkowe->EdNazwa->maxLength(), 30);
                // The full stop types the decimal comma; a second one and letters are refused.
                typeText(AddDodatkowe->EdOplata, "12.5,0,a");
                QCOMPARE(AddDodatkowe->EdOplata->text(), QString("12,50"));
                AddDodatkowe->ZamknijBut->click();
            });
            ZDodatkowe->NoweBut->click();
            ZDodatkowe->ZamknijBut->click();
        });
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
        const char *const mine = "Nauka|45.50|2.5|0";
        QTest::newRow("card, nobody") << "" << false << false << mine;
        QTest::newRow("card, same values") << "UPDATE ZDODATKOWE SET ODPIS=2.5 WHERE ID_ZDODATKOWE=202" << false
                                           << false << mine;
        QTest::newRow("card, fee") << "UPDATE ZDODATKOWE SET OPLATA=50 WHERE ID_ZDODATKOWE=202" << false << true
                                   << "Angielski|50.00|2.5|0";
        QTest::newRow("card, deduction") << "UPDATE ZDODATKOWE SET ODPIS=0.1 WHERE ID_ZDODATKOWE=202" << false
                                         << true << "Angielski|45.50|0.10000000149011612|0";
        QTest::newRow("card, archived") << "UPDATE ZDODATKOWE SET ARCH=1 WHERE ID_ZDODATKOWE=202" << false << true
                                        << "Angielski|45.50|2.5|1";
        QTest::newRow("archive, nobody") << "" << true << false << "Angielski|45.50|2.5|1";
        QTest::newRow("archive, removed") << "UPDATE ZDODATKOWE SET US=1 WHERE ID_ZDODATKOWE=202" << true << true
                                          << "Angielski|45.50|2.5|0";
    }
    void savesRefuseWhatAnotherWorkstationChanged()
    {
        QFETCH(QString, other);
        QFETCH(bool, archive);
        QFETCH(bool, refused);
        QFETCH(QString, stored);
        OtherWorkstation workstation(fx->tdb->path());
        const auto otherCommits = [&] {
            if (!other.isEmpty())
                workstation.commit({other});
        };
        showCatalogue(1, [&] {
            QVERIFY(DB->Qdodatkowe->locate("ID_ZDODATKOWE", 202));
            if (archive) {
                otherCommits();
                fx->boxes->answer(MsgYes);
                ZDodatkowe->ArchBut->click();
                return;
            }
            cardScript([&] {
                otherCommits();
                AddDodatkowe->EdNazwa->setText("Nauka");
                AddDodatkowe->ZapiszBut->click();
                QCOMPARE(AddDodatkowe->isVisible(), refused);
                QCOMPARE(AddDodatkowe->EdNazwa->text(), QString("Nauka"));
            });
            ZDodatkowe->PoprawBut->click();
        });
        QStringList expected;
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
        showCatalogue(1, [&] {
            ZDodatkowe->EdMiesiac->setCurrentIndex(0); // January: nothing there
            ZDodatkowe->PoprawBut->click();
            ZDodatkowe->ArchBut->click();
            QCOMPARE(fx->boxes->texts(), QStringList({kPickRow, kPickRow}));
            fx->boxes->clear();

            ZDodatkowe->EdMiesiac->setCurrentIndex(2);
            QVERIFY(DB->Qdodatkowe->locate("NAZWA", "Rytmika"));
            fx->boxes->answer(MsgNo);
            ZDodatkowe->ArchBut->click();
            QCOMPARE(gridNames(ZDodatkowe->SMDBGrid1).size(), 3);
            QVERIFY(DB->Qdodatkowe->locate("NAZWA", "Rytmika"));
            fx->boxes->answer(MsgYes);
            ZDodatkowe->ArchBut->click();
            QCOMPARE(fx->boxes->lastText(), QString("Czy na pewno chcesz przenieść wybraną pozycję do archiwum"));
            QCOMPARE(fx->boxes->lastCaption(), QString("Przenoszenie"));
            QCOMPARE(gridNames(ZDodatkowe->SMDBGrid1), QStringList({"Angielski", "Plastyka"}));

            // The archive lists every month of the type.
            ZDodatkowe->EdMiesiac->setCurrentIndex(0);
            ZDodatkowe->CheckArch->click();
            QCOMPARE(gridNames(ZDodatkowe->SMDBGrid1), QStringList({"Basen", "Karate", "Rytmika"}));
            QCOMPARE(ZDodatkowe->ArchBut->text(), QString("Przywróć"));
            QVERIFY(!ZDodatkowe->NoweBut->isEnabled());
            QVERIFY(!ZDodatkowe->PoprawBut->isEnabled());
            QVERIFY(!ZDodatkowe->EdMiesiac->isEnabled()); // the month has no say in the archive
            QVERIFY(!ZDodatkowe->EdRok->isEnabled());
            QVERIFY(DB->Qdodatkowe->locate("NAZWA", "Karate"));
            fx->boxes->answer(MsgYes);
            ZDodatkowe->ArchBut->click();
            QCOMPARE(fx->boxes->lastText(), QString("Czy na pewno chcesz przywrócić wybraną pozycję z archiwum"));
            QCOMPARE(gridNames(ZDodatkowe->SMDBGrid1), QStringList({"Basen", "Rytmika"}));

            // Unticking goes back to the latest month of the type.
            ZDodatkowe->CheckArch->click();
            QCOMPARE(ZDodatkowe->EdMiesiac->currentText(), QString("Marzec"));
            QCOMPARE(ZDodatkowe->ArchBut->text(), QString("Archiwum"));
            QVERIFY(ZDodatkowe->NoweBut->isEnabled());
            QCOMPARE(gridNames(ZDodatkowe->SMDBGrid1), QStringList({"Angielski", "Plastyka"}));
            ZDodatkowe->ZamknijBut->click();
        });
        QCOMPARE(fx->boxes->unanswered, 0);
        QCOMPARE(fx->rows("SELECT ID_ZDODATKOWE, ARCH, ID_MIESIACP FROM ZDODATKOWE WHERE ID_ZDODATKOWE IN (201, 208) "
                          "ORDER BY 1"),
                 QStringList({"201|1|15", "208|0|12"}));
    }

    void aYearThatIsNoNumberLeavesTheList()
    {
        showCatalogue(1, [&] {
            ZDodatkowe->EdRok->setCurrentText("20x6");
            QCOMPARE(fx->boxes->texts(), QStringList{"'20x6' nie jest poprawną liczbą całkowitą."});
            QCOMPARE(ZDodatkowe->monthId, 15);
            QCOMPARE(ZDodatkowe->year, 2026);
            QCOMPARE(gridNames(ZDodatkowe->SMDBGrid1).size(), 3);
            ZDodatkowe->ZamknijBut->click();
        });
    }

    void aCatalogueOfAnotherTypeTakesNothing()
    {
        showCatalogue(-1, [&] {
            QCOMPARE(ZDodatkowe->SMDBGrid1->rowCount(), 0);
            QVERIFY(!ZDodatkowe->NoweBut->isEnabled());
            ZDodatkowe->ZamknijBut->click();
        });
    }

    void pickerLists_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("month");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("type 1, March") << 1 << 15 << QStringList({"Angielski", "Plastyka", "Rytmika"});
        QTest::newRow("type 2") << 2 << 21 << QStringList{"Balet"};
        QTest::newRow("a month not opened") << 1 << 0 << QStringList{"Robotyka"};
        QTest::newRow("employees") << -1 << 15 << QStringList();
    }
    void pickerLists()
    {
        QFETCH(int, type);
        QFETCH(int, month);
        QFETCH(QStringList, expected);
        fx->main->groupType = type;
        charge->month = month;
        pick([&] {
            QCOMPARE(Dodatkowe->windowTitle(), QString("Opłaty dodatkowe"));
            QCOMPARE(gridNames(Dodatkowe->SMDBGrid1), expected);
            QCOMPARE(Dodatkowe->SMDBGrid1->titles(), QStringList({"NAZWA", "OPŁATA"}));
            if (expected.isEmpty()) {
                Dodatkowe->WybierzBut->click();
                QCOMPARE(fx->boxes->texts(), QStringList{kPickRow});
                QVERIFY(Dodatkowe->isVisible());
            }
            Dodatkowe->ZamknijBut->click();
        });
        QCOMPARE(fx->scalar("SELECT COUNT(*) FROM DODTEMP"), QString("0"));
    }

    void pickAddsToTheWorkingListAndRefreshesTheChargeWindow()
    {
        fx->main->groupType = 1;
        fx->main->pickerForCharges = 1;
        fx->main->activityCount = 1;
        charge->month = 15;
        fx->exec({"INSERT INTO DODTEMP (ID_ZDODATKOWE, NAZWA, OPLATA, ODPIS, ID_MIESIACP) VALUES (206, 'Rytmika', 28, 0, 14)"});
        DB->openQuery(DB->Qdodtemp, "SELECT ID_DODTEMP, NAZWA FROM DODTEMP ORDER BY NAZWA");

        // The same activity of another month is another key: it may be added.
        fx->onDialog([&](QDialog *) {
            QVERIFY(DB->Qdodatkowe->locate("ID_ZDODATKOWE", 201));
            Dodatkowe->WybierzBut->click();
            QVERIFY(!Dodatkowe->isVisible());
        });
        QVERIFY(addActivityThroughPicker());
        QVERIFY(fx->boxes->shown.isEmpty());
        QCOMPARE(fx->main->activityCount, 2);
        QCOMPARE(charge->calls, QStringList({"storeChildBookmark", "refreshChildList", "returnToChildBookmark",
                                             "sumActivities:2", "calcTotal"}));
        QCOMPARE(fx->rows("SELECT ID_ZDODATKOWE, NAZWA, OPLATA, ODPIS, ID_MIESIACP, LGODZ, LICZBA_OSOB, RAZEM "
                          "FROM DODTEMP ORDER BY ID_ZDODATKOWE"),
                 QStringList({"201|Rytmika|30.00|0|15|null|null|null", "206|Rytmika|28.00|0|14|null|null|null"}));
        QVERIFY(DB->Qdodtemp->isOpen());

        // Picking one already on the list is refused; "Zamknij" then changes nothing.
        charge->calls.clear();
        fx->onDialog([&](QDialog *) {
            QVERIFY(DB->Qdodatkowe->locate("ID_ZDODATKOWE", 201));
            Dodatkowe->SMDBGrid1->setFocus();
            QTest::keyClick(Dodatkowe->SMDBGrid1, Qt::Key_Return); // as a double click
            QVERIFY(Dodatkowe->isVisible());
            Dodatkowe->ZamknijBut->click();
        });
        addActivityThroughPicker();
        QCOMPARE(fx->boxes->texts(), QStringList{"Ta pozycja została już wprowadzona na listę opłat dodatkowych, "
                                                 "nie może być podwójnie wprowadzona."});
        QCOMPARE(fx->main->activityCount, 2);
        QCOMPARE(charge->calls, QStringList{"storeChildBookmark"});
        QCOMPARE(fx->scalar("SELECT COUNT(*) FROM DODTEMP"), QString("2"));
    }

    void theCardsPickDoesNotRefreshAChargeWindow()
    {
        fx->main->groupType = 1;
        fx->main->pickerForCharges = 0;
        charge->month = 15;
        pick([&] {
            Dodatkowe->WybierzBut->click();
        });
        QCOMPARE(fx->main->activityCount, 1);
        QCOMPARE(fx->scalar("SELECT NAZWA FROM DODTEMP"), QString("Angielski"));
        QVERIFY(charge->calls.isEmpty());
    }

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
        for (int i = 0; i < onList; ++i)
            rows << QStringLiteral("INSERT INTO DODTEMP (ID_ZDODATKOWE, NAZWA, OPLATA) VALUES (%1, 'Z%1', 1)").arg(900 + i);
        fx->exec(rows);
        fx->main->activityCount = onList;
        fx->main->groupType = 1;
        fx->main->pickerForCharges = 1;
        charge->month = 15;
        fx->onDialog([&](QDialog *) { Dodatkowe->WybierzBut->click(); });
        QCOMPARE(addActivityThroughPicker(), opens);
        QCOMPARE(fx->modalShowings, opens ? 1 : 0);
        if (opens) {
            QVERIFY(fx->boxes->shown.isEmpty());
            QCOMPARE(fx->main->activityCount, 10);
            QCOMPARE(fx->scalar("SELECT COUNT(*) FROM DODTEMP"), QString("10"));
        } else {
            QCOMPARE(fx->boxes->texts(), QStringList{"Można dodać tylko 10 zajęć dodatkowych."});
            QCOMPARE(fx->boxes->lastCaption(), QString("Błąd"));
            QCOMPARE(fx->boxes->shown.last().icon, MsgIcon::Warning);
            QVERIFY(charge->calls.isEmpty());
            QCOMPARE(fx->scalar("SELECT COUNT(*) FROM DODTEMP"), QString("10"));
        }
    }
};

QTEST_MAIN(TestActivities)
#include "test_activities.moc"
