// The settings dialog: what opening shows, the click rules, and the save with its
// rows, its ini keys and the settings in force it hands to the running program.
#include "admin/tustawienia.h"
#include "db/tdb.h"
#include "otherworkstation.h"
#include "scriptedmessages.h"
#include "db/concurrentchange.h"
#include "testmain.h"
#include "tempdatabase.h"
#include "testsql.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QRadioButton>
#include <QtTest>

namespace {

// Gives each test a fresh database, main window, message recorder and dialog. Members are built in
// the order written and destroyed in reverse, so dlg has to stay last: it is then created after
// the things it works with and gone before them.
struct Fixture
{
    TempDatabase db;
    TestMain main;
    ScriptedMessages boxes;
    TUstawienia dlg{SettingsScope::Children};

    // The commit makes the change visible to later reads in other transactions and leaves nothing
    // pending for the dialog's own save to carry along.
    void exec(const QString &sql)
    {
        execSql(sql);
        QVERIFY(DB->commitWork());
    }
    // The column name is put into the text because an SQL parameter can stand only for a value. A
    // missing row gives "<no row>", which keeps it apart from a row whose column is null.
    QVariant ustaw(int gr, const char *column)
    {
        TestQuery q;
        DB->openQuery(&q, QStringLiteral("SELECT %1 AS V FROM USTAW WHERE GR = :GR").arg(QLatin1String(column)),
                      {{QStringLiteral("GR"), gr}});
        return q.isEmpty() ? QVariant(QStringLiteral("<no row>")) : q.value(QStringLiteral("V"));
    }
    // Trimmed, so that a value padded with blanks still compares equal to "1".
    QString flag(int gr, const char *column) { return ustaw(gr, column).toString().trimmed(); }
    // RODZAJ as the journals read it: an empty value counts as 0.
    QString rodzaj(int gr)
    {
        // Only null is turned into "null"; a stored 0 stays "0" and a missing row stays "<no
        // row>", so a test can tell the three apart.
        const QVariant v = ustaw(gr, "RODZAJ");
        return v.isValid() ? v.toString() : QStringLiteral("null");
    }
    // The dialog object already exists when a test prepares its rows and settings, so it has to
    // pick them up during this call. Calling it again after a close checks what a new opening
    // shows.
    void open(SettingsScope scope)
    {
        dlg.setScope(scope);
        dlg.show();
        QVERIFY(dlg.isVisible());
    }
};

// Writes a pair of boxes as two characters, K for the calendar box and R for the manual one, with
// - for an unticked box. A ticked, disabled manual box gives "-R locked"; the lock is read from
// the calendar box alone.
QString boxes(const QCheckBox *calendar, const QCheckBox *manual)
{
    return QString(calendar->isChecked() ? QLatin1Char('K') : QLatin1Char('-'))
           + (manual->isChecked() ? QLatin1Char('R') : QLatin1Char('-'))
           + (calendar->isEnabled() ? QString() : QStringLiteral(" locked"));
}

} // namespace

// Exercises the settings dialog from opening to save or close, and compares the widgets with the
// four places that hold settings: USTAW, TYPG, stale.ini and settingsInForce(). In USTAW the row
// GR = 0 holds the general flags, 1 and 2 the two group types, and -1 the employees. RODZAJ is 1
// for the calendar box and 2 for the manual one. Tests prepare rows and settings before opening,
// because the dialog loads its widgets then.
class TestUstawienia : public QObject
{
    Q_OBJECT
private slots:
    void openingShowsStoredAbsenceModes_data();
    void openingShowsStoredAbsenceModes();
    void absenceBoxesMirrorEachOther();
    void hourlyFeeLocksDayCounts();
    void roundingRules();
    void saveChildrenMode();
    void hourlyTypeStoresDayCounts();
    void feeRounding_data();
    void feeRounding();
    void neitherBoxTickedStoresEmpty();
    void defaultTypeClearsEveryOtherRow();
    void missingType2Row();
    void employeesModeChangesOnlyItsSettings();
    void failedCommitKeepsOldValues();
    void closeWritesNothing();
    void settingsAnotherWorkstationSavedAreNotOverwritten_data();
    void settingsAnotherWorkstationSavedAreNotOverwritten();
    void schoolVariantCaptions();
};

