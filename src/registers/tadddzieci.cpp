#include "tadddzieci.h"
#include "changedmeanwhile.h"
#include "ui/debtorid.h"
#include "ui/numbertext.h"
#include "tdzieci.h"
#include "core/messages.h"
#include "core/money.h"
#include "core/clock.h"
#include "core/textutil.h"
#include "data/datamodules.h"
#include "db/querymodel.h"
#include "db/tdb.h"
#include "ui/dbgrid.h"
#include "ui/dbguard.h"
#include "ui/modal.h"
#include "ui/numerickeyfilter.h"
#include "ui/eventhooks.h"
#include "ui/tmainbase.h"
#include "ui/textboxes.h"
#include "ui/windowfinish.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

TAddDzieci *AddDzieci = nullptr;

bool childHasMonths(int id)
{
    return DB->data().months().hasMonthPlans(id);
}

TGrupa *groupChooser()
{
    if (!Grupa)
        Grupa = new TGrupa(Main);
    return Grupa;
}

namespace {

enum Page { PageChild = 0, PageParents = 1, PageGroup = 2, PageFees = 3 };

QLineEdit *lineEdit(QWidget *parent, const QString &name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

QPlainTextEdit *memo(QWidget *parent, const QString &name)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setFixedHeight(80);
    m->setTabChangesFocus(true); // notes never need a tab character; Tab goes on to the next box
    return m;
}

// A memo of 255 characters: what is typed or pasted beyond is cut off.
void limitMemo(QPlainTextEdit *m, int maxLength)
{
    QObject::connect(m, &QPlainTextEdit::textChanged, m, [m, maxLength] {
        const QString text = m->toPlainText();
        if (text.size() > maxLength) {
            QSignalBlocker block(m);
            m->setPlainText(text.left(maxLength));
            m->moveCursor(QTextCursor::End);
        }
    });
}

QWidget *withUnit(QLineEdit *box, const QString &unit)
{
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    box->setMaximumWidth(90);
    l->addWidget(box);
    if (!unit.isEmpty())
        l->addWidget(new QLabel(unit));
    l->addStretch();
    return w;
}

QDate dateOrToday(const QDate &d)
{
    return d.isValid() ? d : today();
}

// A number of the plan as the boxes show it: NULL as 0.
QString planNumber(const OptDecimal &d)
{
    return generalNumber(d ? d->toLongDouble() : 0);
}

int planFlag(const OptInt &v)
{
    return v.value_or(0);
}

// What a box holds, checked before the save began.
Decimal boxNumber(const QLineEdit *box)
{
    Decimal d;
    Decimal::parse(box->text(), &d);
    return d;
}

// The child's text boxes and their columns.
struct TextColumn
{
    QLineEdit *TAddDzieci::*box;
    QString PersonRow::*column;
};
const TextColumn kTextColumns[] = {
    {&TAddDzieci::EdImie, &PersonRow::IMIE}, {&TAddDzieci::EdImie2, &PersonRow::IMIE2},
    {&TAddDzieci::EdNazwisko, &PersonRow::NAZWISKO}, {&TAddDzieci::EdUlica, &PersonRow::ULICA},
    {&TAddDzieci::EdKod, &PersonRow::KOD}, {&TAddDzieci::EdMiejscowosc, &PersonRow::MIEJSCOWOSC},
    {&TAddDzieci::EdDataur, &PersonRow::DATAUR}, {&TAddDzieci::EdMiejsceur, &PersonRow::MIEJSCEUR},
    {&TAddDzieci::EdImieop1, &PersonRow::IMIEOP1}, {&TAddDzieci::EdNazwiskoop1, &PersonRow::NAZWISKOOP1},
    {&TAddDzieci::EdUlicaop1, &PersonRow::ULICAOP1}, {&TAddDzieci::EdKodop1, &PersonRow::KODOP1},
    {&TAddDzieci::EdMiejscowoscop1, &PersonRow::MIEJSCOWOSCOP1}, {&TAddDzieci::EdTeldomop1, &PersonRow::TELDOMOP1},
    {&TAddDzieci::EdTelpracaop1, &PersonRow::TELPRACAOP1}, {&TAddDzieci::EdKomop1, &PersonRow::KOMOP1},
    {&TAddDzieci::EdImieop2, &PersonRow::IMIEOP2}, {&TAddDzieci::EdNazwiskoop2, &PersonRow::NAZWISKOOP2},
    {&TAddDzieci::EdUlicaop2, &PersonRow::ULICAOP2}, {&TAddDzieci::EdKodop2, &PersonRow::KODOP2},
    {&TAddDzieci::EdMiejscowoscop2, &PersonRow::MIEJSCOWOSCOP2}, {&TAddDzieci::EdTeldomop2, &PersonRow::TELDOMOP2},
    {&TAddDzieci::EdTelpracaop2, &PersonRow::TELPRACAOP2}, {&TAddDzieci::EdKomop2, &PersonRow::KOMOP2}};

// The plan's number boxes of children and their columns.
struct NumberColumn
{
    QLineEdit *TAddDzieci::*box;
    OptDecimal StandingPlanRow::*column;
};
const NumberColumn kNumberColumns[] = {
    {&TAddDzieci::EdGodziny, &StandingPlanRow::GODZINY}, {&TAddDzieci::DodGodziny, &StandingPlanRow::DODGODZINY},
    {&TAddDzieci::EdProcentOp, &StandingPlanRow::PROCOPSTAL}, {&TAddDzieci::EdProcentZyw, &StandingPlanRow::PROCOPZYW},
    {&TAddDzieci::EdZwolWyz, &StandingPlanRow::ZWOLWYZ}, {&TAddDzieci::EdZObiad, &StandingPlanRow::ZOBIAD},
    {&TAddDzieci::EdZAll, &StandingPlanRow::ZALL}};

OptDecimal StandingPlanRow::*const kHourColumns[5] = {&StandingPlanRow::SG1, &StandingPlanRow::SG2,
                                                     &StandingPlanRow::SG3, &StandingPlanRow::SG4,
                                                     &StandingPlanRow::SG5};
OptInt StandingPlanRow::*const kRateColumns[8] = {
    &StandingPlanRow::STAWKA1, &StandingPlanRow::STAWKA2, &StandingPlanRow::STAWKA3, &StandingPlanRow::STAWKA4,
    &StandingPlanRow::STAWKA5, &StandingPlanRow::STAWKA6, &StandingPlanRow::STAWKA7, &StandingPlanRow::STAWKA8};
OptInt StandingPlanRow::*const kActivityColumns[10] = {
    &StandingPlanRow::ZD1, &StandingPlanRow::ZD2, &StandingPlanRow::ZD3, &StandingPlanRow::ZD4,
    &StandingPlanRow::ZD5, &StandingPlanRow::ZD6, &StandingPlanRow::ZD7, &StandingPlanRow::ZD8,
    &StandingPlanRow::ZD9, &StandingPlanRow::ZD10};

} // namespace

