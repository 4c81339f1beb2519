/*
 * Seeds one database with a month whose amounts agree with each other, and opens windows on it
 * under a fixed date. The constructor works from the general to the particular: groups, months,
 * the activity catalogue, then people with their plans, charges and payments, since each step
 * needs ids from the ones before. Tests open a window with open(), act on it and collect its
 * printouts with takePreviews(). The ids kept as members let them name the seeded rows in their
 * expectations.
 */
#pragma once
// The month the summary tests share: March 2026 with two kindergarten groups,
// a nursery group and the employees (whose meal preparation is an amount per
// meal day rather than a percent), with meals, absence deductions, payments,
// a departing settlement and additional activities taken for one or more hours.
#include "scriptedmessages.h"
#include "seed.h"
#include "tempdatabase.h"
#include "testmain.h"
#include "testsql.h"
#include "fixedtoday.h"
#include "otherworkstation.h"

#include "db/connection.h"
#include "db/query.h"
#include "ui/reportpreview.h"

#include <QApplication>
#include <QtTest>

// The members are built in the order of their declaration, before the constructor's body runs: the
// day is fixed first, and the database exists before Seed is given it. They are destroyed in
// reverse, so the main window goes before the database.
class SummaryFixture
{
public:
    SummaryFixture()
    {
        // Set before any window is opened, so the windows start on the kindergarten.
        settingsInForce().defaultGroupType = GroupType::Kindergarten;
        main.show();
        motylki = seed.group(1, QStringLiteral("Motylki"));
        biedronki = seed.group(1, QStringLiteral("Biedronki"));
        misie = seed.group(2, QStringLiteral("Misie"));
        staff = seed.group(-1, QStringLiteral("Pracownicy"));

        // With 40 percent for food, Nowak's corrected 140,00 gives 56,00 for food, and the other
        // 60 percent of the charged 150,00 gives 90,00 for preparing.
        BillingMonthRow kinder;
        kinder.ZWROTWYZ = amount(QStringLiteral("40")); // percent of the meal charge for food
        // Needed only as the home of the earlier catalogue rows, hence a local variable and not a
        // member.
        const qint64 february1 = seed.month(1, 2, 2026);
        march1 = seed.month(1, 3, 2026, QStringLiteral("0"), kinder);
        BillingMonthRow nursery;
        nursery.ZWROTWYZ = amount(QStringLiteral("50"));
        march2 = seed.month(2, 3, 2026, QStringLiteral("0"), nursery);
        BillingMonthRow employees;
        employees.ZWROTWYZ = amount(QStringLiteral("3,50")); // per meal day
        seed.month(-1, 3, 2026, QStringLiteral("0"), employees);

        // The catalogue: February's copies carry the deductions into March.
        const qint64 febRytmika = activity(1, QStringLiteral("Rytmika"), QStringLiteral("100"), february1, 0, 12.5);
        const qint64 febAngielski = activity(1, QStringLiteral("Angielski"), QStringLiteral("70"), february1, 0, 5);
        rytmika = activity(1, QStringLiteral("Rytmika"), QStringLiteral("100"), march1, febRytmika);
        // The fee differs from February's 70, so a figure that took the wrong month's fee would
        // show.
        angielski = activity(1, QStringLiteral("Angielski"), QStringLiteral("80"), march1, febAngielski);
        basen = activity(1, QStringLiteral("Basen"), QStringLiteral("50"), march1, 0, 0, 1); // removed
        plastyka = activity(2, QStringLiteral("Plastyka"), QStringLiteral("40"), march2, 0);

        // Nowak: full fee, two meals, Rytmika for two hours.
        MonthPlanRow p;
        // S1 and O mark the two meals. The activity goes into the first slot as a pair: its
        // catalogue id in ZD1 and the hours in ZD1G.
        p.S1 = 1;
        p.O = 1;
        p.PROCOPZYW = amount(QStringLiteral("100"));
        p.PROCOPSTAL = amount(QStringLiteral("100"));
        p.STALZW = amount(QStringLiteral("0"));
        p.WYZZW = amount(QStringLiteral("2"));
        p.ZWOLWYZ = amount(QStringLiteral("1"));
        p.ZD1 = int(rytmika);
        p.ZD1G = 2;
        nowak = person(biedronki, QStringLiteral("Anna"), QStringLiteral("Nowak"), p);
        // The parts have to agree: 330 - 20 - 10 = 300 for the fixed fee and 140 - 10 = 130 for
        // meals. With interest of 1,50 (0,50 + 1) and activities of 187,50 the total is 619.
        ChargesRow c;
        c.STALAKOR = amount(QStringLiteral("330"));
        c.STALANB = amount(QStringLiteral("20"));
        c.STALAINNE = amount(QStringLiteral("10"));
        c.STALAPL = amount(QStringLiteral("300"));
        c.WYZYW = amount(QStringLiteral("150"));
        c.WYZKOR = amount(QStringLiteral("140"));
        c.WYZNB = amount(QStringLiteral("10"));
        c.WYZPL = amount(QStringLiteral("130"));
        c.BIEZ = amount(QStringLiteral("150"));
        c.ZOBIAD = amount(QStringLiteral("10"));
        c.ZALL = amount(QStringLiteral("5"));
        c.ODPISOPS = amount(QStringLiteral("0"));
        c.ODSETZYW = amount(QStringLiteral("0,50"));
        c.ODSETSTAL = amount(QStringLiteral("1"));
        c.ZYWZAL = amount(QStringLiteral("0"));
        c.STALAZAL = amount(QStringLiteral("0"));
        c.ZAL = amount(QStringLiteral("0"));
        c.DNIZYW = 20;
        c.GOTOWKA = 1;
        c.WPLATA = amount(QStringLiteral("619"));
        c.DATAZAP = QDate(2026, 3, 10);
        c.DOD = amount(QStringLiteral("187,50"));
        const qint64 nowakCharges = seed.charges(nowak, 3, 2026, QStringLiteral("1,50"), QStringLiteral("619"), c);
        // This payment is the one the cash filter finds. It carries NRA and ROKW, unlike the
        // payment that the filter test adds for Kowalski.
        PaymentRow cash;
        cash.NRA = 1;
        cash.ROKW = 2026;
        seed.payment(nowakCharges, QStringLiteral("619"), QDate(2026, 3, 10), cash);

        // Kowalski: half fee, absence deductions, arrears, leaving at the month's
        // end: English in two slots, Rytmika, and the removed Basen.
        MonthPlanRow k;
        // The same activity stands in slots 1 and 4, so a summary has to count it twice, and the
        // removed one in slot 3 lies between valid ones.
        k.S2 = 1;
        k.PROCOPZYW = amount(QStringLiteral("50"));
        k.PROCOPSTAL = amount(QStringLiteral("50"));
        k.STALZW = amount(QStringLiteral("15"));
        k.ZD1 = int(angielski);
        k.ZD1G = 1;
        k.ZD2 = int(rytmika);
        k.ZD2G = 1;
        k.ZD3 = int(basen);
        k.ZD3G = 1;
        k.ZD4 = int(angielski);
        k.ZD4G = 1;
        kowalski = person(motylki, QStringLiteral("Piotr"), QStringLiteral("Kowalski"), k);
        // The total of 449 is 150 + 37,50 + 24 in arrears and 237,50 for activities: 2 * (80 - 5)
        // for Angielski and 100 - 12,50 for Rytmika. The removed Basen adds nothing to it.
        ChargesRow kc;
        kc.STALAKOR = amount(QStringLiteral("165"));
        kc.STALANB = amount(QStringLiteral("15"));
        kc.STALAINNE = amount(QStringLiteral("0"));
        kc.STALAPL = amount(QStringLiteral("150"));
        kc.WYZYW = amount(QStringLiteral("50"));
        kc.WYZKOR = amount(QStringLiteral("45"));
        kc.WYZNB = amount(QStringLiteral("7,50"));
        kc.WYZPL = amount(QStringLiteral("37,50"));
        kc.BIEZ = amount(QStringLiteral("100"));
        kc.ZOBIAD = amount(QStringLiteral("0"));
        kc.ZALL = amount(QStringLiteral("0"));
        kc.ODPISOPS = amount(QStringLiteral("2,50"));
        kc.ODSETZYW = amount(QStringLiteral("0"));
        kc.ODSETSTAL = amount(QStringLiteral("0"));
        kc.ZYWZAL = amount(QStringLiteral("4"));
        kc.STALAZAL = amount(QStringLiteral("20"));
        // The arrears are the sum of the two parts above, 4 + 20.
        kc.ZAL = amount(QStringLiteral("24"));
        kc.GOTOWKA = 2;
        kowalskiCharges = seed.charges(kowalski, 3, 2026, QStringLiteral("0"), QStringLiteral("449"), kc);
        ChargesRow kd; // the departing settlement
        // ODCH tells this row from the regular one of the same person and month. It is negative,
        // so it lowers the sums.
        kd.ODCH = 1;
        kd.STALAKOR = amount(QStringLiteral("-20"));
        kd.STALAPL = amount(QStringLiteral("-20"));
        kd.WYZPL = amount(QStringLiteral("0"));
        kd.WPLATA = amount(QStringLiteral("0"));
        seed.charges(kowalski, 3, 2026, QStringLiteral("0"), QStringLiteral("-20"), kd);

        // Zając (nursery): Plastyka, one hour.
        MonthPlanRow z;
        z.PROCOPZYW = amount(QStringLiteral("100"));
        z.PROCOPSTAL = amount(QStringLiteral("100"));
        z.ZD1 = int(plastyka);
        z.ZD1G = 1;
        zajac = person(misie, QStringLiteral("Ewa"), QStringLiteral("Zając"), z);
        // The total is 200 + 100 + 40, the last being one hour of Plastyka.
        ChargesRow zc;
        zc.WYZYW = amount(QStringLiteral("100"));
        zc.WYZKOR = amount(QStringLiteral("100"));
        zc.STALAKOR = amount(QStringLiteral("200"));
        zc.STALAPL = amount(QStringLiteral("200"));
        zc.WYZPL = amount(QStringLiteral("100"));
        zc.GOTOWKA = 1;
        seed.charges(zajac, 3, 2026, QStringLiteral("0"), QStringLiteral("340"), zc);

        // An employee: 20 meal days at 3,50 for preparing them.
        employee = person(staff, QStringLiteral("Jan"), QStringLiteral("Pracownik"), MonthPlanRow());
        // Of the 100 charged, 20 * 3,50 = 70 is for preparing the meals and 30 is left for food.
        // Without DNIZYW the split could not be worked out.
        ChargesRow ec;
        ec.WYZYW = amount(QStringLiteral("100"));
        ec.WYZKOR = amount(QStringLiteral("100"));
        ec.WYZPL = amount(QStringLiteral("100"));
        ec.DNIZYW = 20;
        seed.charges(employee, 3, 2026, QStringLiteral("0"), QStringLiteral("100"), ec);
    }

