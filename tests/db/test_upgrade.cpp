/*
 * Takes temporary databases back to older or damaged states with plain SQL, runs the upgrade on
 * them and compares schema, rows, step count and message boxes with what is expected. The usual
 * path is: build a TempDatabase, fill it with an office's rows, note its shape, break it, upgrade,
 * check, then upgrade once more to see that nothing is left to do. The helpers reach the database
 * through the global DB, so a test builds its TempDatabase before it calls them. Setup statements
 * are committed one by one, so the upgrade meets them as finished history.
 */
#include "db/schema.h"
#include "db/tdb.h"
#include "db/upgrade.h"
#include "scriptedmessages.h"
#include "tempdatabase.h"
#include "testsql.h"

#include <QMap>
#include <QtTest>

namespace {

// Tests compare these with the whole list of texts shown, so a run must show exactly this one box,
// and a change of wording in the upgrade has to be made here too.
const QString kNothing = QStringLiteral("Nie ma nic do zrobienia, baza jest aktualna.");
const QString kAdjusted = QStringLiteral("Program dostosował Twoją bazę danych do aktualnej wersji.");

// Each statement on its own, committed: DDL must be committed before the next
// statement may use what it changed.
void run(const QStringList &statements)
{
    // When a statement throws, the ones before it are already committed and the failing one's
    // transaction is still open; a caller that catches the error must roll back itself.
    for (const QString &sql : statements) {
        DB->IBD.executeImmediate(sql);
        DB->IBD.commit();
    }
}

// Every user column with its type, and every user key, generator, trigger and index.
QStringList schemaShape()
{
    // Sorted by name, with the column's position left out: a column dropped and added again lands
    // at the end of its table, and that alone must not make two shapes differ. Type, length,
    // scale, character set and the NOT NULL flag do count.
    QStringList shape = selectRows(QStringLiteral(
        "SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
        "F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_LENGTH, F.RDB$FIELD_PRECISION, F.RDB$FIELD_SCALE, "
        "F.RDB$CHARACTER_SET_ID, RF.RDB$NULL_FLAG "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
        "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
    // RDB$RELATION_CONSTRAINTS has no system flag to filter on, so the system and monitoring
    // tables are kept out by their name prefixes.
    shape << selectRows(QStringLiteral("SELECT TRIM(RDB$CONSTRAINT_NAME), TRIM(RDB$RELATION_NAME) FROM "
                                 "RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                                 "AND RDB$RELATION_NAME NOT STARTING WITH 'RDB$' "
                                 "AND RDB$RELATION_NAME NOT STARTING WITH 'MON$' ORDER BY 1"));
    shape << selectRows(QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS "
                                 "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
    // A trigger counts by its name, type, position and active state. Its body is not read, so two
    // triggers that differ only in their code look the same here.
    shape << selectRows(QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME), RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, "
                                 "RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS "
                                 "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
    // Gives one line per column of an index, in the order of its segments, so a changed column
    // order shows. Indexes are picked by prefix: one named neither IX_ nor UQ_ would go unnoticed.
    shape << selectRows(QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME), I.RDB$UNIQUE_FLAG, TRIM(S.RDB$FIELD_NAME), "
                                 "S.RDB$FIELD_POSITION FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S "
                                 "ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                                 "WHERE I.RDB$INDEX_NAME STARTING WITH 'IX_' OR I.RDB$INDEX_NAME STARTING WITH 'UQ_' "
                                 "ORDER BY 1, 4"));
    return shape;
}

// Runs the upgrade with a fresh outcome, as the main window does.
struct Outcome
{
    // The -1 stands for a run that never reported. missing is the flag columnMissing turned into 0
    // or 1, so that the data tables can hold it as a number.
    qint32 steps = -1;
    qint32 missing = -1;
    QStringList texts;
    QStringList captions;
};

// If upgradeDatabase throws, the outcome is lost with the exception. Tests of a failing run
// therefore call upgradeDatabase themselves and keep their own UpgradeOutcome to read afterwards.
Outcome upgrade()
{
    ScriptedMessages boxes;
    Outcome o;
    UpgradeOutcome run;
    run.steps = 12345; // the run sets it to 0 first
    upgradeDatabase(*DB, run);
    o.steps = run.steps;
    o.missing = run.columnMissing ? 1 : 0;
    for (const ScriptedMessages::Shown &s : boxes.shown) {
        o.texts << s.text;
        o.captions << s.caption;
    }
    return o;
}

// Rows of an office that has worked a while.
void fillWithWork()
{
    // The inserts name no keys, yet later ones refer to those handed out: group 2, children 1, 2
    // and 3 in this order, month 1, bill 1, payment 1. The order must stay, and it must run once
    // on a new database. Some values, such as ODPISOPS 7 and NRWYC '12/2024', differ from what the
    // upgrade supplies, so a test can tell a kept value from a filled one.
    run({
        "INSERT INTO GRUPA (NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) VALUES ('Biedronki', 'Młodsza', 1, 'Anna Nowak', 0, 0)",
        "INSERT INTO DZIECI (ID_GRUPA, IMIE, NAZWISKO, ULICA, KOD, MIEJSCOWOSC, ARCH, US, ID_DLUZNIKA, PESEL) "
        "VALUES (2, 'Zoś', 'Łęcka', 'Źródlana 1', '00-001', 'Łódź', 0, 0, 'AB12', '18210112345')",
        "INSERT INTO DZIECI (ID_GRUPA, IMIE, NAZWISKO, ARCH, US) VALUES (2, 'Jan', 'Kos', 0, 0)",
        "INSERT INTO DZIECI (ID_GRUPA, IMIE, NAZWISKO, ARCH, US) VALUES (1, 'Ewa', 'Pracownik', 0, 0)",
        "INSERT INTO DZIECIMG (ID_DZIECI, ZYWIENIE, ZYWIENIEOD, ZYWIENIEDOB, O, PROCOPZYW, KWSTALEJD, SG1) "
        "VALUES (1, 1, '2024-09-01', 1, 1, 100, 2, 4.5)",
        "INSERT INTO DZIECIMG (ID_DZIECI, ZYWIENIE, ZYWIENIEOD, ZYWIENIEDOB) VALUES (2, 0, '2024-09-01', 1)",
        "INSERT INTO MIESIACP (MIESIAC, ROK, TYPG, OPLATASTALA, NALICZANIE, ODSETKI, DATAPL) "
        "VALUES (9, 2024, 1, 250, 'TAK', 0.0137, '2024-09-15')",
        "INSERT INTO DZIECIM (ID_DZIECI, MIESIAC, ROK, ZYWIENIE, ZYWIENIEOD, ODPIS, ZD1, KWSTALEJD, ZD1G) "
        "VALUES (1, 9, 2024, 1, '2024-09-01', 0, 1, 2, 3)",
        "INSERT INTO DZIECIM (ID_DZIECI, MIESIAC, ROK, ZYWIENIE, ZYWIENIEOD, ODPIS) "
        "VALUES (2, 9, 2024, 0, '2024-09-01', 0)",
        "INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, ODCH, STALAPL, WYZPL, RAZEMPL, WPLATA, ODPISOPS) "
        "VALUES (1, 9, 2024, 0, 250, 120.5, 370.5, 100, 7)",
        "INSERT INTO WPLATY (ID_NALEZNOSC, KWOTA, DATA, ODCH, NRA, ROKW, TYLKOODS, NRWYC) "
        "VALUES (1, 100, '2024-09-10', 0, 1, 2024, '0', '12/2024')",
        "INSERT INTO ZDODATKOWE (NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, ODPIS) "
        "VALUES ('Angielski', 40, 0, 0, 1, 1, 2.5)",
        "INSERT INTO OBECNOSCR (ID_DZIECI, MIESIAC, ROK, NIEOBECNOSC, ODLICZENIE, ODLICZENIES) VALUES (1, 9, 2024, 3, 3, 2)",
        "INSERT INTO ZALEGLOSC (ID_DZIECI, ID_MIESIACP, ID_WPLATY, KWOTA, KWOTA_UREGULOWANA) VALUES (1, 1, 1, 270.5, 0)",
        "UPDATE PLACOWKA SET NAZWA = 'Przedszkole nr 7', NRB = '12 3456 7890' WHERE TYPG = 1",
        "UPDATE USTAW SET RODZAJ = 2 WHERE GR = 1",
        "UPDATE USTAW SET ZAOKSTZL = '1' WHERE GR = 0",
    });
}

// The rows of the columns every version had; an upgrade must leave them as they are.
QStringList baseRows()
{
    // Columns are named one by one where tests drop others from the same table; with SELECT * the
    // re-added columns would change the rows. Months 0 and 13 stay out because the upgrade itself
    // supplies them.
    QStringList all;
    all << selectRows("SELECT * FROM GRUPA ORDER BY ID_GRUPA")
        << selectRows("SELECT ID_DZIECI, ID_GRUPA, IMIE, NAZWISKO, ULICA, KOD, MIEJSCOWOSC FROM DZIECI ORDER BY 1")
        << selectRows("SELECT ID_DZIECI, ZYWIENIE, ZYWIENIEOD, ZYWIENIEDOB, O, PROCOPZYW FROM DZIECIMG ORDER BY 1")
        << selectRows("SELECT ID_DZIECIM, ID_DZIECI, MIESIAC, ROK, ZYWIENIE, ZYWIENIEOD, ODPIS, ZD1 FROM DZIECIM ORDER BY 1")
        << selectRows("SELECT ID_MIESIACP, MIESIAC, ROK, TYPG, OPLATASTALA, NALICZANIE, ODSETKI, DATAPL FROM MIESIACP")
        << selectRows("SELECT ID_NALEZNOSC, ID_DZIECI, STALAPL, WYZPL, RAZEMPL, WPLATA FROM NALEZNOSC")
        << selectRows("SELECT ID_WPLATY, ID_NALEZNOSC, KWOTA, DATA, NRA, ROKW FROM WPLATY")
        << selectRows("SELECT ID_ZDODATKOWE, NAZWA, OPLATA, TYPG FROM ZDODATKOWE")
        << selectRows("SELECT ID_DZIECI, NIEOBECNOSC, ODLICZENIE FROM OBECNOSCR")
        << selectRows("SELECT ID_PLACOWKA, NAZWA, NRB FROM PLACOWKA ORDER BY 1")
        << selectRows("SELECT ID_USTAW, GR, RODZAJ FROM USTAW ORDER BY 1")
        << selectRows("SELECT ID_MIESIAC, NAZWA FROM MIESIAC WHERE ID_MIESIAC BETWEEN 1 AND 12 ORDER BY 1");
    return all;
}

// Gives one ALTER TABLE per column, so run() commits each drop separately. The values in the
// column are lost with it; what stands there after an upgrade was put there by the upgrade.
QStringList dropColumns(const QString &table, const QStringList &columns)
{
    QStringList out;
    for (const QString &c : columns)
        out << QStringLiteral("ALTER TABLE %1 DROP %2").arg(table, c);
    return out;
}

// The table goes first because its key trigger uses the generator, and Firebird refuses to drop a
// generator that something still depends on. The trigger disappears with the table.
QStringList dropKeyedTable(const QString &table, const QString &key)
{
    return {QStringLiteral("DROP TABLE %1").arg(table),
            QStringLiteral("DROP GENERATOR %1").arg(generatorName(table, key))};
}

} // namespace

// There is no init or cleanup: a test that needs a database holds it as a local TempDatabase,
// which is destroyed even when a failed QCOMPARE returns early. No state passes from one test or
// data row to the next.
class TestUpgrade : public QObject
{
    Q_OBJECT
private slots:
    void everyStepInItsPlace();
    void currentDatabaseNeedsNothing();
    void olderDatabaseIsBroughtUpToDate();
    void countRules_data();
    void countRules();
    void failingStatementStopsTheRun();
    void stepStoppedBeforeItsValuesIsFinishedLater_data();
    void stepStoppedBeforeItsValuesIsFinishedLater();
    void workingListsBecomePerAttachment();
    void uniqueKeysWaitForDuplicates();
    void earlierQuarterInterestStaysBilled_data();
    void earlierQuarterInterestStaysBilled();
};

// Adding or removing a step means changing this number. Other tests name steps by number, such as
// 61 or 87, so a step put in the middle would also make those names wrong.
void TestUpgrade::everyStepInItsPlace()
{
    QCOMPARE(upgradeStepCount(), 97);
}

// Even with nothing to do the user gets one box. The rows are compared as well as the schema,
// since some steps look at content and could rewrite data in a database that is already current.
void TestUpgrade::currentDatabaseNeedsNothing()
{
    TempDatabase tdb;
    fillWithWork();
    const QStringList shape = schemaShape();
    const QStringList before = baseRows();
    const Outcome o = upgrade();
    QCOMPARE(o.texts, QStringList{kNothing});
    QCOMPARE(o.captions, QStringList{"Informacja"});
    QCOMPARE(o.steps, 0);
    QCOMPARE(o.missing, 0); // month 13 was found
    QCOMPARE(schemaShape(), shape);
    QCOMPARE(baseRows(), before);
}

void TestUpgrade::olderDatabaseIsBroughtUpToDate()
{
    TempDatabase tdb;
    // Taken before anything is dropped, so this is the shape of a new database, which the upgraded
    // one must reach.
    const QStringList freshShape = schemaShape();
    fillWithWork();
    const QStringList before = baseRows();

    // An older version's database: no arrears, interest, hourly rates, notes,
    // bank-file or printout tables, and without the columns added since.
    QStringList older;
    // Firebird will not drop a column that an index still uses, so the indexes go before the
    // column drops that follow. Dropping AKTUALIZACJA as well makes the upgrade start without its
    // table of marked steps.
    older << dropKeyedTable("ODSETKI", "ID_ODSETKI") << dropKeyedTable("ZALEGLOSC", "ID_ZALEGLOSC")
          << dropKeyedTable("STAWKI_GODZ", "ID_STAWKI") << dropKeyedTable("GRUPAMIES", "ID_GRUPAMIES")
          << dropKeyedTable("BLEDNE_MASOWE", "ID_BLEDNE") << "DROP TABLE TEMP" << "DROP TABLE MASOWE_WCZYTANE"
          << "DROP INDEX IX_ZDODATKOWE_MIESIACP" << "DROP INDEX UQ_MIESIACP_MIESIAC" << "DROP INDEX UQ_NALEZNOSC_OSOBA"
          << "DROP TABLE AKTUALIZACJA"
          << "DELETE FROM MIESIAC WHERE ID_MIESIAC IN (0, 13)"
          << "DELETE FROM USTAW WHERE GR = 0";
    // These drops also throw away values written by fillWithWork: ZD1G 3 comes back as 1, ODPISOPS
    // 7 as 0.00 and NRWYC '12/2024' as 0.
    older << dropColumns("DZIECIM", {"KWSTALEJD", "ZALL", "STAWKA5", "DODGODZINY", "SG1", "SG2", "SG3",
                                     "SG4", "SG5", "ZD1G", "ZD2G", "ZD3G", "ZD4G", "ZD5G", "ZD6G", "ZD7G",
                                     "ZD8G", "ZD9G", "ZD10G"})
          << dropColumns("DZIECIMG", {"KWSTALEJD", "SG1", "SG2", "SG3", "SG4", "SG5"})
          << dropColumns("MIESIACP", {"KWSTALEJ2", "STALAGODZ", "DODDNI"})
          << dropColumns("PLACOWKA", {"BANKZ", "NRBZ", "BANKD", "NRBD"})
          << dropColumns("USTAW", {"ODSDOBIEZ", "GODZINOWO", "ZAOKSTZL", "ZAOKST01", "ZAOKODS01", "RADAZD",
                                   "ODSDOST", "OPLZABIEZ", "GODZMIES", "ODPISGODZMIES", "NRWYC"})
          << dropColumns("WPLATY", {"MASOWA", "TYLKOODS", "WPLATAZYW", "WPLATASTALA", "NRWYC", "WPLATADOD", "OPIS"})
          << dropColumns("NALEZNOSC", {"NRA", "ODPISOPS", "ODPISDOD"})
          << dropColumns("DZIECI", {"ID_DLUZNIKA", "PESEL", "GMINA"})
          << dropColumns("OBECNOSCR", {"ODLICZENIES", "ODLICZONEGS1", "ODLICZONEGS5"})
          << dropColumns("ZDODATKOWE", {"ID_MIESIACP", "ID_POPRZEDNI", "ODPIS"})
          << dropColumns("DODTEMP", {"LGODZ", "ID_MIESIACP", "ODPIS", "LICZBA_OSOB"})
          << dropColumns("KWIT", {"WPLATA", "NRA", "DATA", "POZOSTALO", "WPLATASTALA", "ID_NALEZNOSC"})
          << dropColumns("TYPG", {"DOMYSLNA"});
    run(older);
    // One line fewer although three rows were deleted: months 0 and 13 lie outside the range
    // baseRows() reads, so only the USTAW row with GR 0 is missed.
    QCOMPARE(baseRows().size(), before.size() - 1); // the general settings row

    const Outcome o = upgrade();
    QCOMPARE(o.texts, QStringList{kAdjusted});
    QCOMPARE(o.captions, QStringList{"Informacja"});

    // The same tables, columns, types, keys, generators, triggers and indexes
    // as a fresh database, and every row kept.
    QCOMPARE(schemaShape(), freshShape);
    // For this to hold, the deleted USTAW row must return with its former ID_USTAW and RODZAJ, not
    // merely with some new key.
    QCOMPARE(baseRows(), before);

    // The rows and values the steps supply.
    QCOMPARE(selectRows("SELECT ID_MIESIAC, NAZWA FROM MIESIAC WHERE ID_MIESIAC IN (0, 13) ORDER BY 1"),
             (QStringList{"0|BRAK", "13|BRAK"}));
    QCOMPARE(selectRows("SELECT ID_USTAW, ODSDOBIEZ, ZAOKSTZL, ZAOKST01, ZAOKODS01, RADAZD, ODSDOST, OPLZABIEZ, "
                  "GODZMIES, ODPISGODZMIES, NRWYC FROM USTAW WHERE GR = 0"),
             QStringList{"4|0|0|0|0|0|0|0|0|0|0"});
    // fillWithWork set RODZAJ to 2 on the row with GR 1 and left GR 2 alone; the two rows end with
    // GODZINOWO 1 and 0.
    QCOMPARE(selectRows("SELECT GR, GODZINOWO FROM USTAW WHERE GR > 0 ORDER BY GR"), (QStringList{"1|1", "2|0"}));
    // One line sums up the supplied rates: ten rows with keys 1 to 10, no amount above 0.00 and no
    // ID_MIESIACP above 0. The key test below relies on the ten keys having come from the
    // generator.
    QCOMPARE(selectRows("SELECT COUNT(*) AS N, MIN(ID_STAWKI) AS A, MAX(ID_STAWKI) AS B, MAX(KWOTA) AS K, "
                  "MIN(OD_GODZ) AS OD, MAX(DO_GODZ) AS DO_, MAX(ID_MIESIACP) AS M FROM STAWKI_GODZ"),
             QStringList{"10|1|10|0.00|__,__|__,__|0"});
    // Both new account numbers start as a copy of the NRB that fillWithWork wrote.
    QCOMPARE(selectRows("SELECT NRBZ, NRBD FROM PLACOWKA WHERE TYPG = 1"), QStringList{"12 3456 7890|12 3456 7890"});
    QCOMPARE(selectRows("SELECT TYLKOODS, NRWYC FROM WPLATY"), QStringList{"0|0"});
    QCOMPARE(selectRows("SELECT KROK FROM AKTUALIZACJA"), QStringList{}); // no step left marked
    QCOMPARE(selectRows("SELECT ODPISOPS FROM NALEZNOSC"), QStringList{"0.00"});
    // KWSTALEJD stays null because a comparison with null is never true in SQL: an update for
    // values below 1 passes the new, empty column by.
    QCOMPARE(selectRows("SELECT ZD1G, ZD5G, ZD10G, KWSTALEJD FROM DZIECIM ORDER BY ID_DZIECIM"),
             (QStringList{"1|1|1|null", "1|1|1|null"}));
    // Keys of the new tables come from their generators.
    execSql(QStringLiteral("INSERT INTO ZALEGLOSC (ID_DZIECI, KWOTA) VALUES (1, 5)"));
    // The generator has already given out 1 to 10 for the supplied rates, so this row must get 11.
    // A generator left at 0 would give 1 and hit the primary key.
    execSql(QStringLiteral("INSERT INTO STAWKI_GODZ (ID_MIESIACP, KWOTA) VALUES (1, 5)"));
    // Key 1 again, although fillWithWork had used it: the old generator went with the old table
    // and the new one starts afresh.
    QCOMPARE(selectRows("SELECT ID_ZALEGLOSC FROM ZALEGLOSC"), QStringList{"1"});
    QCOMPARE(selectRows("SELECT ID_STAWKI FROM STAWKI_GODZ WHERE ID_MIESIACP = 1"), QStringList{"11"});
    // Takes the two trial rows back, so the second run sees the database just as the first one
    // left it.
    DB->rollbackWork();

    const Outcome again = upgrade();
    QCOMPARE(again.texts, QStringList{kNothing});
    QCOMPARE(again.steps, 0);
}

// setup breaks the database, steps and missing are the expected outcome, and check is a query
// whose lines must equal expected. The number of lines follows from fillWithWork: two rows in
// DZIECIM, two in DZIECIMG and one in WPLATY, so a check over the first two tables together gives
// four.
void TestUpgrade::countRules_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("missing");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QStringList>("expected");

