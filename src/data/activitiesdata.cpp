/*
 * Keeps the catalogue of additional activities and the working tables filled from it. The
 * constructor fixes the SQL texts; a method then binds parameters to its statement and either
 * executes it or reads the rows into structs through a row map or select list. DODTEMP and ZDODT
 * are scratch space shared by several tasks: the working lists and the summary use DODTEMP, the
 * summary and the activities printout use ZDODT, so a result has to be read before another task
 * refills the table. ID_POPRZEDNI links an entry to the previous month's one, whose deduction is
 * carried forward.
 */
#include "activitiesdata.h"
#include "monthsdata.h"
#include "selectlist.h"

// Built on the first call and shared afterwards. The catalogue selects take their columns from it
// and duplicateExists binds by it; kCatalogueColumns names the same nine columns separately.
const RowMap<ActivityRow> &activityRowMap()
{
    static const RowMap<ActivityRow> map(
        QStringLiteral("ZDODATKOWE"), QStringLiteral("ID_ZDODATKOWE"), true,
        {PV_COLUMN(ActivityRow, ID_ZDODATKOWE), PV_COLUMN(ActivityRow, NAZWA), PV_COLUMN(ActivityRow, OPLATA),
         PV_COLUMN(ActivityRow, ARCH), PV_COLUMN(ActivityRow, US), PV_COLUMN(ActivityRow, TYPG),
         PV_COLUMN(ActivityRow, ID_MIESIACP), PV_COLUMN(ActivityRow, ID_POPRZEDNI), PV_COLUMN(ActivityRow, ODPIS)});
    return map;
}

const RowMap<WorkingActivityRow> &workingActivityRowMap()
{
    static const RowMap<WorkingActivityRow> map(
        QStringLiteral("DODTEMP"), QStringLiteral("ID_DODTEMP"), true,
        {PV_COLUMN(WorkingActivityRow, ID_DODTEMP), PV_COLUMN(WorkingActivityRow, ID_ZDODATKOWE),
         PV_COLUMN(WorkingActivityRow, NAZWA), PV_COLUMN(WorkingActivityRow, OPLATA),
         PV_COLUMN(WorkingActivityRow, RAZEM), PV_COLUMN(WorkingActivityRow, LGODZ),
         PV_COLUMN(WorkingActivityRow, ID_MIESIACP), PV_COLUMN(WorkingActivityRow, ODPIS),
         PV_COLUMN(WorkingActivityRow, LICZBA_OSOB)});
    return map;
}

// The null is bound as NULL, and `TYPG = NULL` holds for no row, so catalogue, archive and the
// three-argument addToWorkingList find nothing. Methods that bind code(groupType) directly do not
// get this treatment.
OptInt catalogueType(GroupType type)
{
    return type == GroupType::Kindergarten || type == GroupType::Nursery ? OptInt(code(type)) : std::nullopt;
}

namespace {

// Fills both %1 places of the INSERT ... SELECT texts, which keeps the target and source columns
// in the same order.
const char *const kCatalogueColumns = "ID_ZDODATKOWE, NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, ID_POPRZEDNI, ODPIS";

// The caller binds the parameters first; the statement is closed again here, ready for the next
// use.
bool anyRow(Statement &s)
{
    s->open();
    const bool found = !s->isEmpty();
    s->close();
    return found;
}

const SelectList<ActivityCopyRow> &copyList()
{
    static const SelectList<ActivityCopyRow> list({PV_SELECT(ActivityCopyRow, ID_ZDODATKOWE, "Z.ID_ZDODATKOWE"),
                                                   PV_SELECT(ActivityCopyRow, ID_POPRZEDNI, "Z.ID_POPRZEDNI")});
    return list;
}

// PZ is the left-joined previous entry, so POPRZEDNI_ODPIS is NULL both without such an entry and
// when it recorded no deduction.
const SelectList<MonthActivityFeeRow> &feeList()
{
    static const SelectList<MonthActivityFeeRow> list(
        {PV_SELECT(MonthActivityFeeRow, ID_ZDODATKOWE, "Z.ID_ZDODATKOWE"),
         PV_SELECT(MonthActivityFeeRow, OPLATA, "Z.OPLATA"), PV_SELECT(MonthActivityFeeRow, POPRZEDNI_ODPIS, "PZ.ODPIS")});
    return list;
}

// What the charge window reads of its working list.
const SelectList<WorkingActivityRow> &planActivityList()
{
    static const SelectList<WorkingActivityRow> list(
        {PV_SELECT(WorkingActivityRow, ID_DODTEMP, "D.ID_DODTEMP"),
         PV_SELECT(WorkingActivityRow, ID_ZDODATKOWE, "D.ID_ZDODATKOWE"), PV_SELECT(WorkingActivityRow, NAZWA, "D.NAZWA"),
         PV_SELECT(WorkingActivityRow, OPLATA, "D.OPLATA"), PV_SELECT(WorkingActivityRow, ODPIS, "D.ODPIS"),
         PV_SELECT(WorkingActivityRow, LGODZ, "D.LGODZ")});
    return list;
}

// The additional-activities summary's lines.
const SelectList<ActivitySummaryRow> &summaryList()
{
    static const SelectList<ActivitySummaryRow> list(
        {PV_SELECT(ActivitySummaryRow, LICZBA, "LICZBA_OSOB"), PV_SELECT(ActivitySummaryRow, NAZWA, "NAZWA"),
         PV_SELECT(ActivitySummaryRow, OPLATA, "OPLATA"), PV_SELECT(ActivitySummaryRow, RAZEM, "RAZEM")});
    return list;
}

} // namespace