    // A catalogue row of a month (0: a standing row of no month).
    qint64 activity(int type, const QString &name, const QString &fee, qint64 monthId, qint64 previous,
                    double deduction = 0, int removed = 0)
    {
        // The new id comes back through RETURNING, so it is read after exec() and before close().
        // The commit makes the row visible to other connections. A previous of 0 means no earlier
        // copy, and removed goes into US.
        Query q(&db.db().IBD, QStringLiteral("seed"));
        q.setSql(QStringLiteral("INSERT INTO ZDODATKOWE (NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, ID_POPRZEDNI, ODPIS) "
                                "VALUES (:NAZWA, :OPLATA, 0, :US, :TYPG, :ID_MP, :ID_P, :ODPIS) RETURNING ID_ZDODATKOWE"));
        q.setParam(QStringLiteral("NAZWA"), name);
        q.setParam(QStringLiteral("OPLATA"), QVariant::fromValue(amount(fee)));
        q.setParam(QStringLiteral("US"), removed);
        q.setParam(QStringLiteral("TYPG"), type);
        q.setParam(QStringLiteral("ID_MP"), monthId);
        q.setParam(QStringLiteral("ID_P"), previous);
        q.setParam(QStringLiteral("ODPIS"), deduction);
        q.exec();
        const qint64 id = q.asInt(QStringLiteral("ID_ZDODATKOWE"));
        q.close();
        db.db().IBD.commit();
        return id;
    }