void TestUstawienia::openingShowsStoredAbsenceModes_data()
{
    // RODZAJ is given as text so that a row can say NULL, which goes into the UPDATE unquoted.
    QTest::addColumn<QString>("rodzaj1");
    QTest::addColumn<QString>("rodzaj2");
    QTest::addColumn<int>("hourly1");
    QTest::addColumn<int>("hourly2");
    QTest::addColumn<QString>("type1");
    QTest::addColumn<QString>("type2");
    QTest::newRow("not chosen") << "0" << "NULL" << 0 << 0 << "--" << "--";
    QTest::newRow("calendar, counts") << "1" << "2" << 0 << 0 << "K-" << "-R";
    // 3 is neither of the two modes, so no box is ticked and nothing is guessed from it.
    QTest::newRow("other value") << "3" << "1" << 0 << 0 << "--" << "K-";
    // The stored 1 alone would show "K-"; the hourly fee wins and forces locked day counts, for
    // its own type only.
    QTest::newRow("hourly type 1 overrides") << "1" << "1" << 1 << 0 << "-R locked" << "K-";
    QTest::newRow("hourly type 2 overrides") << "0" << "1" << 0 << 1 << "--" << "-R locked";
}

void TestUstawienia::openingShowsStoredAbsenceModes()
{
    QFETCH(QString, rodzaj1);
    QFETCH(QString, rodzaj2);
    QFETCH(int, hourly1);
    QFETCH(int, hourly2);
    QFETCH(QString, type1);
    QFETCH(QString, type2);
    Fixture f;
    f.exec(QStringLiteral("UPDATE USTAW SET RODZAJ = %1 WHERE GR = 1").arg(rodzaj1));
    f.exec(QStringLiteral("UPDATE USTAW SET RODZAJ = %1 WHERE GR = 2").arg(rodzaj2));
    // The hourly choice is set in the settings in force and not in the rows: the dialog takes its
    // radios from there, while the absence mode comes from USTAW.
    settingsInForce().hourlyType1 = hourly1;
    settingsInForce().hourlyType2 = hourly2;
    f.open(SettingsScope::Children);
    QCOMPARE(Main->dialogOpen, 1);
    QCOMPARE(boxes(f.dlg.CheckKalendarzP, f.dlg.CheckRecznieP), type1);
    QCOMPARE(boxes(f.dlg.CheckKalendarzS, f.dlg.CheckRecznieS), type2);
    QCOMPARE(f.dlg.RadioGodzinowoP->isChecked(), hourly1 == 1);
    // Type 2 is checked through the opposite radio, so both sides of the choice are covered.
    QCOMPARE(f.dlg.RadioCalyMZ->isChecked(), hourly2 == 0);
    QCOMPARE(f.dlg.BoxPrzedsz->title(), QStringLiteral("Przedszkole"));
    QCOMPARE(f.dlg.PageControl1->currentWidget(), f.dlg.TabSheet1);
}

void TestUstawienia::absenceBoxesMirrorEachOther()
{
    Fixture f;
    f.open(SettingsScope::Children);
    // Both boxes can be empty only until the first click, since each later click leaves exactly
    // one ticked.
    QCOMPARE(boxes(f.dlg.CheckKalendarzP, f.dlg.CheckRecznieP), QStringLiteral("--"));
    f.dlg.CheckKalendarzP->click();
    QCOMPARE(boxes(f.dlg.CheckKalendarzP, f.dlg.CheckRecznieP), QStringLiteral("K-"));
    f.dlg.CheckKalendarzP->click(); // unticking one ticks the other
    QCOMPARE(boxes(f.dlg.CheckKalendarzP, f.dlg.CheckRecznieP), QStringLiteral("-R"));
    f.dlg.CheckRecznieS->click();
    QCOMPARE(boxes(f.dlg.CheckKalendarzS, f.dlg.CheckRecznieS), QStringLiteral("-R"));
    // Ticking a box clears its partner, the reverse of the unticking rule above.
    f.dlg.CheckKalendarzS->click();
    QCOMPARE(boxes(f.dlg.CheckKalendarzS, f.dlg.CheckRecznieS), QStringLiteral("K-"));
    f.dlg.CheckRecznieS->click();
    QCOMPARE(boxes(f.dlg.CheckKalendarzS, f.dlg.CheckRecznieS), QStringLiteral("-R"));
}

