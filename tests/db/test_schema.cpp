/*
 * Builds databases from the program's schema and checks what a new installation gets: tables,
 * first rows, keys, column sizes and column order. Most tests open a TempDatabase of their own and
 * read it through helpers that are given no connection, so that object has to live as long as the
 * test reads. Results are compared as texts with "|" between the columns. freshInstallation()
 * works with its own TDB in a temporary program folder instead, and has to reset that folder at
 * its end. The recognition of local database names needs no database.
 */
#include "db/programfolder.h"
#include "db/schema.h"
#include "db/tdb.h"
#include "tempdatabase.h"
#include "testsql.h"

#include <QFile>
#include <QtTest>

namespace {

// Every row of a select as "v1|v2|...", texts with their padding removed.
QStringList columnsOf(const QString &table)
{
    // RDB$FIELD_POSITION is the order in which SELECT * delivers the columns. The name is compared
    // as stored, so it has to be given in capitals.
    return selectRows(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                               "WHERE RDB$RELATION_NAME = '%1' ORDER BY RDB$FIELD_POSITION")
                    .arg(table));
}

qint64 generatorValue(const QString &name)
{
    // Adding 0 reads the generator without moving it. RDB$DATABASE always has exactly one row, so
    // the select gives one value.
    return selectNumber(QStringLiteral("SELECT GEN_ID(%1, 0) AS V FROM RDB$DATABASE").arg(name));
}

} // namespace

class TestSchema : public QObject
{
    Q_OBJECT
private slots:
    void freshDatabaseHoldsEveryTable();
    void seedRows_data();
    void seedRows();
    void emptyTables();
    void generatorsAndKeys();
    void columnTypesHoldWhatTheWindowsNeed();
    void fixedColumnOrder();
    void freshInstallation();
    void localDatabaseNames_data();
    void localDatabaseNames();
};

