#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QLabel;

// The days 1 to 31 of a month side by side: each day's weekday (`L1`..`L31`)
// above its number (`D1`..`D31`), and below them one tick box per row of marks
// (`C1`..`C31`, `G1`..`G31`), a row captioned at the left when it has a
// caption. Index 0 of every array is unused. Saturdays show blue and Sundays
// red, ticked in every row; the other days white. Ticks set here never signal:
// only the user's own ticks do.
class DayStrip : public QWidget
{
public:
    struct TickRow
    {
        QString prefix;      // of the boxes' object names
        QString caption;     // empty: no caption
        QString captionName; // the caption's object name
    };
    // How a day shows its colour: as the background of cells of one width
    // that touch, or as the colour of the texts on the strip's own ground.
    enum class Colouring { Background, Text };

    DayStrip(QWidget *parent, Colouring colouring, const QList<TickRow> &rows);

    QLabel *L[32] = {};
    QLabel *D[32] = {};
    QCheckBox **ticks(int row) { return m_ticks[size_t(row)].data(); }

    QColor dayColour(int day) const;
    void setDayColour(int day, const QColor &colour);
    // Every day shown, white, unticked and open to ticking.
    void reset();
    // Shows the days 1 to `days` of the month with their weekdays, and hides
    // the rest; Saturdays and Sundays coloured and ticked.
    void layOut(int year, int month, int days);

private:
    Colouring m_colouring;
    std::vector<std::array<QCheckBox *, 32>> m_ticks;
};
