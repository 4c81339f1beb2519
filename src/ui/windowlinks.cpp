#include "windowlinks.h"

ChargeWindowLink *chargeWindowLink = nullptr;

WindowCommands &windowCommands()
{
    static WindowCommands commands;
    return commands;
}

void openActivityCatalogue(GroupType type)
{
    if (windowCommands().openActivityCatalogue)
        windowCommands().openActivityCatalogue(type);
}

bool pickActivity()
{
    return windowCommands().pickActivity && windowCommands().pickActivity();
}
