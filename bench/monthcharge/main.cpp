// Times opening and charging a month of one group type for many persons
// (meals, absences, an activity, under- and overpayments of the month before)
// against a baseline that writes the same rows through prepared statements in
// one transaction.
//   bench_monthcharge [persons...]      (default: 300 10000)
#include "monthsfixture.h"
#include "../sizes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

struct Figures
{
    int persons = 0;
    double openMs = 0;
    double rawMs = 0;
    int plans = 0, charges = 0, arrears = 0;
};

QVariant one(Query &q)
{
    q.open();
    const QVariant v = q.value(0, 0);
    q.close();
    return v;
}

int count(Query &q, const QString &sql)
{
    q.setSql(sql);
    return one(q).toInt();
}

// Persons of one kindergarten group with meals and an activity in their plans.
void seed(MonthsFixture &fx, int persons)
{
    Connection &c = DB->IBD;
    const qint64 group = fx.group(QStringLiteral("Motylki"), 1);
    const qint64 activity = fx.insert(QStringLiteral(
        "INSERT INTO ZDODATKOWE (NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, ODPIS) VALUES ('Rytmika', 40, 0, 0, 1, 0, 0) "
        "RETURNING ID_ZDODATKOWE"));
    Query person(&c, QStringLiteral("p"));
    person.setSql(QStringLiteral("INSERT INTO DZIECI (ID_GRUPA, IMIE, NAZWISKO, ARCH, US) VALUES (:G, 'Jan', :N, 0, 0) "
                                 "RETURNING ID_DZIECI"));
    Query plan(&c, QStringLiteral("pl"));
    plan.setSql(QStringLiteral(
        "INSERT INTO DZIECIMG (ID_DZIECI, ZYWIENIE, ZYWIENIEOD, ZYWIENIEDO, ZYWIENIEDOB, S1, S2, O, P, K, GODZINY, "
        "PROCOPSTAL, PROCOPZYW, ZWOLWYZ, ZOBIAD, ZALL, KWSTALEJD, ZD1, ZD2, ZD3, ZD4, ZD5, ZD6, ZD7, ZD8, ZD9, ZD10, "
        "STAWKA1, STAWKA2, STAWKA3, STAWKA4, STAWKA5, STAWKA6, STAWKA7, STAWKA8, SG1, SG2, SG3, SG4, SG5) VALUES "
        "(:P, 1, '2012-09-01', '2014-06-30', 1, 1, 0, 1, 1, 0, 8, 100, 100, 0, :ZOBIAD, 0, 1, :ZD1, 0, 0, 0, 0, 0, 0, "
        "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"));
    for (int p = 0; p < persons; ++p) {
        person.setParam(QStringLiteral("G"), group);
        person.setParam(QStringLiteral("N"), QStringLiteral("Kowalski %1").arg(p, 5, 10, QLatin1Char('0')));
        person.exec();
        plan.setParam(QStringLiteral("P"), person.asInt(QStringLiteral("ID_DZIECI")));
        plan.setParam(QStringLiteral("ZOBIAD"), p % 10 == 0 ? 50 : 0);
        plan.setParam(QStringLiteral("ZD1"), p % 2 == 0 ? activity : 0);
        plan.exec();
    }
    c.commit();
}

// February's absences (monthly totals) and payments: a third underpaid by
// 20,00, a third overpaid by 10,00, the rest paid exactly.
void februaryActivity(MonthsFixture &fx)
{
    fx.exec({QStringLiteral("INSERT INTO OBECNOSCR (ID_DZIECI, MIESIAC, ROK, NIEOBECNOSC, ODLICZENIE, ODLICZENIES) "
                            "SELECT ID_DZIECI, 2, 2013, 3, 2, 2 FROM DZIECIM WHERE MIESIAC=2 AND MOD(ID_DZIECI, 4)=0"),
             QStringLiteral("INSERT INTO WPLATY (ID_NALEZNOSC, KWOTA, DATA, DNI, ODSETKI, WPLATASTALA) "
                            "SELECT ID_NALEZNOSC, RAZEMPL + CASE MOD(ID_DZIECI, 3) WHEN 0 THEN -20 WHEN 1 THEN 10 ELSE 0 END, "
                            "'2013-02-04', 0, 0, STALAPL FROM NALEZNOSC WHERE MIESIAC=2"),
             QStringLiteral("UPDATE NALEZNOSC N SET WPLATA=(SELECT SUM(KWOTA) FROM WPLATY W "
                            "WHERE W.ID_NALEZNOSC=N.ID_NALEZNOSC) WHERE MIESIAC=2")});
}

