#pragma once
// "Informacje dla rodziców": the rows of the payments list as it is filtered,
// with what each person still has to pay.

#include "ui/listcolumns.h"
#include "ui/report.h"

struct InformationRow
{
    QString nazwisko;
    QString imie;
    Decimal brak; // RAZEMPL - WPLATA
};

ListColumns<InformationRow> informationListColumns();

ReportDocument buildInformationList(const QVector<InformationRow> &rows);
