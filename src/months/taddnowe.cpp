/*
 * Adds a person to a month that is already open by storing a month plan row built from their
 * standing plan. FormShow resets the search and fills the list, later searches refill it through
 * listCandidates, and WybierzButClick acts on the selected row. Whether the person is already in
 * the month is checked once before the unit of work and again inside it. The unit reports its
 * refusals through flags, so the messages for them appear only after it has ended.
 */
#include "taddnowe.h"
#include "core/messages.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbgrid.h"
#include "ui/dbguard.h"
#include "ui/listsearch.h"

namespace {

struct NoPlan
{
};

// The month row of a person new to an open month, from the standing plan: as
// a person new to the months gets it when the month is opened, so the welfare
// exemptions, the non-standard rates and the per-day deduction go with it.
MonthPlanRow monthRowFromPlan(const StandingPlanRow &plan, qint64 personId, int month, int year, GroupType groupType)
{
    MonthPlanRow row;
    row.ID_DZIECI = personId;
    row.MIESIAC = month;
    row.ROK = year;
    row.ZYWIENIE = plan.ZYWIENIE;
    row.ZYWIENIEOD = plan.ZYWIENIEOD;
    row.ZYWIENIEDO = plan.ZYWIENIEDO;
    row.ZYWIENIEDOB = plan.ZYWIENIEDOB;
    row.S1 = plan.S1;
    row.S2 = plan.S2;
    row.O = plan.O;
    row.P = plan.P;
    row.K = plan.K;
    row.GODZINY = plan.GODZINY;
    row.PROCOPSTAL = plan.PROCOPSTAL;
    row.PROCOPZYW = plan.PROCOPZYW;
    row.ZWOLWYZ = plan.ZWOLWYZ;
    row.ZOBIAD = plan.ZOBIAD;
    row.ZALL = plan.ZALL;
    row.STAWKA1 = plan.STAWKA1;
    row.STAWKA2 = plan.STAWKA2;
    row.STAWKA3 = plan.STAWKA3;
    row.STAWKA4 = plan.STAWKA4;
    row.STAWKA5 = plan.STAWKA5;
    row.STAWKA6 = plan.STAWKA6;
    row.STAWKA7 = plan.STAWKA7;
    row.STAWKA8 = plan.STAWKA8;
    row.KWSTALEJD = plan.KWSTALEJD;
    // WYZZW and ODPIS come from neither the plan nor the arguments: every row built here starts
    // with a zero WYZZW and the regular write-off.
    row.WYZZW = Decimal(0, 2);
    row.ODPIS = code(WriteOff::Regular);
    row.ZD1 = plan.ZD1;
    row.ZD2 = plan.ZD2;
    row.ZD3 = plan.ZD3;
    row.ZD4 = plan.ZD4;
    row.ZD5 = plan.ZD5;
    row.ZD6 = plan.ZD6;
    row.ZD7 = plan.ZD7;
    row.ZD8 = plan.ZD8;
    row.ZD9 = plan.ZD9;
    row.ZD10 = plan.ZD10;
    // Employees keep whatever SG1 to SG5 hold in a fresh row, even if their plan has values there.
    // Any other group type gets them from the plan.
    if (groupType != GroupType::Employees) {
        row.SG1 = plan.SG1;
        row.SG2 = plan.SG2;
        row.SG3 = plan.SG3;
        row.SG4 = plan.SG4;
        row.SG5 = plan.SG5;
    }
    return row;
}

} // namespace

TAddNowe::TAddNowe(PersonToMonth input, QWidget *parent)
    : TPersonPicker(parent, QStringLiteral("AddNowe"), QStringLiteral("Dopisz nową osobę do miesiąca")),
      m_input(std::move(input)),
      m_persons(personList<PersonNameRow>(200, 200, this))
{
    showList(m_persons);
}

void TAddNowe::FormShow()
{
    // listCandidates builds its filter from the search box, so the box has to be reset before the
    // list is read.
    personSearch().chooseColumn(QString());
    personSearch().clearQuietly();
    listCandidates();
}

void TAddNowe::listCandidates()
{
    // Without search text the whole list shows.
    ActivePersonFilter f;
    f.groupType = m_input.groupType;
    if (personSearch().hasText())
        f.searchColumn = personSearch().column();
    f.pattern = personSearch().pattern();
    m_persons->setRows(DB->data().persons().activePersons(f));
}

void TAddNowe::WybierzButClick()
{
    // A key of zero or below means that no row is selected, which also covers an empty list.
    const qint64 person = chosenPerson();
    if (person <= 0) {
        showMessage(QStringLiteral("Musisz zaznaczyć pozycję, lub brak osób."), QStringLiteral("Błąd"),
                    MsgIcon::Warning);
        return;
    }
    const int month = m_input.month;
    const int year = m_input.year;
    const GroupType type = m_input.groupType;
    const QString already = QStringLiteral("Ta osoba została już dopisana do tego miesiąca.");
    DataModules &data = DB->data();
    // The lambda only fills this flag. If the read fails, the method returns before looking at it,
    // so a database error is never taken for "not in the month".
    bool inMonth = false;
    if (!guardDb([&] { inMonth = data.months().findMonthPlan(person, month, year).has_value(); }))
        return;
    if (inMonth) {
        showMessage(already, QStringLiteral("Niedozwolona operacja"), MsgIcon::Warning);
        return;
    }
    bool noPlan = false;
    bool addedMeanwhile = false;
    const bool added = commitUnit([&] {
        // The plan is read in the same unit as the insert. Both meal dates must be valid: a plan
        // with ZYWIENIEOD but no ZYWIENIEDO is refused just like a missing plan.
        const auto plan = data.persons().loadPlan(person);
        if (!plan || !plan->ZYWIENIEOD.isValid() || !plan->ZYWIENIEDO.isValid()) {
            noPlan = true;
            return;
        }
        // Another workstation may have added the person since the check.
        if (data.months().findMonthPlan(person, month, year)) {
            addedMeanwhile = true;
            return;
        }
        data.months().insertMonthPlan(monthRowFromPlan(*plan, person, month, year, type));
    });
    // Leaving the lambda early raises no error, so `added` alone does not tell whether a row was
    // inserted; the two flags have to be tested as well, here and before the reminder.
    if (noPlan || addedMeanwhile) {
        DB->rollbackWork();
        showMessage(noPlan ? QStringLiteral("Ta osoba nie ma uzupełnionego planu opłat (daty żywienia). Uzupełnij "
                                            "jej kartę i spróbuj ponownie.")
                           : already,
                    noPlan ? QStringLiteral("Błąd") : QStringLiteral("Niedozwolona operacja"), MsgIcon::Warning);
    }
    // The callback is optional. It also runs when the addition was refused because another
    // workstation had made it, since the journal's lists are out of date then too.
    if (m_input.listsChanged)
        m_input.listsChanged();
    // The rows are replaced first and the person located afterwards, because the selection has to
    // be found in the new list.
    guardDb([&] {
        listCandidates();
        m_persons->locateKey(person);
    });
    if (!added || noPlan || addedMeanwhile)
        return;
    const bool employee = type == GroupType::Employees;
    showMessage(employee ? QStringLiteral("Uwaga, należy zrobić naliczanie dla tego pracownika.")
                         : QStringLiteral("Uwaga, należy zrobić naliczanie dla tego dziecka."),
                QStringLiteral("Uwaga"));
}
