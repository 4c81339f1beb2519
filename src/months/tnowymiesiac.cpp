/*
 * Opens a billing month for one group type: collects its parameters and days off, then writes them
 * and, depending on the settings, charges the month. FormShow puts the boxes in a starting state
 * and lists the years. Picking a month or year runs loadMonth, which fills the form from the
 * month's own row, from an earlier month or from defaults, and records which case it was in
 * `loaded`. That value, with the counters workingDays and weekendWorkDays and the dayOff array
 * kept up by dayClick, decides what ZapiszButClick may do and send. Saving needs a loaded month,
 * passes checkBoxes first, and commits only after openMonth has returned without an error.
 */
#include "tnowymiesiac.h"
#include "chargeprogress.h"
#include "core/calendar.h"
#include "core/messages.h"
#include "core/modes.h"
#include "core/money.h"
#include "core/clock.h"
#include "data/datamodules.h"
#include "db/dberror.h"
#include "db/dberrortext.h"
#include "db/tdb.h"
#include "ui/daystrip.h"
#include "ui/dbguard.h"
#include "ui/modal.h"
#include "ui/numberbox.h"
#include "ui/numbertext.h"
#include "ui/numerickeyfilter.h"
#include "ui/tmainbase.h"
#include "ui/windowfinish.h"
#include "ui/windowlinks.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString kError = QStringLiteral("Błąd");
const QString kInfo = QStringLiteral("Informacja");
const QString kListOnly = QStringLiteral("Nie można tu nic wpisywać ręcznie, należy wybrać z listy.");
// The hint shown in an empty rate box. The same text found as a box's content counts as no amount:
// boxNumber reads it as 0.
const QString kBandMask = QStringLiteral("__,__");
// Besides being the hint in the hour boxes, this is the value stored for an hour left empty;
// fillBands turns it back into an empty box. Changing it here would make hours already stored that
// way show up as text.
const QString kHourMask = QStringLiteral("__:__");

// A stored number as the boxes show it: no trailing zeros, the Polish comma.
QString plainNumber(const Decimal &d) { return generalNumber(d.toLongDouble()); }

// Works on a copy of the label's palette and changes one role, so its other colours stay as they
// were.
void setColour(QLabel *label, const QColor &colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

QLabel *unitLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    return l;
}

} // namespace

