#pragma once
#include "batchinputs.h"
#include "monthopening.h"

#include <QHash>
#include <QVariant>
#include <memory>

class Connection;
class Query;

// A person's plan for one month as the opening carries it: every column of
// the plan by name (values as the database gives them).
struct PlanValues
{
    qint64 ID_DZIECI = 0;
    QString name; // "Nazwisko Imię"
    QVariantMap columns;
};

// The statements of opening, charging and deleting a month; each is prepared
// once and reused for every person.
class MonthStore
{
public:
    explicit MonthStore(Connection &connection);
    ~MonthStore();

    // Month rows, bands and days off.
    QList<MonthParams> monthsOfType(int type);
    QList<BandRow> bands(qint64 monthId, int type);
    QList<float> bandRates(qint64 monthId);
    QList<int> daysOff(int month, int year, int type);
    bool hasCharges(int month, int year, int type);
    qint64 insertMonth(const MonthParams &m);
    void insertDayOff(int day, int month, int year, int type);
    void deleteTypeMarksOfDay(int day, int month, int year, int type);
    void insertBand(qint64 monthId, const BandRow &band, int type);
    int absenceMode(int type);

    // Activities.
    void copyActivities(qint64 fromMonthId, qint64 toMonthId, int type);
    void adoptActivities(qint64 monthId, int type);
    QHash<qint64, qint64> activityCopies(qint64 monthId); // ID_POPRZEDNI -> key, first of each
    QSet<qint64> activityKeys(qint64 monthId);
    QHash<qint64, BatchActivity> monthActivities(qint64 monthId);

    // Plans.
    static const QStringList &planColumns();
    QList<PlanValues> monthPlans(int month, int year, int type, bool activeOnly);
    QList<PlanValues> standingPlans(int type, bool activeOnly);
    QSet<qint64> personsWithMonthRows();
    QHash<qint64, int> departures(int month, int year, int type); // ODPIS by person
    void insertMonthPlan(const PlanValues &plan, int month, int year, const std::array<QVariant, 10> &hours);

    // Batch reads.
    QList<BatchPerson> personsToCharge(int month, int year, int type);
    QHash<qint64, QMap<MonthRef, PlanRow>> earlierPlans(const MonthRef &c, int type);
    QHash<qint64, MealPeriod> standingMealPeriods(int type);
    QHash<qint64, QMap<MonthRef, PriorCharge>> earlierCharges(const MonthRef &c);
    QHash<qint64, QMap<MonthRef, QList<Payment>>> earlierPayments(const MonthRef &c);
    QHash<qint64, QMap<MonthRef, BatchAbsence>> absences(const MonthRef &c);
    QHash<qint64, float> openArrears();
    QHash<qint64, QSet<QDate>> arrearsDates();

    // Batch writes.
    void insertCharge(qint64 person, const MonthRef &c, const ChargeRow &row);
    void deleteMonthArrearsOf(qint64 monthId, qint64 person);
    void insertArrears(qint64 person, qint64 monthId, float amount, const QDate &arisen);

    // Deleting a month.
    LatestMonth latestMonth(int type);
    void deleteMonthOwnRows(const LatestMonth &m, int type);
    QList<qint64> personsOfMonth(const LatestMonth &m, int type);
    void deletePersonMonth(qint64 person, const LatestMonth &m);
    void takeBackPaymentsCoverage(qint64 person, const LatestMonth &m);
    void deletePersonCharges(qint64 person, const LatestMonth &m);

private:
    Query &stmt(const QString &key, const QString &sql);
    Connection &m_connection;
    QHash<QString, Query *> m_statements;
};