    // Step 61 runs twenty statements and counts once.
    QStringList zd = dropColumns("DZIECIM", {"ZD1G", "ZD2G", "ZD3G", "ZD4G", "ZD5G", "ZD6G", "ZD7G", "ZD8G",
                                             "ZD9G", "ZD10G"});
    QTest::newRow("step 61") << zd << 1 << 0 << "SELECT ZD1G, ZD10G FROM DZIECIM" << QStringList{"1|1", "1|1"};
    // Each column that addColumnIfMissing adds counts once.
    QTest::newRow("added one by one")
        << dropColumns("KWIT", {"POZOSTALO", "WPLATADOD", "WPLATAZYW"}) << 3 << 0
        << "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'KWIT'" << QStringList{"27"};
    // In steps 1 and 2 the update after the add finds no row below 1: plans keep an empty value.
    QTest::newRow("steps 1 and 2")
        << (dropColumns("DZIECIM", {"KWSTALEJD"}) + dropColumns("DZIECIMG", {"KWSTALEJD"})) << 2 << 0
        << "SELECT KWSTALEJD FROM DZIECIM UNION ALL SELECT KWSTALEJD FROM DZIECIMG" << QStringList{"null", "null", "null", "null"};
    // Steps 66 and 67 look at the rows, not the schema.
    QTest::newRow("no meal start date")
        << QStringList{"UPDATE DZIECIM SET ZYWIENIEOD = NULL", "UPDATE DZIECIMG SET ZYWIENIEOD = NULL"} << 2 << 0
        << "SELECT ZYWIENIEOD, ZYWIENIEDO, ZYWIENIEDOB FROM DZIECIM UNION ALL "
           "SELECT ZYWIENIEOD, ZYWIENIEDO, ZYWIENIEDOB FROM DZIECIMG"
        << QStringList(4, "2012-01-01|2012-12-31|1");
    // The one case here that expects the flag columnMissing. Month 0 in the next case is also a
    // missing row that gets supplied, yet it leaves the flag off.
    QTest::newRow("month 13") << QStringList{"DELETE FROM MIESIAC WHERE ID_MIESIAC = 13"} << 1 << 1
                              << "SELECT NAZWA FROM MIESIAC WHERE ID_MIESIAC = 13" << QStringList{"BRAK"};
    QTest::newRow("month 0") << QStringList{"DELETE FROM MIESIAC WHERE ID_MIESIAC = 0"} << 1 << 0
                             << "SELECT NAZWA FROM MIESIAC WHERE ID_MIESIAC = 0" << QStringList{"BRAK"};
    // Steps stopped after their first column complete on the next run.
    QTest::newRow("step 48 stopped after BANKZ")
        << dropColumns("PLACOWKA", {"NRBZ", "BANKD", "NRBD"}) << 1 << 0
        << "SELECT NRBZ, NRBD FROM PLACOWKA WHERE TYPG = 1" << QStringList{"12 3456 7890|12 3456 7890"};
    QTest::newRow("step 64 stopped after USTAW.NRWYC")
        << dropColumns("WPLATY", {"NRWYC"}) << 1 << 0
        << "SELECT NRWYC FROM USTAW WHERE GR = 0 UNION ALL SELECT NRWYC FROM WPLATY" << QStringList{"0", "0"};
    // schemaShape() ignores positions, so this case checks them: the two remaining columns must be
    // added after ID_MIESIACP, in this order.
    QTest::newRow("step 73 stopped after ID_MIESIACP")
        << (QStringList{"DROP INDEX IX_ZDODATKOWE_MIESIACP"} + dropColumns("ZDODATKOWE", {"ID_POPRZEDNI", "ODPIS"}))
        << 2 << 0
        << "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'ZDODATKOWE' "
           "ORDER BY RDB$FIELD_POSITION"
        << QStringList{"ID_ZDODATKOWE", "NAZWA", "OPLATA", "ARCH", "US", "TYPG", "ID_MIESIACP",
                       "ID_POPRZEDNI", "ODPIS"};
    // The indexes of the look-ups over years of history come as one step.
    QTest::newRow("indexes for years of history")
        << QStringList{"DROP INDEX IX_WPLATY_DATA", "DROP INDEX IX_WPLATY_ROKW", "DROP INDEX IX_OBECNOSCR_MIESIAC",
                       "DROP INDEX IX_ZDODT_ZDODATKOWE", "DROP INDEX IX_ZALEGLOSC_OTWARTA", "DROP INDEX IX_ZALEGLOSC_DATA"}
        << 1 << 0
        << "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME IN ('IX_WPLATY_DATA', 'IX_WPLATY_ROKW', "
           "'IX_OBECNOSCR_MIESIAC', 'IX_ZDODT_ZDODATKOWE', 'IX_ZALEGLOSC_OTWARTA', 'IX_ZALEGLOSC_DATA')"
        << QStringList{"6"};
    // The table and its generator are still there. A step that looked only for the table would
    // take its work as done and leave new rows without keys.
    QTest::newRow("table step stopped before its trigger")
        << QStringList{"DROP TRIGGER TIG_GRUPAMIES_ID_GRUPAMIES"} << 1 << 0
        << "SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'TIG_GRUPAMIES_ID_GRUPAMIES'"
        << QStringList{"1"};
}

