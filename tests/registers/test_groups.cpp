// The groups list, the group card and the group chooser, driven as a user would.
#include "otherworkstation.h"
#include "personrows.h"
#include "registersfixture.h"
#include "db/concurrentchange.h"
#include "registers/tadddzieci.h"
#include "registers/taddgrupy.h"
#include "registers/tdzieci.h"
#include "registers/tgrupa.h"
#include "registers/tgrupy.h"
#include "ui/dbgrid.h"
#include "ui/grouptypeboxes.h"
#include "ui/listmodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using ChildFlags = QList<QPair<int, int>>; // (ARCH, US) of each child

namespace {

// The message texts are compared whole, so a changed word or full stop in the registers fails the
// tests until it is repeated here. The three questions carry no closing mark and the refusals end
// in a full stop, just as they are shown.
const QString kPickRow = QStringLiteral("Musisz wybrać pozycję.");
const QString kNoColumn = QStringLiteral("Musisz wybrać według której kolumny chcesz szukać.");
const QString kArchiveQuestion = QStringLiteral("Czy na pewno chcesz przenieść wybraną pozycję do archiwum");
const QString kRestoreQuestion = QStringLiteral("Czy na pewno chcesz przywrócić wybraną pozycję z archiwum");
const QString kRemoveQuestion = QStringLiteral("Czy na pewno chcesz usunąć wybraną pozycję");
const QString kCannotArchive =
    QStringLiteral("Nie można przenieść tej grupy do archiwum, ponieważ są powiązane dzieci z tą grupą.");
const QString kCannotRemove = QStringLiteral("Nie można usunąć tej grupy, ponieważ są powiązane dzieci z tą grupą.");
const QString kExists = QStringLiteral("Taki wpis już istnieje.");

// Reads the NAZWA cells from the top row down, so a comparison with its result checks the order of
// the rows as well as which groups are listed.
QStringList listedNames(DbGrid *grid)
{
    return gridTexts(grid, QStringLiteral("NAZWA"));
}

// Gives the outcome back rather than checking it, so that each caller can fail at its own line
// when no row has the name.
bool selectNamed(DbGrid *grid, const QString &name)
{
    return selectRowShowing(grid, QStringLiteral("NAZWA"), name);
}

// The group fields of the child card.
QStringList cardGroup(const TAddDzieci *card)
{
    // The order is name, description, type, carer. The tests compare the whole list at once, so a
    // new field here must be added to their expected lists too.
    return {card->EdNazwaG->text(), card->EdOpisG->text(), card->EdTypG->text(), card->EdOpiekunG->text()};
}

} // namespace

// Each test puts its rows into the database, opens a window, clicks real buttons and then looks at
// three things: what the window shows, which message boxes came up in fx->boxes, and what the
// tables hold. Answers to questions and scripts for modal dialogs are set before the click that
// needs them, because that click does not return until the box or dialog is finished. Qt Test runs
// init() and cleanup() around every data row, so no rows or windows carry over.
class TestGroups : public QObject
{
    Q_OBJECT

    std::unique_ptr<RegistersFixture> fx;
    // These are guarded pointers: when a window is destroyed by other means, for example after its
    // own close button, the pointer turns null and the delete in cleanup() does nothing.
    QPointer<TGrupy> list;
    QPointer<TDzieci> children;
    QPointer<TAddDzieci> card;
    // The dialog the running script works on.
    TAddGrupy *AddGrupy = nullptr;
    // onDialog() sets both pointers for each dialog, and the cast that does not fit gives null. A
    // script may therefore use only the one that matches the dialog its click opens.
    TGrupa *Grupa = nullptr;

    // The tests insert their groups and set defaultGroupType and schoolBuild before calling this,
    // since the window takes its first rows, ticked type and captions from them on opening.
    void openList()
    {
        list = new TGrupy;
        fx->main->showAsMdiChild(list);
    }
    QStringList listed() const { return listedNames(list->SMDBGrid1); }
    // A failed QVERIFY2 returns from this helper alone. The test is marked as failed, with the
    // missing name in the message, but its body goes on with whatever row is current.
    void select(const QString &name) { QVERIFY2(selectNamed(list->SMDBGrid1, name), qPrintable(name)); }
    // The next modal dialog shown runs this script.
    void onDialog(std::function<void()> script)
    {
        // The script is copied into the handler because it runs later, inside the click that opens
        // the dialog, when the argument of this call is already gone. The dialog pointers are set
        // first so that the script can use them at once.
        fx->onDialog([this, script](QDialog *dialog) {
            AddGrupy = qobject_cast<TAddGrupy *>(dialog);
            Grupa = qobject_cast<TGrupa *>(dialog);
            script();
        });
    }
    // The chooser for a taker that records what it is given and takes it.
    int showChooser(GroupPickMode mode, QList<GroupListRow> *taken, std::function<void()> script)
    {
        // The chooser lives on the stack, and showModal() returns its result before it goes out of
        // scope. Grupa still holds the old address afterwards, so it must not be used once the
        // script has ended.
        TGrupa chooser(
            mode,
            [taken](const GroupListRow &group) {
                // Returning true tells the chooser that the group was accepted. The list filled
                // here shows whether the taker was called at all, which the tests of a refused or
                // cancelled choice rely on.
                taken->append(group);
                return true;
            },
            fx->main.get());
        // The script has to be in place before showModal(), which does not return while the dialog
        // is open.
        onDialog(std::move(script));
        return showModal(&chooser);
    }
    // The children list, on both types, with the child selected.
    void selectChild(const QString &surname)
    {
        children = new TDzieci;
        fx->main->showAsMdiChild(children);
        // With the default type the kindergarten box starts ticked, so this click unticks it.
        // Neither box is then ticked, and that is what lists both types.
        children->CheckPrzedsz->click();
        QVERIFY(selectPerson(children->SMDBGrid1, surname));
    }
    // The child card of child 501 (or of a new child), shown.
    void openCard(EditMode mode)
    {
        // Child 501 must already be in DZIECI for an existing card, so tests call addChild(501,
        // ...) first. A new child has no key yet and is opened with 0.
        card = new TAddDzieci({mode, mode == EditMode::New ? 0 : 501, false}, GroupType::Kindergarten);
        fx->main->showAsMdiChild(card);
    }
    void chooseColumn(QComboBox *box, const QString &caption)
    {
        // QComboBox emits activated() only when a user picks an entry, not when the index is set
        // from code, so the signal is sent by hand. A caption that is not in the box gives index
        // -1, the same as no column chosen.
        box->setCurrentIndex(box->findText(caption));
        emit box->activated(box->currentIndex());
    }
    // Groups: Biedronki (1, kindergarten), Pralinki (1), Promyki (2, nursery),
    // Zajączki (2, archived), Stare (1, removed).
    void seedGroups()
    {
        // The values are picked for the checks below. "pralinki" starts with a small letter to
        // show both the sort order and the search in any letter case, "średnie" starts with a
        // Polish letter, and the archived and the removed group tell apart the rules that treat
        // those two flags differently.
        fx->exec({"INSERT INTO GRUPA (ID_GRUPA, NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) VALUES "
                  "(101, 'Biedronki', 'starsze', 1, 'Anna Nowak', 0, 0)",
                  "INSERT INTO GRUPA (ID_GRUPA, NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) VALUES "
                  "(102, 'pralinki', 'średnie', 1, 'Ewa Kos', 0, 0)",
                  "INSERT INTO GRUPA (ID_GRUPA, NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) VALUES "
                  "(103, 'Promyki', 'maluchy', 2, 'Jan Wróbel', 0, 0)",
                  "INSERT INTO GRUPA (ID_GRUPA, NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) VALUES "
                  "(104, 'Zajączki', 'roczniki', 2, 'Ola Lis', 1, 0)",
                  "INSERT INTO GRUPA (ID_GRUPA, NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) VALUES "
                  "(105, 'Stare', 'dawne', 1, 'Nikt', 0, 1)"});
    }
    void addChild(int id, int group, int arch, int us)
    {
        // Every child gets the same name, so selectChild("Kowalska") points at one certain child
        // only while a test adds a single one. The group is not checked here: group 104 is
        // archived and can still be given an active child.
        fx->exec({QStringLiteral("INSERT INTO DZIECI (ID_DZIECI, ID_GRUPA, IMIE, NAZWISKO, ARCH, US) "
                                 "VALUES (%1, %2, 'Ala', 'Kowalska', %3, %4)")
                      .arg(id)
                      .arg(group)
                      .arg(arch)
                      .arg(us)});
    }

private slots:
    void init()
    {
        // A new fixture for each data row means that groups, recorded message boxes and the count
        // of modal dialogs start afresh.
        fx = std::make_unique<RegistersFixture>();
    }
    void cleanup()
    {
        // The windows go before the fixture, because they are shown inside fx->main, which the
        // fixture owns. With the order reversed they would outlive the main window they belong to,
        // or be deleted along with it first.
        delete card;
        delete children;
        delete list;
        fx.reset();
    }

