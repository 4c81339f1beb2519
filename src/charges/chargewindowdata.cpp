/*
 * Turns database rows, whose numbers can be null, into the plain records the charge rules
 * calculate with, and turns the results back into rows for the save. A month, plan or charge that
 * is not found comes back as a default record, and its exists flag tells it from one full of
 * zeros. The rows as loaded have to be kept until the save, because writePlan and writeCharge hand
 * them on as the state to compare with. The working list of activities is held by the activities
 * module, so filling, changing and restoring it all act on the same list.
 */
#include "chargewindowdata.h"
#include "data/datamodules.h"
#include "db/decimal.h"

namespace {

// Null counts as 0 from here on, so the charge rules cannot tell an empty column from a stored
// zero.
float f(const OptDecimal &d) { return d ? d->toFloat() : 0.f; }
int i(const OptInt &v) { return v ? *v : 0; }
// The way back for the save: the caller gives the scale of the column, 2 or 4 in writePlan.
OptDecimal dec(float v, int scale) { return Decimal::fromDouble(v, scale); }

MonthRow toMonth(const BillingMonthRow &r)
{
    MonthRow m;
    m.exists = true;
    m.DNI = i(r.DNI);
    m.DODDNI = i(r.DODDNI);
    m.OPLATASTALA = f(r.OPLATASTALA);
    // Puts the numbered columns into array order, so that STAWKA1 lands in STAWKA[0] and STAWKA8
    // in STAWKA[7].
    const OptDecimal *rates[] = {&r.STAWKA1, &r.STAWKA2, &r.STAWKA3, &r.STAWKA4,
                                 &r.STAWKA5, &r.STAWKA6, &r.STAWKA7, &r.STAWKA8};
    for (int n = 0; n < 8; ++n)
        m.STAWKA[n] = f(*rates[n]);
    m.MINH = f(r.MINH);
    m.ODLSTAL = i(r.ODLSTAL);
    m.KWSTALEJ = f(r.KWSTALEJ);
    m.KWSTALEJ2 = f(r.KWSTALEJ2);
    m.S1 = f(r.S1);
    m.S2 = f(r.S2);
    m.O = f(r.O);
    m.P = f(r.P);
    m.K = f(r.K);
    m.ZWROTWYZ = f(r.ZWROTWYZ);
    m.NALICZANIE = r.NALICZANIE;
    m.DATAPL = r.DATAPL;
    return m;
}

// The plan's rate flags and band hours, in their order.
std::array<const OptInt *, 8> rateFlags(const MonthPlanRow &r)
{
    return {&r.STAWKA1, &r.STAWKA2, &r.STAWKA3, &r.STAWKA4, &r.STAWKA5, &r.STAWKA6, &r.STAWKA7, &r.STAWKA8};
}
// The writable twin, through which writePlan sets the flags. The pointers lead into the row passed
// in, so that row must outlive them.
std::array<OptInt *, 8> rateFlags(MonthPlanRow &r)
{
    return {&r.STAWKA1, &r.STAWKA2, &r.STAWKA3, &r.STAWKA4, &r.STAWKA5, &r.STAWKA6, &r.STAWKA7, &r.STAWKA8};
}
// A template so that any row with the columns SG1 to SG5 can be used, the standing plan's as well
// as a month plan's.
template <class Row>
std::array<OptDecimal *, 5> bandHours(Row &r)
{
    return {&r.SG1, &r.SG2, &r.SG3, &r.SG4, &r.SG5};
}
// Runs in step with activityHours: index n in both arrays belongs to the same activity, so ZD3 and
// ZD3G are both at index 2.
std::array<OptInt *, 10> activitySlots(MonthPlanRow &r)
{
    return {&r.ZD1, &r.ZD2, &r.ZD3, &r.ZD4, &r.ZD5, &r.ZD6, &r.ZD7, &r.ZD8, &r.ZD9, &r.ZD10};
}
std::array<OptInt *, 10> activityHours(MonthPlanRow &r)
{
    return {&r.ZD1G, &r.ZD2G, &r.ZD3G, &r.ZD4G, &r.ZD5G, &r.ZD6G, &r.ZD7G, &r.ZD8G, &r.ZD9G, &r.ZD10G};
}

PlanRow toPlan(const MonthPlanRow &r)
{
    PlanRow p;
    p.exists = true;
    p.ZYWIENIE = i(r.ZYWIENIE);
    p.ZYWIENIEOD = r.ZYWIENIEOD;
    p.ZYWIENIEDO = r.ZYWIENIEDO;
    p.ZYWIENIEDOB = i(r.ZYWIENIEDOB);
    p.S1 = i(r.S1);
    p.S2 = i(r.S2);
    p.O = i(r.O);
    p.P = i(r.P);
    p.K = i(r.K);
    p.GODZINY = f(r.GODZINY);
    p.PROCOPSTAL = f(r.PROCOPSTAL);
    p.PROCOPZYW = f(r.PROCOPZYW);
    p.ZWOLWYZ = f(r.ZWOLWYZ);
    p.ZOBIAD = f(r.ZOBIAD);
    p.ZALL = f(r.ZALL);
    p.WYZZW = f(r.WYZZW);
    p.STALZW = f(r.STALZW);
    const auto flags = rateFlags(r);
    for (int n = 0; n < 8; ++n)
        p.STAWKA[n] = i(*flags[n]);
    p.KWSTALEJD = i(r.KWSTALEJD);
    // bandHours gives out writable pointers, which a const row cannot supply, so the hours are
    // read from a copy.
    MonthPlanRow copy = r;
    const auto hours = bandHours(copy);
    for (int n = 0; n < 5; ++n)
        p.SG[n] = f(*hours[n]);
    p.ODPIS = i(r.ODPIS);
    return p;
}

} // namespace

