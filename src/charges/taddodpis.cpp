#include "taddodpis.h"
#include "todpisp.h"
#include "core/messages.h"
#include "core/modes.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/listsearch.h"
#include "ui/tmainbase.h"

#include <QLineEdit>

TAddOdpis *AddOdpis = nullptr;

namespace {
// Only the departing employees' window shows the picker, so it always works on employees.
constexpr int kEmployees = code(GroupType::Employees);
} // namespace

TAddOdpis::TAddOdpis(QWidget *parent)
    : TPersonPicker(parent, QStringLiteral("AddOdpis"), QStringLiteral("Odpisz osobę"), 180, 120)
{
    AddOdpis = this;
}

TAddOdpis::~TAddOdpis()
{
    if (AddOdpis == this)
        AddOdpis = nullptr;
}

void TAddOdpis::FormShow()
{
    setWindowTitle(QStringLiteral("Odpisz pracownika"));
    EdSzukaj->clear();
    EdSzukaj->setFocus();
    listMonthPersons();
}

// Every employee with a plan of the window's month, departing or not.
void TAddOdpis::listMonthPersons()
{
    const int month = OdpisP ? OdpisP->month : 0;
    const int year = OdpisP ? OdpisP->year : 0;
    MonthsData::openMonthPersons(*DB->Query2, month, year, kEmployees);
}

// A search looks past the month: every active employee whose name matches.
void TAddOdpis::search()
{
    PersonsData::openActivePersons(*DB->Query2, kEmployees, personSearch().column(), personSearch().pattern());
}

void TAddOdpis::ZamknijButClick()
{
    if (OdpisP)
        OdpisP->resetDepartureForm();
    FormDialog::ZamknijButClick();
}

void TAddOdpis::WybierzButClick()
{
    Main->currentId = chosenPerson();
    if (Main->currentId <= 0) {
        showMessage(QStringLiteral("Musisz zaznaczyć pozycję, lub brak dzieci na ten miesiąc."),
                    QStringLiteral("Błąd"), MsgIcon::Warning);
        return;
    }
    const qint64 person = Main->currentId;
    MonthsData &months = DB->data().months();
    const QString already = QStringLiteral("To dziecko zostało już przeniesione do odpisu.");
    bool onList = false;
    if (!guardDb([&] { onList = months.onDepartureList(person); }))
        return;
    bool added = !onList;
    // Added only when still missing, so the list never holds a person twice.
    if (added && commitUnit([&] { added = months.addToDepartureList(person); }) && !added)
        onList = true;
    if (onList) {
        showMessage(already, QStringLiteral("Niedozwolona operacja"), MsgIcon::Warning);
        return;
    }
    if (OdpisP) {
        OdpisP->reopenList();
        OdpisP->resetDepartureForm();
    }
    accept();
}
