#include "chargefixture.h"

#include <QtTest>

struct MealFigures
{
    float WYZYW, BIEZ, WYZKOR, WYZNB, WYZPL, ZOBIAD, ZALL;
};
Q_DECLARE_METATYPE(MealFigures)

class TestMeals : public QObject
{
    Q_OBJECT
private slots:
    void meals_data();
    void meals();
    void refundParts();
};

void TestMeals::meals_data()
{
    QTest::addColumn<ChargeInput>("in");
    QTest::addColumn<int>("days");
    QTest::addColumn<MealFigures>("win");
    QTest::addColumn<MealFigures>("bat");

    // 8.50 a day over March's 21 working days.
    ChargeInput in = childWithMeals();
    QTest::newRow("all month") << in << 21
        << MealFigures{178.5f, 178.5f, 178.5f, 0, 178.5f, 0, 0}
        << MealFigures{178.5f, 178.5f, 178.5f, 0, 178.5f, 0, 0};

    in.DNINZ = 3;
    QTest::newRow("3 days of February refunded") << in << 21
        << MealFigures{178.5f, 178.5f, 178.5f, 25.5f, 153.f, 0, 0}
        << MealFigures{178.5f, 178.5f, 178.5f, 25.5f, 153.f, 0, 0};

    in = childWithMeals();
    in.mealPeriod = {QDate(2013, 2, 10), QDate(2013, 4, 20), false};
    QTest::newRow("meal period spanning months") << in << 21
        << MealFigures{178.5f, 178.5f, 178.5f, 0, 178.5f, 0, 0}
        << MealFigures{178.5f, 178.5f, 178.5f, 0, 178.5f, 0, 0};
    in.mealPeriod = {QDate(2013, 2, 10), QDate(2013, 2, 20), false};
    QTest::newRow("meal period over in February") << in << 0
        << MealFigures{0, 0, 0, 0, 0, 0, 0}
        << MealFigures{0, 0, 0, 0, 0, 0, 0};

    in = childWithMeals();
    in.planC.ZALL = 50;
    QTest::newRow("half the day exempted") << in << 21
        << MealFigures{178.5f, 178.5f, 89.25f, 0, 89.25f, 0, 89.25f}
        << MealFigures{178.5f, 178.5f, 89.25f, 0, 89.25f, 0, 89.25f};

    in = childWithMeals();
    in.monthC.DODDNI = 1;
    in.weekendWorkDays = 1;
    QTest::newRow("a Saturday worked") << in << 22
        << MealFigures{187.f, 187.f, 187.f, 0, 187.f, 0, 0}
        << MealFigures{187.f, 187.f, 187.f, 0, 187.f, 0, 0};

    // No meals this month, but 3 meal days of February to refund.
    in = childWithMeals();
    in.planC.ZYWIENIE = 0;
    in.DNINZ = 3;
    QTest::newRow("no meals, refund of February") << in << 0
        << MealFigures{0, 0, 0, 25.5f, -25.5f, 0, 0}
        << MealFigures{0, 0, 0, 25.5f, -25.5f, 0, 0};

    // Meals this month, none in February: its deducted days refund nothing.
    in = childWithMeals();
    in.planK.ZYWIENIE = 0;
    in.DNINZ = 3;
    QTest::newRow("no meals in the counted month") << in << 21
        << MealFigures{178.5f, 178.5f, 178.5f, 0, 178.5f, 0, 0}
        << MealFigures{178.5f, 178.5f, 178.5f, 0, 178.5f, 0, 0};

    // A person who left in February: no meals charged, the meal days still
    // counted; the window keeps the meals' value in WYZYW, the batch run does not.
    in = childWithMeals();
    in.writtenOff = true;
    in.DNINZ = 3;
    QTest::newRow("written off") << in << 21
        << MealFigures{178.5f, 0, 0, 25.5f, -25.5f, 0, 0}
        << MealFigures{0, 0, 0, 25.5f, -25.5f, 0, 0};

    // "Z dołu": the window refunds this month's corrected charge per meal day.
    in = childWithMeals();
    in.settings.chargeCurrentMonth = true;
    in.months = chargeMonths({3, 2013}, {{2, 2013}, {3, 2013}}, true, false);
    in.planC.PROCOPZYW = 50;
    in.planK = in.planC;
    in.monthK = in.monthC;
    in.monthInterest = in.monthC;
    in.DNINZ = 3;
    QTest::newRow("this month's refund at half the charge") << in << 21
        << MealFigures{178.5f, 178.5f, 89.25f, 12.75f, 76.5f, 0, 0}
        << MealFigures{178.5f, 178.5f, 89.25f, 12.75f, 76.5f, 0, 0};

    // The rules that differ on purpose.
    // The window refunds at the counted month's meal percent, the batch run at this month's.
    in = childWithMeals();
    in.planC.PROCOPZYW = 50;
    in.DNINZ = 3;
    QTest::newRow("refund percent of K versus C") << in << 21
        << MealFigures{178.5f, 178.5f, 89.25f, 25.5f, 63.75f, 0, 0}
        << MealFigures{178.5f, 178.5f, 89.25f, 12.75f, 76.5f, 0, 0};

    // Dinner at 5.10 with a third exempted, 1.683 a day: the batch run rounds
    // the day's rate and the day's exemption first.
    in = childWithMeals();
    in.monthC.O = 5.1f;
    in.planC.ZOBIAD = 33;
    QTest::newRow("dinner exemption per day versus per month") << in << 21
        << MealFigures{180.6f, 180.6f, 145.26f, 0, 145.26f, 35.34f, 0}
        << MealFigures{180.6f, 180.6f, 145.32f, 0, 145.32f, 35.28f, 0};

    // Employees pay 3.00 a day for preparing the meals.
    in = childWithMeals();
    in.settings.groupType = -1;
    in.monthC.ZWROTWYZ = 3;
    in.monthP.ZWROTWYZ = 3;
    in.monthK.ZWROTWYZ = 3;
    in.monthInterest.ZWROTWYZ = 3;
    in.DNINZ = 2;
    QTest::newRow("employee: preparation cost in the day's rate") << in << 21
        << MealFigures{178.5f, 241.5f, 241.5f, 23.f, 218.5f, 0, 0}
        << MealFigures{241.5f, 241.5f, 241.5f, 23.f, 218.5f, 0, 0};

    // The window takes the refund percent from the interest month, the batch run from K.
    in = childWithMeals();
    in.settings.interestCurrentMonth = true;
    in.months = chargeMonths({3, 2013}, {{2, 2013}, {3, 2013}}, false, true);
    in.monthC.ZWROTWYZ = 80;
    in.monthInterest = in.monthC;
    in.DNINZ = 3;
    QTest::newRow("refund percent of the interest month") << in << 21
        << MealFigures{178.5f, 178.5f, 178.5f, 20.4f, 158.1f, 0, 0}
        << MealFigures{178.5f, 178.5f, 178.5f, 25.5f, 153.f, 0, 0};

    // Only the window adds the meal increase; both take off the other exemption.
    in = childWithMeals();
    in.planC.WYZZW = 10;
    in.planC.ZWOLWYZ = 5;
    QTest::newRow("increase and other exemption") << in << 21
        << MealFigures{178.5f, 178.5f, 178.5f, 0, 183.5f, 0, 0}
        << MealFigures{178.5f, 178.5f, 178.5f, 0, 173.5f, 0, 0};
}