ChargeWindowData::ChargeWindowData(DataModules &modules) : m_modules(modules) {}
ChargeWindowData::~ChargeWindowData() = default;

QList<int> ChargeWindowData::years(GroupType groupType) { return m_modules.months().yearsOfType(groupType); }

int ChargeWindowData::latestMonth(GroupType groupType, int year)
{
    return m_modules.months().latestMonthOfType(groupType, year);
}

bool ChargeWindowData::monthCharged(const MonthRef &month, GroupType groupType)
{
    return m_modules.charges().monthHasCharges(month.MIESIAC, month.ROK, code(groupType));
}

AbsenceMode ChargeWindowData::absenceMode(GroupType groupType)
{
    return m_modules.settings().absenceMode(groupType);
}

qint32 ChargeWindowData::monthId(const MonthRef &month, GroupType groupType)
{
    const auto row = m_modules.months().findMonth(month.MIESIAC, month.ROK, groupType);
    // 0 stands for a month that is not open; bands answers it with an empty list.
    return row ? qint32(row->ID_MIESIACP) : 0;
}

MonthRow ChargeWindowData::month(const MonthRef &month, GroupType groupType)
{
    // No month chosen is answered without a query, with the same default record as a month that is
    // not found.
    if (month.isNone())
        return {};
    const auto row = m_modules.months().findMonth(month.MIESIAC, month.ROK, groupType);
    return row ? toMonth(*row) : MonthRow();
}

PlanRow ChargeWindowData::plan(qint32 personId, const MonthRef &month, std::optional<MonthPlanRow> *row)
{
    // Cleared before any early return, so that a row left from an earlier person or month cannot
    // be taken for this one's.
    if (row)
        row->reset();
    if (month.isNone())
        return {};
    const auto found = m_modules.months().findMonthPlan(personId, month.MIESIAC, month.ROK);
    if (!found)
        return {};
    // The caller gets the untouched row beside the converted plan: writePlan needs it both as its
    // starting point and for the comparison.
    if (row)
        *row = found;
    return toPlan(*found);
}

