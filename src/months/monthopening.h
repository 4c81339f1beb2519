#pragma once
#include "core/calendar.h"
#include "core/charges.h"
#include "core/modes.h"
#include "db/dberror.h"
#include "db/decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <stdexcept>

// Opening a billing month of one group type and charging it, as one unit of
// work, and deleting the latest month again. Nothing here commits: the caller
// commits the unit or rolls it back.

// The parameters of a month (its MIESIACP row).
struct MonthParams
{
    qint64 ID_MIESIACP = 0;
    int MIESIAC = 0;
    int ROK = 0;
    int TYPG = 0;
    Decimal OPLATASTALA, MINH, DODGKW, PRZYGPOSILKI, ZWROTWYZ;
    Decimal S1, S2, O, P, K;
    Decimal ODSETKI;
    QString NALICZANIE;        // "TAK" or "NIE"
    int TYPODS = 0;            // 0 none, 1 percent, 2 amount per day
    QDate DATAPL;
    int DNI = 0;               // working days
    std::array<Decimal, 8> STAWKA{};
    int ODLSTAL = 0;           // 0 in proportion, 1 a fixed amount per day
    Decimal KWSTALEJ, KWSTALEJ2;
    QString STALAGODZ;         // "1" charged by the hour
    int DODDNI = 0;            // Saturdays and Sundays worked
};

// One hourly band of a month (STAWKI_GODZ): rate and the hours as typed.
struct BandRow
{
    Decimal KWOTA;
    QString OD_GODZ;
    QString DO_GODZ;
};

// What the new-month window shows for a chosen month of a type.
struct MonthLoad
{
    bool typeHasMonths = false;
    bool rowExists = false;           // the chosen month is open
    bool charged = false;             // ... and has charges of the type
    MonthRef previous;                // the type's latest earlier month (this or last year)
    std::optional<MonthParams> own;   // the chosen month's row
    std::optional<MonthParams> source; // the row whose parameters are shown
    QList<BandRow> bands;             // bands to show, in band order
    QList<int> daysOff;               // the chosen month's days off
};
MonthLoad readMonthLoad(int month, int year, GroupType type);

// "Styczeń" ... "Grudzień".
const QStringList &billingMonthNames();

// Years with a month of the type, ascending.
QList<int> monthYears(GroupType type);
// The type's absence entry mode (USTAW.RODZAJ): 1 daily marks, 2 monthly totals, 0 not set.
int readAbsenceMode(GroupType type);

// Reports a run over many persons; the window keeps the main window repainting.
class RunProgress
{
public:
    virtual ~RunProgress() = default;
    virtual void start(int persons) = 0;
    virtual void person(int done, const QString &name) = 0;
    // Called between the run's reads and writes, often: the window lets the
    // program take in what is pending, such as the system's request to end the
    // program, which lets the database go; the run's next statement then stops
    // it.
    virtual void pause() {}
};

// Which step of an opening failed, about which person when it was one, and
// why: an engine error (explained to the user, its own text below) or a
// sentence of the opening itself (another workstation's work, a person's plan).
class OpeningError : public std::runtime_error
{
public:
    OpeningError(const QString &step, const QString &person, const DbError &error)
        : std::runtime_error(error.text().toStdString()), step(step), person(person), error(error)
    {
    }
    QString step;
    QString person;
    DbError error;
};

struct OpeningRequest
{
    MonthParams month;                // ID_MIESIACP of an open month for a charge-only pass
    QList<int> daysOff;
    std::array<BandRow, 5> bands{};   // stored when the type charges by the hour
    bool create = true;               // write the month, days off, bands, persons
    bool charge = true;               // charge every person of the month
    bool copyActivities = true;
    int absenceMode = 1;
    ChargeSettings settings;
};

// Opens and/or charges the month. Raises OpeningError; writes nothing itself
// that survives a rollback. Gives the month's key. Holds the billing of the
// type (data/billinglock.h) from before its first read to the caller's commit
// or rollback; a month of the type opened, or charged, meanwhile on another
// workstation, or a plan whose meal period lacks a date, stops it.
qint64 openMonth(const OpeningRequest &request, RunProgress *progress = nullptr);

// The latest month of a type; month 0 when the type has none.
struct LatestMonth
{
    int month = 0;
    int year = 0;
    qint64 id = 0;
};
LatestMonth readLatestMonth(GroupType type);
// Deletes the month with everything recorded for it and takes back what its
// payments covered of earlier arrears.
void deleteMonth(const LatestMonth &month, GroupType type);