// The texts share some conventions. ID_MIESIACP 0 means entered for no month yet, and a filled
// ID_POPRZEDNI marks a copy, which m_copiesInMonth and m_removeMonthCopies rely on. In
// m_setArchived, IS NOT DISTINCT FROM lets NULL match NULL, where = would not. An INSERT ...
// SELECT whose WHERE finds no entry adds no row and raises no error. The summary and the charge
// window sort by ID_DODTEMP, so they depend on new rows getting rising keys.
ActivitiesData::ActivitiesData(Connection &c)
    : m_catalogue(c, activityRowMap()),
      m_catalogueOfMonth(
          c, activityRowMap().selectSql(QStringLiteral(
                 "WHERE ARCH = 0 AND US = 0 AND TYPG = :TYPG AND ID_MIESIACP = :ID_MIESIACP ORDER BY NAZWA"))),
      m_archive(
          c, activityRowMap().selectSql(QStringLiteral("WHERE ARCH = 1 AND US = 0 AND TYPG = :TYPG ORDER BY NAZWA"))),
      m_workingList(c, workingActivityRowMap().selectSql(QStringLiteral("ORDER BY NAZWA"))),
      m_duplicate(c, QStringLiteral("SELECT FIRST 1 ID_ZDODATKOWE FROM ZDODATKOWE WHERE NAZWA = :NAZWA AND TYPG = :TYPG "
                                    "AND OPLATA = :OPLATA AND ID_MIESIACP = :ID_MIESIACP AND ODPIS = :ODPIS "
                                    "AND ID_ZDODATKOWE <> :ID_ZDODATKOWE")),
      m_setArchived(c, QStringLiteral("UPDATE ZDODATKOWE SET ARCH = :ARCH WHERE ID_ZDODATKOWE = :ID_ZDODATKOWE "
                                      "AND ARCH IS NOT DISTINCT FROM :O_ARCH AND US IS NOT DISTINCT FROM :O_US")),
      m_onWorkingList(c, QStringLiteral("SELECT FIRST 1 ID_ZDODATKOWE FROM DODTEMP WHERE ID_ZDODATKOWE = :ID_ZDODATKOWE")),
      m_addToWorkingList(c, QStringLiteral("INSERT INTO DODTEMP (ID_ZDODATKOWE, NAZWA, OPLATA) "
                                           "SELECT ID_ZDODATKOWE, NAZWA, OPLATA FROM ZDODATKOWE "
                                           "WHERE ID_ZDODATKOWE = :ID_ZDODATKOWE")),
      m_addOfMonth(c, QStringLiteral("INSERT INTO DODTEMP (ID_ZDODATKOWE, NAZWA, OPLATA, ODPIS, ID_MIESIACP) "
                                     "SELECT ID_ZDODATKOWE, NAZWA, OPLATA, ODPIS, ID_MIESIACP FROM ZDODATKOWE "
                                     "WHERE ID_ZDODATKOWE = :ID_ZDODATKOWE AND TYPG = :TYPG "
                                     "AND ID_MIESIACP = :ID_MIESIACP")),
      m_clearDodtemp(c, QStringLiteral("DELETE FROM DODTEMP")),
      m_clearZdodt(c, QStringLiteral("DELETE FROM ZDODT")),
      m_clearDziecit(c, QStringLiteral("DELETE FROM DZIECIT")),
      m_copyCatalogue(c, QStringLiteral("INSERT INTO ZDODT (%1) SELECT %1 FROM ZDODATKOWE")
                             .arg(QLatin1String(kCatalogueColumns))),
      m_copyCatalogueOfType(c, QStringLiteral("INSERT INTO ZDODT (%1) SELECT %1 FROM ZDODATKOWE WHERE TYPG = :TYPG")
                                   .arg(QLatin1String(kCatalogueColumns))),
      // A person holding an activity in two slots is one pair, counted once.
      m_count(c, QStringLiteral("INSERT INTO DODTEMP (ID_ZDODATKOWE, NAZWA, LICZBA_OSOB) "
                                "SELECT Z.ID_ZDODATKOWE, Z.NAZWA, COUNT(Z.ID_ZDODATKOWE) FROM ZDODT Z, DZIECIT T "
                                "WHERE Z.ID_ZDODATKOWE IN (T.ZD1, T.ZD2, T.ZD3, T.ZD4, T.ZD5, T.ZD6, T.ZD7, T.ZD8, "
                                "T.ZD9, T.ZD10) GROUP BY Z.ID_ZDODATKOWE, Z.NAZWA ORDER BY Z.NAZWA, Z.ID_ZDODATKOWE")),
      m_carry(c, QStringLiteral("UPDATE DODTEMP SET ODPIS = (SELECT P.ODPIS FROM ZDODATKOWE Z "
                                "JOIN ZDODATKOWE P ON P.ID_ZDODATKOWE = Z.ID_POPRZEDNI "
                                "WHERE Z.ID_ZDODATKOWE = DODTEMP.ID_ZDODATKOWE)")),
      m_toPrice(c, QStringLiteral("SELECT T.ID_DODTEMP, T.LICZBA_OSOB, T.ODPIS, (SELECT FIRST 1 Z.OPLATA FROM ZDODT Z "
                                  "WHERE Z.ID_ZDODATKOWE = T.ID_ZDODATKOWE) AS FEE FROM DODTEMP T")),
      m_price(c, QStringLiteral("UPDATE DODTEMP SET OPLATA = :OPLATA, RAZEM = :RAZEM WHERE ID_DODTEMP = :ID_DODTEMP")),
      m_summary(c, QStringLiteral("SELECT %1 FROM DODTEMP ORDER BY ID_DODTEMP").arg(summaryList().columns())),
      m_monthCatalogue(c, QStringLiteral("SELECT Z.ID_ZDODATKOWE, Z.NAZWA, Z.OPLATA, Z.ID_POPRZEDNI, "
                                         "(SELECT P.ODPIS FROM ZDODATKOWE P WHERE P.ID_ZDODATKOWE = Z.ID_POPRZEDNI) "
                                         "AS PODPIS FROM ZDODATKOWE Z WHERE Z.US = 0 AND Z.TYPG = :TYPG "
                                         "AND Z.ID_MIESIACP = :ID_MP ORDER BY Z.ID_ZDODATKOWE")),
      m_insertNumbered(c, QStringLiteral("INSERT INTO ZDODT (ID_ZDODATKOWE, NAZWA, OPLATA, NAZWAK, NR, ID_MIESIACP, "
                                         "ID_POPRZEDNI, ODPIS) VALUES (:ID_ZDODATKOWE, :NAZWA, :OPLATA, :NAZWAK, :NR, "
                                         ":ID_MP, :ID_P, :ODP)")),
      m_numbered(c, QStringLiteral("SELECT ID_ZDODATKOWE, NAZWA, OPLATA, NR, ODPIS FROM ZDODT ORDER BY NR")),
      m_copyToMonth(c, QStringLiteral("INSERT INTO ZDODATKOWE (NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, ID_POPRZEDNI) "
                                      "SELECT NAZWA, OPLATA, ARCH, US, TYPG, :NEW_MP, ID_ZDODATKOWE FROM ZDODATKOWE "
                                      "WHERE ID_MIESIACP = :ID_MP AND TYPG = :TYPG")),
      m_adoptForMonth(c, QStringLiteral("UPDATE ZDODATKOWE SET ID_MIESIACP = :ID_MP WHERE ID_MIESIACP = 0 AND TYPG = :TYPG")),
      m_copiesInMonth(c, QStringLiteral("SELECT %1 FROM ZDODATKOWE Z WHERE Z.ID_MIESIACP = :ID_MP "
                                        "AND Z.ID_POPRZEDNI IS NOT NULL ORDER BY Z.ID_ZDODATKOWE")
                             .arg(copyList().columns())),
      m_feesOfMonth(c, QStringLiteral("SELECT %1 FROM ZDODATKOWE Z LEFT JOIN ZDODATKOWE PZ "
                                      "ON PZ.ID_ZDODATKOWE = Z.ID_POPRZEDNI WHERE Z.ID_MIESIACP = :ID_MP")
                           .arg(feeList().columns())),
      m_removeMonthCopies(c, QStringLiteral("DELETE FROM ZDODATKOWE WHERE ID_MIESIACP = :ID_MP "
                                            "AND ID_POPRZEDNI IS NOT NULL")),
      m_releaseMonth(c, QStringLiteral("UPDATE ZDODATKOWE SET ID_MIESIACP = 0 WHERE ID_MIESIACP = :ID_MP")),
      m_addPlanActivity(c, QStringLiteral("INSERT INTO DODTEMP (ID_ZDODATKOWE, NAZWA, OPLATA, LGODZ, ID_MIESIACP, ODPIS) "
                                          "SELECT ID_ZDODATKOWE, NAZWA, OPLATA, :LGODZ, ID_MIESIACP, 0 FROM ZDODATKOWE "
                                          "WHERE ID_ZDODATKOWE = :ID_ZDODATKOWE AND ID_MIESIACP = :ID_MP")),
      m_carryPreviousDeductions(c, QStringLiteral("UPDATE DODTEMP D SET ODPIS = COALESCE((SELECT PREV.ODPIS FROM "
                                                  "ZDODATKOWE Z JOIN ZDODATKOWE PREV ON PREV.ID_ZDODATKOWE = "
                                                  "Z.ID_POPRZEDNI WHERE Z.ID_ZDODATKOWE = D.ID_ZDODATKOWE), 0)")),
      m_planActivities(c, QStringLiteral("SELECT %1 FROM DODTEMP D ORDER BY D.ID_DODTEMP")
                              .arg(planActivityList().columns())),
      m_planActivityHours(c, QStringLiteral("UPDATE DODTEMP SET LGODZ = :LGODZ WHERE ID_ZDODATKOWE = :ID_ZDODATKOWE")),
      m_removeWorkingRow(c, QStringLiteral("DELETE FROM DODTEMP WHERE ID_DODTEMP = :ID_DODTEMP")),
      m_restorePlanActivity(c, QStringLiteral("INSERT INTO DODTEMP (ID_DODTEMP, ID_ZDODATKOWE, NAZWA, OPLATA, ODPIS, "
                                              "LGODZ, ID_MIESIACP) SELECT :ID_DODTEMP, ID_ZDODATKOWE, NAZWA, OPLATA, "
                                              ":ODPIS, :LGODZ, ID_MIESIACP FROM ZDODATKOWE "
                                              "WHERE ID_ZDODATKOWE = :ID_ZDODATKOWE"))
{
}

