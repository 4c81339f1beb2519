/*
 * Checks the monthly charge as computed by two parallel sets of functions, window and batch, which
 * agree on most figures and differ on purpose-built rows. The tests follow the charge from its
 * parts to the whole: balance and arrears from the previous month, settling of open arrears, the
 * total, the split of the balance between meals and fixed fee, activities, and finally a complete
 * charge through batchCharge and windowCharge. Inputs start from the fixture child and change only
 * what a case needs. Floats go through QCOMPARE, which allows a small relative error, so an
 * expected 0 has to be met exactly.
 */
#include "chargefixture.h"

#include <QtTest>

// Expected figures of one side, filled by position in the tables: balance, interest, then the
// arrears amount. A positive ZAL is money still owed, a negative one an overpayment.
struct BalanceFigures
{
    float ZAL, ODSETKIPL, arrears;
};
// Needed to carry the type through a test table column. ChargeInput is already declared in the
// fixture header, and a second declaration of it would not compile.
Q_DECLARE_METATYPE(BalanceFigures)
Q_DECLARE_METATYPE(PriorCharge)

namespace {

// feePart is the portion of amount that went to the fixed fee, not an addition to it. It matters
// where interest is charged on the fixed fee only; elsewhere it can stay 0.
Payment paid(float amount, float interest = 0, float feePart = 0)
{
    Payment p;
    p.KWOTA = amount;
    p.ODSETKI = interest;
    p.WPLATASTALA = feePart;
    return p;
}

// The total is passed in rather than summed, so a row can hold a total that differs from meals
// plus fee. DATAPL is left unset; a test that checks arrears dates from this row has to set it.
PriorCharge previousRow(float meals, float fee, float total, float mealBalance = 0, float feeBalance = 0)
{
    PriorCharge p;
    p.exists = true;
    p.WYZPL = meals;
    p.STALAPL = fee;
    p.RAZEMPL = total;
    p.ZYWZAL = mealBalance;
    p.STALAZAL = feeBalance;
    return p;
}

} // namespace

class TestBalance : public QObject
{
    Q_OBJECT
private slots:
    void balance_data();
    void balance();
    void shownBalance();
    void arrearsDates();
    void openArrears_data();
    void openArrears();
    void total_data();
    void total();
    void shares_data();
    void shares();
    void splitFixUp();
    void activities_data();
    void activities();
    void wholeCharge();
};

