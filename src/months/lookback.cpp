#include "lookback.h"
#include "core/modes.h"
#include "monthrows.h"
#include "monthstore.h"
#include "data/datamodules.h"
#include "db/tdb.h"

namespace {

MonthRef nextMonth(const MonthRef &m) { return m.MIESIAC == 12 ? MonthRef{1, m.ROK + 1} : MonthRef{m.MIESIAC + 1, m.ROK}; }

// Every month from `from` to `to`, both included.
QList<MonthRef> monthsFrom(const MonthRef &from, const MonthRef &to)
{
    QList<MonthRef> out;
    for (MonthRef m = from; !(to < m); m = nextMonth(m))
        out << m;
    return out;
}

MonthRef monthOf(const MonthPlanRow &p) { return {p.MIESIAC.value_or(0), p.ROK.value_or(0)}; }
MonthRef monthOf(const ChargesRow &c) { return {c.MIESIAC.value_or(0), c.ROK.value_or(0)}; }

class LookBack
{
public:
    LookBack(BatchInputs &in, const QSet<qint64> &persons)
        : m_in(in), m_persons(persons), m_employees(in.settings.groupType == code(GroupType::Employees))
    {
    }

    // The persons read one by one: the reads by month pass them by.
    void readByPerson(const QList<qint64> &persons)
    {
        for (qint64 p : persons) {
            m_byPerson.insert(p);
            m_in.plans.remove(p);
        }
    }

    // Later rows of a person and month take the place of earlier ones, as in a
    // read of the span in key order.
    void plan(const MonthPlanRow &p)
    {
        const qint64 person = p.ID_DZIECI.value_or(0);
        if (m_persons.contains(person))
            m_in.plans[person].insert(monthOf(p), planRow(p));
    }
    // Of a person's rows of a month the one that stands for the month, as the
    // charge window takes it; the rows come in key order.
    void charge(const ChargesRow &c, bool byMonth)
    {
        const qint64 person = c.ID_DZIECI.value_or(0);
        const MonthRef month = monthOf(c);
        if ((byMonth && m_byPerson.contains(person)) || !m_persons.contains(person))
            return;
        const int rank = ChargesData::balanceRowRank(c, m_employees);
        if (rank == 0)
            return;
        Taken &taken = m_taken[person][month];
        if (taken.rank != 0 && taken.rank <= rank)
            return;
        if (taken.rank != 0) {
            m_rows.remove(taken.id);
            m_rowsOf[person].removeOne(taken.id);
        }
        taken = {rank, c.ID_NALEZNOSC};
        m_in.charges[person].insert(month, priorCharge(c));
        m_rows.insert(c.ID_NALEZNOSC, qMakePair(person, month));
        m_rowsOf[person] << c.ID_NALEZNOSC;
    }
    void payment(const PaymentRow &p, bool byMonth)
    {
        const auto row = m_rows.constFind(p.ID_NALEZNOSC.value_or(0));
        if (row != m_rows.cend() && !(byMonth && m_byPerson.contains(row->first)))
            m_in.payments[row->first][row->second] << chargePayment(p);
    }
    QList<qint64> rowsOf(qint64 person) const { return m_rowsOf.value(person); }

private:
    struct Taken
    {
        int rank = 0;
        qint64 id = 0;
    };
    BatchInputs &m_in;
    const QSet<qint64> &m_persons;
    const bool m_employees;
    QSet<qint64> m_byPerson;
    QHash<qint64, QMap<MonthRef, Taken>> m_taken;
    QHash<qint64, QPair<qint64, MonthRef>> m_rows; // the rows taken, by key
    QHash<qint64, QList<qint64>> m_rowsOf;
};

} // namespace