std::optional<ActivityRow> ActivitiesData::load(qint64 activityId) { return m_catalogue.load(activityId); }
qint64 ActivitiesData::insert(const ActivityRow &row) { return m_catalogue.insert(row); }
bool ActivitiesData::update(const ActivityRow &loaded, const ActivityRow &changed)
{
    return m_catalogue.update(loaded, changed);
}
bool ActivitiesData::remove(qint64 activityId) { return m_catalogue.remove(activityId); }

bool ActivitiesData::duplicateExists(const ActivityRow &row, qint64 exceptId)
{
    activityRowMap().bindValues(*m_duplicate, row);
    // Set after bindValues, so that `exceptId`, not the row's own key, decides which entry is
    // passed over.
    m_duplicate->setParam(QStringLiteral("ID_ZDODATKOWE"), exceptId);
    return anyRow(m_duplicate);
}

// The flags last shown are part of the WHERE, so the check and the write are one statement. If
// `shown` has ARCH 0 but the stored row already has 1, no row matches, rowsAffected is 0 and the
// result is false.
bool ActivitiesData::setArchived(const ActivityRow &shown, bool archived)
{
    m_setArchived->setParam(QStringLiteral("ARCH"), archived ? 1 : 0);
    m_setArchived->setParam(QStringLiteral("ID_ZDODATKOWE"), shown.ID_ZDODATKOWE);
    m_setArchived->setParam(QStringLiteral("O_ARCH"), rowvalue::toVariant(shown.ARCH));
    m_setArchived->setParam(QStringLiteral("O_US"), rowvalue::toVariant(shown.US));
    m_setArchived->exec();
    return m_setArchived->rowsAffected() > 0;
}