// Each row stores its own copy of the input, so the same variable can be altered for the next row.
// Changes carry over until the variable is rebuilt from kindergartenChild(), which is why a new
// group of settings starts with that call.
void TestBalance::balance_data()
{
    QTest::addColumn<ChargeInput>("in");
    QTest::addColumn<BalanceFigures>("win");
    QTest::addColumn<BalanceFigures>("bat");

    ChargeInput in = kindergartenChild();
    in.paymentsP = {paid(250)};
    QTest::newRow("paid exactly") << in << BalanceFigures{0, 0, 0} << BalanceFigures{0, 0, 0};

    // The balance is the previous total less the sum of its payments: 500 - (300 + 100) = 100.
    in.chargeP.RAZEMPL = 500;
    in.paymentsP = {paid(300), paid(100)};
    QTest::newRow("100.00 of 500.00 unpaid") << in << BalanceFigures{100, 0, 100} << BalanceFigures{100, 0, 100};

    // An overpayment is a negative balance and leaves no arrears.
    in.chargeP.RAZEMPL = 200;
    in.paymentsP = {paid(150), paid(62.3f)};
    // 200 - 212.30 = -12.30. The window sets the arrears amount to 0, while the batch run leaves
    // the negative figure in it; settleOpenArrears() inserts nothing for such an amount.
    QTest::newRow("12.30 overpaid") << in << BalanceFigures{-12.3f, 0, 0} << BalanceFigures{-12.3f, 0, -12.3f};

    in = kindergartenChild();
    in.settings.interestRounding = 2;
    in.paymentsP = {paid(250, 3.47f)};
    QTest::newRow("interest 3.47, paid in full: the batch run keeps the grosze")
        << in << BalanceFigures{0, 3.5f, 0} << BalanceFigures{0, 3.47f, 0};
    // With 50.00 still owed the batch run rounds the interest to 3.50 as the window does; only the
    // row paid in full kept 3.47.
    in.paymentsP = {paid(200, 3.47f)};
    QTest::newRow("interest 3.47, underpaid") << in << BalanceFigures{50, 3.5f, 50} << BalanceFigures{50, 3.5f, 50};

    in = kindergartenChild();
    // The value carries a trailing blank, and the batch run is still expected to charge no
    // interest for it.
    in.monthP.NALICZANIE = QStringLiteral("NIE ");
    in.paymentsP = {paid(250, 3.47f)};
    QTest::newRow("no interest in February: only the window charges it")
        << in << BalanceFigures{0, 3.47f, 0} << BalanceFigures{0, 0, 0};

    in = kindergartenChild();
    in.settings.interestCurrentMonth = true;
    in.paymentsP = {paid(250, 3.47f)};
    // With this setting the window takes the 2.00 from March's payment and ignores the 3.47 from
    // February's. March's 100.00 does not enter the balance, which stays 250 - 250 = 0.
    in.paymentsC = {paid(100, 2.f)};
    QTest::newRow("interest of this month's payments")
        << in << BalanceFigures{0, 2.f, 0} << BalanceFigures{0, 0, 0};

    in = kindergartenChild();
    in.settings.interestFixedFeeOnly = true;
    // The balance counts whole payments, 180 - 150 = 30, but the arrears count only the fee parts
    // against the fee, 100 - (50 + 30) = 20.
    in.chargeP = previousRow(80, 100, 180);
    in.paymentsP = {paid(100, 0, 50), paid(50, 0, 30)};
    QTest::newRow("fixed fee only: 50.00 and 30.00 of 100.00")
        << in << BalanceFigures{30, 0, 20} << BalanceFigures{30, 0, 20};
    in.paymentsP.clear();
    QTest::newRow("fixed fee only, nothing paid")
        << in << BalanceFigures{180, 0, 100} << BalanceFigures{180, 0, 100};

    // "Z dołu": the arrears come from the month before the previous one.
    in = kindergartenChild();
    in.settings.chargeCurrentMonth = true;
    in.settings.interestFixedFeeOnly = true;
    // February is paid in full, so ZAL is 0 in this group and any arrears can only come from
    // chargePP and paymentsPP.
    in.paymentsP = {paid(250)};
    in.chargePP = previousRow(50, 100, 150);
    in.paymentsPP = {paid(80, 0, 60), paid(70, 0, 40)};
    QTest::newRow("Z dołu: January's fee paid with 60.00 and 40.00")
        << in << BalanceFigures{0, 0, 0} << BalanceFigures{0, 0, 0};
    // Without the fixed-fee limit the whole January total counts: 150 - 100 = 50, and 150 once the
    // payments are cleared.
    in.settings.interestFixedFeeOnly = false;
    in.paymentsPP = {paid(100)};
    QTest::newRow("Z dołu: January 50.00 short") << in << BalanceFigures{0, 0, 50} << BalanceFigures{0, 0, 50};
    in.paymentsPP.clear();
    QTest::newRow("Z dołu: January unpaid") << in << BalanceFigures{0, 0, 150} << BalanceFigures{0, 0, 150};

    in = kindergartenChild();
    // March is the only month charged and counted, and the February rows are reset to match, so
    // there is nothing to carry over.
    in.months = chargeMonths({3, 2013}, {{3, 2013}}, false, false);
    in.monthP = MonthRow();
    in.chargeP = PriorCharge();
    QTest::newRow("no previous month") << in << BalanceFigures{0, 0, 0} << BalanceFigures{0, 0, 0};
}

void TestBalance::balance()
{
    QFETCH(ChargeInput, in);
    QFETCH(BalanceFigures, win);
    QFETCH(BalanceFigures, bat);
    const Balance w = windowBalance(in);
    QCOMPARE(w.ZAL, win.ZAL);
    QCOMPARE(w.ODSETKIPL, win.ODSETKIPL);
    QCOMPARE(w.arrears.KWOTA, win.arrears);
    const Balance b = batchBalance(in);
    QCOMPARE(b.ZAL, bat.ZAL);
    QCOMPARE(b.ODSETKIPL, bat.ODSETKIPL);
    QCOMPARE(b.arrears.KWOTA, bat.arrears);
    // The batch balance also reports an overpayment as a positive amount, 12.30 for a ZAL of
    // -12.30, and 0 when money is owed or the balance is even.
    QCOMPARE(b.overpayment, bat.ZAL < 0 ? -bat.ZAL : 0.f);
}

