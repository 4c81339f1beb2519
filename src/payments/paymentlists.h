#pragma once
// "LISTA WPŁAT": the three printouts of the payment sums window. The general
// list prints the window's rows; the first detailed list splits each payment
// into fixed fee, meals and additional fees (for employees with the meal
// preparation cost too); the second sets each payment beside the balance of
// its charges row. A charges row's own figures are printed and summed once,
// on the first of its payments listed, however many payments stand on it.

#include "data/paymentsdata.h"
#include "ui/listcolumns.h"

// The columns of the payment review's and the payment sums' grids, and of the
// general list, which prints the sums' rows; "Nr wyciągu" is printed only when
// statement numbers are shown.
ListColumns<ListedPaymentRow> paymentListColumns(bool showStatementNumber = false);

// A4 portrait; the column "Nr wyciągu" only when statement numbers are shown.
ReportDocument buildPaymentList(const QList<ListedPaymentRow> &rows, bool showStatementNumber);

// A selected payment as the detailed lists print it. The figures of its
// charges row (the meal preparation cost, the balance) stand on the row's
// first payment listed only, blank on the others.
struct PaymentSumsLine : PaymentSumsRow
{
    bool chargesFigures = false;
};

// The first detailed list, A4 landscape: the payment as the general list prints
// it, then its split, empty when the payment was not split (bank payments).
// `employees` adds "Koszt przyg. pos." and heads the additional fees
// "Dodatkowe"; for children they are headed "Rada" when the additional fees are
// the parents' council.
ReportDocument buildPaymentSplitList(const QList<PaymentSumsRow> &rows, bool employees, bool parentsCouncil);

// The second detailed list, A4 landscape: each payment beside its charges
// row's carried overpayment and arrears, current fee, deduction, overpayment
// and what is still owed. Payments of interest only are left out; a payment
// without the flag is an ordinary one (bank payments are stored without it).
ReportDocument buildPaymentBalanceList(const QList<PaymentSumsRow> &rows);
