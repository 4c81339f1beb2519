// What the month's charge looks back to is read from the few months its persons
// need: every person's charge comes out as from a read of the whole span from
// December two years before, for a person present in the type's previous month,
// one back after a gap, one new, one whose last month belongs to the other
// type, one whose previous month opens the span, one with a departing row
// beside the regular one and one whose previous month has only its departing row.
#include "months/batchinputs.h"
#include "months/lookback.h"
#include "months/monthrows.h"
#include "months/monthstore.h"
#include "scriptedmessages.h"
#include "tempdatabase.h"

#include "data/datamodules.h"

#include <QtTest>

namespace {

void exec(const QStringList &statements)
{
    for (const QString &s : statements)
        DB->IBD.executeImmediate(s);
    DB->IBD.commit();
}

qint64 insert(const QString &sql)
{
    Query q(&DB->IBD, QStringLiteral("insert"));
    q.setSql(sql);
    q.exec();
    const qint64 id = q.value(0, 0).toLongLong();
    DB->IBD.commit();
    return id;
}

QString money(float v) { return QString::number(double(v), 'f', 2); }

// What a charge takes from the look-back, and what it computes of it.
QString describe(const BatchInputs &in, const BatchPerson &person)
{
    const ChargeInput c = batchChargeInput(in, person);
    const auto month = [](const MonthRef &m) { return QStringLiteral("%1/%2").arg(m.MIESIAC).arg(m.ROK); };
    const auto charge = [](const PriorCharge &p) { return p.exists ? money(p.RAZEMPL) : QStringLiteral("-"); };
    const auto paid = [](const QList<Payment> &list) {
        QStringList out;
        for (const Payment &p : list)
            out << money(p.KWOTA);
        return out.join(QLatin1Char('+'));
    };
    const ChargeResult r = batchCharge(c);
    const BatchArrears a = batchArrears(in, person, c, r);
    return QStringList{month(c.months.P), month(c.months.PP), month(c.months.K), c.planP.exists ? "planP" : "-",
                       c.planK.exists ? "planK" : "-", c.writtenOff ? "off" : "on", charge(c.chargeP),
                       charge(c.chargePP), charge(c.chargeK), paid(c.paymentsP), paid(c.paymentsPP),
                       QString::number(c.DNINB), QString::number(c.DNINZ), QString::number(c.DNINSA), money(r.row.ZAL),
                       money(r.row.ODSETKIPL), money(r.row.RAZEMPL), r.arrears.DATA_POWSTANIA.toString(Qt::ISODate),
                       money(r.arrears.KWOTA), money(in.openArrears.value(person.id)),
                       a.insert ? "record" : "-", a.deleteMonthRows ? "delete" : "-"}
        .join(QLatin1Char(' '));
}

// The reads as they were: every plan of the span, every charges row that stands
// for its month and the payments on those.
void readWholeSpan(BatchInputs &in, const QHash<qint64, PersonRow> &persons)
{
    const qint64 lo = qint64(in.C.ROK - 2) * 100 + 12;
    const MonthRef last = monthBefore(in.C);
    const qint64 hi = qint64(last.ROK) * 100 + last.MIESIAC;
    Query q(&DB->IBD, QStringLiteral("span"));
    q.setSql(monthPlanRowMap().selectSql(QStringLiteral("WHERE ROK * 100 + MIESIAC BETWEEN :LO AND :HI ORDER BY ID_DZIECIM")));
    q.setParam(QStringLiteral("LO"), lo);
    q.setParam(QStringLiteral("HI"), hi);
    q.open();
    for (const MonthPlanRow &p : monthPlanRowMap().readAll(q))
        if (persons.contains(p.ID_DZIECI.value_or(0)))
            in.plans[p.ID_DZIECI.value_or(0)].insert({p.MIESIAC.value_or(0), p.ROK.value_or(0)}, planRow(p));
    q.setSql(chargesRowMap().selectSql(QStringLiteral("WHERE ROK * 100 + MIESIAC BETWEEN :LO AND :HI ORDER BY ID_NALEZNOSC")));
    q.setParam(QStringLiteral("LO"), lo);
    q.setParam(QStringLiteral("HI"), hi);
    q.open();
    QMap<QPair<qint64, MonthRef>, QList<ChargesRow>> monthRows;
    for (const ChargesRow &c : chargesRowMap().readAll(q))
        if (persons.contains(c.ID_DZIECI.value_or(0)))
            monthRows[qMakePair(c.ID_DZIECI.value_or(0), MonthRef{c.MIESIAC.value_or(0), c.ROK.value_or(0)})] << c;
    QHash<qint64, QPair<qint64, MonthRef>> regular;
    for (auto it = monthRows.cbegin(); it != monthRows.cend(); ++it)
        if (const auto c = ChargesData::balanceRow(*it, false)) {
            in.charges[it.key().first].insert(it.key().second, priorCharge(*c));
            regular.insert(c->ID_NALEZNOSC, it.key());
        }
    q.setSql(paymentRowMap().selectSql(QStringLiteral("ORDER BY ID_WPLATY")));
    q.open();
    for (const PaymentRow &p : paymentRowMap().readAll(q)) {
        const auto row = regular.constFind(p.ID_NALEZNOSC.value_or(0));
        if (row != regular.cend())
            in.payments[row->first][row->second] << chargePayment(p);
    }
    q.setSql(arrearRowMap().selectSql(QStringLiteral("ORDER BY ID_ZALEGLOSC")));
    q.open();
    for (const ArrearRow &a : arrearRowMap().readAll(q)) {
        const qint64 person = a.ID_DZIECI.value_or(0);
        const long double open = static_cast<long double>(in.openArrears.value(person))
                                 + (a.KWOTA ? a.KWOTA->toLongDouble() : 0)
                                 - (a.KWOTA_UREGULOWANA ? a.KWOTA_UREGULOWANA->toLongDouble() : 0);
        in.openArrears.insert(person, float(open));
        in.arrearsDates[person].insert(a.DATA_POWSTANIA);
    }
    q.close();
    QList<MonthRef> months;
    for (MonthRef m{12, in.C.ROK - 2}; !(in.C < m); m = m.MIESIAC == 12 ? MonthRef{1, m.ROK + 1} : MonthRef{m.MIESIAC + 1, m.ROK})
        months << m;
    in.absences = MonthStore(DB->data()).absences(months);
}

} // namespace