void TestBalance::shownBalance()
{
    ChargeInput in = kindergartenChild();
    in.chargeP.RAZEMPL = 500;
    in.paymentsP = {paid(300), paid(100)};
    Balance w = windowBalance(in);
    QCOMPARE(w.underpaymentText, QStringLiteral("100,00"));
    // The side that does not apply is shown differently: an underpaid balance shows the
    // overpayment as "0", an overpaid one shows the underpayment as "0,00".
    QCOMPARE(w.overpaymentText, QStringLiteral("0"));
    in.paymentsP = {paid(300), paid(220)};
    w = windowBalance(in);
    QCOMPARE(w.underpaymentText, QStringLiteral("0,00"));
    QCOMPARE(w.overpaymentText, QStringLiteral("20,00"));
    QCOMPARE(w.ZAL, -20.f);
}

void TestBalance::arrearsDates()
{
    ChargeInput in = kindergartenChild();
    in.chargeP.RAZEMPL = 300;
    QCOMPARE(windowBalance(in).arrears.DATA_POWSTANIA, QDate(2013, 2, 10));
    QCOMPARE(batchBalance(in).arrears.DATA_POWSTANIA, QDate(2013, 2, 10));
    // Charging the current month moves the source of the date one month back, from monthP to
    // monthPP.
    in.settings.chargeCurrentMonth = true;
    QCOMPARE(windowBalance(in).arrears.DATA_POWSTANIA, QDate(2013, 1, 10));
    QCOMPARE(batchBalance(in).arrears.DATA_POWSTANIA, QDate(2013, 1, 10));
    in.monthPP = MonthRow();
    // Without a January month row the date falls back to 1 January 2000. chargePP is not filled in
    // here either, so it offers no due date.
    QCOMPARE(batchBalance(in).arrears.DATA_POWSTANIA, QDate(2000, 1, 1));

    // February's month row of the type is missing (the person changed type):
    // the window records nothing, the batch run dates the arrears by the due
    // date on February's charges row.
    in = kindergartenChild();
    in.chargeP.RAZEMPL = 300;
    in.paymentsP = {paid(250)};
    in.monthP = MonthRow();
    QCOMPARE(windowBalance(in).arrears.KWOTA, 0.f);
    QCOMPARE(windowBalance(in).arrears.DATA_POWSTANIA, QDate(2000, 1, 1));
    const Balance b = batchBalance(in);
    QCOMPARE(b.arrears.KWOTA, 50.f);
    QCOMPARE(b.arrears.DATA_POWSTANIA, QDate(2013, 2, 10));
    QCOMPARE(b.ODSETKIPL, 0.f);
}

void TestBalance::openArrears_data()
{
    QTest::addColumn<float>("amount");
    QTest::addColumn<float>("open");
    QTest::addColumn<bool>("deleteRows");
    QTest::addColumn<float>("left");
    QTest::addColumn<bool>("insert");
    // An amount of exactly 0 asks for the month's rows to be deleted, whatever is open. What is
    // left is the amount less the open arrears, 0 - 30 = -30 in the next row, and a new row is
    // inserted only when that is above 0.
    QTest::newRow("nothing owed") << 0.f << 0.f << true << 0.f << false;
    QTest::newRow("nothing owed, older arrears open") << 0.f << 30.f << true << -30.f << false;
    QTest::newRow("owed, nothing open") << 50.f << 0.f << false << 50.f << true;
    QTest::newRow("owed, part already recorded") << 50.f << 20.f << false << 30.f << true;
    QTest::newRow("owed, all already recorded") << 50.f << 50.f << false << 0.f << false;
    // An overpayment is not the same as owing nothing: the month's rows are kept and nothing is
    // inserted.
    QTest::newRow("overpaid") << -12.3f << 0.f << false << -12.3f << false;
}

void TestBalance::openArrears()
{
    QFETCH(float, amount);
    QFETCH(float, open);
    QFETCH(bool, deleteRows);
    QFETCH(float, left);
    QFETCH(bool, insert);
    const ArrearsDecision d = settleOpenArrears(amount, open);
    QCOMPARE(d.deleteMonthRows, deleteRows);
    QCOMPARE(d.KWOTA, left);
    QCOMPARE(d.insert, insert);
}

