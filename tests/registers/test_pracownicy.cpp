// The employees list and card driven as the office would use them.
#include "otherworkstation.h"
#include "personrows.h"
#include "scriptedmessages.h"
#include "tempdatabase.h"
#include "testmain.h"
#include "core/clock.h"
#include "registers/taddpracownik.h"
#include "registers/tpracownicy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

// Each test starts from a new database with the employees window already open, clicks the real
// buttons, then checks what the widgets show and what SQL reads back. Rows of DZIECI with ID_GRUPA
// 1 are employees and rows of another group are children. ARCH and US mark archived and removed
// rows.
class TestPracownicy : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDatabase> tdb;
    // Answers are queued with answer() before the click that asks. The boxes shown are kept, so a
    // test can compare texts and captions afterwards.
    std::unique_ptr<ScriptedMessages> boxes;
    std::unique_ptr<TestMain> main;
    // Closing the list deletes it, and the QPointer then reads null instead of dangling.
    QPointer<TPracownicy> list;
    // One query serves scalar(), addPerson() and the tests themselves, so each use replaces the
    // result before it. Read the fields you need before calling a helper.
    std::unique_ptr<Query> ownQuery;

    Query *q() { return ownQuery.get(); }
    QVariant scalar(const QString &sql)
    {
        DB->openQuery(q(), sql);
        return q()->value(0, 0);
    }
    // Writes only the DZIECI row. A test that needs a meal plan inserts the DZIECIMG row itself,
    // with the id returned here.
    int addPerson(const QString &first, const QString &last, int group, int arch = 0, int us = 0)
    {
        q()->setSql(QStringLiteral("INSERT INTO DZIECI (IMIE, NAZWISKO, ID_GRUPA, ARCH, US) "
                                   "VALUES (:I, :N, :G, :A, :U) RETURNING ID_DZIECI"));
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
    // Takes the highest id as that of the group just inserted, which holds because no one else
    // adds groups to the test's own database.
    int addChildGroup()
    {
        DB->execQuery(q(), "INSERT INTO GRUPA (NAZWA, TYP, ARCH, US) VALUES ('Motylki', 1, 0, 0)");
        DB->commitWork();
        return scalar("SELECT MAX(ID_GRUPA) FROM GRUPA").toInt();
    }
    QStringList listed() const { return personRows(list->SMDBGrid1); }
    bool selectRow(const QString &surname) { return selectPerson(list->SMDBGrid1, surname); }
    // A closed window is still there until its pending delete has run, so call this before
    // checking that openCard() is null or that a QPointer has cleared.
    static void settle() { settleDeletes(); }
    // The employee card open over the list, if any.
    TAddPracownik *openCard() const { return main->findChild<TAddPracownik *>(); }
    // The card is looked up under the main window, not the list. The result is null if the click
    // opened nothing.
    TAddPracownik *openNewCard()
    {
        list->NowyBut->click();
        return openCard();
    }

private slots:
    // The order matters: ownQuery is built on DB->IBD and so needs the database, and the list
    // needs the main window that hosts it.
    void init()
    {
        tdb = std::make_unique<TempDatabase>();
        boxes = std::make_unique<ScriptedMessages>();
        main = std::make_unique<TestMain>();
        main->show();
        ownQuery = std::make_unique<Query>(&DB->IBD, QStringLiteral("test"));
        list = new TPracownicy;
        Main->showAsMdiChild(list);
    }
    // Takes things down in reverse: the windows first, then the query, and last the database both
    // of them use. The null date drops a day set by the test so that it does not carry over to the
    // next one.
    void cleanup()
    {
        setToday(QDate());
        main.reset();
        ownQuery.reset();
        boxes.reset();
        tdb.reset();
    }

    // Of six people three qualify. The child, the removed and the archived person also have
    // surnames starting with "No", so a missing condition would show up in the searches too.
    void listShowsOnlyActiveEmployees()
    {
        const int group = addChildGroup();
        addPerson("Anna", "Nowak", 1);
        addPerson("Jan", "nowicki", 1);
        addPerson("Ewa", "Kowal", 1);
        addPerson("Piotr", "Nowy", group);   // a child
        addPerson("Olga", "Noga", 1, 0, 1);  // removed
        addPerson("Adam", "Nos", 1, 1, 0);   // archived
        // The list was opened before these rows existed, and this click makes it read them. The
        // expected order ignores case: "nowicki" sorts after "Nowak".
        list->WszyscyBut->click();
        QCOMPARE(listed(), (QStringList{"Kowal Ewa", "Nowak Anna", "nowicki Jan"}));
        QCOMPARE(list->EdWg->currentText(), QStringLiteral("Nazwisko"));
        list->EdSzukaj->setText("NO");
        QCOMPARE(listed(), (QStringList{"Nowak Anna", "nowicki Jan"}));
        // The characters _ and % work as wildcards, and the text need not reach the end of the
        // surname: in "nowicki", n_w takes "now", % takes "ic", k matches, and the last "i" is
        // left over.
        list->EdSzukaj->setText("n_w%k");
        QCOMPARE(listed(), (QStringList{"Nowak Anna", "nowicki Jan"}));

        // Switching to the archive clears the search, blocks adding and turns the edit and archive
        // buttons into view and restore.
        list->CheckArch->click();
        QCOMPARE(list->EdSzukaj->text(), QString());
        QVERIFY(!list->NowyBut->isEnabled());
        QCOMPARE(list->PoprawBut->text(), QStringLiteral("Pokaż"));
        QCOMPARE(list->ArchBut->text(), QStringLiteral("Przywróć"));
        QCOMPARE(listed(), QStringList{"Nos Adam"});
        // Asking for everyone stays within the archive and does not switch back to active
        // employees.
        list->WszyscyBut->click();
        QCOMPARE(listed(), QStringList{"Nos Adam"});
        QVERIFY(list->CheckArch->isChecked());
        list->CheckArch->click();
        QCOMPARE(list->PoprawBut->text(), QStringLiteral("Popraw"));
        QCOMPARE(list->EdWg->currentText(), QStringLiteral("Nazwisko"));
        QCOMPARE(boxes->shown.size(), 0);
    }

    // Each of the first five rows fills the fields checked before the one it tests, which fixes
    // the order: first name, surname, fixed percent, lunch, all day. Where later fields are empty
    // as well, only the first gap may be reported.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("fixedPercent");
        QTest::addColumn<QString>("lunch");
        QTest::addColumn<QString>("allDay");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("both names empty") << "" << "" << "" << "" << ""
                                          << "Musisz wpisać imię." << "EdImie";
        QTest::newRow("surname") << "Anna" << "" << "100" << "0" << "0" << "Musisz wpisać nazwisko." << "EdNazwisko";
        QTest::newRow("fixed percent") << "Anna" << "Nowak" << "" << "" << ""
                                       << "Musisz wpisać procent opłaty stałej." << "EdProcentOp";
        QTest::newRow("lunch") << "Anna" << "Nowak" << "100" << "" << ""
                               << "Musisz wpisać procent zwolnienia obiadu (MOPS), pole nie może zostać puste."
                               << "EdZObiad";
        QTest::newRow("all day") << "Anna" << "Nowak" << "100" << "0" << ""
                                 << "Musisz wpisać procent zwolnienia z całego dnia (MOPS), pole nie może zostać puste."
                                 << "EdZAll";
        // A single space is not empty, so both names pass. The comma also passes the check for an
        // empty field and fails only when it is turned into a number, with a message that names
        // the field and quotes the text.
        QTest::newRow("blank names pass the checks") << " " << " " << "100" << "0" << "," << "Pole „Zwolnienie z wyżywienia (OPS)”: ',' nie jest poprawną liczbą." << "EdZAll";
    }

    void checksInOrder()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, fixedPercent);
        QFETCH(QString, lunch);
        QFETCH(QString, allDay);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TAddPracownik *card = openNewCard();
        QVERIFY(card);
        card->EdImie->setText(first);
        card->EdNazwisko->setText(last);
        card->EdProcentOp->setText(fixedPercent);
        card->EdZObiad->setText(lunch);
        card->EdZAll->setText(allDay);
        card->ZapiszBut->click();
        // Comparing the whole list also proves that exactly one box appeared.
        QCOMPARE(boxes->texts(), QStringList{message});
        QCOMPARE(card->focusWidget() ? card->focusWidget()->objectName() : QString(), focus);
        QVERIFY(openCard() == card); // still open
        // Both tables are counted, so an employee saved without a plan, or a plan alone, would be
        // caught.
        QCOMPARE(scalar("SELECT COUNT(*) FROM DZIECI WHERE ID_GRUPA = 1").toInt(), 0);
        QCOMPARE(scalar("SELECT COUNT(*) FROM DZIECIMG").toInt(), 0);
    }

    // The period ends 365 days after it starts, not on the same date a year later. From 1 January
    // 2024 that is 31 December, because the leap day falls inside; from 1 March 2024 it is 1 March
    // 2025.
    void newEmployeeGetsPlanAndMealPeriod_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDate>("until");
        QTest::newRow("leap year") << QDate(2024, 1, 1) << QDate(2024, 12, 31);
        QTest::newRow("march") << QDate(2024, 3, 1) << QDate(2025, 3, 1);
    }

    void newEmployeeGetsPlanAndMealPeriod()
    {
        QFETCH(QDate, day);
        QFETCH(QDate, until);
        // The day has to be set before the card is opened and saved, since the meal period is
        // expected to start on it.
        setToday(day);
        // A child of the same names must not receive the employee's plan.
        const int child = addPerson("Anna", "Nowak", addChildGroup());

        TAddPracownik *card = openNewCard();
        QCOMPARE(card->windowTitle(), QStringLiteral("Dodawanie kartoteki pracownika"));
        card->EdImie->setText("Anna");
        card->EdNazwisko->setText("Nowak");
        card->EdDluznik->setText("12 34 5\t6");
        // The spy must be in place before the save, because the card emits closed() while it is
        // closing.
        QSignalSpy closed(card, &TAddPracownik::closed);
        card->ZapiszBut->click();
        settle();
        QCOMPARE(boxes->texts(), QStringList{});
        QVERIFY(!openCard());

        DB->openQuery(q(), "SELECT D.ID_DZIECI, D.ID_GRUPA, D.ARCH, D.US, D.ID_DLUZNIKA, P.S1, P.S2, P.O, P.P, P.K, "
                           "P.PROCOPZYW, P.ZWOLWYZ, P.PROCOPSTAL, P.ZOBIAD, P.ZALL, P.ZYWIENIE, P.ZYWIENIEDOB, "
                           "P.ZYWIENIEOD, P.ZYWIENIEDO FROM DZIECI D JOIN DZIECIMG P ON P.ID_DZIECI = D.ID_DZIECI");
        // The join keeps only people who have a plan. One row therefore means that the child of
        // the same name got none.
        QCOMPARE(q()->recordCount(), 1);
        QVERIFY(q()->asInt("ID_DZIECI") != child);
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first().toLongLong(), q()->asInt("ID_DZIECI"));
        QCOMPARE(q()->asInt("ID_GRUPA"), 1);
        QCOMPARE(q()->asInt("ARCH") + q()->asInt("US"), 0);
        // Only spaces are taken out of the debtor id: "12 34 5", a tab and "6" become "12345", the
        // tab and "6". The trimmed() call disregards any padding at the ends of the stored value.
        QCOMPARE(q()->asString("ID_DLUZNIKA").trimmed(), QStringLiteral("12345\t6"));
        for (const char *meal : {"S1", "S2", "O", "P", "K"})
            QCOMPARE(q()->asInt(meal), 0);
        // The test never touched these fields, so the values are the defaults of a new card: 100
        // percent for both payments, no reliefs and no meals ticked.
        QCOMPARE(double(q()->asNumber("PROCOPZYW")), 100.0);
        QCOMPARE(double(q()->asNumber("ZWOLWYZ")), 0.0);
        QCOMPARE(double(q()->asNumber("PROCOPSTAL")), 100.0);
        QCOMPARE(double(q()->asNumber("ZOBIAD")), 0.0);
        QCOMPARE(double(q()->asNumber("ZALL")), 0.0);
        QCOMPARE(q()->asInt("ZYWIENIE"), 1);
        QCOMPARE(q()->asInt("ZYWIENIEDOB"), 1);
        QCOMPARE(q()->asDate("ZYWIENIEOD"), day);
        QCOMPARE(q()->asDate("ZYWIENIEDO"), until);
        QCOMPARE(listed(), QStringList{"Nowak Anna"});
    }

    // The limit applies after spaces are removed. The first id has 17 digits and is refused; the
    // second is 19 characters as typed but 16 without spaces, so it is saved. The same card is
    // used twice, which shows that a refusal leaves it usable.
    void tooLongDebtorIdIsRefusedBeforeWriting()
    {
        TAddPracownik *card = openNewCard();
        card->EdImie->setText("Anna");
        card->EdNazwisko->setText("Nowak");
        card->EdDluznik->setText("1234 5678 9012 3456 7");
        card->ZapiszBut->click();
        QCOMPARE(boxes->texts(), QStringList{"Identyfikator dłużnika może mieć najwyżej 16 znaków."});
        QCOMPARE(card->EdImie->text(), QStringLiteral("Anna"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM DZIECI WHERE ID_GRUPA = 1").toInt(), 0);
        card->EdDluznik->setText("1234 5678 9012 3456");
        card->ZapiszBut->click();
        QCOMPARE(scalar("SELECT ID_DLUZNIKA FROM DZIECI WHERE ID_GRUPA = 1").toString(), QStringLiteral("1234567890123456"));
    }

    // "Uwagi" holds what its column does: 255 characters, the rest of a paste
    // cut off in the box, so the save goes through.
    void notesHeldToTheirColumn()
    {
        TAddPracownik *card = openNewCard();
        card->EdImie->setText("Anna");
        card->EdNazwisko->setText("Nowak");
        // The phrase has 13 characters, five of them Polish letters that take two bytes in UTF-8,
        // so a limit counted in bytes would cut too early. The cut at 255 falls after 19 phrases
        // and 8 more characters, on a "d", so no trailing space blurs the comparison.
        const QString pasted = QStringLiteral("Żółć i dżem. ").repeated(25); // 325 characters
        card->EdUwagid->setPlainText(pasted);
        QCOMPARE(card->EdUwagid->toPlainText(), pasted.left(255));
        card->ZapiszBut->click();
        settle();
        QCOMPARE(boxes->texts(), QStringList{});
        QCOMPARE(scalar("SELECT UWAGID FROM DZIECI WHERE ID_GRUPA = 1").toString(), pasted.left(255));
    }

    void archiveRestoreRemove()
    {
        addPerson("Anna", "Nowak", 1);
        addPerson("Ewa", "Kowal", 1);
        list->WszyscyBut->click();
        QVERIFY(selectRow("Nowak"));
        boxes->answer(MsgNo);
        list->ArchBut->click();
        QCOMPARE(listed().size(), 2);
        boxes->answer(MsgYes);
        // No new selection is made: after the answer "No" the row for Nowak must still be the
        // current one.
        list->ArchBut->click();
        QCOMPARE(boxes->shown.last().text, QStringLiteral("Czy na pewno chcesz przenieść wybraną pozycję do archiwum"));
        QCOMPARE(boxes->shown.last().caption, QStringLiteral("Ostrzeżenie"));
        QCOMPARE(listed(), QStringList{"Kowal Ewa"});
        list->CheckArch->click();
        QCOMPARE(listed(), QStringList{"Nowak Anna"});
        boxes->answer(MsgYes);
        list->ArchBut->click();
        QCOMPARE(boxes->shown.last().text, QStringLiteral("Czy na pewno chcesz przywrócić wybraną pozycję z archiwum"));
        QCOMPARE(listed(), QStringList{});
        list->CheckArch->click();
        QCOMPARE(listed(), (QStringList{"Kowal Ewa", "Nowak Anna"}));
        QVERIFY(selectRow("Kowal"));
        boxes->answer(MsgYes);
        list->UsunBut->click();
        QCOMPARE(listed(), QStringList{"Nowak Anna"});
        // Removing only sets the US flag; the row itself stays in the table.
        QCOMPARE(scalar("SELECT US FROM DZIECI WHERE NAZWISKO = 'Kowal'").toInt(), 1);
        // Every question asked had an answer waiting, so no command asked more than once.
        QCOMPARE(boxes->unanswered, 0);
    }

    void emptyListCommandsAskForARow()
    {
        for (QPushButton *b : {list->PoprawBut, list->ArchBut, list->UsunBut}) {
            // Empties the record so that the comparison below sees only this button's box.
            boxes->clear();
            b->click();
            QCOMPARE(boxes->texts(), QStringList{"Musisz wybrać pozycję."});
            QCOMPARE(boxes->lastCaption(), QStringLiteral("Błąd"));
        }
        QVERIFY(!openCard());
    }

    // Another workstation commits a change to the employee or the plan after
    // this card loaded it: the save writes nothing, says so and keeps the input.
    void saveRefusesWhatAnotherWorkstationChanged_data()
    {
        // One row for each table the card saves to, since a change in either must stop the save.
        QTest::addColumn<QString>("theirs");
        QTest::newRow("employee") << "UPDATE DZIECI SET UWAGID = 'urlop'";
        QTest::newRow("plan") << "UPDATE DZIECIMG SET PROCOPZYW = 40";
    }
    void saveRefusesWhatAnotherWorkstationChanged()
    {
        QFETCH(QString, theirs);
        const int id = addPerson("Anna", "Nowak", 1);
        DB->execQuery(q(),
                      "INSERT INTO DZIECIMG (ID_DZIECI, S1, PROCOPZYW, ZWOLWYZ, PROCOPSTAL, ZOBIAD, ZALL) "
                      "VALUES (:ID, 1, 50, 2.5, 100, 0, 0)",
                      {{"ID", id}});
        DB->commitWork();
        list->WszyscyBut->click();
        QVERIFY(selectRow("Nowak"));
        list->PoprawBut->click();
        TAddPracownik *card = openCard();
        QVERIFY(card);
        // Ends this side's open work before the other workstation commits its change.
        DB->commitWork();
        commitOnOtherWorkstation(tdb->path(), theirs);
        // Taken after their commit, so the later comparison shows both that their change survived
        // and that nothing of "Nowacka" was written.
        const QStringList afterTheirs = selectRows("SELECT * FROM DZIECI") + selectRows("SELECT * FROM DZIECIMG");
        boxes->clear();
        card->EdNazwisko->setText("Nowacka");
        card->ZapiszBut->click();
        settle();
        QCOMPARE(boxes->texts(), QStringList{changedMeanwhileText()});
        QVERIFY(openCard() == card);
        QCOMPARE(card->EdNazwisko->text(), QStringLiteral("Nowacka"));
        QCOMPARE(selectRows("SELECT * FROM DZIECI") + selectRows("SELECT * FROM DZIECIMG"), afterTheirs);
    }

    void editingEmployeeWithMonthsKeepsPlan()
    {
        const int id = addPerson("Anna", "Nowak", 1);
        DB->execQuery(q(),
                      "INSERT INTO DZIECIMG (ID_DZIECI, S1, O, PROCOPZYW, ZWOLWYZ, PROCOPSTAL, ZOBIAD, ZALL, "
                      "ZYWIENIE, ZYWIENIEOD, ZYWIENIEDO, ZYWIENIEDOB) VALUES (:ID, 1, 1, 50, 2.5, 100, 0, 0, 1, "
                      "'2024-01-01', '2024-12-31', 1)",
                      {{"ID", id}});
        // This month row is what locks the plan. The card then opens with a notice and disabled
        // plan controls, while the names can still be edited.
        DB->execQuery(q(), "INSERT INTO DZIECIM (ID_DZIECI, MIESIAC, ROK) VALUES (:ID, 1, 2024)", {{"ID", id}});
        DB->commitWork();
        list->WszyscyBut->click();
        QVERIFY(selectRow("Nowak"));
        list->PoprawBut->click();
        QCOMPARE(boxes->lastCaption(), QStringLiteral("Informacja"));
        QVERIFY(boxes->lastText().startsWith("Można poprawić tylko niektóre dane tego pracownika"));
        TAddPracownik *card = openCard();
        QVERIFY(card);
        QCOMPARE(card->windowTitle(), QStringLiteral("Poprawianie kartoteki pracownika"));
        QCOMPARE(card->EdProcentZyw->text(), QStringLiteral("50"));
        // The relief is an amount and shows two decimals, whereas the percentage above shows none.
        QCOMPARE(card->EdZwolWyz->text(), QStringLiteral("2,50"));
        QVERIFY(card->ChS1->isChecked() && card->ChO->isChecked() && !card->ChS2->isChecked());
        for (QWidget *w : card->planControls())
            QVERIFY(!w->isEnabled());
        QVERIFY(card->EdImie->isEnabled());
        card->EdImie->setText("Joanna");
        card->ZapiszBut->click();
        settle();
        QVERIFY(!openCard());
        DB->openQuery(q(), "SELECT D.IMIE, P.S1, P.O, P.PROCOPZYW, P.ZWOLWYZ, P.ZYWIENIEOD, P.ZYWIENIEDO, D.ID_GRUPA, "
                           "D.ARCH FROM DZIECI D JOIN DZIECIMG P ON P.ID_DZIECI = D.ID_DZIECI");
        QCOMPARE(q()->asString("IMIE"), QStringLiteral("Joanna"));
        QCOMPARE(q()->asInt("S1") + q()->asInt("O"), 2);
        // The text form includes the scale, so this also catches a plan rewritten with rounded
        // values.
        QCOMPARE(q()->asDecimal("PROCOPZYW").toString(), QStringLiteral("50.0000"));
        QCOMPARE(q()->asDecimal("ZWOLWYZ").toString(), QStringLiteral("2.50"));
        QCOMPARE(q()->asDate("ZYWIENIEOD"), QDate(2024, 1, 1));
        QCOMPARE(q()->asDate("ZYWIENIEDO"), QDate(2024, 12, 31));
        QCOMPARE(q()->asInt("ID_GRUPA"), 1);
        QCOMPARE(q()->asInt("ARCH"), 0);
        // The list is back on the edited row.
        QCOMPARE(list->currentKey(), id);
    }

    // addPerson() creates no plan, so the card has to cope without one. It shows zeros here, not
    // the 100 percent a new card starts with.
    void missingPlanShowsZerosAndArchiveIsReadOnly()
    {
        addPerson("Anna", "Nowak", 1, 1);
        list->CheckArch->click();
        QVERIFY(selectRow("Nowak"));
        list->PoprawBut->click();
        TAddPracownik *card = openCard();
        QVERIFY(card);
        QVERIFY(!card->ZapiszBut->isEnabled());
        for (QLineEdit *e : {card->EdProcentZyw, card->EdProcentOp, card->EdZObiad, card->EdZAll})
            QCOMPARE(e->text(), QStringLiteral("0"));
        QCOMPARE(card->EdZwolWyz->text(), QStringLiteral("0,00")); // an amount
        card->ZamknijBut->click();
        settle();
        QVERIFY(!openCard());
    }

    // The card belongs to the main window and must save without reaching for the list that opened
    // it, which by then is deleted.
    void cardSurvivesItsListClosing()
    {
        TAddPracownik *card = openNewCard();
        QPointer<TAddPracownik> guard(card);
        list->ZamknijBut->click();
        settle();
        QVERIFY(!list);
        card->EdImie->setText("Anna");
        card->EdNazwisko->setText("Nowak");
        card->ZapiszBut->click();
        settle();
        QVERIFY(!guard);
        QCOMPARE(scalar("SELECT COUNT(*) FROM DZIECI WHERE ID_GRUPA = 1").toInt(), 1);
    }
};

QTEST_MAIN(TestPracownicy)
#include "test_pracownicy.moc"