TAddDzieci::TAddDzieci(TDzieci *list, EditMode mode, qint32 childId, QWidget *parent)
    : TCardWindow(parent), m_list(list), m_editMode(mode), m_id(childId)
{
    setObjectName(QStringLiteral("AddDzieci"));
    LDziecko = new QLabel(QStringLiteral("Imię Nazwisko"), this);
    LDziecko->setObjectName(QStringLiteral("LDziecko"));
    QFont big = LDziecko->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    LDziecko->setFont(big);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    const QString pageNames[] = {QStringLiteral("Dziecko"), QStringLiteral("Rodzic/Opiekun"), QStringLiteral("Grupa"),
                                 QStringLiteral("Opłaty")};
    QWidget *pages[4];
    for (int i = 0; i < 4; ++i) {
        pages[i] = new QWidget;
        PageControl1->addTab(pages[i], pageNames[i]);
    }
    buildChildPage(pages[PageChild]);
    buildParentsPage(pages[PageParents]);
    buildGroupPage(pages[PageGroup]);
    buildFeesPage(pages[PageFees]);

    ZapiszBut = new QPushButton(QStringLiteral("Zapisz"), this);
    ZapiszBut->setObjectName(QStringLiteral("ZapiszBut"));
    ZamknijBut = new QPushButton(QStringLiteral("Zamknij"), this);
    ZamknijBut->setObjectName(QStringLiteral("ZamknijBut"));
    for (QPushButton *b : {ZapiszBut, ZamknijBut})
        b->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ZapiszBut);
    buttons->addWidget(ZamknijBut);
    auto *root = new QVBoxLayout(this);
    root->addWidget(LDziecko);
    root->addWidget(PageControl1, 1);
    root->addLayout(buttons);

    auto nameLabel = [this] { LDziecko->setText(EdImie->text() + QLatin1Char(' ') + EdNazwisko->text()); };
    connect(EdImie, &QLineEdit::textChanged, this, nameLabel);
    connect(EdNazwisko, &QLineEdit::textChanged, this, nameLabel);
    connect(EdNazwaG, &QLineEdit::textChanged, this, [this] { EdNazwaGChange(); });
    connect(AddGrupaBut, &QPushButton::clicked, this, [this] { AddGrupaButClick(); });
    connect(ZapiszBut, &QPushButton::clicked, this, [this] { ZapiszButClick(); });
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });

    groupChooserTarget = this;
}

TAddDzieci::~TAddDzieci()
{
    if (AddDzieci == this)
        AddDzieci = nullptr;
    if (groupChooserTarget == this)
        groupChooserTarget = nullptr;
}

void TAddDzieci::buildChildPage(QWidget *page)
{
    EdImie = lineEdit(page, QStringLiteral("EdImie"), 30);
    EdImie2 = lineEdit(page, QStringLiteral("EdImie2"), 30);
    EdNazwisko = lineEdit(page, QStringLiteral("EdNazwisko"), 30);
    EdUlica = lineEdit(page, QStringLiteral("EdUlica"), 50);
    EdKod = lineEdit(page, QStringLiteral("EdKod"), 6);
    EdMiejscowosc = lineEdit(page, QStringLiteral("EdMiejscowosc"), 45);
    // The columns hold 30 and 11 characters: the boxes take no more.
    EdGmina = lineEdit(page, QStringLiteral("EdGmina"), 30);
    EdPesel = lineEdit(page, QStringLiteral("EdPesel"), 11);
    EdDataur = lineEdit(page, QStringLiteral("EdDataur"), 14);
    EdMiejsceur = lineEdit(page, QStringLiteral("EdMiejsceur"), 45);
    EdDluznik = lineEdit(page, QStringLiteral("EdDluznik"), 30);
    EdUwagid = memo(page, QStringLiteral("EdUwagid"));
    limitMemo(EdUwagid, 255);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Imię"), EdImie);
    form->addRow(QStringLiteral("Imię drugie"), EdImie2);
    form->addRow(QStringLiteral("Nazwisko"), EdNazwisko);
    form->addRow(QStringLiteral("Ulica"), EdUlica);
    auto *place = new QHBoxLayout;
    EdKod->setMaximumWidth(80);
    place->addWidget(EdKod);
    place->addWidget(new QLabel(QStringLiteral("Miejscowość"), page));
    place->addWidget(EdMiejscowosc, 1);
    place->addStretch(1); // the box follows its caption when it reaches its readable width
    form->addRow(QStringLiteral("Kod"), place);
    form->addRow(QStringLiteral("Gmina"), EdGmina);
    form->addRow(QStringLiteral("Pesel"), EdPesel);
    form->addRow(QStringLiteral("Data urodzenia"), EdDataur);
    form->addRow(QStringLiteral("Miejsce urodzenia"), EdMiejsceur);
    auto *debtor = new QVBoxLayout;
    debtor->addWidget(EdDluznik);
    auto *debtorNote = new QLabel(QStringLiteral("Dotyczy płatności masowych"), page);
    debtorNote->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); // stays under its box
    debtor->addWidget(debtorNote);
    form->addRow(QStringLiteral("Identyfikator dłużnika"), debtor);
    form->addRow(QStringLiteral("Uwagi"), EdUwagid);
    // The rows keep together at the top of a tall card.
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addStretch();
}

