/*
 * Keeps one command table for the whole program, built on first use; the forwarders check a slot
 * before calling it.
 */
#include "windowlinks.h"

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

bool pickActivity(ChargeWindowLink &chargeWindow)
{
    return windowCommands().pickActivity && windowCommands().pickActivity(chargeWindow);
}
