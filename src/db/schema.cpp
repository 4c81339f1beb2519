#include "schema.h"
#include "databasefiles.h"
#include "connection.h"
#include "dberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Types the program chooses where the data's kind leaves it open:
//  - whole numbers and keys: INTEGER;
//  - amounts of money: NUMERIC(7,2) (stored as a 32-bit integer, so up to
//    21474836.47 is accepted);
//  - decimal numbers (percents, hours, rates per day, interest per day):
//    NUMERIC(18,4) - any value the windows accept, with the four decimals that
//    interest per day needs when it is carried into OPROCENTOWANIE NUMERIC(7,4);
//  - 0/1 flags of the base tables: SMALLINT, so an empty flag reads as 0 (the
//    flags the upgrade adds keep its CHAR(1));
//  - free texts: VARCHAR of the longest text the windows let the user type; the
//    institution's data stay CHAR, blank-padded, since the printouts treat an
//    account whose text starts with three blanks as not set.
// Hourly band rates and hours keep NUMERIC(3,2): Firebird stores it as a 16-bit
// integer and accepts up to 327.67, which monthly band hours need.
// ZDODATKOWE (nine columns) and MIESIAC (two) are copied and filled by column
// position: their column lists must stay exactly as they are.

namespace {

struct KeyedTable
{
    const char *table;
    const char *key;
};

// The standing plan's columns: those of the first version, then those added since.
#define PLAN_BASE_COLUMNS \
    "  ZYWIENIE SMALLINT,\n" \
    "  ZYWIENIEOD DATE,\n" \
    "  ZYWIENIEDO DATE,\n" \
    "  ZYWIENIEDOB SMALLINT,\n" \
    "  S1 SMALLINT,\n" \
    "  S2 SMALLINT,\n" \
    "  O SMALLINT,\n" \
    "  P SMALLINT,\n" \
    "  K SMALLINT,\n" \
    "  GODZINY NUMERIC(18,4),\n" \
    "  PROCOPSTAL NUMERIC(18,4),\n" \
    "  PROCOPZYW NUMERIC(18,4),\n" \
    "  ZWOLWYZ NUMERIC(7,2),\n" \
    "  ZOBIAD NUMERIC(18,4),\n" \
    "  STAWKA1 SMALLINT,\n" \
    "  STAWKA2 SMALLINT,\n" \
    "  STAWKA3 SMALLINT,\n" \
    "  STAWKA4 SMALLINT,\n" \
    "  ZD1 INTEGER,\n" \
    "  ZD2 INTEGER,\n" \
    "  ZD3 INTEGER,\n" \
    "  ZD4 INTEGER,\n" \
    "  ZD5 INTEGER,\n" \
    "  ZD6 INTEGER,\n" \
    "  ZD7 INTEGER,\n" \
    "  ZD8 INTEGER,\n" \
    "  ZD9 INTEGER,\n" \
    "  ZD10 INTEGER,\n"
#define PLAN_ADDED_COLUMNS \
    "  KWSTALEJD INTEGER,\n" \
    "  ZALL NUMERIC(7,2),\n" \
    "  STAWKA5 INTEGER,\n" \
    "  STAWKA6 INTEGER,\n" \
    "  STAWKA7 INTEGER,\n" \
    "  STAWKA8 INTEGER,\n" \
    "  DODGODZINY NUMERIC(7,2),\n" \
    "  SG1 NUMERIC(3,2),\n" \
    "  SG2 NUMERIC(3,2),\n" \
    "  SG3 NUMERIC(3,2),\n" \
    "  SG4 NUMERIC(3,2),\n" \
    "  SG5 NUMERIC(3,2),\n"

const char *const kTables[] = {
    R"(CREATE TABLE TYPG (
  ID_TYPG INTEGER NOT NULL,
  NAZWA VARCHAR(30),
  DOMYSLNA SMALLINT,
  CONSTRAINT PK_TYPG PRIMARY KEY (ID_TYPG)))",

    R"(CREATE TABLE GRUPA (
  ID_GRUPA INTEGER NOT NULL,
  NAZWA VARCHAR(30),
  OPIS VARCHAR(30),
  TYP INTEGER,
  OPIEKUN VARCHAR(60),
  ARCH SMALLINT,
  US SMALLINT,
  CONSTRAINT PK_GRUPA PRIMARY KEY (ID_GRUPA)))",

    // Texts as long as the boxes of the child card; the employee card types no
    // longer ones.
    R"(CREATE TABLE DZIECI (
  ID_DZIECI INTEGER NOT NULL,
  ID_GRUPA INTEGER,
  IMIE VARCHAR(30),
  IMIE2 VARCHAR(30),
  NAZWISKO VARCHAR(30),
  ULICA VARCHAR(50),
  KOD VARCHAR(6),
  MIEJSCOWOSC VARCHAR(45),
  DATAUR VARCHAR(14),
  MIEJSCEUR VARCHAR(45),
  UWAGID VARCHAR(255),
  IMIEOP1 VARCHAR(30),
  NAZWISKOOP1 VARCHAR(30),
  ULICAOP1 VARCHAR(50),
  KODOP1 VARCHAR(6),
  MIEJSCOWOSCOP1 VARCHAR(45),
  TELDOMOP1 VARCHAR(15),
  TELPRACAOP1 VARCHAR(15),
  KOMOP1 VARCHAR(15),
  IMIEOP2 VARCHAR(30),
  NAZWISKOOP2 VARCHAR(30),
  ULICAOP2 VARCHAR(50),
  KODOP2 VARCHAR(6),
  MIEJSCOWOSCOP2 VARCHAR(45),
  TELDOMOP2 VARCHAR(15),
  TELPRACAOP2 VARCHAR(15),
  KOMOP2 VARCHAR(15),
  UWAGIOP VARCHAR(255),
  ARCH SMALLINT,
  US SMALLINT,
  ID_DLUZNIKA CHAR(16),
  PESEL CHAR(11),
  GMINA CHAR(30),
  CONSTRAINT PK_DZIECI PRIMARY KEY (ID_DZIECI)))",

    "CREATE TABLE DZIECIMG (\n  ID_DZIECI INTEGER NOT NULL,\n" PLAN_BASE_COLUMNS PLAN_ADDED_COLUMNS
    "  CONSTRAINT PK_DZIECIMG PRIMARY KEY (ID_DZIECI))",

    R"(CREATE TABLE PLACOWKA (
  ID_PLACOWKA INTEGER NOT NULL,
  TYPG INTEGER,
  NAZWA CHAR(40),
  UL CHAR(40),
  KOD CHAR(6),
  MIEJSCOWOSC CHAR(40),
  NIP CHAR(15),
  TEL CHAR(20),
  FAX CHAR(20),
  NAZWAP CHAR(40),
  ULP CHAR(40),
  KODP CHAR(6),
  MIEJSCOWOSCP CHAR(40),
  BANK CHAR(50),
  NRB CHAR(50),
  BANKZ CHAR(50),
  NRBZ CHAR(50),
  BANKD CHAR(50),
  NRBD CHAR(50),
  CONSTRAINT PK_PLACOWKA PRIMARY KEY (ID_PLACOWKA)))",

    R"(CREATE TABLE ZDODATKOWE (
  ID_ZDODATKOWE INTEGER NOT NULL,
  NAZWA VARCHAR(30),
  OPLATA NUMERIC(7,2),
  ARCH SMALLINT,
  US SMALLINT,
  TYPG INTEGER,
  ID_MIESIACP INTEGER,
  ID_POPRZEDNI INTEGER,
  ODPIS FLOAT,
  CONSTRAINT PK_ZDODATKOWE PRIMARY KEY (ID_ZDODATKOWE)))",

    R"(CREATE TABLE STAWKI_GODZ (
  ID_STAWKI INTEGER NOT NULL,
  ID_MIESIACP INTEGER,
  KWOTA NUMERIC(3,2),
  OD_GODZ CHAR(5),
  DO_GODZ CHAR(5),
  TYPG SMALLINT,
  CONSTRAINT PK_STAWKI PRIMARY KEY (ID_STAWKI)))",

    R"(CREATE TABLE USTAW (
  ID_USTAW INTEGER NOT NULL,
  GR INTEGER,
  RODZAJ INTEGER,
  ODSDOBIEZ SMALLINT,
  GODZINOWO CHAR(1),
  ZAOKSTZL CHAR(1),
  ZAOKST01 CHAR(1),
  ZAOKODS01 CHAR(1),
  RADAZD CHAR(1),
  ODSDOST CHAR(1),
  OPLZABIEZ CHAR(1),
  GODZMIES CHAR(1),
  ODPISGODZMIES CHAR(1),
  NRWYC CHAR(1),
  CONSTRAINT PK_USTAW PRIMARY KEY (ID_USTAW)))",

    R"(CREATE TABLE MIESIAC (
  ID_MIESIAC INTEGER NOT NULL,
  NAZWA VARCHAR(20),
  CONSTRAINT PK_MIESIAC PRIMARY KEY (ID_MIESIAC)))",

    // ZWROTWYZ is a percent for children and an amount in zloty for employees;
    // ODSETKI a percent or an amount per day, with four decimals.
    R"(CREATE TABLE MIESIACP (
  ID_MIESIACP INTEGER NOT NULL,
  MIESIAC INTEGER,
  ROK INTEGER,
  TYPG INTEGER,
  OPLATASTALA NUMERIC(7,2),
  MINH NUMERIC(18,4),
  PRZYGPOSILKI NUMERIC(7,2),
  ZWROTWYZ NUMERIC(18,4),
  S1 NUMERIC(7,2),
  S2 NUMERIC(7,2),
  O NUMERIC(7,2),
  P NUMERIC(7,2),
  K NUMERIC(7,2),
  NALICZANIE VARCHAR(3),
  ODSETKI NUMERIC(18,4),
  TYPODS INTEGER,
  DATAPL DATE,
  DNI INTEGER,
  STAWKA1 NUMERIC(7,2),
  STAWKA2 NUMERIC(7,2),
  STAWKA3 NUMERIC(7,2),
  STAWKA4 NUMERIC(7,2),
  ODLSTAL INTEGER,
  KWSTALEJ NUMERIC(7,2),
  KWSTALEJ2 NUMERIC(7,2),
  STAWKA5 NUMERIC(7,2),
  STAWKA6 NUMERIC(7,2),
  STAWKA7 NUMERIC(7,2),
  STAWKA8 NUMERIC(7,2),
  DODGKW NUMERIC(7,2),
  STALAGODZ CHAR(1),
  DODDNI INTEGER,
  CONSTRAINT PK_MIESIACP PRIMARY KEY (ID_MIESIACP)))",

    R"(CREATE TABLE KALENDARZ (
  DZIEN INTEGER,
  MIESIAC INTEGER,
  ROK INTEGER,
  TYPG INTEGER))",

    // A person's plan for one month carries the columns of the standing plan.
    "CREATE TABLE DZIECIM (\n  ID_DZIECIM INTEGER NOT NULL,\n  ID_DZIECI INTEGER,\n  MIESIAC INTEGER,\n"
    "  ROK INTEGER,\n" PLAN_BASE_COLUMNS R"(  ODPIS SMALLINT,
  WYZZW NUMERIC(7,2),
  STALZW NUMERIC(7,2),
)" PLAN_ADDED_COLUMNS R"(  ZD1G INTEGER,
  ZD2G INTEGER,
  ZD3G INTEGER,
  ZD4G INTEGER,
  ZD5G INTEGER,
  ZD6G INTEGER,
  ZD7G INTEGER,
  ZD8G INTEGER,
  ZD9G INTEGER,
  ZD10G INTEGER,
  CONSTRAINT PK_DZIECIM PRIMARY KEY (ID_DZIECIM)))",

    R"(CREATE TABLE OBECNOSC (
  ID_DZIECI INTEGER,
  DZIEN INTEGER,
  MIESIAC INTEGER,
  ROK INTEGER,
  NIEOBECNOSC SMALLINT,
  ODLICZENIE SMALLINT))",

    R"(CREATE TABLE OBECNOSCR (
  ID_DZIECI INTEGER,
  MIESIAC INTEGER,
  ROK INTEGER,
  NIEOBECNOSC INTEGER,
  ODLICZENIE INTEGER,
  ODLICZENIES INTEGER,
  ODLICZONEGS1 INTEGER,
  ODLICZONEGS2 INTEGER,
  ODLICZONEGS3 INTEGER,
  ODLICZONEGS4 INTEGER,
  ODLICZONEGS5 INTEGER))",

    R"(CREATE TABLE NALEZNOSC (
  ID_NALEZNOSC INTEGER NOT NULL,
  ID_DZIECI INTEGER,
  MIESIAC INTEGER,
  ROK INTEGER,
  ODCH SMALLINT,
  DOD NUMERIC(7,2),
  DNIOB INTEGER,
  DNINB INTEGER,
  DNINZ INTEGER,
  DNINSA INTEGER,
  STALAKOR NUMERIC(7,2),
  STALANB NUMERIC(7,2),
  STALAINNE NUMERIC(7,2),
  STALAPL NUMERIC(7,2),
  WYZYW NUMERIC(7,2),
  WYZKOR NUMERIC(7,2),
  WYZNB NUMERIC(7,2),
  WYZPL NUMERIC(7,2),
  ZOBIAD NUMERIC(7,2),
  ZAL NUMERIC(7,2),
  ODSETKIPL NUMERIC(7,2),
  RAZEMPL NUMERIC(7,2),
  DATAPL DATE,
  WPLATA NUMERIC(7,2),
  DATAZAP DATE,
  GOTOWKA INTEGER,
  ZALL NUMERIC(7,2),
  BIEZ NUMERIC(7,2),
  NRA INTEGER,
  ROKW INTEGER,
  ZWROTOPS NUMERIC(7,2),
  ODSETZYW NUMERIC(7,2),
  ODSETSTAL NUMERIC(7,2),
  ZYWZAL NUMERIC(7,2),
  STALAZAL NUMERIC(7,2),
  ODPISOPS NUMERIC(7,2),
  DNIZYW INTEGER,
  ODPISDOD FLOAT,
  CONSTRAINT PK_NALEZNOSC PRIMARY KEY (ID_NALEZNOSC)))",

    R"(CREATE TABLE ZALEGLOSC (
  ID_ZALEGLOSC INTEGER NOT NULL,
  ID_DZIECI INTEGER,
  ID_MIESIACP INTEGER,
  ID_WPLATY INTEGER,
  KWOTA NUMERIC(7,2),
  KWOTA_UREGULOWANA NUMERIC(7,2),
  DATA_POWSTANIA DATE,
  CONSTRAINT PK_ZALEGLOSC PRIMARY KEY (ID_ZALEGLOSC)))",

    R"(CREATE TABLE ODSETKI (
  ID_ODSETKI INTEGER NOT NULL,
  ID_ZALEGLOSC INTEGER,
  ID_WPLATY INTEGER,
  KWOTA NUMERIC(7,2),
  OPROCENTOWANIE NUMERIC(7,4),
  KWOTA_POKRYCIA NUMERIC(7,2),
  DNI_ZAL INTEGER,
  KWART INTEGER,
  ID_NALEZNOSC INTEGER,
  CONSTRAINT PK_ODSETKI PRIMARY KEY (ID_ODSETKI)))",

    R"(CREATE TABLE WPLATY (
  ID_WPLATY INTEGER NOT NULL,
  ID_NALEZNOSC INTEGER,
  KWOTA NUMERIC(7,2),
  DATA DATE,
  DNI INTEGER,
  ODSETKI NUMERIC(7,2),
  ODCH SMALLINT,
  NRA INTEGER,
  ROKW INTEGER,
  MASOWA CHAR(1),
  TYLKOODS CHAR(1),
  WPLATAZYW NUMERIC(7,2),
  WPLATASTALA NUMERIC(7,2),
  NRWYC CHAR(10),
  WPLATADOD NUMERIC(7,2),
  OPIS VARCHAR(100),
  CONSTRAINT PK_WPLATY PRIMARY KEY (ID_WPLATY)))",

    R"(CREATE TABLE BLEDNE_MASOWE (
  ID_BLEDNE INTEGER NOT NULL,
  ID_DLUZNIKA CHAR(16),
  KWOTA NUMERIC(7,2),
  DATA_WPLATY DATE,
  DATA_CSV CHAR(6),
  PRZYCZYNA VARCHAR(80),
  CONSTRAINT PK_BLEDNE PRIMARY KEY (ID_BLEDNE)))",

    R"(CREATE TABLE MASOWE_WCZYTANE (
  SKROT CHAR(40) NOT NULL,
  NR INTEGER NOT NULL,
  ID_WPLATY INTEGER,
  CONSTRAINT PK_MASOWE_WCZYTANE PRIMARY KEY (SKROT, NR)))",

    // The upgrade steps stopped between a new column and its values (db/upgrade.cpp).
    R"(CREATE TABLE AKTUALIZACJA (
  KROK VARCHAR(63) NOT NULL,
  CONSTRAINT PK_AKTUALIZACJA PRIMARY KEY (KROK)))",

    R"(CREATE TABLE GRUPAMIES (
  ID_GRUPAMIES INTEGER NOT NULL,
  ID_GRUPA INTEGER,
  MIESIAC INTEGER,
  ROK INTEGER,
  UWAGI CHAR(200),
  CONSTRAINT PK_GRUPAMIES PRIMARY KEY (ID_GRUPAMIES)))",

    // Working lists of one workstation's run: each attachment sees only its own rows.
    R"(CREATE GLOBAL TEMPORARY TABLE ODPIS (
  ID_DZIECI INTEGER) ON COMMIT PRESERVE ROWS)",

    R"(CREATE GLOBAL TEMPORARY TABLE DODTEMP (
  ID_DODTEMP INTEGER NOT NULL,
  ID_ZDODATKOWE INTEGER,
  NAZWA VARCHAR(30),
  OPLATA NUMERIC(7,2),
  RAZEM NUMERIC(7,2),
  LGODZ INTEGER,
  ID_MIESIACP INTEGER,
  ODPIS FLOAT,
  LICZBA_OSOB INTEGER,
  CONSTRAINT PK_DODTEMP PRIMARY KEY (ID_DODTEMP)) ON COMMIT PRESERVE ROWS)",

    R"(CREATE GLOBAL TEMPORARY TABLE ZDODT (
  ID_ZDODATKOWE INTEGER,
  NAZWA VARCHAR(30),
  OPLATA NUMERIC(7,2),
  ARCH SMALLINT,
  US SMALLINT,
  TYPG INTEGER,
  NAZWAK VARCHAR(10),
  NR INTEGER,
  ID_MIESIACP INTEGER,
  ODPIS FLOAT,
  ID_POPRZEDNI INTEGER) ON COMMIT PRESERVE ROWS)",

    R"(CREATE GLOBAL TEMPORARY TABLE DZIECIT (
  ID_DZIECI INTEGER,
  MIESIAC INTEGER,
  ROK INTEGER,
  ODPIS SMALLINT,
  ZD1 INTEGER,
  ZD2 INTEGER,
  ZD3 INTEGER,
  ZD4 INTEGER,
  ZD5 INTEGER,
  ZD6 INTEGER,
  ZD7 INTEGER,
  ZD8 INTEGER,
  ZD9 INTEGER,
  ZD10 INTEGER) ON COMMIT PRESERVE ROWS)",

    // Texts copied from DZIECI keep its lengths; the amount in words of the
    // largest amount the columns hold fits in 400 characters.
    R"(CREATE GLOBAL TEMPORARY TABLE KWIT (
  ID_DZIECI INTEGER,
  MIESIAC INTEGER,
  ROK INTEGER,
  MIESIACOLD INTEGER,
  IMIE VARCHAR(30),
  NAZWISKO VARCHAR(30),
  ULICA VARCHAR(50),
  KOD VARCHAR(6),
  MIEJSCOWOSC VARCHAR(45),
  SLOWNIE VARCHAR(400),
  RAZEMPL NUMERIC(7,2),
  ZAL NUMERIC(7,2),
  STALAPL NUMERIC(7,2),
  STALAKOR NUMERIC(7,2),
  STALANB NUMERIC(7,2),
  WYZPL NUMERIC(7,2),
  ODSETKIPL NUMERIC(7,2),
  DOD NUMERIC(7,2),
  DNINSA INTEGER,
  WPLATA NUMERIC(7,2),
  NRA INTEGER,
  DATA DATE,
  POZOSTALO NUMERIC(7,2),
  WPLATADOD NUMERIC(7,2),
  WPLATAZYW NUMERIC(7,2),
  WPLATASTALA NUMERIC(7,2),
  ID_NALEZNOSC INTEGER) ON COMMIT PRESERVE ROWS)",

    R"(CREATE GLOBAL TEMPORARY TABLE OSD (
  DATA VARCHAR(40),
  DZIEN VARCHAR(40),
  S1 VARCHAR(40),
  S2 VARCHAR(40),
  O VARCHAR(40),
  P VARCHAR(40),
  K VARCHAR(40)) ON COMMIT PRESERVE ROWS)",

    R"(CREATE GLOBAL TEMPORARY TABLE TEMP (
  NAZWISKO CHAR(30) CHARACTER SET ISO8859_2,
  IMIE CHAR(30) CHARACTER SET ISO8859_2,
  WPLATA NUMERIC(7,2),
  STO NUMERIC(7,2),
  INNE NUMERIC(7,2),
  DATAZAP DATE,
  ODSETSTAL NUMERIC(7,2),
  STALAZAL NUMERIC(7,2),
  STALANB NUMERIC(7,2),
  STALPLUS NUMERIC(7,2),
  STALMINUS NUMERIC(7,2),
  IDSTALEJ INTEGER,
  STALAPL NUMERIC(7,2)) ON COMMIT PRESERVE ROWS)",
};