void TAddDzieci::buildParentsPage(QWidget *page)
{
    struct Boxes
    {
        QLineEdit **imie, **nazwisko, **ulica, **kod, **miejscowosc, **teldom, **telpraca, **kom;
    };
    auto parentGroup = [page](const QString &title, const QString &n, const Boxes &b) {
        auto *group = new QGroupBox(title, page);
        auto *form = new QFormLayout(group);
        const struct { QLineEdit **box; const char *name; const char *caption; int length; } rows[] = {
            {b.imie, "EdImieop", "Imię", 30},           {b.nazwisko, "EdNazwiskoop", "Nazwisko", 30},
            {b.ulica, "EdUlicaop", "Ulica", 50},        {b.kod, "EdKodop", "Kod", 6},
            {b.miejscowosc, "EdMiejscowoscop", "Miejscowość", 45}, {b.teldom, "EdTeldomop", "Tel. domowy", 15},
            {b.telpraca, "EdTelpracaop", "Tel. praca", 15}, {b.kom, "EdKomop", "Tel. kom.", 15}};
        for (const auto &r : rows) {
            *r.box = lineEdit(group, QString::fromLatin1(r.name) + n, r.length);
            form->addRow(QString::fromUtf8(r.caption), *r.box);
        }
        return group;
    };
    QGroupBox *mother = parentGroup(QStringLiteral("Matka/Opiekunka"), QStringLiteral("1"),
                                    {&EdImieop1, &EdNazwiskoop1, &EdUlicaop1, &EdKodop1, &EdMiejscowoscop1,
                                     &EdTeldomop1, &EdTelpracaop1, &EdKomop1});
    QGroupBox *father = parentGroup(QStringLiteral("Ojciec/Opiekun"), QStringLiteral("2"),
                                    {&EdImieop2, &EdNazwiskoop2, &EdUlicaop2, &EdKodop2, &EdMiejscowoscop2,
                                     &EdTeldomop2, &EdTelpracaop2, &EdKomop2});
    EdUwagiop = memo(page, QStringLiteral("EdUwagiop"));
    limitMemo(EdUwagiop, 255);
    auto *both = new QHBoxLayout;
    both->addWidget(mother);
    both->addWidget(father);
    auto *notes = new QFormLayout;
    notes->addRow(QStringLiteral("Uwagi"), EdUwagiop);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(both);
    layout->addLayout(notes);
    layout->addStretch();
}

void TAddDzieci::buildGroupPage(QWidget *page)
{
    EdNazwaG = lineEdit(page, QStringLiteral("EdNazwaG"), 0);
    EdOpisG = lineEdit(page, QStringLiteral("EdOpisG"), 0);
    EdTypG = lineEdit(page, QStringLiteral("EdTypG"), 0);
    EdOpiekunG = lineEdit(page, QStringLiteral("EdOpiekunG"), 0);
    for (QLineEdit *e : {EdNazwaG, EdOpisG, EdTypG, EdOpiekunG})
        e->setReadOnly(true);
    AddGrupaBut = new QPushButton(QStringLiteral("Znajdź"), page);
    AddGrupaBut->setObjectName(QStringLiteral("AddGrupaBut"));
    AddGrupaBut->setAutoDefault(false);

    auto *heading = new QLabel(QStringLiteral("Grupa podstawowa"), page);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto *name = new QHBoxLayout;
    name->addWidget(EdNazwaG, 1);
    name->addWidget(AddGrupaBut);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nazwa"), name);
    form->addRow(QStringLiteral("Opis"), EdOpisG);
    form->addRow(QStringLiteral("Rodzaj"), EdTypG);
    form->addRow(QStringLiteral("Opiekun"), EdOpiekunG);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addStretch();
    // "Znajdź" comes first in the tab order of its page.
    QWidget::setTabOrder(AddGrupaBut, EdNazwaG);
}

