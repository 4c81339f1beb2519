#pragma once
#include <optional>

// How a payment divides over the fee parts (fixed fee "Pobyt", meals
// "Żywienie", additional fees "Dod"), which the summaries and sums report.
// Single-precision amounts, as the rules were fixed with them.

// The person's charges row of the payment month as stored before the payment.
struct SplitCharges
{
    float STALAPL = 0;   // fixed fee to pay
    float WYZPL = 0;     // meals to pay
    float DOD = 0;       // additional fees
    float ODSETKIPL = 0; // interest to pay
    float ODSETSTAL = 0; // ... its fixed-fee share
    float ODSETZYW = 0;  // ... its meals share
    float ZAL = 0;       // arrears carried in (negative: overpayment)
    float STALAZAL = 0;
    float ZYWZAL = 0;
    float WPLATA = 0;    // paid so far
};

struct SplitSettings
{
    bool splitInterest = true;         // "Rozdzielaj odsetki"
    bool interestFixedFeeOnly = false; // arrears and interest on the fixed fee only
    bool interestOnly = false;         // "Zapłata odsetek"
};

struct PaymentParts
{
    float fixedFee = 0;   // WPLATASTALA
    float meals = 0;      // WPLATAZYW
    float additional = 0; // WPLATADOD
};

// The parts of `amount` (negative for a refund). They are not always a
// partition: an underpayment keeps the whole of DOD, and without the interest
// split it keeps the full parts due. A manual split, when given, replaces the
// computed parts as typed.
PaymentParts splitPayment(float amount, const SplitCharges &row, const SplitSettings &settings,
                          const std::optional<PaymentParts> &manual = std::nullopt);
