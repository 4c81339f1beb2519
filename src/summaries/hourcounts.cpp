/*
 * Sorts children into rows by their daily hours and prints the resulting table.
 * plansOfTypeAndGroup narrows the plans, countChildrenByHours passes over them once for each kind
 * of band, and buildHourCountsReport lays out the counts. The counting takes rate row n as the
 * rate of the plan's SGn, so the rates must arrive in key order.
 */
#include "hourcounts.h"

#include <optional>

namespace {

enum class Kind { Paid, Free, All };

// A rate of 4.50 makes the band paid and 0.00 makes it free. A band without a rate still counts
// for All.
bool bandOfKind(const HourlyRateRow &band, Kind kind)
{
    if (kind == Kind::All)
        return true;
    if (!band.KWOTA)
        return false; // a rate not set is neither paid nor free
    const int sign = band.KWOTA->compare(Decimal(0, 0));
    return kind == Kind::Paid ? sign > 0 : sign == 0;
}

std::array<OptDecimal, kBandCount> bandHours(const MonthPlanRow &p) { return {p.SG1, p.SG2, p.SG3, p.SG4, p.SG5}; }

// The row of a child's hours in the bands chosen, or none.
std::optional<int> hourRow(const MonthPlanRow &plan, const std::array<bool, kBandCount> &bands)
{
    const auto hours = bandHours(plan);
    Decimal sum(0, 0);
    bool any = false;
    for (int n = 0; n < kBandCount; ++n) {
        if (!bands[n])
            continue;
        // Only the chosen bands are looked at, so a value missing in a paid band leaves the
        // child's free count untouched.
        if (!hours[n])
            return std::nullopt; // a missing value makes the sum unknown
        sum = sum + *hours[n];
        any = true;
    }
    // Without a chosen band the sum would be a 0 that says nothing about the child.
    if (!any)
        return std::nullopt;
    // Comparing with each whole number sorts out fractions and the range in one go: 5 + 3 gives
    // row 8, while 5 + 2.5, a sum of 0 and a sum of 16 match nothing.
    for (int h = 1; h <= kMaxDailyHours; ++h)
        if (sum == Decimal(h, 0))
            return h;
    return std::nullopt;
}

HourRowCounts countKind(const QList<HourlyRateRow> &rates, const QList<MonthPlanRow> &plans, Kind kind)
{
    std::array<bool, kBandCount> bands{};
    // All takes the five bands even when the month has fewer rate rows. With three rates, bands 4
    // and 5 are neither paid nor free but still count here.
    if (kind == Kind::All)
        bands.fill(true);
    else
        for (int n = 0; n < kBandCount && n < rates.size(); ++n)
            bands[n] = bandOfKind(rates.at(n), kind);
    HourRowCounts counts{};
    for (const MonthPlanRow &p : plans)
        if (const auto row = hourRow(p, bands))
            ++counts[*row];
    return counts;
}

} // namespace

// The three counts are independent, so paid and free need not add up to all within a row. A child
// with 5 free hours, 3 paid ones and 0 in the other bands is counted in free row 5, paid row 3 and
// all row 8.
HourCounts countChildrenByHours(const QList<HourlyRateRow> &bands, const QList<MonthPlanRow> &plans)
{
    return {countKind(bands, plans, Kind::Paid), countKind(bands, plans, Kind::Free),
            countKind(bands, plans, Kind::All)};
}

// Any groupId of 0 or less takes in every group of the type. The order of the input is kept.
QList<MonthPlanRow> plansOfTypeAndGroup(const QList<PlanInGroupRow> &plans, GroupType groupType, qint64 groupId)
{
    QList<MonthPlanRow> out;
    for (const PlanInGroupRow &r : plans)
        if (r.groupType == code(groupType) && (groupId <= 0 || r.groupId == groupId))
            out << r.plan;
    return out;
}

QString hourCountsMonthYear(int month, int year)
{
    static const char *const names[] = {"STYCZEŃ", "LUTY",     "MARZEC",   "KWIECIEŃ", "MAJ",      "CZERWIEC",
                                        "LIPIEC",  "SIERPIEŃ", "WRZESIEŃ", "PAŹDZIERNIK", "LISTOPAD", "GRUDZIEŃ"};
    // The range check guards the array index. A month outside 1 to 12 leaves the name empty, and
    // the result starts with the blank, as in " 2013r.".
    const QString name = month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
    return name + QLatin1Char(' ') + QString::number(year) + QStringLiteral("r.");
}

ReportDocument buildHourCountsReport(const HourCountsPrintout &p)
{
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Portrait, 10), QStringLiteral("Zestawienie osobogodzin"));

    ReportBand head(26);
    head.addText(0, 1, b.bodyWidth(), 7, QStringLiteral("Zestawienie osobogodzin za miesiąc: ") + p.monthYear,
                 ReportFont::boldFont(12), Qt::AlignCenter);
    head.addText(0, 10, b.bodyWidth(), 6, QStringLiteral("Rodzaj grupy: ") + p.typeName, ReportFont::normal(10),
                 Qt::AlignCenter);
    const QString group = p.groupCaption.isEmpty() ? p.groupName : p.groupCaption + QLatin1Char(' ') + p.groupName;
    head.addText(0, 16, b.bodyWidth(), 6, group, ReportFont::normal(10), Qt::AlignCenter);
    b.addBand(head);

    // 130 mm wide, centred between the margins.
    const qreal left = 30;
    // The columns add up to 40 + 3 × 30 = 130 mm; the body is 210 − 2 × 10 = 190 mm wide, which
    // leaves 30 mm on each side.
    const Qt::Alignment centre = Qt::AlignCenter;
    ReportTable table({{QStringLiteral("Liczba godzin"), 40, centre},
                       {QStringLiteral("płatnych"), 30, centre},
                       {QStringLiteral("darmowych"), 30, centre},
                       {QStringLiteral("ogółem"), 30, centre}},
                      left);
    table.headerFont = ReportFont::boldFont(10);
    table.bodyFont = ReportFont::normal(10);
    table.rowHeight = 7;
    table.headerHeight = 7;

    // "Ilość dzieci na godzinach:" spans the three count columns; "Liczba godzin"
    // stands beside both title lines.
    ReportBand titles(14);
    // The title lines are drawn by hand because a cell here spans two lines or three columns. The
    // 14 mm height is the two 7 mm lines together.
    titles.addText(left, 0, 40, 14, QStringLiteral("Liczba godzin"), table.headerFont, centre, FrameAll);
    titles.addText(left + 40, 0, 90, 7, QStringLiteral("Ilość dzieci na godzinach:"), table.headerFont, centre,
                   FrameAll);
    // Starts at 1 because the tall cell already covers column 0. Positions and widths come from
    // the table, so the titles stay in line with the rows below.
    for (int c = 1; c < 4; ++c)
        titles.addText(table.columnLeft(c), 7, table.columns().at(c).width, 7, table.columns().at(c).title,
                       table.headerFont, centre, FrameAll);
    b.addBand(titles);
    // Every hour gets its row, also when all three counts are 0, so the table always has the same
    // height.
    for (int h = 1; h <= kMaxDailyHours; ++h)
        b.addBand(table.rowBand({QString::number(h), QString::number(p.counts.paid[h]),
                                 QString::number(p.counts.free[h]), QString::number(p.counts.all[h])}));
    return b.finish();
}
