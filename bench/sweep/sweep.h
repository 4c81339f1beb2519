#pragma once
// What the sweep's parts share: the day the program thinks it is, starting the
// program on a database, the histories it runs on and the children that work
// out the floors.
#include "historyseed.h"

#include <QDate>
#include <QString>
#include <QStringList>

class StatementLog;

// The last day of the histories' last month: December, the month with the most
// earlier months in its year.
QDate sweepToday();

// Lets the program finish what it posted: deferred deletes and pending events.
void settle();

// The program as it starts: the start-up windows on the database of the folder
// (PAROVENTIS.GDB), the main window shown, the day set. Start-up messages go to
// standard error.
void startProgram(const QString &folder);
void stopProgram();

// How a sweep's database is made ready on its copy before the program starts,
// the same for the run and its floor:
//   "" nothing; "group" every kindergarten child in one group (the statement and
//   slips of a group of 300); "december" the last December's payments taken
//   away, so that its charges are open for a bank file.
void prepareCopy(const QString &path, const QString &how);

// The "--floor" child: replays, on a prepared copy of `kept`, each of `count`
// statement logs (`folder`/row<i>.log) in turn, each in one transaction, and
// prints their times as figures "0", "1", ... (logs of no statements give -1),
// under callgrind their instructions too ("instructions_0", ...).
int floorChild(const QStringList &args);
struct Floor
{
    double ms = -1; // -1: no statements
    double instructions = -1;
};
QList<Floor> runFloors(const QString &kept, const QString &how, bool statistics, const QString &folder, int count);
QString logPath(const QString &folder, int row);

// The 1-minute load average now.
double loadNow();

// A row of the sweep's tables: the times of the rounds and of their floors,
// the load as they ran, under callgrind their instructions, a column of the
// table's own and a note.
struct TableRow
{
    QString caption;
    QList<double> ms, floorMs, load, instructions, floorInstructions;
    QString extra;
    QString note;
};
// Prints the table: the median and worst time, the floor's median and the
// ratio, the extra column, the median load, and under callgrind the medians of
// the instructions and their ratio. Gives how many rows are over a second.
int printTable(const QString &title, const QString &extraTitle, const QList<TableRow> &rows);

// The long actions ("Nalicz wszystkim", a bank file's "Wykonaj", "Kopiuj dane",
// "Wczytaj dane"), each run in a process of its own on a fresh copy, beside its
// floor; prints their table. `large`: on the ten years of 10,000 children.
void sweepLongActions(int rounds, const QString &filter, bool large, bool statistics);
int longActionChild(const QStringList &args);