void TestBalance::total_data()
{
    QTest::addColumn<float>("fee");
    QTest::addColumn<float>("meals");
    QTest::addColumn<float>("activities");
    QTest::addColumn<float>("interest");
    QTest::addColumn<float>("previousTotal");
    QTest::addColumn<float>("paidBefore");
    QTest::addColumn<float>("increase");
    QTest::addColumn<float>("win");
    QTest::addColumn<float>("bat");
    // The parts add up to 250 + 178.50 + 27.50 + 3.50 = 459.50. The previous total less paidBefore
    // is then added as the balance, giving 559.50 for 100.00 owed and 447.20 for 12.30 overpaid.
    QTest::newRow("no balance") << 250.f << 178.5f << 27.5f << 3.5f << 400.f << 400.f << 0.f << 459.5f << 459.5f;
    QTest::newRow("100.00 unpaid") << 250.f << 178.5f << 27.5f << 3.5f << 500.f << 400.f << 0.f << 559.5f << 559.5f;
    QTest::newRow("12.30 overpaid") << 250.f << 178.5f << 27.5f << 3.5f << 200.f << 212.3f << 0.f << 447.2f << 447.2f;
    QTest::newRow("a refund") << -50.f << -25.5f << 0.f << 0.f << 0.f << 0.f << 0.f << -75.5f << -75.5f;
    // Only windowTotal takes an increase, so the batch figure is lower by the 10.00.
    QTest::newRow("the window's increase") << 250.f << 178.5f << 0.f << 0.f << 0.f << 0.f << 10.f << 438.5f << 428.5f;
    // 455.995 less an overpayment of 2.93: the window rounds the parts to
    // 455.99 first, the batch run rounds 453.065 once.
    QTest::newRow("one rounding versus two") << 250.f << 178.5f << 27.495f << 0.f << 400.f << 402.93f << 0.f
                                             << 453.06f << 453.07f;
}

void TestBalance::total()
{
    QFETCH(float, fee);
    QFETCH(float, meals);
    QFETCH(float, activities);
    QFETCH(float, interest);
    QFETCH(float, previousTotal);
    QFETCH(float, paidBefore);
    QFETCH(float, increase);
    QFETCH(float, win);
    QFETCH(float, bat);
    ChargeInput in = kindergartenChild();
    in.chargeP.RAZEMPL = previousTotal;
    // Interest and balance are not handed to the totals directly; they pass through
    // windowBalance() and batchBalance(), so an error there shows up here too.
    in.paymentsP = {paid(paidBefore, interest)};
    FixedFee f;
    f.STALAPL = fee;
    Meals m;
    m.WYZPL = meals;
    QCOMPARE(windowTotal(f, m, activities, increase, windowBalance(in)), win);
    QCOMPARE(batchTotal(f, m, activities, batchBalance(in)), bat);
}

void TestBalance::shares_data()
{
    QTest::addColumn<PriorCharge>("previous");
    QTest::addColumn<float>("ZAL");
    QTest::addColumn<float>("interest");
    QTest::addColumn<float>("winMeal");
    QTest::addColumn<float>("batMeal");
    QTest::addColumn<float>("ZYWZAL");
    QTest::addColumn<float>("STALAZAL");
    QTest::addColumn<float>("ODSETZYW");
    QTest::addColumn<float>("ODSETSTAL");
    // The meal share is meals over the previous total, 150 / 400 = 0.375. It splits the balance
    // into 15 and 25 and the interest into 3.75 and 6.25.
    QTest::newRow("150/250, 40.00 unpaid") << previousRow(150, 250, 400) << 40.f << 10.f
                                           << 0.375f << 0.375f << 15.f << 25.f << 3.75f << 6.25f;
    QTest::newRow("150/250, 40.00 overpaid") << previousRow(150, 250, 400) << -40.f << 0.f
                                             << 0.375f << 0.375f << -15.f << -25.f << 0.f << 0.f;
    // With no total to divide by, the meal share is 0 and the fixed fee takes the whole balance
    // and interest.
    QTest::newRow("previous total 0") << previousRow(0, 0, 0) << 40.f << 10.f
                                      << 0.f << 0.f << 0.f << 40.f << 0.f << 10.f;
    QTest::newRow("no previous row") << PriorCharge() << 40.f << 10.f
                                     << 0.f << 0.f << 0.f << 40.f << 0.f << 10.f;
    QTest::newRow("a third for meals") << previousRow(100, 200, 300) << 30.f << 0.3f
                                       << 1.f / 3 << 1.f / 3 << 10.f << 20.f << 0.1f << 0.2f;
}

