#pragma once
// "Płatności masowe z dnia": what a bank statement import booked and what it did not.

#include "ui/report.h"

// A row of a section; lineNo is the line of this import's file, 0 for a row of
// the database that no line of this file gave.
struct MassPaymentRow
{
    QString imie;
    QString nazwisko;
    Decimal kwota;
    int lineNo = 0;
};

struct MassBookedRow : MassPaymentRow
{
    // The person's later month charged already ("5/2013"): the balance carried
    // into it does not count this payment.
    QString laterMonth;
};

struct MassUnknownDebtorRow
{
    QString idDluznika;
    Decimal kwota;
    int lineNo = 0;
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
    QVector<MassBookedRow> booked;            // lines this import booked
    QVector<MassPaymentRow> badTitle;         // lines of a known debtor, title not month/year
    QVector<MassUnknownDebtorRow> unknownDebtor; // lines whose debtor id is no one's
    QVector<MassUnknownDebtorRow> earlierUnknownDebtor; // of earlier imports, still no one's
    QVector<MassLineRow> otherRejects;
    QVector<MassLineRow> bookedBefore;
};

ReportDocument buildMassReport(const MassReportRows &rows);