void TestSchema::freshDatabaseHoldsEveryTable()
{
    TempDatabase tdb;
    const QStringList expected = {
        "TYPG",     "GRUPA",     "DZIECI",    "DZIECIMG",      "PLACOWKA",  "ZDODATKOWE",
        "STAWKI_GODZ", "USTAW",  "MIESIAC",   "MIESIACP",      "KALENDARZ", "DZIECIM",
        "OBECNOSC", "OBECNOSCR", "NALEZNOSC", "ZALEGLOSC",     "ODSETKI",   "WPLATY",
        "BLEDNE_MASOWE", "GRUPAMIES", "ODPIS", "DODTEMP",      "ZDODT",     "DZIECIT",
        "KWIT",     "OSD",       "TEMP",      "MASOWE_WCZYTANE", "AKTUALIZACJA",
    };
    // The flag of a user's table can be 0 or NULL; COALESCE lets both through and keeps the system
    // tables out.
    QStringList tables = selectRows(QStringLiteral(
        "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    tables.sort();
    QStringList sortedExpected = expected;
    sortedExpected.sort();
    // Whole lists are compared, so a table too many fails just as a missing one does. Both are
    // sorted because the select promises no order.
    QCOMPARE(tables, sortedExpected);
    QVERIFY(!tables.contains(QStringLiteral("TEMPD")));

    // The start-up probe of the newest column succeeds on a fresh database.
    TestQuery probe;
    DB->openQuery(&probe, QStringLiteral("SELECT KWART FROM ODSETKI"));
    // Only the absence of a DbError counts here; no row is read.
    DB->openQuery(&probe, QStringLiteral("SELECT GODZINOWO FROM USTAW"));
}

void TestSchema::seedRows_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("TYPG") << "SELECT ID_TYPG, NAZWA, DOMYSLNA FROM TYPG ORDER BY ID_TYPG"
                          << QStringList{"1|Przedszkole|1", "2|Żłobek|0"};
    QTest::newRow("GRUPA") << "SELECT ID_GRUPA, TYP, ARCH, US FROM GRUPA"
                           << QStringList{"1|-1|0|0"};
    // The texts are joined with ||, which gives NULL as soon as one part is NULL. A row ending in
    // "|" with nothing behind it thus shows in one go that none of these columns is NULL and that
    // they hold no more than blanks.
    QTest::newRow("PLACOWKA")
        << "SELECT ID_PLACOWKA, TYPG, NAZWA || UL || KOD || MIEJSCOWOSC || NIP || TEL || FAX || "
           "NAZWAP || ULP || KODP || MIEJSCOWOSCP || BANK || NRB || BANKZ || NRBZ || BANKD || NRBD "
           "FROM PLACOWKA ORDER BY ID_PLACOWKA"
        << QStringList{"1|1|", "2|2|"};
    // Sorted by GR, from -1 to 2, which is why the keys appear as 3, 4, 1, 2. A null and a 0 are
    // different results here: only the row with GR 0 has its settings filled with zeros.
    QTest::newRow("USTAW")
        << "SELECT ID_USTAW, GR, RODZAJ, GODZINOWO, ODSDOBIEZ, ZAOKSTZL, ZAOKST01, ZAOKODS01, RADAZD, "
           "ODSDOST, OPLZABIEZ, GODZMIES, ODPISGODZMIES, NRWYC FROM USTAW ORDER BY GR"
        << QStringList{"3|-1|0|null|null|null|null|null|null|null|null|null|null|null",
                       "4|0|null|null|0|0|0|0|0|0|0|0|0|0",
                       "1|1|0|1|null|null|null|null|null|null|null|null|null|null",
                       "2|2|0|0|null|null|null|null|null|null|null|null|null|null"};
    // Ids 0 and 13 frame the twelve months, so both the month before January and the one after
    // December find a row.
    QTest::newRow("MIESIAC")
        << "SELECT ID_MIESIAC, NAZWA FROM MIESIAC ORDER BY ID_MIESIAC"
        << QStringList{"0|BRAK",        "1|Styczeń",  "2|Luty",     "3|Marzec",   "4|Kwiecień",
                       "5|Maj",         "6|Czerwiec", "7|Lipiec",   "8|Sierpień", "9|Wrzesień",
                       "10|Październik", "11|Listopad", "12|Grudzień", "13|BRAK"};
    // Ten rates with the keys 1 to 10, with no amount and with time fields that hold just the
    // blank input mask.
    QStringList rates;
    for (int i = 1; i <= 10; ++i)
        rates << QStringLiteral("%1|0|0.00|__,__|__,__|null").arg(i);
    QTest::newRow("STAWKI_GODZ")
        << "SELECT ID_STAWKI, ID_MIESIACP, KWOTA, OD_GODZ, DO_GODZ, TYPG FROM STAWKI_GODZ ORDER BY ID_STAWKI"
        << rates;
}

void TestSchema::seedRows()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, expected);
    TempDatabase tdb;
    QCOMPARE(selectRows(sql), expected);
}

void TestSchema::emptyTables()
{
    TempDatabase tdb;
    const QStringList seeded = {"TYPG", "GRUPA", "PLACOWKA", "USTAW", "MIESIAC", "STAWKI_GODZ"};
    // The list comes from the schema, so a table added there is checked without a change here. One
    // that gets first rows has to be entered in seeded.
    for (const QString &table : schemaTables()) {
        if (seeded.contains(table))
            continue;
        QVERIFY2(selectNumber(QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(table)) == 0, qPrintable(table));
    }
}