    void emptyListRefusesRowCommands_data()
    {
        // The values are object names, looked up with findChild(). A renamed button gives a null
        // pointer there and the test crashes instead of failing with a message.
        QTest::addColumn<QString>("button");
        QTest::newRow("Popraw") << "PoprawBut";
        QTest::newRow("Archiwum") << "ArchBut";
        QTest::newRow("Usuń") << "UsunBut";
    }
    void emptyListRefusesRowCommands()
    {
        // No groups are inserted, so there is no row to act on. Each of the three buttons must
        // stop at the warning before it asks a question or opens the card.
        QFETCH(QString, button);
        openList();
        QCOMPARE(list->SMDBGrid1->rowCount(), 0);
        list->findChild<QPushButton *>(button)->click();
        QCOMPARE(fx->boxes->texts(), QStringList{kPickRow});
        QCOMPARE(fx->boxes->lastCaption(), QString("Błąd"));
        QCOMPARE(fx->boxes->shown.last().icon, MsgIcon::Warning);
        QCOMPARE(fx->modalShowings, 0);
        // The table itself is not empty: it starts with one row, which the list leaves out. The
        // count of 1 shows that the refused command neither removed nor added anything.
        QCOMPARE(fx->scalar("SELECT COUNT(*) FROM GRUPA"), QString("1"));
    }

    void openingSetUpAndTypeBoxes()
    {
        seedGroups();
        // Both settings must be made before the window opens. Type 2 ticks the second box instead
        // of the first, and schoolBuild changes that box's caption to "Szkoła".
        fx->main->defaultGroupType = 2;
        fx->main->schoolBuild = 1;
        openList();
        // The flag is 1 while the list is open and goes back to 0 when its close button is used,
        // which the end of this test checks.
        QCOMPARE(fx->main->dialogOpen, quint8(1));
        QVERIFY(!list->CheckPrzedsz->isChecked());
        QVERIFY(list->CheckZlobek->isChecked());
        QCOMPARE(list->CheckZlobek->text(), QString("Szkoła"));
        QCOMPARE(list->RodzajGrupy->type(), GroupType::Nursery);
        // Index -1 means that no search column is chosen yet; typing in this state brings up a
        // warning.
        QCOMPARE(list->EdWg->currentIndex(), -1);
        QCOMPARE(listed(), QStringList{"Promyki"});
        QCOMPARE(list->SMDBGrid1->titles(), QStringList({"NAZWA", "OPIS", "RODZAJ", "OPIEKUN"}));

        list->CheckPrzedsz->click(); // ticking one unticks the other
        QVERIFY(!list->CheckZlobek->isChecked());
        QCOMPARE(list->RodzajGrupy->type(), GroupType::Kindergarten);
        QCOMPARE(listed(), QStringList({"Biedronki", "pralinki"}));
        list->CheckPrzedsz->click(); // neither ticked: both types, never the employees' group
        QCOMPARE(list->RodzajGrupy->type(), GroupType::All);
        // Capital letters sort before small ones, so "Promyki" comes ahead of "pralinki" although
        // "a" precedes "o" in the alphabet.
        QCOMPARE(listed(), QStringList({"Biedronki", "Promyki", "pralinki"}));

        // The archive view shows only groups with ARCH=1 that are not removed, here of both types.
        // The same two buttons stay in use with other captions, and a new group cannot be added
        // from this view.
        list->CheckArch->click();
        QCOMPARE(listed(), QStringList{"Zajączki"});
        QCOMPARE(list->ArchBut->text(), QString("Przywróć"));
        QCOMPARE(list->PoprawBut->text(), QString("Pokaż"));
        QVERIFY(!list->NowaBut->isEnabled());
        QVERIFY(fx->boxes->shown.isEmpty());

        list->ZamknijBut->click();
        QCOMPARE(fx->main->dialogOpen, quint8(0));
    }

    void search_data()
    {
        // The text matches from the start of the column unless it begins with a percent sign. "pr"
        // finds Promyki and pralinki, while "%a" finds pralinki alone, since neither Biedronki nor
        // Promyki has an "a". In the carer column "%a" fits Anna Nowak, Ewa Kos and Jan Wróbel, so
        // all three rows stay. "ŚR" finds "średnie", so letter case is ignored for Polish letters
        // too.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("name prefix, any case") << "Nazwa" << "pr" << QStringList({"Promyki", "pralinki"});
        QTest::newRow("percent: anywhere") << "Nazwa" << "%a" << QStringList({"pralinki"});
        QTest::newRow("percent: capital A too") << "Opiekun" << "%a" << QStringList({"Biedronki", "Promyki", "pralinki"});
        QTest::newRow("description, Polish letter") << "Opis" << "ŚR" << QStringList({"pralinki"});
    }
    void search()
    {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        seedGroups();
        openList();
        list->CheckPrzedsz->click(); // both types
        // The column comes before the text, because typing without one is refused. There is no
        // search button: the rows are already filtered when the typing ends.
        chooseColumn(list->EdWg, column);
        typeText(list->EdSzukaj, typed);
        QCOMPARE(listed(), expected);
        QVERIFY(fx->boxes->shown.isEmpty());
    }

