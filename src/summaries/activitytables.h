#pragma once
#include "data/rowmap.h"

#include <QVector>

class Connection;
class MonthsData;

// An activity of a billing month as the activities printout numbers it (ZDODT).
struct MonthActivity
{
    qint64 id = 0;        // ID_ZDODATKOWE
    QString name;         // NAZWA, blanks trimmed
    Decimal fee;          // OPLATA
    double deduction = 0; // ODPIS: carried from the previous month's row, 0 without one
    int number = 0;       // NR: 1, 2, ... in key order
};

// The working tables of the additional-activities summaries (ZDODT, DZIECIT,
// DODTEMP) and the catalogue reads they need. Each attachment has its own rows
// of these tables. Never commits.
class ActivityTables
{
public:
    explicit ActivityTables(Connection &connection);

    // "Opłaty dodatkowe": refills DODTEMP with one row per activity of the
    // catalogue (of the group type, 0 every type) that a plan of the month (of
    // the type and of the group, 0 every group) holds: the number of persons, the
    // deduction carried from the previous month's row, the fee less it, and that
    // fee times the persons. `months` works on the same attachment.
    void computeSummary(MonthsData &months, int month, int year, int groupType, qint64 groupId);
    // The summary's grid: LICZBA, NAZWA, OPLATA, RAZEM in the order the rows were
    // written (by name).
    static void openSummary(Query &grid);
    void clearSummary(); // empties DODTEMP

    // The activities printout: ZDODT becomes the month's activities that are not
    // removed (US 0) of the group type, numbered in key order, each with the
    // deduction carried from its previous month's row.
    void copyMonthActivities(int groupType, qint64 monthId);
    // What ZDODT holds, by number.
    QVector<MonthActivity> monthActivities();

private:
    Statement m_clearDodtemp;
    Statement m_clearZdodt;
    Statement m_clearDziecit;
    Statement m_copyCatalogue;
    Statement m_copyCatalogueOfType;
    Statement m_count;
    Statement m_carry;
    Statement m_toPrice;
    Statement m_price;
    Statement m_monthCatalogue;
    Statement m_insertNumbered;
    Statement m_numbered;
};
