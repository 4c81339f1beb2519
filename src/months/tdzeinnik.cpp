/*
 * Shows one person's absences and meal deductions for a month as two rows of day boxes, and stores
 * them as a set of daily marks. Two arrays, absentDays and mealDeductDays, hold what will be
 * saved, while the boxes may also show ticks for days off that are not in the arrays. Loading a
 * person redraws the strip, which empties the arrays, and then lays the stored marks over it;
 * clicks update the arrays after that. Saving builds rows from the arrays alone and hands them
 * over together with the marks that were loaded.
 */
#include "tdzeinnik.h"
#include "core/messages.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/daystrip.h"
#include "ui/tmainbase.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>


namespace {

const QColor dayOff(Qt::yellow);

} // namespace

TDzeinnik::TDzeinnik(const JournalInput &input, QWidget *parent) : TJournalFrame(input, parent)
{
    setObjectName(QStringLiteral("Dzeinnik"));
    LMiesiac = new QLabel(this);
    LMiesiac->setObjectName(QStringLiteral("LMiesiac"));
    QFont bold = LMiesiac->font();
    bold.setBold(true);
    LMiesiac->setFont(bold);

    m_strip = new DayStrip(this, DayStrip::Colouring::Background,
                           {{QStringLiteral("C"), QStringLiteral("Nieobecność"), QStringLiteral("Label1")},
                            {QStringLiteral("G"), QStringLiteral("Odliczenie\nżywienia"), QStringLiteral("Label21")}});
    m_strip->setObjectName(QStringLiteral("Shape3"));
    // These are shortcuts to the strip's own arrays, so they can be used only after the strip has
    // been created.
    L = m_strip->L;
    D = m_strip->D;
    C = m_strip->ticks(0);
    G = m_strip->ticks(1);
    for (int n = 1; n <= 31; ++n) {
        // Only the user's clicks change what is stored; ticks set by the
        // program (weekends, days off, loaded marks) are shown only.
        connect(C[n], &QCheckBox::clicked, this, [this, n] { dayClicked(n, false); });
        connect(G[n], &QCheckBox::clicked, this, [this, n] { dayClicked(n, true); });
    }
    panelArea()->addWidget(LMiesiac);
    panelArea()->addWidget(m_strip);
}

bool TDzeinnik::dayFollows(int m, int day) const
{
    // A day that does not exist, such as February 30, gives false. December 31 is answered
    // separately because the next day falls in month 1, which would fail the comparison.
    const QDate date(year, m, day);
    return date.isValid() && (m == 12 && day == 31 ? true : date.addDays(1).month() == m);
}

QColor TDzeinnik::dayColour(int day) const { return m_strip->dayColour(day); }

void TDzeinnik::resetDayStrip() { m_strip->reset(); }

bool TDzeinnik::layOutDayStrip()
{
    if (!QDate(year, month, 1).isValid())
        return false;
    // Day 28 exists in every month, so the search starts there and advances while the next day is
    // in the same month. February 2023 stops at 28, February 2024 at 29 and April at 30.
    int last = 28;
    while (last < 31 && dayFollows(month, last))
        ++last;
    if (month == 12)
        last = 31;
    m_strip->layOut(year, month, last);
    return true;
}

void TDzeinnik::markDaysOff(int m)
{
    // A row without a day reads as 0 and is skipped with anything above 31, since the day is used
    // as an index into the strip.
    for (const CalendarDayRow &row : DB->data().months().daysOff(m, year, groupType())) {
        const int d = row.DZIEN.value_or(0);
        if (d < 1 || d > 31)
            continue;
        m_strip->setDayColour(d, dayOff);
        for (QCheckBox *b : {C[d], G[d]}) {
            b->setChecked(true);
            b->setEnabled(false);
        }
    }
}

bool TDzeinnik::redraw()
{
    // The order matters: the reset removes the previous colours and ticks, the layout needs a
    // valid month, and days off are marked on top of it. The arrays are emptied even when the
    // layout fails, so no earlier person's marks can reach a save.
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
    // While the journal opens, a failed layout is passed back to the caller without a message. On
    // later refreshes the user gets the message and the step still counts as done.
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
    // The rows are kept as read, because the save passes them to replaceMarks next to the new
    // ones. This method only adds marks, so the arrays must have been emptied by a redraw
    // beforehand.
    m_loadedMarks = DB->data().attendance().marks(person(), m, year);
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
    // The redraw has to come before the marks are loaded, as it would otherwise wipe them from
    // both the strip and the arrays.
    redrawWithMessage();
    loadDailyMarks(month);
    showMonthPlan(DB->data().months().findMonthPlan(person(), month, year));
}

void TDzeinnik::ZapiszButClick()
{
    if (!requirePerson())
        return;
    // A day gets a row only if at least one mark is set. With absentDays[5] = 1 and
    // mealDeductDays[5] = 0, day 5 is stored with NIEOBECNOSC 1 and an empty ODLICZENIE; with both
    // at 0 it gets no row.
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
    const qint64 saved = person();
    if (!saveUnit([&] { return DB->data().attendance().replaceMarks(saved, month, year, m_loadedMarks, marks); }))
        return;
    // The saved marks become the starting point for the next save. After a failed save this line
    // is not reached, so the marks loaded earlier stay in place.
    m_loadedMarks = marks;
    afterSave();
}

void TDzeinnik::removePersonData(qint64 personId) { DB->data().attendance().removeMarks(personId, month, year); }