void TestSchema::generatorsAndKeys()
{
    TempDatabase tdb;
    // A generator must stand at the last key used by the first rows. With 10 rates the next one
    // gets 11; a generator left at 0 would hand out 1 and run into the primary key.
    QCOMPARE(generatorValue(QStringLiteral("GEN_STAWKI_GODZ_ID_STAWKI")), 10);
    QCOMPARE(generatorValue(QStringLiteral("GEN_GRUPA_ID_GRUPA")), 1);

    // Rows inserted without a key take one from their table's trigger.
    execSql(QStringLiteral("INSERT INTO GRUPA (NAZWA, TYP, ARCH, US) VALUES ('Motylki', 1, 0, 0)"));
    execSql(QStringLiteral("INSERT INTO STAWKI_GODZ (ID_MIESIACP, KWOTA, TYPG) VALUES (1, 5, 1)"));
    execSql(QStringLiteral("INSERT INTO MIESIACP (MIESIAC, ROK, TYPG) VALUES (9, 2024, 1)"));
    execSql(QStringLiteral("INSERT INTO ZALEGLOSC (ID_DZIECI, KWOTA) VALUES (1, 10)"));
    QVERIFY(DB->commitWork());
    QCOMPARE(selectRows("SELECT ID_GRUPA FROM GRUPA WHERE NAZWA = 'Motylki'"), QStringList{"2"});
    QCOMPARE(selectRows("SELECT ID_STAWKI FROM STAWKI_GODZ WHERE ID_MIESIACP = 1"), QStringList{"11"});
    // Month id 0 means "no month" elsewhere, so real months start at 1.
    QCOMPARE(selectRows("SELECT ID_MIESIACP FROM MIESIACP"), QStringList{"1"});
    QCOMPARE(selectRows("SELECT ID_ZALEGLOSC FROM ZALEGLOSC"), QStringList{"1"});

    const QStringList triggers = selectRows(QStringLiteral(
        "SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
        "ORDER BY 1"));
    // Only these names are looked for; further triggers in the database do not disturb the test.
    for (const QString &name : QStringList{"TIG_STAWKI_GODZ_ID_STAWKI", "TIG_BLEDNE_MASOWE_ID_BLEDNE",
                                "TIG_GRUPAMIES_ID_GRUPAMIES", "TIG_ZALEGLOSC_ID_ZALEGLOSC",
                                "TIG_ODSETKI_ID_ODSETKI", "TIG_WPLATY_ID_WPLATY"})
        QVERIFY2(triggers.contains(name), qPrintable(name));
    const QStringList constraints = selectRows(QStringLiteral(
        "SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"));
    for (const QString &name : QStringList{"PK_STAWKI", "PK_BLEDNE", "PK_GRUPAMIES", "PK_ZALEGLOSC", "PK_ODSETKI"})
        QVERIFY2(constraints.contains(name), qPrintable(name));
}

