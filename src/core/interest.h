#pragma once
#include <QDate>
#include <QVector>

// Interest on late payment, worked out without the database: the days an
// arrears amount stood open, the interest at a daily percentage rate, and the
// order in which a payment covers a person's open arrears.

// Whole days from `from` to `to` (negative when `to` lies before `from`).
int wholeDaysBetween(const QDate &from, const QDate &to);

// Interest on `base` at `rate` percent a day for `days` days: the product is
// taken in extended precision, then to single precision and to 0.01 zł; with
// `interestRounding` 2 it is rounded once more to 0.1 zł (1.249 -> 1.25 -> 1.3).
// Negative days give negative interest.
float interestAmount(float rate, float base, int days, int interestRounding);

// One open arrears row as the settlement sees it.
struct OpenArrears
{
    float openAmount = 0; // KWOTA - KWOTA_UREGULOWANA
    QDate arisen;         // DATA_POWSTANIA
};

// What the settlement does with one open row.
struct ArrearsOutcome
{
    int days = 0;          // days late up to the available date
    float covered = 0;     // the part of the row the money covers
    bool earns = false;    // false when nothing was left to earn interest on
    float interest = 0;    // when `earns`; may be 0 or negative
    bool writesRow = false; // an interest row is recorded only for interest above 0
    float left = 0;        // what the money has left for the next row
};

// One open row against `available` money dated `date`.
ArrearsOutcome settleArrearsRow(const OpenArrears &row, float available, const QDate &date,
                                float rate, int interestRounding);

struct SettlementOutcome
{
    QVector<ArrearsOutcome> rows; // one per open row, in the order given
    float total = 0;              // sum of the interest, never below 0
};

// Settles open rows, oldest first. In payment mode the payment covers the rows
// in turn until it is spent, each covered part earning interest up to the
// payment date; a payment of 0 or less covers nothing. At quarter close (`quarterClose`) every row earns interest on its
// whole open amount up to `today`; the payment is not used.
SettlementOutcome settleArrears(const QVector<OpenArrears> &rows, bool quarterClose,
                                float paymentAmount, const QDate &paymentDate,
                                const QDate &today, float rate, int interestRounding);
