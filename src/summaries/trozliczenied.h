#pragma once
#include "summarywindow.h"
#include "data/chargesdata.h"
#include "ui/report.h"

template <class Row>
class RowList;

class DbGrid;

// "Rozliczenie dziecka": every charges row of the picked person (TMain.currentId)
// in every year, departing settlements too, with what was paid; prints them.
class TRozliczenieD : public SummaryWindow
{
    Q_OBJECT
public:
    explicit TRozliczenieD(QWidget *parent = nullptr);
    ~TRozliczenieD() override;

    DbGrid *SMDBGrid1;
    QPushButton *DrukujBut;

    void DrukujButClick();
    // The settlement of the rows as listed, titled with the current row's person.
    ReportDocument settlementPrintout() const;

protected:
    void FormShow() override;

private:
    RowList<ChargesListRow> *m_rows;
};

extern TRozliczenieD *RozliczenieD;
