#include "taddpracownik.h"
#include "debtorid.h"
#include "numbertext.h"
#include "tpracownicy.h"
#include "core/messages.h"
#include "core/clock.h"
#include "core/textutil.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/numerickeyfilter.h"
#include "ui/tmainbase.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAddPracownik *AddPracownik = nullptr;

namespace {

QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QWidget *withUnit(QLineEdit *box, const QString &unit)
{
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(box);
    l->addWidget(new QLabel(unit));
    l->addStretch();
    box->setMaximumWidth(100);
    return w;
}

} // namespace

TAddPracownik::TAddPracownik(TPracownicy *list, EditMode mode, qint32 employeeId, QWidget *parent)
    : TCardWindow(parent), m_list(list), m_editMode(mode), m_id(employeeId)
{
    setObjectName(QStringLiteral("AddPracownik"));
    EdImie = lineEdit(this, "EdImie", 30);
    EdImie2 = lineEdit(this, "EdImie2", 30);
    EdNazwisko = lineEdit(this, "EdNazwisko", 30);
    EdDluznik = lineEdit(this, "EdDluznik", 30);
    EdUwagid = new QPlainTextEdit(this);
    EdUwagid->setObjectName(QStringLiteral("EdUwagid"));
    ChS1 = checkBox(this, "ChS1", QStringLiteral("1 śniadanie"));
    ChS2 = checkBox(this, "ChS2", QStringLiteral("2 śniadanie"));
    ChO = checkBox(this, "ChO", QStringLiteral("obiad"));
    ChP = checkBox(this, "ChP", QStringLiteral("podwieczorek"));
    ChK = checkBox(this, "ChK", QStringLiteral("kolacja"));
    EdProcentZyw = lineEdit(this, "EdProcentZyw", 0);
    EdZwolWyz = lineEdit(this, "EdZwolWyz", 0);
    EdProcentOp = lineEdit(this, "EdProcentOp", 0);
    EdZObiad = lineEdit(this, "EdZObiad", 0);
    EdZAll = lineEdit(this, "EdZAll", 0);
    for (QLineEdit *box : {EdProcentZyw, EdZwolWyz, EdProcentOp, EdZObiad, EdZAll})
        NumericKeyFilter::install(box);
    ZapiszBut = new QPushButton(QStringLiteral("Zapisz"), this);
    ZapiszBut->setObjectName(QStringLiteral("ZapiszBut"));
    ZamknijBut = new QPushButton(QStringLiteral("Zamknij"), this);
    ZamknijBut->setObjectName(QStringLiteral("ZamknijBut"));

    auto *person = new QFormLayout;
    person->addRow(QStringLiteral("Imię"), EdImie);
    person->addRow(QStringLiteral("Imię drugie"), EdImie2);
    person->addRow(QStringLiteral("Nazwisko"), EdNazwisko);
    auto *debtor = new QVBoxLayout;
    debtor->addWidget(EdDluznik);
    debtor->addWidget(new QLabel(QStringLiteral("Dotyczy płatności masowych")));
    person->addRow(QStringLiteral("Identyfikator dłużnika"), debtor);
    person->addRow(QStringLiteral("Uwagi"), EdUwagid);

    auto *meals = new QGroupBox(QStringLiteral("Posiłki"));
    auto *mealsLayout = new QVBoxLayout(meals);
    for (QCheckBox *c : {ChS1, ChS2, ChO, ChP, ChK})
        mealsLayout->addWidget(c);

    auto *fees = new QFormLayout;
    fees->addRow(QStringLiteral("Procent opłaty za wyżywienie"), withUnit(EdProcentZyw, QStringLiteral("%")));
    fees->addRow(QStringLiteral("Zwolnienie za wyżywienie"), withUnit(EdZwolWyz, QStringLiteral("zł")));
    fees->addRow(QStringLiteral("Procent opłaty stałej"), withUnit(EdProcentOp, QStringLiteral("%")));
    fees->addRow(QStringLiteral("Zwolnienie z obiadu (OPS)"), withUnit(EdZObiad, QStringLiteral("%")));
    fees->addRow(QStringLiteral("Zwolnienie z wyżywienia (OPS)"), withUnit(EdZAll, QStringLiteral("%")));

    auto *plan = new QHBoxLayout;
    plan->addWidget(meals);
    plan->addLayout(fees);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ZapiszBut);
    buttons->addWidget(ZamknijBut);

    // A card of short fields reads better as a column than stretched over the frame.
    auto *fields = new QWidget;
    auto *fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    fieldsLayout->addLayout(person);
    fieldsLayout->addLayout(plan);
    fields->setMaximumWidth(720);
    EdUwagid->setMaximumHeight(90);

    auto *root = new QVBoxLayout(this);
    root->addWidget(fields);
    root->addStretch();
    root->addLayout(buttons);

    connect(ZapiszBut, &QPushButton::clicked, this, [this] { ZapiszButClick(); });
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
}

TAddPracownik::~TAddPracownik()
{
    if (AddPracownik == this)
        AddPracownik = nullptr;
}

