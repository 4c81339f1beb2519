/*
 * Works out what each child owes for additional activities in a month and prints it as a table.
 * activitiesPrintout loads the month's activities and the plan rows, and sends each row through
 * activityPlanLine and activityChargeRow. Position ties the parts together: amounts[a] belongs to
 * activities[a], and buildActivitiesPrintout uses the same index for its columns.
 */
#include "activitiesreport.h"
#include "accountingprint.h"
#include "core/calendar.h"
#include "data/datamodules.h"

// A slot holds an activity's id, which is looked up among the month's activities; an id not found
// there adds nothing.
ActivityChargeRow activityChargeRow(const ActivityPlanLine &line, const QVector<MonthActivity> &activities)
{
    ActivityChargeRow row;
    row.surname = line.surname;
    row.firstName = line.firstName;
    row.paid = line.paid;
    row.paidOn = line.paidOn;
    // Having no value means the activity was not taken, which is kept apart from a charge that
    // comes to 0.
    QVector<std::optional<double>> sums(activities.size());
    for (int k = 0; k < 10; ++k) {
        if (line.slot[k] <= 0)
            continue;
        for (int a = 0; a < activities.size(); ++a) {
            const MonthActivity &act = activities.at(a);
            if (act.id != line.slot[k])
                continue;
            // A fee of 12.50 for 4 hours with a deduction of 5 gives 45.00. An activity standing
            // in two slots is charged for both, and its deduction is taken off each time.
            const double amount = act.fee.toDouble() * line.hours[k] - act.deduction;
            sums[a] = sums[a].value_or(0.0) + amount;
            break;
        }
    }
    float total = 0; // as the amounts are added up for the row
    row.amounts.resize(activities.size());
    for (int a = 0; a < activities.size(); ++a)
        if (sums[a]) {
            // Rounded before it is added: two amounts of 10.004 give a total of 20.00, not 20.01.
            row.amounts[a] = Decimal::fromDouble(*sums[a], 2);
            total += row.amounts[a]->toFloat();
        }
    row.total = Decimal::fromDouble(total, 2);
    return row;
}

ActivityPlanLine activityPlanLine(const ActivityPlanRow &row)
{
    using R = ActivityPlanRow;
    // Entry k of this table and of hourFields must name the same slot, or hours would be charged
    // to another activity. An empty database field becomes 0, which activityChargeRow skips as a
    // free slot.
    static const OptInt R::*const slotFields[10] = {&R::ZD1, &R::ZD2, &R::ZD3, &R::ZD4, &R::ZD5,
                                                    &R::ZD6, &R::ZD7, &R::ZD8, &R::ZD9, &R::ZD10};
    static const OptInt R::*const hourFields[10] = {&R::ZD1G, &R::ZD2G, &R::ZD3G, &R::ZD4G, &R::ZD5G,
                                                    &R::ZD6G, &R::ZD7G, &R::ZD8G, &R::ZD9G, &R::ZD10G};
    ActivityPlanLine l;
    l.surname = row.NAZWISKO.trimmed();
    l.firstName = row.IMIE.trimmed();
    for (int k = 0; k < 10; ++k) {
        l.slot[k] = (row.*slotFields[k]).value_or(0);
        l.hours[k] = (row.*hourFields[k]).value_or(0);
    }
    l.paid = row.WPLATA.value_or(Decimal(0, 2));
    l.paidOn = row.DATAZAP;
    return l;
}

ActivitiesPrintout activitiesPrintout(DataModules &data, const AccountingFilter &filter, const QString &monthLabel)
{
    ActivitiesPrintout p;
    p.monthLabel = monthLabel;
    // Loaded before the rows, because activityChargeRow sizes and orders the amounts by this list.
    p.activities = data.activities().monthActivities();
    for (const ActivityPlanRow &row : data.charges().activityPlans(filter))
        p.rows.append(activityChargeRow(activityPlanLine(row), p.activities));
    return p;
}

