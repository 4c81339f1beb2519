/*
 * Builds 31 day columns once and then reuses them for whichever month is asked for. For a new
 * month, reset comes first and layOut second: layOut colours and ticks only Saturdays and Sundays
 * and leaves other days as they were, so without the reset the previous month's weekends would
 * remain. Ticks are kept in the boxes themselves, reached by row and day number.
 */
#include "daystrip.h"
#include "core/calendar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <initializer_list>

DayStrip::DayStrip(QWidget *parent, Colouring colouring, const QList<TickRow> &rows)
    : QWidget(parent), m_colouring(colouring), m_ticks(size_t(rows.size()))
{
    auto *grid = new QGridLayout(this);
    const bool cells = colouring == Colouring::Background;
    grid->setHorizontalSpacing(cells ? 0 : 2);
    if (!cells)
        grid->setContentsMargins(0, 0, 0, 0);
    bool captioned = false;
    for (int r = 0; r < rows.size(); ++r)
        if (!rows[r].caption.isEmpty()) {
            auto *caption = new QLabel(rows[r].caption, this);
            caption->setObjectName(rows[r].captionName);
            // Grid rows 0 and 1 hold the weekday and the number, so row r of the marks goes to 2 +
            // r.
            grid->addWidget(caption, 2 + r, 0);
            captioned = true;
        }
    // One caption is enough to give column 0 to captions and move the days right: day 1 then
    // stands in column 1 and day 31 in column 31. Without captions they take columns 0 to 30.
    const int first = captioned ? 1 : 0;
    for (int n = 1; n <= 31; ++n) {
        L[n] = new QLabel(this);
        L[n]->setObjectName(QStringLiteral("L%1").arg(n));
        D[n] = new QLabel(QString::number(n), this);
        D[n]->setObjectName(QStringLiteral("D%1").arg(n));
        for (QLabel *l : {L[n], D[n]}) {
            l->setAlignment(Qt::AlignCenter);
            if (cells) {
                // A label does not paint its own background by default, so the Window colour would
                // not show.
                l->setAutoFillBackground(true);
                l->setFixedWidth(24);
            }
        }
        const int column = first + n - 1;
        // With no alignment a label fills its grid cell, which lets the coloured backgrounds
        // touch; centred labels keep their own size.
        const Qt::Alignment labelAlign = cells ? Qt::Alignment() : Qt::AlignCenter;
        grid->addWidget(L[n], 0, column, labelAlign);
        grid->addWidget(D[n], 1, column, labelAlign);
        for (int r = 0; r < rows.size(); ++r) {
            auto *box = new QCheckBox(this);
            box->setObjectName(rows[r].prefix + QString::number(n));
            m_ticks[size_t(r)][size_t(n)] = box;
            grid->addWidget(box, 2 + r, column, Qt::AlignCenter);
        }
        setDayColour(n, Qt::white);
    }
    for (auto &row : m_ticks)
        row[0] = nullptr;
    // The days stand right beside their captions; the room left stays on the right.
    if (captioned)
        grid->setColumnStretch(32, 1);
}

QColor DayStrip::dayColour(int day) const
{
    // The number label answers for both, since setDayColour gives the two labels the same colour.
    return D[day]->palette().color(m_colouring == Colouring::Background ? QPalette::Window : QPalette::WindowText);
}

void DayStrip::setDayColour(int day, const QColor &colour)
{
    const QPalette::ColorRole role = m_colouring == Colouring::Background ? QPalette::Window : QPalette::WindowText;
    for (QLabel *l : {L[day], D[day]}) {
        QPalette p = l->palette();
        p.setColor(role, colour);
        l->setPalette(p);
    }
}

void DayStrip::reset()
{
    for (int n = 1; n <= 31; ++n) {
        setDayColour(n, Qt::white);
        L[n]->show();
        D[n]->show();
        for (auto &row : m_ticks) {
            // Blocked so that clearing a box is not taken for the user's own tick.
            const QSignalBlocker quiet(row[size_t(n)]);
            row[size_t(n)]->setChecked(false);
            row[size_t(n)]->setEnabled(true);
            row[size_t(n)]->show();
        }
    }
}

void DayStrip::layOut(int year, int month, int days)
{
    for (int n = 1; n <= 31; ++n) {
        // With 28 days, the columns of 29, 30 and 31 are hidden and skipped below.
        const bool shown = n <= days;
        L[n]->setVisible(shown);
        D[n]->setVisible(shown);
        for (auto &row : m_ticks)
            row[size_t(n)]->setVisible(shown);
        if (!shown)
            continue;
        const QString weekday = weekdayAbbrev(year, month, n);
        L[n]->setText(weekday);
        // The weekend is told by the abbreviation, so these two texts must match what
        // weekdayAbbrev returns for Sunday and Saturday.
        const bool sunday = weekday == QLatin1String("N");
        if (sunday || weekday == QLatin1String("So")) {
            setDayColour(n, sunday ? QColor(Qt::red) : QColor(Qt::blue));
            for (auto &row : m_ticks) {
                const QSignalBlocker quiet(row[size_t(n)]);
                row[size_t(n)]->setChecked(true);
            }
        }
    }
}
