#include "trozliczenied.h"
#include "personsettlement.h"
#include "printoutparts.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbgrid.h"
#include "ui/dbguard.h"
#include "ui/reportpreview.h"
#include "ui/reportrows.h"
#include "ui/tmainbase.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TRozliczenieD *RozliczenieD = nullptr;

TRozliczenieD::TRozliczenieD(QWidget *parent) : SummaryWindow(parent)
{
    setWindowTitle(QStringLiteral("Rozliczenie dziecka"));
    SMDBGrid1 = new DbGrid(this);
    SMDBGrid1->setObjectName(QStringLiteral("SMDBGrid1"));
    SMDBGrid1->setSource(QStringLiteral("Query1_s"),
                         QList<DbGrid::Column>{{QStringLiteral("ROK"), QStringLiteral("ROK")},
                                               {QStringLiteral("MIESIAC"), QStringLiteral("MIESIĄC")}}
                             + chargesGridColumns()
                             + QList<DbGrid::Column>{{QStringLiteral("WPLATA"), QStringLiteral("WPŁACONO")}});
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

TRozliczenieD::~TRozliczenieD()
{
    if (RozliczenieD == this)
        RozliczenieD = nullptr;
}

void TRozliczenieD::FormShow()
{
    ChargesData::openPersonSettlement(*DB->Query1, Main->currentId);
}

ReportDocument TRozliczenieD::settlementPrintout() const
{
    Query *q = DB->Query1;
    QString name = QStringLiteral(" ");
    QVector<PersonSettlementRow> rows;
    if (q->isOpen()) {
        if (!q->eof())
            name = q->asString(QStringLiteral("IMIE")).trimmed() + QLatin1Char(' ')
                + q->asString(QStringLiteral("NAZWISKO")).trimmed();
        rows = readReportRows<PersonSettlementRow>(*q, [](const Query &r) {
            PersonSettlementRow row;
            row.rok = int(r.asInt(QStringLiteral("ROK")));
            row.miesiac = int(r.asInt(QStringLiteral("MIESIAC")));
            row.dniob = int(r.asInt(QStringLiteral("DNIOB")));
            row.dninb = int(r.asInt(QStringLiteral("DNINB")));
            row.dninsa = int(r.asInt(QStringLiteral("DNINSA")));
            row.dninz = int(r.asInt(QStringLiteral("DNINZ")));
            row.dod = amountOrZero(r, QStringLiteral("DOD"));
            row.stalanb = amountOrZero(r, QStringLiteral("STALANB"));
            row.stalapl = amountOrZero(r, QStringLiteral("STALAPL"));
            row.wyznb = amountOrZero(r, QStringLiteral("WYZNB"));
            row.wyzpl = amountOrZero(r, QStringLiteral("WYZPL"));
            row.razempl = amountOrZero(r, QStringLiteral("RAZEMPL"));
            row.wplata = amountOrZero(r, QStringLiteral("WPLATA"));
            return row;
        });
    }
    return buildPersonSettlement(QStringLiteral("Rozliczenie dziecka ") + name, rows);
}

void TRozliczenieD::DrukujButClick()
{
    ReportDocument doc;
    if (guardDb([this, &doc] { doc = settlementPrintout(); }))
        showReportPreview(doc, this);
}
