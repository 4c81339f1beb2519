#include "tpracownicy.h"
#include "taddpracownik.h"
#include "core/messages.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/tmainbase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TPracownicy *Pracownicy = nullptr;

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
    setListQuery(DB->Qpracownik, DB->Qpracownik_s, QStringLiteral("ID_DZIECI"),
                 {{QStringLiteral("NAZWISKO"), QStringLiteral("NAZWISKO"), 200},
                  {QStringLiteral("IMIE"), QStringLiteral("IMIĘ"), 200}});

    connect(CheckArch, &QCheckBox::clicked, this, [this] { CheckArchClick(); });
    connect(WszyscyBut, &QPushButton::clicked, this, [this] { WszyscyButClick(); });
    connect(NowyBut, &QPushButton::clicked, this, [this] { NowyButClick(); });
    connect(PoprawBut, &QPushButton::clicked, this, [this] { PoprawButClick(); });
    connect(ArchBut, &QPushButton::clicked, this, [this] { ArchButClick(); });
    connect(UsunBut, &QPushButton::clicked, this, [this] { UsunButClick(); });
    connect(SMDBGrid1, &DbGrid::rowActivated, this, [this] { PoprawButClick(); });
}

TPracownicy::~TPracownicy()
{
    if (Pracownicy == this)
        Pracownicy = nullptr;
}

void TPracownicy::refreshList()
{
    // Without search text the condition is left out: the whole view is listed.
    PersonsData::openEmployees(*DB->Qpracownik, Main->archiveView, search().hasText() ? search().column() : QString(),
                               search().pattern());
}

void TPracownicy::FormShow()
{
    Main->dialogOpen = 1;
    CheckArch->setChecked(false);
    Main->archiveView = 0;
    search().chooseColumn(QStringLiteral("Nazwisko"));
    search().clearQuietly();
    Main->searchSuppressed = 0;
    showArchiveView(false);
    refreshList();
}

void TPracownicy::archiveViewSetUp()
{
    search().clearQuietly();
    Main->archiveView = 1;
    showArchiveView(true);
}

void TPracownicy::CheckArchClick()
{
    if (CheckArch->isChecked()) {
        archiveViewSetUp();
    } else {
        Main->archiveView = 0;
        search().chooseColumn(QStringLiteral("Nazwisko"));
        search().clearQuietly();
        showArchiveView(false);
    }
    guardDb([this] { refreshList(); });
}

void TPracownicy::WszyscyButClick()
{
    Main->searchSuppressed = 1;
    guardDb([this] {
        if (CheckArch->isChecked()) {
            archiveViewSetUp();
            refreshList();
        } else {
            FormShow();
        }
    });
    Main->searchSuppressed = 0;
}

void TPracownicy::NowyButClick()
{
    Main->currentId = 0;
    Main->editMode = EditMode::New;
    AddPracownik = new TAddPracownik(this, Main->editMode, Main->currentId);
    Main->showAsMdiChild(AddPracownik);
}

void TPracownicy::PoprawButClick()
{
    Main->currentId = currentKey();
    if (!requireRow(Main->currentId))
        return;
    Main->editMode = EditMode::Existing;
    bool hasMonths = false;
    if (!guardDb([&] {
            hasMonths = DB->data().months().hasMonthPlans(Main->currentId);
        }))
        return;
    if (hasMonths)
        showMessage(QStringLiteral(
                        "Można poprawić tylko niektóre dane tego pracownika, ponieważ ten pracownik jest już "
                        "wpisany na listę obecności w dzienniku, informacje o żywieniu i opłatach można zmienić "
                        "w Naliczaniu płatności za odpowiedni miesiąc."),
                    QStringLiteral("Informacja"));
    rememberRow();
    AddPracownik = new TAddPracownik(this, Main->editMode, Main->currentId);
    Main->showAsMdiChild(AddPracownik);
}

void TPracownicy::setFlag(const std::function<void(PersonsData &, qint64)> &write)
{
    commitUnit([&] {
        write(DB->data().persons(), Main->currentId);
    });
    guardDb([this] { reopenList(); });
}

void TPracownicy::ArchButClick()
{
    Main->currentId = currentKey();
    if (!requireRow(Main->currentId))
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
    Main->currentId = currentKey();
    if (!requireRow(Main->currentId))
        return;
    if (!askYesNo(QStringLiteral("Czy na pewno chcesz usunąć wybraną pozycję"), QStringLiteral("Ostrzeżenie"),
                  MsgIcon::None))
        return;
    setFlag([](PersonsData &persons, qint64 id) { persons.markRemoved(id); });
}

void TPracownicy::returnFromCard()
{
    guardDb([this] {
        reopenList();
        returnToRememberedRow();
    });
}