// The same rows as March's opening wrote (plans, charges, arrears records),
// each table through one prepared statement, all in one transaction.
double baselineMs(const Figures &f)
{
    Connection &c = DB->IBD;
    Query ids(&c, QStringLiteral("ids"));
    ids.setSql(QStringLiteral("SELECT ID_DZIECI FROM DZIECIM WHERE MIESIAC=3 ORDER BY ID_DZIECI"));
    QVector<qint64> persons;
    for (ids.open(); !ids.eof(); ids.next())
        persons << ids.asInt(QStringLiteral("ID_DZIECI"));
    ids.close();
    c.commit();

    QElapsedTimer t;
    t.start();
    Query plan(&c, QStringLiteral("plan"));
    plan.setSql(QStringLiteral(
        "INSERT INTO DZIECIM (ID_DZIECI, MIESIAC, ROK, ODPIS, ZYWIENIE, ZYWIENIEOD, ZYWIENIEDO, ZYWIENIEDOB, S1, S2, O, P, K, "
        "GODZINY, PROCOPSTAL, PROCOPZYW, ZWOLWYZ, ZOBIAD, ZALL, KWSTALEJD, ZD1, ZD2, ZD3, ZD4, ZD5, ZD6, ZD7, ZD8, ZD9, "
        "ZD10, SG1, SG2, SG3, SG4, SG5) SELECT ID_DZIECI, 4, 2013, 0, ZYWIENIE, ZYWIENIEOD, ZYWIENIEDO, ZYWIENIEDOB, S1, "
        "S2, O, P, K, GODZINY, PROCOPSTAL, PROCOPZYW, ZWOLWYZ, ZOBIAD, ZALL, KWSTALEJD, ZD1, ZD2, ZD3, ZD4, ZD5, ZD6, ZD7, "
        "ZD8, ZD9, ZD10, SG1, SG2, SG3, SG4, SG5 FROM DZIECIMG WHERE ID_DZIECI=:P"));
    Query charge(&c, QStringLiteral("charge"));
    charge.setSql(QStringLiteral(
        "INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, ODCH, DOD, DNIOB, DNINB, DNINZ, DNINSA, STALAKOR, STALANB, "
        "STALAINNE, STALAPL, WYZYW, WYZKOR, WYZNB, WYZPL, ZOBIAD, ZAL, ODSETKIPL, RAZEMPL, DATAPL, WPLATA, ZALL, "
        "ODSETZYW, ODSETSTAL, ZYWZAL, STALAZAL, ODPISOPS, DNIZYW) VALUES (:P, 4, 2013, 0, :DOD, 20, :NB, :NZ, :NSA, "
        ":KOR, :NB2, 0, :STALAPL, :WYZYW, :WYZKOR, :WYZNB, :WYZPL, :ZOBIAD, :ZAL, 0, :RAZEMPL, :DATAPL, 0, 0, 0, 0, "
        ":ZYWZAL, :STALAZAL, 0, 20)"));
    Query arrear(&c, QStringLiteral("arrear"));
    arrear.setSql(QStringLiteral("INSERT INTO ZALEGLOSC (ID_DZIECI, ID_MIESIACP, ID_WPLATY, KWOTA, KWOTA_UREGULOWANA, "
                                 "DATA_POWSTANIA) VALUES (:P, 0, NULL, :K, 0, :D)"));
    const Decimal fee(25000, 2);
    for (int i = 0; i < persons.size(); ++i) {
        const qint64 p = persons.at(i);
        plan.setParam(QStringLiteral("P"), p);
        plan.exec();
        charge.setParam(QStringLiteral("P"), p);
        for (const char *name : {"NB", "NZ", "NSA"})
            charge.setParam(QString::fromLatin1(name), i % 4);
        for (const char *name : {"DOD", "KOR", "NB2", "STALAPL", "WYZYW", "WYZKOR", "WYZNB", "WYZPL", "ZOBIAD", "ZAL",
                                 "RAZEMPL", "ZYWZAL", "STALAZAL"})
            charge.setParam(QString::fromLatin1(name), QVariant::fromValue(fee));
        charge.setParam(QStringLiteral("DATAPL"), QDate(2013, 4, 5));
        charge.exec();
        if (i < f.arrears) {
            arrear.setParam(QStringLiteral("P"), p);
            arrear.setParam(QStringLiteral("K"), QVariant::fromValue(fee));
            arrear.setParam(QStringLiteral("D"), QDate(2013, 3, 5));
            arrear.exec();
        }
    }
    c.commit();
    return t.nsecsElapsed() / 1e6;
}

Figures measure(int persons)
{
    Figures f;
    f.persons = persons;
    MonthsFixture fx;
    seed(fx, persons);
    fx.openMonth(1, 2, 2013, [](TNowyMiesiac *w) { MonthsFixture::typePrices(w); });
    if (fx.boxes->lastText() != QStringLiteral("Zakończono naliczanie.")) {
        std::fprintf(stderr, "February was not charged: %s\n", qPrintable(fx.boxes->lastText()));
        std::exit(1);
    }
    februaryActivity(fx);

    QElapsedTimer t;
    t.start();
    fx.openMonth(1, 3, 2013);
    f.openMs = t.nsecsElapsed() / 1e6;
    if (fx.boxes->lastText() != QStringLiteral("Zakończono naliczanie.")) {
        std::fprintf(stderr, "March was not charged: %s\n", qPrintable(fx.boxes->lastText()));
        std::exit(1);
    }
    Query q(&DB->IBD, QStringLiteral("count"));
    f.plans = count(q, QStringLiteral("SELECT COUNT(*) FROM DZIECIM WHERE MIESIAC=3"));
    f.charges = count(q, QStringLiteral("SELECT COUNT(*) FROM NALEZNOSC WHERE MIESIAC=3"));
    f.arrears = count(q, QStringLiteral("SELECT COUNT(*) FROM ZALEGLOSC"));
    DB->IBD.commit();
    if (f.charges != persons) {
        std::fprintf(stderr, "March charged %d of %d persons\n", f.charges, persons);
        std::exit(1);
    }
    f.rawMs = baselineMs(f);
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    benchOffscreen();
    QApplication app(argc, argv);
    const QList<int> sizes = benchSizes(argc, argv, {300, 10000});
    for (int persons : sizes) {
        const Figures f = measure(persons);
        std::printf("opening and charging a month: %d persons (%d plans, %d charges, %d arrears records)\n", f.persons,
                    f.plans, f.charges, f.arrears);
        std::printf("  opening            %9.1f ms\n", f.openMs);
        std::printf("  baseline (insert)  %9.1f ms\n", f.rawMs);
        std::printf("  ratio              %9.2f\n", f.openMs / f.rawMs);
    }
    return 0;
}