void TestSchema::columnTypesHoldWhatTheWindowsNeed()
{
    TempDatabase tdb;
    // Monthly band hours go beyond 9.99.
    execSql(QStringLiteral("INSERT INTO DZIECIMG (ID_DZIECI, SG1, SG5) VALUES (1, :A, :B)"),
            {{"A", QVariant::fromValue(Decimal(32767, 2))}, {"B", QVariant::fromValue(Decimal(160, 0))}});
    // 1205 with one decimal is 120.5; the column has two, so it is read back as 120.50.
    execSql(QStringLiteral("UPDATE STAWKI_GODZ SET KWOTA = :K WHERE ID_STAWKI = 1"),
            {{"K", QVariant::fromValue(Decimal(1205, 1))}});
    // Texts as long as the child card's boxes, Polish letters included.
    const QString name30 = QStringLiteral("Ż").repeated(30);
    // These letters take two bytes each in UTF-8, so 50 of them are 100 bytes. They fit only if
    // the column's length is counted in characters.
    const QString street50 = QStringLiteral("ą").repeated(50);
    const QString town45 = QStringLiteral("Ś").repeated(45);
    execSql(QStringLiteral("INSERT INTO DZIECI (IMIE, NAZWISKO, ULICA, KOD, MIEJSCOWOSC, "
                           "UWAGID) VALUES (:I, :N, :U, :K, :M, :W)"),
            {{"I", name30},
             {"N", name30},
             {"U", street50},
             {"K", "00-950"},
             {"M", town45},
             {"W", QStringLiteral("x").repeated(255)}});
    // Firebird refuses a text that is too long for its target, so this copy succeeds only if the
    // columns of KWIT are wide enough for the full-length texts of DZIECI.
    execSql(QStringLiteral("INSERT INTO KWIT (IMIE, NAZWISKO, ULICA, KOD, MIEJSCOWOSC) "
                           "SELECT IMIE, NAZWISKO, ULICA, KOD, MIEJSCOWOSC FROM DZIECI"));
    // Interest per day keeps four decimals; the employees' meal refund is an amount.
    execSql(QStringLiteral("INSERT INTO MIESIACP (MIESIAC, ROK, TYPG, ODSETKI, ZWROTWYZ) "
                           "VALUES (1, 2025, -1, :O, :Z)"),
            {{"O", QVariant::fromValue(Decimal(137, 4))}, {"Z", QVariant::fromValue(Decimal(1235, 2))}});
    QVERIFY(DB->commitWork());

    // 32767 hundredths is the most that a 16-bit column with two decimals can hold. The 160, given
    // without decimals, takes on the scale of the column.
    QCOMPARE(selectRows("SELECT SG1, SG5 FROM DZIECIMG"), QStringList{"327.67|160.00"});
    QCOMPARE(selectRows("SELECT KWOTA FROM STAWKI_GODZ WHERE ID_STAWKI = 1"), QStringList{"120.50"});
    // 137 with four decimals is 0.0137. The refund went in as 12.35 and comes back as 12.3500,
    // because its column has four decimals too.
    QCOMPARE(selectRows("SELECT ODSETKI, ZWROTWYZ FROM MIESIACP"), QStringList{"0.0137|12.3500"});
    TestQuery kwit;
    DB->openQuery(&kwit, QStringLiteral("SELECT * FROM KWIT"));
    QCOMPARE(kwit.asString("NAZWISKO"), name30);
    QCOMPARE(kwit.asString("ULICA"), street50);
    QCOMPARE(kwit.asString("MIEJSCOWOSC"), town45);

    // Unset accounts are blank-padded: the printouts test the first three characters.
    TestQuery accounts;
    DB->openQuery(&accounts, QStringLiteral("SELECT NRB, NRBZ, NRBD FROM PLACOWKA WHERE TYPG = 1"));
    for (const QString &f : QStringList{"NRB", "NRBZ", "NRBD"}) {
        QVERIFY(!accounts.isNull(f));
        // asString() keeps the padding, so all 50 blanks have to be there; a column holding an
        // unpadded text would give a shorter one.
        QCOMPARE(accounts.asString(f), QString(50, QLatin1Char(' ')));
    }

    // The debtor id holds 16 characters; a longer one is refused, not cut.
    QVERIFY_THROWS_EXCEPTION(
        DbError, execSql(QStringLiteral("UPDATE DZIECI SET ID_DLUZNIKA = :D"), {{"D", QString(17, QLatin1Char('1'))}}));
    // Ends the transaction in which the refused UPDATE ran. The rows above were committed before
    // it and stay.
    DB->rollbackWork();
}

void TestSchema::fixedColumnOrder()
{
    TempDatabase tdb;
    // The order is part of the contract: INSERT ... SELECT * matches columns by position, not by
    // name.
    QCOMPARE(columnsOf("ZDODATKOWE"),
             (QStringList{"ID_ZDODATKOWE", "NAZWA", "OPLATA", "ARCH", "US", "TYPG", "ID_MIESIACP",
                          "ID_POPRZEDNI", "ODPIS"}));
    QCOMPARE(columnsOf("MIESIAC"), (QStringList{"ID_MIESIAC", "NAZWA"}));
    // The statements that fill these tables by position work on a fresh database.
    execSql(QStringLiteral("INSERT INTO ZDODATKOWE (NAZWA, OPLATA, ARCH, US, TYPG, "
                           "ID_MIESIACP) VALUES ('Rytmika', 30, 0, 0, 1, 0)"));
    // The list of ZDODT repeats the order of ZDODATKOWE. Two swapped columns of compatible types
    // would raise no error and only put the values in the wrong places, so the copied row is read
    // back below.
    execSql(QStringLiteral("INSERT INTO ZDODT (ID_ZDODATKOWE, NAZWA, OPLATA, ARCH, US, "
                           "TYPG, ID_MIESIACP, ID_POPRZEDNI, ODPIS) "
                           "SELECT * FROM ZDODATKOWE"));
    QVERIFY(DB->commitWork());
    QCOMPARE(selectRows("SELECT NAZWA, OPLATA, ID_MIESIACP FROM ZDODT"), QStringList{"Rytmika|30.00|0"});
}

