#pragma once
#include "ui/numberbox.h"
#include <QWidget>

class QLabel;
class QLineEdit;
struct ChargeForm;

// Tab "Obecność": the attendance of the counted month and the daily hours.
class AttendanceTab : public QWidget
{
    Q_OBJECT
public:
    explicit AttendanceTab(QWidget *parent = nullptr);

    QLabel *LMiesiacP;
    QLineEdit *EdLdni, *EdObdni, *EdNdni, *EdOdni, *EdOdlStala, *EdGodziny;
    QLabel *LGodziny;

    void reset();
    void fill(const ChargeForm &form);
    void read(ChargeForm &form) const;
    // The boxes the user types numbers into, in the order the save reads them,
    // each with the limit of its column: as typed and at the save alike.
    QList<NumberInput> inputs() const;
    // The daily hours are not asked for where the fee goes by hourly bands or
    // for employees.
    void showDailyHours(bool shown);
    void showMealDays(int days);

signals:
    void deductedDaysChanged();
    void dailyHoursChanged();
};
