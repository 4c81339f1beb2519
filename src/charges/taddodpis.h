#pragma once
#include "ui/personpicker.h"

// "Odpisz pracownika": puts a person on the working list of departures of the
// departing employees' window, for that window's month and year; a person
// already on the list is refused. Created once at start-up; shown only from
// that window, which it refreshes when it closes.
class TAddOdpis : public TPersonPicker
{
    Q_OBJECT
public:
    explicit TAddOdpis(QWidget *parent = nullptr);
    ~TAddOdpis() override;

    void FormShow() override;
    void ZamknijButClick() override;
    void WybierzButClick() override;

protected:
    void search() override;

private:
    void listMonthPersons();
};

extern TAddOdpis *AddOdpis;
