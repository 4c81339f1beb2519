#pragma once
// The children list and its register "KARTOTEKI DZIECI", both from one
// description of the columns: the rows of the list as they stand on screen,
// one line per child.

#include "data/personsdata.h"
#include "ui/listcolumns.h"

class QWidget;
class ReportPreview;

// The grid's columns (surname, first name) and the register's (the names, birth,
// address and the parents' names; the father's before the mother's).
ListColumns<ChildRegisterRow> childRegisterColumns();

// A4 landscape: the title, then a framed table whose column titles repeat on
// every page, numbered from 1 in the order given.
ReportDocument buildChildRegister(const QList<ChildRegisterRow> &rows);

// "Drukuj kartoteki": the register of the list's rows, shown in the preview.
ReportPreview *showChildRegister(const QList<ChildRegisterRow> &rows, QWidget *parent = nullptr);