QList<QWidget *> TAddPracownik::planControls() const
{
    return {ChS1, ChS2, ChO, ChP, ChK, EdProcentZyw, EdZwolWyz, EdProcentOp, EdZObiad, EdZAll};
}

void TAddPracownik::FormShow()
{
    EdImie->setFocus();
    for (QCheckBox *c : {ChS1, ChS2, ChO, ChP, ChK})
        c->setChecked(false);
    EdProcentZyw->setText(QStringLiteral("100"));
    EdZwolWyz->setText(QStringLiteral("0"));
    EdZObiad->setText(QStringLiteral("0"));
    EdZAll->setText(QStringLiteral("0"));
    EdProcentOp->setText(QStringLiteral("100"));
    ZapiszBut->setEnabled(Main->archiveView != 1);

    if (m_editMode == EditMode::New) {
        setWindowTitle(QStringLiteral("Dodawanie kartoteki pracownika"));
        for (QLineEdit *e : {EdImie, EdImie2, EdNazwisko, EdDluznik})
            e->clear();
        EdUwagid->clear();
        for (QWidget *w : planControls())
            w->setEnabled(true);
        return;
    }

    setWindowTitle(QStringLiteral("Poprawianie kartoteki pracownika"));
    guardDb([this] {
        const QString key = QString::number(m_id);
        DB->openQuery(DB->Query1, QStringLiteral("SELECT * FROM DZIECI WHERE ID_DZIECI=:ID_DZIECI"),
                      QStringLiteral("ID_DZIECI"), key, QStringLiteral("I"));
        EdImie->setText(DB->Query1->asString(QStringLiteral("IMIE")).trimmed());
        EdImie2->setText(DB->Query1->asString(QStringLiteral("IMIE2")).trimmed());
        EdNazwisko->setText(DB->Query1->asString(QStringLiteral("NAZWISKO")).trimmed());
        EdUwagid->setPlainText(DB->Query1->asString(QStringLiteral("UWAGID")).trimmed());
        EdDluznik->setText(DB->Query1->asString(QStringLiteral("ID_DLUZNIKA")));

        DB->openQuery(DB->Query1, QStringLiteral("SELECT * FROM DZIECIMG WHERE ID_DZIECI=:ID_DZIECI"),
                      QStringLiteral("ID_DZIECI"), key, QStringLiteral("I"));
        const bool hasPlan = !DB->Query1->isEmpty();
        const struct { QCheckBox *box; const char *column; } meals[] = {
            {ChS1, "S1"}, {ChS2, "S2"}, {ChO, "O"}, {ChP, "P"}, {ChK, "K"}};
        for (const auto &m : meals)
            m.box->setChecked(hasPlan && DB->Query1->asInt(QString::fromLatin1(m.column)) == 1);
        const struct { QLineEdit *box; const char *column; } numbers[] = {
            {EdProcentZyw, "PROCOPZYW"}, {EdZwolWyz, "ZWOLWYZ"}, {EdProcentOp, "PROCOPSTAL"},
            {EdZObiad, "ZOBIAD"}, {EdZAll, "ZALL"}};
        for (const auto &n : numbers)
            n.box->setText(hasPlan ? generalNumber(DB->Query1->asNumber(QString::fromLatin1(n.column)))
                                   : QStringLiteral("0"));

        DB->openQuery(DB->Qszukaj, QStringLiteral("SELECT ID_DZIECI FROM DZIECIM WHERE ID_DZIECI=:ID_DZIECI"),
                      QStringLiteral("ID_DZIECI"), key, QStringLiteral("I"));
        const bool locked = !DB->Qszukaj->isEmpty();
        for (QWidget *w : planControls())
            w->setEnabled(!locked);
    });
}

bool TAddPracownik::checksPass()
{
    const struct { QLineEdit *box; const char *message; } required[] = {
        {EdImie, "Musisz wpisać imię."},
        {EdNazwisko, "Musisz wpisać nazwisko."},
        {EdProcentOp, "Musisz wpisać procent opłaty stałej."},
        {EdZObiad, "Musisz wpisać procent zwolnienia obiadu (MOPS), pole nie może zostać puste."},
        {EdZAll, "Musisz wpisać procent zwolnienia z całego dnia (MOPS), pole nie może zostać puste."},
        // Every number is needed before the first statement runs.
        {EdProcentZyw, "Musisz wpisać procent opłaty za wyżywienie, pole nie może zostać puste."},
        {EdZwolWyz, "Musisz wpisać wysokość zwolnienia za wyżywienie, pole nie może zostać puste."},
    };
    for (const auto &r : required) {
        if (r.box->text().isEmpty()) {
            showMessage(QString::fromUtf8(r.message), QStringLiteral("Błąd"), MsgIcon::Warning);
            r.box->setFocus();
            return false;
        }
    }
    Decimal ignored;
    for (QLineEdit *box : {EdProcentZyw, EdZwolWyz, EdProcentOp, EdZObiad, EdZAll})
        if (!readNumberBox(box, &ignored))
            return false;
    return debtorIdFits(EdDluznik);
}