    // Adds a person to a group together with a plan for March 2026, the month all the charges here
    // belong to.
    qint64 person(qint64 group, const QString &first, const QString &last, const MonthPlanRow &plan)
    {
        const qint64 id = seed.person(group, first, last);
        seed.monthPlan(id, 3, 2026, plan);
        return id;
    }

    // A window as its menu command opens it.
    template <class W>
    W &open()
    {
        // Running the event loop lets the window finish its showing before the test looks at it.
        // The reference is good only until the window is destroyed.
        auto *window = new W;
        main.showAsMdiChild(window);
        QApplication::processEvents();
        return *window;
    }

    // The previews a window has open, newest last; closes them.
    static QVector<ReportDocument> takePreviews(QWidget *window)
    {
        // Only previews below the given window in the object tree are found. findChildren returns
        // a list of its own, so deleting inside the loop does not disturb it. Each document is
        // copied before its preview goes, and a second call finds none of the earlier printouts.
        QVector<ReportDocument> docs;
        for (ReportPreview *p : window->findChildren<ReportPreview *>()) {
            docs.append(p->document());
            p->close();
            delete p;
        }
        return docs;
    }

    FixedToday day{QDate(2026, 4, 2)};
    TempDatabase db;
    TestMain main;
    ScriptedMessages boxes;
    Seed seed{db.db()};
    qint64 motylki = 0, biedronki = 0, misie = 0, staff = 0;
    // The ids of March 2026 for the kindergarten and for the nursery; the numbers in the names are
    // the group types.
    qint64 march1 = 0, march2 = 0;
    qint64 rytmika = 0, angielski = 0, basen = 0, plastyka = 0;
    qint64 nowak = 0, kowalski = 0, zajac = 0, employee = 0;
    // Kowalski's regular charges, not the settlement. They are seeded without a payment, so a test
    // can add the one it needs.
    qint64 kowalskiCharges = 0;
};