// Runs one data row: fill, break, upgrade once with the expected count, then once more with a
// count of 0. The last run shows that each step's own condition sees its finished work.
void TestUpgrade::countRules()
{
    QFETCH(QStringList, setup);
    QFETCH(int, steps);
    QFETCH(int, missing);
    QFETCH(QString, check);
    QFETCH(QStringList, expected);

    TempDatabase tdb;
    fillWithWork();
    const QStringList shape = schemaShape();
    run(setup);
    const Outcome o = upgrade();
    QCOMPARE(o.steps, steps);
    QCOMPARE(o.missing, missing);
    QCOMPARE(o.texts, QStringList{kAdjusted});
    QCOMPARE(selectRows(check), expected);
    // Whatever the setup dropped must be back and nothing may have been added beside it, so the
    // number of schema lines is the same as before.
    QCOMPARE(schemaShape().size(), shape.size());

    // Only the content-guarded steps run again, and only when rows need them.
    if (QTest::currentDataTag() == QLatin1String("no meal start date")) {
        // The new plan for child 3 has no ZYWIENIEOD, which wakes the step for DZIECIM. DZIECIMG
        // was mended by the first run and has no new row, so the count is 1 and not 2.
        run({"INSERT INTO DZIECIM (ID_DZIECI, MIESIAC, ROK) VALUES (3, 9, 2024)"});
        const Outcome again = upgrade();
        QCOMPARE(again.steps, 1);
        QCOMPARE(again.texts, QStringList{kAdjusted});
    }
    const Outcome last = upgrade();
    QCOMPARE(last.steps, 0);
    QCOMPARE(last.texts, QStringList{kNothing});
}

