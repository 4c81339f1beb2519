#pragma once
// "Drukuj przelewy": a sheet of 295 x 210 mm per selected charges row with four
// bank forms "Polecenie przelewu / Wpłata gotówkowa": fixed fee above, meals
// below, the payer's copy at the left, the bank's copy at the right.

#include "data/kwitdata.h"
#include "statementselection.h"
#include "ui/report.h"

#include <QVector>

struct TransferFormRow
{
    QString imie, nazwisko, ulica, kod, miejscowosc;
    Decimal stalapl; // with the month's interest when interest goes with the fixed fee
    Decimal wyzpl;
};

struct TransferForms
{
    QString receiverName;    // the institution's NAZWA
    QString receiverAddress; // "ul. <UL>    <KOD> <MIEJSCOWOSC>"
    QString accountFixedFee; // NRB
    QString accountMeals;    // NRBZ
    QString titleFixedFee;   // "Należność za opłatę stałą - marzec 2013"
    QString titleMeals;
    QVector<TransferFormRow> rows;
};

ReportDocument buildTransferForms(const TransferForms &forms);

// The run's KWIT rows: emptied, then one row per selected charges row.
void fillTransferFormsKwit(KwitData &kwit, const StatementSelection &selection);
// The forms of the KWIT rows, with the receiver of the selection's type.
TransferForms readTransferForms(KwitData &kwit, const StatementSelection &selection);
