/*
 * Builds the fixed-fee and meals parts due from the charges, interest and arrears, then fits them
 * to the payment. An excess is shared out, a shortage is divided anew when interest is split, and
 * an interest-only payment takes the interest shares. DOD is reported whole in each computed
 * result, even for a payment of 0.
 */
#include "paymentsplit.h"
#include "money.h"

PaymentParts splitPayment(float amount, const SplitCharges &row, const SplitSettings &s,
                          const std::optional<PaymentParts> &manual)
{
    if (manual)
        return *manual;
    PaymentParts p;
    p.additional = row.DOD;
    if (amount == 0)
        return p;

    float F = row.STALAPL;
    float M = row.WYZPL;
    if (row.ODSETKIPL > 0 && s.splitInterest) {
        if (s.interestFixedFeeOnly) {
            F = F + row.ODSETKIPL;
        } else {
            M = M + row.ODSETZYW;
            F = F + row.ODSETSTAL;
        }
    }
    const float arrearsLeft = row.ZAL - row.WPLATA;
    if (arrearsLeft > 0) {
        M = M + row.ZYWZAL;
        F = F + row.STALAZAL;
    } else if (arrearsLeft < 0) {
        M = M - row.ZYWZAL;
        F = F - row.STALAZAL;
    }
    const float A = static_cast<float>(roundMoney2(amount));
    M = static_cast<float>(roundMoney2(M));
    F = static_cast<float>(roundMoney2(F));

    // Sums and comparisons in extended precision, as the rules were written.
    const long double due = static_cast<long double>(F) + row.DOD + M;
    if (due < A) {
        // Each nonzero part gets half the excess: parts of 100 and 50 with 160 paid become 105 and
        // 55. The check below gives one part the remainder when rounding, or a part of 0, leaves
        // the sum short or over.
        const float excess = A - M - row.DOD - F;
        const float half = excess * 0.5f;
        if (F != 0)
            F = static_cast<float>(F + roundMoney2(half));
        if (M != 0)
            M = static_cast<float>(M + roundMoney2(half));
        if (static_cast<long double>(F) + row.DOD + M != A) {
            if (M != 0)
                M = A - F - row.DOD;
            else
                F = A - M - row.DOD;
        }
    } else if (due > A && !s.interestOnly && s.splitInterest) {
        if (A == arrearsLeft) {
            F = row.STALAZAL;
            M = row.ZYWZAL;
        } else {
            // Meals get half at most, capped at what they owe, and the fixed fee gets the rest up
            // to its own cap. Without arrears, 100 paid against meals of 30 and a fee of 90 gives
            // 30 and 70.
            float H = A * 0.5f;
            if (row.ZYWZAL + row.WYZPL < H)
                H = row.ZYWZAL + row.WYZPL;
            M = H;
            if (A - H > row.STALAZAL + row.STALAPL) {
                F = row.STALAZAL + row.STALAPL;
                M = A - F;
            } else {
                F = A - H;
            }
        }
    } else if (s.interestOnly) {
        // Reached only when the payment does not exceed the sum due.
        if (s.splitInterest && s.interestFixedFeeOnly) {
            F = row.ODSETKIPL;
            M = 0;
        } else if (s.splitInterest) {
            M = row.ODSETZYW;
            F = row.ODSETSTAL;
        } else {
            F = 0;
            M = 0;
        }
    }
    p.fixedFee = F;
    p.meals = M;
    return p;
}
