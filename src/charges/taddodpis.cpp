#include "taddodpis.h"
#include "core/messages.h"
#include "core/modes.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/listsearch.h"
#include "ui/modal.h"

#include <QLineEdit>

namespace {
// Only the departing employees' window shows the picker, so it always works on employees.
constexpr GroupType kEmployees = GroupType::Employees;
} // namespace

TAddOdpis::TAddOdpis(QWidget *parent)
    : TPersonPicker(parent, QStringLiteral("AddOdpis"), QStringLiteral("Odpisz osobę")),
      m_persons(personList<PersonNameRow>(180, 120, this))
{
    showList(m_persons);
}

int TAddOdpis::showFor(DeparturePick pick)
{
    m_pick = std::move(pick);
    const int result = showModal(this);
    m_pick = DeparturePick();
    return result;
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
    m_persons->setRows(DB->data().months().monthPersons(m_pick.month, m_pick.year, kEmployees));
}

// A search looks past the month: every active employee whose name matches.
void TAddOdpis::search()
{
    ActivePersonFilter f;
    f.groupType = kEmployees;
    f.searchColumn = personSearch().column();
    f.pattern = personSearch().pattern();
    m_persons->setRows(DB->data().persons().activePersons(f));
}

void TAddOdpis::ZamknijButClick()
{
    if (m_pick.closed)
        m_pick.closed(false);
    FormDialog::ZamknijButClick();
}

void TAddOdpis::WybierzButClick()
{
    const qint64 person = chosenPerson();
    if (person <= 0) {
        showMessage(QStringLiteral("Musisz zaznaczyć pozycję, lub brak dzieci na ten miesiąc."),
                    QStringLiteral("Błąd"), MsgIcon::Warning);
        return;
    }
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
    if (m_pick.closed)
        m_pick.closed(true);
    accept();
}
