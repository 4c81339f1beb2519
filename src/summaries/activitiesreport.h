#pragma once
// "Drukuj zaj. dod." of the accounting summary: what each person owes for the
// month's additional activities, one column per activity.

#include "data/activitiesdata.h"
#include "data/chargesdata.h"
#include "ui/report.h"

#include <QDate>
#include <QVector>
#include <array>
#include <optional>

class DataModules;

// A person's plan of the month: the activity in each of the ten slots (0 for
// none) with the slot's hours, and the charges row's payment.
struct ActivityPlanLine
{
    QString surname;
    QString firstName;
    std::array<qint64, 10> slot{};
    std::array<int, 10> hours{};
    Decimal paid;
    QDate paidOn;
};

struct ActivityChargeRow
{
    QString surname;
    QString firstName;
    QVector<std::optional<Decimal>> amounts; // one per activity of the month, by number; none when not taken
    Decimal total;
    Decimal paid;
    QDate paidOn;
};

struct ActivitiesPrintout
{
    QString monthLabel;
    QVector<MonthActivity> activities;
    QVector<ActivityChargeRow> rows;
};

// A person's amount for an activity: its fee times the hours of the slot that
// holds it, less the deduction carried into the month. A slot naming an activity
// that is not among the month's ones counts nothing; an activity held in two
// slots gets both amounts. The total adds every activity's amount, also beyond
// the twelve printed columns.
ActivityChargeRow activityChargeRow(const ActivityPlanLine &line, const QVector<MonthActivity> &activities);

// A person's plan row as the amounts are worked out from it: names trimmed,
// empty slots and hours 0, no payment 0,00.
ActivityPlanLine activityPlanLine(const ActivityPlanRow &row);

// The printout's rows of the persons of the month under the filter (departing
// rows or regular ones, as `filter.departing` says), by surname and first
// name, from the activities that ActivitiesData::copyMonthActivities put into
// this attachment's ZDODT.
ActivitiesPrintout activitiesPrintout(DataModules &data, const AccountingFilter &filter, const QString &monthLabel);

// A4 landscape: the title on every page, the column titles once (activity names
// turned to read upwards, at most twelve columns), a line per person with the
// activity amounts (zero blank), "Razem", "Wpłata" and the date, and the sums.
ReportDocument buildActivitiesPrintout(const ActivitiesPrintout &printout);

constexpr int MaxActivityColumns = 12;
