#pragma once
#include "core/modes.h"

#include <functional>

// How the windows of one subsystem reach those of another without including
// them: a subsystem names here what it needs, and the application fills it in
// at start-up (app/windows.cpp), so no subsystem links another's windows.

// What the activity picker uses of the charge window, which implements it and
// hands itself to the picker it opens.
class ChargeWindowLink
{
public:
    virtual ~ChargeWindowLink() = default;
    // The group type chosen in the charge window: the catalogue offered.
    virtual GroupType groupType() const = 0;
    // ID_MIESIACP of the month and type chosen in the charge window, 0 when that
    // month has no month row yet.
    virtual int monthId() const = 0;
    // How many activities the person being charged has on the working list.
    virtual int activityCount() const = 0;
    // Remembers the person being charged (before the picker opens).
    virtual void storeChildBookmark() = 0;
    // Reopens the charge window's person list on its first row.
    virtual void refreshChildList() = 0;
    // Goes back to the remembered person and forgets it.
    virtual void returnToChildBookmark() = 0;
    // The activities amount from the working list, shown again.
    virtual void sumActivities() = 0;
    // The charge window's total.
    virtual void calcTotal() = 0;
};

// Windows of the registers that the months and charges windows open. A command
// the application has not filled in does nothing (and the picker reports that
// it was not shown).
struct WindowCommands
{
    // The activity catalogue of a group type, modal.
    std::function<void(GroupType)> openActivityCatalogue;
    // "Dodaj" of the charge window's activity list: the activity picker for
    // that window; gives whether it was shown.
    std::function<bool(ChargeWindowLink &)> pickActivity;
};

WindowCommands &windowCommands();
void openActivityCatalogue(GroupType type);
bool pickActivity(ChargeWindowLink &chargeWindow);
