#pragma once
#include "summarywindow.h"
#include "data/chargesdata.h"
#include "ui/report.h"

template <class Row>
class RowList;

class DbGrid;

// "Rozliczenie dziecka": every charges row of one person (ID_DZIECI) in every
// year, departing settlements too, with what was paid; prints them.
class TRozliczenieD : public SummaryWindow
{
    Q_OBJECT
public:
    explicit TRozliczenieD(qint64 personId, QWidget *parent = nullptr);

    qint64 personId() const { return m_personId; }

    DbGrid *SMDBGrid1;
    QPushButton *DrukujBut;

    void DrukujButClick();
    // The settlement of the rows as listed, titled with the current row's person.
    ReportDocument settlementPrintout() const;

protected:
    void FormShow() override;

private:
    qint64 m_personId;
    RowList<ChargesListRow> *m_rows;
};
