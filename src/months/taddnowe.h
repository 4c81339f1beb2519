#pragma once
#include "core/modes.h"
#include "data/personsdata.h"
#include "ui/listmodel.h"
#include "ui/personpicker.h"

#include <functional>

// What the dialog adds to: the journal's group type and month, and how the
// journal hears that its lists changed.
struct PersonToMonth
{
    GroupType groupType = GroupType::All;
    int month = 0;
    int year = 0;
    std::function<void()> listsChanged;
};

// "Dopisz nową osobę do miesiąca": lists the active persons of the journal's
// group type and gives the chosen one a plan row of the month the journal
// shows, built from the person's standing plan. Charges nothing: the user is
// reminded to charge the person. Stays open for further additions. Made by
// the journal each time it is shown.
class TAddNowe : public TPersonPicker
{
    Q_OBJECT
public:
    explicit TAddNowe(PersonToMonth input, QWidget *parent = nullptr);

    void FormShow() override;
    void WybierzButClick() override;

protected:
    void search() override { listCandidates(); }

private:
    void listCandidates();

    PersonToMonth m_input;
    RowList<PersonNameRow> *m_persons;
};