// Tables whose keys the database assigns: a generator and a before-insert trigger each.
const KeyedTable kKeyedTables[] = {
    {"GRUPA", "ID_GRUPA"},
    {"DZIECI", "ID_DZIECI"},
    {"ZDODATKOWE", "ID_ZDODATKOWE"},
    {"STAWKI_GODZ", "ID_STAWKI"},
    {"MIESIACP", "ID_MIESIACP"},
    {"DZIECIM", "ID_DZIECIM"},
    {"NALEZNOSC", "ID_NALEZNOSC"},
    {"ZALEGLOSC", "ID_ZALEGLOSC"},
    {"ODSETKI", "ID_ODSETKI"},
    {"WPLATY", "ID_WPLATY"},
    {"BLEDNE_MASOWE", "ID_BLEDNE"},
    {"GRUPAMIES", "ID_GRUPAMIES"},
    {"DODTEMP", "ID_DODTEMP"},
};

const char *const kIndexes[] = {
    "CREATE INDEX IX_DZIECI_GRUPA ON DZIECI (ID_GRUPA)",
    "CREATE INDEX IX_MIESIACP_MIESIAC ON MIESIACP (MIESIAC, ROK, TYPG)",
    "CREATE INDEX IX_KALENDARZ_MIESIAC ON KALENDARZ (MIESIAC, ROK, TYPG)",
    "CREATE INDEX IX_DZIECIM_OSOBA ON DZIECIM (ID_DZIECI, MIESIAC, ROK)",
    "CREATE INDEX IX_DZIECIM_MIESIAC ON DZIECIM (MIESIAC, ROK)",
    "CREATE INDEX IX_OBECNOSC_OSOBA ON OBECNOSC (ID_DZIECI, MIESIAC, ROK)",
    "CREATE INDEX IX_OBECNOSC_MIESIAC ON OBECNOSC (MIESIAC, ROK)",
    "CREATE INDEX IX_OBECNOSCR_OSOBA ON OBECNOSCR (ID_DZIECI, MIESIAC, ROK)",
    "CREATE INDEX IX_NALEZNOSC_OSOBA ON NALEZNOSC (ID_DZIECI, MIESIAC, ROK)",
    "CREATE INDEX IX_NALEZNOSC_MIESIAC ON NALEZNOSC (MIESIAC, ROK)",
    "CREATE INDEX IX_WPLATY_NALEZNOSC ON WPLATY (ID_NALEZNOSC)",
    "CREATE INDEX IX_ZALEGLOSC_OSOBA ON ZALEGLOSC (ID_DZIECI)",
    "CREATE INDEX IX_ZALEGLOSC_MIESIACP ON ZALEGLOSC (ID_MIESIACP)",
    "CREATE INDEX IX_ZALEGLOSC_WPLATY ON ZALEGLOSC (ID_WPLATY)",
    "CREATE INDEX IX_ODSETKI_ZALEGLOSC ON ODSETKI (ID_ZALEGLOSC)",
    "CREATE INDEX IX_ODSETKI_WPLATY ON ODSETKI (ID_WPLATY)",
    "CREATE INDEX IX_ZDODATKOWE_MIESIACP ON ZDODATKOWE (ID_MIESIACP, TYPG)",
    "CREATE INDEX IX_STAWKI_GODZ_MIESIACP ON STAWKI_GODZ (ID_MIESIACP)",
    "CREATE INDEX IX_GRUPAMIES_GRUPA ON GRUPAMIES (ID_GRUPA, MIESIAC, ROK)",
    // Payments by payment date (payment sums) and by receipt year (numbering),
    // monthly absence totals by month (the month's charge), activities of the
    // summary by key.
    "CREATE INDEX IX_WPLATY_DATA ON WPLATY (DATA)",
    "CREATE INDEX IX_WPLATY_ROKW ON WPLATY (ROKW, NRA)",
    "CREATE INDEX IX_OBECNOSCR_MIESIAC ON OBECNOSCR (MIESIAC, ROK)",
    "CREATE INDEX IX_ZDODT_ZDODATKOWE ON ZDODT (ID_ZDODATKOWE)",
    // Arrears still open (the month's charge) and arrears by the date they arose.
    "CREATE INDEX IX_ZALEGLOSC_OTWARTA ON ZALEGLOSC COMPUTED BY (COALESCE(KWOTA, 0) - COALESCE(KWOTA_UREGULOWANA, 0))",
    "CREATE INDEX IX_ZALEGLOSC_DATA ON ZALEGLOSC (DATA_POWSTANIA)",
    // The quarter's interest by the charges row it is on, and that waiting for one.
    "CREATE INDEX IX_ODSETKI_NALEZNOSC ON ODSETKI (ID_NALEZNOSC)",
};