void TAddDzieci::buildFeesPage(QWidget *page)
{
    // Left: meals.
    auto *mealsHeading = new QLabel(QStringLiteral("Żywienie"), page);
    QFont bold = mealsHeading->font();
    bold.setBold(true);
    mealsHeading->setFont(bold);
    CheckZywienie = checkBox(page, QStringLiteral("CheckZywienie"), QStringLiteral("Korzysta z żywienia"));
    ZywienieOd = new QDateEdit(page);
    ZywienieOd->setObjectName(QStringLiteral("ZywienieOd"));
    ZywienieOd->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    ZywienieOd->setCalendarPopup(true);
    CheckZywienieB = checkBox(page, QStringLiteral("CheckZywienieB"), QStringLiteral("bezterminowo"));
    ZywienieDo = new QDateEdit(page);
    ZywienieDo->setObjectName(QStringLiteral("ZywienieDo"));
    ZywienieDo->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    ZywienieDo->setCalendarPopup(true);
    auto *mealsBox = new QGroupBox(QStringLiteral("Posiłki"), page);
    auto *mealsLayout = new QVBoxLayout(mealsBox);
    ChS1 = checkBox(mealsBox, QStringLiteral("ChS1"), QStringLiteral("1 śniadanie"));
    ChS2 = checkBox(mealsBox, QStringLiteral("ChS2"), QStringLiteral("2 śniadanie"));
    ChO = checkBox(mealsBox, QStringLiteral("ChO"), QStringLiteral("obiad"));
    ChP = checkBox(mealsBox, QStringLiteral("ChP"), QStringLiteral("podwieczorek"));
    ChK = checkBox(mealsBox, QStringLiteral("ChK"), QStringLiteral("kolacja"));
    for (QCheckBox *c : {ChS1, ChS2, ChO, ChP, ChK}) {
        mealsLayout->addWidget(c);
        // A meal taken means the child takes meals; unticking changes nothing else.
        connect(c, &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                CheckZywienie->setChecked(true);
        });
    }
    EdProcentZyw = lineEdit(page, QStringLiteral("EdProcentZyw"), 0);
    EdZwolWyz = lineEdit(page, QStringLiteral("EdZwolWyz"), 0);
    EdZObiad = lineEdit(page, QStringLiteral("EdZObiad"), 0);
    EdZAll = lineEdit(page, QStringLiteral("EdZAll"), 0);

    auto *until = new QHBoxLayout;
    until->addWidget(CheckZywienieB);
    until->addWidget(new QLabel(QStringLiteral("lub do"), page));
    until->addWidget(ZywienieDo);
    until->addStretch();
    auto *mealForm = new QFormLayout;
    mealForm->addRow(QStringLiteral("Korzysta od"), ZywienieOd);
    mealForm->addRow(QStringLiteral("do"), until);
    auto *mealNumbers = new QFormLayout;
    mealNumbers->addRow(QStringLiteral("Procent opłaty za wyżywienie"), withUnit(EdProcentZyw, QStringLiteral("%")));
    mealNumbers->addRow(QStringLiteral("Zwolnienie za wyżywienie"), withUnit(EdZwolWyz, QStringLiteral("zł")));
    mealNumbers->addRow(QStringLiteral("Zwolnienie z obiadu (OPS)"), withUnit(EdZObiad, QStringLiteral("%")));
    mealNumbers->addRow(QStringLiteral("Zwolnienie z wyżywienia\n(OPS)"), withUnit(EdZAll, QStringLiteral("%")));
    auto *left = new QVBoxLayout;
    left->addWidget(mealsHeading);
    left->addWidget(CheckZywienie);
    left->addLayout(mealForm);
    left->addWidget(mealsBox);
    left->addLayout(mealNumbers);
    left->addStretch();

    // Right: the fixed fee.
    auto *rates = new QGroupBox(QStringLiteral("Niestandardowa stawka opłaty stałej"), page);
    rates->setObjectName(QStringLiteral("GrStawki"));
    auto *ratesLayout = new QGridLayout(rates);
    for (int i = 0; i < 8; ++i) {
        Stawka[i] = checkBox(rates, QStringLiteral("Stawka%1").arg(i + 1),
                             i == 0 ? QStringLiteral("Stawka1") : QStringLiteral("Stawka %1").arg(i + 1));
        ratesLayout->addWidget(Stawka[i], i % 4, i / 4);
        // At most one non-standard rate.
        connect(Stawka[i], &QCheckBox::toggled, this, [this, i](bool on) {
            if (!on)
                return;
            for (int j = 0; j < 8; ++j)
                if (j != i)
                    Stawka[j]->setChecked(false);
        });
    }
    RKwStalejD = new QGroupBox(QStringLiteral("Kwota odliczenia opł. stałej za dzień"), page);
    RKwStalejD->setObjectName(QStringLiteral("RKwStalejD"));
    RKwStalejD1 = new QRadioButton(QStringLiteral("stawka 1"), RKwStalejD);
    RKwStalejD1->setObjectName(QStringLiteral("RKwStalejD1"));
    RKwStalejD2 = new QRadioButton(QStringLiteral("stawka 2"), RKwStalejD);
    RKwStalejD2->setObjectName(QStringLiteral("RKwStalejD2"));
    auto *radioLayout = new QHBoxLayout(RKwStalejD);
    radioLayout->addWidget(RKwStalejD1);
    radioLayout->addWidget(RKwStalejD2);
    radioLayout->addStretch();

    PanelGodz = new QGroupBox(QStringLiteral("Stawki opłaty stałej - dzienna liczba godzin"), page);
    PanelGodz->setObjectName(QStringLiteral("PanelGodz"));
    auto *panel = new QGridLayout(PanelGodz);
    const QString heads[] = {QStringLiteral("Nazwa:"), QStringLiteral("od godz."), QStringLiteral("do godz."),
                             QStringLiteral("Kwota:"), QStringLiteral("Ilość godzin:")};
    for (int c = 0; c < 5; ++c)
        panel->addWidget(new QLabel(heads[c], PanelGodz), 0, c);
    for (int n = 0; n < 5; ++n) {
        od[n] = new QLabel(PanelGodz);
        od[n]->setObjectName(QStringLiteral("od%1").arg(n + 1));
        do_[n] = new QLabel(PanelGodz);
        do_[n]->setObjectName(QStringLiteral("do%1").arg(n + 1));
        kw[n] = new QLabel(PanelGodz);
        kw[n]->setObjectName(QStringLiteral("kw%1").arg(n + 1));
        godz[n] = lineEdit(PanelGodz, QStringLiteral("godz%1").arg(n + 1), 0);
        godz[n]->setMaximumWidth(70);
        selectTextOnEntry(godz[n]);
        godz[n]->setAccessibleName(QStringLiteral("Ilość godzin, stawka %1").arg(n + 1));
        panel->addWidget(new QLabel(QStringLiteral("Stawka %1").arg(n + 1), PanelGodz), n + 1, 0);
        panel->addWidget(od[n], n + 1, 1);
        panel->addWidget(do_[n], n + 1, 2);
        panel->addWidget(kw[n], n + 1, 3);
        panel->addWidget(godz[n], n + 1, 4);
        // An hour box is never left empty.
        QLineEdit *box = godz[n];
        connect(box, &QLineEdit::textChanged, this, [box](const QString &text) {
            if (text.isEmpty())
                box->setText(QStringLiteral("0"));
        });
    }
    PanelGodz->hide();

    EdProcentOp = lineEdit(page, QStringLiteral("EdProcentOp"), 0);
    EdGodziny = lineEdit(page, QStringLiteral("EdGodziny"), 0);
    DodGodziny = lineEdit(page, QStringLiteral("DodGodziny"), 0);
    LGodziny = new QLabel(QStringLiteral("Dzienna liczba godzin"), page);
    LDodGodziny = new QLabel(QStringLiteral("Dodatkowa liczba\ngodzin"), page);
    auto *fixedForm = new QFormLayout;
    fixedForm->addRow(QStringLiteral("Procent opłaty stałej"), withUnit(EdProcentOp, QStringLiteral("%")));
    fixedForm->addRow(LGodziny, withUnit(EdGodziny, QString()));
    fixedForm->addRow(LDodGodziny, withUnit(DodGodziny, QString()));

    for (QLineEdit *box : {EdGodziny, DodGodziny, EdProcentOp, EdProcentZyw, EdZwolWyz, EdZObiad})
        NumericKeyFilter::install(box);
    for (QLineEdit *box : godz)
        NumericKeyFilter::install(box);

    // The working list of activities travels with the card but is never shown.
    activitySection = new QWidget(page);
    activitySection->setObjectName(QStringLiteral("activitySection"));
    auto *grid = new DbGrid(activitySection);
    grid->setObjectName(QStringLiteral("DBGridDodatkowe"));
    grid->setSource(DB->Qdodtemp_s, {{QStringLiteral("NAZWA"), QStringLiteral("NAZWA"), 200},
                                     {QStringLiteral("OPLATA"), QStringLiteral("OPŁATA"), 80}});
    auto *add = new QPushButton(QStringLiteral("Dodaj"), activitySection);
    add->setObjectName(QStringLiteral("DodajDBut"));
    auto *remove = new QPushButton(QStringLiteral("Usuń"), activitySection);
    remove->setObjectName(QStringLiteral("UsunDBut"));
    auto *activityLayout = new QVBoxLayout(activitySection);
    activityLayout->addWidget(new QLabel(QStringLiteral("Opłaty dodatkowe"), activitySection));
    activityLayout->addWidget(grid);
    activityLayout->addWidget(add);
    activityLayout->addWidget(remove);
    activitySection->hide();

    auto *right = new QVBoxLayout;
    right->addWidget(rates);
    right->addWidget(RKwStalejD);
    right->addWidget(PanelGodz);
    right->addLayout(fixedForm);
    right->addWidget(activitySection);
    right->addStretch();

    auto *layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    connect(CheckZywienieB, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_feesLocked)
            ZywienieDo->setEnabled(!on);
    });
}