void TestBalance::shares()
{
    QFETCH(PriorCharge, previous);
    QFETCH(float, ZAL);
    QFETCH(float, interest);
    QFETCH(float, winMeal);
    QFETCH(float, batMeal);
    QFETCH(float, ZYWZAL);
    QFETCH(float, STALAZAL);
    QFETCH(float, ODSETZYW);
    QFETCH(float, ODSETSTAL);
    const Shares w = windowShares(previous);
    QCOMPARE(w.meal, winMeal);
    // The two shares have to make up 1, or part of the balance would be lost or counted twice in
    // the split.
    QCOMPARE(w.meal + w.fee, 1.f);
    const Shares b = batchShares(previous);
    QCOMPARE(b.meal, batMeal);
    QCOMPARE(b.meal + b.fee, 1.f);
    const Split sp = splitBalance(ZAL, interest, w, false);
    QCOMPARE(sp.ZYWZAL, ZYWZAL);
    QCOMPARE(sp.STALAZAL, STALAZAL);
    QCOMPARE(sp.ODSETZYW, ODSETZYW);
    QCOMPARE(sp.ODSETSTAL, ODSETSTAL);
    // With interest on the fixed fee only, the balance is still split.
    const Split feeOnly = splitBalance(ZAL, interest, w, true);
    QCOMPARE(feeOnly.ZYWZAL, ZYWZAL);
    QCOMPARE(feeOnly.ODSETZYW, 0.f);
    // The flag moves all interest to the fixed fee and leaves none on meals.
    QCOMPARE(feeOnly.ODSETSTAL, interest);
}

void TestBalance::splitFixUp()
{
    // Meals 0 with a meal balance of 20.00 carried: the window still gives
    // meals their share, the batch run does not.
    const PriorCharge previous = previousRow(0, 180, 200, 20, 0);
    // The carried meal balance counts as meals: (0 + 20) / 200 = 0.1.
    QCOMPARE(windowShares(previous).meal, 0.1f);
    QCOMPARE(windowShares(previous).fee, 0.9f);
    QCOMPARE(batchShares(previous).meal, 0.f);
    QCOMPARE(batchShares(previous).fee, 1.f);

    // Half and half of 0.05: both halves round up to 0.03.
    const Split sp = splitBalance(0.05f, 0.05f, Shares{0.5f, 0.5f}, false);
    QCOMPARE(sp.ZYWZAL, 0.03f);
    QCOMPARE(sp.STALAZAL, 0.03f);
    // Interest is split so that the two parts add up to the whole, unlike the balance, whose
    // halves add up to 0.06.
    QCOMPARE(sp.ODSETZYW + sp.ODSETSTAL, 0.05f);
    // The fee part is what the meal part leaves of the balance: 0.05 - 0.03 = 0.02. Where the
    // rounded parts already add up, as in 15 + 25 = 40, the result equals the fee part passed in.
    QCOMPARE(fixedFeeBalancePart(0.05f, sp.ZYWZAL, sp.STALAZAL), 0.02f);
    QCOMPARE(fixedFeeBalancePart(40.f, 15.f, 25.f), 25.f);
    QCOMPARE(fixedFeeBalancePart(-40.f, -15.f, -25.f), -25.f);
}

void TestBalance::activities_data()
{
    QTest::addColumn<QList<Activity>>("list");
    QTest::addColumn<bool>("byHours");
    QTest::addColumn<float>("sum");
    // The values are the price, the deduction for last month and the hours. By hours the price is
    // multiplied but the deduction is taken once: 40 * 2 - 12.50 = 67.50.
    const Activity rhythmics{40.f, 12.5f, 2};
    const Activity english{60.f, 0.f, 0};
    QTest::newRow("40.00 less last month's 12.50") << QList<Activity>{rhythmics} << false << 27.5f;
    QTest::newRow("two hours of it") << QList<Activity>{rhythmics} << true << 67.5f;
    // Zero hours are treated as one, so the activity is not dropped from the charge.
    QTest::newRow("no hours count once") << QList<Activity>{english} << true << 60.f;
    QTest::newRow("two activities") << QList<Activity>{rhythmics, english} << false << 87.5f;
    QTest::newRow("none") << QList<Activity>{} << true << 0.f;
}

