#pragma once
// Ten years of history for the benchmarks: groups, persons with standing
// plans, and for every month of every type its billing month, days off, hourly
// bands, activities, plans, absences, charges, payments with receipt numbers,
// arrears and interest, as years of office work would have left them.
//
// Making it takes from seconds (300 persons) to several minutes (10,000), so it
// is made once per shape and schema and kept: in the folder named by
// PV_BENCH_CACHE, or else build/bench-cache. Nothing in ctest makes it.
//
// The indexes of the schema are created on the empty tables and keep the
// statistics of that moment, as in a database that grew in daily use and was
// never restored: the optimiser's worst case. An index added to the schema
// later is created on the full tables, as the upgrade would.
#include <QString>

struct HistoryShape
{
    int kindergarten = 0; // children in groups of type 1 (daily absence marks, hourly fee)
    int nursery = 0;      // children in groups of type 2 (monthly absence totals)
    int employees = 0;    // in the employees' group (meals only)
    int firstYear = 2016;
    int years = 10;

    int persons() const { return kindergarten + nursery + employees; }
    int lastYear() const { return firstYear + years - 1; }
    QString name() const; // e.g. "history-200-100-10-2016x10"
};

// 300 children of both types and ten employees: every window and printout.
HistoryShape sweepHistory();
// 10,000 kindergarten children: the month's charge run at its largest.
HistoryShape largeHistory();

// The kept database of the shape, made when missing; its indexes are brought
// in line with the schema's each time, so a new index needs no new history.
// Prints what it does to stderr. Raises DbError.
QString keptHistory(const HistoryShape &shape);

// A copy of the kept database named PAROVENTIS.GDB in `folder`, for a run that
// writes. Gives its path.
QString copyOfHistory(const HistoryShape &shape, const QString &folder);
// The same for any database file.
QString workingCopy(const QString &database, const QString &folder);

// Computes the statistics of every index, as a restore from an archive copy does.
void computeIndexStatistics(const QString &path);

// Gives each benchmark process a Firebird lock folder of its own.
void isolateBenchLocks();