int TAddDzieci::kwStalejD() const
{
    return RKwStalejD1->isChecked() ? 0 : RKwStalejD2->isChecked() ? 1 : -1;
}

void TAddDzieci::setKwStalejD(int index)
{
    // Radio buttons of one parent uncheck each other; none chosen needs both off.
    RKwStalejD1->setAutoExclusive(false);
    RKwStalejD2->setAutoExclusive(false);
    RKwStalejD1->setChecked(index == 0);
    RKwStalejD2->setChecked(index == 1);
    RKwStalejD1->setAutoExclusive(true);
    RKwStalejD2->setAutoExclusive(true);
}

QList<QWidget *> TAddDzieci::feeControls() const
{
    QList<QWidget *> out = {CheckZywienie, ZywienieOd, CheckZywienieB, ZywienieDo, ChS1, ChS2, ChO, ChP, ChK,
                            EdGodziny, DodGodziny, EdProcentOp, EdProcentZyw, EdZwolWyz, EdZObiad, EdZAll};
    for (QCheckBox *s : Stawka)
        out << s;
    out << RKwStalejD;
    return out;
}

void TAddDzieci::setDefaults()
{
    CheckZywienie->setChecked(false);
    ZywienieOd->setDate(today());
    CheckZywienieB->setChecked(true);
    ZywienieDo->setDate(today());
    ZywienieDo->setEnabled(false);
    for (QCheckBox *c : {ChS1, ChS2, ChO, ChP, ChK})
        c->setChecked(false);
    for (QWidget *w : feeControls())
        if (w != ZywienieDo)
            w->setEnabled(true);
    EdGodziny->setText(QStringLiteral("7"));
    DodGodziny->setText(QStringLiteral("0"));
    EdProcentOp->setText(QStringLiteral("100"));
    EdProcentZyw->setText(QStringLiteral("100"));
    EdZwolWyz->setText(formatMoney(0));
    EdZObiad->setText(QStringLiteral("0"));
    EdZAll->setText(QStringLiteral("0"));
}