void readLookBack(BatchInputs &in, const QSet<qint64> &persons,
                  const std::function<QList<MonthPlanRow>(const MonthRef &)> &plansOf, MonthStore &store,
                  const std::function<void()> &between)
{
    const auto pauseReads = [&between] {
        if (between)
            between();
    };
    DataModules &data = DB->data();
    const MonthRef last = monthBefore(in.C);
    const MonthRef spanStart{12, in.C.ROK - 2};
    const MonthRef typeP = in.typePrevious();
    LookBack rows(in, persons);

    // The months read by month: from the one before the type's previous month to C's previous.
    const QList<MonthRef> byMonth = typeP.isNone() ? QList<MonthRef>() : monthsFrom(monthBefore(typeP), last);
    for (const MonthRef &m : byMonth) {
        pauseReads();
        for (const MonthPlanRow &p : plansOf(m))
            rows.plan(p);
    }

    // The persons whose previous month lies before those months, or who have none.
    QList<qint64> byPerson;
    for (const BatchPerson &b : in.persons) {
        const QMap<MonthRef, PlanRow> plans = in.plans.value(b.id);
        if (typeP.isNone() || plans.isEmpty() || plans.lastKey() < typeP)
            byPerson << b.id;
    }
    rows.readByPerson(byPerson);
    const auto inSpan = [&](const MonthRef &m) { return !(m < spanStart) && !(last < m); };
    QList<MonthRef> absenceMonths = byMonth;
    for (qint64 person : byPerson) {
        pauseReads();
        for (const MonthPlanRow &p : data.months().plansOfPerson(person))
            if (inSpan(monthOf(p)))
                rows.plan(p);
        const MonthRef p = previousPlanMonth(in.C, in.plans.value(person).keys());
        if (!p.isNone() && !absenceMonths.contains(p))
            absenceMonths << p;
    }

    for (const MonthRef &m : byMonth) {
        pauseReads();
        data.charges().forMonth(m.MIESIAC, m.ROK, [&](const ChargesRow &c) { rows.charge(c, true); });
    }
    for (qint64 person : byPerson) {
        pauseReads();
        for (const ChargesRow &c : data.charges().forPerson(person))
            if (inSpan(monthOf(c)))
                rows.charge(c, false);
    }

    for (const MonthRef &m : byMonth) {
        pauseReads();
        data.payments().onChargesOfMonth(m.MIESIAC, m.ROK, [&](const PaymentRow &p) { rows.payment(p, true); });
    }
    for (qint64 person : byPerson) {
        pauseReads();
        for (qint64 charges : rows.rowsOf(person))
            for (const PaymentRow &p : data.payments().forCharges(charges))
                rows.payment(p, false);
    }

    if (!absenceMonths.contains(in.C))
        absenceMonths << in.C;
    pauseReads();
    in.absences = store.absences(absenceMonths);
    pauseReads();

    // A record whose amount is settled adds nothing to what a person owes.
    data.arrears().unsettledArrears([&](const ArrearRow &a) {
        const qint64 person = a.ID_DZIECI.value_or(0);
        const long double open = static_cast<long double>(in.openArrears.value(person))
                                 + (a.KWOTA ? a.KWOTA->toLongDouble() : 0)
                                 - (a.KWOTA_UREGULOWANA ? a.KWOTA_UREGULOWANA->toLongDouble() : 0);
        in.openArrears.insert(person, float(open));
    });
    // A charge records its arrears on the due date of its previous month or the
    // one before, on its charges row's, or on a fixed date when there is none;
    // only records of those dates can stand in its way.
    QSet<QDate> dates{QDate(2000, 1, 1), QDate(1899, 12, 30)};
    for (auto m = in.months.cbegin(); m != in.months.cend(); ++m)
        if (!(m.key() < spanStart) && m->DATAPL.isValid())
            dates.insert(m->DATAPL);
    for (const QMap<MonthRef, PriorCharge> &charges : std::as_const(in.charges))
        for (const PriorCharge &c : charges)
            if (c.DATAPL.isValid())
                dates.insert(c.DATAPL);
    for (const QDate &date : std::as_const(dates)) {
        pauseReads();
        data.arrears().arisenOn(date, [&](const ArrearRow &a) {
            in.arrearsDates[a.ID_DZIECI.value_or(0)].insert(a.DATA_POWSTANIA);
        });
    }
    // A record a quarter close moved on still stands for the date it arose.
    pauseReads();
    const QHash<qint64, QSet<QDate>> moved = data.arrears().originalDates();
    for (auto it = moved.cbegin(); it != moved.cend(); ++it)
        for (const QDate &date : it.value())
            if (dates.contains(date))
                in.arrearsDates[it.key()].insert(date);
}
