// Times a bank statement import of 10,000 lines for 1,000 persons (ten months
// each, paid late so that interest is worked out) against a baseline that writes
// the same payment rows through one prepared statement in one transaction.
//   bench_bankimport [persons] [months]
#include "payments/bankimport.h"

#include "core/messages.h"
#include "db/query.h"
#include "tempdatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

const int kYear = 2024;

void seed(TDB &db, int persons, int months)
{
    Connection &c = db.IBD;
    Query group(&c, QStringLiteral("g"));
    group.setSql(QStringLiteral("INSERT INTO GRUPA (NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) "
                                "VALUES ('A', '', 1, '', 0, 0) RETURNING ID_GRUPA"));
    group.exec();
    const qint64 groupId = group.asInt(QStringLiteral("ID_GRUPA"));
    Query month(&c, QStringLiteral("m"));
    month.setSql(QStringLiteral("INSERT INTO MIESIACP (MIESIAC, ROK, TYPG, NALICZANIE, ODSETKI, DATAPL) "
                                "VALUES (:M, :R, 1, 'TAK', 0.05, :D)"));
    for (int m = 1; m <= months; ++m) {
        month.setParam(QStringLiteral("M"), m);
        month.setParam(QStringLiteral("R"), kYear);
        month.setParam(QStringLiteral("D"), QDate(kYear, m, 15));
        month.exec();
    }
    Query person(&c, QStringLiteral("p"));
    person.setSql(QStringLiteral("INSERT INTO DZIECI (ID_GRUPA, IMIE, NAZWISKO, ARCH, US, ID_DLUZNIKA) "
                                 "VALUES (:G, 'Jan', :N, 0, 0, :ID) RETURNING ID_DZIECI"));
    Query plan(&c, QStringLiteral("dm"));
    plan.setSql(QStringLiteral("INSERT INTO DZIECIM (ID_DZIECI, MIESIAC, ROK, ODPIS) VALUES (:P, :M, :R, 0)"));
    Query charge(&c, QStringLiteral("n"));
    charge.setSql(QStringLiteral("INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, ODCH, RAZEMPL, WPLATA, DATAPL) "
                                 "VALUES (:P, :M, :R, 0, 500, 0, :D)"));
    for (int p = 0; p < persons; ++p) {
        person.setParam(QStringLiteral("G"), groupId);
        person.setParam(QStringLiteral("N"), QStringLiteral("Kowalski %1").arg(p));
        person.setParam(QStringLiteral("ID"), QStringLiteral("D%1").arg(p, 6, 10, QLatin1Char('0')));
        person.exec();
        const qint64 id = person.asInt(QStringLiteral("ID_DZIECI"));
        for (int m = 1; m <= months; ++m) {
            for (Query *q : {&plan, &charge}) {
                q->setParam(QStringLiteral("P"), id);
                q->setParam(QStringLiteral("M"), m);
                q->setParam(QStringLiteral("R"), kYear);
            }
            charge.setParam(QStringLiteral("D"), QDate(kYear, m, 15));
            plan.exec();
            charge.exec();
        }
    }
    c.commit();
}

QStringList bankFile(int persons, int months)
{
    QStringList lines{QStringLiteral("\"h\"|\"h\"|\"h\"|\"h\"|\"h\"|\"h\"|\"h\"|\"h\"|\"h\"|\"h\"|\"h\"|\"h\"")};
    int n = 0;
    for (int m = 1; m <= months; ++m)
        for (int p = 0; p < persons; ++p)
            lines << QStringLiteral("\"1\"|\"PL\"|\"%1\"|\"%2\"|\"a\"|\"12345\"|\"D%3\"|\"b\"|\"c\"|\"d\"|\"%4/%5\"|\"e\"")
                         .arg(++n)
                         .arg(QDate(kYear, m, 20).toString(QStringLiteral("yyyy-MM-dd")))
                         .arg(p, 6, 10, QLatin1Char('0'))
                         .arg(m)
                         .arg(kYear);
    return lines;
}

double baselineMs(TDB &db, int rows)
{
    Connection &c = db.IBD;
    Query ids(&c, QStringLiteral("ids"));
    ids.setSql(QStringLiteral("SELECT ID_NALEZNOSC FROM NALEZNOSC ORDER BY ID_NALEZNOSC"));
    ids.open();
    QVector<qint64> charges;
    for (; !ids.eof(); ids.next())
        charges << ids.asInt(QStringLiteral("ID_NALEZNOSC"));
    ids.close();
    c.commit();

    QElapsedTimer t;
    t.start();
    Query insert(&c, QStringLiteral("baseline"));
    insert.setSql(QStringLiteral("INSERT INTO WPLATY (ID_NALEZNOSC, KWOTA, DATA, DNI, ODSETKI, NRA, ROKW, ODCH, MASOWA) "
                                 "VALUES (:N, 123.45, :D, 5, 0.31, 0, :R, 0, '1')"));
    for (int i = 0; i < rows; ++i) {
        insert.setParam(QStringLiteral("N"), charges.at(i % charges.size()));
        insert.setParam(QStringLiteral("D"), QDate(kYear, 1, 20));
        insert.setParam(QStringLiteral("R"), kYear);
        insert.exec();
    }
    c.commit();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int persons = argc > 1 ? atoi(argv[1]) : 1000;
    const int months = argc > 2 ? atoi(argv[2]) : 10;
    const QStringList file = bankFile(persons, months);

    double importMs = 0;
    int booked = 0;
    {
        TempDatabase tdb;
        seed(tdb.db(), persons, months);
        QElapsedTimer t;
        t.start();
        BankImport import(tdb.db(), 1);
        const BankImportOutcome out = import.run(file, QStringLiteral("000000"));
        importMs = t.nsecsElapsed() / 1e6;
        booked = out.booked;
        if (!out.committed || booked != file.size() - 1) {
            std::fprintf(stderr, "import booked %d of %lld lines\n", booked, static_cast<long long>(file.size() - 1));
            return 1;
        }
    }
    double rawMs = 0;
    {
        TempDatabase tdb;
        seed(tdb.db(), persons, months);
        rawMs = baselineMs(tdb.db(), booked);
    }
    std::printf("bank import: %d lines for %d persons\n", booked, persons);
    std::printf("  import             %9.1f ms\n", importMs);
    std::printf("  baseline (insert)  %9.1f ms\n", rawMs);
    std::printf("  ratio              %9.2f\n", importMs / rawMs);
    return 0;
}
