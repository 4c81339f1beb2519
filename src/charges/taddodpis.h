#pragma once
#include "data/personsdata.h"
#include "ui/listmodel.h"
#include "ui/personpicker.h"

#include <functional>

// The departing employees' window's month that the picker adds for, and how it
// tells that window it closes.
struct DeparturePick
{
    int month = 0;
    int year = 0;
    // Called as the picker closes by a button or Esc: whether a person went on
    // the working list.
    std::function<void(bool added)> closed;
};

// "Odpisz pracownika": puts a person on the working list of departures of the
// departing employees' window, for that window's month and year; a person
// already on the list is refused. One serves the whole run, so that its search
// column carries over from one showing to the next.
class TAddOdpis : public TPersonPicker
{
    Q_OBJECT
public:
    explicit TAddOdpis(QWidget *parent = nullptr);

    // Shows the picker modally for the month.
    int showFor(DeparturePick pick);

    void FormShow() override;
    void ZamknijButClick() override;
    void WybierzButClick() override;

protected:
    void search() override;

private:
    void listMonthPersons();

    DeparturePick m_pick;
    RowList<PersonNameRow> *m_persons;
};