void TestUpgrade::failingStatementStopsTheRun()
{
    TempDatabase tdb;
    // A third column in MIESIAC breaks step 87, which inserts without a column list.
    run({"ALTER TABLE MIESIAC ADD EXTRA INTEGER", "DELETE FROM MIESIAC WHERE ID_MIESIAC = 13",
         "ALTER TABLE DZIECIM DROP ZD5G"});
    ScriptedMessages boxes;
    UpgradeOutcome outcome;
    // The error must reach the caller, and the run shows no box of its own on the way, neither
    // success nor failure.
    QVERIFY_THROWS_EXCEPTION(DbError, upgradeDatabase(*DB, outcome));
    QVERIFY(boxes.shown.isEmpty());
    // Ends the transaction the failed insert left open, so the query below reads only what had
    // been committed.
    DB->rollbackWork();
    // The steps before the failure stay committed.
    QCOMPARE(selectRows("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'DZIECIM' "
                  "AND RDB$FIELD_NAME = 'ZD5G'"),
             QStringList{"1"});
    // The count is readable after the exception because outcome was passed by reference. Putting
    // ZD5G back made it 1; step 87 threw before it could be counted.
    QCOMPARE(outcome.steps, 1);
}

// stopped holds what the check query finds after the broken run and expected what it finds after
// the next one. The table in stopOn must have rows, because the trigger that stops the update
// fires per row.
void TestUpgrade::stepStoppedBeforeItsValuesIsFinishedLater_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("stopOn"); // the table whose update fails, as if the program were killed there
    QTest::addColumn<QString>("check");
    QTest::addColumn<QStringList>("stopped");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("step 54, one column")
        << dropColumns("NALEZNOSC", {"ODPISOPS"}) << "NALEZNOSC" << "SELECT ODPISOPS FROM NALEZNOSC"
        << QStringList{"null"} << QStringList{"0.00"};
    QTest::newRow("step 43, two updates")
        << dropColumns("USTAW", {"GODZINOWO"}) << "USTAW" << "SELECT GR, GODZINOWO FROM USTAW WHERE GR > 0 ORDER BY GR"
        << QStringList{"1|null", "2|null"} << QStringList{"1|1", "2|0"};
    // The first table's values are filled, the second's update fails: neither is kept.
    QTest::newRow("step 64, two tables")
        << (dropColumns("USTAW", {"NRWYC"}) + dropColumns("WPLATY", {"NRWYC"})) << "WPLATY"
        << "SELECT NRWYC FROM USTAW WHERE GR = 0 UNION ALL SELECT NRWYC FROM WPLATY"
        << QStringList{"null", "null"} << QStringList{"0", "0"};
}

