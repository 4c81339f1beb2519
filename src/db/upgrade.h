#pragma once
#include <QtGlobal>

class TDB;

// The in-place upgrade of a database written by an older version: adds the
// missing columns and tables, the rows the current version needs, and fills the
// new columns of existing rows. It never drops, renames or retypes anything but
// the working lists DODTEMP and ODPIS, which become per-attachment tables.
//
// `upgradeSteps` and `columnMissing` are the main window's counters of the same
// name: the number of steps that changed something in this run, and the outcome
// of the latest probe (1 missing, 0 present). Every statement runs on db.Query3
// and is committed through commitWork. A statement the server refuses raises
// DbError at once: the remaining steps and the final message are skipped, while
// the steps committed before stay. Otherwise ends with the message box
// "Nie ma nic do zrobienia, baza jest aktualna." or "Program dostosował Twoją
// bazę danych do aktualnej wersji." (caption "Informacja").
void upgradeDatabase(TDB &db, qint32 &upgradeSteps, qint32 &columnMissing);

// Number of steps of the upgrade, in their fixed order.
int upgradeStepCount();

// Whether the schema lacks anything the upgrade adds (a column, table, key,
// index, per-attachment working table) or a stopped run left a step unfinished:
// start-up then runs the upgrade. Reads the catalogue once, on db.Query3.
bool upgradeNeeded(TDB &db);