void TestBalance::activities()
{
    QFETCH(QList<Activity>, list);
    QFETCH(bool, byHours);
    QFETCH(float, sum);
    QCOMPARE(sumActivities(list, byHours), sum);
}

void TestBalance::wholeCharge()
{
    // Meals all March; February: 150.00 meals and 250.00 fee, 360.00 paid,
    // 3 days absent from the fee and from meals; one activity.
    ChargeInput in = childWithMeals();
    in.chargeP = previousRow(150, 250, 400);
    in.chargeP.DATAPL = QDate(2013, 2, 10);
    in.chargeK = in.chargeP;
    in.paymentsP = {paid(360, 0, 200)};
    in.DNINB = 3;
    in.DNINZ = 3;
    in.DNINSA = 3;
    in.activities = {Activity{40.f, 12.5f, 2}};

    const ChargeResult b = batchCharge(in);
    QCOMPARE(b.row.STALAKOR, 250.f);
    // Fee absences are priced by February's 20 working days: 250 / 20 * 3 = 37.50, which leaves
    // 212.50 of the fee.
    QCOMPARE(b.row.STALANB, 37.5f);
    QCOMPARE(b.row.STALAPL, 212.5f);
    QCOMPARE(b.row.DOD, 27.5f);
    // 21 meal days at 8.50 make 178.50, less three days of absence at 25.50.
    QCOMPARE(b.row.WYZPL, 153.f);
    QCOMPARE(b.row.ZAL, 40.f);
    QCOMPARE(b.row.ZYWZAL, 15.f);
    QCOMPARE(b.row.STALAZAL, 25.f);
    // 212.50 fee + 153 meals + 27.50 activities + 40 balance = 433. The 15 and 25 above are parts
    // of that balance and are not added again.
    QCOMPARE(b.row.RAZEMPL, 433.f);
    QCOMPARE(b.row.DNIOB, 21);
    QCOMPARE(b.row.DNIZYW, 21);
    QCOMPARE(b.row.DNINB, 3);
    QCOMPARE(b.row.DNINSA, 3);
    QCOMPARE(b.row.DATAPL, QDate(2013, 3, 10));
    QCOMPARE(b.arrears.KWOTA, 40.f);
    QCOMPARE(b.arrears.DATA_POWSTANIA, QDate(2013, 2, 10));

    // The window charges the activity by its hours.
    in.activitiesByHours = true;
    const ChargeResult w = windowCharge(in, in.chargeP);
    QCOMPARE(w.row.STALAPL, 212.5f);
    QCOMPARE(w.row.DOD, 67.5f);
    QCOMPARE(w.row.WYZPL, 153.f);
    QCOMPARE(w.row.ZAL, 40.f);
    // 40.00 more than the batch total, the price of the activity's second hour.
    QCOMPARE(w.row.RAZEMPL, 473.f);
    QCOMPARE(w.arrears.KWOTA, 40.f);

    // Saturdays worked count as meal days in the run's DNIOB, not in the window's.
    in.weekendWorkDays = 1;
    in.monthC.DODDNI = 1;
    QCOMPARE(batchCharge(in).row.DNIOB, 22);
    QCOMPARE(windowCharge(in, in.chargeP).row.DNIOB, 21);
    QCOMPARE(windowCharge(in, in.chargeP).row.DNIZYW, 22);

    // A person who left in February: no activities, meals or fee.
    in.writtenOff = true;
    const ChargeResult off = batchCharge(in);
    QCOMPARE(off.row.DOD, 0.f);
    QCOMPARE(off.row.STALAKOR, 0.f);
    // The refund for February's absences still stands when nothing new is charged, so fee and
    // meals turn negative: 0 - 37.50 and 0 - 25.50. The extra Saturday set above adds no meals
    // either.
    QCOMPARE(off.row.STALAPL, -37.5f);
    QCOMPARE(off.row.WYZPL, -25.5f);
    QCOMPARE(windowCharge(in, in.chargeP).row.DOD, 0.f);
}

// Runs the tests with a core application object and no GUI.
QTEST_GUILESS_MAIN(TestBalance)
#include "test_balance.moc"