// The trigger refuses UPDATE but not ALTER TABLE, so the step gets its column committed and fails
// when it fills it. On the next run the column exists, and looking for it would skip the step; the
// mark in AKTUALIZACJA is what tells the upgrade to finish the values.
void TestUpgrade::stepStoppedBeforeItsValuesIsFinishedLater()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, stopOn);
    QFETCH(QString, check);
    QFETCH(QStringList, stopped);
    QFETCH(QStringList, expected);

    TempDatabase tdb;
    fillWithWork();
    const QStringList shape = schemaShape();
    run(setup);
    // The exception has to exist before the trigger that raises it can be created.
    run({"CREATE EXCEPTION STOP_UPGRADE 'stop'",
         QStringLiteral("CREATE TRIGGER STOP_UPGRADE FOR %1 ACTIVE BEFORE UPDATE POSITION 0 "
                        "AS BEGIN EXCEPTION STOP_UPGRADE; END")
             .arg(stopOn)});
    {
        // The braces end this message recorder before upgrade() below makes its own.
        ScriptedMessages boxes;
        UpgradeOutcome outcome;
        QVERIFY_THROWS_EXCEPTION(DbError, upgradeDatabase(*DB, outcome));
        DB->rollbackWork();
    }
    // The columns are there, empty, and the step is marked.
    QCOMPARE(selectRows(check), stopped);
    QCOMPARE(selectRows("SELECT COUNT(*) FROM AKTUALIZACJA"), QStringList{"1"});

    // Dropped in reverse order, as the trigger depends on the exception. Both must go before the
    // next run, which would otherwise fail again, and the trigger would also show in the shape
    // compared at the end.
    run({"DROP TRIGGER STOP_UPGRADE", "DROP EXCEPTION STOP_UPGRADE"});
    const Outcome o = upgrade();
    QCOMPARE(o.texts, QStringList{kAdjusted});
    // The finished step counts once, although its column was added in the run before and only the
    // values were still to come.
    QCOMPARE(o.steps, 1);
    QCOMPARE(selectRows(check), expected);
    QCOMPARE(selectRows("SELECT KROK FROM AKTUALIZACJA"), QStringList{});
    QCOMPARE(schemaShape(), shape);
    QCOMPARE(upgrade().texts, QStringList{kNothing});
}

