/*
 * Lists one person's charges rows in a grid and prints those same rows. The constructor builds the
 * window around an empty list, FormShow fills it from the database, and the button turns the
 * listed rows into a document without reading them again.
 */
#include "trozliczenied.h"
#include "personsettlement.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbgrid.h"
#include "ui/dbguard.h"
#include "ui/reportpreview.h"
#include "ui/listmodel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TRozliczenieD::TRozliczenieD(qint64 personId, QWidget *parent) : SummaryWindow(parent), m_personId(personId)
{
    setWindowTitle(QStringLiteral("Rozliczenie dziecka"));
    SMDBGrid1 = new DbGrid(this);
    SMDBGrid1->setObjectName(QStringLiteral("SMDBGrid1"));
    m_rows = new RowList<ChargesListRow>(personSettlementColumns(), {}, this);
    SMDBGrid1->setList(m_rows);
    SMDBGrid1->fitColumnsToView();
    DrukujBut = new QPushButton(QStringLiteral("Drukuj zestawienie"), this);
    DrukujBut->setObjectName(QStringLiteral("DrukujBut"));

    auto *side = new QVBoxLayout;
    side->addWidget(DrukujBut);
    side->addStretch(1);
    side->addWidget(ZamknijBut);
    auto *outer = new QHBoxLayout(this);
    outer->addWidget(SMDBGrid1, 1);
    outer->addLayout(side);

    connect(DrukujBut, &QPushButton::clicked, this, &TRozliczenieD::DrukujButClick);
}

void TRozliczenieD::FormShow()
{
    m_rows->setRows(DB->data().charges().personSettlement(m_personId));
}

ReportDocument TRozliczenieD::settlementPrintout() const
{
    const QList<ChargesListRow> &rows = m_rows->rows();
    // An empty list has no first row to read, so a single blank stands in for the name. Otherwise
    // the first row will do, since the rows were read for one person.
    const QString name = rows.isEmpty() ? QStringLiteral(" ")
                                        : rows.first().IMIE.trimmed() + QLatin1Char(' ') + rows.first().NAZWISKO.trimmed();
    return buildPersonSettlement(QStringLiteral("Rozliczenie dziecka ") + name, rows);
}

void TRozliczenieD::DrukujButClick()
{
    ReportDocument doc;
    // The preview opens only when guardDb reports success, so a failed build shows no half-filled
    // document.
    if (guardDb([this, &doc] { doc = settlementPrintout(); }))
        showReportPreview(doc, this);
}