    void searchWithoutColumnWarnsOnceAndOwnClearingNever()
    {
        seedGroups();
        openList();
        // The refused text is cleared by the window itself, and that is a change of the text as
        // well. Exactly one recorded message shows that the clearing did not set off a second
        // warning.
        typeText(list->EdSzukaj, "p");
        QCOMPARE(fx->boxes->texts(), QStringList{kNoColumn});
        QCOMPARE(list->EdSzukaj->text(), QString());
        fx->boxes->clear();

        chooseColumn(list->EdWg, "Nazwa");
        typeText(list->EdSzukaj, "b");
        QCOMPARE(listed(), QStringList{"Biedronki"});
        // Changing the type drops the search: both the text and the column are reset. The column
        // therefore has to be chosen again before the next typing, or the warning would come back.
        list->CheckZlobek->click();
        QCOMPARE(list->EdSzukaj->text(), QString());
        QCOMPARE(list->EdWg->currentIndex(), -1);
        chooseColumn(list->EdWg, "Nazwa");
        typeText(list->EdSzukaj, "p");
        // Switching to the archive and pressing "Wszyscy" while a search is typed must both pass
        // without a message, which the check after them covers in one go.
        list->CheckArch->click();
        list->WszyscyBut->click();
        QVERIFY(fx->boxes->shown.isEmpty());

        // "Wszyscy" in the archive view keeps it, and searching works there again.
        QVERIFY(list->CheckArch->isChecked());
        QVERIFY(list->archiveView());
        // Unlike a click on a type box, neither the archive switch nor "Wszyscy" in that view
        // resets the column, so "za" can be typed below without choosing it again.
        QCOMPARE(list->EdWg->currentText(), QString("Nazwa"));
        typeText(list->EdSzukaj, "za");
        QCOMPARE(listed(), QStringList{"Zajączki"});
        QVERIFY(fx->boxes->shown.isEmpty());

        // In the active view "Wszyscy" is the whole opening set-up.
        list->CheckArch->click();
        // The kindergarten box is not ticked at this point, since a nursery group was listed just
        // before, and this click cannot tick it. Finding it ticked after "Wszyscy" therefore shows
        // that the button put the opening type back.
        list->CheckZlobek->click();
        chooseColumn(list->EdWg, "Opis");
        typeText(list->EdSzukaj, "m");
        list->WszyscyBut->click();
        QVERIFY(list->CheckPrzedsz->isChecked());
        QCOMPARE(list->EdWg->currentIndex(), -1);
        QCOMPARE(listed(), QStringList({"Biedronki", "pralinki"}));
        QVERIFY(fx->boxes->shown.isEmpty());
    }

    void archiveAndRemoveByChildren_data()
    {
        // The two rules look at different children. Archiving is blocked by a child that is
        // neither archived nor removed; removing is blocked by any child that is not removed. So
        // two children with (1, 0) allow the archive but not the removal, (0, 1) with (1, 1) allow
        // both, and a single (0, 0) blocks both.
        QTest::addColumn<ChildFlags>("children");
        QTest::addColumn<bool>("canArchive");
        QTest::addColumn<bool>("canRemove");
        QTest::newRow("no children") << ChildFlags{} << true << true;
        QTest::newRow("all archived") << ChildFlags{{1, 0}, {1, 0}} << true << false;
        QTest::newRow("all removed") << ChildFlags{{0, 1}, {1, 1}} << true << true;
        QTest::newRow("one active") << ChildFlags{{1, 0}, {0, 0}} << false << false;
    }
    void archiveAndRemoveByChildren()
    {
        QFETCH(ChildFlags, children);
        QFETCH(bool, canArchive);
        QFETCH(bool, canRemove);
        seedGroups();
        // The id is raised before it is used, so the children get 501, 502 and so on.
        int id = 500;
        for (const auto &c : children)
            addChild(++id, 101, c.first, c.second);
        openList();

        select("Biedronki");
        // The answer is queued before the click, because the question is asked and answered inside
        // it.
        fx->boxes->answer(MsgYes);
        list->ArchBut->click();
        QCOMPARE(fx->boxes->shown.first().text, kArchiveQuestion);
        QCOMPARE(fx->boxes->shown.first().caption, QString("Ostrzeżenie"));
        // The question comes first in both cases; a refusal follows it as a second box. When the
        // group may go to the archive, the question is the only message.
        if (canArchive) {
            QCOMPARE(fx->boxes->shown.size(), 1);
            QCOMPARE(fx->scalar("SELECT ARCH FROM GRUPA WHERE ID_GRUPA=101"), QString("1"));
            QCOMPARE(listed(), QStringList{"pralinki"});
            // The archived row has left the view, so the list stands on its first row again
            // instead of keeping a position that belonged to the lost group.
            QCOMPARE(list->SMDBGrid1->list()->current(), 0);
        } else {
            QCOMPARE(fx->boxes->lastText(), kCannotArchive);
            QCOMPARE(fx->boxes->lastCaption(), QString("Niedozwolona operacja"));
            QCOMPARE(fx->scalar("SELECT ARCH FROM GRUPA WHERE ID_GRUPA=101"), QString("0"));
        }

        // Removing, from whichever view the group is in now.
        fx->boxes->clear();
        // A group that was archived is now found only in the archive view. One that was refused is
        // still in the active list, so the view must not be switched for it.
        if (canArchive)
            list->CheckArch->click();
        select("Biedronki");
        fx->boxes->answer(MsgYes);
        list->UsunBut->click();
        // Removing works the other way round from archiving: children are looked at first, so a
        // blocked removal shows the refusal alone and no question is asked. The queued Yes is then
        // not needed.
        if (canRemove) {
            QCOMPARE(fx->boxes->texts(), QStringList{kRemoveQuestion});
            QCOMPARE(fx->scalar("SELECT US FROM GRUPA WHERE ID_GRUPA=101"), QString("1"));
            QVERIFY(!listed().contains("Biedronki"));
        } else {
            QCOMPARE(fx->boxes->texts(), QStringList{kCannotRemove});
            QCOMPARE(fx->boxes->lastCaption(), QString("Niedozwolona operacja"));
            QCOMPARE(fx->scalar("SELECT US FROM GRUPA WHERE ID_GRUPA=101"), QString("0"));
        }
        QCOMPARE(fx->boxes->unanswered, 0);
    }