// Replaces the seven working tables by plain ones, puts rows in three of them, and expects the
// upgrade to turn all seven into temporary tables that start empty, with the schema otherwise as
// in a new database.
void TestUpgrade::workingListsBecomePerAttachment()
{
    TempDatabase tdb;
    const QStringList freshShape = schemaShape();
    // An older database: both lists plain tables shared by every attachment.
    run({"DROP TABLE DODTEMP", "DROP TABLE ODPIS",
         "CREATE TABLE DODTEMP (ID_DODTEMP INTEGER NOT NULL, ID_ZDODATKOWE INTEGER, NAZWA VARCHAR(30), "
         "OPLATA NUMERIC(7,2), RAZEM NUMERIC(7,2), LGODZ INTEGER, ID_MIESIACP INTEGER, ODPIS FLOAT, "
         "LICZBA_OSOB INTEGER, CONSTRAINT PK_DODTEMP PRIMARY KEY (ID_DODTEMP))",
         "CREATE TABLE ODPIS (ID_DZIECI INTEGER)", keyTriggerSql("DODTEMP", "ID_DODTEMP"),
         "INSERT INTO DODTEMP (ID_ZDODATKOWE, NAZWA) VALUES (1, 'Angielski')", "INSERT INTO ODPIS VALUES (7)"});
    // The printouts' and summaries' working tables, shared the same way.
    const QStringList printing = {"DZIECIT", "KWIT", "OSD", "TEMP", "ZDODT"};
    for (const QString &table : printing) {
        QString plain = createTableSql(table);
        // Cutting these two phrases from the current definition leaves a plain table with the same
        // columns. If the definition were worded differently, nothing would be cut and the check
        // of the table kinds before the upgrade would fail.
        plain.replace(QStringLiteral("GLOBAL TEMPORARY "), QString()).remove(QStringLiteral(" ON COMMIT PRESERVE ROWS"));
        run({QStringLiteral("DROP TABLE %1").arg(table), plain});
    }
    run({"INSERT INTO KWIT (ID_DZIECI, NAZWISKO) VALUES (7, 'Nowak')"});
    // In Firebird's RDB$RELATION_TYPE, 0 is an ordinary table and 4 a global temporary one that
    // keeps its rows over a commit. Each attachment sees just its own rows in the latter.
    const QString kinds = QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), RDB$RELATION_TYPE FROM RDB$RELATIONS "
                                         "WHERE RDB$RELATION_NAME IN ('DODTEMP', 'ODPIS', 'DZIECIT', 'KWIT', 'OSD', "
                                         "'TEMP', 'ZDODT') ORDER BY 1");
    QCOMPARE(selectRows(kinds),
             (QStringList{"DODTEMP|0", "DZIECIT|0", "KWIT|0", "ODPIS|0", "OSD|0", "TEMP|0", "ZDODT|0"}));

    const Outcome o = upgrade();
    QCOMPARE(o.texts, QStringList{kAdjusted});
    QCOMPARE(o.steps, 3); // the two steps of the lists, and the index the plain ZDODT lacked
    QCOMPARE(selectRows(kinds),
             (QStringList{"DODTEMP|4", "DZIECIT|4", "KWIT|4", "ODPIS|4", "OSD|4", "TEMP|4", "ZDODT|4"}));
    QCOMPARE(selectRows("SELECT * FROM KWIT"), QStringList{});
    QCOMPARE(schemaShape(), freshShape);
    // The lists start empty and DODTEMP still keys its rows.
    QCOMPARE(selectRows("SELECT * FROM ODPIS"), QStringList{});
    // run() commits after the insert, so the row is still there to count only because the table
    // preserves rows on commit. The insert names no ID_DODTEMP; the key trigger must supply it.
    run({"INSERT INTO DODTEMP (ID_ZDODATKOWE, NAZWA) VALUES (2, 'Rytmika')"});
    QCOMPARE(selectRows("SELECT COUNT(*) FROM DODTEMP WHERE ID_DODTEMP IS NOT NULL"), QStringList{"1"});
    QCOMPARE(upgrade().texts, QStringList{kNothing});
}

