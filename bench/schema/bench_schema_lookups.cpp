// Times the look-ups of a month-end run on ten years of data for 300 persons,
// first without the secondary indexes, then with them.
// Without indexes every look-up scans its table, so by default only the first
// 50 persons are looked up (the same ones in both passes).
//   bench_schema_lookups [persons] [years] [persons looked up]
#include "db/connection.h"
#include "db/query.h"
#include "db/schema.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

struct Sizes
{
    int persons = 300;
    int years = 10;
    int firstYear = 2015;
    int lookedUp = 50;
};

// Each Query gets its SQL once and is then executed again with new parameters. With the defaults
// this makes 300 persons, 120 months and 36,000 rows each of plan, charge and payment. The loops
// pass p itself as ID_DZIECI, so the persons must receive the keys 1, 2, 3 and so on, in the order
// they are inserted.
void fill(Connection &c, const Sizes &s)
{
    Query month(&c, QStringLiteral("month"));
    month.setSql(QStringLiteral("INSERT INTO MIESIACP (MIESIAC, ROK, TYPG, OPLATASTALA, DATAPL) "
                                "VALUES (:M, :R, 1, 250, :D) RETURNING ID_MIESIACP"));
    Query person(&c, QStringLiteral("person"));
    person.setSql(QStringLiteral("INSERT INTO DZIECI (ID_GRUPA, IMIE, NAZWISKO, ARCH, US) "
                                 "VALUES (2, 'Jan', :N, 0, 0)"));
    Query plan(&c, QStringLiteral("plan"));
    plan.setSql(QStringLiteral("INSERT INTO DZIECIM (ID_DZIECI, MIESIAC, ROK, ZYWIENIE, ODPIS, O) "
                               "VALUES (:P, :M, :R, 1, 0, 1)"));
    // The amounts agree with each other: 250 + 120 = 370 due, and the 350 in WPLATA equals the
    // KWOTA of the single payment inserted for this charge.
    Query charge(&c, QStringLiteral("charge"));
    charge.setSql(QStringLiteral("INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, ODCH, STALAPL, WYZPL, "
                                 "RAZEMPL, WPLATA) VALUES (:P, :M, :R, 0, 250, 120, 370, 350) "
                                 "RETURNING ID_NALEZNOSC"));
    Query payment(&c, QStringLiteral("payment"));
    payment.setSql(QStringLiteral("INSERT INTO WPLATY (ID_NALEZNOSC, KWOTA, DATA, ODCH, NRA, ROKW) "
                                  "VALUES (:N, 350, :D, 0, 0, :R) RETURNING ID_WPLATY"));
    Query absence(&c, QStringLiteral("absence"));
    absence.setSql(QStringLiteral("INSERT INTO OBECNOSC (ID_DZIECI, DZIEN, MIESIAC, ROK, NIEOBECNOSC, "
                                  "ODLICZENIE) VALUES (:P, :DZ, :M, :R, 1, 1)"));
    // KWOTA and KWOTA_UREGULOWANA are both 20, so their difference is 0. The arrears look-up in
    // monthEnd tests >= 0, so it still returns these rows; with > 0 it would find none of them.
    Query arrears(&c, QStringLiteral("arrears"));
    arrears.setSql(QStringLiteral("INSERT INTO ZALEGLOSC (ID_DZIECI, ID_MIESIACP, ID_WPLATY, KWOTA, "
                                  "KWOTA_UREGULOWANA, DATA_POWSTANIA) VALUES (:P, :MP, :W, 20, 20, :D) "
                                  "RETURNING ID_ZALEGLOSC"));
    Query interest(&c, QStringLiteral("interest"));
    interest.setSql(QStringLiteral("INSERT INTO ODSETKI (ID_ZALEGLOSC, ID_WPLATY, KWOTA, OPROCENTOWANIE, "
                                   "DNI_ZAL) VALUES (:Z, :W, 0.3, 0.0137, 12)"));

    for (int p = 1; p <= s.persons; ++p) {
        person.setParam(QStringLiteral("N"), QStringLiteral("Kowalski %1").arg(p));
        person.exec();
    }
    for (int y = s.firstYear; y < s.firstYear + s.years; ++y) {
        for (int m = 1; m <= 12; ++m) {
            const QDate due(y, m, 15);
            month.setParam(QStringLiteral("M"), m);
            month.setParam(QStringLiteral("R"), y);
            month.setParam(QStringLiteral("D"), due);
            month.exec();
            // RETURNING hands back the generated key, which the arrears rows of this month refer
            // to further down.
            const qint64 monthId = month.asInt(QStringLiteral("ID_MIESIACP"));
            for (int p = 1; p <= s.persons; ++p) {
                // Plan and charge name their person, month and year alike, so one loop sets both;
                // renaming a parameter in one SQL text breaks this.
                for (Query *q : {&plan, &charge}) {
                    q->setParam(QStringLiteral("P"), p);
                    q->setParam(QStringLiteral("M"), m);
                    q->setParam(QStringLiteral("R"), y);
                }
                plan.exec();
                charge.exec();
                payment.setParam(QStringLiteral("N"), charge.asInt(QStringLiteral("ID_NALEZNOSC")));
                // Spreads the payments over 0 to 19 days after the 15th: person 7 pays on the
                // 22nd, person 20 on the 15th, and person 19 early in the following month.
                payment.setParam(QStringLiteral("D"), due.addDays(p % 20));
                payment.setParam(QStringLiteral("R"), y);
                payment.exec();
                const qint64 paymentId = payment.asInt(QStringLiteral("ID_WPLATY"));
                // Gives three or four absences a month: p = 4 gets days 5, 14 and 23, while p = 5
                // gets 1, 10, 19 and 28. Stopping at 28 keeps every day valid in February too.
                for (int day = 1 + p % 5; day <= 28; day += 9) {
                    absence.setParam(QStringLiteral("P"), p);
                    absence.setParam(QStringLiteral("DZ"), day);
                    absence.setParam(QStringLiteral("M"), m);
                    absence.setParam(QStringLiteral("R"), y);
                    absence.exec();
                }
                // Within a year this holds for three months of each person, for example months 3,
                // 7 and 11 for p = 1, which makes 30 arrears per person in ten years.
                if ((p + m) % 4 == 0) { // a late payment now and then
                    arrears.setParam(QStringLiteral("P"), p);
                    arrears.setParam(QStringLiteral("MP"), monthId);
                    arrears.setParam(QStringLiteral("W"), paymentId);
                    arrears.setParam(QStringLiteral("D"), due);
                    arrears.exec();
                    interest.setParam(QStringLiteral("Z"), arrears.asInt(QStringLiteral("ID_ZALEGLOSC")));
                    interest.setParam(QStringLiteral("W"), paymentId);
                    interest.exec();
                }
            }
        }
    }
    c.commit();
}

