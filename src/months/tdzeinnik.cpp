#include "tdzeinnik.h"
#include "core/messages.h"
#include "data/datamodules.h"
#include "db/query.h"
#include "db/tdb.h"
#include "ui/tmainbase.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TDzeinnik *Dzeinnik = nullptr;

namespace {

const QStringList weekdays = {QStringLiteral("Pn"), QStringLiteral("Wt"), QStringLiteral("Śr"),
                              QStringLiteral("Cz"), QStringLiteral("Pt"), QStringLiteral("So"),
                              QStringLiteral("N")};
const QColor ordinaryDay(Qt::white);
const QColor sunday(Qt::red);
const QColor saturday(Qt::blue);
const QColor dayOff(Qt::yellow);

} // namespace

TDzeinnik::TDzeinnik(QWidget *parent) : TJournalFrame(parent)
{
    setObjectName(QStringLiteral("Dzeinnik"));
    LMiesiac = new QLabel(this);
    LMiesiac->setObjectName(QStringLiteral("LMiesiac"));
    QFont bold = LMiesiac->font();
    bold.setBold(true);
    LMiesiac->setFont(bold);

    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Shape3"));
    auto *grid = new QGridLayout(strip);
    grid->setHorizontalSpacing(0);
    auto *label1 = new QLabel(QStringLiteral("Nieobecność"), strip);
    label1->setObjectName(QStringLiteral("Label1"));
    auto *label21 = new QLabel(QStringLiteral("Odliczenie\nżywienia"), strip);
    label21->setObjectName(QStringLiteral("Label21"));
    grid->addWidget(label1, 2, 0);
    grid->addWidget(label21, 3, 0);
    for (int n = 1; n <= 31; ++n) {
        L[n] = new QLabel(strip);
        L[n]->setObjectName(QStringLiteral("L%1").arg(n));
        D[n] = new QLabel(QString::number(n), strip);
        D[n]->setObjectName(QStringLiteral("D%1").arg(n));
        C[n] = new QCheckBox(strip);
        C[n]->setObjectName(QStringLiteral("C%1").arg(n));
        G[n] = new QCheckBox(strip);
        G[n]->setObjectName(QStringLiteral("G%1").arg(n));
        for (QLabel *l : {L[n], D[n]}) {
            l->setAutoFillBackground(true);
            l->setAlignment(Qt::AlignCenter);
            l->setFixedWidth(24);
        }
        grid->addWidget(L[n], 0, n);
        grid->addWidget(D[n], 1, n);
        grid->addWidget(C[n], 2, n, Qt::AlignCenter);
        grid->addWidget(G[n], 3, n, Qt::AlignCenter);
        // Only the user's clicks change what is stored; ticks set by the
        // program (weekends, days off, loaded marks) are shown only.
        connect(C[n], &QCheckBox::clicked, this, [this, n] { dayClicked(n, false); });
        connect(G[n], &QCheckBox::clicked, this, [this, n] { dayClicked(n, true); });
    }
    // The days stand right beside their captions; the room left stays on the right.
    grid->setColumnStretch(32, 1);
    L[0] = D[0] = nullptr;
    C[0] = G[0] = nullptr;
    panelArea()->addWidget(LMiesiac);
    panelArea()->addWidget(strip);
}

TDzeinnik::~TDzeinnik()
{
    if (Dzeinnik == this)
        Dzeinnik = nullptr;
}

QString TDzeinnik::weekdayAbbrev(int m, int day) const
{
    const QDate date(year, m, day);
    return date.isValid() ? weekdays.at(date.dayOfWeek() - 1) : QString();
}

bool TDzeinnik::dayFollows(int m, int day) const
{
    const QDate date(year, m, day);
    return date.isValid() && (m == 12 && day == 31 ? true : date.addDays(1).month() == m);
}

QColor TDzeinnik::dayColour(int day) const { return D[day]->palette().color(QPalette::Window); }

void TDzeinnik::setDayColour(int day, const QColor &colour)
{
    for (QLabel *l : {L[day], D[day]}) {
        QPalette p = l->palette();
        p.setColor(QPalette::Window, colour);
        l->setPalette(p);
    }
}

void TDzeinnik::resetDayStrip()
{
    for (int n = 1; n <= 31; ++n) {
        setDayColour(n, ordinaryDay);
        for (QCheckBox *b : {C[n], G[n]}) {
            b->setChecked(false);
            b->setEnabled(true);
        }
        for (QWidget *w : std::initializer_list<QWidget *>{L[n], D[n], C[n], G[n]})
            w->setVisible(true);
    }
}

