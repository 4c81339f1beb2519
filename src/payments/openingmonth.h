#pragma once

class QComboBox;

// The month a payment window opens on.
struct OpeningMonth
{
    int month = 0; // 0 when no month is open yet
    int year = 0;
};

// Lists the years of the billing months and the one after them, and gives the
// newest year's latest month; when the current month is charged only once it
// has passed, the month before it. The box shows the year given back, also
// when it lists no month of it (December before the first January opened, or
// 0 before any month is opened).
OpeningMonth listPaymentYears(QComboBox *years, bool chargeCurrentMonth);
