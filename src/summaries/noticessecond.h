#pragma once
// "Drukuj kwitki 2": a shorter payment notice per selected charges row, four to
// an A4 page, centred on the fixed fee: the month's fee, the deduction for the
// absence of the previous charged month as days times the amount per day, the
// activities, arrears and the amount to pay, with the person's group.

#include "kwitprint.h"
#include "ui/report.h"

#include <QVector>

struct SecondNoticeRow
{
    QString imie, nazwisko, ulica, kod, miejscowosc;
    QString groupName;
    QString previousMonth; // name of the previous charged month, "BRAK" for none
    int dninsa = 0;
    Decimal stalakor, ststalej, stalanb, stalapl; // fee, per day, deduction, fee to pay
    Decimal dod, zal, razempl;
};

struct SecondNotices
{
    NoticeHeading heading;
    QString title; // "Opłata za usługę - miesiąc MARZEC  2026"
    QVector<SecondNoticeRow> rows;
};

ReportDocument buildSecondNotices(const SecondNotices &notices);

// The run's KWIT rows: one per selected charges row, whatever the person's
// plan says of the per-day deduction.
void fillSecondNoticesKwit(KwitData &kwit, const StatementSelection &selection);
SecondNotices readSecondNotices(KwitData &kwit, const StatementSelection &selection);