void TestMeals::meals()
{
    QFETCH(ChargeInput, in);
    QFETCH(int, days);
    QFETCH(MealFigures, win);
    QFETCH(MealFigures, bat);
    const Meals w = windowMeals(in);
    QCOMPARE(w.DNIZYW, days);
    QCOMPARE(w.WYZYW, win.WYZYW);
    QCOMPARE(w.BIEZ, win.BIEZ);
    QCOMPARE(w.WYZKOR, win.WYZKOR);
    QCOMPARE(w.WYZNB, win.WYZNB);
    QCOMPARE(w.WYZPL, win.WYZPL);
    QCOMPARE(w.ZOBIAD, win.ZOBIAD);
    QCOMPARE(w.ZALL, win.ZALL);
    const Meals b = batchMeals(in);
    QCOMPARE(b.DNIZYW, in.planC.ZYWIENIE == 1 ? days : 0);
    QCOMPARE(b.WYZYW, bat.WYZYW);
    QCOMPARE(b.BIEZ, bat.BIEZ);
    QCOMPARE(b.WYZKOR, bat.WYZKOR);
    QCOMPARE(b.WYZNB, bat.WYZNB);
    QCOMPARE(b.WYZPL, bat.WYZPL);
    QCOMPARE(b.ZOBIAD, bat.ZOBIAD);
    QCOMPARE(b.ZALL, bat.ZALL);
}

void TestMeals::refundParts()
{
    // February's plan exempted half of dinner and a fifth of the day; 4 days
    // refunded at 8.50 with dinner at 5.00.
    ChargeInput in = childWithMeals();
    in.planK.ZOBIAD = 50;
    in.planK.ZALL = 20;
    in.DNINZ = 4;
    // Refund base: 4 x (2.00 + 2.50 + 1.50) = 24.00 plus 10.00 for the dinner;
    // the whole-day part is a fifth of 34.00.
    const Meals w = windowMeals(in);
    QCOMPARE(w.ODPISOPS, 10.f + 6.8f);
    QCOMPARE(w.WYZNB, 27.2f);
    QCOMPARE(w.ZALL, -6.8f);
    QCOMPARE(w.ZOBIAD, -10.f);
    const Meals b = batchMeals(in);
    QCOMPARE(b.ODPISOPS, 10.f + 6.8f);
    // The batch run also leaves the dinner part out of the refund.
    QCOMPARE(b.WYZNB, 17.2f);
    QCOMPARE(b.ZALL, -6.8f);
    QCOMPARE(b.ZOBIAD, -10.f);
}

QTEST_GUILESS_MAIN(TestMeals)
#include "test_meals.moc"