// An entry needs ARCH and US stored as 0 to be listed: a NULL flag fails the comparison with 0.
QList<ActivityRow> ActivitiesData::catalogue(GroupType type, qint64 monthId)
{
    m_catalogueOfMonth->setParam(QStringLiteral("TYPG"), rowvalue::toVariant(catalogueType(type)));
    m_catalogueOfMonth->setParam(QStringLiteral("ID_MIESIACP"), monthId);
    return m_catalogue.rows(m_catalogueOfMonth);
}

QList<ActivityRow> ActivitiesData::archive(GroupType type)
{
    m_archive->setParam(QStringLiteral("TYPG"), rowvalue::toVariant(catalogueType(type)));
    return m_catalogue.rows(m_archive);
}

void ActivitiesData::clearWorkingList() { m_clearDodtemp->exec(); }

QList<WorkingActivityRow> ActivitiesData::workingList() { return readRows(m_workingList, workingActivityRowMap()); }

// Neither addToWorkingList looks for an existing row itself, so a caller that wants an activity
// listed once asks here first.
bool ActivitiesData::onWorkingList(qint64 activityId)
{
    m_onWorkingList->setParam(QStringLiteral("ID_ZDODATKOWE"), activityId);
    return anyRow(m_onWorkingList);
}

void ActivitiesData::addToWorkingList(qint64 activityId)
{
    m_addToWorkingList->setParam(QStringLiteral("ID_ZDODATKOWE"), activityId);
    m_addToWorkingList->exec();
}