void TestUstawienia::hourlyFeeLocksDayCounts()
{
    Fixture f;
    // GR > 0 reaches the two group types and leaves the general row and the employees' row alone.
    f.exec(QStringLiteral("UPDATE USTAW SET RODZAJ = 1 WHERE GR > 0"));
    f.open(SettingsScope::Children);
    f.dlg.RadioGodzinowoP->click();
    QCOMPARE(boxes(f.dlg.CheckKalendarzP, f.dlg.CheckRecznieP), QStringLiteral("-R locked"));
    QVERIFY(!f.dlg.CheckRecznieP->isEnabled());
    f.dlg.RadioCalyMP->click(); // unlocked, ticks as they were
    // The calendar tick from before is not brought back: going hourly replaced it, so the type
    // stays on day counts until the user clicks again.
    QCOMPARE(boxes(f.dlg.CheckKalendarzP, f.dlg.CheckRecznieP), QStringLiteral("-R"));
    QCOMPARE(boxes(f.dlg.CheckKalendarzS, f.dlg.CheckRecznieS), QStringLiteral("K-"));
    f.dlg.RadioGodzinowoZ->click();
    QCOMPARE(boxes(f.dlg.CheckKalendarzS, f.dlg.CheckRecznieS), QStringLiteral("-R locked"));
    f.dlg.RadioCalyMZ->click();
    QCOMPARE(boxes(f.dlg.CheckKalendarzS, f.dlg.CheckRecznieS), QStringLiteral("-R"));
}

void TestUstawienia::roundingRules()
{
    Fixture f;
    // With no rounding in force neither radio may be ticked, and both stay disabled until the box
    // above them is ticked.
    settingsInForce().feeRounding = FeeRounding::None;
    f.open(SettingsScope::Children);
    QVERIFY(!f.dlg.CheckZaokSt->isChecked());
    QVERIFY(!f.dlg.RadioStZl->isChecked() && !f.dlg.RadioSt01->isChecked());
    QVERIFY(!f.dlg.RadioStZl->isEnabled() && !f.dlg.RadioSt01->isEnabled());
    f.dlg.CheckZaokSt->click();
    QVERIFY(f.dlg.RadioStZl->isEnabled() && f.dlg.RadioSt01->isEnabled());
    f.dlg.CheckZaokSt->click();
    QVERIFY(!f.dlg.RadioStZl->isEnabled() && !f.dlg.RadioSt01->isEnabled());
    f.dlg.close();

    settingsInForce().feeRounding = FeeRounding::OneDecimal;
    f.open(SettingsScope::Children); // a new opening shows the stored rounding again
    QVERIFY(f.dlg.CheckZaokSt->isChecked() && f.dlg.RadioSt01->isChecked() && f.dlg.RadioSt01->isEnabled());
    // setChecked() emits no clicked(), so this changes the box without the user's click. Calling
    // the radio's handler directly then shows that the handler itself ticks the box, whether or
    // not the radio is enabled.
    f.dlg.CheckZaokSt->setChecked(false);
    f.dlg.RadioStZlClick(); // a rounding radio ticks the box it belongs to
    QVERIFY(f.dlg.CheckZaokSt->isChecked());
}

