#pragma once
#include "data/datamodules.h"

#include <QDate>
#include <QString>
#include <optional>

class TDB;

// "12,50" or "12.50" as an exact amount; a text that is no number fails the test.
Decimal amount(const QString &text);

// Rows for tests, written through the data modules and committed each, as the
// windows would have left them. Each function takes the row to write (fields
// left NULL stay NULL) after the few values nearly every test sets.
class Seed
{
public:
    explicit Seed(TDB &db);

    // A group (GRUPA) of type 1, 2, or -1 for employees.
    qint64 group(int type, const QString &name = QStringLiteral("G"));
    // A person (ARCH 0, US 0) with a standing plan when one is given.
    qint64 person(qint64 groupId, const QString &firstName, const QString &surname,
                  const std::optional<StandingPlanRow> &plan = std::nullopt, PersonRow row = {});
    // A billing month (interest charged: NALICZANIE "TAK", TYPODS 1, ODSETKI `rate`).
    qint64 month(int groupType, int month, int year, const QString &rate = QStringLiteral("0"),
                 BillingMonthRow row = {});
    void dayOff(int groupType, int month, int year, int day);
    // A person's plan of a month (ODPIS 0).
    qint64 monthPlan(qint64 personId, int month, int year, MonthPlanRow row = {});
    // A charges row (ODCH 0, WPLATA 0, ODSETKIPL and RAZEMPL as given).
    qint64 charges(qint64 personId, int month, int year, const QString &interest = QStringLiteral("0"),
                   const QString &total = QStringLiteral("0"), ChargesRow row = {});
    // The person's month plan and charges row of a month; gives the charges row.
    qint64 chargedMonth(qint64 personId, int month, int year, const QString &interest, const QString &total);
    // A payment on a charges row (DNI, ODSETKI, ODCH, NRA, ROKW 0).
    qint64 payment(qint64 chargesId, const QString &amountText, const QDate &date, PaymentRow row = {});
    qint64 arrear(qint64 personId, qint64 monthId, const QString &amountText, const QString &settled,
                  const QDate &arisen, qint64 paymentId = 0);
    qint64 interest(InterestRow row);

    DataModules &data();

private:
    template <class F>
    auto committed(F write);

    TDB &m_db;
};
