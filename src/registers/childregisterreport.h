#pragma once
// The register of children, "KARTOTEKI DZIECI": the rows of the children list
// as they stand on screen, one line per child.

#include "ui/report.h"

class Query;
class QWidget;
class ReportPreview;

// One child as the register prints it; the names are those of the DZIECI columns
// (OP1 the mother or guardian, OP2 the father or guardian).
struct ChildRegisterRow
{
    QString imie;
    QString nazwisko;
    QString dataUr; // as typed on the card
    QString miejsceUr;
    QString ulica;
    QString kod;
    QString miejscowosc;
    QString imieOp1;
    QString nazwiskoOp1;
    QString imieOp2;
    QString nazwiskoOp2;
};

// A4 landscape: the title, then a framed table whose column titles repeat on
// every page, numbered from 1 in the order given.
ReportDocument buildChildRegister(const QVector<ChildRegisterRow> &rows);

// Every row of the children list query (IMIE, NAZWISKO, DATAUR, MIEJSCEUR, ULICA,
// KOD, MIEJSCOWOSC, IMIEOP1, NAZWISKOOP1, IMIEOP2, NAZWISKOOP2), in its order;
// the query stays on its current row.
QVector<ChildRegisterRow> childRegisterRows(Query &list);

// "Drukuj kartoteki": the register of the list's rows, shown in the preview.
ReportPreview *showChildRegister(Query &list, QWidget *parent = nullptr);
