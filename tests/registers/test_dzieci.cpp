// The children list and the child card driven as the office would use them.
#include "pdftext.h"
#include "otherworkstation.h"
#include "personrows.h"
#include "scriptedmessages.h"
#include "tempdatabase.h"
#include "testmain.h"
#include "typetext.h"
#include "core/clock.h"
#include "registers/tadddzieci.h"
#include "registers/tdzieci.h"
#include "registers/tgrupa.h"
#include "ui/dbgrid.h"
#include "ui/grouptypeboxes.h"
#include "ui/modal.h"
#include "ui/reportpreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

namespace {

const QString kAllDayMessage =
    QStringLiteral("Musisz wpisać procent zwolnienia z całodziennego wyżywienia (MOPS), pole nie może zostać puste.");

} // namespace

// Test class for the children list and the child card. Each test starts with an empty set of
// children in a temporary database, works the real widgets by clicks and typed text, then reads
// the tables back by SQL. Message boxes are recorded instead of shown, so a test can check both
// the exact texts and that nothing else was said.
class TestDzieci : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDatabase> tdb;
    // Records every message in `shown` and replies to questions with what `answer()` was given
    // beforehand. A test must therefore give its answer before the click that raises the question.
    std::unique_ptr<ScriptedMessages> boxes;
    std::unique_ptr<TestMain> main;
    // The list is owned by the main window once shown and may be deleted during a test, so only a
    // guarded pointer is held. It turns null by itself, which cardSurvivesItsListClosing relies
    // on.
    QPointer<TDzieci> list;
    // A name that matches no row makes the chooser close without a pick, which is how a test plays
    // the user who changes their mind.
    QString groupToPick; // the group the chooser picks when it is shown
    GroupPickMode lastPickMode = GroupPickMode::ForChildCard; // of the chooser last shown
    // One query shared by all the helpers below. Each call replaces the previous result, so a
    // value has to be copied out before the next helper runs.
    std::unique_ptr<Query> ownQuery;

    Query *q() { return ownQuery.get(); }
    // Gives the first column of the first row, or an empty QVariant when nothing was found. After
    // toInt() an absent row and a stored 0 look the same, so tests that need to tell them apart
    // count rows or compare text.
    QVariant scalar(const QString &sql, const QList<QueryValue> &params = {})
    {
        DB->openQuery(q(), sql, params);
        return q()->isEmpty() ? QVariant() : q()->value(0, 0);
    }
    // Commits at once so that the windows under test see the change. A failed QVERIFY here marks
    // the test as failed but returns only from this helper; the calling test goes on to its next
    // line.
    void exec(const QString &sql, const QList<QueryValue> &params = {})
    {
        DB->execQuery(q(), sql, params);
        QVERIFY(DB->commitWork());
    }
    // Returns the key the database gave the group, read from the RETURNING row before the commit.
    // With `arch` 1 the group is archived and should not be offered in the list's group box.
    int addGroup(const QString &name, int type, int arch = 0, const QString &teacher = QString())
    {
        q()->setSql("INSERT INTO GRUPA (NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) VALUES (:N, :O, :T, :P, :A, 0) "
                    "RETURNING ID_GRUPA");
        q()->setParam("N", name);
        q()->setParam("O", "opis " + name);
        q()->setParam("T", type);
        q()->setParam("P", teacher);
        q()->setParam("A", arch);
        q()->exec();
        const int id = int(q()->asInt("ID_GRUPA"));
        DB->commitWork();
        return id;
    }
    // The surname is bound to :N and used three times, so the child and both parents share it.
    // Parent 1 is Maria and parent 2 is Jerzy; the printout test depends on this when it expects
    // the father's name first.
    int addChild(const QString &first, const QString &last, int group, int arch = 0, int us = 0)
    {
        q()->setSql("INSERT INTO DZIECI (IMIE, NAZWISKO, ID_GRUPA, ARCH, US, DATAUR, IMIEOP1, NAZWISKOOP1, "
                    "IMIEOP2, NAZWISKOOP2, ULICA, KOD, MIEJSCOWOSC, MIEJSCEUR) VALUES (:I, :N, :G, :A, :U, "
                    "'2020-05-01', 'Maria', :N, 'Jerzy', :N, 'Polna 1', '00-001', 'Gdynia', 'Gdańsk') "
                    "RETURNING ID_DZIECI");
        q()->setParam("I", first);
        q()->setParam("N", last);
        q()->setParam("G", group);
        q()->setParam("A", arch);
        q()->setParam("U", us);
        q()->exec();
        const int id = int(q()->asInt("ID_DZIECI"));
        DB->commitWork();
        return id;
    }
    int addActivity(const QString &name, int type)
    {
        q()->setSql("INSERT INTO ZDODATKOWE (NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP) VALUES (:N, 25, 0, 0, :T, 0) "
                    "RETURNING ID_ZDODATKOWE");
        q()->setParam("N", name);
        q()->setParam("T", type);
        q()->exec();
        const int id = int(q()->asInt("ID_ZDODATKOWE"));
        DB->commitWork();
        return id;
    }
    // A standing plan with the given activities in the given slots (1-based).
    void addPlan(int child, const QMap<int, int> &slotKeys = {}, const QString &extra = {})
    {
        QString columns = "ID_DZIECI, ZYWIENIE, ZYWIENIEOD, ZYWIENIEDO, ZYWIENIEDOB, S1, S2, O, P, K, GODZINY, "
                          "PROCOPSTAL, PROCOPZYW, ZWOLWYZ, ZOBIAD, ZALL, STAWKA1, STAWKA2, STAWKA3, STAWKA4, STAWKA5, "
                          "STAWKA6, STAWKA7, STAWKA8, KWSTALEJD, DODGODZINY, SG1, SG2, SG3, SG4, SG5";
        // The plan holds combinations the card has to sort out on loading: a meal is set (S2 = 1)
        // while ZYWIENIE is 0, both STAWKA3 and STAWKA7 are 1, and an end date is present while
        // ZYWIENIEDOB is 0. editingChildWithMonthsChangesOnlyWhatIsAllowed checks what the card
        // shows for each of these.
        QString values = ":ID, 0, '2024-09-01', '2025-06-30', 0, 0, 1, 0, 0, 0, 6.5, 80, 50, 2.5, 10, 20, 0, 0, 1, "
                         "0, 0, 0, 1, 0, 2, 1.5, 1.25, 0, 0, 0, 0";
        // Only the slots asked for are named in the INSERT. For {2: 7} this adds the column ZD2
        // and the value 7, and the other ZD columns keep the default of the table.
        for (auto it = slotKeys.cbegin(); it != slotKeys.cend(); ++it) {
            columns += QStringLiteral(", ZD%1").arg(it.key());
            values += QStringLiteral(", %1").arg(it.value());
        }
        exec("INSERT INTO DZIECIMG (" + columns + ") VALUES (" + values + ")", {{"ID", child}});
        if (!extra.isEmpty())
            exec("UPDATE DZIECIMG SET " + extra + " WHERE ID_DZIECI = :ID", {{"ID", child}});
    }
    // Two rows are needed because the child's month carries no group type. DZIECIM says the child
    // is entered in that month, which locks the fee controls; MIESIACP says of which type the
    // month is and whether it is hourly, which decides about the hour boxes.
    void addMonth(int child, int type, int month = 9, int year = 2024, const QString &hourly = "0")
    {
        exec("INSERT INTO DZIECIM (ID_DZIECI, MIESIAC, ROK) VALUES (:ID, :M, :R)",
             {{"ID", child}, {"M", month}, {"R", year}});
        exec("INSERT INTO MIESIACP (MIESIAC, ROK, TYPG, STALAGODZ) VALUES (:M, :R, :T, :S)",
             {{"M", month}, {"R", year}, {"T", type}, {"S", hourly}});
    }
    QStringList listed() const { return personRows(list->SMDBGrid1); }
    QStringList groupBoxItems() const
    {
        QStringList out;
        for (int i = 0; i < list->EdGrupa->count(); ++i)
            out << list->EdGrupa->itemText(i);
        return out;
    }
    bool selectRow(const QString &surname) { return selectPerson(list->SMDBGrid1, surname); }
    // Setting the index in code opens no drop-down, so the close-up handler is called by hand to
    // do what a user's choice would set off. A name missing from the box fails here and leaves the
    // selection alone.
    void chooseGroup(const QString &name)
    {
        const int i = list->EdGrupa->findText(name);
        QVERIFY(i >= 0);
        list->EdGrupa->setCurrentIndex(i);
        list->EdGrupaCloseUp(i);
    }
    // A closed window is deleted later, not during the click. Run this before checking that
    // AddDzieci or the list is gone, or the check may look too early.
    static void settle() { settleDeletes(); }
    // The card is reached through the global AddDzieci, which stays null when the click opened
    // nothing.
    TAddDzieci *openNewCard()
    {
        list->NowyBut->click();
        return AddDzieci;
    }
    // Returns null when no row bears the surname, so callers check the pointer before use. The
    // card opened is for the selected row, and a message may already have been shown during the
    // opening.
    TAddDzieci *openCard(const QString &surname)
    {
        if (!selectRow(surname))
            return nullptr;
        list->PoprawBut->click();
        return AddDzieci;
    }
    // The name must be set before the click: the chooser runs inside it, through the modal runner
    // installed in init(), and is finished when click() returns.
    void pickGroup(TAddDzieci *card, const QString &name)
    {
        groupToPick = name;
        card->AddGrupaBut->click();
    }
    // Fills only the five text boxes that start empty and are required. The percentages and hours
    // have defaults on a new card, and the group is left out on purpose, so a test must still call
    // pickGroup() before a save can pass.
    void fillValid(TAddDzieci *card)
    {
        card->EdImie->setText("Ola");
        card->EdNazwisko->setText("Zając");
        card->EdUlica->setText("Leśna 5");
        card->EdKod->setText("80-001");
        card->EdMiejscowosc->setText("Gdańsk");
    }