class TestLookBack : public QObject
{
    Q_OBJECT
private slots:
    void sameChargesAsFromTheWholeSpan_data();
    void sameChargesAsFromTheWholeSpan();
    void arrearsWithinTheBill_data();
    void arrearsWithinTheBill();
};

void TestLookBack::arrearsWithinTheBill_data()
{
    QTest::addColumn<float>("unpaid"); // what the earlier month's row leaves unpaid
    QTest::addColumn<float>("open");   // the person's open arrears
    QTest::addColumn<float>("bill");   // what the month's bill asks
    QTest::addColumn<float>("KWOTA");  // recorded; 0 for nothing
    QTest::newRow("unpaid, carried on") << 60.f << 0.f << 310.f << 60.f;
    QTest::newRow("recorded in part") << 60.f << 20.f << 310.f << 40.f;
    // "Z dołu": the month before the previous carried its 60,00 on to the
    // previous one, which was paid; the bill asks only 1,95 of interest.
    QTest::newRow("paid on a later row") << 60.f << 0.f << 1.95f << 1.95f;
    QTest::newRow("paid on a later row, recorded in part") << 60.f << 1.f << 1.95f << 0.95f;
    QTest::newRow("nothing asked") << 60.f << 0.f << 0.f << 0.f;
}

// A run records of an earlier month's debt no more than the bill it writes
// leaves to pay.
void TestLookBack::arrearsWithinTheBill()
{
    QFETCH(float, unpaid);
    QFETCH(float, open);
    QFETCH(float, bill);
    QFETCH(float, KWOTA);
    BatchInputs in;
    in.openArrears.insert(7, open);
    BatchPerson person;
    person.id = 7;
    ChargeInput charge;
    charge.months.P = MonthRef{3, 2013};
    ChargeResult result;
    result.arrears.KWOTA = unpaid;
    result.arrears.DATA_POWSTANIA = QDate(2013, 2, 10);
    result.row.RAZEMPL = bill;
    const BatchArrears a = batchArrears(in, person, charge, result);
    QCOMPARE(a.insert, KWOTA > 0);
    if (a.insert)
        QCOMPARE(qRound(a.KWOTA * 100), qRound(KWOTA * 100));
}

void TestLookBack::sameChargesAsFromTheWholeSpan_data()
{
    QTest::addColumn<bool>("chargeCurrentMonth");
    QTest::newRow("previous month charged") << false;
    QTest::newRow("current month charged") << true;
}