QString tableNameOf(const QString &createTable)
{
    const QString table = QStringLiteral("TABLE ");
    const int start = createTable.indexOf(table) + table.size();
    return createTable.mid(start, createTable.indexOf(QLatin1Char(' '), start) - start);
}

} // namespace

QString generatorName(const QString &table, const QString &key)
{
    return QStringLiteral("GEN_%1_%2").arg(table, key);
}

QString keyTriggerSql(const QString &table, const QString &key)
{
    return QStringLiteral("CREATE TRIGGER TIG_%1_%2 FOR %1 ACTIVE BEFORE INSERT POSITION 0\n"
                          "AS BEGIN IF (NEW.%2 IS NULL) THEN\n"
                          "   NEW.%2 = GEN_ID(%3,1); \n"
                          " END;")
        .arg(table, key, generatorName(table, key));
}

QStringList schemaTables()
{
    QStringList names;
    for (const char *sql : kTables)
        names << tableNameOf(QString::fromLatin1(sql));
    return names;
}

QString createTableSql(const QString &table)
{
    for (const char *sql : kTables) {
        const QString text = QString::fromLatin1(sql);
        if (tableNameOf(text) == table)
            return text;
    }
    return {};
}

QStringList schemaStatements()
{
    QStringList out;
    for (const char *sql : kTables)
        out << QString::fromLatin1(sql);
    for (const KeyedTable &t : kKeyedTables) {
        const QString table = QString::fromLatin1(t.table);
        const QString key = QString::fromLatin1(t.key);
        out << QStringLiteral("CREATE GENERATOR %1").arg(generatorName(table, key));
        out << keyTriggerSql(table, key);
    }
    return out;
}