    void answeringNoStillShowsTheArchiveRefusal()
    {
        seedGroups();
        addChild(501, 101, 0, 0);
        openList();
        select("Biedronki");
        // The check for children does not depend on the answer. With an active child the refusal
        // follows even after No, so two messages are expected here.
        fx->boxes->answer(MsgNo);
        list->ArchBut->click();
        QCOMPARE(fx->boxes->texts(), QStringList({kArchiveQuestion, kCannotArchive}));
        // And No to a group without children changes nothing.
        fx->boxes->clear();
        select("pralinki");
        // For a group without children each command asks its question and stops at No. One answer
        // is queued for each click, and the flags stay at 0|0.
        fx->boxes->answer(MsgNo);
        list->ArchBut->click();
        fx->boxes->answer(MsgNo);
        list->UsunBut->click();
        QCOMPARE(fx->boxes->texts(), QStringList({kArchiveQuestion, kRemoveQuestion}));
        QCOMPARE(fx->rows("SELECT ARCH, US FROM GRUPA WHERE ID_GRUPA=102"), QStringList{"0|0"});
    }

    void restoringLooksAtNoChildren()
    {
        seedGroups();
        // The same child would block archiving group 104. In the other direction it must make no
        // difference, so only the restore question may appear.
        addChild(501, 104, 0, 0); // an active child in the archived group
        openList();
        // Zajączki is a nursery group and the list opens on kindergarten groups, so the type
        // filter is lifted before the archive is shown.
        list->CheckPrzedsz->click();
        list->CheckArch->click();
        select("Zajączki");
        fx->boxes->answer(MsgYes);
        list->ArchBut->click();
        QCOMPARE(fx->boxes->texts(), QStringList{kRestoreQuestion});
        // The restored group leaves the archive view at once, and it was the only one there. It
        // must then turn up in the active list, with its child's flags untouched.
        QCOMPARE(listed(), QStringList());
        list->CheckArch->click();
        QVERIFY(listed().contains("Zajączki"));
        QCOMPARE(fx->rows("SELECT ARCH, US FROM DZIECI WHERE ID_DZIECI=501"), QStringList{"0|0"});
    }

    // Each step fills in one field more than the step before, so each message proves both that its
    // check is made and that it comes after the earlier ones: name, then description, then type.
    // The card stays open after each refusal, so one dialog serves all the steps.
    void cardChecksInOrder()
    {
        openList();
        struct Step
        {
            const char *name, *description;
            int type;
            QString message;
        };
        const Step steps[] = {
            {"", "", -1, "Musisz wpisać nazwę grupy."},
            {"Motylki", "", -1, "Musisz wpisać opis grupy."},
            {"Motylki", "młodsze", -1, "Musisz wybrać rodzaj grupy."},
        };
        // Capturing by reference works because the script runs during the click on NowaBut below,
        // while steps and the rest of this function are still alive.
        onDialog([&] {
            for (const Step &s : steps) {
                // The step texts are plain char pointers holding UTF-8, so they are converted
                // explicitly to keep "młodsze" intact.
                AddGrupy->EdNazwa->setText(QString::fromUtf8(s.name));
                AddGrupy->EdOpis->setText(QString::fromUtf8(s.description));
                AddGrupy->ZapiszBut->click();
                QCOMPARE(fx->boxes->lastText(), s.message);
                QCOMPARE(fx->boxes->lastCaption(), QString("Błąd"));
                QVERIFY(AddGrupy->isVisible());
            }
            AddGrupy->RadioZlobek->click();
            AddGrupy->EdOpiekun->setText("Iza Maj");
            // Texts are kept as typed, and the edits bound their length.
            QCOMPARE(AddGrupy->EdNazwa->maxLength(), 30);
            QCOMPARE(AddGrupy->EdOpis->maxLength(), 30);
            QCOMPARE(AddGrupy->EdOpiekun->maxLength(), 60);
            AddGrupy->ZapiszBut->click();
            QVERIFY(!AddGrupy->isVisible());
        });
        list->NowaBut->click();
        // Three messages for three refused saves: the fourth save succeeds and shows nothing. The
        // stored row has type 2 from the nursery button, and both flags start at 0.
        QCOMPARE(fx->boxes->shown.size(), 3);
        QCOMPARE(fx->rows("SELECT NAZWA, OPIS, TYP, OPIEKUN, ARCH, US FROM GRUPA WHERE NAZWA='Motylki'"),
                 QStringList{"Motylki|młodsze|2|Iza Maj|0|0"});
        QVERIFY(fx->scalar("SELECT ID_GRUPA FROM GRUPA WHERE NAZWA='Motylki'").toInt() > 1);
    }

    // Text pasted from a word processor: its quotes, dashes and ellipsis are
    // stored plain; a character the database cannot hold is refused by name.
    void pastedTextIsStoredPlain()
    {
        openList();
        onDialog([&] {
            // The plain form can be longer than the typed one: the single ellipsis character turns
            // into three full stops, so this 16-character name is stored with 18.
            AddGrupy->EdNazwa->setText("„Słoneczko” – 3…");
            AddGrupy->EdOpis->setText("młodsze € 2024");
            AddGrupy->RadioZlobek->click();
            AddGrupy->EdOpiekun->setText("Iza ‘Maj’");
            AddGrupy->ZapiszBut->click();
            // Only the euro sign is refused, and the message names the field by its caption and
            // quotes the character. The quotes and the dash in the other fields cause no message,
            // since they have plain forms.
            QCOMPARE(fx->boxes->texts(),
                     QStringList{"Pole „Opis” zawiera znak „€”, którego nie można zapisać w bazie danych.\n"
                                 "Usuń go lub zastąp innym znakiem."});
            QVERIFY(AddGrupy->isVisible());
            // The name is already plain in its box although the save was refused because of the
            // description. The replacement is shown to the user and does not wait for a successful
            // save.
            QCOMPARE(AddGrupy->EdNazwa->text(), QString("\"Słoneczko\" - 3..."));
            AddGrupy->EdOpis->setText("młodsze — 2024");
            AddGrupy->ZapiszBut->click();
            QVERIFY(!AddGrupy->isVisible());
        });
        list->NowaBut->click();
        QCOMPARE(fx->boxes->shown.size(), 1);
        // The straight apostrophes around Maj must come back from the table unchanged, so this
        // also shows that quotes in a text do not break the saving statement.
        QCOMPARE(fx->rows("SELECT NAZWA, OPIS, OPIEKUN FROM GRUPA WHERE OPIS LIKE 'młodsze%'"),
                 QStringList{"\"Słoneczko\" - 3...|młodsze - 2024|Iza 'Maj'"});
    }

