/*
 * Runs the employees list: reads persons by view and search text, opens the employee card and
 * writes the archive and removal flags. The handlers set the view and the search first and then
 * call refreshList, which takes its conditions from them. The card is not modal: openCard returns
 * at once, and the card's closed signal later brings control back to returnFromCard. Flag changes
 * go through setFlag, which writes in one unit and then reads the list again.
 */
#include "tpracownicy.h"
#include "taddpracownik.h"
#include "core/messages.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/listmodel.h"
#include "ui/tmainbase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TPracownicy::TPracownicy(QWidget *parent) : TListWindow(parent)
{
    setObjectName(QStringLiteral("Pracownicy"));
    setWindowTitle(QStringLiteral("Pracownicy"));
    WszyscyBut = addButton(QStringLiteral("WszyscyBut"), QStringLiteral("Wszyscy"));
    NowyBut = addButton(QStringLiteral("NowyBut"), QStringLiteral("Nowy"));
    PoprawBut = addButton(QStringLiteral("PoprawBut"), QStringLiteral("Popraw"));
    ArchBut = addButton(QStringLiteral("ArchBut"), QStringLiteral("Archiwum"));
    UsunBut = addButton(QStringLiteral("UsunBut"), QStringLiteral("Usuń"));
    setViewButtons(NowyBut, PoprawBut, ArchBut);

    search().setColumns({{QStringLiteral("Imię"), QStringLiteral("IMIE")},
                         {QStringLiteral("Nazwisko"), QStringLiteral("NAZWISKO")}});
    // The row key is ID_DZIECI, the key of the persons table that employees share with children.
    // currentKey() and the write commands work with it.
    m_rows = new RowList<PersonRow>(
        {PV_LIST_FIELD(PersonRow, NAZWISKO).grid(QStringLiteral("NAZWISKO"), 200),
         PV_LIST_FIELD(PersonRow, IMIE).grid(QStringLiteral("IMIĘ"), 200)},
        [](const PersonRow &r) { return r.ID_DZIECI; }, this);
    setList(m_rows);

    connect(CheckArch, &QCheckBox::clicked, this, [this] { CheckArchClick(); });
    connect(WszyscyBut, &QPushButton::clicked, this, [this] { WszyscyButClick(); });
    connect(NowyBut, &QPushButton::clicked, this, [this] { NowyButClick(); });
    connect(PoprawBut, &QPushButton::clicked, this, [this] { PoprawButClick(); });
    connect(ArchBut, &QPushButton::clicked, this, [this] { ArchButClick(); });
    connect(UsunBut, &QPushButton::clicked, this, [this] { UsunButClick(); });
    connect(SMDBGrid1, &DbGrid::rowActivated, this, [this] { PoprawButClick(); });
}

// Does not catch a failed read, so the handlers call it under a guard. showArchiveView has to come
// first, because archiveView() picks the active or archived persons.
void TPracownicy::refreshList()
{
    // Without search text the condition is left out: the whole view is listed.
    m_rows->setRows(DB->data().persons().employees(
        archiveView() ? 1 : 0, search().hasText() ? search().column() : QString(), search().pattern()));
}

// Returns to the starting state: active employees, surname as the search column, no text. The view
// is switched before the read, which depends on it.
void TPracownicy::FormShow()
{
    Main->dialogOpen = 1;
    CheckArch->setChecked(false);
    search().chooseColumn(QStringLiteral("Nazwisko"));
    search().clearQuietly();
    search().setSuppressed(false);
    showArchiveView(false);
    refreshList();
}

// Clears the text but keeps the search column, and leaves the reading to its callers.
void TPracownicy::archiveViewSetUp()
{
    search().clearQuietly();
    showArchiveView(true);
}

// Leaving the archive also puts the search column back to the surname; entering it does not.
void TPracownicy::CheckArchClick()
{
    if (CheckArch->isChecked()) {
        archiveViewSetUp();
    } else {
        search().chooseColumn(QStringLiteral("Nazwisko"));
        search().clearQuietly();
        showArchiveView(false);
    }
    guardDb([this] { refreshList(); });
}

