#include "windowlinks.h"

ChargeWindowLink *chargeWindowLink = nullptr;

WindowCommands &windowCommands()
{
    static WindowCommands commands;
    return commands;
}

void openActivityCatalogue()
{
    if (windowCommands().openActivityCatalogue)
        windowCommands().openActivityCatalogue();
}

bool pickActivity()
{
    return windowCommands().pickActivity && windowCommands().pickActivity();
}
