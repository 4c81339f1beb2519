/*
 * Moves attendance figures between a ChargeForm and the boxes of the tab. fill() puts the form's
 * days and hours on screen, edits that pass numberEntered() raise a signal, and read() carries
 * boxes back into the form. The meal days come separately through showMealDays() and are not read
 * back. Whether EdOdlStala can be edited depends on the last call of reset() or fill().
 */
#include "attendancetab.h"
#include "chargeedits.h"
#include "chargeform.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace chargeedits;

AttendanceTab::AttendanceTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabObecnosc"));
    LMiesiacP = new QLabel(this);
    LMiesiacP->setObjectName(QStringLiteral("LMiesiacP"));
    EdLdni = resultEdit(this, "EdLdni");
    EdObdni = resultEdit(this, "EdObdni");
    EdNdni = resultEdit(this, "EdNdni");
    EdOdni = resultEdit(this, "EdOdni");
    EdOdlStala = numberEdit(this, "EdOdlStala");
    EdGodziny = numberEdit(this, "EdGodziny");

    auto *grid = new QGridLayout;
    addRow(grid, QStringLiteral("Liczba dni w miesiącu"), EdLdni);
    addRow(grid, QStringLiteral("Liczba dni żywienia"), EdObdni);
    addRow(grid, QStringLiteral("Liczba dni nieobecnych"), EdNdni);
    addRow(grid, QStringLiteral("Liczba dni odliczonych"), EdOdni);
    addRow(grid, QStringLiteral("Liczba dni nieobecnych\nodliczonych z opłaty stałej"), EdOdlStala);
    // Placed by hand rather than with addRow(), since showDailyHours() needs the label's pointer
    // to hide it together with the box.
    LGodziny = new QLabel(QStringLiteral("Dzienna liczba godzin"), this);
    const int row = grid->rowCount();
    grid->addWidget(LGodziny, row, 0);
    grid->addWidget(EdGodziny, row, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LMiesiacP);
    layout->addLayout(grid);
    layout->addStretch(1);

    connect(EdOdlStala, &QLineEdit::textChanged, this, [this] {
        if (numberEntered(EdOdlStala, limitOf(inputs(), EdOdlStala)))
            emit deductedDaysChanged();
    });
    connect(EdGodziny, &QLineEdit::textChanged, this, [this] {
        if (numberEntered(EdGodziny, limitOf(inputs(), EdGodziny)))
            emit dailyHoursChanged();
    });
}

void AttendanceTab::reset()
{
    for (QLineEdit *e : {EdLdni, EdObdni, EdNdni, EdOdni, EdOdlStala, EdGodziny})
        setQuietly(e, QStringLiteral("0"));
    // An earlier fill() may have locked the box.
    EdOdlStala->setReadOnly(false);
    LMiesiacP->clear();
}

void AttendanceTab::fill(const ChargeForm &form)
{
    const ChargeInput &in = form.in;
    // Without an earlier month P the counts still apply when either current-month setting is on.
    // With P none and both settings off, the three counts show 0 and EdOdlStala is locked.
    const bool counted = !in.months.P.isNone() || in.settings.chargeCurrentMonth || in.settings.interestCurrentMonth;
    if (!in.months.P.isNone() || in.settings.chargeCurrentMonth)
        LMiesiacP->setText(QStringLiteral("Dotyczy miesiąca ") +
                           (in.months.K.isNone() ? QString() : monthNameCaps(in.months.K.MIESIAC)));
    else
        LMiesiacP->setText(QStringLiteral("Brak wcześniejszego miesiąca"));
    setQuietly(EdLdni, QString::number(counted ? in.monthK.DNI : 0));
    setQuietly(EdNdni, QString::number(counted ? in.DNINB : 0));
    setQuietly(EdOdni, QString::number(counted ? in.DNINZ : 0));
    setQuietly(EdOdlStala, QString::number(in.DNINSA));
    EdOdlStala->setReadOnly(!counted);
    setQuietly(EdGodziny, plainNumber(in.planC.GODZINY));
}

void AttendanceTab::read(ChargeForm &form) const
{
    ChargeInput &in = form.in;
    // Days are whole: a fraction typed is left out.
    const QList<NumberInput> boxes = inputs();
    // keepNumber() is given a float, so the whole-day fields pass through a local one; int() then
    // cuts toward zero, 2.75 days becoming 2.
    float days = float(in.monthK.DNI);
    keepNumber(EdLdni, days, limitOf(boxes, EdLdni));
    in.monthK.DNI = int(days);
    days = float(in.DNINSA);
    keepNumber(EdOdlStala, days, limitOf(boxes, EdOdlStala));
    in.DNINSA = int(days);
    keepNumber(EdGodziny, in.planC.GODZINY, limitOf(boxes, EdGodziny));
}

// Built from the pointer alone, each entry takes NumberInput's own limit, where ArrearsTab names
// NumberLimit::amount().
QList<NumberInput> AttendanceTab::inputs() const { return {EdOdlStala, EdGodziny}; }

void AttendanceTab::showDailyHours(bool shown)
{
    LGodziny->setVisible(shown);
    EdGodziny->setVisible(shown);
}

void AttendanceTab::showMealDays(int days) { setQuietly(EdObdni, QString::number(days)); }