// Builds all widgets once. Boxes from textBox and numberBox start as children of the window and
// move into their group when the group's layout takes them, so enabling or hiding a group reaches
// them too. Signals are connected where each widget is made, and the slots rely on members that
// exist only once the constructor has finished.
TNowyMiesiac::TNowyMiesiac(GroupType type, QWidget *parent) : TCardWindow(parent), m_type(type)
{
    setObjectName(QStringLiteral("NowyMiesiac"));
    setWindowTitle(QStringLiteral("Nowy miesiąc"));

    auto *choice = new QGroupBox(QStringLiteral("Wybór miesiąca"), this);
    EdRok = new YearBox(choice, false);
    EdMiesiac = new QComboBox(choice);
    EdMiesiac->setObjectName(QStringLiteral("EdMiesiac"));
    EdMiesiac->addItems(billingMonthNames());
    // No month is chosen at the start. EdMiesiacChange and EdRokChange do nothing while the index
    // is negative, so the form loads nothing until the user picks one.
    EdMiesiac->setCurrentIndex(-1);
    auto *choiceLayout = new QHBoxLayout(choice);
    choiceLayout->addWidget(new QLabel(QStringLiteral("Rok"), choice));
    choiceLayout->addWidget(EdRok);
    choiceLayout->addWidget(new QLabel(QStringLiteral("Miesiąc"), choice));
    choiceLayout->addWidget(EdMiesiac);

    LMiesiac = new QLabel(this);
    LMiesiac->setObjectName(QStringLiteral("LMiesiac"));
    QFont big = LMiesiac->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    LMiesiac->setFont(big);
    Label50 = new QLabel(QStringLiteral("Miesiąc został już założony.\nNie można zmieniać danych."), this);
    Label50->setObjectName(QStringLiteral("Label50"));
    setColour(Label50, Qt::red);

    // The strip of 31 days: weekday, day number, tick = day off.
    auto *strip = new QGroupBox(QStringLiteral("Dni wolne"), this);
    // The dark Window colour set below is painted behind the strip only when the box fills its own
    // background.
    strip->setAutoFillBackground(true);
    QPalette dark = strip->palette();
    dark.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    // The title: styles draw it in either colour.
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    strip->setPalette(dark);
    m_days = new DayStrip(strip, DayStrip::Colouring::Text, {{QStringLiteral("C"), QString(), QString()}});
    (new QVBoxLayout(strip))->addWidget(m_days);
    L = m_days->L;
    D = m_days->D;
    C = m_days->ticks(0);
    // Days count from 1 here, as in dayOff, so C[5] belongs to the 5th. The lambda takes n by
    // value, so each tick hands dayClick its own day. `toggled` also fires when code changes a
    // tick, which is why tickDaysOff blocks it.
    for (int n = 1; n <= 31; ++n)
        connect(C[n], &QCheckBox::toggled, this, [this, n] { dayClick(n); });

    // Parameter groups.
    GroupBox7 = new QGroupBox(QStringLiteral("Opłata stała"), this);
    GroupBox7->setObjectName(QStringLiteral("GroupBox7"));
    EdOplataSt = numberBox(QStringLiteral("EdOplataSt"));
    EdMinH = numberBox(QStringLiteral("EdMinH"));
    EdMinH->setToolTip(QStringLiteral("Jeżeli przy zakładaniu dziecka określiliśmy dzienną liczbę godzin mniejszą niż "
                                      "liczba tu wpisana, wówczas opłata stała nie będzie naliczna."));
    DodGodzinyKw = numberBox(QStringLiteral("DodGodzinyKw"));
    // Never shown and placed in no layout: the box only carries the value from the loaded row to
    // the saved one. As the user can't fill it, checkBoxes puts 0 in it when it is empty.
    DodGodzinyKw->hide();
    LOplataSt = new QLabel(QStringLiteral("Kwota miesięcznej opłaty stałej"), GroupBox7);
    LMinH = new QLabel(QStringLiteral("Minimalna liczba godzin opłaty stałej"), GroupBox7);
    {
        auto *g = new QGridLayout(GroupBox7);
        g->addWidget(LOplataSt, 0, 0);
        g->addWidget(EdOplataSt, 0, 1);
        g->addWidget(unitLabel(QStringLiteral("zł"), GroupBox7), 0, 2);
        g->addWidget(LMinH, 1, 0);
        g->addWidget(EdMinH, 1, 1);
    }

    GroupBox4 = new QGroupBox(QStringLiteral("Niestandardowe stawki opłaty stałej"), this);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    {
        auto *g = new QGridLayout(GroupBox4);
        // Two blocks of four rates, each block three grid columns wide for label, box and unit.
        // Rate 6 gets row 5 % 4 = 1 and column (5 / 4) * 3 = 3, the second row of the right block.
        for (int n = 1; n <= 8; ++n) {
            Stawka[n] = textBox(QStringLiteral("Stawka%1").arg(n));
            const int row = (n - 1) % 4, col = ((n - 1) / 4) * 3;
            g->addWidget(new QLabel(QStringLiteral("Stawka %1").arg(n), GroupBox4), row, col);
            g->addWidget(Stawka[n], row, col + 1);
            g->addWidget(unitLabel(QStringLiteral("zł"), GroupBox4), row, col + 2);
        }
    }

    GroupBox1 = new QGroupBox(QStringLiteral("Zwrot opłaty stałej"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    RadioStala = new QButtonGroup(this);
    RadioStala->setObjectName(QStringLiteral("RadioStala"));
    RadioProporcjonalnie = new QRadioButton(QStringLiteral("Proporcjonalnie"), GroupBox1);
    RadioKwotowe = new QRadioButton(QStringLiteral("Odliczenie kwotowe"), GroupBox1);
    // The ids carry meaning: id 1, the deduction by amount, opens the per-day boxes in
    // RadioStalaClick, makes EdKwStalej required in checkBoxes and is saved as ODLSTAL 1.
    RadioStala->addButton(RadioProporcjonalnie, 0);
    RadioStala->addButton(RadioKwotowe, 1);
    {
        auto *v = new QVBoxLayout(GroupBox1);
        v->addWidget(RadioProporcjonalnie);
        v->addWidget(RadioKwotowe);
    }
    // idClicked answers the user's clicks only, not setChecked. Code that picks a button itself
    // must therefore also set the state of EdKwStalej and EdKwStalej2.
    connect(RadioStala, &QButtonGroup::idClicked, this, [this] { RadioStalaClick(); });

    GroupBox6 = new QGroupBox(QStringLiteral("Odliczenie kwotowe za 1 dzień"), this);
    GroupBox6->setObjectName(QStringLiteral("GroupBox6"));
    EdKwStalej = textBox(QStringLiteral("EdKwStalej"));
    EdKwStalej2 = textBox(QStringLiteral("EdKwStalej2"));
    for (QLineEdit *e : {EdKwStalej, EdKwStalej2})
        e->setToolTip(QStringLiteral("Należy tu wpisać kwotę jaka jest zwracana za 1 dzień nieobecności."));
    {
        auto *g = new QGridLayout(GroupBox6);
        g->addWidget(new QLabel(QStringLiteral("Stawka 1"), GroupBox6), 0, 0);
        g->addWidget(EdKwStalej, 0, 1);
        g->addWidget(unitLabel(QStringLiteral("zł"), GroupBox6), 0, 2);
        g->addWidget(new QLabel(QStringLiteral("Stawka 2"), GroupBox6), 1, 0);
        g->addWidget(EdKwStalej2, 1, 1);
        g->addWidget(unitLabel(QStringLiteral("zł"), GroupBox6), 1, 2);
    }

    GroupBox2 = new QGroupBox(QStringLiteral("Stawki godzinowe opłaty stałej"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    // It takes the place of the monthly rates (GroupBox4) when the type is charged
    // by the hour; shown together they made the window taller than a laptop's screen.
    GroupBox2->hide();
    {
        auto *g = new QGridLayout(GroupBox2);
        // One row per hourly band: amount, start hour, end hour. Row n of the grid is band n here
        // and element n - 1 of the lists that are loaded and saved.
        for (int n = 1; n <= 5; ++n) {
            kw[n] = textBox(QStringLiteral("kw%1").arg(n));
            kw[n]->setPlaceholderText(kBandMask);
            kw[n]->setToolTip(QStringLiteral("Kwota stawki %1. Przecinek jako separator dziesiętny (może być 2 lub 2,00)").arg(n));
            od[n] = textBox(QStringLiteral("od%1").arg(n));
            do_[n] = textBox(QStringLiteral("do%1").arg(n));
            for (QLineEdit *e : {od[n], do_[n]}) {
                // Five characters hold a full hour such as 08:00. The format isn't checked in this
                // window; the text goes into the request as typed.
                e->setMaxLength(5);
                e->setPlaceholderText(kHourMask);
            }
            od[n]->setToolTip(QStringLiteral("Godzina rozpoczynająca obowiązywanie stawki %1. Format dowolny (może być 08:00, 8.00 lub inaczej)").arg(n));
            do_[n]->setToolTip(QStringLiteral("Godzina kończąca obowiązywanie stawki %1. Format dowolny (może być 08:00, 8.00 lub inaczej)").arg(n));
            auto *label = new QLabel(QStringLiteral("Stawka %1").arg(n), GroupBox2);
            label->setObjectName(QStringLiteral("LStawka%1").arg(n));
            g->addWidget(label, n - 1, 0);
            g->addWidget(kw[n], n - 1, 1);
            g->addWidget(unitLabel(QStringLiteral("zł"), GroupBox2), n - 1, 2);
            g->addWidget(new QLabel(QStringLiteral("od godz."), GroupBox2), n - 1, 3);
            g->addWidget(od[n], n - 1, 4);
            g->addWidget(new QLabel(QStringLiteral("do godz."), GroupBox2), n - 1, 5);
            g->addWidget(do_[n], n - 1, 6);
            for (QLineEdit *e : {kw[n], od[n], do_[n]})
                e->installEventFilter(this); // a click selects the whole text
        }
    }

    GroupBox3 = new QGroupBox(QStringLiteral("Opłaty za wyżywienie"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    EdS1 = numberBox(QStringLiteral("EdS1"));
    EdS2 = numberBox(QStringLiteral("EdS2"));
    EdO = numberBox(QStringLiteral("EdO"));
    EdP = numberBox(QStringLiteral("EdP"));
    EdK = numberBox(QStringLiteral("EdK"));
    EdRazem = textBox(QStringLiteral("EdRazem"));
    // The daily total is worked out by updateMealTotals from the five meal prices, so typing into
    // it is not allowed.
    EdRazem->setReadOnly(true);
    EdPrzygPos = numberBox(QStringLiteral("EdPrzygPos"));
    EdZwrotWyz = numberBox(QStringLiteral("EdZwrotWyz"));
    LZwrotWyz = new QLabel(QStringLiteral("Zwrot za wyżywienie\nprzy nieobecności"), GroupBox3);
    LZwrotWyzUnit = new QLabel(QStringLiteral("%"), GroupBox3);
    {
        auto *g = new QGridLayout(GroupBox3);
        // The order here is the order on screen; the refund row is put after the last one by using
        // the list's size as its row, so adding a row moves it down by itself.
        const QList<QPair<QString, QLineEdit *>> rows = {
            {QStringLiteral("I śniadanie"), EdS1}, {QStringLiteral("II śniadanie"), EdS2},
            {QStringLiteral("Obiad"), EdO},        {QStringLiteral("Podwieczorek"), EdP},
            {QStringLiteral("Kolacja"), EdK},      {QStringLiteral("Dzienna stawka"), EdRazem},
            {QStringLiteral("Wyżywienie"), EdPrzygPos}};
        for (int i = 0; i < rows.size(); ++i) {
            g->addWidget(new QLabel(rows[i].first, GroupBox3), i, 0);
            g->addWidget(rows[i].second, i, 1);
            g->addWidget(unitLabel(QStringLiteral("zł"), GroupBox3), i, 2);
        }
        g->addWidget(LZwrotWyz, int(rows.size()), 0);
        g->addWidget(EdZwrotWyz, int(rows.size()), 1);
        g->addWidget(LZwrotWyzUnit, int(rows.size()), 2);
    }
    // Each change of a price recalculates the totals, also when loadMonth fills the boxes from a
    // row. EdPrzygPos is left out because updateMealTotals clears and sets it itself.
    for (QLineEdit *e : {EdS1, EdS2, EdO, EdP, EdK, EdRazem})
        connect(e, &QLineEdit::textChanged, this, [this] { updateMealTotals(); });

    GroupBox5 = new QGroupBox(QStringLiteral("Odsetki"), this);
    GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    EdNalOdsetek = new QComboBox(GroupBox5);
    EdNalOdsetek->setObjectName(QStringLiteral("EdNalOdsetek"));
    EdNalOdsetek->addItems({QStringLiteral("TAK"), QStringLiteral("NIE")});
    EdNalOdsetek->setCurrentIndex(-1);
    // The kind of interest is chosen by the switch alone and never shown.
    SposobOds = new QButtonGroup(this);
    SposobOds->setObjectName(QStringLiteral("SposobOds"));
    SposobProcentowe = new QRadioButton(QStringLiteral("Procentowe"), GroupBox5);
    SposobKwotowe = new QRadioButton(QStringLiteral("Kwotowe"), GroupBox5);
    // The button id plus one is the stored TYPODS: percent is 0 and saved as 1, amount is 1 and
    // saved as 2. fillFromMonthRow relies on the same numbers.
    SposobOds->addButton(SposobProcentowe, 0);
    SposobOds->addButton(SposobKwotowe, 1);
    SposobProcentowe->hide();
    SposobKwotowe->hide();
    // idToggled fires for changes made by code as well, so the unit follows the hidden choice. A
    // switch sends two signals, one off and one on; only the button turned on sets the text.
    // LOdsetkiUnit is created below, so no button may be checked before that.
    connect(SposobOds, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            LOdsetkiUnit->setText(id == 0 ? QStringLiteral("%") : QStringLiteral("zł"));
    });
    EdOdsetki = numberBox(QStringLiteral("EdOdsetki"));
    LOdsetkiUnit = new QLabel(QStringLiteral("%"), GroupBox5);
    EdDatap = new QDateEdit(GroupBox5);
    EdDatap->setObjectName(QStringLiteral("EdDatap"));
    EdDatap->setCalendarPopup(true);
    EdDatap->setDisplayFormat(QStringLiteral("d MMMM yyyy"));
    {
        auto *g = new QGridLayout(GroupBox5);
        g->addWidget(new QLabel(QStringLiteral("Naliczanie odsetek"), GroupBox5), 0, 0);
        g->addWidget(EdNalOdsetek, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Wysokość odsetek za 1 dzień"), GroupBox5), 1, 0);
        g->addWidget(EdOdsetki, 1, 1);
        g->addWidget(LOdsetkiUnit, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Data płatności"), GroupBox5), 2, 0);
        g->addWidget(EdDatap, 2, 1);
    }
    connect(EdNalOdsetek, &QComboBox::currentTextChanged, this, [this] { EdNalOdsetekChange(); });

    ZapiszBut = new QPushButton(QStringLiteral("Zapisz"), this);
    ZapiszBut->setObjectName(QStringLiteral("ZapiszBut"));
    ZamknijBut = new QPushButton(QStringLiteral("Zamknij"), this);
    ZamknijBut->setObjectName(QStringLiteral("ZamknijBut"));
    LMDButton1 = new QPushButton(QStringLiteral("Odpis za zajęcia dodatkowe"), this);
    LMDButton1->setObjectName(QStringLiteral("LMDButton1"));
    // In a dialog an auto-default button can be pressed by Enter typed in a box; with this off,
    // finishing a number with Enter doesn't start a save.
    for (QPushButton *b : {ZapiszBut, ZamknijBut, LMDButton1})
        b->setAutoDefault(false);
    connect(ZapiszBut, &QPushButton::clicked, this, [this] { ZapiszButClick(); });
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
    connect(LMDButton1, &QPushButton::clicked, this, [this] { LMDButton1Click(); });

    // The event filter keeps typed characters out of these lists. The cast gives the three
    // pointers one common type, which the braced list needs.
    for (QComboBox *box : {static_cast<QComboBox *>(EdRok), EdMiesiac, EdNalOdsetek})
        box->installEventFilter(this);
    connect(EdMiesiac, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { EdMiesiacChange(); });
    connect(EdRok, &QComboBox::currentTextChanged, this, [this] { EdRokChange(); });

    auto *top = new QHBoxLayout;
    top->addWidget(choice);
    top->addSpacing(20);
    top->addWidget(LMiesiac);
    top->addStretch(1);
    top->addWidget(Label50);
    // Three columns of parameters; the interest stands under the rates, as
    // under the meal prices it ran off a laptop's screen.
    auto *params = new QHBoxLayout;
    // GroupBox4 and GroupBox2 stand in the same column because FormShow shows one or the other,
    // depending on whether the fee is hourly.
    const QList<QList<QGroupBox *>> columns = {{GroupBox7, GroupBox1, GroupBox6},
                                               {GroupBox4, GroupBox2, GroupBox5},
                                               {GroupBox3}};
    for (const QList<QGroupBox *> &boxes : columns) {
        auto *column = new QVBoxLayout;
        for (QGroupBox *box : boxes)
            column->addWidget(box);
        column->addStretch(1);
        params->addLayout(column);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(LMDButton1);
    buttons->addStretch(1);
    buttons->addWidget(ZapiszBut);
    buttons->addWidget(ZamknijBut);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(strip);
    layout->addLayout(params, 1);
    layout->addLayout(buttons);
}

// The name is needed beyond construction for looking the widget up. The parent given here is only
// the first one; the group's layout takes the box over when it is added.
QLineEdit *TNowyMiesiac::textBox(const QString &name)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(name);
    e->setMaximumWidth(110);
    return e;
}

// The filter works on keys only, so text put in by code isn't covered by it. The content is
// therefore parsed again wherever it is used, in updateMealTotals, checkBoxes and boxNumber.
QLineEdit *TNowyMiesiac::numberBox(const QString &name)
{
    QLineEdit *e = textBox(name);
    NumericKeyFilter::install(e);
    return e;
}

// Asked from the current settings at each call and not kept, so display, loading and saving each
// see the setting as it is at that moment.
bool TNowyMiesiac::hourly() const
{
    return DB->data().settings().current().hourlyFee(m_type);
}

// Depends on `year` and `month`, so loadMonth sets both before it lays out the strip.
int TNowyMiesiac::daysOfMonth() const { return daysInMonth(year, month); }

// Serves two kinds of widget: the lists, where typed characters are refused, and the band boxes,
// where a click selects the text. Whatever isn't refused goes on to the base class.
bool TNowyMiesiac::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress
        && (watched == EdRok || watched == EdMiesiac || watched == EdNalOdsetek)) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Arrow keys carry no text and Enter carries a control character, so both still work the
        // list. Letters, digits and the space are printable and are refused.
        if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
            QApplication::beep();
            showMessage(kListOnly, kError, MsgIcon::Warning);
            // Returning true ends the event here; otherwise the list would use the character to
            // jump to a matching entry.
            return true;
        }
    }
    // The event isn't consumed: the box still gets its release afterwards. Selecting the whole
    // text lets the next key replace the old amount or hour.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (auto *edit = qobject_cast<QLineEdit *>(watched))
            edit->selectAll();
    }
    return TCardWindow::eventFilter(watched, event);
}

// Brings the form to its starting state, before a month is chosen. Title, refund box and visible
// groups follow the group type and the hourly setting; the values put in here are later replaced
// by loadMonth where it has something to show.
void TNowyMiesiac::FormShow()
{
    Main->holdBusyFlag(this);
    EdMiesiac->setFocus();
    weekendWorkDays = 0;
    Label50->hide();
    // The labels are found by the object names given in the constructor. The result is used
    // directly, so the names in both places must stay the same.
    for (int n = 1; n <= 5; ++n)
        findChild<QLabel *>(QStringLiteral("LStawka%1").arg(n))->setText(QStringLiteral("Stawka %1").arg(n));

    const bool byHour = hourly();
    switch (m_type) {
    case GroupType::Kindergarten:
        setWindowTitle(QStringLiteral("Nowy miesiąc przedszkole"));
        EdZwrotWyz->setText(QStringLiteral("100"));
        break;
    case GroupType::Nursery:
        setWindowTitle(DB->data().settings().current().schoolBuild ? QStringLiteral("Nowy miesiąc szkoła")
                                                                   : QStringLiteral("Nowy miesiąc żłobek"));
        EdZwrotWyz->setText(QStringLiteral("100"));
        break;
    // For this type the refund box is used for the cost of preparing a meal, an amount in zł that
    // starts at 0, and not for a percentage that starts at 100.
    default:
        GroupBox2->hide();
        setWindowTitle(QStringLiteral("Nowy miesiąc pracownicy"));
        LZwrotWyz->setText(QStringLiteral("Koszt przygotowania\nposiłku"));
        LZwrotWyzUnit->setText(QStringLiteral("zł"));
        EdZwrotWyz->setText(QStringLiteral("0"));
        break;
    }
    if (code(m_type) > 0) {
        GroupBox1->setVisible(!byHour);
        GroupBox4->setVisible(!byHour);
        GroupBox7->setVisible(!byHour);
        LOplataSt->setVisible(!byHour);
        LMinH->setVisible(!byHour);
        GroupBox2->setVisible(byHour);
        // The two boxes are out of sight when charging by the hour, yet checkBoxes still requires
        // them for children. The zeros satisfy it, and fillFromMonthRow leaves them alone in this
        // mode.
        if (byHour) {
            EdOplataSt->setText(QStringLiteral("0"));
            EdMinH->setText(QStringLiteral("0"));
        }
    }

    ZapiszBut->setEnabled(true);
    // The switch must come before the lines below. Changing it to NIE runs EdNalOdsetekChange,
    // which unchecks and disables both kinds of interest and would undo them.
    EdNalOdsetek->setCurrentText(QStringLiteral("NIE"));
    SposobProcentowe->setEnabled(true);
    SposobProcentowe->setChecked(true);
    EdOdsetki->setEnabled(true);
    LOdsetkiUnit->setText(QStringLiteral("%"));
    EdKwStalej->clear();
    EdKwStalej2->clear();
    // Closed by hand to match the proportional choice made below, since setChecked doesn't run
    // RadioStalaClick.
    EdKwStalej->setEnabled(false);
    EdKwStalej2->setEnabled(false);
    RadioProporcjonalnie->setChecked(true);

    // The years come from the database, so a failure is handled by the guard and not thrown out of
    // the window's show event.
    guardDb([this] {
        const QList<int> years = monthYears(m_type);
        // With no month yet, this year is listed too.
        QList<int> listed = years;
        const int last = years.isEmpty() ? today().year() : years.last();
        if (listed.isEmpty())
            listed << last;
        // A text change of EdRok caused by this reaches EdRokChange, which ignores it as long as
        // no month is picked.
        EdRok->listYears(listed, last, last);
        year = last;
    });
}

// Reloads the form for the chosen month and then sets the button and groups by the result. A month
// that is open but not charged can only be charged: its button reads Nalicz and its parameters are
// locked.
void TNowyMiesiac::EdMiesiacChange()
{
    if (EdMiesiac->currentIndex() < 0)
        return;
    // A starting value only. loadMonth sets a date in each of its branches; today remains if the
    // load fails before that, or if the date is invalid, which QDateEdit ignores.
    EdDatap->setDate(today());
    if (!guardDb([this] { loadMonth(); }))
        return;
    // Cleared after the load, so any ticks changed while loading don't count. From here it follows
    // the user's own clicks on Saturdays and Sundays.
    weekendWorkDays = 0;
    const bool uncharged = loaded == Loaded::OpenUncharged;
    ZapiszBut->setText(uncharged ? QStringLiteral("Nalicz") : QStringLiteral("Zapisz"));
    setGroupsEnabled(!uncharged);
    Label50->setVisible(uncharged);
    // Viewing a charged month disables the button, and loadMonth doesn't enable it again for an
    // uncharged one, so it is done here.
    if (uncharged)
        ZapiszBut->setEnabled(true);
}

// Keeps the month number and loads it for the new year: with March picked, going from 2023 to 2024
// loads March 2024.
void TNowyMiesiac::EdRokChange()
{
    if (EdMiesiac->currentIndex() < 0)
        return;
    EdMiesiacChange();
}

void TNowyMiesiac::setGroupsEnabled(bool enabled)
{
    for (QGroupBox *g : {GroupBox1, GroupBox2, GroupBox3, GroupBox4, GroupBox5, GroupBox6, GroupBox7})
        g->setEnabled(enabled);
    // The day ticks sit in the strip, which is not among the groups above, so they are switched
    // one by one.
    for (int n = 1; n <= 31; ++n)
        C[n]->setEnabled(enabled);
}

void TNowyMiesiac::resetGrid()
{
    m_days->reset();
}

void TNowyMiesiac::paintDayGrid()
{
    m_days->layOut(year, month, daysOfMonth());
}

// Shows stored days off without running dayClick, because countWorkingDays already gets the same
// list and each day would be subtracted twice. dayOff isn't filled either; the only caller shows a
// charged month, which ZapiszButClick refuses to save. Numbers outside 1 to 31 are skipped.
void TNowyMiesiac::tickDaysOff(const QList<int> &days)
{
    for (int d : days)
        if (d >= 1 && d <= 31) {
            const QSignalBlocker quiet(C[d]);
            C[d]->setChecked(true);
        }
}

// Keeps dayOff and both counters in step with one tick. They move by one from their last value, so
// this must run exactly once for each change. Unticking a Saturday with 21 working days gives 22
// and raises weekendWorkDays from 0 to 1; ticking it again restores both.
void TNowyMiesiac::dayClick(int day)
{
    const bool weekend = L[day]->text() == QLatin1String("N") || L[day]->text() == QLatin1String("So");
    if (C[day]->isChecked()) {
        dayOff[day] = 1;
        --workingDays;
        if (weekend)
            --weekendWorkDays;
    } else {
        dayOff[day] = 0;
        ++workingDays;
        if (weekend)
            ++weekendWorkDays;
    }
    // The monthly meal amount is the daily price times workingDays, so it changes with each tick.
    updateMealTotals();
}

// Expects a month to be selected. It resets the strip, reads everything about the month in one
// call and fills the form from the first case that applies: charged, open but uncharged, carried
// from an earlier month, or no data at all.
void TNowyMiesiac::loadMonth()
{
    resetGrid();
    year = EdRok->currentText().toInt();
    // The list counts from 0 and months from 1, so index 2 is month 3.
    month = EdMiesiac->currentIndex() + 1;
    previousMonth = 0;
    previousYear = 0;
    paintDayGrid();
    LMiesiac->setText(billingMonthNames().at(month - 1) + QStringLiteral("  ") + QString::number(year));
    // Comes after the strip is reset and laid out, so marks set through dayClick by those calls
    // don't survive into the new month.
    dayOff.fill(0);

    const MonthLoad load = readMonthLoad(month, year, m_type);
    previousMonth = load.previous.MIESIAC;
    previousYear = load.previous.ROK;
    // 0 stands for a month that has no row of its own yet; it is passed on in that form when the
    // month is saved.
    monthId = load.own ? int(load.own->ID_MIESIACP) : 0;

    // Tested before rowExists, so a charged month isn't taken for one still waiting to be charged.
    // Both branches dereference load.own, so either flag being set requires that row to be there.
    if (load.charged) {
        loaded = Loaded::OpenCharged;
        tickDaysOff(load.daysOff);
        fillFromMonthRow(*load.own, true);
        fillBands(load.bands);
        showMessage(QStringLiteral("Ten miesiąc został już wcześniej utworzony, zostały wczytane dane, edycja jest niemożliwa."),
                    kInfo);
        ZapiszBut->setEnabled(false);
    } else if (load.rowExists) {
        loaded = Loaded::OpenUncharged;
        fillFromMonthRow(*load.own, true);
        fillBands(load.bands);
    } else if (load.source) {
        loaded = Loaded::NewCarried;
        // The row belongs to an earlier month, so false is passed and the due date is moved on,
        // not copied.
        fillFromMonthRow(*load.source, false);
        fillBands(load.bands);
        showMessage(QStringLiteral("Zostały wczytane dane z poprzedniego miesiąca."), kInfo);
        ZapiszBut->setEnabled(true);
    } else {
        // The type's first month, or one with no month of the type this year or
        // the year before to carry from.
        loaded = Loaded::TypeFirst;
        setTypeDefaults();
        fillBands(load.bands);
    }

    // Has to precede the totals, which multiply by it. The call below is needed even though
    // filling the prices already ran it: those runs used the old number of days, and a price that
    // didn't change sends no signal.
    workingDays = countWorkingDays(year, month, load.daysOff);
    updateMealTotals();
}

// Used when there is no month to carry from. Fee and minimum hours get 0, which passes checkBoxes,
// while the meal prices are emptied so that the user has to enter them.
void TNowyMiesiac::setTypeDefaults()
{
    EdOplataSt->setText(QStringLiteral("0"));
    EdMinH->setText(QStringLiteral("0"));
    for (QLineEdit *e : {DodGodzinyKw, EdPrzygPos, EdS1, EdS2, EdO, EdP, EdK, EdOdsetki})
        e->clear();
    for (int n = 1; n <= 8; ++n)
        Stawka[n]->clear();
    EdNalOdsetek->setCurrentText(QStringLiteral("NIE"));
    RadioProporcjonalnie->setChecked(true);
    EdKwStalej->clear();
    EdKwStalej2->clear();
    EdKwStalej->setEnabled(false);
    EdKwStalej2->setEnabled(false);
    // Due on the 5th of the chosen month, in the chosen year.
    EdDatap->setDate(QDate(year, month, 5));
}

// Fills the form from a stored row, either the month's own or an earlier one's. `openMonth`
// matters only for the due date: true keeps it, false moves it with shiftDueDate.
void TNowyMiesiac::fillFromMonthRow(const MonthParams &row, bool openMonth)
{
    // Amounts show two decimals; hours, percents and the interest rate their own.
    if (!hourly()) {
        EdOplataSt->setText(row.OPLATASTALA.toMoney());
        EdMinH->setText(plainNumber(row.MINH));
    }
    DodGodzinyKw->setText(row.DODGKW.toMoney());
    // The stored amount shows only for a moment. A change in the prices below, and in any case the
    // end of loadMonth, replaces it with the calculated one.
    EdPrzygPos->setText(row.PRZYGPOSILKI.toMoney());
    // For employees the refund box holds the cost of preparing a meal.
    EdZwrotWyz->setText(m_type == GroupType::Employees ? row.ZWROTWYZ.toMoney() : plainNumber(row.ZWROTWYZ));
    EdS1->setText(row.S1.toMoney());
    EdS2->setText(row.S2.toMoney());
    EdO->setText(row.O.toMoney());
    EdP->setText(row.P.toMoney());
    EdK->setText(row.K.toMoney());
    EdOdsetki->setText(plainNumber(row.ODSETKI));
    // The switch first: its rule picks "Procentowe", and the stored kind then holds.
    EdNalOdsetek->setCurrentText(row.NALICZANIE.trimmed());
    // Any other TYPODS, such as the 0 stored without interest, leaves the buttons as the switch
    // set them.
    if (row.TYPODS == 1)
        SposobProcentowe->setChecked(true);
    else if (row.TYPODS == 2)
        SposobKwotowe->setChecked(true);
    // Boxes count from 1 and the stored rates from 0, so Stawka[1] shows STAWKA[0].
    for (int n = 1; n <= 8; ++n)
        Stawka[n]->setText(row.STAWKA[n - 1].toMoney());
    (row.ODLSTAL == 1 ? RadioKwotowe : RadioProporcjonalnie)->setChecked(true);
    EdKwStalej->setText(row.KWSTALEJ.toMoney());
    EdKwStalej2->setText(row.KWSTALEJ2.toMoney());
    EdKwStalej->setEnabled(true);
    EdKwStalej2->setEnabled(true);
    EdDatap->setDate(openMonth ? row.DATAPL : shiftDueDate(row.DATAPL));
}

// Fills as many rows as both sides have: a list of three bands sets boxes 1 to 3 only, and rows
// past the fifth are ignored. An hour stored as the mask is shown as an empty box, where the hint
// appears.
void TNowyMiesiac::fillBands(const QList<BandRow> &bands)
{
    for (int n = 1; n <= 5 && n <= bands.size(); ++n) {
        const BandRow &b = bands.at(n - 1);
        kw[n]->setText(b.KWOTA.toMoney());
        od[n]->setText(b.OD_GODZ == kHourMask ? QString() : b.OD_GODZ.trimmed());
        do_[n]->setText(b.DO_GODZ == kHourMask ? QString() : b.DO_GODZ.trimmed());
    }
}

// Sums the five meal prices into the daily rate and multiplies it by workingDays. Prices of 1.50,
// 0.50, 6.00, 1.00 and 0 give 9.00 a day and, with 21 working days, 189.00 a month. EdPrzygPos is
// emptied first, so a price that can't be read leaves it empty and checkBoxes then stops the save.
void TNowyMiesiac::updateMealTotals()
{
    EdPrzygPos->clear();
    long double daily = 0;
    for (QLineEdit *e : {EdS1, EdS2, EdO, EdP, EdK}) {
        float v = 0;
        if (!readNumberBox(e, &v))
            return; // the total stays empty until the price is a number again
        // The sum is cut to float after each addition and again after the multiplication.
        // Calculating in a wider type throughout could shift the last grosz of a total.
        daily = float(daily + v);
    }
    const float monthly = float(static_cast<long double>(workingDays) * float(daily));
    EdPrzygPos->setText(formatMoney(monthly));
    // EdRazem's textChanged is connected to this method, so without the blocker setting the total
    // would run the whole calculation again.
    const QSignalBlocker quiet(EdRazem);
    EdRazem->setText(formatMoney(float(daily)));
}

// Keeps the hidden kind of interest in line with the switch. TAK always starts from percent, so a
// stored kind has to be applied after the switch is set. An empty text changes nothing.
void TNowyMiesiac::EdNalOdsetekChange()
{
    const QString text = EdNalOdsetek->currentText();
    if (text == QLatin1String("TAK")) {
        SposobProcentowe->setEnabled(true);
        SposobKwotowe->setEnabled(true);
        SposobProcentowe->setChecked(true);
        EdOdsetki->setEnabled(true);
    } else if (text == QLatin1String("NIE")) {
        // An exclusive group doesn't let its checked button be unchecked, so exclusivity is lifted
        // for the two calls. Afterwards checkedId is -1, which ZapiszButClick reads as no
        // interest.
        SposobOds->setExclusive(false);
        SposobProcentowe->setChecked(false);
        SposobKwotowe->setChecked(false);
        SposobOds->setExclusive(true);
        SposobProcentowe->setEnabled(false);
        SposobKwotowe->setEnabled(false);
        EdOdsetki->setEnabled(false);
    }
}

void TNowyMiesiac::RadioStalaClick()
{
    const bool perDay = RadioStala->checkedId() == 1;
    EdKwStalej->setEnabled(perDay);
    EdKwStalej2->setEnabled(perDay);
}

void TNowyMiesiac::LMDButton1Click()
{
    openActivityCatalogue(m_type);
    // The catalogue clears the busy flag when it closes; this window is still open.
    Main->dialogOpen = 1;
}

// Goes through the table in order and stops at the first failure, showing its message and moving
// the focus to its box. The order of the rows is thus the order in which the user is told. Rows
// marked `children` are skipped for employees.
bool TNowyMiesiac::checkBoxes()
{
    struct Check
    {
        bool applies;
        QWidget *box;
        bool fails;
        const char *message;
    };
    const bool children = m_type == GroupType::Kindergarten || m_type == GroupType::Nursery;
    const bool interest = EdNalOdsetek->currentText() == QLatin1String("TAK");
    long double rate = 0;
    // A rate that can't be read or that rounds to 0.00 counts as zero: 0.004 is refused when
    // interest is on, 0.01 is accepted.
    const bool rateZero = !parseNumber(EdOdsetki->text(), &rate) || float(roundMoney2(float(rate))) == 0;
    // All conditions are evaluated here, before the loop, so a box changed inside the loop doesn't
    // affect the results.
    const Check checks[] = {
        {true, EdMiesiac, EdMiesiac->currentIndex() < 0, "Musisz wybrać miesiąc."},
        {true, EdPrzygPos, EdPrzygPos->text().isEmpty(), "Musisz wprowadzić kwotę za przygotowanie posiłków."},
        {true, EdZwrotWyz, EdZwrotWyz->text().isEmpty(),
         "Musisz wprowadzić procentową wsykość zwrotu za wyżywienie w przypadku nieobecności."},
        {true, EdO, EdO->text().isEmpty(), "Musisz wprowadzić kwotę opłaty za obiad."},
        {true, EdNalOdsetek, EdNalOdsetek->currentText().isEmpty(),
         "Musisz określić czy mają być naliczane odsetki za zwłokę."},
        {interest, EdOdsetki, EdOdsetki->text().isEmpty() || rateZero,
         "Musisz wprowadzić wysokość odsetek za zwłokę w opłatach."},
        {children, EdOplataSt, EdOplataSt->text().isEmpty(), "Musisz wprowadzić kwotę opłaty stałej."},
        {children, EdMinH, EdMinH->text().isEmpty(), "Musisz wprowadzić minimalną liczbę godzin opłaty stałej."},
        {children && RadioStala->checkedId() == 1, EdKwStalej, EdKwStalej->text().isEmpty(),
         "Musisz wprowadzić kwotę odliczenia opłaty stałej za 1 dzień."},
        {children, EdS1, EdS1->text().isEmpty(), "Musisz wprowadzić kwotę opłaty za I śniadanie."},
        {children, EdS2, EdS2->text().isEmpty(), "Musisz wprowadzić kwotę opłaty za II śniadanie."},
        {children, EdP, EdP->text().isEmpty(), "Musisz wprowadzić kwotę opłaty za podwieczorek."},
        {children, EdK, EdK->text().isEmpty(), "Musisz wprowadzić kwotę opłaty za kolację."},
    };
    for (const Check &c : checks) {
        // The hidden box gets its 0 when the loop reaches the EdMinH row, that is, after the
        // earlier rows have passed.
        if (c.applies && children && c.box == EdMinH && DodGodzinyKw->text().isEmpty())
            DodGodzinyKw->setText(QStringLiteral("0"));
        if (c.applies && c.fails) {
            showMessage(QString::fromUtf8(c.message), kError, MsgIcon::Warning);
            c.box->setFocus();
            return false;
        }
    }
    return true;
}

namespace {

// A box's number; an empty box counts 0. False, with the box named, when the
// text is not a number. Band rates (`scale` 2) are kept in 16 bits.
bool boxNumber(QLineEdit *box, Decimal *out, int scale = 4)
{
    // The mask isn't a number and would be reported as an error, so it is caught before parsing
    // and taken as 0.
    if (box->text().trimmed() == kBandMask) {
        *out = Decimal(0, scale);
        return true;
    }
    return readNumberBox(box, out, scale == 2 ? NumberLimit::smallNumeric() : NumberLimit::decimal(), EmptyBox::Zero);
}

} // namespace

namespace {

// What stopped the opening: a sentence of its own (another workstation's work,
// a person's plan) as it stands, or the database's error explained, with the
// step and the person it was at.
void showOpeningError(const OpeningError &e, bool create)
{
    // The sentence promises that nothing was saved; this holds because ZapiszButClick rolls back
    // before it calls here.
    QString text = create ? QStringLiteral("Nie udało się otworzyć miesiąca; nic nie zostało zapisane.")
                          : QStringLiteral("Nie udało się naliczyć miesiąca; nic nie zostało zapisane.");
    if (!e.error.fromEngine()) {
        showMessage(text + QStringLiteral("\n\n") + e.error.text(), kError, MsgIcon::Warning);
        return;
    }
    text += QLatin1Char('\n') + e.step;
    if (!e.person.isEmpty())
        text += QStringLiteral("\nOsoba: %1").arg(e.person);
    showMessage(dbErrorMessage(e.error, text), kError, MsgIcon::Error);
}

} // namespace

// Saves a new month or charges one already open. All checks, the number reading and the question
// come before openMonth, so leaving at any of them changes nothing through this method. A failure
// in openMonth rolls everything back.
void TNowyMiesiac::ZapiszButClick()
{
    int mode = 0;
    if (!guardDb([&] { mode = readAbsenceMode(m_type); }))
        return;
    const auto entry = AbsenceMode(mode);
    if (entry == AbsenceMode::NotSet) {
        showMessage(QStringLiteral("Należy najpierw ustawić sposób wprowadzania nieobecności w Parametry/Ustawienia."),
                    kError, MsgIcon::Warning);
        return;
    }
    // Only these two modes are taken over into the member that is later sent with the request.
    if (entry == AbsenceMode::DailyMarks || entry == AbsenceMode::MonthlyTotals)
        absenceMode = mode;
    if (!checkBoxes())
        return;

    const bool uncharged = loaded == Loaded::OpenUncharged;
    const bool create = loaded == Loaded::NewCarried || loaded == Loaded::TypeFirst;
    if (!uncharged && !create)
        return; // an open and charged month cannot be saved
    // With chargeCurrentMonth off, a new month is charged as it is created. With it on, a new
    // month is only created, and the charge comes when it is picked again and Nalicz is pressed.
    const bool charge = !DB->data().settings().current().chargeCurrentMonth || uncharged;

    // Every number is checked before anything is asked or written.
    OpeningRequest request;
    MonthParams &m = request.month;
    struct NumberBox
    {
        QLineEdit *box;
        Decimal *value;
    };
    // Pairs each box with the field it fills, so one loop can read and check them all. A new
    // amount needs a row here, or it reaches openMonth with its default value.
    const NumberBox numbers[] = {
        {EdOplataSt, &m.OPLATASTALA}, {EdMinH, &m.MINH},     {DodGodzinyKw, &m.DODGKW}, {EdPrzygPos, &m.PRZYGPOSILKI},
        {EdZwrotWyz, &m.ZWROTWYZ},    {EdS1, &m.S1},         {EdS2, &m.S2},             {EdO, &m.O},
        {EdP, &m.P},                  {EdK, &m.K},           {EdOdsetki, &m.ODSETKI},   {EdKwStalej, &m.KWSTALEJ},
        {EdKwStalej2, &m.KWSTALEJ2},  {Stawka[1], &m.STAWKA[0]}, {Stawka[2], &m.STAWKA[1]}, {Stawka[3], &m.STAWKA[2]},
        {Stawka[4], &m.STAWKA[3]},    {Stawka[5], &m.STAWKA[4]}, {Stawka[6], &m.STAWKA[5]}, {Stawka[7], &m.STAWKA[6]},
        {Stawka[8], &m.STAWKA[7]}};
    // Only a new month takes its amounts from the form. For an uncharged one the boxes are locked
    // and these fields stay at their defaults, with request.create telling openMonth the
    // difference.
    if (create) {
        for (const NumberBox &n : numbers)
            if (!boxNumber(n.box, n.value))
                return;
        for (int n = 1; n <= 5; ++n)
            if (!boxNumber(kw[n], &request.bands[n - 1].KWOTA, 2))
                return;
    }

    // The condition is the same as that of `charge`, so the user is warned about charging exactly
    // when it is going to happen.
    const QString question =
        uncharged || !DB->data().settings().current().chargeCurrentMonth
            ? QStringLiteral(
                "Czy na pewno chcesz utworzyć nowy miesiąc, nie będzie możliwości zmiany parametrów tego "
                "miesiąca, utworzenie miesiąca spowoduje również automatyczne naliczenie należności do zapłaty.")
            : QStringLiteral("Czy na pewno chcesz utworzyć nowy miesiąc?");
    if (!askYesNo(question, QStringLiteral("Ostrzeżenie"), MsgIcon::Warning))
        return;
    showMessage(QStringLiteral("Operacja ta może potrwać długo, w zależności od liczby dzieci. Nie wyłączaj programu ani "
                               "komputera!!!"),
                kInfo);

    // Changes only what the window shows. The numbers of a new month were read above, with empty
    // boxes counted as 0.
    for (QLineEdit *e : {Stawka[1], Stawka[2], Stawka[3], Stawka[4], Stawka[5], Stawka[6], Stawka[7], Stawka[8],
                         EdKwStalej, EdKwStalej2, EdOdsetki, DodGodzinyKw})
        if (e->text().isEmpty())
            e->setText(QStringLiteral("0"));
    for (int n = 1; n <= 5; ++n)
        if (kw[n]->text().isEmpty() || kw[n]->text() == kBandMask)
            kw[n]->setText(QStringLiteral("0"));

    m.ID_MIESIACP = monthId;
    m.MIESIAC = month;
    m.ROK = year;
    m.TYPG = code(m_type);
    m.NALICZANIE = EdNalOdsetek->currentText();
    // Without interest no kind and no rate is stored, whatever the hidden choice holds.
    m.TYPODS = SposobOds->checkedId() < 0 || m.NALICZANIE != QLatin1String("TAK") ? 0 : SposobOds->checkedId() + 1;
    // Must follow the reading of the boxes: a rate left in EdOdsetki while the switch says NIE was
    // read too and is replaced here.
    if (m.TYPODS == 0)
        m.ODSETKI = Decimal(0, 4);
    m.DATAPL = EdDatap->date();
    m.DNI = workingDays;
    // The net number of weekend days the user turned into working days; a Saturday unticked and
    // ticked again adds nothing.
    m.DODDNI = weekendWorkDays;
    m.ODLSTAL = RadioStala->checkedId() == 1 ? 1 : 0;
    m.STALAGODZ = hourly() ? QStringLiteral("1") : QStringLiteral("0");
    // Collects the days in ascending order from dayOff, which dayClick maintains, and not from the
    // ticks themselves.
    for (int n = 1; n <= 31; ++n)
        if (dayOff[n] == 1)
            request.daysOff << n;
    for (int n = 1; n <= 5; ++n) {
        request.bands[n - 1].OD_GODZ = od[n]->text().isEmpty() ? kHourMask : od[n]->text();
        request.bands[n - 1].DO_GODZ = do_[n]->text().isEmpty() ? kHourMask : do_[n]->text();
    }
    request.create = create;
    request.charge = charge;
    request.copyActivities = DB->data().settings().current().copyActivities;
    request.absenceMode = absenceMode;
    ChargeSettings &s = request.settings;
    s.groupType = code(m_type);
    s.hourly = hourly();
    DB->data().settings().current().fillChargeSettings(s);

    bool done = false;
    {
        // The inner block limits the progress window's life: it is gone before the commit and the
        // closing messages.
        ChargeProgress progress(this);
        try {
            openMonth(request, &progress);
            done = true;
        } catch (const OpeningError &e) {
            // Rolled back before the message is shown, because the message waits for the user and
            // the transaction would stay open all that time.
            DB->rollbackWork();
            // Closed first so that the progress window doesn't stand in the way of the error
            // message.
            progress.close();
            showOpeningError(e, create);
        }
    }
    // The commit is tried only when openMonth succeeded. If the commit fails, the window also
    // stays open and no success message appears.
    if (!done || !DB->commitWork())
        return; // the window stays open with what the user typed

    if (charge)
        showMessage(DB->data().settings().current().chargeCurrentMonth
                        ? QStringLiteral("Zakończono naliczanie. Przed rejestracją płatności załóż kolejny miesiąc.")
                        : QStringLiteral("Zakończono naliczanie."),
                    kInfo);
    else
        showMessage(QStringLiteral("Miesiąc został założony."), kInfo);
    // Reached only after a successful commit.
    closeWindow();
}

void TNowyMiesiac::ZamknijButClick() { closeWindow(); }

// The common way out after a save and from the close button. The busy flag is cleared first, as
// LMDButton1Click sets it again while this window stays open.
void TNowyMiesiac::closeWindow()
{
    Main->dialogOpen = 0;
    closeWhole(this);
}