// An entry of another type or month is passed over silently; the caller can learn of it by asking
// onWorkingList afterwards.
void ActivitiesData::addToWorkingList(qint64 activityId, GroupType type, qint64 monthId)
{
    m_addOfMonth->setParam(QStringLiteral("ID_ZDODATKOWE"), activityId);
    m_addOfMonth->setParam(QStringLiteral("TYPG"), rowvalue::toVariant(catalogueType(type)));
    m_addOfMonth->setParam(QStringLiteral("ID_MIESIACP"), monthId);
    m_addOfMonth->exec();
}

// Works in stages on the attachment's tables: the catalogue goes to ZDODT and the plans are
// copied, m_count writes one DODTEMP row per activity held, m_carry adds the deductions, and the
// prices are computed here and written back. Later stages read what earlier ones wrote.
void ActivitiesData::computeSummary(MonthsData &months, int month, int year, GroupType groupType, qint64 groupId)
{
    // Rows left by an earlier run would otherwise be counted again.
    m_clearDodtemp->exec();
    m_clearZdodt->exec();
    m_clearDziecit->exec();
    if (code(groupType) > 0) {
        m_copyCatalogueOfType->setParam(QStringLiteral("TYPG"), code(groupType));
        m_copyCatalogueOfType->exec();
    } else {
        m_copyCatalogue->exec();
    }
    // m_count reads DZIECIT, which this method itself only empties, so the plans have to be copied
    // after the clearing and before the count.
    months.copyActivityPlans(month, year, groupType, groupId);
    // Groups the persons by activity, whichever of the ten slots holds it; an activity nobody
    // holds gets no row. The rows are inserted in name order, which is why summary() can sort by
    // ID_DODTEMP and still list them by name.
    m_count->exec();
    m_carry->exec();

    // The fee of the activity's own row less the deduction carried into it.
    struct Price
    {
        qint64 id;
        double fee;
        double total;
    };
    // Collected first and written after the close, because m_price updates the table that
    // m_toPrice is reading.
    QVector<Price> prices;
    m_toPrice->open();
    for (m_toPrice->first(); !m_toPrice->eof(); m_toPrice->next()) {
        // A fee of 120.00 with 15.50 carried gives 104.50, and 418.00 for four persons.
        const double fee = double(m_toPrice->asNumber(QStringLiteral("FEE")))
            - double(m_toPrice->asNumber(QStringLiteral("ODPIS")));
        // The total uses the unrounded fee. With a fee of 10.00 and a deduction of 0.666, three
        // persons give 28.002, stored as 28.00, although the stored fee of 9.33 times three would
        // be 27.99.
        prices.append({m_toPrice->asInt(QStringLiteral("ID_DODTEMP")), fee,
                       fee * double(m_toPrice->asInt(QStringLiteral("LICZBA_OSOB")))});
    }
    m_toPrice->close();
    for (const Price &p : prices) {
        m_price->setParam(QStringLiteral("OPLATA"), QVariant::fromValue(Decimal::fromDouble(p.fee, 2)));
        m_price->setParam(QStringLiteral("RAZEM"), QVariant::fromValue(Decimal::fromDouble(p.total, 2)));
        m_price->setParam(QStringLiteral("ID_DODTEMP"), p.id);
        m_price->exec();
    }
}