void TestUstawienia::saveChildrenMode()
{
    Fixture f;
    settingsInForce().splitInterest = false; // the save below turns it on
    f.open(SettingsScope::Children);
    // The click() calls below toggle boxes that start unticked or choose a radio; the two
    // setChecked() calls further down fix a value whatever the box showed on opening.
    f.dlg.CheckKalendarzP->click();
    f.dlg.CheckRecznieS->click();
    f.dlg.RadioZ->click();
    f.dlg.RadioBM->click();
    f.dlg.CheckZaokOds->click();
    f.dlg.CheckOdsDoSt->click();
    f.dlg.CheckRadaZD->click();
    f.dlg.RadOplZaBiez->click();
    f.dlg.RadGodzMies->click();
    f.dlg.RadOdpisMies->click();
    f.dlg.CheckNrWyc->click();
    f.dlg.CheckPrzenZajDod->setChecked(false);
    f.dlg.CheckRozdzOds->setChecked(true);
    f.dlg.RadioCalyMP->click();
    f.dlg.ZapiszBut->click();

    QVERIFY(f.boxes.shown.isEmpty());
    QVERIFY(!f.dlg.isVisible());
    QCOMPARE(Main->dialogOpen, 0);
    QCOMPARE(f.rodzaj(1), QStringLiteral("1"));
    QCOMPARE(f.rodzaj(2), QStringLiteral("2"));
    // Saving in children mode must leave the employees' absence mode alone.
    QCOMPARE(f.rodzaj(-1), QStringLiteral("0"));
    QCOMPARE(f.flag(1, "GODZINOWO"), QStringLiteral("0"));
    QCOMPARE(f.flag(2, "GODZINOWO"), QStringLiteral("0"));
    // Eight flags of the general row, each turned on by one of the clicks above. Fee rounding was
    // not touched, so its flag has to remain 0.
    const char *const ones[] = {"ODSDOBIEZ", "ZAOKODS01", "RADAZD", "ODSDOST", "OPLZABIEZ",
                                "GODZMIES", "ODPISGODZMIES", "NRWYC"};
    for (const char *c : ones)
        QCOMPARE(f.flag(0, c), QStringLiteral("1"));
    QCOMPARE(f.flag(0, "ZAOKSTZL"), QStringLiteral("0"));
    TestQuery types;
    DB->openQuery(&types, QStringLiteral("SELECT ID_TYPG, DOMYSLNA FROM TYPG ORDER BY ID_TYPG"));
    // Rows come in ID order, so the first is type 1, which must no longer be the default, and the
    // next is type 2, chosen with RadioZ.
    QCOMPARE(types.asInt(QStringLiteral("DOMYSLNA")), 0);
    types.next();
    QCOMPARE(types.asInt(QStringLiteral("DOMYSLNA")), 1);
    const IniFile ini(TDB::settingsPath());
    // Each default is the opposite of the expected value, so a key that was never written fails
    // the check.
    QCOMPARE(ini.readBool(QStringLiteral("USTAW"), QStringLiteral("AUTOSAVEDOD"), true), false);
    QCOMPARE(ini.readBool(QStringLiteral("USTAW"), QStringLiteral("ROZDZODS"), false), true);

    // The running program must get the new values at once, without reading the database again.
    QCOMPARE(settingsInForce().defaultGroupType, GroupType::Nursery);
    QCOMPARE(settingsInForce().interestCurrentMonth, true);
    QCOMPARE(settingsInForce().hourlyType1, false);
    QCOMPARE(settingsInForce().interestRounding, InterestRounding::OneDecimal);
    QCOMPARE(settingsInForce().parentsCouncil, true);
    QCOMPARE(settingsInForce().interestFixedFeeOnly, true);
    QCOMPARE(settingsInForce().chargeCurrentMonth, true);
    QCOMPARE(settingsInForce().hoursPerMonth, true);
    QCOMPARE(settingsInForce().refundByHours, true);
    QCOMPARE(settingsInForce().showStatementNumber, true);
    QCOMPARE(settingsInForce().copyActivities, false);
    QCOMPARE(settingsInForce().splitInterest, true);

    // The next opening shows what was saved.
    f.open(SettingsScope::Children);
    QVERIFY(f.dlg.RadioZ->isChecked() && f.dlg.RadioBM->isChecked() && f.dlg.CheckNrWyc->isChecked());
    QCOMPARE(boxes(f.dlg.CheckKalendarzS, f.dlg.CheckRecznieS), QStringLiteral("-R"));
}

void TestUstawienia::hourlyTypeStoresDayCounts()
{
    Fixture f;
    f.exec(QStringLiteral("UPDATE USTAW SET RODZAJ = 1 WHERE GR > 0"));
    settingsInForce().hourlyType1 = true; // opens locked on day counts whatever is stored
    f.open(SettingsScope::Children);
    f.dlg.RadioGodzinowoZ->click();
    f.dlg.ZapiszBut->click();
    // No absence box was clicked. Both types had 1 stored and end with 2: type 1 because it opened
    // locked, type 2 because the hourly radio switched it.
    QCOMPARE(f.rodzaj(1), QStringLiteral("2"));
    QCOMPARE(f.rodzaj(2), QStringLiteral("2"));
    QCOMPARE(f.flag(1, "GODZINOWO"), QStringLiteral("1"));
    QCOMPARE(f.flag(2, "GODZINOWO"), QStringLiteral("1"));
    QCOMPARE(settingsInForce().hourlyType1, true);
    QCOMPARE(settingsInForce().hourlyType2, true);
}

