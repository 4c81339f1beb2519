#pragma once
// "Drukuj kwitki 1": a payment notice per selected charges row, three to an A4
// page: the month's charges with their deductions and, when the row was paid,
// the payments; running totals in every page's footer.

#include "kwitprint.h"
#include "ui/report.h"

#include <QDate>
#include <QVector>

class PaymentsData;

struct FirstNoticeRow
{
    QString imie, nazwisko, ulica, kod, miejscowosc;
    Decimal stalakor, ostalanb, stalapl; // fixed fee, its deduction, to pay
    Decimal wyzyw, wyznb, wyzpl;         // meals, their deduction, to pay
    Decimal dod, zal, odsetkipl, razempl;
    bool paid = false; // payments were made: the payment lines show
    Decimal wplata, wplatastala, wplatazyw, wplatadod;
    QDate data; // of the latest payment
    int nra = 0;
    Decimal pozostalo;
};

struct FirstNotices
{
    NoticeHeading heading;
    QString monthLine; // "Opłata za miesiąc MARZEC  2026"
    QVector<FirstNoticeRow> rows;
};

ReportDocument buildFirstNotices(const FirstNotices &notices);

// The run's KWIT rows: one per selected charges row, with the payments on
// that row (within the date range when one is given).
void fillFirstNoticesKwit(KwitData &kwit, PaymentsData &payments, const StatementSelection &selection);
// The notices of the KWIT rows, in the selection's order and date range.
FirstNotices readFirstNotices(KwitData &kwit, const StatementSelection &selection);