// An older database without the unique keys of a month and of a person's
// month's charges: rows written twice are listed and the keys wait; once the
// rows are mended the next run builds them, and the database refuses a copy.
void TestUpgrade::uniqueKeysWaitForDuplicates()
{
    TempDatabase tdb;
    fillWithWork();
    // The unique indexes go first, or the copies below would be refused. The copied month gets key
    // 2, the copied bill key 2 and the departing settlement key 3; the later clean-up relies on
    // these.
    run({"DROP INDEX UQ_MIESIACP_MIESIAC", "DROP INDEX UQ_NALEZNOSC_OSOBA",
         "INSERT INTO MIESIACP (MIESIAC, ROK, TYPG, OPLATASTALA, NALICZANIE) VALUES (9, 2024, 1, 250, 'TAK')",
         "INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, ODCH, RAZEMPL) VALUES (1, 9, 2024, 0, 370.5)",
         // The departing settlement of the same month is a row of its own.
         "INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, ODCH, RAZEMPL) VALUES (1, 9, 2024, 1, 20)"});
    const QString keys = QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$INDEX_NAME "
                                        "STARTING WITH 'UQ_' ORDER BY 1");

    const Outcome o = upgrade();
    // Person 1 has three bills for 9/2024 at this point, yet the text says two: the one with ODCH
    // 1 is not a copy. Both tables are reported in one box, and the box with the usual result does
    // not follow.
    QCOMPARE(o.texts, QStringList{QStringLiteral(
                          "W bazie danych te same dane są zapisane więcej niż raz:\n"
                          "– miesiąc 9/2024, przedszkole: otwarty 2 razy\n"
                          "– należność osoby Łęcka Zoś za 9/2024: 2 razy\n\n"
                          "Program nie mógł więc założyć zabezpieczenia, które nie pozwala zapisać ich drugi raz. "
                          "Usuń powtórzone wiersze (pomoże w tym osoba, która opiekuje się programem) i uruchom "
                          "aktualizację bazy ponownie.")});
    QCOMPARE(o.captions, QStringList{"Ostrzeżenie"});
    QCOMPARE(o.steps, 0);
    QCOMPARE(selectRows(keys), QStringList{});

    // Key 1 is the row from fillWithWork in both tables. The condition on ODCH spares the
    // departing settlement, which must not stand in the way of the new key.
    run({"DELETE FROM MIESIACP WHERE ID_MIESIACP > 1", "DELETE FROM NALEZNOSC WHERE ID_NALEZNOSC > 1 AND ODCH = 0"});
    const Outcome mended = upgrade();
    QCOMPARE(mended.texts, QStringList{kAdjusted});
    QCOMPARE(mended.steps, 2);
    QCOMPARE(selectRows(keys), (QStringList{"UQ_MIESIACP_MIESIAC", "UQ_NALEZNOSC_OSOBA"}));
    // QFAIL returns from the test, so a month that was stored despite the key fails here. The code
    // check in the handler makes sure the refusal came from the duplicate and not from some other
    // error.
    try {
        run({"INSERT INTO MIESIACP (MIESIAC, ROK, TYPG) VALUES (9, 2024, 1)"});
        QFAIL("a month opened twice was stored");
    } catch (const DbError &e) {
        QVERIFY2(e.hasGdscode(335544349L), qPrintable(e.text())); // isc_no_dup
        // The refused insert never reached run()'s commit; without this its transaction would
        // still be open when the upgrade starts.
        DB->rollbackWork();
    }
    QCOMPARE(upgrade().texts, QStringList{kNothing});
}

