/*
 * Fills the working tables ZDODT, DZIECIT and DODTEMP for two separate uses and reads the results
 * back. For the summary, computeSummary empties all three, copies in the catalogue and the month's
 * plans, counts persons per activity in SQL, then prices the rows in C++ for openSummary to show.
 * For the printout, copyMonthActivities refills ZDODT with one month's numbered activities and
 * monthActivities reads them. Both uses overwrite ZDODT, so monthActivities has to follow
 * copyMonthActivities with no computeSummary in between.
 */
#include "activitytables.h"
#include "data/monthsdata.h"

namespace {
// One list serves both the INSERT and the SELECT side of the copy, so the columns cannot get out
// of step. NR is not among them: rows copied this way carry no printout number.
const char *const kCatalogueColumns = "ID_ZDODATKOWE, NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, ID_POPRZEDNI, ODPIS";
} // namespace

// The count is an inner join, so an activity that no plan holds gets no DODTEMP row. It inserts in
// name order, and openSummary's sort by ID_DODTEMP counts on the keys following that order. The
// carry looks the previous row up in ZDODATKOWE itself and leaves ODPIS NULL where there is none.
ActivityTables::ActivityTables(Connection &c)
    : m_clearDodtemp(c, QStringLiteral("DELETE FROM DODTEMP")),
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
      m_monthCatalogue(c, QStringLiteral("SELECT Z.ID_ZDODATKOWE, Z.NAZWA, Z.OPLATA, Z.ID_POPRZEDNI, "
                                         "(SELECT P.ODPIS FROM ZDODATKOWE P WHERE P.ID_ZDODATKOWE = Z.ID_POPRZEDNI) "
                                         "AS PODPIS FROM ZDODATKOWE Z WHERE Z.US = 0 AND Z.TYPG = :TYPG "
                                         "AND Z.ID_MIESIACP = :ID_MP ORDER BY Z.ID_ZDODATKOWE")),
      m_insertNumbered(c, QStringLiteral("INSERT INTO ZDODT (ID_ZDODATKOWE, NAZWA, OPLATA, NAZWAK, NR, ID_MIESIACP, "
                                         "ID_POPRZEDNI, ODPIS) VALUES (:ID_ZDODATKOWE, :NAZWA, :OPLATA, :NAZWAK, :NR, "
                                         ":ID_MP, :ID_P, :ODP)")),
      m_numbered(c, QStringLiteral("SELECT ID_ZDODATKOWE, NAZWA, OPLATA, NR, ODPIS FROM ZDODT ORDER BY NR"))
{
}

void ActivityTables::clearSummary() { m_clearDodtemp->exec(); }

void ActivityTables::computeSummary(MonthsData &months, int month, int year, int groupType, qint64 groupId)
{
    // Rows left from an earlier computation would be counted again, so all three tables are
    // emptied before anything is copied.
    m_clearDodtemp->exec();
    m_clearZdodt->exec();
    m_clearDziecit->exec();
    // The copy takes removed activities and those of other months too; the join with the plans is
    // what narrows them down.
    if (groupType > 0) {
        m_copyCatalogueOfType->setParam(QStringLiteral("TYPG"), groupType);
        m_copyCatalogueOfType->exec();
    } else {
        m_copyCatalogue->exec();
    }
    // The count reads the plans from DZIECIT, so they must be there before it runs, and on this
    // same attachment. The carry then updates the rows the count has inserted, and the pricing
    // below reads the ODPIS it sets.
    months.copyActivityPlans(month, year, groupType, groupId);
    m_count->exec();
    m_carry->exec();

    // The fee of the activity's own row less the deduction carried into it.
    struct Price
    {
        qint64 id;
        double fee;
        double total;
    };
    // The prices are gathered first and written once the cursor is closed, so DODTEMP is not
    // updated while it is being read.
    QVector<Price> prices;
    m_toPrice->open();
    for (m_toPrice->first(); !m_toPrice->eof(); m_toPrice->next()) {
        // With a fee of 50.00, a deduction of 5.50 and 3 persons, the fee becomes 44.50 and the
        // total 133.50. The total is worked out from the unrounded fee; each value is rounded to 2
        // places only when it is written.
        const double fee = double(m_toPrice->asNumber(QStringLiteral("FEE")))
            - double(m_toPrice->asNumber(QStringLiteral("ODPIS")));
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

void ActivityTables::openSummary(Query &grid)
{
    const QString sql =
        QStringLiteral("SELECT LICZBA_OSOB AS LICZBA, NAZWA, OPLATA, RAZEM FROM DODTEMP ORDER BY ID_DODTEMP");
    // Closing first makes the reopened grid read the rows just computed. The SQL text is set again
    // only when the grid held another one.
    grid.close();
    if (grid.sql() != sql)
        grid.setSql(sql);
    grid.open();
}

void ActivityTables::copyMonthActivities(int groupType, qint64 monthId)
{
    m_clearZdodt->exec();
    m_monthCatalogue->setParam(QStringLiteral("TYPG"), groupType);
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
    // The query sorts by key, so the lowest ID_ZDODATKOWE gets NR 1 and NAZWAK "D1", the next one
    // 2 and "D2". The count starts afresh with each call.
    int number = 0;
    for (const Row &r : rows) {
        ++number;
        Query &q = *m_insertNumbered;
        q.setParam(QStringLiteral("ID_ZDODATKOWE"), r.id);
        q.setParam(QStringLiteral("NAZWA"), r.name);
        q.setParam(QStringLiteral("OPLATA"), r.fee);
        q.setParam(QStringLiteral("NAZWAK"), QStringLiteral("D%1").arg(number));
        q.setParam(QStringLiteral("NR"), number);
        q.setParam(QStringLiteral("ID_MP"), monthId);
        q.setParam(QStringLiteral("ID_P"), r.previous);
        // An activity without a previous row has no PODPIS. Storing 0 for it lets the readers
        // subtract the deduction without a check.
        q.setParam(QStringLiteral("ODP"), r.deduction.isValid() ? r.deduction.toDouble() : 0.0);
        q.exec();
    }
}

// The order means something only for rows that copyMonthActivities wrote, since the summary's copy
// sets no NR.
QVector<MonthActivity> ActivityTables::monthActivities()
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