// One month-end pass over every person of the last month: its plan, its
// absences, the charge and its payments, open arrears and their interest, the
// person's previous charged month.
qint64 monthEnd(Connection &c, const Sizes &s)
{
    // The last year that fill wrote: 2015 + 10 - 1 = 2024 by default. Together with month 12 it
    // gives the look-ups the longest history to search.
    const int year = s.firstYear + s.years - 1;
    const int monthNo = 12;
    // The texts may use only the parameters P, M and R, which the loop below fills in by name. The
    // last one turns year and month into one sortable number: for 12/2024 it looks for the largest
    // value below 202412 and finds 202411. COUNT and MAX return one row even where nothing
    // matches.
    const char *const sql[] = {
        "SELECT * FROM MIESIACP WHERE MIESIAC = :M AND ROK = :R AND TYPG = 1",
        "SELECT * FROM DZIECIM WHERE ID_DZIECI = :P AND MIESIAC = :M AND ROK = :R",
        "SELECT COUNT(*) AS N FROM OBECNOSC WHERE ID_DZIECI = :P AND MIESIAC = :M AND ROK = :R "
        "AND NIEOBECNOSC = 1",
        "SELECT N.*, (SELECT SUM(W.KWOTA) FROM WPLATY W WHERE W.ID_NALEZNOSC = N.ID_NALEZNOSC) AS PAID "
        "FROM NALEZNOSC N WHERE N.ID_DZIECI = :P AND N.MIESIAC = :M AND N.ROK = :R AND N.ODCH = 0",
        "SELECT Z.*, (SELECT SUM(O.KWOTA) FROM ODSETKI O WHERE O.ID_ZALEGLOSC = Z.ID_ZALEGLOSC) AS ODS "
        "FROM ZALEGLOSC Z WHERE Z.ID_DZIECI = :P AND Z.KWOTA - Z.KWOTA_UREGULOWANA >= 0 "
        "ORDER BY Z.DATA_POWSTANIA",
        "SELECT MAX(ROK * 100 + MIESIAC) AS LAST FROM NALEZNOSC WHERE ID_DZIECI = :P "
        "AND ROK * 100 + MIESIAC < :R * 100 + :M",
    };
    // The queries are created before the clock starts, so the time covers only setting parameters,
    // opening and counting.
    QList<Query *> queries;
    for (const char *text : sql) {
        auto *q = new Query(&c, QStringLiteral("q"));
        q->setSql(QString::fromLatin1(text));
        queries << q;
    }
    QElapsedTimer t;
    t.start();
    qint64 rows = 0;
    for (int p = 1; p <= s.lookedUp; ++p) {
        for (Query *q : queries) {
            // The names come from the query itself because not every statement has all three; the
            // first has no P. Whatever is neither P nor M receives the year, so a new parameter
            // needs a branch of its own.
            for (const QString &name : q->paramNames()) {
                if (name == QLatin1String("P"))
                    q->setParam(name, p);
                else if (name == QLatin1String("M"))
                    q->setParam(name, monthNo);
                else
                    q->setParam(name, year);
            }
            q->open();
            // On the default data a person matches 35 rows: 30 arrears and one from each of the
            // other five statements, so 50 persons give 1750. Both passes should print the same
            // total, since an index changes the speed and not the result.
            rows += q->recordCount();
        }
    }
    const qint64 ms = t.elapsed();
    // The list holds plain pointers and would not free the queries itself. The clock has already
    // been read, so neither this nor the commit counts.
    qDeleteAll(queries);
    c.commit();
    std::printf("  %d persons, %lld rows read\n", s.lookedUp, static_cast<long long>(rows));
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sizes s;
    if (argc > 1)
        s.persons = QString::fromLocal8Bit(argv[1]).toInt();
    if (argc > 2)
        s.years = QString::fromLocal8Bit(argv[2]).toInt();
    if (argc > 3)
        s.lookedUp = QString::fromLocal8Bit(argv[3]).toInt();
    // No more persons can be looked up than were filled: with 20 persons the default of 50 becomes
    // 20.
    s.lookedUp = qMin(s.lookedUp, s.persons);
    prepareFirebirdEnvironment();

    // Declared before the connection and therefore destroyed after it, so the database file is
    // removed only once nothing holds it open.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("BENCH.GDB"));
    Connection::createDatabase(path);
    Connection c;
    c.setDatabaseName(path);
    for (const QString &sql : schemaStatements())
        c.executeImmediate(sql);
    // Firebird completes DDL at commit, so the tables must be committed before the seed rows can
    // go into them. The index statements are held back until the first pass is over.
    c.commit();
    for (const QString &sql : seedStatements())
        c.executeImmediate(sql);
    c.commit();

    QElapsedTimer t;
    t.start();
    fill(c, s);
    std::printf("%d persons, %d years of months: filled in %lld ms\n", s.persons, s.years,
                static_cast<long long>(t.elapsed()));

    std::printf("month-end look-ups without indexes:\n");
    // Has to run before the indexes are built; afterwards there is no unindexed state left to
    // measure.
    const qint64 without = monthEnd(c, s);
    std::printf("  %lld ms, %.2f ms per person\n", static_cast<long long>(without),
                double(without) / s.lookedUp);

    // Restarting drops the time of the fill and of the first pass from the index figure.
    t.restart();
    for (const QString &sql : indexStatements())
        c.executeImmediate(sql);
    // The commit belongs inside the timing, because Firebird does the work of building an index
    // when its transaction commits.
    c.commit();
    std::printf("indexes built in %lld ms\n", static_cast<long long>(t.elapsed()));

    std::printf("month-end look-ups with indexes:\n");
    const qint64 with = monthEnd(c, s);
    // A second pass of 0 ms would divide by zero, so the factor is then printed as 0.0; 5000 ms
    // against 40 ms gives 125.0.
    std::printf("  %lld ms, %.2f ms per person (%.1f times faster)\n", static_cast<long long>(with),
                double(with) / s.lookedUp, with > 0 ? double(without) / double(with) : 0.0);
    c.detach();
    return 0;
}