// The upgrade has to work out which bill took each quarter's interest. An arrear's DATA_POWSTANIA
// is the date of its newest close; for an older close, the days of the later ones are taken off.
// The bill is then the person's latest at or before that date. steps is 2 where the column is
// added and bills are named, and 1 where just one of these happens.
void TestUpgrade::earlierQuarterInterestStaysBilled_data()
{
    QTest::addColumn<bool>("withColumn"); // the database already has ODSETKI.ID_NALEZNOSC
    QTest::addColumn<QStringList>("rows"); // the case's bills (ID_NALEZNOSC from 20), arrears and interest rows
    QTest::addColumn<int>("steps");
    QTest::addColumn<QStringList>("expected"); // "ID_ODSETKI|ID_NALEZNOSC" of the interest rows from 40

    // Keys are given outright, from 20 for bills, 30 for arrears and 40 for interest, to stay
    // clear of the rows fillWithWork made. departing goes into ODCH.
    const auto bill = [](int id, int person, int month, int departing) {
        return QStringLiteral("INSERT INTO NALEZNOSC (ID_NALEZNOSC, ID_DZIECI, MIESIAC, ROK, ODCH) "
                              "VALUES (%1, %2, %3, 2024, %4)")
            .arg(id)
            .arg(person)
            .arg(month)
            .arg(departing);
    };
    // arisen is the date the search for a bill starts from. The amounts are the same throughout,
    // as no case depends on them.
    const auto arrear = [](int id, int person, const char *arisen) {
        return QStringLiteral("INSERT INTO ZALEGLOSC (ID_ZALEGLOSC, ID_DZIECI, ID_MIESIACP, ID_WPLATY, KWOTA, "
                              "KWOTA_UREGULOWANA, DATA_POWSTANIA) VALUES (%1, %2, 1, 0, 100, 0, '%3')")
            .arg(id)
            .arg(person)
            .arg(QLatin1String(arisen));
    };
    // A payment of 0 marks a quarter close, any other number the interest of that payment. bill
    // goes into the SQL as it stands, so the default writes NULL. The statement names
    // ID_NALEZNOSC, so it can only run while the column exists.
    const auto interest = [](int id, int arrearId, int payment, int days, const char *bill = "NULL") {
        return QStringLiteral(
                   "INSERT INTO ODSETKI (ID_ODSETKI, ID_ZALEGLOSC, ID_WPLATY, KWOTA, OPROCENTOWANIE, "
                   "KWOTA_POKRYCIA, DNI_ZAL, KWART, ID_NALEZNOSC) VALUES (%1, %2, %3, 4, 0.0137, 100, %4, 1, "
                   "%5)")
            .arg(id)
            .arg(arrearId)
            .arg(payment)
            .arg(days)
            .arg(QLatin1String(bill));
    };

    // Jan (2) is a child, Ewa (3) an employee; Jan's bills of March and June.
    const QStringList janBills = {bill(20, 2, 3, 0), bill(21, 2, 6, 0)};
    // The arrear's date, 31 March, is the close itself, so the March bill 20 takes the interest.
    // The row's own 92 days are not taken off.
    QTest::newRow("one close on one arrear")
        << false << (janBills + QStringList{arrear(30, 2, "2024-03-31"), interest(40, 30, 0, 92)}) << 2
        << QStringList{"40|20"};
    // Counted back from the newer close: 30 June less its 91 days is 31 March.
    QTest::newRow("two closes on one arrear")
        << false
        << (janBills + QStringList{arrear(30, 2, "2024-06-30"), interest(40, 30, 0, 92), interest(41, 30, 0, 91)}) << 2
        << QStringList{"40|20", "41|21"};
    // Each arrear has its own chain: both closes fall on 30 June and go to bill 21. Counted as one
    // chain, one of them would slip back 91 days to the March bill.
    QTest::newRow("one close on each of two arrears")
        << false
        << (janBills
            + QStringList{arrear(30, 2, "2024-06-30"), arrear(31, 2, "2024-06-30"), interest(40, 30, 0, 91),
                          interest(41, 31, 0, 91)})
        << 2 << QStringList{"40|21", "41|21"};
    // The close of 31 May lies between the bills of March and June; it goes to the earlier one, as
    // the June bill did not exist then.
    QTest::newRow("close in a month without a bill")
        << false << (janBills + QStringList{arrear(30, 2, "2024-05-31"), interest(40, 30, 0, 61)}) << 2
        << QStringList{"40|20"};
    // The departing row has the lower key here, so picking the first row found for June would give
    // 20 and fail.
    QTest::newRow("employee's departing row beside the regular one")
        << false
        << QStringList{bill(20, 3, 6, 1), bill(21, 3, 6, 0), arrear(30, 3, "2024-06-30"), interest(40, 30, 0, 91)} << 2
        << QStringList{"40|21"};
    // An employee's departing row is passed over even when June has no other, and the interest
    // falls back to the March bill.
    QTest::newRow("employee's departing row alone")
        << false
        << QStringList{bill(20, 3, 3, 0), bill(21, 3, 6, 1), arrear(30, 3, "2024-06-30"), interest(40, 30, 0, 91)} << 2
        << QStringList{"40|20"};
    QTest::newRow("child's departing row beside the regular one")
        << false
        << QStringList{bill(20, 2, 6, 1), bill(21, 2, 6, 0), arrear(30, 2, "2024-06-30"), interest(40, 30, 0, 91)} << 2
        << QStringList{"40|21"};
    // Unlike an employee's, a child's departing row does take the interest when it is the month's
    // only bill. With a regular bill in the same month, as in the case before, the regular one
    // wins.
    QTest::newRow("child's departing row alone")
        << false
        << QStringList{bill(20, 2, 3, 0), bill(21, 2, 6, 1), arrear(30, 2, "2024-06-30"), interest(40, 30, 0, 91)} << 2
        << QStringList{"40|21"};
    // The close reached no bill: his next one takes it, as a charge takes what waits.
    QTest::newRow("no bill at or before the close")
        << false
        << QStringList{bill(20, 2, 8, 0), bill(21, 2, 7, 0), arrear(30, 2, "2024-06-30"), interest(40, 30, 0, 91)}
        << 2 << QStringList{"40|21"};
    // 0 is not the same as null: it says the interest waits for the person's next bill, while null
    // says no bill was looked for or could be found.
    QTest::newRow("no bill at all") << false << QStringList{arrear(30, 2, "2024-06-30"), interest(40, 30, 0, 91)}
                                    << 2 << QStringList{"40|0"};
    // A payment's rows are no closes: neither billed nor counted back over.
    QTest::newRow("payment interest")
        << false
        << (janBills + QStringList{arrear(30, 2, "2024-03-31"), interest(40, 30, 0, 92), interest(41, 30, 1, 120)}) << 2
        << QStringList{"40|20", "41|null"};
    // The interest row points to arrear 30, which is not there, so neither the person nor the date
    // can be known and the bill stays null. The one step counted is the column.
    QTest::newRow("arrear deleted since")
        << false << (janBills + QStringList{interest(40, 30, 0, 92)}) << 1 << QStringList{"40|null"};
    // A database of this version before the step: a close since keeps its own
    // bill (here waiting, 0) and counts in the chain.
    QTest::newRow("close of this version after an earlier one")
        << true
        << (janBills + QStringList{arrear(30, 2, "2024-09-30"), interest(40, 30, 0, 91), interest(41, 30, 0, 92, "0")})
        << 1 << QStringList{"40|21", "41|0"};
}

// A quarter close of an earlier version added its interest to the person's bill
// of the latest month charged then, and its rows named none: the upgrade names
// that bill, so a charge of it keeps the interest and none takes it again.
void TestUpgrade::earlierQuarterInterestStaysBilled()
{
    // fillWithWork runs before the case's rows because they refer to its persons 2 and 3.
    QFETCH(bool, withColumn);
    QFETCH(QStringList, rows);
    QFETCH(int, steps);
    QFETCH(QStringList, expected);

    TempDatabase tdb;
    fillWithWork();
    run(rows);
    // The rows were written while the column still existed; dropping it now gives the database of
    // an earlier version. The index goes first, since the column cannot be dropped while it is
    // indexed.
    if (!withColumn)
        run({"DROP INDEX IX_ODSETKI_NALEZNOSC", "ALTER TABLE ODSETKI DROP ID_NALEZNOSC"});
    const QString bills =
        QStringLiteral("SELECT ID_ODSETKI, ID_NALEZNOSC FROM ODSETKI WHERE ID_ODSETKI >= 40 ORDER BY 1");
    // Kept to show that the upgrade names bills and changes no amount or number of days.
    const QStringList amounts = selectRows("SELECT ID_ODSETKI, KWOTA, DNI_ZAL FROM ODSETKI ORDER BY 1");

    const Outcome o = upgrade();
    QCOMPARE(o.steps, steps);
    QCOMPARE(selectRows(bills), expected);
    QCOMPARE(selectRows("SELECT ID_ODSETKI, KWOTA, DNI_ZAL FROM ODSETKI ORDER BY 1"), amounts);

    // Some cases leave rows with a null bill for good, such as payment interest. They must not
    // count as work on the second run, or every later start would report an adjustment.
    const Outcome again = upgrade();
    QCOMPARE(again.steps, 0);
    QCOMPARE(again.texts, QStringList{kNothing});
    QCOMPARE(selectRows(bills), expected);
}

// Runs on QCoreApplication, without a display. A real message box needs QApplication, so the boxes
// have to go through ScriptedMessages.
QTEST_GUILESS_MAIN(TestUpgrade)
#include "test_upgrade.moc"