    void uniqueNames_data()
    {
        // A name is taken when an active or archived group has it, letter for letter. A removed
        // group frees its name, and "PROMYKI" counts as different from "Promyki", although the
        // search treats the two alike.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("an active group's name") << "Promyki" << false;
        QTest::newRow("an archived group's name") << "Zajączki" << false;
        QTest::newRow("a removed group's name") << "Stare" << true;
        QTest::newRow("another letter case") << "PROMYKI" << true;
    }
    void uniqueNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        seedGroups();
        openList();
        onDialog([&] {
            AddGrupy->EdNazwa->setText(name);
            AddGrupy->EdOpis->setText("nowa");
            // No carer is entered, and the accepted rows are saved all the same: name, description
            // and type are what the card insists on.
            AddGrupy->RadioPrzedszkole->click();
            AddGrupy->ZapiszBut->click();
            QCOMPARE(AddGrupy->isVisible(), !accepted);
        });
        list->NowaBut->click();
        QCOMPARE(fx->boxes->texts(), accepted ? QStringList() : QStringList{kExists});
        // The description "nowa" singles out the row added here. For "Stare" the table then holds
        // two groups of that name, and counting by name alone would give 2 instead of 1.
        QCOMPARE(fx->scalar(QStringLiteral("SELECT COUNT(*) FROM GRUPA WHERE NAZWA='%1' and OPIS='nowa'").arg(name)),
                 QString(accepted ? "1" : "0"));
    }

    void editingKeepsOwnNameAndReturnsToTheRow()
    {
        seedGroups();
        fx->main->defaultGroupType = 2;
        fx->main->schoolBuild = 1;
        openList();
        list->CheckZlobek->click(); // both types
        select("Promyki");
        const int rowBefore = list->SMDBGrid1->list()->current();
        // The row must not be the first one. Promyki stands at index 1, after Biedronki, so
        // returning to it can be told apart from a list that merely starts again at 0.
        QVERIFY(rowBefore > 0);
        onDialog([&] {
            QCOMPARE(AddGrupy->windowTitle(), QString("Dodawanie grupy"));
            QCOMPARE(AddGrupy->EdNazwa->text(), QString("Promyki"));
            QCOMPARE(AddGrupy->EdOpiekun->text(), QString("Jan Wróbel"));
            QVERIFY(AddGrupy->RadioZlobek->isChecked());
            QCOMPARE(AddGrupy->RadioZlobek->text(), QString("Szkoła"));
            QVERIFY(AddGrupy->ZapiszBut->isEnabled());
            // The name is left alone on purpose. The check for an existing name has to leave out
            // the group being edited, or saving a change of carer would be refused with the
            // group's own name.
            AddGrupy->EdOpiekun->setText("Jan Wróblewski");
            AddGrupy->ZapiszBut->click();
            QVERIFY(!AddGrupy->isVisible());
        });
        list->PoprawBut->click();
        QVERIFY(fx->boxes->shown.isEmpty());
        QCOMPARE(fx->rows("SELECT NAZWA, TYP, OPIEKUN, ARCH, US FROM GRUPA WHERE ID_GRUPA=103"),
                 QStringList{"Promyki|2|Jan Wróblewski|0|0"});
        // After the save the position is checked in three ways: the current row of the list's
        // data, the key it gives and the row marked in the grid. The grid and the data each hold a
        // position, and the buttons would act on a different row from the one highlighted if they
        // parted.
        QCOMPARE(list->SMDBGrid1->list()->current(), rowBefore);
        QCOMPARE(list->currentKey(), 103);
        QCOMPARE(list->SMDBGrid1->currentIndex().row(), rowBefore);
    }

    void cardRefusesWhatAnotherWorkstationChanged_data()
    {
        // What decides is whether the values differ from those the card read, not whether somebody
        // wrote to the row. Writing "maluchy" over "maluchy" is no conflict, while a new carer or
        // a changed ARCH or US is. When refused, the stored row is wholly the other workstation's:
        // "nowy opis" must not appear in it.
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("other"); // what the other workstation commits meanwhile
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("stored");
        const QString mine = QStringLiteral("Promyki|nowy opis|Jan Wróbel|0|0");
        QTest::newRow("nobody") << "Promyki" << "" << false << mine;
        QTest::newRow("teacher") << "Promyki" << "UPDATE GRUPA SET OPIEKUN='Ewa Kot' WHERE ID_GRUPA=103" << true
                                 << "Promyki|maluchy|Ewa Kot|0|0";
        QTest::newRow("archived") << "Promyki" << "UPDATE GRUPA SET ARCH=1 WHERE ID_GRUPA=103" << true
                                  << "Promyki|maluchy|Jan Wróbel|1|0";
        QTest::newRow("removed") << "Promyki" << "UPDATE GRUPA SET US=1 WHERE ID_GRUPA=103" << true
                                 << "Promyki|maluchy|Jan Wróbel|0|1";
        QTest::newRow("same values written") << "Promyki" << "UPDATE GRUPA SET OPIS='maluchy' WHERE ID_GRUPA=103"
                                             << false << mine;
        QTest::newRow("no teacher, nobody") << "Motylki" << "" << false << "Motylki|nowy opis||0|0"; // the box writes its empty text
        QTest::newRow("no teacher, then one") << "Motylki" << "UPDATE GRUPA SET OPIEKUN='Ewa Kot' WHERE ID_GRUPA=106"
                                              << true << "Motylki|bez opiekuna|Ewa Kot|0|0";
    }
    void cardRefusesWhatAnotherWorkstationChanged()
    {
        QFETCH(QString, group);
        QFETCH(QString, other);
        QFETCH(bool, refused);
        QFETCH(QString, stored);
        seedGroups();
        // This group has NULL for its carer, which the card shows as an empty box. Comparing with
        // NULL in SQL is never true, so an unchanged row could look changed here if NULL were
        // treated like an ordinary value.
        fx->exec({"INSERT INTO GRUPA (ID_GRUPA, NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) VALUES "
                  "(106, 'Motylki', 'bez opiekuna', 2, NULL, 0, 0)"});
        OtherWorkstation workstation(fx->tdb->path());
        openList();
        list->CheckZlobek->click(); // both types
        select(group);
        // The key is kept now because the stored row is read by it at the end, after the list may
        // have moved or dropped the group.
        const int id = list->currentKey();
        onDialog([&] {
            // The other commit falls between the moment the card has read the group and the moment
            // it saves, which is the time span the check must cover.
            if (!other.isEmpty())
                workstation.commit({other});
            AddGrupy->EdOpis->setText("nowy opis");
            AddGrupy->ZapiszBut->click();
            // A refused card stays open with the typed description still in place, so the user's
            // work is not lost.
            QCOMPARE(AddGrupy->isVisible(), refused);
            QCOMPARE(AddGrupy->EdOpis->text(), QString("nowy opis"));
        });
        list->PoprawBut->click();
        if (refused) {
            QCOMPARE(fx->boxes->texts(), QStringList{concurrentChangeText()});
            QCOMPARE(fx->boxes->lastCaption(), QString("Ostrzeżenie"));
        } else {
            QVERIFY(fx->boxes->shown.isEmpty());
        }
        QCOMPARE(fx->rows(QStringLiteral("SELECT NAZWA, OPIS, OPIEKUN, ARCH, US FROM GRUPA WHERE ID_GRUPA=%1").arg(id)),
                 QStringList{stored});
    }

    void archiveAndRemoveRefuseWhatAnotherWorkstationChanged_data()
    {
        // Here the values are compared with what the list loaded, since no card is opened. A
        // change of carer is enough to refuse both commands, although neither of them writes that
        // column.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("other"); // what the other workstation commits after the list loaded
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("stored"); // OPIEKUN|ARCH|US
        QTest::newRow("archive, nobody") << "ArchBut" << "" << false << "Anna Nowak|1|0";
        QTest::newRow("archive, teacher") << "ArchBut" << "UPDATE GRUPA SET OPIEKUN='Ewa Kot' WHERE ID_GRUPA=101"
                                          << true << "Ewa Kot|0|0";
        QTest::newRow("archive, removed") << "ArchBut" << "UPDATE GRUPA SET US=1 WHERE ID_GRUPA=101" << true
                                          << "Anna Nowak|0|1";
        QTest::newRow("remove, nobody") << "UsunBut" << "" << false << "Anna Nowak|0|1";
        QTest::newRow("remove, teacher") << "UsunBut" << "UPDATE GRUPA SET OPIEKUN='Ewa Kot' WHERE ID_GRUPA=101"
                                         << true << "Ewa Kot|0|0";
        QTest::newRow("remove, archived") << "UsunBut" << "UPDATE GRUPA SET ARCH=1 WHERE ID_GRUPA=101" << true
                                          << "Anna Nowak|1|0";
    }
    void archiveAndRemoveRefuseWhatAnotherWorkstationChanged()
    {
        QFETCH(QString, button);
        QFETCH(QString, other);
        QFETCH(bool, refused);
        QFETCH(QString, stored);
        seedGroups();
        OtherWorkstation workstation(fx->tdb->path());
        openList();
        // The group is selected before the other workstation commits, so the list still shows the
        // old values when the button is clicked.
        select("Biedronki");
        if (!other.isEmpty())
            workstation.commit({other});
        fx->boxes->answer(MsgYes);
        list->findChild<QPushButton *>(button)->click();
        const QString question = button == "ArchBut" ? kArchiveQuestion : kRemoveQuestion;
        if (refused) {
            // The question is asked first and the conflict is found after Yes. The outer
            // parentheses around the list are needed because the comma inside the braces would
            // otherwise split the macro's arguments.
            QCOMPARE(fx->boxes->texts(), (QStringList{question, concurrentChangeText()}));
            QCOMPARE(fx->boxes->lastCaption(), QString("Ostrzeżenie"));
        } else {
            QCOMPARE(fx->boxes->texts(), QStringList{question});
        }
        QCOMPARE(fx->rows("SELECT OPIEKUN, ARCH, US FROM GRUPA WHERE ID_GRUPA=101"), QStringList{stored});
    }

    void cardFromTheArchiveOnlyShows()
    {
        seedGroups();
        openList();
        // Lifts the kindergarten filter; without this the archive view would be empty, because its
        // one group is a nursery group.
        list->CheckPrzedsz->click();
        list->CheckArch->click();
        select("Zajączki");
        onDialog([&] {
            QCOMPARE(AddGrupy->EdNazwa->text(), QString("Zajączki"));
            QVERIFY(!AddGrupy->ZapiszBut->isEnabled());
        });
        list->PoprawBut->click();
        // The card does open from the archive view, once, but with saving switched off. After it
        // closes the list still stands on the same group.
        QCOMPARE(fx->modalShowings, 1);
        QCOMPARE(list->currentKey(), 104);
    }

    void chooserMovesAChildInModeThree()
    {
        seedGroups();
        addChild(501, 101, 0, 0);
        // Gives the child a month. In the child card's mode that forbids a change of type, so
        // moving from a kindergarten group to a nursery group here shows that this mode has no
        // such rule.
        fx->exec({"INSERT INTO DZIECIM (ID_DZIECI, MIESIAC, ROK) VALUES (501, 1, 2026)"});
        selectChild("Kowalska");
        onDialog([&] {
            // The button says "Zapisz" because in this mode the choice is written to the child
            // straight away. For the child card the same button says "Wybierz" and nothing is
            // saved.
            QCOMPARE(Grupa->WybierzBut->text(), QString("Zapisz"));
            QCOMPARE(Grupa->windowTitle(), QString("Grupa"));
            Grupa->CheckPrzedsz->click(); // both types: only active groups
            QCOMPARE(listedNames(Grupa->SMDBGrid1), QStringList({"Biedronki", "Promyki", "pralinki"}));
            QVERIFY(selectNamed(Grupa->SMDBGrid1, "Promyki"));
            Grupa->WybierzBut->click();
            QVERIFY(!Grupa->isVisible());
            QCOMPARE(Grupa->result(), int(QDialog::Accepted));
        });
        children->ZmGrBut->click();
        QCOMPARE(fx->modalShowings, 1);
        QVERIFY(fx->boxes->shown.isEmpty()); // no question, whatever months the child has
        QCOMPARE(fx->scalar("SELECT ID_GRUPA FROM DZIECI WHERE ID_DZIECI=501"), QString("103"));
        // The list is read again and stands on the child, now in the nursery's group.
        const ChildRegisterRow *moved = children->rows().currentRow();
        QVERIFY(moved);
        QCOMPARE(moved->ID_DZIECI, qint64(501));
        // The group may be null in the row, and value_or(0) turns that into a value that cannot
        // equal 103, so a child left without a group fails here instead of crashing.
        QCOMPARE(moved->ID_GRUPA.value_or(0), qint64(103));
        QCOMPARE(moved->ID_TYPG, qint64(2));
    }

    void chooserMovesOnlyFromTheGroupTheListShowed_data()
    {
        // The move goes through only while the child is as the list showed it. Being archived
        // elsewhere refuses it too, even though the child's group is still 101. In both refused
        // cases the group afterwards is what the other workstation left, not the one picked.
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("group"); // where the child is afterwards
        QTest::newRow("nobody") << "" << "103";
        QTest::newRow("moved meanwhile") << "UPDATE DZIECI SET ID_GRUPA=102 WHERE ID_DZIECI=501" << "102";
        QTest::newRow("archived meanwhile") << "UPDATE DZIECI SET ARCH=1 WHERE ID_DZIECI=501" << "101";
    }
    void chooserMovesOnlyFromTheGroupTheListShowed()
    {
        QFETCH(QString, other);
        QFETCH(QString, group);
        seedGroups();
        addChild(501, 101, 0, 0);
        selectChild("Kowalska");
        OtherWorkstation workstation(fx->tdb->path());
        // The commit comes after the children list has loaded and before the chooser opens, so the
        // group known to the list is out of date by the time of the choice.
        if (!other.isEmpty())
            workstation.commit({other});
        onDialog([&] {
            Grupa->CheckPrzedsz->click();
            QVERIFY(selectNamed(Grupa->SMDBGrid1, "Promyki"));
            Grupa->WybierzBut->click();
            // A refused move leaves the chooser open for another choice.
            QCOMPARE(Grupa->isVisible(), !other.isEmpty());
        });
        children->ZmGrBut->click();
        QCOMPARE(fx->boxes->texts(), other.isEmpty() ? QStringList() : QStringList{concurrentChangeText()});
        QCOMPARE(fx->scalar("SELECT ID_GRUPA FROM DZIECI WHERE ID_DZIECI=501"), group);
    }

    void chooserForTheChildCard_data()
    {
        // The result depends on the type the card shows, not on the group. A new card shows no
        // type, so any group can be taken in silence. Going from Biedronki to pralinki keeps the
        // type, so months do not matter. Going to Promyki changes it: without months this is
        // allowed, but the warning appears and the child's extra activities are dropped.
        QTest::addColumn<bool>("newChild"); // else child 501, whose card shows "Przedszkole"
        QTest::addColumn<bool>("hasMonths");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("listEmptied");
        QTest::newRow("new child") << true << false << "Promyki" << QStringList() << false;
        QTest::newRow("same type, with months") << false << true << "pralinki" << QStringList() << false;
        QTest::newRow("other type, no months") << false << false << "Promyki"
                                               << QStringList{"Uwaga został zmieniony rodzaju grupy, jeżeli były "
                                                              "przypisane Opłaty dodatkowe do tego dziecka, zostaną "
                                                              "usunięte, należy przypisać je ponownie."}
                                               << true;
    }
    void chooserForTheChildCard()
    {
        QFETCH(bool, newChild);
        QFETCH(bool, hasMonths);
        QFETCH(QString, picked);
        QFETCH(QStringList, messages);
        QFETCH(bool, listEmptied);
        seedGroups();
        addChild(501, 101, 0, 0);
        // One activity on the child's plan, so on the card's working list.
        fx->exec({"INSERT INTO ZDODATKOWE (ID_ZDODATKOWE, NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP) "
                  "VALUES (7, 'Rytmika', 30, 0, 0, 1, 0)",
                  "INSERT INTO DZIECIMG (ID_DZIECI, ZD1) VALUES (501, 7)"});
        if (hasMonths)
            fx->exec({"INSERT INTO DZIECIM (ID_DZIECI, MIESIAC, ROK) VALUES (501, 1, 2026)"});
        // The card is opened after the plan has been inserted, because it fills its working list
        // DODTEMP from the plan on opening.
        openCard(newChild ? EditMode::New : EditMode::Existing);
        if (newChild) // the working list travels with the card, whatever it holds
            fx->exec({"INSERT INTO DODTEMP (ID_ZDODATKOWE, NAZWA, OPLATA) VALUES (7, 'Rytmika', 30)"});
        QCOMPARE(card->EdTypG->text(), QString(newChild ? "" : "Przedszkole"));
        const int activitiesBefore = card->activityCount();
        // For a new child the DODTEMP row is added after the card has opened, so the card still
        // counts 0 activities while the table holds 1. For child 501 the row comes from the plan
        // and the card counts it.
        QCOMPARE(activitiesBefore, newChild ? 0 : 1);
        // The page is disabled by hand so that the check after the choice proves that taking a
        // group switches it on.
        card->PageControl1->widget(3)->setEnabled(false);
        onDialog([&] {
            QCOMPARE(Grupa->WybierzBut->text(), QString("Wybierz"));
            Grupa->CheckPrzedsz->click();
            QVERIFY(selectNamed(Grupa->SMDBGrid1, picked));
            Grupa->WybierzBut->click();
            QCOMPARE(Grupa->result(), int(QDialog::Accepted));
        });
        card->AddGrupaBut->click();
        QCOMPARE(fx->boxes->texts(), messages);
        const QString type = picked == "Promyki" ? "Żłobek" : "Przedszkole";
        QCOMPARE(cardGroup(card), QStringList({picked, picked == "Promyki" ? "maluchy" : "średnie", type,
                                               picked == "Promyki" ? "Jan Wróbel" : "Ewa Kos"}));
        QVERIFY(card->PageControl1->widget(3)->isEnabled()); // "Opłaty"
        QCOMPARE(card->groupId(), qint64(picked == "Promyki" ? 103 : 102));
        // The table and the card's own count are checked apart, because emptying only one of them
        // would leave the card showing activities that are gone, or the reverse.
        QCOMPARE(fx->scalar("SELECT COUNT(*) FROM DODTEMP"), QString(listEmptied ? "0" : "1"));
        QCOMPARE(card->activityCount(), listEmptied ? 0 : activitiesBefore);
        // The chooser only hands the group over: the child's row is the card's to save.
        QCOMPARE(fx->scalar("SELECT ID_GRUPA FROM DZIECI WHERE ID_DZIECI=501"), QString("101"));
    }

    void chooserRefusesATypeChangeForAChildWithMonths()
    {
        seedGroups();
        addChild(501, 101, 0, 0);
        fx->exec({"INSERT INTO DZIECIM (ID_DZIECI, MIESIAC, ROK) VALUES (501, 1, 2026)",
                  "INSERT INTO ZDODATKOWE (ID_ZDODATKOWE, NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP) "
                  "VALUES (7, 'Rytmika', 30, 0, 0, 1, 0)",
                  "INSERT INTO DZIECIMG (ID_DZIECI, ZD1) VALUES (501, 7)"});
        openCard(EditMode::Existing);
        const QStringList before = cardGroup(card);
        QCOMPARE(before, QStringList({"Biedronki", "starsze", "Przedszkole", "Anna Nowak"}));
        onDialog([&] {
            // A single click on the other box changes the filter from kindergarten to nursery
            // groups, because ticking one unticks the other.
            Grupa->CheckZlobek->click();
            QVERIFY(selectNamed(Grupa->SMDBGrid1, "Promyki"));
            Grupa->WybierzBut->click();
            QVERIFY(Grupa->isVisible()); // stays open for another choice
            QCOMPARE(fx->boxes->texts(), QStringList{"Nie można zmienić rodzaju grupy dla tego dziecka, ponieważ "
                                                     "zostały już mu przypisane miesiące."});
            // The refused choice leaves no result behind, so closing the chooser now counts as a
            // cancel and the card gets nothing.
            Grupa->ZamknijBut->click();
            QCOMPARE(Grupa->result(), int(QDialog::Rejected));
        });
        card->AddGrupaBut->click();
        // The refusal must come before anything is cleared: the group fields, the key, the
        // activity count and the working list are all as they were.
        QCOMPARE(cardGroup(card), before);
        QCOMPARE(card->groupId(), qint64(101));
        QCOMPARE(card->activityCount(), 1);
        QCOMPARE(fx->scalar("SELECT COUNT(*) FROM DODTEMP"), QString("1"));
    }

    void chooserClosedWithoutPickChangesNothing()
    {
        seedGroups();
        fx->main->defaultGroupType = 2;
        QList<GroupListRow> taken;
        showChooser(GroupPickMode::ForChildCard, &taken, [&] {
            // The chooser opens on defaultGroupType just as the list does, so here the nursery box
            // starts ticked and the click below unticks it.
            QCOMPARE(Grupa->RodzajGrupy->type(), GroupType::Nursery); // the type filter while open
            Grupa->CheckZlobek->click();
            QCOMPARE(Grupa->RodzajGrupy->type(), GroupType::All);
            typeText(Grupa->EdSzukaj, "x");
            QCOMPARE(fx->boxes->texts(), QStringList{kNoColumn});
            QCOMPARE(Grupa->EdSzukaj->text(), QString());
            chooseColumn(Grupa->EdWg, "Opis");
            // The filter is on both types, and of the active groups only Promyki has a description
            // starting with "ma" ("maluchy"). The capitals show that the chooser's search ignores
            // letter case as well.
            typeText(Grupa->EdSzukaj, "MA");
            QCOMPARE(Grupa->SMDBGrid1->rowCount(), 1);
            QCOMPARE(Grupa->SMDBGrid1->cellText(0, "NAZWA"), QString("Promyki"));
            Grupa->WszyscyBut->click();
            QCOMPARE(Grupa->EdWg->currentIndex(), -1);
            // One row again, but for another reason: "Wszyscy" has put the nursery type back, and
            // Promyki is its only active group. Had the type stayed on both, there would be three
            // rows.
            QCOMPARE(Grupa->SMDBGrid1->rowCount(), 1);
            QTest::keyClick(Grupa, Qt::Key_Escape);
            QVERIFY(!Grupa->isVisible());
        });
        // The one message is the warning about the missing column from inside the script. Closing
        // with Escape adds none and does not call the taker.
        QCOMPARE(fx->boxes->shown.size(), 1);
        QVERIFY(taken.isEmpty());
    }

    // Type 2 is named by the variant's caption in the list, in the chooser and
    // in what the chooser hands to the child card.
    void typeColumnNamesTheVariant_data()
    {
        QTest::addColumn<bool>("school");
        QTest::addColumn<QString>("second");
        QTest::newRow("nursery") << false << "Żłobek";
        QTest::newRow("school variant") << true << "Szkoła";
    }
    void typeColumnNamesTheVariant()
    {
        QFETCH(bool, school);
        QFETCH(QString, second);
        seedGroups();
        // Set before any window is opened, so that the list, the child card and the chooser all
        // start with the same name for type 2.
        fx->main->schoolBuild = school;
        fx->main->defaultGroupType = 2;
        // Pairs each name with its type text, such as "Promyki|Szkoła", so that a right caption on
        // the wrong row is noticed. The cells are asked for by field name, TYPG, while the
        // column's title reads "RODZAJ".
        auto shown = [](DbGrid *grid) {
            QStringList out;
            for (int r = 0; r < grid->rowCount(); ++r)
                out << grid->cellText(r, "NAZWA") + "|" + grid->cellText(r, "TYPG");
            return out;
        };
        openList();
        QCOMPARE(shown(list->SMDBGrid1), QStringList{"Promyki|" + second});
        list->CheckZlobek->click(); // both types
        QCOMPARE(shown(list->SMDBGrid1), QStringList({"Biedronki|Przedszkole", "Promyki|" + second,
                                                      "pralinki|Przedszkole"}));
        chooseColumn(list->EdWg, "Nazwa");
        // The searched rows are checked separately, so that the caption of type 2 is also right
        // when the list is filtered by text.
        typeText(list->EdSzukaj, "pr");
        QCOMPARE(shown(list->SMDBGrid1), QStringList({"Promyki|" + second, "pralinki|Przedszkole"}));

        // A child with months whose card names its type as the list does: picking
        // another group of that type is no change of type.
        addChild(501, 103, 0, 0);
        fx->exec({"INSERT INTO DZIECIM (ID_DZIECI, MIESIAC, ROK) VALUES (501, 1, 2026)"});
        // A second nursery group gives the child something to move to without a change of type. It
        // is added after the list was opened and is seen by the chooser, which reads the groups
        // when it opens.
        fx->exec({"INSERT INTO GRUPA (ID_GRUPA, NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) VALUES "
                  "(106, 'Słoneczka', 'nowa', 2, 'Iga Sowa', 0, 0)"});
        openCard(EditMode::Existing);
        QCOMPARE(card->EdTypG->text(), second);
        onDialog([&] {
            QCOMPARE(shown(Grupa->SMDBGrid1), QStringList({"Promyki|" + second, "Słoneczka|" + second}));
            chooseColumn(Grupa->EdWg, "Nazwa");
            typeText(Grupa->EdSzukaj, "sł");
            QCOMPARE(shown(Grupa->SMDBGrid1), QStringList{"Słoneczka|" + second});
            // No row is selected by the script: the search leaves Słoneczka alone in the grid, and
            // the chooser takes it as the current row.
            Grupa->WybierzBut->click();
            QCOMPARE(Grupa->result(), int(QDialog::Accepted));
        });
        card->AddGrupaBut->click();
        // The child has a month, so a card and a chooser that named type 2 differently would make
        // this look like a change of type and the choice would be refused. No message means that
        // the two names agree.
        QCOMPARE(fx->boxes->texts(), QStringList());
        QCOMPARE(cardGroup(card), QStringList({"Słoneczka", "nowa", second, "Iga Sowa"}));
    }

    void chooserOnAnEmptyList()
    {
        QList<GroupListRow> taken;
        // No groups are inserted, so the chooser has nothing to offer. The button must warn, leave
        // the dialog open and not call the taker with an empty group.
        showChooser(GroupPickMode::MoveChild, &taken, [&] {
            QCOMPARE(Grupa->SMDBGrid1->rowCount(), 0);
            Grupa->WybierzBut->click();
            QVERIFY(Grupa->isVisible());
        });
        // The chooser has its own wording for a missing row, different from the one the list's
        // buttons use.
        QCOMPARE(fx->boxes->texts(), QStringList{"Musisz wybrać rodzaj."});
        QCOMPARE(fx->boxes->shown.last().icon, MsgIcon::Warning);
        QVERIFY(taken.isEmpty());
    }
};

// Supplies main() with the application object the widgets need. The moc file is included below
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestGroups)
#include "test_groups.moc"
