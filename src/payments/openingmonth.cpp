#include "openingmonth.h"

#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/eventhooks.h"
#include "ui/yearbox.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace {

// The box shows the window's year whether it lists it or not: its text is set
// from code only. Typed keys are not taken by the read-only text; they go on to
// the box, whose owner refuses them.
void showYear(QComboBox *box, int year)
{
    if (!box->isEditable()) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->lineEdit()->setReadOnly(true);
        // A click on its text opens the list, as on a plain drop-down list.
        hookEvents(box->lineEdit(), [box](QEvent *event) {
            if (event->type() != QEvent::MouseButtonPress)
                return false;
            box->showPopup();
            return true;
        });
    }
    const QString text = QString::number(year);
    const int listed = box->findText(text);
    box->setCurrentIndex(listed);
    if (listed < 0)
        box->setEditText(text);
}

} // namespace

OpeningMonth listPaymentYears(QComboBox *box, bool chargeCurrentMonth)
{
    MonthsData &months = DB->data().months();
    const QList<int> years = months.monthYears();
    OpeningMonth at;
    at.year = years.isEmpty() ? 0 : years.last();
    listYears(box, years, at.year, at.year);

    at.month = months.latestMonthOf(at.year);
    if (chargeCurrentMonth && at.month >= 1) {
        if (at.month == 1) {
            at.month = 12;
            --at.year;
        } else {
            --at.month;
        }
    }
    showYear(box, at.year);
    return at;
}