std::array<float, 5> ChargeWindowData::standingBandHours(qint32 personId)
{
    // Starts as five zeros, which is also the answer for a person without a standing plan.
    std::array<float, 5> h{};
    auto plan = m_modules.persons().loadPlan(personId);
    if (plan) {
        const auto hours = bandHours(*plan);
        for (int n = 0; n < 5; ++n)
            h[n] = f(*hours[n]);
    }
    return h;
}

QList<MonthRef> ChargeWindowData::planMonths(qint32 personId)
{
    QList<MonthRef> out;
    for (const auto &m : m_modules.months().planMonthsOf(personId))
        out.append({m.first, m.second});
    return out;
}

QList<int> ChargeWindowData::daysOff(const MonthRef &month, GroupType groupType)
{
    QList<int> out;
    for (const CalendarDayRow &d : m_modules.months().daysOff(month.MIESIAC, month.ROK, groupType))
        out << i(d.DZIEN);
    return out;
}

QList<ChargeWindowData::Band> ChargeWindowData::bands(qint32 monthId, GroupType groupType)
{
    QList<Band> out;
    if (monthId == 0)
        return out;
    // The month's rates can cover several group types, so the others are skipped. At most five
    // bands are taken, as many as there are SG columns; a sixth matching row is left out.
    for (const HourlyRateRow &r : m_modules.months().hourlyRates(monthId))
        if (i(r.TYPG) == code(groupType) && out.size() < 5)
            out.append({f(r.KWOTA), r.OD_GODZ.trimmed(), r.DO_GODZ.trimmed()});
    return out;
}

QList<float> ChargeWindowData::bandRates(const MonthRef &month, GroupType groupType)
{
    QList<float> out;
    // A month that is not open gives an empty list by way of monthId 0.
    for (const Band &b : bands(monthId(month, groupType), groupType))
        out << b.KWOTA;
    return out;
}

StoredCharge ChargeWindowData::charge(qint32 personId, const MonthRef &month, bool employees)
{
    StoredCharge c;
    if (month.isNone())
        return c;
    // The month's row by the same rule as the month's run reads it.
    const std::optional<ChargesRow> row = m_modules.charges().findBalanceRow(personId, month.MIESIAC, month.ROK, employees);
    if (!row)
        return c;
    c.exists = true;
    // The whole row is kept beside the converted figures, since writeCharge passes it to the
    // update for comparison. A StoredCharge without it makes writeCharge insert.
    c.row = row;
    c.ID_NALEZNOSC = row->ID_NALEZNOSC;
    c.ODCH = i(row->ODCH);
    c.DNINSA = i(row->DNINSA);
    // Has an exists flag of its own because it is also used without the StoredCharge around it, as
    // in ChargeForm::sharesSource.
    PriorCharge &p = c.prior;
    p.exists = true;
    p.RAZEMPL = f(row->RAZEMPL);
    p.WYZPL = f(row->WYZPL);
    p.STALAPL = f(row->STALAPL);
    p.STALANB = f(row->STALANB);
    p.STALAINNE = f(row->STALAINNE);
    p.ZYWZAL = f(row->ZYWZAL);
    p.STALAZAL = f(row->STALAZAL);
    p.ODSETKIPL = f(row->ODSETKIPL);
    p.DATAPL = row->DATAPL;
    return c;
}

QList<Payment> ChargeWindowData::payments(qint64 chargeId)
{
    QList<Payment> out;
    // 0 is the key of a StoredCharge that was not found, so a person not yet charged has no
    // payments.
    if (chargeId == 0)
        return out;
    for (const PaymentRow &p : m_modules.payments().forCharges(chargeId))
        out.append({f(p.KWOTA), f(p.ODSETKI), f(p.WPLATASTALA)});
    return out;
}

