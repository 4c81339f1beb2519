#pragma once
// "Płatności masowe z dnia": what a bank statement import booked and what it did not.

#include "ui/report.h"

struct MassPaymentRow
{
    QString imie;
    QString nazwisko;
    Decimal kwota;
};

struct MassUnknownDebtorRow
{
    QString idDluznika;
    Decimal kwota;
};

// A line of this import that was not booked for a reason other than its title or
// debtor id, or that an earlier import had booked already.
struct MassLineRow
{
    int lineNo = 0;
    QString idDluznika;
    QString kwota; // as read, or the file's text when it is no amount
    QString reason;
};

struct MassReportRows
{
    QString dateText;                         // the payment date as the file writes it
    QVector<MassPaymentRow> booked;           // bank payments of that date
    QVector<MassPaymentRow> badTitle;         // known debtor, title not month/year
    QVector<MassUnknownDebtorRow> unknownDebtor;
    QVector<MassLineRow> otherRejects;
    QVector<MassLineRow> bookedBefore;
};

ReportDocument buildMassReport(const MassReportRows &rows);
