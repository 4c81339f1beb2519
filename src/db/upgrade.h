#pragma once
#include <QtGlobal>

class TDB;

// The in-place upgrade of a database written by an older version: adds the
// missing columns and tables, the rows the current version needs, and fills the
// new columns of existing rows. It never drops, renames or retypes anything but
// the working lists DODTEMP and ODPIS, which become per-attachment tables.
//
// Every statement runs on a query of the upgrade's own and is committed through
// commitWork. A statement the server refuses raises DbError at once: the
// remaining steps and the final message are skipped, while the steps committed
// before stay. Otherwise ends with the message box "Nie ma nic do zrobienia, baza
// jest aktualna." or "Program dostosował Twoją bazę danych do aktualnej wersji."
// (caption "Informacja").
//
// `outcome` is filled as the run goes (its steps first set to 0), so a run that
// an error stopped still tells what it did.
struct UpgradeOutcome
{
    int steps = 0;              // the steps that changed something, each added column counted
    bool columnMissing = false; // the latest probe of a column, table or row found it missing
};
void upgradeDatabase(TDB &db, UpgradeOutcome &outcome);

// Number of steps of the upgrade, in their fixed order.
int upgradeStepCount();

// Whether the schema lacks anything the upgrade adds (a column, table, key,
// index, per-attachment working table) or a stopped run left a step unfinished:
// start-up then runs the upgrade. Reads the catalogue once.
bool upgradeNeeded(TDB &db);