ChargeWindowData::QuarterInterest ChargeWindowData::quarterInterest(qint32 personId, const MonthRef &month,
                                                                    const StoredCharge &charge)
{
    QuarterInterest q;
    if (month.isNone())
        return q;
    ArrearsData &arrears = m_modules.arrears();
    if (charge.exists)
        q.onCharge = arrears.quarterInterestOn(charge.ID_NALEZNOSC);
    // Added up as Decimal and turned into a float only at the end, so the cents stay exact. With
    // 4,00 on the row and 1,50 and 2,00 waiting, the amount is 7,50 and onCharge stays 4,00; once
    // a later month is charged, the amount is just the 4,00.
    Decimal amount = q.onCharge;
    // Waiting interest goes on the person's latest charge, never under a
    // balance a later month has carried on already.
    if (m_modules.charges().chargedAfter(personId, month.MIESIAC, month.ROK).isEmpty()) {
        const QList<WaitingInterestRow> waiting = arrears.waitingQuarterInterest(personId);
        amount = amount + waitingTotal(waiting);
        // These keys are what writeCharge needs to bill the same interest that was counted into
        // the amount.
        for (const WaitingInterestRow &w : waiting)
            q.waiting << w.ID_ODSETKI;
    }
    q.amount = amount.toFloat();
    return q;
}

ChargeWindowData::Change ChargeWindowData::changeSince(qint32 personId, const MonthRef &month, bool employees,
                                                       const StoredCharge &loaded, const Decimal &closedOnLoad)
{
    // The plan is checked first, so a person taken out of the month gives Removed whatever became
    // of the charges row.
    if (!m_modules.months().findMonthPlan(personId, month.MIESIAC, month.ROK))
        return Change::Removed;
    // Read by the same rule as at loading, so the two states can be compared.
    const StoredCharge now = charge(personId, month, employees);
    if (loaded.exists && !now.exists)
        return Change::Removed;
    if (!loaded.exists && now.exists)
        return Change::Charged;
    // Both rows exist by now if the loaded one did, so the key is valid. Any difference from the
    // amount seen at loading counts as a close.
    if (loaded.exists && m_modules.arrears().quarterInterestOn(now.ID_NALEZNOSC) != closedOnLoad)
        return Change::Closed;
    // Reached when none of the checks explains the refusal, for example when only other columns of
    // the row were changed.
    return Change::Unknown;
}

int ChargeWindowData::absentDays(qint32 personId, const MonthRef &month)
{
    int days = 0;
    // Only a mark of exactly 1 counts as a day of absence; null and other values add nothing.
    for (const DailyMarkRow &m : m_modules.attendance().marks(personId, month.MIESIAC, month.ROK))
        days += i(m.NIEOBECNOSC) == 1 ? 1 : 0;
    return days;
}

// Gives the day numbers themselves, not a count, in the order the marks are read.
QList<int> ChargeWindowData::mealDeductedMarks(qint32 personId, const MonthRef &month)
{
    QList<int> out;
    for (const DailyMarkRow &m : m_modules.attendance().marks(personId, month.MIESIAC, month.ROK))
        if (i(m.ODLICZENIE) == 1)
            out << i(m.DZIEN);
    return out;
}

ChargeWindowData::MonthlyTotals ChargeWindowData::monthlyTotals(qint32 personId, const MonthRef &month)
{
    MonthlyTotals t;
    if (month.isNone())
        return t;
    const auto row = m_modules.attendance().findTotals(personId, month.MIESIAC, month.ROK);
    if (!row)
        return t;
    // Lets the caller tell a month without a totals row from one whose totals are all 0.
    t.exists = true;
    t.NIEOBECNOSC = i(row->NIEOBECNOSC);
    t.ODLICZENIE = i(row->ODLICZENIE);
    t.ODLICZENIES = i(row->ODLICZENIES);
    const OptInt *hours[] = {&row->ODLICZONEGS1, &row->ODLICZONEGS2, &row->ODLICZONEGS3, &row->ODLICZONEGS4,
                             &row->ODLICZONEGS5};
    // The columns hold whole hours; they become floats to match the band hours of the plan.
    for (int n = 0; n < 5; ++n)
        t.ODLICZONEGS[n] = float(i(*hours[n]));
    return t;
}