QList<ActivitySummaryRow> ActivitiesData::summary() { return readRows(m_summary, summaryList()); }

// Archived entries are included, since the select tests US but not ARCH. Type 0 does not stand for
// every type here, unlike in computeSummary.
void ActivitiesData::copyMonthActivities(GroupType groupType, qint64 monthId)
{
    // computeSummary fills the same table without NR, so monthActivities has to be called before a
    // summary is computed, or after this method has run again.
    m_clearZdodt->exec();
    m_monthCatalogue->setParam(QStringLiteral("TYPG"), code(groupType));
    m_monthCatalogue->setParam(QStringLiteral("ID_MP"), monthId);
    m_monthCatalogue->open();
    struct Row
    {
        qint64 id;
        QVariant name, fee, previous, deduction;
    };
    QVector<Row> rows;
    for (m_monthCatalogue->first(); !m_monthCatalogue->eof(); m_monthCatalogue->next())
        rows.append({m_monthCatalogue->asInt(QStringLiteral("ID_ZDODATKOWE")),
                     m_monthCatalogue->asString(QStringLiteral("NAZWA")).trimmed(),
                     m_monthCatalogue->value(QStringLiteral("OPLATA")),
                     m_monthCatalogue->value(QStringLiteral("ID_POPRZEDNI")),
                     m_monthCatalogue->value(QStringLiteral("PODPIS"))});
    m_monthCatalogue->close();
    int number = 0;
    for (const Row &r : rows) {
        ++number;
        Query &q = *m_insertNumbered;
        q.setParam(QStringLiteral("ID_ZDODATKOWE"), r.id);
        q.setParam(QStringLiteral("NAZWA"), r.name);
        q.setParam(QStringLiteral("OPLATA"), r.fee);
        // NAZWAK carries the same number as NR: the third entry gets "D3" and 3.
        q.setParam(QStringLiteral("NAZWAK"), QStringLiteral("D%1").arg(number));
        q.setParam(QStringLiteral("NR"), number);
        q.setParam(QStringLiteral("ID_MP"), monthId);
        q.setParam(QStringLiteral("ID_P"), r.previous);
        // Without a previous entry, or without a deduction on it, PODPIS is NULL and 0 is stored.
        q.setParam(QStringLiteral("ODP"), r.deduction.isValid() ? r.deduction.toDouble() : 0.0);
        q.exec();
    }
}

QVector<MonthActivity> ActivitiesData::monthActivities()
{
    QVector<MonthActivity> out;
    m_numbered->open();
    for (m_numbered->first(); !m_numbered->eof(); m_numbered->next())
        out.append({m_numbered->asInt(QStringLiteral("ID_ZDODATKOWE")),
                    m_numbered->asString(QStringLiteral("NAZWA")).trimmed(),
                    m_numbered->asDecimal(QStringLiteral("OPLATA")), double(m_numbered->asNumber(QStringLiteral("ODPIS"))),
                    int(m_numbered->asInt(QStringLiteral("NR")))});
    m_numbered->close();
    return out;
}