ReportDocument buildActivitiesPrintout(const ActivitiesPrintout &p)
{
    const QString title = QStringLiteral("Zestawienie należności za opłaty dodatkowe, za miesiąc ") + p.monthLabel;
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Landscape, 10), title);
    const qreal w = b.bodyWidth();
    ReportBand header(12);
    header.addText(0, 1, w, 8, title, ReportFont::boldFont(12));
    b.setPageHeader(header);
    b.setPageFooter(accounting::pageFooter(w, QStringLiteral("[PAGE#] z [TOTALPAGES#]")));

    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Sized so that amounts with their thousands set apart stay on one line:
    // 99 999,99 in an activity's sum, -123 456,78 under "Razem" and "Wpłata".
    const qreal cell = 14.5;
    // The columns besides the activities take 103 of the 277 across, which leaves 174, or twelve
    // columns of 14.5.
    QVector<ReportColumn> columns{{QStringLiteral("Lp."), 7, right}, {QStringLiteral("Nazwisko"), 27},
                                  {QStringLiteral("Imię"), 20}};
    const int shown = qMin(int(p.activities.size()), MaxActivityColumns);
    // The number of activity columns is fixed. Unused ones get an empty title and blank cells, so
    // the columns after them keep their place.
    for (int k = 0; k < MaxActivityColumns; ++k)
        columns.append({k < shown ? p.activities.at(k).name : QString(), cell, right});
    columns.append({QStringLiteral("Razem"), 17, right});
    columns.append({QStringLiteral("Wpłata"), 17, right});
    columns.append({QStringLiteral("Data"), 15, Qt::AlignCenter});
    ReportTable t(columns);
    t.bodyFont = ReportFont::normal(7.5).withCondensed();
    t.totalsFont = ReportFont::boldFont(7.5).withCondensed();

    // The titles, once: the activity names turned to read upwards.
    const qreal titleHeight = 36;
    ReportBand titles(titleHeight);
    for (int i = 0; i < columns.size(); ++i) {
        ReportItem &item = titles.addText(t.columnLeft(i), 0, columns.at(i).width, titleHeight, columns.at(i).title,
                                          ReportFont::boldFont(7.5).withCondensed(), Qt::AlignCenter, FrameAll);
        // Skips the line number and the two names. The item is a reference into the band, so the
        // rotation has to be set before the band is added.
        if (i >= 3 && i < 3 + MaxActivityColumns)
            item.rotation = 90;
    }
    b.addBand(titles);

    QVector<Decimal> sums(MaxActivityColumns, Decimal(0, 2));
    Decimal total(0, 2), paid(0, 2);
    int line = 0;
    for (const ActivityChargeRow &r : p.rows) {
        QStringList cells{QString::number(++line), r.surname, r.firstName};
        for (int k = 0; k < MaxActivityColumns; ++k) {
            // A row has as many amounts as the month has activities, which may be fewer than the
            // columns.
            const std::optional<Decimal> v = k < r.amounts.size() ? r.amounts.at(k) : std::nullopt;
            cells << accounting::amountCell(v, MoneyBlankZero | MoneyGrouped);
            if (v)
                sums[k] = sums[k] + *v;
        }
        cells << reportMoney(r.total, MoneyGrouped) << reportMoney(r.paid, MoneyGrouped)
              << dateText(r.paidOn);
        total = total + r.total;
        paid = paid + r.paid;
        b.addBand(t.rowBand(cells));
    }
    // Cells go by position: three leading ones, the activities, then the two money sums. The date
    // column comes last and is given none.
    QStringList totals{QString(), QStringLiteral("Suma:"), QString()};
    for (int k = 0; k < MaxActivityColumns; ++k)
        totals << (k < shown ? reportMoney(sums[k], MoneyBlankZero | MoneyGrouped) : QString());
    totals << reportMoney(total, MoneyGrouped) << reportMoney(paid, MoneyGrouped);
    b.addBand(t.totalsBand(totals));
    return b.finish();
}
