#pragma once
#include "journalframe.h"
#include "data/attendancedata.h"

#include <QColor>

class DayStrip;
class QCheckBox;
class QLabel;

// The daily attendance journal of the group types whose absence entry mode is
// "Wg kalendarza": a strip of 31 days with an absence box (`C1`..`C31`) and a
// meal-deduction box (`G1`..`G31`) per day, kept in OBECNOSC. Saturdays,
// Sundays and days off show ticked; days off are locked. A save replaces the
// person's marks of the month by what the strip holds: the marks loaded
// (weekend and day-off marks included) and every change the user made.
class TDzeinnik : public TJournalFrame
{
    Q_OBJECT
public:
    explicit TDzeinnik(const JournalInput &input, QWidget *parent = nullptr);

    QLabel *LMiesiac;
    // The strip's days, indexed by day (index 0 unused).
    QLabel **L;     // weekday
    QLabel **D;     // day number
    QCheckBox **C;  // absence
    QCheckBox **G;  // meals deducted

    // 1 = the day is stored with that mark at the next save.
    int absentDays[32] = {};
    int mealDeductDays[32] = {};

    // Whether the next day lies in the same month (December 31 answers true).
    bool dayFollows(int month, int day) const;
    // The background of day n's labels: white, red (Sunday), blue (Saturday),
    // yellow (day off).
    QColor dayColour(int day) const;

    void resetDayStrip();
    // False when the month's dates cannot be formed (a year outside the calendar).
    bool layOutDayStrip();
    void markDaysOff(int month);
    void loadDailyMarks(int month);
    void ZapiszButClick() override;

protected:
    int kind() const override { return 0; }
    bool refreshStep(bool opening) override;
    void loadPerson() override;
    void removePersonData(qint64 personId) override;
    void monthShown(bool asListed) override;

private:
    // Redraws the strip; false when it could not be laid out.
    bool redraw();
    void redrawWithMessage();
    void dayClicked(int day, bool meal);

    DayStrip *m_strip;
    QList<DailyMarkRow> m_loadedMarks;
};