private slots:
    void init()
    {
        tdb = std::make_unique<TempDatabase>();
        boxes = std::make_unique<ScriptedMessages>();
        main = std::make_unique<TestMain>();
        // Decides which type box WszyscyBut ticks: with 1 it is the kindergarten one. A test may
        // change it later, as long as it does so before that click.
        main->defaultGroupType = 1;
        main->show();
        ownQuery = std::make_unique<Query>(&DB->IBD, QStringLiteral("test"));
        // The group chooser picks `groupToPick` from all active groups.
        setModalRunner([this](QDialog *d) {
            // Any dialog other than the group chooser is turned down at once without being shown,
            // so no test can hang waiting for a user.
            auto *chooser = qobject_cast<TGrupa *>(d);
            if (!chooser)
                return int(QDialog::Rejected);
            lastPickMode = chooser->mode();
            // Shown without a loop of its own, so the clicks below run straight through.
            // Visibility then tells whether the pick has closed the dialog.
            d->show();
            // Without this the chooser could be limited to kindergarten groups, and a test asking
            // for a group of another type would find no row and end without a pick.
            if (chooser->CheckPrzedsz->isChecked())
                chooser->CheckPrzedsz->click(); // both types
            for (int r = 0; r < chooser->SMDBGrid1->rowCount(); ++r)
                if (chooser->SMDBGrid1->cellText(r, "NAZWA") == groupToPick) {
                    chooser->SMDBGrid1->selectRow(r);
                    chooser->WybierzBut->click();
                    break;
                }
            // Still visible means no row matched. The dialog is closed by its own button, so the
            // caller gets the same result as when a user leaves without choosing.
            if (d->isVisible())
                chooser->ZamknijBut->click();
            return d->result();
        });
        list = new TDzieci;
        Main->showAsMdiChild(list);
    }
    void cleanup()
    {
        // The runner holds `this`, so it is taken away before the members go. The windows are
        // destroyed next, then the query, and the database last, since everything before it may
        // still be using the connection.
        setModalRunner({});
        // An empty date undoes the fixed day set by a test, so it cannot leak into the next one.
        setToday(QDate());
        main.reset();
        ownQuery.reset();
        boxes.reset();
        tdb.reset();
    }

    void listFiltersByTypeGroupAndName()
    {
        // Each of the three children who must not appear fails in a different way: a group key
        // that is not one of those made here, the removed flag and the archive flag. A filter that
        // forgets one of them puts a known name on the list.
        const int kot = addGroup("Kotki", 1);
        const int mis = addGroup("Misie", 1);
        const int zl = addGroup("Biedronki", 2);
        addGroup("Stara", 1, 1);
        addChild("Jan", "Kowalski", kot);
        addChild("Ala", "kozioł", mis);
        addChild("Ewa", "Nowak", zl);
        addChild("Piotr", "Koral", 1);        // an employee
        addChild("Olga", "Kos", kot, 0, 1);   // removed
        addChild("Adam", "Kot", kot, 1, 0);   // archived
        list->WszyscyBut->click();
        QVERIFY(list->CheckPrzedsz->isChecked() && !list->CheckZlobek->isChecked());
        QCOMPARE(list->RodzajGrupy->type(), GroupType::Kindergarten);
        QCOMPARE(listed(), (QStringList{"Kowalski Jan", "kozioł Ala"}));
        // Active groups of both types after the opening set-up.
        QCOMPARE(groupBoxItems(), (QStringList{"Biedronki", "Kotki", "Misie"}));
        // A group of the other type gives an empty list.
        chooseGroup("Biedronki");
        QCOMPARE(listed(), QStringList{});

        // Unticking the last type box also drops the chosen group: Biedronki was selected just
        // before, and the key is 0 afterwards.
        list->CheckPrzedsz->click(); // neither ticked: both types
        QCOMPARE(list->RodzajGrupy->type(), GroupType::All);
        QCOMPARE(list->groupKey(), 0);
        // The database orders by character codes: capitals first.
        QCOMPARE(listed(), (QStringList{"Kowalski Jan", "Nowak Ewa", "kozioł Ala"}));
        // One ticked type narrows the group box as well as the list, unlike the opening state
        // above, where the box offers groups of both types while only kindergarten children are
        // listed.
        list->CheckZlobek->click();
        QCOMPARE(groupBoxItems(), QStringList{"Biedronki"});
        QCOMPARE(listed(), QStringList{"Nowak Ewa"});
        list->CheckZlobek->click();

        QCOMPARE(list->EdWg->currentText(), QStringLiteral("Nazwisko"));
        // The search ignores case: "KO" finds both Kowalski and kozioł. Nowak is in the list
        // before the search and drops out.
        typeText(list->EdSzukaj, "KO");
        QCOMPARE(listed(), (QStringList{"Kowalski Jan", "kozioł Ala"}));
        // Choosing a group clears the search text. If "KO" stayed in force unseen, the user would
        // get a shorter list without knowing why.
        chooseGroup("Misie");
        QCOMPARE(list->EdSzukaj->text(), QString());
        QCOMPARE(listed(), QStringList{"kozioł Ala"});
        list->EdWg->setCurrentIndex(list->EdWg->findText("Imię"));
        typeText(list->EdSzukaj, "a");
        QCOMPARE(listed(), QStringList{"kozioł Ala"});

        list->WszyscyBut->click();
        QCOMPARE(list->groupKey(), 0);
        QVERIFY(list->CheckPrzedsz->isChecked());
        QCOMPARE(listed(), (QStringList{"Kowalski Jan", "kozioł Ala"}));
        QCOMPARE(boxes->shown.size(), 0);
        (void)mis;
    }

    void emptyListRowCommandsAskForARow()
    {
        // No child has been added and the list was never filled, so no row can be current. Each
        // command has to say so by itself, and none may go on to open a card.
        for (QPushButton *b : {list->PoprawBut, list->ZmGrBut, list->ArchBut, list->UsunBut}) {
            boxes->clear();
            b->click();
            QCOMPARE(boxes->texts(), QStringList{"Musisz wybrać pozycję."});
            QCOMPARE(boxes->lastCaption(), QStringLiteral("Błąd"));
        }
        QVERIFY(!AddDzieci);
    }

    void checksInOrder_data()
    {
        // Most rows also empty a box that is checked later, so the message proves the order and
        // not just the check. Row 3, for instance, empties the street and the fixed-fee percent,
        // and only the street may be reported.
        QTest::addColumn<QString>("emptied"); // boxes emptied, comma-separated
        QTest::addColumn<bool>("withGroup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("focus"); // empty: a box the cursor cannot reach
        // The widest case: every required text box is empty and no group is picked, so all twelve
        // boxes and the group would fail. Only the first name may be reported.
        QTest::newRow("1 first name, all empty")
            << "EdImie,EdNazwisko,EdUlica,EdKod,EdMiejscowosc,EdProcentZyw,EdZwolWyz,EdZObiad,EdZAll,EdGodziny,"
               "DodGodziny,EdProcentOp"
            << false << "Musisz wpisać imię." << 0 << "EdImie";
        QTest::newRow("2 surname") << "EdNazwisko,EdUlica" << true << "Musisz wpisać nazwisko." << 0 << "EdNazwisko";
        QTest::newRow("3 street") << "EdUlica,EdProcentOp" << true << "Musisz wpisać ulicę." << 0 << "EdUlica";
        QTest::newRow("4 postcode") << "EdKod" << true << "Musisz wpisać kod." << 0 << "EdKod";
        QTest::newRow("5 town") << "EdMiejscowosc" << true << "Musisz wpisać miejscowość." << 0 << "EdMiejscowosc";
        QTest::newRow("6 meal percent")
            << "EdProcentZyw,EdZAll" << true
            << "Musisz wpisać procent opłaty za wyżywienie, pole nie może zostać puste." << 3 << "EdProcentZyw";
        QTest::newRow("7 meal exemption")
            << "EdZwolWyz" << true << "Musisz wpisać wysokość zwolnienia za wyżywienie, pole nie może zostać puste."
            << 3 << "EdZwolWyz";
        QTest::newRow("8 lunch exemption")
            << "EdZObiad" << true << "Musisz wpisać procent zwolnienia obiadu (MOPS), pole nie może zostać puste."
            << 3 << "EdZObiad";
        // Leaves out the group and the daily hours too, which fixes the place of this check before
        // both of them. The next row keeps the all-day value and shows that the group comes before
        // the hours.
        QTest::newRow("9 all-day exemption") << "EdZAll,EdGodziny" << false << kAllDayMessage << 3 << "EdZAll";
        QTest::newRow("10 group") << "EdGodziny" << false << "Musisz wybrać grupę." << 2 << "EdNazwaG";
        QTest::newRow("11 daily hours") << "EdGodziny,DodGodziny" << true << "Musisz wpisać dzienną liczbę godzin." << 3 << "EdGodziny";
        QTest::newRow("12 extra hours") << "DodGodziny,EdProcentOp" << true
                                        << "Musisz wpisać liczbę godzin dodatkowych." << 3 << "DodGodziny";
        QTest::newRow("13 fixed-fee percent") << "EdProcentOp" << true << "Musisz wpisać procent opłaty stałej." << 3 << "EdProcentOp";
        // Nothing is emptied here; the test types the bad value itself, into the third hour box,
        // which is why the message names rate 3. The same goes for the next row and the debtor
        // box.
        QTest::newRow("not a number") << "" << true << "Pole „Ilość godzin, stawka 3”: 'x' nie jest poprawną liczbą." << 3 << "";
        QTest::newRow("debtor id too long") << "" << true << "Identyfikator dłużnika może mieć najwyżej 16 znaków."
                                            << 0 << "EdDluznik";
    }

    void checksInOrder()
    {
        QFETCH(QString, emptied);
        QFETCH(bool, withGroup);
        QFETCH(QString, message);
        QFETCH(int, page);
        QFETCH(QString, focus);
        addGroup("Kotki", 1);
        list->WszyscyBut->click();
        TAddDzieci *card = openNewCard();
        QVERIFY(card);
        fillValid(card);
        // The group is picked while the card is still complete; the boxes are emptied only
        // afterwards, so the pick cannot refill or disturb what the row wants empty.
        if (withGroup)
            pickGroup(card, "Kotki");
        // Boxes are looked up by object name, so the names in the data rows must match those set
        // on the card. A misspelt one stops the test with that name as its message.
        for (const QString &name : emptied.split(',', Qt::SkipEmptyParts)) {
            auto *box = card->findChild<QLineEdit *>(name);
            QVERIFY2(box, qPrintable(name));
            box->clear();
        }
        if (QString(QTest::currentDataTag()) == "not a number")
            card->godz[2]->setText("x");
        // Seventeen digits once the spaces are dropped, one more than the 16 allowed. The spaces
        // alone would not be enough for a refusal, since the card removes them before saving.
        if (QString(QTest::currentDataTag()) == "debtor id too long")
            card->EdDluznik->setText("1234 5678 9012 3456 7");
        // Page 1 is not the expected page of any row, so ending on the right one proves that the
        // failed check moved there.
        card->PageControl1->setCurrentIndex(1);
        card->ZapiszBut->click();
        // Exactly one message: the checks stop at the first failure instead of reporting them all.
        QCOMPARE(boxes->texts(), QStringList{message});
        QCOMPARE(boxes->lastCaption(), QStringLiteral("Błąd"));
        QCOMPARE(card->PageControl1->currentIndex(), page);
        if (!focus.isEmpty())
            QCOMPARE(card->focusWidget() ? card->focusWidget()->objectName() : QString(), focus);
        QVERIFY(AddDzieci == card); // still open, with what was typed
        // Only the first row empties the first name. In the others it must still be there, so a
        // refused save has not cleared the card.
        QCOMPARE(card->EdImie->text().isEmpty(), emptied.startsWith("EdImie"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM DZIECI").toInt(), 0);
        QCOMPARE(scalar("SELECT COUNT(*) FROM DZIECIMG").toInt(), 0);
    }

    void blanksPassTheChecksAndHiddenBoxesKeepTheFocus()
    {
        // Makes kindergarten groups hourly, so the card shows the hourly panel in place of the
        // daily hours box. It must be set before the card is opened.
        main->hourlyType1 = 1;
        addGroup("Kotki", 1);
        list->WszyscyBut->click();
        TAddDzieci *card = openNewCard();
        fillValid(card);
        pickGroup(card, "Kotki");
        QVERIFY(!card->PanelGodz->isHidden());
        QVERIFY(card->EdGodziny->isHidden());
        // A single space counts as filled. The street is checked before the daily hours, so if
        // blanks were refused the message below would be about the street.
        card->EdUlica->setText(" ");
        // The box is checked even though the user cannot see it. The card still turns to its page,
        // but the cursor cannot be put in a hidden box, so the focus is only required to be
        // somewhere else.
        card->EdGodziny->clear(); // hidden under the hourly panel
        card->EdImie->setFocus();
        card->ZapiszBut->click();
        QCOMPARE(boxes->texts(), QStringList{"Musisz wpisać dzienną liczbę godzin."});
        QCOMPARE(card->PageControl1->currentIndex(), 3);
        QVERIFY(card->focusWidget() != card->EdGodziny);
        QCOMPARE(scalar("SELECT COUNT(*) FROM DZIECI").toInt(), 0);
    }

    void newChildIsSavedOnceWithPlanAndFoundByTheList()
    {
        // The card takes its meal start date from today's date, so the day is fixed before the
        // card opens. The same date is expected on the card and later in ZYWIENIEOD.
        setToday(QDate(2024, 9, 2));
        const int group = addGroup("Kotki", 1, 0, "Pani Ania");
        // Another workstation's child with a larger key must not get this plan.
        exec("INSERT INTO DZIECI (ID_DZIECI, IMIE, NAZWISKO, ID_GRUPA, ARCH, US) VALUES (5000, 'X', 'Obcy', :G, 0, 0)",
             {{"G", group}});
        list->WszyscyBut->click();
        TAddDzieci *card = openNewCard();
        QVERIFY(card);
        QCOMPARE(card->windowTitle(), QStringLiteral("Dodawanie kartoteki dziecka"));
        QCOMPARE(card->LDziecko->text(), QStringLiteral("Imię Nazwisko"));
        QCOMPARE(card->EdProcentZyw->text(), QStringLiteral("100"));
        QCOMPARE(card->EdProcentOp->text(), QStringLiteral("100"));
        QCOMPARE(card->EdGodziny->text(), QStringLiteral("7"));
        QCOMPARE(card->DodGodziny->text(), QStringLiteral("0"));
        // This box ticked means the meals have no end date, which is why the date next to it is
        // locked. Unticking it further down opens the date and is stored as ZYWIENIEDOB 0.
        QVERIFY(card->CheckZywienieB->isChecked() && !card->ZywienieDo->isEnabled());
        QCOMPARE(card->ZywienieOd->date(), QDate(2024, 9, 2));
        QCOMPARE(card->kwStalejD(), -1);
        fillValid(card);
        QCOMPARE(card->LDziecko->text(), QStringLiteral("Ola Zając"));
        card->EdImieop2->setText("Jerzy");
        card->EdUwagiop->setPlainText("alergia");
        card->EdDataur->setText("1.2.2021 r.");
        // Spaces are removed wherever they stand, but the tab is kept: the value stored below is
        // "1234", a tab and "567".
        card->EdDluznik->setText(" 12 34\t5  67 ");
        pickGroup(card, "Kotki");
        QCOMPARE(card->EdNazwaG->text(), QStringLiteral("Kotki"));
        QCOMPARE(card->EdTypG->text(), QStringLiteral("Przedszkole"));
        QCOMPARE(card->EdOpiekunG->text(), QStringLiteral("Pani Ania"));
        // Ticking one meal also ticks the meals box, so the user does not have to set both.
        card->ChO->click();
        QVERIFY(card->CheckZywienie->isChecked());
        card->CheckZywienieB->click();
        QVERIFY(card->ZywienieDo->isEnabled());
        card->ZywienieDo->setDate(QDate(2025, 6, 30));
        // Only one rate may be set. The second click takes the first one back, so STAWKA3 is
        // stored as 1 and STAWKA7 as 0.
        card->Stawka[6]->click();
        card->Stawka[2]->click();
        card->RKwStalejD2->click();
        card->EdZwolWyz->clear();
        // Typed key by key, because the change from point to comma happens while typing. The
        // percent below is set as a whole and keeps its point, and the save must accept both
        // forms.
        typeText(card->EdZwolWyz, "2.5");
        QCOMPARE(card->EdZwolWyz->text(), QStringLiteral("2,5"));
        card->EdProcentOp->setText("12.5"); // pasted with a point
        card->godz[0]->setText("1,5");

        // Must watch before the save is pressed. The signal may come only once despite the two
        // presses, and it carries the key of the new child.
        QSignalSpy closed(card, &TAddDzieci::closed);
        card->ZapiszBut->click();
        card->ZapiszBut->click(); // a second press before the card has gone
        settle();
        QCOMPARE(boxes->texts(), QStringList{});
        QVERIFY(!AddDzieci);
        QCOMPARE(scalar("SELECT COUNT(*) FROM DZIECI WHERE NAZWISKO = 'Zając'").toInt(), 1);
        const int id = scalar("SELECT ID_DZIECI FROM DZIECI WHERE NAZWISKO = 'Zając'").toInt();
        // The new child's key is not the largest in the table. A save that looked up the highest
        // key after the insert would have given the plan to child 5000.
        QVERIFY(id != 5000);
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first().toLongLong(), id);
        QCOMPARE(scalar("SELECT COUNT(*) FROM DZIECIMG WHERE ID_DZIECI = 5000").toInt(), 0);
        QCOMPARE(selectRows("SELECT IMIE, NAZWISKO, ULICA, KOD, MIEJSCOWOSC, DATAUR, IMIEOP2, UWAGIOP, ID_GRUPA, ARCH, "
                            "US, ID_DLUZNIKA FROM DZIECI WHERE ID_DZIECI = " + QString::number(id)),
                 QStringList{"Ola|Zając|Leśna 5|80-001|Gdańsk|1.2.2021 r.|Jerzy|alergia|" + QString::number(group)
                             + "|0|0|1234\t567"});
        // The expected row shows where each step ended up: meals ticked through ChO, the end date
        // in force, 12.5 read from a point, the second radio button stored as 2, and the hour box
        // 1,5 as SG1 1.50.
        QCOMPARE(selectRows("SELECT ZYWIENIE, ZYWIENIEOD, ZYWIENIEDOB, ZYWIENIEDO, S1, S2, O, P, K, GODZINY, "
                            "DODGODZINY, PROCOPSTAL, PROCOPZYW, ZWOLWYZ, ZOBIAD, ZALL, STAWKA3, STAWKA7, KWSTALEJD, "
                            "SG1, SG2 FROM DZIECIMG WHERE ID_DZIECI = " + QString::number(id)),
                 QStringList{"1|2024-09-02|0|2025-06-30|0|0|1|0|0|7.0000|0.00|12.5000|100.0000|2.50|0.0000|0.00|1|0|2|"
                             "1.50|0.00"});
        // A new plan gets 0 in all ten activity slots, not null.
        QCOMPARE(selectRows("SELECT ZD1, ZD2, ZD3, ZD4, ZD5, ZD6, ZD7, ZD8, ZD9, ZD10 FROM DZIECIMG WHERE ID_DZIECI = "
                            + QString::number(id)),
                 QStringList{"0|0|0|0|0|0|0|0|0|0"});
        // The list is back and stands on the new child.
        QCOMPARE(listed(), (QStringList{"Obcy X", "Zając Ola"}));
        QCOMPARE(list->currentKey(), id);
    }

    void failedSaveLeavesNothingAndCanBeRepeated()
    {
        addGroup("Kotki", 1);
        list->WszyscyBut->click();
        TAddDzieci *card = openNewCard();
        fillValid(card);
        pickGroup(card, "Kotki");
        // The text is a proper number, so it passes the card's own checks and fails only when the
        // plan is written. That is the case where the child could be left behind without a plan.
        card->godz[1]->setText("400"); // more than the column holds: refused by the database
        card->ZapiszBut->click();
        QCOMPARE(boxes->shown.size(), 1);
        QCOMPARE(boxes->lastCaption(), QStringLiteral("Błąd"));
        QVERIFY(AddDzieci == card);
        QCOMPARE(card->EdNazwisko->text(), QStringLiteral("Zając"));
        // Pressing save twice must not save twice, yet after a failure the button has to work
        // again, or the user would lose what was typed.
        QVERIFY(card->ZapiszBut->isEnabled());
        // Both tables are empty, so the child and the plan are written as one unit and undone
        // together.
        QCOMPARE(scalar("SELECT COUNT(*) FROM DZIECI").toInt(), 0);
        QCOMPARE(scalar("SELECT COUNT(*) FROM DZIECIMG").toInt(), 0);
        card->godz[1]->setText("2");
        card->ZapiszBut->click();
        settle();
        QVERIFY(!AddDzieci);
        QCOMPARE(scalar("SELECT COUNT(*) FROM DZIECI").toInt(), 1);
        QCOMPARE(scalar("SELECT COUNT(*) FROM DZIECIMG").toInt(), 1);
        QCOMPARE(scalar("SELECT SG2 FROM DZIECIMG").value<Decimal>().toString(), QStringLiteral("2.00"));
    }

    void editingChildWithMonthsChangesOnlyWhatIsAllowed()
    {
        const int group = addGroup("Kotki", 1);
        const int id = addChild("Jan", "Kowalski", group);
        const int tenis = addActivity("Tenis", 1);
        const int angielski = addActivity("Angielski", 1);
        const int balet = addActivity("Balet", 1);
        // The slots are out of name order and have gaps, so the save has something to rearrange:
        // Tenis in 2, Angielski in 5 and Balet in 9.
        addPlan(id, {{2, tenis}, {5, angielski}, {9, balet}});
        addMonth(id, 1);
        // Neither value is touched on the card in this test, so both must come through the save
        // unchanged. The debtor id is shorter than its column, which brings in the padding checked
        // below.
        exec("UPDATE DZIECI SET ID_DLUZNIKA = '12 ', PESEL = '20250101234' WHERE ID_DZIECI = :ID", {{"ID", id}});
        // A picture of every plan column that must not change once the child has a month. SG1, SG2
        // and the activity slots are left out because the save may change those.
        const QStringList planBefore =
            selectRows("SELECT ZYWIENIE, ZYWIENIEOD, ZYWIENIEDO, ZYWIENIEDOB, S1, S2, O, GODZINY, PROCOPSTAL, PROCOPZYW, "
                       "ZWOLWYZ, ZOBIAD, ZALL, STAWKA3, STAWKA7, KWSTALEJD, DODGODZINY FROM DZIECIMG");
        list->WszyscyBut->click();
        TAddDzieci *card = openCard("Kowalski");
        QVERIFY(card);
        QCOMPARE(boxes->lastCaption(), QStringLiteral("Informacja"));
        QCOMPARE(boxes->lastText(),
                 QStringLiteral("Można poprawić tylko niektóre dane tego dziecka, ponieważ te dziecko jest już wpisane "
                                "na listę obecności w dzienniku, informacje o żywieniu i opłatach można zmienić w "
                                "Naliczaniu płatności za odpowiedni miesiąc."));
        QCOMPARE(card->windowTitle(), QStringLiteral("Poprawianie kartoteki dziecka"));
        // The message only informs; the locking is done by disabling the controls, and every one
        // of them has to be covered.
        for (QWidget *w : card->feeControls())
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        // ZYWIENIEDOB 0: the end date shows but stays locked.
        QVERIFY(!card->CheckZywienieB->isChecked() && !card->ZywienieDo->isEnabled());
        // A meal set with ZYWIENIE 0 loads with meals ticked; of two rates the higher stays.
        QVERIFY(card->CheckZywienie->isChecked());
        QVERIFY(!card->Stawka[2]->isChecked() && card->Stawka[6]->isChecked());
        // The stored value counts from 1 and the card from 0, so the plan's 2 is shown as 1. No
        // choice at all is -1 on the card, as a new one shows.
        QCOMPARE(card->kwStalejD(), 1);
        QCOMPARE(card->EdGodziny->text(), QStringLiteral("6,5"));
        QCOMPARE(card->EdZwolWyz->text(), QStringLiteral("2,50"));
        QCOMPARE(card->EdDluznik->text(), QStringLiteral("12").leftJustified(16)); // as stored
        QCOMPARE(card->EdNazwaG->text(), QStringLiteral("Kotki"));
        QCOMPARE(card->activityCount(), 3);
        // While the card is open its activities are kept in the DODTEMP table, and the count on
        // the card must agree with it.
        QCOMPARE(scalar("SELECT COUNT(*) FROM DODTEMP").toInt(), 3);
        // The month added above is not an hourly one, so the hour boxes stay open although the fee
        // controls are locked.
        QVERIFY(card->godz[0]->isEnabled());
        QCOMPARE(card->godz[0]->text(), QStringLiteral("1,25"));

        card->EdImie->setText("Janek");
        card->godz[1]->setText("2");
        card->ZapiszBut->click();
        settle();
        // The only message is still the one from opening the card; the save itself added none.
        QCOMPARE(boxes->shown.size(), 1);
        QVERIFY(!AddDzieci);
        QCOMPARE(selectRows("SELECT IMIE, ARCH, US, ID_DLUZNIKA, PESEL FROM DZIECI WHERE ID_DZIECI = "
                            + QString::number(id)),
                 QStringList{"Janek|0|0|12|20250101234"});
        QCOMPARE(selectRows("SELECT ZYWIENIE, ZYWIENIEOD, ZYWIENIEDO, ZYWIENIEDOB, S1, S2, O, GODZINY, PROCOPSTAL, "
                            "PROCOPZYW, ZWOLWYZ, ZOBIAD, ZALL, STAWKA3, STAWKA7, KWSTALEJD, DODGODZINY FROM DZIECIMG"),
                 planBefore);
        // The activities are packed into the first slots in name order: Angielski, Balet and Tenis
        // go from slots 5, 9 and 2 to 1, 2 and 3, and the rest become 0. SG2 has the new value,
        // while SG1 keeps its 1.25.
        QCOMPARE(selectRows("SELECT SG1, SG2, ZD1, ZD2, ZD3, ZD4, ZD5, ZD6, ZD7, ZD8, ZD9, ZD10 FROM DZIECIMG"),
                 QStringList{QStringLiteral("1.25|2.00|%1|%2|%3|0|0|0|0|0|0|0").arg(angielski).arg(balet).arg(tenis)});
        QCOMPARE(list->currentKey(), id);
    }

    void tenActivitiesAreKeptAndAMissingPlanIsNotCreated()
    {
        const int kot = addGroup("Kotki", 1);
        const int id = addChild("Jan", "Kowalski", kot);
        addChild("Ala", "Adamska", kot); // no standing plan
        QMap<int, int> slotKeys;
        QStringList keysByName;
        for (int n = 1; n <= 10; ++n) {
            // Slot n holds the activity whose name sorts as 11 - n.
            const int key = addActivity(QStringLiteral("Zajęcia %1").arg(QChar('A' + 10 - n)), 1);
            slotKeys.insert(n, key);
            // The names run backwards, from J in slot 1 to A in slot 10, so putting each key in
            // front gives the keys in name order. That is the order the slots must have after the
            // save.
            keysByName.prepend(QString::number(key));
        }
        addPlan(id, slotKeys);
        list->WszyscyBut->click();
        TAddDzieci *card = openCard("Kowalski");
        QVERIFY(card);
        // Ten fills every slot the plan has, so an activity lost or counted twice in loading or
        // saving would show.
        QCOMPARE(card->activityCount(), 10);
        card->ZapiszBut->click();
        settle();
        QVERIFY(!AddDzieci);
        QCOMPARE(selectRows("SELECT ZD1, ZD2, ZD3, ZD4, ZD5, ZD6, ZD7, ZD8, ZD9, ZD10 FROM DZIECIMG"),
                 QStringList{keysByName.join('|')});

        card = openCard("Adamska");
        QVERIFY(card);
        // A child without a standing plan can still be edited. The address is saved and the plan
        // count stays at 1, the row that belongs to Kowalski.
        card->EdUlica->setText("Nowa 2");
        card->ZapiszBut->click();
        settle();
        QVERIFY(!AddDzieci);
        QCOMPARE(scalar("SELECT ULICA FROM DZIECI WHERE NAZWISKO = 'Adamska'").toString(), QStringLiteral("Nowa 2"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM DZIECIMG").toInt(), 1);
    }

    void hourBoxesLockOnlyForAnHourlyMonthOfTheChildsType_data()
    {
        // Both conditions have to hold for a lock: the month is hourly and it is of the child's
        // own group type. The second and third rows each break one of them.
        QTest::addColumn<int>("monthType");
        QTest::addColumn<QString>("hourly");
        QTest::addColumn<bool>("locked");
        QTest::newRow("hourly month of its type") << 1 << "1" << true;
        QTest::newRow("month without hours") << 1 << "0" << false;
        QTest::newRow("hourly month of the other type") << 2 << "1" << false;
    }
    void hourBoxesLockOnlyForAnHourlyMonthOfTheChildsType()
    {
        QFETCH(int, monthType);
        QFETCH(QString, hourly);
        QFETCH(bool, locked);
        const int id = addChild("Jan", "Kowalski", addGroup("Kotki", 1));
        addPlan(id);
        // The child is entered in a month in all three rows, so the fee controls are not what is
        // tested here, only the hour boxes.
        addMonth(id, monthType, 9, 2024, hourly);
        list->WszyscyBut->click();
        TAddDzieci *card = openCard("Kowalski");
        QVERIFY(card);
        for (QLineEdit *box : card->godz)
            QCOMPARE(box->isEnabled(), !locked);
    }

    void hourlyPanelFollowsTheGroupType()
    {
        main->hourlyType1 = 1;
        // Fills five hourly bands of one hour each. For n = 3 the band is 08:00 to 09:00 and
        // Decimal(35, 1) is 3.5, shown on the card as "3,50"; for n = 5 the band ends at 11:00.
        // The rows are updated, so they must already be in the table.
        for (int n = 1; n <= 5; ++n)
            exec("UPDATE STAWKI_GODZ SET OD_GODZ = :O, DO_GODZ = :D, KWOTA = :K, TYPG = 1 WHERE ID_STAWKI = :N",
                 {{"O", QStringLiteral("%1:00").arg(5 + n, 2, 10, QLatin1Char('0'))},
                  {"D", QStringLiteral("%1:00").arg(6 + n, 2, 10, QLatin1Char('0'))},
                  {"K", QVariant::fromValue(Decimal(n * 10 + 5, 1))},
                  {"N", n}});
        // There is no kindergarten group at all. The panel can therefore only come from the type
        // ticked in the list, which a new card follows until a group is picked.
        addGroup("Biedronki", 2);
        list->WszyscyBut->click(); // "Przedszkole" ticked
        TAddDzieci *card = openNewCard();
        QVERIFY(!card->PanelGodz->isHidden());
        QVERIFY(card->EdGodziny->isHidden() && card->DodGodziny->isHidden());
        QCOMPARE(card->od[0]->text(), QStringLiteral("06:00"));
        QCOMPARE(card->do_[4]->text(), QStringLiteral("11:00"));
        QCOMPARE(card->kw[2]->text(), QStringLiteral("3,50"));
        QCOMPARE(card->godz[0]->text(), QStringLiteral("0"));
        QCOMPARE(card->EdGodziny->text(), QStringLiteral("7"));
        // An hour box does not stay empty: clearing it puts "0" back at once.
        card->godz[3]->setText("");
        QCOMPARE(card->godz[3]->text(), QStringLiteral("0"));
        // The nursery type is not hourly here, so the pick swaps the panel for the two ordinary
        // hour boxes on the open card.
        pickGroup(card, "Biedronki");
        QVERIFY(card->PanelGodz->isHidden());
        QVERIFY(!card->EdGodziny->isHidden() && !card->DodGodziny->isHidden());
        QVERIFY(!card->RKwStalejD->isHidden());
    }

    // The card names the group's type as every window does: type 2 by the
    // variant's caption.
    void cardNamesTheTypeByTheVariant_data()
    {
        QTest::addColumn<bool>("school");
        QTest::addColumn<QString>("caption");
        QTest::newRow("nursery") << false << "Żłobek";
        QTest::newRow("school variant") << true << "Szkoła";
    }
    void cardNamesTheTypeByTheVariant()
    {
        QFETCH(bool, school);
        QFETCH(QString, caption);
        // Set after the list was created in init() but before it is filled and the card opens, so
        // the caption has to be worked out when it is needed.
        main->schoolBuild = school;
        // With type 1 the list would show kindergarten children only, and the child of this type 2
        // group could not be selected.
        main->defaultGroupType = 2;
        addChild("Jan", "Kowalski", addGroup("Biedronki", 2));
        list->WszyscyBut->click();
        TAddDzieci *card = openCard("Kowalski");
        QVERIFY(card);
        QCOMPARE(card->EdNazwaG->text(), QStringLiteral("Biedronki"));
        QCOMPARE(card->EdTypG->text(), caption);
        card->ZamknijBut->click();
        settle();
        QVERIFY(!AddDzieci);
    }

    void liveRulesAndNumberEntry()
    {
        TAddDzieci *card = openNewCard();
        card->ChS2->click();
        QVERIFY(card->CheckZywienie->isChecked());
        // The link between a meal and the meals box works one way only: taking the last meal away
        // leaves the meals box ticked.
        card->ChS2->click();
        QVERIFY(card->CheckZywienie->isChecked());
        // The other direction is loose too. The meals box goes off here, comes back with ChK, and
        // is switched off again while ChK stays ticked.
        card->CheckZywienie->click();
        card->ChK->click();
        card->CheckZywienie->click();
        QVERIFY(card->ChK->isChecked());
        card->Stawka[6]->click();
        card->Stawka[2]->click();
        for (int i = 0; i < 8; ++i)
            QCOMPARE(card->Stawka[i]->isChecked(), i == 2);
        // The rates are not quite like radio buttons: clicking the chosen one clears it, so having
        // none is allowed.
        card->Stawka[2]->click();
        for (QCheckBox *s : card->Stawka)
            QVERIFY(!s->isChecked());
        card->EdProcentOp->clear();
        // Only one separator is taken and letters are dropped, so the second comma, the "x" and
        // the point all vanish. In the next entry the first point becomes the comma, the following
        // two separators are ignored and the 2 is added: "1,52".
        typeText(card->EdProcentOp, "1,5,x.");
        QCOMPARE(card->EdProcentOp->text(), QStringLiteral("1,5"));
        card->EdProcentOp->clear();
        typeText(card->EdProcentOp, "1.5.,2");
        QCOMPARE(card->EdProcentOp->text(), QStringLiteral("1,52"));
        card->EdZAll->clear();
        typeText(card->EdZAll, "x"); // this box takes any text; the save reads it
        QCOMPARE(card->EdZAll->text(), QStringLiteral("x"));
    }

    void groupChangeOnTheCardEmptiesTheActivities()
    {
        const int kot = addGroup("Kotki", 1);
        addGroup("Biedronki", 2, 0, "Pani Ewa");
        const int id = addChild("Jan", "Kowalski", kot);
        addPlan(id, {{1, addActivity("Tenis", 1)}, {2, addActivity("Balet", 1)}});
        list->WszyscyBut->click();
        TAddDzieci *card = openCard("Kowalski");
        QCOMPARE(card->activityCount(), 2);
        groupToPick = "nieistniejąca"; // the chooser closed without a pick
        card->AddGrupaBut->click();
        QCOMPARE(card->EdNazwaG->text(), QStringLiteral("Kotki"));
        // Leaving the chooser without a pick keeps both the shown name and the key behind it, and
        // no activities are touched.
        QCOMPARE(card->groupId(), qint64(kot));
        pickGroup(card, "Biedronki");
        QCOMPARE(boxes->lastText(),
                 QStringLiteral("Uwaga został zmieniony rodzaju grupy, jeżeli były przypisane Opłaty dodatkowe do tego "
                                "dziecka, zostaną usunięte, należy przypisać je ponownie."));
        QCOMPARE(card->EdTypG->text(), QStringLiteral("Żłobek"));
        QCOMPARE(card->activityCount(), 0);
        // The working table is emptied as soon as the group type changes, before anything is
        // saved.
        QCOMPARE(scalar("SELECT COUNT(*) FROM DODTEMP").toInt(), 0);
        card->ZapiszBut->click();
        settle();
        QVERIFY(!AddDzieci);
        QCOMPARE(selectRows("SELECT G.NAZWA, P.ZD1, P.ZD2 FROM DZIECI D JOIN GRUPA G ON G.ID_GRUPA = D.ID_GRUPA "
                            "JOIN DZIECIMG P ON P.ID_DZIECI = D.ID_DZIECI"),
                 QStringList{"Biedronki|0|0"});
    }

    void otherGroupTypeSkipsTheChildrenChecks()
    {
        // A third type beside kindergarten and nursery. Its children are saved by other rules,
        // which this test sets down.
        exec("INSERT INTO TYPG (ID_TYPG, NAZWA, DOMYSLNA) VALUES (3, 'Inne', 0)");
        addGroup("Inna", 3);
        list->WszyscyBut->click();
        TAddDzieci *card = openNewCard();
        fillValid(card);
        pickGroup(card, "Inna");
        card->ChS1->click();
        card->ChO->click();
        card->Stawka[1]->click();
        // For a kindergarten child each of these three empty boxes would stop the save with a
        // message of its own. Here the save goes through in silence.
        for (QLineEdit *e : {card->EdGodziny, card->DodGodziny, card->EdProcentOp})
            e->clear();
        card->ZapiszBut->click();
        settle();
        QCOMPARE(boxes->texts(), QStringList{});
        QVERIFY(!AddDzieci);
        // What was clicked or cleared is not always what is stored: S1 and STAWKA2 were ticked but
        // are 0, the emptied daily hours are 7, and the extra hours and the hour boxes are null.
        // The meal O is kept as ticked.
        QCOMPARE(selectRows("SELECT GODZINY, PROCOPSTAL, S1, O, STAWKA2, DODGODZINY, SG1, SG5 FROM DZIECIMG"),
                 QStringList{"7.0000|0.0000|0|1|0|null|null|null"});
    }

    // Another workstation commits a change to the child or the plan after this
    // card loaded it: the save writes nothing, says so and keeps the input.
    void saveRefusesWhatAnotherWorkstationChanged_data()
    {
        // Each row is a statement run on a separate connection while the card is open. Between
        // them they cover a change to either table and a child that no longer exists.
        QTest::addColumn<QString>("theirs");
        QTest::newRow("child") << "UPDATE DZIECI SET MIEJSCOWOSC = 'Sopot'";
        QTest::newRow("plan") << "UPDATE DZIECIMG SET ZOBIAD = 15";
        QTest::newRow("deleted") << "DELETE FROM DZIECI";
    }
    void saveRefusesWhatAnotherWorkstationChanged()
    {
        QFETCH(QString, theirs);
        const int id = addChild("Jan", "Kowalski", addGroup("Kotki", 1));
        addPlan(id);
        list->WszyscyBut->click();
        TAddDzieci *card = openCard("Kowalski");
        QVERIFY(card);
        const QStringList before = selectRows("SELECT * FROM DZIECI") + selectRows("SELECT * FROM DZIECIMG");
        // Ends the transaction on this connection before the other one writes, so that the test's
        // own reads neither stand in its way nor go on showing the old rows.
        DB->commitWork();
        commitOnOtherWorkstation(tdb->path(), theirs);
        const QStringList afterTheirs = selectRows("SELECT * FROM DZIECI") + selectRows("SELECT * FROM DZIECIMG");
        // Guards the test itself: if the other statement had changed nothing, a save that went
        // through would be right and the checks below would mean nothing.
        QVERIFY(afterTheirs != before);
        boxes->clear();
        card->EdUlica->setText("Morska 7");
        card->ZapiszBut->click();
        settle();
        QCOMPARE(boxes->texts(), QStringList{changedMeanwhileText()});
        QVERIFY(AddDzieci == card);
        QCOMPARE(card->EdUlica->text(), QStringLiteral("Morska 7"));
        QVERIFY(card->ZapiszBut->isEnabled());
        // Compared with the state after their change, not before it: their work must stay and
        // nothing of this card may be added to it.
        QCOMPARE(selectRows("SELECT * FROM DZIECI") + selectRows("SELECT * FROM DZIECIMG"), afterTheirs);
    }

    void moveToAnotherGroupFromTheList()
    {
        const int kot = addGroup("Kotki", 1);
        const int mis = addGroup("Misie", 1);
        addChild("Ala", "Adamska", kot);
        const int id = addChild("Jan", "Kowalski", kot);
        list->WszyscyBut->click();
        chooseGroup("Kotki");
        QVERIFY(selectRow("Kowalski"));
        groupToPick = "Misie";
        list->ZmGrBut->click();
        // The same chooser serves the card and the list. The mode tells it that the pick moves the
        // child at once, and the group key is already changed in the table when the click returns.
        QCOMPARE(lastPickMode, GroupPickMode::MoveChild);
        QCOMPARE(scalar("SELECT ID_GRUPA FROM DZIECI WHERE ID_DZIECI = :ID", {{"ID", id}}).toInt(), mis);
        // The list still stands on Kotki, so the moved child leaves it without any further click.
        QCOMPARE(listed(), QStringList{"Adamska Ala"});
    }

    void archiveRestoreAndRemove()
    {
        const int kot = addGroup("Kotki", 1, 0, "Pani Ania");
        addChild("Jan", "Kowalski", kot);
        addChild("Ala", "Adamska", kot);
        list->WszyscyBut->click();
        QVERIFY(selectRow("Kowalski"));
        // With No the list must stay as it was. The same command is then repeated with Yes, so the
        // difference comes from the answer alone.
        boxes->answer(MsgNo);
        list->ArchBut->click();
        QCOMPARE(listed().size(), 2);
        boxes->answer(MsgYes);
        list->ArchBut->click();
        QCOMPARE(boxes->lastText(), QStringLiteral("Czy na pewno chcesz przenieść wybraną pozycję do archiwum"));
        QCOMPARE(boxes->lastCaption(), QStringLiteral("Przenoszenie"));
        QCOMPARE(listed(), QStringList{"Adamska Ala"});

        list->CheckArch->click();
        // In the archive view two commands are shut off and two change their meaning: the archive
        // button restores and the edit button only shows.
        QVERIFY(!list->NowyBut->isEnabled() && !list->ZmGrBut->isEnabled());
        QCOMPARE(list->ArchBut->text(), QStringLiteral("Przywróć"));
        QCOMPARE(list->PoprawBut->text(), QStringLiteral("Pokaż"));
        QCOMPARE(listed(), QStringList{"Kowalski Jan"});
        // Shown from the archive, the card cannot be saved.
        TAddDzieci *card = openCard("Kowalski");
        QVERIFY(card && !card->ZapiszBut->isEnabled());
        card->ZamknijBut->click();
        settle();
        QVERIFY(!AddDzieci);

        // Never back into an archived group, whatever the answer.
        exec("UPDATE GRUPA SET ARCH = 1 WHERE ID_GRUPA = :G", {{"G", kot}});
        const QString refusal = QStringLiteral("Aby przywrócić te dziecko z archiwum należy najpierw przywrócić z "
                                               "archiwum, grupę z tym dzieckiem powiązaną czyli: Kotki opiekun: "
                                               "Pani Ania.");
        for (int answer : {MsgNo, MsgYes}) {
            // Fills the list afresh and clears the earlier selection. The archive view stays on
            // through it, or Kowalski could not be selected on the next line.
            list->WszyscyBut->click();
            QVERIFY(selectRow("Kowalski"));
            boxes->clear();
            boxes->answer(answer);
            list->ArchBut->click();
            QCOMPARE(boxes->texts(),
                     (QStringList{"Czy na pewno chcesz przywrócić wybraną pozycję z archiwum", refusal}));
            QCOMPARE(boxes->lastCaption(), QStringLiteral("Operacja zabroniona!"));
            QCOMPARE(scalar("SELECT ARCH FROM DZIECI WHERE NAZWISKO = 'Kowalski'").toInt(), 1);
        }
        // With the group active again, the same steps now succeed, so the refusal depended on the
        // group and not on the child.
        exec("UPDATE GRUPA SET ARCH = 0 WHERE ID_GRUPA = :G", {{"G", kot}});
        list->WszyscyBut->click();
        QVERIFY(selectRow("Kowalski"));
        boxes->answer(MsgYes);
        list->ArchBut->click();
        QCOMPARE(listed(), QStringList{});
        list->CheckArch->click();
        QCOMPARE(listed(), (QStringList{"Adamska Ala", "Kowalski Jan"}));

        QVERIFY(selectRow("Adamska"));
        boxes->answer(MsgYes);
        list->UsunBut->click();
        QCOMPARE(boxes->lastCaption(), QStringLiteral("Ostrzeżenie"));
        QCOMPARE(listed(), QStringList{"Kowalski Jan"});
        // Removing only sets the US flag; the row stays in the table and is hidden from the list.
        QCOMPARE(scalar("SELECT US FROM DZIECI WHERE NAZWISKO = 'Adamska'").toInt(), 1);
        // Every question raised during the test had an answer waiting for it.
        QCOMPARE(boxes->unanswered, 0);
    }

    void registerPrintoutOfOneGroup()
    {
        const int kot = addGroup("Kotki", 1);
        const int mis = addGroup("Misie", 1);
        addChild("Jan", "Kowalski", kot);
        addChild("Ala", "Adamska", kot);
        addChild("Ewa", "Nowak", mis);
        list->WszyscyBut->click();
        chooseGroup("Kotki");
        list->DrukujBut->click();
        ReportPreview *preview = list->preview();
        QVERIFY(preview);
        const QString pdf = tdb->folder() + "/kartoteki.pdf";
        QVERIFY(preview->savePdf(pdf));
        // The text of the page is read back from the saved PDF, so the checks below cover what
        // would really be printed.
        QCOMPARE(pdfPageCount(pdf), 1);
        const QString text = pdfText(pdf);
        QVERIFY(text.contains("KARTOTEKI DZIECI"));
        for (const char *title : {"L.p.", "Imię", "Nazwisko", "Data ur.", "Miejsce ur.", "Ulica", "Kod",
                                  "Miejscowość", "Imię ojca", "Nazwisko ojca", "Imię matki", "Nazwisko matki"})
            QVERIFY2(text.contains(QString::fromUtf8(title)), title);
        const QStringList lines = text.split('\n');
        // Finds the first line with the surname followed by a space and squeezes the gaps between
        // columns to single spaces. An unknown surname gives an empty string, which then fails the
        // comparison.
        auto lineOf = [&](const QString &surname) {
            for (const QString &l : lines)
                if (l.contains(surname + " "))
                    return l.simplified();
            return QString();
        };
        // Numbered in the list's order; the father's names before the mother's.
        QVERIFY2(lineOf("Adamska").startsWith("1 Ala Adamska 2020-05-01 Gdańsk Polna 1 00-001 Gdynia Jerzy Adamska "
                                              "Maria Adamska"),
                 qPrintable(lineOf("Adamska")));
        QVERIFY(lineOf("Kowalski").startsWith("2 Jan Kowalski"));
        QVERIFY(!text.contains("Nowak"));
        preview->close();
    }

    void cardSurvivesItsListClosing()
    {
        addGroup("Kotki", 1);
        list->WszyscyBut->click();
        TAddDzieci *card = openNewCard();
        // The plain pointer would dangle once the card is deleted, so a guarded one is kept to
        // prove that the card really went away.
        QPointer<TAddDzieci> guard(card);
        // A second card would share the working list: the open one comes forward.
        list->NowyBut->click();
        QCOMPARE(AddDzieci, card);
        // Two windows: the list and one card. A second card would make it three.
        QCOMPARE(main->mdiArea()->subWindowList().size(), 2);
        fillValid(card);
        pickGroup(card, "Kotki");
        list->ZamknijBut->click();
        settle();
        QVERIFY(!list);
        // The list that opened the card is gone by now. The save has to finish without it and
        // still write both the child and the plan.
        card->ZapiszBut->click();
        settle();
        QVERIFY(!guard);
        QCOMPARE(scalar("SELECT COUNT(*) FROM DZIECI").toInt(), 1);
        QCOMPARE(scalar("SELECT COUNT(*) FROM DZIECIMG").toInt(), 1);
    }
};

// Supplies main() with an application object and runs the private slots, calling init() and
// cleanup() around each data row as well as each plain test. The moc file is included below
// because the class is declared in this source file and not in a header.
QTEST_MAIN(TestDzieci)
#include "test_dzieci.moc"