void TAddDzieci::FormShow()
{
    for (QLineEdit *box : godz)
        box->setText(QStringLiteral("0"));
    guardDb([this] {
        buildHourlyPanel(Main->groupType);
        Main->activityCount = 0;
        Main->pickerForCharges = 0;
        PageControl1->setCurrentIndex(PageChild);
        Main->groupType = code(GroupType::All);
        m_groupType = code(GroupType::All);
        EdImie->setFocus();
        setDefaults();
        ZapiszBut->setEnabled(Main->archiveView != 1);

        GroupsData::openActiveGroups(*DB->Qgrupa);
        if (!commitUnit([] { DB->data().activities().clearWorkingList(); }))
            return;
        ActivitiesData::openWorkingList(*DB->Qdodtemp);
        DB->Qgrupa->open();

        if (m_editMode == EditMode::New) {
            setWindowTitle(QStringLiteral("Dodawanie kartoteki dziecka"));
            for (QWidget *page : {PageControl1->widget(PageChild), PageControl1->widget(PageParents),
                                  PageControl1->widget(PageGroup)}) {
                for (QLineEdit *e : page->findChildren<QLineEdit *>())
                    e->clear();
                for (QPlainTextEdit *m : page->findChildren<QPlainTextEdit *>())
                    m->clear();
            }
            for (QCheckBox *s : Stawka)
                s->setChecked(false);
            Main->groupType = code(GroupType::Kindergarten);
            m_groupType = code(GroupType::Kindergarten);
            m_groupId = 0;
            setKwStalejD(-1);
            return;
        }
        setWindowTitle(QStringLiteral("Poprawianie kartoteki dziecka"));
        loadChild();
    });
}

void TAddDzieci::loadChild()
{
    m_feesLocked = childHasMonths(m_id);
    if (m_feesLocked)
        for (QWidget *w : feeControls())
            w->setEnabled(false);

    PersonsData &persons = DB->data().persons();
    m_loadedPerson = persons.loadPerson(m_id);
    const PersonRow person = m_loadedPerson.value_or(PersonRow{});
    for (const TextColumn &t : kTextColumns)
        (this->*t.box)->setText((person.*t.column).trimmed());
    EdUwagid->setPlainText(person.UWAGID.trimmed());
    EdUwagiop->setPlainText(person.UWAGIOP.trimmed());
    // These three are shown as stored.
    EdDluznik->setText(person.ID_DLUZNIKA);
    EdPesel->setText(person.PESEL);
    EdGmina->setText(person.GMINA);

    if (person.ID_GRUPA) {
        if (const std::optional<GroupOfTypeRow> g = DB->data().groups().groupOfType(*person.ID_GRUPA)) {
            m_groupId = static_cast<int>(g->group.ID_GRUPA);
            m_groupType = static_cast<int>(g->typeId);
            Main->chosenGroupId = m_groupId;
            Main->groupType = m_groupType;
            // As the group lists name it: type 2 by the school variant's caption.
            const QString typeName = m_groupType == code(GroupType::Nursery) ? Main->groupTypeCaption(2)
                                                                             : g->typeName.trimmed();
            setGroup(g->group.NAZWA.trimmed(), g->group.OPIS.trimmed(), typeName, g->group.OPIEKUN.trimmed());
        }
    }

    m_loadedPlan = persons.loadPlan(m_id);
    if (!m_loadedPlan)
        return; // no plan: the defaults stay
    const StandingPlanRow &plan = *m_loadedPlan;
    CheckZywienie->setChecked(planFlag(plan.ZYWIENIE) == 1);
    ZywienieOd->setDate(dateOrToday(plan.ZYWIENIEOD));
    CheckZywienieB->setChecked(planFlag(plan.ZYWIENIEDOB) == 1);
    ZywienieDo->setDate(dateOrToday(plan.ZYWIENIEDO));
    const struct { QCheckBox *box; OptInt StandingPlanRow::*column; } meals[] = {
        {ChS1, &StandingPlanRow::S1}, {ChS2, &StandingPlanRow::S2}, {ChO, &StandingPlanRow::O},
        {ChP, &StandingPlanRow::P}, {ChK, &StandingPlanRow::K}};
    for (const auto &m : meals)
        m.box->setChecked(planFlag(plan.*m.column) == 1);
    for (const NumberColumn &n : kNumberColumns) {
        const OptDecimal &d = plan.*n.column;
        (this->*n.box)->setText(n.box == &TAddDzieci::EdZwolWyz ? formatMoney(d ? d->toLongDouble() : 0)
                                                                 : planNumber(d));
    }
    for (int i = 0; i < 8; ++i)
        Stawka[i]->setChecked(planFlag(plan.*kRateColumns[i]) != 0);
    setKwStalejD(planFlag(plan.KWSTALEJD) - 1);

    QList<int> slotKeys;
    for (OptInt StandingPlanRow::*slot : kActivityColumns)
        slotKeys << planFlag(plan.*slot);
    loadActivities(slotKeys);
}

void TAddDzieci::loadActivities(const QList<int> &keys)
{
    const bool ok = commitUnit([&] {
        ActivitiesData &activities = DB->data().activities();
        for (int key : keys)
            if (key != 0)
                activities.addToWorkingList(key);
    });
    ActivitiesData::openWorkingList(*DB->Qdodtemp);
    DB->Qgrupa->open();
    Main->activityCount = ok ? DB->Qdodtemp->recordCount() : 0;
}

void TAddDzieci::EdNazwaGChange()
{
    guardDb([this] { buildHourlyPanel(m_groupType); });
}

