#include "openingmonth.h"

#include "data/datamodules.h"
#include "db/tdb.h"

#include <QComboBox>

OpeningMonth listPaymentYears(QComboBox *box, bool chargeCurrentMonth)
{
    MonthsData &months = DB->data().months();
    const QList<int> years = months.monthYears();
    OpeningMonth at;
    at.year = years.isEmpty() ? 0 : years.last();
    box->clear();
    for (int y : years)
        box->addItem(QString::number(y));
    box->addItem(QString::number(at.year + 1));
    box->setCurrentIndex(qMax(0, years.size() - 1));

    at.month = months.latestMonthOf(at.year);
    if (chargeCurrentMonth) {
        if (at.month == 1) {
            at.month = 12;
            --at.year;
            box->setCurrentText(QString::number(at.year));
        } else {
            --at.month;
        }
    }
    return at;
}
