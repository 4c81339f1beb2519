#pragma once
#include <QComboBox>
#include <QList>

#include <optional>

// Fills any year list the way every window does: the years months stand in,
// then the year after `latest`, showing `shown`. A box that can be typed into
// shows the year as its text; a list only selects it, and shows nothing when
// it is not listed. The box's own signals stay quiet while it is filled.
void listYears(QComboBox *box, const QList<int> &years, int latest, int shown);

// The year box of a month choice (`EdRok`): a year chosen from the list, or
// typed when the box is editable.
class YearBox : public QComboBox
{
public:
    explicit YearBox(QWidget *parent, bool editable = true);

    void listYears(const QList<int> &years, int latest, int shown) { ::listYears(this, years, latest, shown); }
    // The year the box holds; a text that is no whole number (an emptied box
    // too) is refused with the message every year box gives, and `year` keeps
    // its value.
    bool readYear(int *year) const;
    // The year the box holds, or `last` while it holds none (emptied, or half
    // typed over), silently.
    int yearOr(int last) const;
    // The whole number the box holds (0 too), none while it holds none.
    std::optional<int> typedYear() const;
};
