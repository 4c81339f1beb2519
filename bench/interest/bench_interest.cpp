// Times "Nalicz wszystkim" (chargeInterestToEveryone) against a raw baseline
// that writes the same rows in one transaction: Firebird's own interface, each
// kind of write prepared once (the interest row, its quarter mark, the new
// arrears date, the charges row), no reads, values known beforehand. Both
// times include their prepares and the commit.
// Each person has two open arrears rows, so both write 7 rows a person.
//   bench_interest [persons ...]   (default 300 3000 10000)
#include "../rawstatement.h"
#include "../sizes.h"
#include "db/schema.h"
#include "db/tdb.h"
#include "core/clock.h"
#include "debts/interestsummary.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Times the program's interest run and a bare sequence of writes on two copies of one database,
// for each number of persons asked for. The database is filled once, then copied, so the ids
// collected while filling hold in both copies and the bare writes can address their rows without
// looking them up. Afterwards the marked interest rows of both copies are counted, because the
// ratio means something only if both did the same amount of work.
const int kYear = 2026, kMonth = 12;

// The ids the baseline needs. Person p owns the arrears at positions 2 * p and 2 * p + 1, so both
// lists must keep the order in which fill inserts.
struct Fixture
{
    QVector<int> persons;
    QVector<int> arrears; // two a person, in person order
};

// Gives every person a plan, a charges row and two arrears of one month. The charges row is needed
// as well as the arrears, since the baseline adds the interest to it.
Fixture fill(Connection &c, int count)
{
    Fixture f;
    Query group(&c, QStringLiteral("group"));
    group.setSql(QStringLiteral("INSERT INTO GRUPA(NAZWA,OPIS,TYP,ARCH,US) VALUES('G','',1,0,0) RETURNING ID_GRUPA"));
    group.exec();
    const qint64 groupId = group.asInt(QStringLiteral("ID_GRUPA"));
    Query month(&c, QStringLiteral("month"));
    month.setSql(QStringLiteral("INSERT INTO MIESIACP(MIESIAC,ROK,TYPG,ODSETKI,TYPODS,NALICZANIE) "
                                "VALUES(:M,:R,1,0.05,1,'TAK') RETURNING ID_MIESIACP"));
    month.setParam(QStringLiteral("M"), kMonth);
    month.setParam(QStringLiteral("R"), kYear);
    month.exec();
    const qint64 monthId = month.asInt(QStringLiteral("ID_MIESIACP"));

    Query person(&c, QStringLiteral("person"));
    person.setSql(QStringLiteral("INSERT INTO DZIECI(ID_GRUPA,IMIE,NAZWISKO,ARCH,US) VALUES(:G,'Jan',:N,0,0) "
                                 "RETURNING ID_DZIECI"));
    Query plan(&c, QStringLiteral("plan"));
    plan.setSql(QStringLiteral("INSERT INTO DZIECIM(ID_DZIECI,MIESIAC,ROK,ODPIS) VALUES(:D,:M,:R,0)"));
    Query charges(&c, QStringLiteral("charges"));
    charges.setSql(QStringLiteral("INSERT INTO NALEZNOSC(ID_DZIECI,MIESIAC,ROK,ODCH,ODSETKIPL,RAZEMPL,WPLATA) "
                                  "VALUES(:D,:M,:R,0,0,300,0)"));
    Query arrears(&c, QStringLiteral("arrears"));
    arrears.setSql(QStringLiteral("INSERT INTO ZALEGLOSC(ID_DZIECI,ID_MIESIACP,ID_WPLATY,KWOTA,KWOTA_UREGULOWANA,"
                                  "DATA_POWSTANIA) VALUES(:D,:MP,0,:K,0,:DP) RETURNING ID_ZALEGLOSC"));
    const QDate day = today();
    for (int p = 0; p < count; ++p) {
        person.setParam(QStringLiteral("G"), groupId);
        person.setParam(QStringLiteral("N"), QStringLiteral("Kowalski %1").arg(p));
        person.exec();
        const qint64 id = person.asInt(QStringLiteral("ID_DZIECI"));
        f.persons << static_cast<int>(id);
        // Both statements take the same three parameters, so one loop fills and runs them.
        for (Query *q : {&plan, &charges}) {
            q->setParam(QStringLiteral("D"), id);
            q->setParam(QStringLiteral("M"), kMonth);
            q->setParam(QStringLiteral("R"), kYear);
            q->exec();
        }
        for (int a = 0; a < 2; ++a) {
            arrears.setParam(QStringLiteral("D"), id);
            arrears.setParam(QStringLiteral("MP"), monthId);
            // The first arrears row varies from 120.00 to 120.99 with the person, the second is
            // 50.00. Nothing is paid off yet on either.
            arrears.setParam(QStringLiteral("K"), QVariant::fromValue(Decimal(a ? 5000 : 12000 + p % 100, 2)));
            // Dates count back from today, so the arrears are equally old whenever the benchmark
            // runs. The first is 30 to 36 days old, the second 31 days older: for person 8 that
            // gives 31 and 62 days.
            arrears.setParam(QStringLiteral("DP"), day.addDays(-30 - 31 * a - p % 7));
            arrears.exec();
            f.arrears << static_cast<int>(arrears.asInt(QStringLiteral("ID_ZALEGLOSC")));
        }
    }
    c.commit();
    return f;
}

