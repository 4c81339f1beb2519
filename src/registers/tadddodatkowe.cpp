#include "tadddodatkowe.h"
#include "tzdodatkowe.h"
#include "core/messages.h"
#include "core/money.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/numberbox.h"
#include "ui/numerickeyfilter.h"
#include "ui/tmainbase.h"
#include "ui/textboxes.h"
#include "ui/windowfinish.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TAddDodatkowe *AddDodatkowe = nullptr;

TAddDodatkowe::TAddDodatkowe(QWidget *parent) : FormDialog(parent)
{
    setObjectName(QStringLiteral("AddDodatkowe"));
    setWindowTitle(QStringLiteral("Dopisywanie opłat dodatkowych"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    EdNazwa = new QLineEdit(this);
    EdNazwa->setObjectName(QStringLiteral("EdNazwa"));
    EdNazwa->setMaxLength(30);
    EdOplata = new QLineEdit(this);
    EdOplata->setObjectName(QStringLiteral("EdOplata"));
    EdOdpis = new QLineEdit(this);
    EdOdpis->setObjectName(QStringLiteral("EdOdpis"));
    NumericKeyFilter::install(EdOplata);
    NumericKeyFilter::install(EdOdpis);
    ZapiszBut = makeButton(QStringLiteral("ZapiszBut"), QStringLiteral("Zapisz"));
    ZamknijBut = makeButton(QStringLiteral("ZamknijBut"), QStringLiteral("Zamknij"));
    makeDefaultButton(ZapiszBut);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Nazwa"), this), 0, 0);
    grid->addWidget(EdNazwa, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Opłata"), this), 1, 0);
    grid->addWidget(EdOplata, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("zł"), this), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Odpis"), this), 2, 0);
    grid->addWidget(EdOdpis, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("zł"), this), 2, 2);
    QHBoxLayout *buttons = buttonRow({}, {ZapiszBut, ZamknijBut});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(ZapiszBut, &QPushButton::clicked, this, [this] { ZapiszButClick(); });
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
}


void TAddDodatkowe::FormShow()
{
    EdNazwa->setFocus();
    if (Main->editMode == EditMode::New) {
        EdNazwa->clear();
        EdOplata->clear();
        EdOdpis->setText(QStringLiteral("0"));
    } else {
        Query *q = DB->Qdodatkowe;
        QStringList columns = q->fieldNames();
        columns.removeAll(QStringLiteral("ID_ZDODATKOWE"));
        m_loaded = LoadedRow::fromQuery(*q, columns);
        EdNazwa->setText(q->asString(QStringLiteral("NAZWA")).trimmed());
        EdOplata->setText(formatMoney(q->asNumber(QStringLiteral("OPLATA"))));
        // The deduction is single precision: rounded to the grosz for the box.
        EdOdpis->setText(formatMoney(static_cast<float>(q->asNumber(QStringLiteral("ODPIS")))));
    }
}

void TAddDodatkowe::ZapiszButClick()
{
    if (!checkTextBoxes(this))
        return;
    const QString caption = QStringLiteral("Błąd");
    if (EdNazwa->text().isEmpty()) {
        showMessage(QStringLiteral("Musisz wpisać nazwę opłaty dodatkowej."), caption);
        EdNazwa->setFocus();
        return;
    }
    if (EdOplata->text().isEmpty()) {
        showMessage(QStringLiteral("Musisz wpisać kwotę za opłaty dodatkowe."), caption);
        EdOplata->setFocus();
        return;
    }
    Decimal fee, deduction;
    if (!readNumberBox(EdOplata, &fee, NumberLimit::amount()) || !readNumberBox(EdOdpis, &deduction))
        return;
    fee = fee.rescaled(2); // as the column keeps it
    const double deductionValue = static_cast<double>(deduction.toFloat());
    const QVariant type = TZDodatkowe::catalogueType();

    // The same name, fee and deduction in the same type and month is refused;
    // archived and removed entries count, the entry being edited does not.
    bool duplicate = false;
    if (!guardDb([&] {
            Query *q = DB->Qszukaj;
            q->setSql(QStringLiteral("SELECT ID_ZDODATKOWE FROM ZDODATKOWE WHERE NAZWA=:NAZWA and TYPG=:TYPG "
                                     "and OPLATA=:O and ID_MIESIACP=:ID_MP and ODPIS=:ODP "
                                     "and ID_ZDODATKOWE<>:ID_ZDODATKOWE"));
            q->setParam(QStringLiteral("NAZWA"), EdNazwa->text());
            q->setParam(QStringLiteral("TYPG"), type);
            q->setParam(QStringLiteral("O"), QVariant::fromValue(fee));
            q->setParam(QStringLiteral("ID_MP"), ZDodatkowe->monthId);
            q->setParam(QStringLiteral("ODP"), deductionValue);
            q->setParam(QStringLiteral("ID_ZDODATKOWE"), Main->editMode == EditMode::New ? 0 : Main->currentId);
            q->open();
            duplicate = !q->isEmpty();
        }))
        return;
    if (duplicate) {
        showMessage(QStringLiteral("Taki wpis już istnieje."), caption);
        return;
    }

    const bool saved = commitUnit([&] {
        Query *q;
        if (Main->editMode == EditMode::New) {
            q = DB->Query1;
            q->setSql(QStringLiteral("INSERT INTO ZDODATKOWE (NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, ODPIS) "
                                     "VALUES (:NAZWA, :OPLATA, 0, 0, :TYPG, :ID_MP, :ODPIS)"));
            q->setParam(QStringLiteral("TYPG"), type);
            q->setParam(QStringLiteral("ID_MP"), ZDodatkowe->monthId);
        } else {
            q = DB->Query2;
            q->setSql(QStringLiteral("UPDATE ZDODATKOWE SET NAZWA=:NAZWA, OPLATA=:OPLATA, ODPIS=:ODPIS "
                                     "WHERE ID_ZDODATKOWE=:ID_ZDODATKOWE AND ")
                      + m_loaded.condition());
            q->setParam(QStringLiteral("ID_ZDODATKOWE"), Main->currentId);
            m_loaded.bind(*q);
        }
        q->setParam(QStringLiteral("NAZWA"), EdNazwa->text());
        q->setParam(QStringLiteral("OPLATA"), QVariant::fromValue(fee));
        q->setParam(QStringLiteral("ODPIS"), deductionValue);
        q->prepare();
        q->exec();
        if (Main->editMode != EditMode::New)
            requireRowsChanged(*q);
        q->unprepare();
    });
    if (!saved)
        return;
    guardDb([] {
        if (!DB->Qdodatkowe->sql().isEmpty())
            DB->Qdodatkowe->open();
    });
    accept();
}