void TAddDzieci::buildHourlyPanel(int type)
{
    const bool hourly = (type == code(GroupType::Kindergarten) && Main->hourlyType1)
        || (type == code(GroupType::Nursery) && Main->hourlyType2);
    if (hourly) {
        const int first = type == code(GroupType::Kindergarten) ? 1 : 6;
        MonthsData &months = DB->data().months();
        for (int n = 0; n < 5; ++n) {
            od[n]->clear();
            do_[n]->clear();
            kw[n]->clear();
            if (const std::optional<HourlyRateRow> rate = months.loadHourlyRate(first + n)) {
                od[n]->setText(rate->OD_GODZ);
                do_[n]->setText(rate->DO_GODZ);
                kw[n]->setText(formatMoney(rate->KWOTA ? rate->KWOTA->toLongDouble() : 0));
            }
        }
        EdGodziny->setText(QStringLiteral("5"));
    }
    // The panel stands where the non-standard rates are and hides them.
    PanelGodz->setVisible(hourly);
    if (QWidget *rates = findChild<QWidget *>(QStringLiteral("GrStawki")))
        rates->setVisible(!hourly);
    RKwStalejD->setVisible(!hourly);
    for (QWidget *w : {static_cast<QWidget *>(LGodziny), static_cast<QWidget *>(EdGodziny),
                       static_cast<QWidget *>(LDodGodziny), static_cast<QWidget *>(DodGodziny)})
        w->setVisible(!hourly);
    loadHourBoxes();

    if (DB->data().months().hasFixedHourMonths(m_id, type))
        m_hoursLocked = true;
    for (QLineEdit *box : godz)
        box->setEnabled(!m_hoursLocked);
}

void TAddDzieci::loadHourBoxes()
{
    const std::optional<StandingPlanRow> plan = DB->data().persons().loadPlan(m_id);
    for (int n = 0; n < 5; ++n)
        godz[n]->setText(plan ? planNumber((*plan).*kHourColumns[n]) : QStringLiteral("0"));
}

QString TAddDzieci::groupTypeName() const
{
    return EdTypG->text();
}

void TAddDzieci::setGroup(const QString &name, const QString &description, const QString &typeName,
                          const QString &teacher)
{
    // The chooser has set the shared fields to the picked group.
    m_groupId = Main->chosenGroupId;
    m_groupType = Main->groupType;
    const bool sameName = EdNazwaG->text() == name;
    EdNazwaG->setText(name);
    if (sameName)
        EdNazwaGChange(); // another group of the same name may be of another type
    EdOpisG->setText(description);
    EdTypG->setText(typeName);
    EdOpiekunG->setText(teacher);
}

void TAddDzieci::enableFeesPage()
{
    PageControl1->widget(PageFees)->setEnabled(true);
}

void TAddDzieci::AddGrupaButClick()
{
    Main->groupPickMode = GroupPickMode::ForChildCard;
    Main->currentId = m_id;
    Main->chosenGroupId = m_groupId;
    Main->groupType = m_groupType;
    showModal(groupChooser());
}

bool TAddDzieci::checksPass()
{
    const struct { QLineEdit *box; const char *message; Page page; bool childrenOnly; } required[] = {
        {EdImie, "Musisz wpisać imię.", PageChild, false},
        {EdNazwisko, "Musisz wpisać nazwisko.", PageChild, false},
        {EdUlica, "Musisz wpisać ulicę.", PageChild, false},
        {EdKod, "Musisz wpisać kod.", PageChild, false},
        {EdMiejscowosc, "Musisz wpisać miejscowość.", PageChild, false},
        {EdProcentZyw, "Musisz wpisać procent opłaty za wyżywienie, pole nie może zostać puste.", PageFees, false},
        {EdZwolWyz, "Musisz wpisać wysokość zwolnienia za wyżywienie, pole nie może zostać puste.", PageFees, false},
        {EdZObiad, "Musisz wpisać procent zwolnienia obiadu (MOPS), pole nie może zostać puste.", PageFees, false},
        {EdZAll, "Musisz wpisać procent zwolnienia z całodziennego wyżywienia (MOPS), pole nie może zostać puste.",
         PageFees, false},
        {EdNazwaG, "Musisz wybrać grupę.", PageGroup, false},
        {EdGodziny, "Musisz wpisać dzienną liczbę godzin.", PageFees, true},
        {DodGodziny, "Musisz wpisać liczbę godzin dodatkowych.", PageFees, true},
        {EdProcentOp, "Musisz wpisać procent opłaty stałej.", PageFees, true},
    };
    const bool children = m_groupType == code(GroupType::Kindergarten) || m_groupType == code(GroupType::Nursery);
    for (const auto &r : required) {
        if (r.childrenOnly && !children)
            continue;
        if (!r.box->text().isEmpty())
            continue;
        showMessage(QString::fromUtf8(r.message), QStringLiteral("Błąd"), MsgIcon::Warning);
        PageControl1->setCurrentIndex(r.page);
        // A hidden or locked box cannot take the cursor; it stays where it was.
        if (!r.box->isHidden() && r.box->isEnabled())
            r.box->setFocus();
        return false;
    }
    // Every number is read before the first statement runs, so a box that holds
    // no number stops the save with nothing written.
    const NumberLimit any = NumberLimit::decimal(), amount = NumberLimit::amount(),
                      small = NumberLimit::smallNumeric();
    QList<QPair<QLineEdit *, NumberLimit>> numbers = {
        {EdProcentZyw, any}, {EdZwolWyz, amount}, {EdZObiad, any}, {EdZAll, amount}};
    if (children) {
        numbers << qMakePair(EdGodziny, any) << qMakePair(DodGodziny, amount) << qMakePair(EdProcentOp, any);
        for (QLineEdit *box : godz)
            numbers << qMakePair(box, small);
    }
    Decimal ignored;
    for (const auto &n : numbers)
        if (!readNumberBox(n.first, &ignored, n.second))
            return false;
    if (!debtorIdFits(EdDluznik)) {
        PageControl1->setCurrentIndex(PageChild);
        EdDluznik->setFocus();
        return false;
    }
    return checkTextBoxes(this);
}