void ChargeWindowData::fillActivities(const MonthPlanRow &plan, qint32 monthId)
{
    ActivitiesData &activities = m_modules.activities();
    // Emptied first, or loading again would add to the activities of the earlier plan.
    activities.clearWorkingList();
    // The plan's slots in their order; a slot whose activity is not one of
    // month C's is left out.
    MonthPlanRow row = plan;
    // A copy again, because the slot helpers need a row they may write to. A slot holding null or
    // 0 is free and is passed over.
    const auto slotIds = activitySlots(row);
    const auto slotHours = activityHours(row);
    for (int n = 0; n < 10; ++n)
        if (i(*slotIds[n]) != 0)
            activities.addPlanActivity(i(*slotIds[n]), *slotHours[n], monthId);
    // Comes after the loop because the deductions are set on the rows already in the list.
    applyPreviousDeductions();
}

void ChargeWindowData::applyPreviousDeductions() { m_modules.activities().carryPreviousDeductions(); }

QList<WorkingActivityRow> ChargeWindowData::activityRows() { return m_modules.activities().planActivities(); }

QList<ActivityLine> ChargeWindowData::lines(const QList<WorkingActivityRow> &rows)
{
    QList<ActivityLine> out;
    for (const WorkingActivityRow &r : rows) {
        ActivityLine a;
        a.ID_DODTEMP = r.ID_DODTEMP;
        a.ID_ZDODATKOWE = r.ID_ZDODATKOWE.value_or(0);
        a.NAZWA = r.NAZWA;
        a.OPLATA = f(r.OPLATA);
        a.ODPIS = float(r.ODPIS.value_or(0));
        // Hours are passed on as stored, null as 0; writePlan is where a 0 becomes 1.
        a.LGODZ = i(r.LGODZ);
        out << a;
    }
    return out;
}

void ChargeWindowData::setActivityHours(qint64 activityId, int hours)
{
    m_modules.activities().setPlanActivityHours(activityId, hours);
}

void ChargeWindowData::deleteActivity(qint64 dodtempId) { m_modules.activities().removeFromWorkingList(dodtempId); }

void ChargeWindowData::restoreActivities(const QList<ActivityLine> &lines)
{
    ActivitiesData &activities = m_modules.activities();
    activities.clearWorkingList();
    // The list is rebuilt from memory, each line with its old ID_DODTEMP, so that keys held since
    // before the rollback still fit. The name and the fee are not handed over.
    for (const ActivityLine &a : lines)
        activities.restorePlanActivity(a.ID_DODTEMP, a.ID_ZDODATKOWE, double(a.ODPIS), a.LGODZ);
}