// With the archive ticked, the full archive is listed; otherwise FormShow resets the window to all
// active employees. Suppression is lifted at the end even if the guarded part failed.
void TPracownicy::WszyscyButClick()
{
    search().setSuppressed(true);
    guardDb([this] {
        if (CheckArch->isChecked()) {
            archiveViewSetUp();
            refreshList();
        } else {
            FormShow();
        }
    });
    search().setSuppressed(false);
}

// The card is joined to returnFromCard before it is shown, so its closing cannot be missed. The
// list stays usable while the card is open.
void TPracownicy::openCard(const CardInput &input)
{
    auto *card = new TAddPracownik(input);
    connect(card, &TAddPracownik::closed, this, &TPracownicy::returnFromCard);
    Main->showAsMdiChild(card);
}

void TPracownicy::NowyButClick()
{
    // Key 0 stands for an employee who does not exist yet. The view goes along so that the card
    // knows where it was opened from.
    openCard({EditMode::New, 0, archiveView()});
}

void TPracownicy::PoprawButClick()
{
    const int key = currentKey();
    if (!requireRow(key))
        return;
    bool hasMonths = false;
    // A failed check stops here and no card opens, since it would be unknown whether the message
    // below is due.
    if (!guardDb([&] { hasMonths = DB->data().months().hasMonthPlans(key); }))
        return;
    // The message informs and does not block: the card opens after it in either case.
    if (hasMonths)
        showMessage(QStringLiteral(
                        "Można poprawić tylko niektóre dane tego pracownika, ponieważ ten pracownik jest już "
                        "wpisany na listę obecności w dzienniku, informacje o żywieniu i opłatach można zmienić "
                        "w Naliczaniu płatności za odpowiedni miesiąc."),
                    QStringLiteral("Informacja"));
    // Has to come before the card opens, because returnFromCard reads the list anew and then looks
    // for this row.
    rememberRow();
    openCard({EditMode::Existing, key, archiveView()});
}

// Callers must have made sure that a row is selected, as the key is taken from the list without a
// check. It is read before the write, since the reading that follows may change the selection.
void TPracownicy::setFlag(const std::function<void(PersonsData &, qint64)> &write)
{
    const qint64 key = currentKey();
    commitUnit([&] { write(DB->data().persons(), key); });
    guardDb([this] { refreshList(); });
}

// The checkbox gives the direction: unticked, the active list is shown and setArchived gets true;
// ticked, it gets false and the employee is restored.
void TPracownicy::ArchButClick()
{
    if (!requireRow(currentKey()))
        return;
    const bool archiving = !CheckArch->isChecked();
    if (!askYesNo(archiving ? QStringLiteral("Czy na pewno chcesz przenieść wybraną pozycję do archiwum")
                            : QStringLiteral("Czy na pewno chcesz przywrócić wybraną pozycję z archiwum"),
                  QStringLiteral("Ostrzeżenie"), MsgIcon::None))
        return;
    setFlag([archiving](PersonsData &persons, qint64 id) { persons.setArchived(id, archiving); });
}

void TPracownicy::UsunButClick()
{
    if (!requireRow(currentKey()))
        return;
    if (!askYesNo(QStringLiteral("Czy na pewno chcesz usunąć wybraną pozycję"), QStringLiteral("Ostrzeżenie"),
                  MsgIcon::None))
        return;
    // The person is marked as removed by its key, and the following read brings the list up to
    // date.
    setFlag([](PersonsData &persons, qint64 id) { persons.markRemoved(id); });
}

// Both steps share one guard: if the read fails, the move to the remembered row is skipped.
void TPracownicy::returnFromCard()
{
    guardDb([this] {
        refreshList();
        returnToRememberedRow();
    });
    // The parent widget is the frame around this window, and it is enlarged again once the card is
    // gone. Without a parent there is nothing to enlarge.
    if (QWidget *frame = parentWidget())
        frame->showMaximized();
}