void TestSchema::freshInstallation()
{
    QTemporaryDir dir;
    // Must come before DataModuleCreate(), which takes the place of the database from the program
    // folder.
    setProgramFolder(dir.path());
    const QString path = dir.filePath(QStringLiteral("PAROVENTIS.GDB"));
    {
        // The block ends the life of this TDB before the second one starts work in the same
        // folder.
        TDB db;
        db.DataModuleCreate();
        TestQuery q(db);
        // DataModuleCreate() only prepares the connection; the file is made when the first query
        // needs it.
        QVERIFY(!QFile::exists(path));
        // The first query of a new installation finds the database made for it.
        db.openQuery(&q, QStringLiteral("SELECT COUNT(*) AS N FROM MIESIAC"));
        QCOMPARE(q.asInt(QStringLiteral("N")), 14);
        QVERIFY(QFile::exists(path));
        // No file with the ending ".new" may remain beside the finished database.
        QVERIFY(!QFile::exists(path + QStringLiteral(".new")));
        // An existing database is opened as it is, never built again.
        db.execQuery(&q, QStringLiteral("INSERT INTO GRUPA (NAZWA, TYP) VALUES ('Sowy', 1)"));
        QVERIFY(db.commitWork());
        db.IBD.detach();
        // openQuery() attaches again by itself after the detach. The 2 stands for the group from
        // the schema and the added one; a database built anew would have just 1.
        db.openQuery(&q, QStringLiteral("SELECT COUNT(*) AS N FROM GRUPA"));
        QCOMPARE(q.asInt(QStringLiteral("N")), 2);
        // A file that goes missing later in the run is an error, not a new database.
        db.IBD.detach();
        QVERIFY(QFile::remove(path));
        QVERIFY_THROWS_EXCEPTION(DbError, db.openQuery(&q, QStringLiteral("SELECT * FROM GRUPA")));
        // The failed attempt must not leave a new, empty database where the user's data used to
        // be.
        QVERIFY(!QFile::exists(path));
    }
    {
        // On a server a missing database is an error, and nothing is created here.
        QFile ini(dir.filePath(QStringLiteral("stale.ini")));
        // The file has to be written and closed before DataModuleCreate(), which reads the server
        // from it and puts it in front of the database name.
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[SERWER]\r\nS=127.0.0.1\r\n");
        ini.close();
        TDB db;
        db.DataModuleCreate();
        TestQuery q(db);
        QVERIFY(db.IBD.databaseName().startsWith(QStringLiteral("127.0.0.1:")));
        QVERIFY_THROWS_EXCEPTION(DbError, db.openQuery(&q, QStringLiteral("SELECT * FROM MIESIAC")));
        // The first block removed the file, so one found here could only have been created by this
        // attempt.
        QVERIFY(!QFile::exists(path));
    }
    // The setting outlives this function, while dir is deleted when it returns; the next test must
    // not be left pointing at a folder that is gone.
    setProgramFolder(QString());
}

void TestSchema::localDatabaseNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("local");
    QTest::newRow("unix path") << "/srv/paroventis/PAROVENTIS.GDB" << true;
    // A single letter before the colon is a drive. In the next row a longer name stands there, so
    // it is a server, and the drive after it changes nothing.
    QTest::newRow("drive") << "C:\\Paroventis\\PAROVENTIS.GDB" << true;
    QTest::newRow("server") << "biuro:C:\\Paroventis\\PAROVENTIS.GDB" << false;
    // The name decides, not the machine: a path reached through a server counts as remote even
    // when that server is this computer.
    QTest::newRow("localhost") << "localhost:/srv/PAROVENTIS.GDB" << false;
}

void TestSchema::localDatabaseNames()
{
    QFETCH(QString, name);
    QFETCH(bool, local);
    QCOMPARE(TDB::isLocalDatabaseName(name), local);
}

QTEST_GUILESS_MAIN(TestSchema)
#include "test_schema.moc"