void TestLookBack::sameChargesAsFromTheWholeSpan()
{
    QFETCH(bool, chargeCurrentMonth);
    TempDatabase tdb;
    ScriptedMessages boxes;
    const qint64 motylki = insert("INSERT INTO GRUPA (NAZWA, TYP, ARCH, US) VALUES ('Motylki', 1, 0, 0) RETURNING ID_GRUPA");
    const qint64 maluchy = insert("INSERT INTO GRUPA (NAZWA, TYP, ARCH, US) VALUES ('Maluchy', 2, 0, 0) RETURNING ID_GRUPA");
    QHash<QString, qint64> id;
    for (const char *name : {"Stala", "Powrot", "Nowa", "Przeniesiona", "Odchodzi", "Dawna", "Wypisana"})
        id.insert(QString::fromLatin1(name),
                  insert(QStringLiteral("INSERT INTO DZIECI (ID_GRUPA, IMIE, NAZWISKO, ARCH, US) VALUES (%1, 'A', '%2', 0, 0) "
                                        "RETURNING ID_DZIECI")
                             .arg(motylki)
                             .arg(QString::fromLatin1(name))));
    const qint64 other = insert(QStringLiteral("INSERT INTO DZIECI (ID_GRUPA, IMIE, NAZWISKO, ARCH, US) VALUES (%1, 'B', "
                                               "'Maluch', 0, 0) RETURNING ID_DZIECI").arg(maluchy));

    // The kindergarten's months: December 2011 and January 2012 long ago, then
    // November 2012, January and February 2013; December 2012 is the nursery's alone.
    QStringList rows;
    const QString month = QStringLiteral("INSERT INTO MIESIACP (MIESIAC, ROK, TYPG, OPLATASTALA, MINH, S1, S2, O, P, K, "
                                         "ZWROTWYZ, NALICZANIE, ODSETKI, TYPODS, DATAPL, DNI, ODLSTAL, DODDNI, STALAGODZ) "
                                         "VALUES (%1, %2, %3, 250, 5, 2, 1.5, 5, 1.5, 4, 100, 'TAK', 0.05, 1, '%2-%1-10', "
                                         "20, 0, 0, '0')");
    for (const auto &m : QList<QList<int>>{{12, 2011, 1}, {1, 2012, 1}, {11, 2012, 1}, {12, 2012, 2}, {1, 2013, 1},
                                           {2, 2013, 1}, {3, 2013, 1}})
        rows << month.arg(m[0]).arg(m[1]).arg(m[2]);
    const auto plan = [&](const QString &who, int m, int y) {
        rows << QStringLiteral("INSERT INTO DZIECIM (ID_DZIECI, MIESIAC, ROK, ODPIS, ZYWIENIE, ZYWIENIEOD, ZYWIENIEDO, "
                               "ZYWIENIEDOB, S1, O, P, GODZINY, PROCOPSTAL, PROCOPZYW, KWSTALEJD) VALUES (%1, %2, %3, 0, 1, "
                               "'2011-09-01', '2014-06-30', 1, 1, 1, 1, 8, 100, 100, 1)")
                    .arg(who == "Maluch" ? other : id.value(who))
                    .arg(m)
                    .arg(y);
    };
    // A charges row of the month and a payment on it short of its total by `short_`.
    const auto charged = [&](const QString &who, int m, int y, int total, int short_, int odch = 0) {
        rows << QStringLiteral("INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, ODCH, STALAPL, WYZPL, DOD, ZAL, "
                               "ODSETKIPL, RAZEMPL, WPLATA, DATAPL) VALUES (%1, %2, %3, %4, 250, %5, 0, 0, 0, %6, 0, "
                               "'%3-%2-10')")
                    .arg(id.value(who))
                    .arg(m)
                    .arg(y)
                    .arg(odch)
                    .arg(total - 250)
                    .arg(total);
        if (short_ >= 0)
            rows << QStringLiteral("INSERT INTO WPLATY (ID_NALEZNOSC, KWOTA, DATA, DNI, ODSETKI, WPLATASTALA) SELECT "
                                   "MAX(ID_NALEZNOSC), %1, '%2-%3-20', 10, 1.25, 250 FROM NALEZNOSC")
                        .arg(total - short_)
                        .arg(y)
                        .arg(m);
    };
    const auto absent = [&](const QString &who, int m, int y, int days) {
        rows << QStringLiteral("INSERT INTO OBECNOSCR (ID_DZIECI, MIESIAC, ROK, NIEOBECNOSC, ODLICZENIE, ODLICZENIES) "
                               "VALUES (%1, %2, %3, %4, %4, %4)")
                    .arg(id.value(who))
                    .arg(m)
                    .arg(y)
                    .arg(days);
    };
    // A month with the person's plan and charges row.
    const auto charge = [&](const QString &who, int m, int y, int total, int short_) {
        plan(who, m, y);
        charged(who, m, y, total, short_);
    };
    charge("Stala", 1, 2013, 400, 0);
    charge("Stala", 2, 2013, 410, 20);
    absent("Stala", 2, 2013, 3);
    absent("Stala", 3, 2013, 2);
    charge("Powrot", 11, 2012, 380, 0);
    charge("Powrot", 1, 2013, 390, 45);
    absent("Powrot", 1, 2013, 4);
    charge("Przeniesiona", 12, 2012, 500, -1);
    charge("Przeniesiona", 2, 2013, 420, 5);
    charge("Odchodzi", 1, 2013, 400, 0);
    charge("Odchodzi", 2, 2013, 400, 30);
    charged("Odchodzi", 2, 2013, 900, 0, 1);
    // Left in February: only the departing row, 20,00 short; January's
    // departing row was written before its regular one.
    plan("Wypisana", 1, 2013);
    charged("Wypisana", 1, 2013, 700, 0, 1);
    charged("Wypisana", 1, 2013, 390, 15);
    plan("Wypisana", 2, 2013);
    charged("Wypisana", 2, 2013, 420, 20, 1);
    charge("Dawna", 12, 2011, 300, 100);
    charge("Dawna", 1, 2012, 310, 10);
    absent("Dawna", 1, 2012, 1);
    plan("Maluch", 2, 2013);
    // Arrears records: settled, open, overpaid, one without its settled part,
    // and two on the due dates a charge of March records on.
    const auto arrear = [&](const QString &who, const char *amount, const char *settled, const char *arisen) {
        rows << QStringLiteral("INSERT INTO ZALEGLOSC (ID_DZIECI, ID_MIESIACP, ID_WPLATY, KWOTA, KWOTA_UREGULOWANA, "
                               "DATA_POWSTANIA) VALUES (%1, 0, 0, %2, %3, '%4')")
                    .arg(id.value(who))
                    .arg(QString::fromLatin1(amount), QString::fromLatin1(settled), QString::fromLatin1(arisen));
    };
    arrear("Stala", "100", "100", "2012-05-10");
    arrear("Stala", "30", "10", "2013-01-10");
    arrear("Stala", "20", "0", "2013-02-10");
    arrear("Powrot", "45", "0", "2013-01-10");
    arrear("Dawna", "10", "15", "2011-12-10");
    arrear("Przeniesiona", "25", "NULL", "2012-11-10");
    for (const char *who : {"Stala", "Powrot", "Nowa", "Przeniesiona", "Odchodzi", "Dawna", "Wypisana"})
        plan(QString::fromLatin1(who), 3, 2013);
    exec(rows);

    DataModules &data = DB->data();
    BatchInputs base;
    base.settings.chargeCurrentMonth = chargeCurrentMonth;
    base.absenceMode = 2;
    base.C = {3, 2013};
    for (const BillingMonthRow &m : data.months().monthsOfType(GroupType::Kindergarten))
        base.months.insert({m.MIESIAC.value_or(0), m.ROK.value_or(0)}, chargeMonthRow(monthParams(m)));
    QHash<qint64, PersonRow> persons;
    for (const PersonRow &p : data.persons().personsOfType(1))
        persons.insert(p.ID_DZIECI, p);
    for (const MonthPlanRow &p : data.months().monthPlans(3, 2013))
        if (persons.contains(p.ID_DZIECI.value_or(0)))
            base.persons << BatchPerson{p.ID_DZIECI.value_or(0), QString(), planRow(p), activitySlots(p)};
    QCOMPARE(base.persons.size(), 7);

    BatchInputs whole = base;
    readWholeSpan(whole, persons);
    BatchInputs lookBack = base;
    MonthStore store(DB->data());
    readLookBack(lookBack, QSet<qint64>(persons.keyBegin(), persons.keyEnd()),
                 [&](const MonthRef &m) { return data.months().monthPlans(m.MIESIAC, m.ROK); }, store);

    for (const BatchPerson &p : base.persons)
        QCOMPARE(describe(lookBack, p), describe(whole, p));
    // The person present throughout is read from the type's previous month and
    // the one before; the person back after a gap from every month of the span.
    const auto monthsOf = [&](const char *who) {
        QStringList out;
        for (const MonthRef &m : lookBack.plans.value(id.value(QString::fromLatin1(who))).keys())
            out << QStringLiteral("%1/%2").arg(m.MIESIAC).arg(m.ROK);
        return out;
    };
    QCOMPARE(monthsOf("Stala"), (QStringList{"1/2013", "2/2013"}));
    // February's departing row with its payment, January's regular row.
    const qint64 wypisana = id.value(QStringLiteral("Wypisana"));
    QCOMPARE(lookBack.charges.value(wypisana).value({2, 2013}).RAZEMPL, 420.f);
    QCOMPARE(lookBack.payments.value(wypisana).value({2, 2013}).size(), 1);
    QCOMPARE(lookBack.charges.value(wypisana).value({1, 2013}).RAZEMPL, 390.f);
    QCOMPARE(monthsOf("Powrot"), (QStringList{"11/2012", "1/2013"}));
    QCOMPARE(describe(lookBack, base.persons.at(1)).section(QLatin1Char(' '), 0, 2),
             chargeCurrentMonth ? QStringLiteral("1/2013 12/2012 3/2013") : QStringLiteral("1/2013 12/2012 1/2013"));
}

QTEST_MAIN(TestLookBack)
#include "test_lookback.moc"