bool TDzeinnik::layOutDayStrip()
{
    if (!QDate(year, month, 1).isValid())
        return false;
    int last = 28;
    while (last < 31 && dayFollows(month, last))
        ++last;
    if (month == 12)
        last = 31;
    for (int n = 1; n <= 31; ++n) {
        const bool shown = n <= last;
        for (QWidget *w : std::initializer_list<QWidget *>{L[n], D[n], C[n], G[n]})
            w->setVisible(shown);
        if (!shown)
            continue;
        const QString caption = weekdayAbbrev(month, n);
        L[n]->setText(caption);
        if (caption == QLatin1String("N") || caption == QLatin1String("So")) {
            setDayColour(n, caption == QLatin1String("N") ? sunday : saturday);
            C[n]->setChecked(true);
            G[n]->setChecked(true);
        }
    }
    return true;
}

void TDzeinnik::markDaysOff(int m)
{
    for (const CalendarDayRow &row : DB->data().months().daysOff(m, year, Main->groupType)) {
        const int d = row.DZIEN.value_or(0);
        if (d < 1 || d > 31)
            continue;
        setDayColour(d, dayOff);
        for (QCheckBox *b : {C[d], G[d]}) {
            b->setChecked(true);
            b->setEnabled(false);
        }
    }
}

bool TDzeinnik::redraw()
{
    resetDayStrip();
    const bool laidOut = layOutDayStrip();
    if (laidOut)
        markDaysOff(month);
    std::fill(std::begin(absentDays), std::end(absentDays), 0);
    std::fill(std::begin(mealDeductDays), std::end(mealDeductDays), 0);
    return laidOut;
}

void TDzeinnik::redrawWithMessage()
{
    if (!redraw())
        showMessage(QStringLiteral("Najpierw utwórz miesiąc. Jeżeli miesiąc jest utworzony, zmień w ustawieniach "
                                   "domyślenie zaznaczoną grupę."),
                    QStringLiteral("Informacja"), MsgIcon::Warning);
}

bool TDzeinnik::refreshStep(bool opening)
{
    if (opening)
        return redraw();
    redrawWithMessage();
    return true;
}

void TDzeinnik::monthShown(bool asListed)
{
    const QString name = monthName(month);
    LMiesiac->setText((asListed ? name : name.toUpper()) + QStringLiteral("  ") + QString::number(year));
}

void TDzeinnik::dayClicked(int day, bool meal)
{
    (meal ? mealDeductDays : absentDays)[day] = (meal ? G : C)[day]->isChecked() ? 1 : 0;
}

void TDzeinnik::loadDailyMarks(int m)
{
    m_loadedMarks = DB->data().attendance().marks(Main->currentId, m, year);
    for (const DailyMarkRow &row : m_loadedMarks) {
        const int d = row.DZIEN.value_or(0);
        if (d < 1 || d > 31)
            continue;
        // Every stored mark is kept by the next save, also on a weekend or a
        // day off, whose box shows ticked anyway.
        if (row.NIEOBECNOSC == 1) {
            C[d]->setChecked(true);
            absentDays[d] = 1;
        }
        if (row.ODLICZENIE == 1) {
            G[d]->setChecked(true);
            mealDeductDays[d] = 1;
        }
    }
}

void TDzeinnik::loadPerson()
{
    ZapiszBut->setEnabled(true);
    redrawWithMessage();
    loadDailyMarks(month);
    showMonthPlan(DB->data().months().findMonthPlan(Main->currentId, month, year));
}

void TDzeinnik::ZapiszButClick()
{
    if (!requirePerson())
        return;
    QList<DailyMarkRow> marks;
    for (int d = 1; d <= 31; ++d) {
        if (absentDays[d] != 1 && mealDeductDays[d] != 1)
            continue;
        DailyMarkRow row;
        row.DZIEN = d;
        row.NIEOBECNOSC = absentDays[d] == 1 ? OptInt(1) : std::nullopt;
        row.ODLICZENIE = mealDeductDays[d] == 1 ? OptInt(1) : std::nullopt;
        marks << row;
    }
    const qint64 person = Main->currentId;
    if (!saveUnit([&] { return DB->data().attendance().replaceMarks(person, month, year, m_loadedMarks, marks); }))
        return;
    m_loadedMarks = marks;
    afterSave();
}

void TDzeinnik::removePersonData(qint64 personId) { DB->data().attendance().removeMarks(personId, month, year); }
