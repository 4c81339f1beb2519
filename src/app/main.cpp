/*
 * Sets the Polish locale before building the application object, then runs the program.
 */
#include "startup.h"

#include "ui/standarddialogs.h"

int main(int argc, char *argv[])
{
    usePolishSystemLocale();
    ParoventisApplication app(argc, argv);
    return runParoventis();
}