bool ChargeWindowData::writePlan(const MonthPlanRow &loaded, const PlanRow &p, const QList<ActivityLine> &lines,
                                 bool hourly, bool leaving)
{
    // Starts from the loaded row, so columns not set below keep their values.
    MonthPlanRow r = loaded;
    r.ZYWIENIE = p.ZYWIENIE;
    r.ZYWIENIEDOB = p.ZYWIENIEDOB;
    r.ZYWIENIEOD = p.ZYWIENIEOD;
    r.ZYWIENIEDO = p.ZYWIENIEDO;
    r.S1 = p.S1;
    r.S2 = p.S2;
    r.O = p.O;
    r.P = p.P;
    r.K = p.K;
    r.GODZINY = dec(p.GODZINY, 4);
    r.PROCOPSTAL = dec(p.PROCOPSTAL, 4);
    r.PROCOPZYW = dec(p.PROCOPZYW, 4);
    r.ZWOLWYZ = dec(p.ZWOLWYZ, 2);
    r.ZOBIAD = dec(p.ZOBIAD, 4);
    r.ZALL = dec(p.ZALL, 2);
    r.WYZZW = dec(p.WYZZW, 2);
    r.STALZW = dec(p.STALZW, 2);
    r.KWSTALEJD = p.KWSTALEJD;
    // Follows from how the window was opened; the ODPIS in `p` is not used.
    r.ODPIS = code(leaving ? WriteOff::Departing : WriteOff::Regular);
    const auto flags = rateFlags(r);
    for (int n = 0; n < 8; ++n)
        *flags[n] = p.STAWKA[n];
    // Band hours are the plan's only for a type charged by the hour.
    if (hourly) {
        // For other types the hours from the loaded row stay in place.
        const auto hours = bandHours(r);
        for (int n = 0; n < 5; ++n)
            *hours[n] = dec(p.SG[n], 2);
    }
    const auto slotIds = activitySlots(r);
    const auto slotHours = activityHours(r);
    // All ten slots are written, so an activity taken off the list also leaves the plan and the
    // later ones move up. Three lines with 0, 2 and 5 hours give 1, 2 and 5 in the first three
    // slots and 0 in the other seven.
    for (int n = 0; n < 10; ++n) {
        const bool used = n < lines.size();
        *slotIds[n] = used ? int(lines[n].ID_ZDODATKOWE) : 0;
        *slotHours[n] = used ? (lines[n].LGODZ == 0 ? 1 : lines[n].LGODZ) : 0;
    }
    // `loaded` is what the row should still hold and `r` what it is to become, so `loaded` must be
    // the row as read, without the edits.
    return m_modules.months().updateMonthPlan(loaded, r);
}

qint64 ChargeWindowData::writeCharge(qint32 personId, const MonthRef &month, const StoredCharge &loaded,
                                     const ComputedCharge &row, const QDate &dueDate, bool employees,
                                     const QList<qint64> &waitingInterest)
{
    ChargesData &charges = m_modules.charges();
    qint64 key = loaded.ID_NALEZNOSC;
    // With no loaded row there is nothing for an update to compare with, so the check is a fresh
    // read by the same rule as at loading.
    if (!loaded.row) {
        // Nobody may have written the row meanwhile.
        if (charge(personId, month, employees).exists)
            return 0;
        // Only the columns that identify the row and its starting values are set here; withCharge
        // adds the calculated figures. The due date passed in is used for a new row only.
        ChargesRow fresh;
        fresh.ID_DZIECI = personId;
        fresh.MIESIAC = month.MIESIAC;
        fresh.ROK = month.ROK;
        fresh.WPLATA = Decimal(0, 2);
        fresh.DATAPL = dueDate;
        key = charges.insert(withCharge(fresh, row));
    } else if (!charges.update(*loaded.row, withCharge(*loaded.row, row))) {
        return 0;
    }
    // Has to follow the insert or update, as the interest is billed to the row's key. A refusal
    // here comes after the row was written, and perhaps after some of the interest was billed, so
    // on 0 the caller must roll back the whole save.
    for (qint64 interest : waitingInterest)
        if (!m_modules.arrears().billQuarterInterest(interest, key))
            return 0;
    return key;
}

void ChargeWindowData::addToLeavingList(const MonthRef &month, GroupType groupType)
{
    // Each person leaving in the month once, however often they are saved.
    m_modules.months().addDepartingToList(month.MIESIAC, month.ROK, groupType);
}

// Goes by the person alone: no month or group type narrows it down.
void ChargeWindowData::removeFromLeavingList(qint32 personId) { m_modules.months().removeFromDepartureList(personId); }

void ChargeWindowData::fixInterestSplit(qint32 personId, int month, bool employees)
{
    // An employee's departing settlement keeps its own figures.
    m_modules.charges().fixInterestSplit(personId, month, employees);
}

void ChargeWindowData::storeHoursPerMonth(bool perMonth) { m_modules.settings().storeHoursPerMonth(perMonth); }