QStringList indexStatements()
{
    QStringList out;
    for (const char *sql : kIndexes)
        out << QString::fromLatin1(sql);
    return out;
}

QString UniqueKey::createSql() const
{
    return QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)").arg(name, table, columns);
}

QList<UniqueKey> uniqueKeys()
{
    return {{QStringLiteral("UQ_MIESIACP_MIESIAC"), QStringLiteral("MIESIACP"), QStringLiteral("MIESIAC, ROK, TYPG")},
            {QStringLiteral("UQ_NALEZNOSC_OSOBA"), QStringLiteral("NALEZNOSC"),
             QStringLiteral("ID_DZIECI, MIESIAC, ROK, ODCH")}};
}

QStringList seedStatements()
{
    QStringList out;
    out << QStringLiteral("INSERT INTO TYPG (ID_TYPG, NAZWA, DOMYSLNA) VALUES (1, 'Przedszkole', 1)")
        << QStringLiteral("INSERT INTO TYPG (ID_TYPG, NAZWA, DOMYSLNA) VALUES (2, 'Żłobek', 0)");
    // The employees' group takes key 1 from the generator, so the groups users add start at 2.
    out << QStringLiteral("INSERT INTO GRUPA (NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) "
                          "VALUES ('Pracownicy', '', -1, '', 0, 0)");
    const QString institution = QStringLiteral(
        "INSERT INTO PLACOWKA (ID_PLACOWKA, TYPG, NAZWA, UL, KOD, MIEJSCOWOSC, NIP, TEL, FAX, NAZWAP, "
        "ULP, KODP, MIEJSCOWOSCP, BANK, NRB, BANKZ, NRBZ, BANKD, NRBD) "
        "VALUES (%1, %1, '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '')");
    out << institution.arg(1) << institution.arg(2);
    out << QStringLiteral("INSERT INTO USTAW (ID_USTAW, GR, RODZAJ, GODZINOWO) VALUES (1, 1, 0, '1')")
        << QStringLiteral("INSERT INTO USTAW (ID_USTAW, GR, RODZAJ, GODZINOWO) VALUES (2, 2, 0, '0')")
        << QStringLiteral("INSERT INTO USTAW (ID_USTAW, GR, RODZAJ) VALUES (3, -1, 0)")
        << QStringLiteral("INSERT INTO USTAW (ID_USTAW, GR, ODSDOBIEZ, ZAOKSTZL, ZAOKST01, ZAOKODS01, "
                          "RADAZD, ODSDOST, OPLZABIEZ, GODZMIES, ODPISGODZMIES, NRWYC) "
                          "VALUES (4, 0, 0, '0', '0', '0', '0', '0', '0', '0', '0', '0')");
    const char *const months[] = {"BRAK",     "Styczeń",  "Luty",     "Marzec", "Kwiecień",
                                  "Maj",      "Czerwiec", "Lipiec",   "Sierpień", "Wrzesień",
                                  "Październik", "Listopad", "Grudzień", "BRAK"};
    for (int m = 0; m <= 13; ++m)
        out << QStringLiteral("INSERT INTO MIESIAC (ID_MIESIAC, NAZWA) VALUES (%1, '%2')")
                   .arg(m)
                   .arg(QString::fromUtf8(months[m]));
    // The ten standing hourly rates take keys 1 to 10 from the generator, which
    // then stands at 10 for the copies that opening a month makes.
    for (int i = 0; i < 10; ++i)
        out << QStringLiteral("INSERT INTO STAWKI_GODZ (KWOTA, OD_GODZ, DO_GODZ, ID_MIESIACP) "
                              "VALUES (0, '__,__', '__,__', 0)");
    return out;
}

void createSchema(Connection &connection)
{
    // Firebird applies DDL at commit: the tables must be committed before rows go in.
    for (const QString &sql : schemaStatements() + indexStatements())
        connection.executeImmediate(sql);
    for (const UniqueKey &key : uniqueKeys())
        connection.executeImmediate(key.createSql());
    connection.commit();
    for (const QString &sql : seedStatements())
        connection.executeImmediate(sql);
    connection.commit();
}

void createFreshDatabase(const QString &path)
{
    // A name of its own: a restore's files beside the database are never touched.
    const QString building = freshWorkPath(path);
    QFile::remove(building);
    Connection::createDatabase(building);
    try {
        Connection fresh;
        fresh.setDatabaseName(building);
        createSchema(fresh);
        fresh.detach();
    } catch (...) {
        QFile::remove(building);
        throw;
    }
    restrictToOwner(building);
    if (!QFile::rename(building, path)) {
        QFile::remove(building);
        throw DbError(QStringLiteral("Nie można utworzyć pliku bazy danych %1.")
                          .arg(QDir::toNativeSeparators(path)));
    }
}