// Entry 12 copied to another month becomes a new row with ID_POPRZEDNI 12. The deduction is not
// copied; it is looked up through that link when needed. ARCH and US are taken over as they stand,
// and a second call would copy the entries again.
void ActivitiesData::copyToMonth(qint64 fromMonthId, qint64 toMonthId, GroupType groupType)
{
    m_copyToMonth->setParam(QStringLiteral("NEW_MP"), toMonthId);
    m_copyToMonth->setParam(QStringLiteral("ID_MP"), fromMonthId);
    m_copyToMonth->setParam(QStringLiteral("TYPG"), code(groupType));
    m_copyToMonth->exec();
}

// Only the type's month 0 entries change; removeFromMonth puts entries back to that state.
void ActivitiesData::adoptForMonth(qint64 monthId, GroupType groupType)
{
    m_adoptForMonth->setParam(QStringLiteral("ID_MP"), monthId);
    m_adoptForMonth->setParam(QStringLiteral("TYPG"), code(groupType));
    m_adoptForMonth->exec();
}

QList<ActivityCopyRow> ActivitiesData::copiesInMonth(qint64 monthId)
{
    m_copiesInMonth->setParam(QStringLiteral("ID_MP"), monthId);
    return readRows(m_copiesInMonth, copyList());
}

// Covers every type, archived and removed entries included; the left join keeps entries that have
// no previous one.
QList<MonthActivityFeeRow> ActivitiesData::feesOfMonth(qint64 monthId)
{
    m_feesOfMonth->setParam(QStringLiteral("ID_MP"), monthId);
    return readRows(m_feesOfMonth, feeList());
}

void ActivitiesData::removeFromMonth(qint64 monthId)
{
    // The copies go first, while they still carry the month. Released first, they would sit at
    // month 0 and this delete would no longer find them.
    m_removeMonthCopies->setParam(QStringLiteral("ID_MP"), monthId);
    m_removeMonthCopies->exec();
    m_releaseMonth->setParam(QStringLiteral("ID_MP"), monthId);
    m_releaseMonth->exec();
}

// Unknown hours stay NULL. The deduction starts at 0 until carryPreviousDeductions fills it in.
void ActivitiesData::addPlanActivity(qint64 activityId, const OptInt &hours, qint64 monthId)
{
    m_addPlanActivity->setParam(QStringLiteral("LGODZ"), rowvalue::toVariant(hours));
    m_addPlanActivity->setParam(QStringLiteral("ID_ZDODATKOWE"), activityId);
    m_addPlanActivity->setParam(QStringLiteral("ID_MP"), monthId);
    m_addPlanActivity->exec();
}

// Overwrites ODPIS in every row, also a value written by restorePlanActivity, so it belongs after
// the plan's activities are added and before any deduction that should last is restored.
void ActivitiesData::carryPreviousDeductions() { m_carryPreviousDeductions->exec(); }

QList<WorkingActivityRow> ActivitiesData::planActivities() { return readRows(m_planActivities, planActivityList()); }

void ActivitiesData::setPlanActivityHours(qint64 activityId, int hours)
{
    m_planActivityHours->setParam(QStringLiteral("LGODZ"), hours);
    m_planActivityHours->setParam(QStringLiteral("ID_ZDODATKOWE"), activityId);
    m_planActivityHours->exec();
}

void ActivitiesData::removeFromWorkingList(qint64 workingId)
{
    m_removeWorkingRow->setParam(QStringLiteral("ID_DODTEMP"), workingId);
    m_removeWorkingRow->exec();
}

// The old key puts the row back in its former place in planActivities: with 1, 2, 3 listed and 2
// removed, restoring 2 gives 1, 2, 3 again. The row has to be removed first, and nothing is
// written if the catalogue entry no longer exists.
void ActivitiesData::restorePlanActivity(qint64 workingId, qint64 activityId, double deduction, int hours)
{
    Query &q = *m_restorePlanActivity;
    q.setParam(QStringLiteral("ID_DODTEMP"), workingId);
    q.setParam(QStringLiteral("ODPIS"), deduction);
    q.setParam(QStringLiteral("LGODZ"), hours);
    q.setParam(QStringLiteral("ID_ZDODATKOWE"), activityId);
    q.exec();
}
