#pragma once
#include "ui/personpicker.h"

// "Dopisz nową osobę do miesiąca": lists the active persons of the journal's
// group type and gives the chosen one a plan row of the month the journal
// shows, built from the person's standing plan. Charges nothing: the user is
// reminded to charge the person. Stays open for further additions.
class TAddNowe : public TPersonPicker
{
    Q_OBJECT
public:
    explicit TAddNowe(QWidget *parent = nullptr);

    void FormShow() override;
    void WybierzButClick() override;

protected:
    void search() override { listCandidates(); }

private:
    void listCandidates();
};

extern TAddNowe *AddNowe;