// The amounts and day counts written are fixed, since only the number and kind of writes matter
// here. For 300 persons it executes 2,100 statements.
qint64 baseline(Connection &c, const Fixture &f)
{
    QElapsedTimer t; // the prepares count, as they do in the run
    t.start();
    RawStatement interest(c, "INSERT INTO ODSETKI(ID_ZALEGLOSC,ID_WPLATY,KWOTA,OPROCENTOWANIE,KWOTA_POKRYCIA,"
                             "DNI_ZAL) VALUES(:ID_Z,:ID_W,:K,:O,:K_P,:D_Z)");
    RawStatement mark(c, "UPDATE ODSETKI SET KWART=1 WHERE ID_ZALEGLOSC=:IDZ");
    RawStatement restart(c, "UPDATE ZALEGLOSC SET DATA_POWSTANIA=:DZIS WHERE ID_ZALEGLOSC=:IDZ");
    // :OD stands twice and takes two positions, so the person, the year and the month are numbers
    // 2, 3 and 4.
    RawStatement charges(c, "UPDATE NALEZNOSC SET ODSETKIPL=COALESCE(ODSETKIPL,0)+:OD, "
                            "RAZEMPL=COALESCE(RAZEMPL,0)+:OD WHERE ID_DZIECI=:IDD AND ROK=:ROK AND MIESIAC=:MIESIAC");
    const QDate day = today();
    for (int p = 0; p < f.persons.size(); ++p) {
        for (int a = 0; a < 2; ++a) {
            const int id = f.arrears.at(2 * p + a);
            interest.set(0, id);
            interest.set(1, 0);
            interest.set(2, 321);
            interest.set(3, 500);
            interest.set(4, 0);
            interest.set(5, 45);
            interest.execute();
            // The mark finds its row by the arrears id, so it must come after the insert; before
            // it, the update would match nothing and the count in main would differ.
            mark.set(0, id);
            mark.execute();
            restart.setDate(0, day);
            restart.set(1, id);
            restart.execute();
        }
        // 642 is the interest of both arrears, 321 each, added once to the person's charges row.
        charges.set(0, 642);
        charges.set(1, 642);
        charges.set(2, f.persons.at(p));
        charges.set(3, kYear);
        charges.set(4, kMonth);
        charges.execute();
    }
    c.commit();
    return t.elapsed();
}

// The query must name its result N. The value is read before the commit, which ends the
// transaction the query ran in.
qint64 countRows(Connection &c, const char *sql)
{
    Query q(&c, QStringLiteral("count"));
    q.setSql(QString::fromLatin1(sql));
    q.open();
    const qint64 n = q.asInt(QStringLiteral("N"));
    c.commit();
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    // Comes before QApplication, which picks its platform while being made.
    benchOffscreen();
    QApplication app(argc, argv);
    const QList<int> sizes = benchSizes(argc, argv, {300, 3000, 10000});
    prepareFirebirdEnvironment();

    for (const int persons : sizes) {
        // A new folder for each size, removed with both databases at the end of the turn.
        QTemporaryDir dir;
        const QString runPath = QDir(dir.path()).filePath(QStringLiteral("RUN.GDB"));
        const QString rawPath = QDir(dir.path()).filePath(QStringLiteral("RAW.GDB"));
        createFreshDatabase(runPath);
        TDB db;
        db.IBD.setDatabaseName(runPath);
        const Fixture f = fill(db.IBD, persons);
        // Detached so the file is complete and not in use when it is copied.
        db.IBD.detach();
        QFile::copy(runPath, rawPath);

        // Attached again outside the clock, as the raw connection is below, so neither time
        // includes connecting.
        db.IBD.attach();
        QElapsedTimer t;
        t.start();
        const bool ok = chargeInterestToEveryone();
        const qint64 runMs = t.elapsed();
        // Two rows a person are expected, so 600 for 300 persons.
        const qint64 written = countRows(db.IBD, "SELECT COUNT(*) AS N FROM ODSETKI WHERE KWART=1");

        Connection raw;
        raw.setDatabaseName(rawPath);
        raw.attach();
        const qint64 rawMs = baseline(raw, f);
        const qint64 rawWritten = countRows(raw, "SELECT COUNT(*) AS N FROM ODSETKI WHERE KWART=1");

        // A raw time of 0 ms is taken as 1, so a very small size does not divide by zero. If the
        // run reports failure or the counts differ, the times are still printed, with a note
        // beside them.
        std::printf("%6d persons: Nalicz wszystkim %6lld ms | raw %6lld ms | %.2fx%s\n", persons,
                    static_cast<long long>(runMs), static_cast<long long>(rawMs),
                    double(runMs) / double(qMax<qint64>(1, rawMs)),
                    ok && written == rawWritten ? "" : "  (rows differ: check the fixture)");
    }
    std::printf("goal: at most 2x\n");
    return 0;
}
