#pragma once
// "LISTA WPŁAT": the three printouts of the payment sums window. The general
// list prints the window's rows; the first detailed list splits each payment
// into fixed fee, meals and additional fees (for employees with the meal
// preparation cost too); the second sets each payment beside the balance of
// its charges row. A charges row's own figures are printed and summed once,
// on the first of its payments listed, however many payments stand on it.

#include "data/paymentsdata.h"
#include "ui/listcolumns.h"

#include <QDate>
#include <QVector>

// The columns of the payment review's and the payment sums' grids, and of the
// general list, which prints the sums' rows; "Nr wyciągu" is printed only when
// statement numbers are shown.
ListColumns<ListedPaymentRow> paymentListColumns(bool showStatementNumber = false);

// A payment as the first detailed list prints it before its split.
struct PaymentListRow
{
    QString nazwisko, imie;
    Decimal kwota;
    QDate data;
    OptInt dni;
    OptDecimal odsetki;
    int nra = 0;
    QString nrwyc;
};

// A4 portrait; the column "Nr wyciągu" only when statement numbers are shown.
ReportDocument buildPaymentList(const QList<ListedPaymentRow> &rows, bool showStatementNumber);

// A line of the first detailed list: the payment as the general list prints
// it, then its split. `kpp` is empty on a charges row's later payments and
// for children.
struct PaymentSplitRow
{
    PaymentListRow payment;
    OptDecimal stala, zywienie, dodatkowe; // empty when the payment was not split (bank payments)
    OptDecimal kpp;
};

QVector<PaymentSplitRow> paymentSplitRows(const QList<PaymentSumsRow> &rows);

// A4 landscape. `employees` adds "Koszt przyg. pos." and heads the additional
// fees "Dodatkowe"; for children they are headed "Rada" when the additional
// fees are the parents' council.
ReportDocument buildPaymentSplitList(const QVector<PaymentSplitRow> &rows, bool employees, bool parentsCouncil);

// A line of the second detailed list: the charges row's figures (carried
// overpayment and arrears, current fee, deduction, overpayment, what is still
// owed) stand on the first listed payment of the row only.
struct PaymentBalanceRow
{
    QString number; // the receipt number, or "przelew"
    QString nazwisko, imie;
    bool chargesFigures = false;
    Decimal nadplataPop, zalegloscPop, biezaca, odpis, nadplata, zaleglosc;
    Decimal wplata;
    QDate data;
};

// Payments of interest only are left out; a payment without the flag is an
// ordinary one (bank payments are stored without it).
QVector<PaymentBalanceRow> paymentBalanceRows(const QList<PaymentSumsRow> &rows);

// A4 landscape.
ReportDocument buildPaymentBalanceList(const QVector<PaymentBalanceRow> &rows);