void TestUstawienia::feeRounding_data()
{
    // The columns are the rounding code in force on opening, the clicks to make, the two flags
    // expected in USTAW and the code expected after the save. Code 0 is no rounding, 1 whole zloty
    // and 2 one decimal.
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("zl");
    QTest::addColumn<QString>("d01");
    QTest::addColumn<int>("field");
    // Ticking the box without choosing a radio counts as no rounding, so both flags stay 0.
    QTest::newRow("ticked, no radio") << 0 << "box" << "0" << "0" << 0;
    // The box has to come first: the radios are disabled until it is ticked, and click() does
    // nothing on a disabled button.
    QTest::newRow("whole zloty") << 0 << "box zl" << "1" << "0" << 1;
    QTest::newRow("one decimal") << 0 << "box 01" << "0" << "1" << 2;
    // Code 1 opens with the box ticked, so the single click unticks it and the save must clear the
    // whole-zloty flag.
    QTest::newRow("radio then unticked") << 1 << "box" << "0" << "0" << 0;
    QTest::newRow("kept") << 2 << "" << "0" << "1" << 2;
}

void TestUstawienia::feeRounding()
{
    QFETCH(int, stored);
    QFETCH(QString, clicks);
    QFETCH(QString, zl);
    QFETCH(QString, d01);
    QFETCH(int, field);
    Fixture f;
    settingsInForce().feeRounding = FeeRounding(stored);
    f.open(SettingsScope::Children);
    // An empty script gives no steps at all, so the "kept" row saves exactly what opening showed.
    // The cast gives the box and the radios a common type, which ?: needs.
    for (const QString &c : clicks.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        (c == QLatin1String("box") ? static_cast<QAbstractButton *>(f.dlg.CheckZaokSt)
         : c == QLatin1String("zl") ? f.dlg.RadioStZl : f.dlg.RadioSt01)->click();
    f.dlg.ZapiszBut->click();
    QCOMPARE(f.flag(0, "ZAOKSTZL"), zl);
    QCOMPARE(f.flag(0, "ZAOKST01"), d01);
    QCOMPARE(code(settingsInForce().feeRounding), field);
}

void TestUstawienia::neitherBoxTickedStoresEmpty()
{
    Fixture f;
    f.exec(QStringLiteral("UPDATE USTAW SET RODZAJ = 1 WHERE GR = 2"));
    f.open(SettingsScope::Children);
    // Clicks cannot reach this state, because unticking one box ticks the other; setChecked()
    // clears each one by itself.
    f.dlg.CheckKalendarzP->setChecked(false);
    f.dlg.CheckRecznieP->setChecked(false);
    f.dlg.ZapiszBut->click();
    // Type 1 goes from 0 to null, while type 2, whose boxes were not touched, keeps its 1.
    QCOMPARE(f.rodzaj(1), QStringLiteral("null"));
    QCOMPARE(f.rodzaj(2), QStringLiteral("1"));
}

void TestUstawienia::defaultTypeClearsEveryOtherRow()
{
    Fixture f;
    // A third type that is also marked as default. The dialog offers only types 1 and 2, so a save
    // that updated just those two would leave this mark standing.
    f.exec(QStringLiteral("INSERT INTO TYPG (ID_TYPG, NAZWA, DOMYSLNA) VALUES (3, 'Inny', 1)"));
    settingsInForce().defaultGroupType = GroupType::Nursery;
    f.open(SettingsScope::Children);
    QVERIFY(f.dlg.RadioZ->isChecked());
    f.dlg.RadioP->click();
    f.dlg.ZapiszBut->click();
    // LIST joins the rows into one string, so a single comparison covers every type.
    QCOMPARE(selectRows(QStringLiteral("SELECT LIST(ID_TYPG || '=' || DOMYSLNA) AS L FROM "
                                       "(SELECT ID_TYPG, DOMYSLNA FROM TYPG ORDER BY ID_TYPG)")),
             QStringList{"1=1,2=0,3=0"});
    QCOMPARE(settingsInForce().defaultGroupType, GroupType::Kindergarten);
}

void TestUstawienia::missingType2Row()
{
    Fixture f;
    f.exec(QStringLiteral("UPDATE USTAW SET RODZAJ = 2 WHERE GR = 1"));
    f.exec(QStringLiteral("DELETE FROM USTAW WHERE GR = 2"));
    f.open(SettingsScope::Children);
    QCOMPARE(boxes(f.dlg.CheckKalendarzP, f.dlg.CheckRecznieP), QStringLiteral("-R"));
    QCOMPARE(boxes(f.dlg.CheckKalendarzS, f.dlg.CheckRecznieS), QStringLiteral("--"));
    // The choice for type 2 has no row to go to. The save must neither fail nor insert one, and
    // type 1 must keep its mode.
    f.dlg.CheckKalendarzS->click();
    f.dlg.ZapiszBut->click();
    QVERIFY(f.boxes.shown.isEmpty());
    QVERIFY(!f.dlg.isVisible());
    QCOMPARE(f.rodzaj(2), QStringLiteral("<no row>"));
    QCOMPARE(f.rodzaj(1), QStringLiteral("2"));
}

void TestUstawienia::employeesModeChangesOnlyItsSettings()
{
    Fixture f;
    f.exec(QStringLiteral("UPDATE USTAW SET RODZAJ = 1 WHERE GR = 1"));
    f.exec(QStringLiteral("UPDATE USTAW SET RODZAJ = 2 WHERE GR = 2"));
    // The employees' mode differs from type 1's, so the first pair of boxes shows which row it was
    // loaded from: 2 gives "-R", while type 1's 1 would give "K-".
    f.exec(QStringLiteral("UPDATE USTAW SET RODZAJ = 2 WHERE GR = -1"));
    f.exec(QStringLiteral("UPDATE USTAW SET ZAOKSTZL = '1', ZAOKODS01 = '1', RADAZD = '1', GODZMIES = '1' "
                          "WHERE GR = 0"));
    // The shared fields as start-up read them from these rows.
    settingsInForce().defaultGroupType = GroupType::Kindergarten;
    // Both hourly fields are the reverse of the stored GODZINOWO, which is 1 for type 1 and 0 for
    // type 2. A save that wrote the fields back would therefore change the rows.
    settingsInForce().hourlyType1 = false;
    settingsInForce().hourlyType2 = true;
    settingsInForce().feeRounding = FeeRounding::WholeZloty;
    settingsInForce().interestRounding = InterestRounding::OneDecimal;
    settingsInForce().parentsCouncil = true;
    settingsInForce().hoursPerMonth = true;
    f.open(SettingsScope::Employees);
    QCOMPARE(f.dlg.BoxPrzedsz->title(), QStringLiteral("Pracownicy"));
    QCOMPARE(boxes(f.dlg.CheckKalendarzP, f.dlg.CheckRecznieP), QStringLiteral("-R"));
    // Settings that concern only children are disabled in this mode. Failures print the object
    // name, because the loop alone would not tell which widget was wrong.
    QWidget *const locked[] = {f.dlg.RadioP, f.dlg.RadioZ, f.dlg.RadioBM, f.dlg.CheckZaokOds,
                               f.dlg.CheckOdsDoSt, f.dlg.CheckRadaZD, f.dlg.CheckKalendarzS,
                               f.dlg.RadioGodzinowoP, f.dlg.RadioGodzinowoZ, f.dlg.RadGodzMies,
                               f.dlg.CheckZaokSt, f.dlg.RadioStZl, f.dlg.RadioSt01};
    for (QWidget *w : locked)
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QWidget *const open[] = {f.dlg.CheckKalendarzP, f.dlg.RadOplZaBiez, f.dlg.RadOdpisMies,
                             f.dlg.CheckNrWyc, f.dlg.CheckPrzenZajDod, f.dlg.CheckRozdzOds};
    for (QWidget *w : open)
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    // The locked widgets still have to show the values in force.
    QVERIFY(f.dlg.RadioCalyMP->isChecked());
    QVERIFY(f.dlg.RadioGodzinowoZ->isChecked());
    QVERIFY(f.dlg.RadioStZl->isChecked());

    f.dlg.CheckKalendarzP->click();
    f.dlg.CheckNrWyc->click();
    f.dlg.RadOplZaBiez->click();
    f.dlg.ZapiszBut->click();
    QVERIFY(f.boxes.shown.isEmpty());

    // Only the employees' row takes the new mode, going from 2 to 1; types 1 and 2 keep what was
    // stored.
    QCOMPARE(f.rodzaj(-1), QStringLiteral("1"));
    QCOMPARE(f.rodzaj(1), QStringLiteral("1"));
    QCOMPARE(f.rodzaj(2), QStringLiteral("2"));
    QCOMPARE(f.flag(1, "GODZINOWO"), QStringLiteral("1")); // shipped value, not the field
    QCOMPARE(f.flag(2, "GODZINOWO"), QStringLiteral("0"));
    // These four flags belong to locked widgets and were set to 1 beforehand, so a save that wrote
    // defaults for them would show here.
    QCOMPARE(f.flag(0, "ZAOKSTZL"), QStringLiteral("1"));
    QCOMPARE(f.flag(0, "ZAOKODS01"), QStringLiteral("1"));
    QCOMPARE(f.flag(0, "RADAZD"), QStringLiteral("1"));
    QCOMPARE(f.flag(0, "GODZMIES"), QStringLiteral("1"));
    QCOMPARE(f.flag(0, "ODSDOBIEZ"), QStringLiteral("0"));
    QCOMPARE(f.flag(0, "NRWYC"), QStringLiteral("1"));
    QCOMPARE(f.flag(0, "OPLZABIEZ"), QStringLiteral("1"));
    QCOMPARE(selectNumber(QStringLiteral("SELECT DOMYSLNA FROM TYPG WHERE ID_TYPG = 1")), 1);
    QCOMPARE(settingsInForce().hourlyType1, false);
    QCOMPARE(settingsInForce().hourlyType2, true);
    QCOMPARE(settingsInForce().feeRounding, FeeRounding::WholeZloty);
    QCOMPARE(settingsInForce().showStatementNumber, true);
}

void TestUstawienia::failedCommitKeepsOldValues()
{
    Fixture f;
    // A commit that the database refuses whenever the parents' council flag is on.
    Connection &c = DB->IBD;
    // The exception is committed first, so that it exists when the trigger that names it is
    // created.
    c.executeImmediate(QStringLiteral("CREATE EXCEPTION E_NO_COMMIT 'commit refused'"));
    c.commit();
    // Runs as a transaction commits and raises the exception only while RADAZD is '1', so commits
    // of other settings still go through, including the one that follows and stores the trigger
    // itself.
    c.executeImmediate(QStringLiteral(
        "CREATE TRIGGER T_NO_COMMIT ON TRANSACTION COMMIT AS BEGIN "
        "IF (EXISTS(SELECT 1 FROM USTAW WHERE GR = 0 AND RADAZD = '1')) THEN EXCEPTION E_NO_COMMIT; END"));
    c.commit();

    f.open(SettingsScope::Children);
    f.dlg.CheckZaokOds->click();
    f.dlg.CheckRadaZD->click();
    f.dlg.CheckNrWyc->click();
    f.dlg.ZapiszBut->click();

    QCOMPARE(f.boxes.shown.size(), 1);
    QVERIFY2(f.boxes.lastText().startsWith(QStringLiteral("Błąd zapisu danych do bazy.\n\n")), qPrintable(f.boxes.lastText()));
    // Firebird puts the exception's own text on a further line that starts with a dash, so finding
    // it proves that the engine's message reached the user.
    QVERIFY(f.boxes.lastText().contains(QStringLiteral("\n-commit refused")));
    // The refused write is undone, and the setting in force must follow the database and not the
    // ticked box.
    QCOMPARE(f.flag(0, "RADAZD"), QStringLiteral("0"));
    QCOMPARE(settingsInForce().parentsCouncil, false);
    // The groups before and after it were saved and handed over.
    QCOMPARE(f.flag(0, "ZAOKODS01"), QStringLiteral("1"));
    QCOMPARE(settingsInForce().interestRounding, InterestRounding::OneDecimal);
    // Had RADAZD stayed pending in the same transaction, the trigger would have refused this later
    // group as well.
    QCOMPARE(f.flag(0, "NRWYC"), QStringLiteral("1"));
    QCOMPARE(settingsInForce().showStatementNumber, true);
    // Not reported as saved: the dialog stays open with the user's choice.
    QVERIFY(f.dlg.isVisible());
    QCOMPARE(Main->dialogOpen, 1);
    QVERIFY(f.dlg.CheckRadaZD->isChecked());
}

void TestUstawienia::closeWritesNothing()
{
    Fixture f;
    settingsInForce().defaultGroupType = GroupType::Kindergarten;
    f.open(SettingsScope::Children);
    // The data module notes in stale.ini that the folder holds a database; the
    // dialog itself writes nothing there.
    const auto settingsText = [] {
        // A missing file reads as empty text, so creating one with content would also count as a
        // change.
        QFile ini(TDB::settingsPath());
        return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
    };
    const QByteArray settingsBefore = settingsText();
    // Makes sure the dialog's key is absent at the start; otherwise a save of the same value could
    // pass unnoticed.
    QVERIFY(!settingsBefore.contains("AUTOSAVEDOD"));
    f.dlg.CheckKalendarzP->click();
    f.dlg.RadioZ->click();
    f.dlg.CheckNrWyc->click();
    // Escape must give up the choices just as the close button does in the second round below.
    QTest::keyClick(&f.dlg, Qt::Key_Escape);
    QVERIFY(!f.dlg.isVisible());
    QCOMPARE(Main->dialogOpen, 0);
    QCOMPARE(f.rodzaj(1), QStringLiteral("0"));
    QCOMPARE(f.flag(0, "NRWYC"), QStringLiteral("0"));
    QCOMPARE(settingsInForce().defaultGroupType, GroupType::Kindergarten);
    QCOMPARE(settingsText(), settingsBefore);

    f.open(SettingsScope::Children);
    f.dlg.CheckNrWyc->click();
    f.dlg.ZamknijBut->click();
    QCOMPARE(Main->dialogOpen, 0);
    QCOMPARE(f.flag(0, "NRWYC"), QStringLiteral("0"));
}

void TestUstawienia::schoolVariantCaptions()
{
    Fixture f;
    // Set after the dialog was built, so the captions have to be chosen on opening and not in the
    // constructor.
    settingsInForce().schoolBuild = true;
    f.open(SettingsScope::Children);
    QCOMPARE(f.dlg.RadioZ->text(), QStringLiteral("Szkoła"));
    QCOMPARE(f.dlg.GroupBox4->title(), QStringLiteral("Szkoła"));
    QCOMPARE(f.dlg.BoxSzkola->title(), QStringLiteral("Szkoła"));
}

void TestUstawienia::settingsAnotherWorkstationSavedAreNotOverwritten_data()
{
    // The first column is the statement another workstation commits while the dialog is open; an
    // empty one is the control case, where the save must succeed.
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("refused");
    QTest::newRow("nobody") << "" << false;
    // None of the three statements touches ZAOKODS01, the flag the user changes, so a conflict has
    // to be found across all the settings the dialog loaded: the general row, the type rows and
    // TYPG.
    QTest::newRow("a general flag") << "UPDATE USTAW SET NRWYC = '1' WHERE GR = 0" << true;
    QTest::newRow("an absence mode") << "UPDATE USTAW SET RODZAJ = 2 WHERE GR = 2" << true;
    QTest::newRow("the default type") << "UPDATE TYPG SET DOMYSLNA = 0 WHERE ID_TYPG = 1" << true;
}

void TestUstawienia::settingsAnotherWorkstationSavedAreNotOverwritten()
{
    QFETCH(QString, other);
    QFETCH(bool, refused);
    Fixture f;
    OtherWorkstation workstation(f.db.path());
    // The dialog has to load its values before the other workstation commits. The other way round
    // it would open with the new values and there would be no conflict.
    f.open(SettingsScope::Children);
    if (!other.isEmpty())
        workstation.commit({other});
    f.dlg.CheckZaokOds->click();
    f.dlg.ZapiszBut->click();
    if (refused) {
        // Exactly one message is expected, and the dialog stays open with the user's tick in
        // place.
        QCOMPARE(f.boxes.texts(), QStringList{concurrentChangeText()});
        QCOMPARE(f.boxes.lastCaption(), QStringLiteral("Ostrzeżenie"));
        QVERIFY(f.dlg.isVisible());
        QVERIFY(f.dlg.CheckZaokOds->isChecked());
        QCOMPARE(f.flag(0, "ZAOKODS01"), QStringLiteral("0")); // nothing written, not even in part
        // The settings in force keep the old rounding, in step with the unchanged row.
        QCOMPARE(settingsInForce().interestRounding, InterestRounding::Grosz);
    } else {
        QVERIFY(f.boxes.shown.isEmpty());
        QVERIFY(!f.dlg.isVisible());
        QCOMPARE(f.flag(0, "ZAOKODS01"), QStringLiteral("1"));
    }
}

// The macro supplies a QApplication, which the dialogs need. The .moc file is included after it
// because the Q_OBJECT class is defined in this .cpp file and not in a header.
QTEST_MAIN(TestUstawienia)
#include "test_ustawienia.moc"
