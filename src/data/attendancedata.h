#pragma once
#include "rowmap.h"

#include <QList>

class Connection;

// One day's mark of a person in the daily journal (no key: person, day, month, year).
struct DailyMarkRow
{
    OptKey ID_DZIECI; // INTEGER
    OptInt DZIEN; // INTEGER
    OptInt MIESIAC; // INTEGER
    OptInt ROK; // INTEGER
    OptInt NIEOBECNOSC; // SMALLINT, 1 = absent
    OptInt ODLICZENIE; // SMALLINT, 1 = the day's meals are deducted
};

// A person's monthly attendance totals (no key: person, month, year).
struct MonthlyTotalsRow
{
    OptKey ID_DZIECI; // INTEGER
    OptInt MIESIAC; // INTEGER
    OptInt ROK; // INTEGER
    OptInt NIEOBECNOSC; // INTEGER, absent days
    OptInt ODLICZENIE; // INTEGER, days deducted from meals
    OptInt ODLICZENIES; // INTEGER, days deducted from the fixed fee
    OptInt ODLICZONEGS1; // INTEGER, absent hours in band 1
    OptInt ODLICZONEGS2; // INTEGER
    OptInt ODLICZONEGS3; // INTEGER
    OptInt ODLICZONEGS4; // INTEGER
    OptInt ODLICZONEGS5; // INTEGER
};

// A person's mark of one day, with the person's name.
struct DayMarkOfPersonRow
{
    QString IMIE;
    QString NAZWISKO;
    OptInt NIEOBECNOSC;
    OptInt ODLICZENIE;
};

const RowMap<DailyMarkRow> &dailyMarkRowMap();
const RowMap<MonthlyTotalsRow> &monthlyTotalsRowMap();

// OBECNOSC and OBECNOSCR. Never commits.
class AttendanceData
{
public:
    explicit AttendanceData(Connection &connection);

    // The person's marks of a month, in day order.
    QList<DailyMarkRow> marks(qint64 personId, int month, int year);
    // Every person's marks of a month, by person and day.
    QList<DailyMarkRow> marksOfMonth(int month, int year);
    // The marks of one date with the persons' names, by surname and first name.
    QList<DayMarkOfPersonRow> marksOfDay(int day, int month, int year);
    // Replaces the person's marks of the month by `marks` (rows without a flag
    // are skipped), but only while the stored marks are still `loaded`; false
    // (nothing written) when another workstation changed them meanwhile.
    bool replaceMarks(qint64 personId, int month, int year, const QList<DailyMarkRow> &loaded,
                      const QList<DailyMarkRow> &marks);
    void removeMarks(qint64 personId, int month, int year);

    std::optional<MonthlyTotalsRow> findTotals(qint64 personId, int month, int year);
    // False (nothing written) when the person already has totals of the month.
    bool insertTotals(const MonthlyTotalsRow &row);
    // False (nothing written) when the stored row no longer holds `loaded`.
    bool updateTotals(const MonthlyTotalsRow &loaded, const MonthlyTotalsRow &changed);

    // The persons with a mark of the date, each once.
    QList<qint64> personsMarkedOn(int day, int month, int year);
    void removeMarksOfDay(qint64 personId, int day, int month, int year);
    void removeTotals(qint64 personId, int month, int year);
    // Every person's totals of a month, in the database's order.
    QList<MonthlyTotalsRow> totalsOfMonth(int month, int year);
    void totalsOfMonth(int month, int year, const EachRow<MonthlyTotalsRow> &each); // one at a time
    // Every person's marks of a month that carry a flag, in the database's order.
    QList<DailyMarkRow> flaggedMarksOfMonth(int month, int year);
    void flaggedMarksOfMonth(int month, int year, const EachRow<DailyMarkRow> &each); // one at a time

private:
    Statement m_marks;
    Statement m_marksOfMonth;
    Statement m_marksOfDay;
    Statement m_insertMark;
    Statement m_removeMarks;
    Statement m_findTotals;
    Statement m_insertTotals;
    Statement m_updateTotals;
    Statement m_personsMarkedOn;
    Statement m_removeMarksOfDay;
    Statement m_removeTotals;
    Statement m_totalsOfMonth;
    Statement m_flaggedMarksOfMonth;
};

// Whether two lists of marks store the same flags on the same days.
bool sameMarks(const QList<DailyMarkRow> &a, const QList<DailyMarkRow> &b);