PersonRow TAddDzieci::personFromControls(PersonRow row) const
{
    for (const TextColumn &t : kTextColumns)
        row.*t.column = (this->*t.box)->text();
    row.PESEL = EdPesel->text();
    row.GMINA = EdGmina->text();
    row.UWAGID = EdUwagid->toPlainText();
    row.UWAGIOP = EdUwagiop->toPlainText();
    row.ID_GRUPA = m_groupId;
    row.ID_DLUZNIKA = stripSpaces(EdDluznik->text());
    if (row.ID_DLUZNIKA.isNull())
        row.ID_DLUZNIKA = QStringLiteral("");
    return row;
}

// The plan's fees (`fees`) and band hours (`hours`) as the boxes hold them; the
// activity slots are the card's working list, filled from the first in the
// order of the names.
StandingPlanRow TAddDzieci::planFromControls(StandingPlanRow row, bool fees, bool hours) const
{
    const bool children = m_groupType == code(GroupType::Kindergarten) || m_groupType == code(GroupType::Nursery);
    if (fees) {
        auto flag = [](const QCheckBox *c) { return c->isChecked() ? 1 : 0; };
        row.ZYWIENIE = flag(CheckZywienie);
        row.ZYWIENIEOD = ZywienieOd->date();
        row.ZYWIENIEDOB = flag(CheckZywienieB);
        row.ZYWIENIEDO = ZywienieDo->date();
        row.S1 = children ? flag(ChS1) : 0;
        row.S2 = children ? flag(ChS2) : 0;
        row.O = flag(ChO);
        row.P = children ? flag(ChP) : 0;
        row.K = children ? flag(ChK) : 0;
        for (const NumberColumn &n : kNumberColumns)
            row.*n.column = boxNumber(this->*n.box);
        if (!children) {
            row.GODZINY = Decimal(7, 0);
            row.DODGODZINY = std::nullopt;
            row.PROCOPSTAL = Decimal(0, 0);
        }
        for (int i = 0; i < 8; ++i)
            row.*kRateColumns[i] = children ? flag(Stawka[i]) : 0;
        row.KWSTALEJD = kwStalejD() + 1;
    }
    if (hours)
        for (int n = 0; n < 5; ++n)
            row.*kHourColumns[n] = children ? OptDecimal(boxNumber(godz[n])) : std::nullopt;

    QList<int> slotKeys;
    ActivitiesData::openWorkingList(*DB->Qdodtemp);
    for (int r = 0; r < DB->Qdodtemp->recordCount() && slotKeys.size() < 10; ++r) {
        DB->Qdodtemp->setRow(r);
        slotKeys << static_cast<int>(DB->Qdodtemp->asInt(QStringLiteral("ID_ZDODATKOWE")));
    }
    for (int n = 0; n < 10; ++n)
        row.*kActivityColumns[n] = n < slotKeys.size() ? slotKeys.at(n) : 0;
    return row;
}

bool TAddDzieci::save(int *newId)
{
    return commitUnit([&] {
        PersonsData &persons = DB->data().persons();
        int id = m_id;
        if (m_editMode == EditMode::New) {
            PersonRow person = personFromControls(PersonRow{});
            person.ARCH = 0;
            person.US = 0;
            id = static_cast<int>(persons.insertPerson(person));
            StandingPlanRow plan = planFromControls(StandingPlanRow{}, true, true);
            plan.ID_DZIECI = id;
            persons.insertPlan(plan);
        } else if (m_editMode == EditMode::Existing) {
            // A row another workstation changed since the card loaded it stays
            // as that workstation left it, and the user is told.
            if (!m_loadedPerson
                || !persons.updatePerson(*m_loadedPerson, personFromControls(*m_loadedPerson)))
                changedMeanwhile();
            // The plan of a child with months is changed in the month's charges;
            // here only the daily hours by band may change.
            if (m_loadedPlan
                && !persons.updatePlan(*m_loadedPlan,
                                       planFromControls(*m_loadedPlan, !m_feesLocked, !m_feesLocked || !m_hoursLocked)))
                changedMeanwhile();
        }
        *newId = id;
    });
}

void TAddDzieci::ZapiszButClick()
{
    // A save that went through closes the card; nothing may store the child twice.
    if (m_saved || !ZapiszBut->isEnabled())
        return;
    if (!checksPass())
        return;
    int id = 0;
    ZapiszBut->setEnabled(false);
    const bool saved = save(&id);
    if (!saved) {
        ZapiszBut->setEnabled(true);
        // The rollback closed every query: the working list and the list behind.
        guardDb([] {
            ActivitiesData::openWorkingList(*DB->Qdodtemp);
            for (Query *q : {DB->Qdzieci, DB->Qgrupa})
                if (!q->sql().isEmpty())
                    q->open();
        });
        return; // the card stays open with what the user typed
    }
    m_saved = true;
    if (m_editMode == EditMode::New)
        Main->currentId = id;
    backToList(id);
}

void TAddDzieci::ZamknijButClick()
{
    backToList(0);
}

void TAddDzieci::backToList(int rowKey)
{
    if (m_list) {
        m_list->returnFromCard(rowKey);
        if (QWidget *frame = m_list->parentWidget())
            frame->showMaximized();
    }
    closeWhole(this);
}