void TAddPracownik::ZapiszButClick()
{
    if (!checksPass())
        return;
    auto bindPlan = [&](Query *q) {
        q->setParam(QStringLiteral("S1"), ChS1->isChecked() ? 1 : 0);
        q->setParam(QStringLiteral("S2"), ChS2->isChecked() ? 1 : 0);
        q->setParam(QStringLiteral("O"), ChO->isChecked() ? 1 : 0);
        q->setParam(QStringLiteral("P"), ChP->isChecked() ? 1 : 0);
        q->setParam(QStringLiteral("K"), ChK->isChecked() ? 1 : 0);
        const struct { const char *name; QLineEdit *box; } numbers[] = {
            {"PROCOPZYW", EdProcentZyw}, {"ZWOLWYZ", EdZwolWyz}, {"PROCOPSTAL", EdProcentOp},
            {"ZOBIAD", EdZObiad}, {"ZALL", EdZAll}};
        for (const auto &n : numbers)
            q->setParam(QString::fromLatin1(n.name), convertParam(n.box->text(), QStringLiteral("F")));
    };
    auto bindPerson = [&](Query *q) {
        q->setParam(QStringLiteral("IMIE"), EdImie->text());
        q->setParam(QStringLiteral("IMIE2"), EdImie2->text());
        q->setParam(QStringLiteral("NAZWISKO"), EdNazwisko->text());
        q->setParam(QStringLiteral("UWAGID"), EdUwagid->toPlainText());
        q->setParam(QStringLiteral("ID_DLUZNIKA"), stripSpaces(EdDluznik->text()));
    };

    int newId = 0;
    const bool saved = commitUnit([&] {
        Query *q = DB->Query1;
        if (m_editMode == EditMode::New) {
            q->setSql(QStringLiteral(
                "INSERT INTO DZIECI (IMIE, IMIE2, NAZWISKO, UWAGID, ARCH, ID_GRUPA, US, ID_DLUZNIKA) "
                "VALUES (:IMIE, :IMIE2, :NAZWISKO, :UWAGID, :ARCH, :ID_GRUPA, :US, :ID_DLUZNIKA) "
                "RETURNING ID_DZIECI"));
            bindPerson(q);
            q->setParam(QStringLiteral("ARCH"), 0);
            q->setParam(QStringLiteral("ID_GRUPA"), 1);
            q->setParam(QStringLiteral("US"), 0);
            q->exec();
            newId = static_cast<int>(q->asInt(QStringLiteral("ID_DZIECI")));

            const QDate from = today();
            q->setSql(QStringLiteral(
                "INSERT INTO DZIECIMG (ID_DZIECI, S1, S2, O, P, K, PROCOPZYW, ZWOLWYZ, PROCOPSTAL, ZOBIAD, ZALL, "
                "ZYWIENIE, ZYWIENIEOD, ZYWIENIEDO, ZYWIENIEDOB) VALUES (:ID_DZIECI, :S1, :S2, :O, :P, :K, "
                ":PROCOPZYW, :ZWOLWYZ, :PROCOPSTAL, :ZOBIAD, :ZALL, :ZYWIENIE, :ZYWIENIEOD, :ZYWIENIEDO, "
                ":ZYWIENIEDOB)"));
            q->setParam(QStringLiteral("ID_DZIECI"), newId);
            bindPlan(q);
            q->setParam(QStringLiteral("ZYWIENIE"), 1);
            q->setParam(QStringLiteral("ZYWIENIEOD"), from);
            q->setParam(QStringLiteral("ZYWIENIEDO"), from.addDays(365));
            q->setParam(QStringLiteral("ZYWIENIEDOB"), 1);
            q->exec();
        } else {
            q->setSql(QStringLiteral(
                "UPDATE DZIECI SET IMIE=:IMIE, IMIE2=:IMIE2, NAZWISKO=:NAZWISKO, UWAGID=:UWAGID, "
                "ID_DLUZNIKA=:ID_DLUZNIKA WHERE ID_DZIECI=:ID_DZIECI"));
            bindPerson(q);
            q->setParam(QStringLiteral("ID_DZIECI"), m_id);
            q->exec();
            q->setSql(QStringLiteral(
                "UPDATE DZIECIMG SET S1=:S1, S2=:S2, O=:O, P=:P, K=:K, PROCOPZYW=:PROCOPZYW, ZWOLWYZ=:ZWOLWYZ, "
                "PROCOPSTAL=:PROCOPSTAL, ZOBIAD=:ZOBIAD, ZALL=:ZALL WHERE ID_DZIECI=:ID_DZIECI"));
            bindPlan(q);
            q->setParam(QStringLiteral("ID_DZIECI"), m_id);
            q->exec();
        }
    });
    if (!saved)
        return; // the card stays open with what the user typed
    if (m_editMode == EditMode::New)
        Main->currentId = newId;
    backToList();
}

void TAddPracownik::ZamknijButClick() { backToList(); }

void TAddPracownik::backToList()
{
    if (m_list) {
        m_list->returnFromCard();
        if (QWidget *frame = m_list->parentWidget())
            frame->showMaximized();
    }
    if (QWidget *frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->close();
    else
        close();
}
