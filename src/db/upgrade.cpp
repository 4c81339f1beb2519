#include "upgrade.h"
#include "schema.h"
#include "tdb.h"
#include "core/messages.h"
#include "core/modes.h"

#include <QSet>

#include <vector>

// The upgrade is a table of steps that one routine runs. A step is recognised by
// its probe: the column, the table or the rows it names. A step that adds several
// columns or builds a keyed table checks each of its objects itself, so a run that
// stopped half-way through a step completes it the next time instead of failing
// on an object that is already there.
//
// Firebird knows a new column only once its ALTER is committed, so a step cannot
// add a column and fill it in one commit. A step that does both is therefore
// marked in AKTUALIZACJA from its first commit (with its first column) to its
// last (with its values, all in one unit); a run stopped in between leaves the
// mark, and the next run fills the values whatever its probes say.

namespace {

enum class Probe {
    Columns,    // runs when one of the columns it adds is missing
    Table,      // runs when the table, its key, generator or trigger is missing
    NoRow,      // runs when `select` returns no row
    AnyRow,     // runs when `select` returns a row
    OldRows,    // like AnyRow, and start-up asks it too: `select` finds only rows earlier versions wrote
    EachColumn, // addColumnIfMissing once per column, each counted
    Month13,    // step 87: like NoRow, and the outcome goes into columnMissing
    Working,    // like Table, leaving columnMissing to the probe of month 13
    UniqueKeys, // the schema's unique keys, each built unless rows would break it
};

enum class Op {
    Add,   // ALTER TABLE table ADD name text
    Sql,   // text, run `times` times; a step's statements share one commit after its columns
    Create, // text creates `table`
    Key,   // primary key `name` on column `text` of `table`, its generator and trigger
    // `table` becomes the schema's per-attachment working table: a plain table of
    // an older version is dropped (its rows are one run's scratch) and created anew.
    Working,
    Index, // the schema's index `name`
};

struct Action
{
    Op op;
    const char *table = nullptr;
    const char *name = nullptr;
    const char *text = nullptr;
    bool commit = true;
    int times = 1;
};

struct Step
{
    Probe probe;
    const char *table = nullptr;  // Table: the table; Columns: the probed column's table
    const char *select = nullptr; // Columns: the probed column; NoRow/AnyRow/OldRows/Month13: the select
    std::vector<Action> actions;
};

Action add(const char *table, const char *column, const char *type)
{
    return {Op::Add, table, column, type};
}
Action sql(const char *text)
{
    return {Op::Sql, nullptr, nullptr, text};
}
Action create(const char *table, const char *text)
{
    return {Op::Create, table, nullptr, text};
}
Action key(const char *table, const char *constraint, const char *column)
{
    return {Op::Key, table, constraint, column};
}
Action working(const char *table)
{
    return {Op::Working, table};
}
Action index(const char *name)
{
    return {Op::Index, nullptr, name};
}
Step columns(const char *table, const char *column, std::vector<Action> actions)
{
    return {Probe::Columns, table, column, std::move(actions)};
}
// A single column added with its commit: the commonest step.
Step column(const char *table, const char *column, const char *type)
{
    return columns(table, column, {add(table, column, type)});
}
Step table(const char *name, std::vector<Action> actions)
{
    return {Probe::Table, name, nullptr, std::move(actions)};
}

// The close rows (ID_WPLATY 0) of existing arrears that an earlier version
// wrote without their charges row, each with the row its interest was added to:
// the person's row standing for the latest month charged at or before the
// close's month (a child's departing row when the month has no regular one, an
// employee's never). A close that found none of his charged yet reached no row:
// his first one after it takes it, as a charge now takes what waits; 0 (waiting)
// when he has none; his latest where the close day cannot be told. The newest
// close of an arrear counted up to its DATA_POWSTANIA; each older one up to
// where the next newer began. The newer closes are read through the arrear's
// index alone ("+ 0"): with the indexes of the payment key and the primary key
// beside it each row would walk every close of the table.
#define EARLIER_CLOSE_BILLS                                                                                            \
    "SELECT C.ID_ODSETKI, COALESCE((SELECT FIRST 1 B.ID_NALEZNOSC FROM NALEZNOSC B WHERE B.ID_DZIECI = C.ID_DZIECI "   \
    "AND (COALESCE(B.ODCH, 0) = 0 OR (C.TYP IS DISTINCT FROM -1 AND NOT EXISTS (SELECT 1 FROM NALEZNOSC R "            \
    "WHERE R.ID_DZIECI = B.ID_DZIECI AND R.ROK = B.ROK AND R.MIESIAC = B.MIESIAC AND COALESCE(R.ODCH, 0) = 0))) "      \
    "ORDER BY IIF(B.ROK * 12 + B.MIESIAC <= C.MONTHS, -(B.ROK * 12 + B.MIESIAC), 100000 + B.ROK * 12 + B.MIESIAC), "   \
    "B.ID_NALEZNOSC), 0) AS ID_NALEZNOSC "                                                                             \
    "FROM (SELECT X.*, COALESCE(EXTRACT(YEAR FROM X.DZIEN) * 12 + EXTRACT(MONTH FROM X.DZIEN), 99999) AS MONTHS FROM " \
    "(SELECT O.ID_ODSETKI, Z.ID_DZIECI, G.TYP, Z.DATA_POWSTANIA - "                                                    \
    "(SELECT IIF(COUNT(N.DNI_ZAL) < COUNT(*), NULL, COALESCE(SUM(N.DNI_ZAL), 0)) FROM ODSETKI N "                      \
    "WHERE N.ID_ZALEGLOSC = O.ID_ZALEGLOSC AND N.ID_WPLATY + 0 = 0 AND N.ID_ODSETKI + 0 > O.ID_ODSETKI) AS DZIEN "     \
    "FROM ODSETKI O JOIN ZALEGLOSC Z ON Z.ID_ZALEGLOSC = O.ID_ZALEGLOSC "                                              \
    "LEFT JOIN DZIECI D ON D.ID_DZIECI = Z.ID_DZIECI LEFT JOIN GRUPA G ON G.ID_GRUPA = D.ID_GRUPA "                    \
    "WHERE O.ID_WPLATY = 0 AND O.ID_NALEZNOSC IS NULL) X) C"

const char *const kStandingRate =
    "INSERT INTO STAWKI_GODZ (KWOTA, OD_GODZ, DO_GODZ, ID_MIESIACP) VALUES (0, '__,__', '__,__', 0)";

const std::vector<Step> &steps()
{
    static const std::vector<Step> all = {
        /* 1 */ columns("DZIECIM", "KWSTALEJD",
                         {add("DZIECIM", "KWSTALEJD", "INTEGER"),
                          sql("UPDATE DZIECIM SET KWSTALEJD = 1 WHERE KWSTALEJD < 1")}),
        /* 2 */ columns("DZIECIMG", "KWSTALEJD",
                         {add("DZIECIMG", "KWSTALEJD", "INTEGER"),
                          sql("UPDATE DZIECIMG SET KWSTALEJD = 1 WHERE KWSTALEJD < 1")}),
        /* 3 */ column("MIESIACP", "KWSTALEJ2", "NUMERIC(7,2)"),
        /* 4 */ {Probe::NoRow, nullptr, "SELECT NAZWA FROM MIESIAC WHERE ID_MIESIAC = '0'",
                 {sql("INSERT INTO MIESIAC (ID_MIESIAC, NAZWA) VALUES (0, 'BRAK')")}},
        /* 5 */ column("DZIECIM", "ZALL", "NUMERIC(7,2)"),
        /* 6 */ column("DZIECIMG", "ZALL", "NUMERIC(7,2)"),
        /* 7 */ column("NALEZNOSC", "ZALL", "NUMERIC(7,2)"),
        /* 8 */ column("NALEZNOSC", "BIEZ", "NUMERIC(7,2)"),
        /* 9 */ column("DZIECIM", "STAWKA5", "INTEGER"),
        /* 10 */ column("DZIECIM", "STAWKA6", "INTEGER"),
        /* 11 */ column("DZIECIM", "STAWKA7", "INTEGER"),
        /* 12 */ column("DZIECIM", "STAWKA8", "INTEGER"),
        /* 13 */ column("DZIECIM", "DODGODZINY", "NUMERIC(7,2)"),
        /* 14 */ column("DZIECIMG", "STAWKA5", "INTEGER"),
        /* 15 */ column("DZIECIMG", "STAWKA6", "INTEGER"),
        /* 16 */ column("DZIECIMG", "STAWKA7", "INTEGER"),
        /* 17 */ column("DZIECIMG", "STAWKA8", "INTEGER"),
        /* 18 */ column("DZIECIMG", "DODGODZINY", "NUMERIC(7,2)"),
        /* 19 */ column("MIESIACP", "STAWKA5", "NUMERIC(7,2)"),
        /* 20 */ column("MIESIACP", "STAWKA6", "NUMERIC(7,2)"),
        /* 21 */ column("MIESIACP", "STAWKA7", "NUMERIC(7,2)"),
        /* 22 */ column("MIESIACP", "STAWKA8", "NUMERIC(7,2)"),
        /* 23 */ column("MIESIACP", "DODGKW", "NUMERIC(7,2)"),
        /* 24 */ column("NALEZNOSC", "NRA", "INTEGER"),
        /* 25 */ column("NALEZNOSC", "ROKW", "INTEGER"),
        /* 26 */ column("TYPG", "DOMYSLNA", "SMALLINT"),
        /* 27 */ column("NALEZNOSC", "ZWROTOPS", "NUMERIC(7,2)"),
        /* 28 */ columns("USTAW", "ODSDOBIEZ",
                          {add("USTAW", "ODSDOBIEZ", "SMALLINT"),
                           sql("INSERT INTO USTAW (ID_USTAW, GR, ODSDOBIEZ) VALUES (4, 0, 0)")}),
        /* 29 */ column("NALEZNOSC", "ODSETZYW", "NUMERIC(7,2)"),
        /* 30 */ column("NALEZNOSC", "ODSETSTAL", "NUMERIC(7,2)"),
        /* 31 */ column("NALEZNOSC", "ZYWZAL", "NUMERIC(7,2)"),
        /* 32 */ column("NALEZNOSC", "STALAZAL", "NUMERIC(7,2)"),
        /* 33 */ table("TEMP", {create("TEMP", "CREATE TABLE TEMP(\n"
                                               "NAZWISKO CHAR(30) CHARACTER SET ISO8859_2,\n"
                                               "IMIE CHAR(30) CHARACTER SET ISO8859_2,\n"
                                               "WPLATA NUMERIC(7,2),\n"
                                               "STO NUMERIC(7,2),\n"
                                               "INNE NUMERIC(7,2),\n"
                                               "DATAZAP DATE,\n"
                                               "ODSETSTAL NUMERIC(7,2),\n"
                                               "STALAZAL NUMERIC(7,2),\n"
                                               "STALANB NUMERIC(7,2)\n"
                                               ")")}),
        /* 34 */ column("TEMP", "ODSETSTAL", "NUMERIC(7,2)"),
        /* 35 */ column("TEMP", "STALAZAL", "NUMERIC(7,2)"),
        /* 36 */ column("TEMP", "STALANB", "NUMERIC(7,2)"),
        /* 37 */ column("TEMP", "STALPLUS", "NUMERIC(7,2)"),
        /* 38 */ column("TEMP", "STALMINUS", "NUMERIC(7,2)"),
        /* 39 */ column("TEMP", "IDSTALEJ", "INTEGER"),
        /* 40 */ table("BLEDNE_MASOWE",
                       {create("BLEDNE_MASOWE", "CREATE TABLE BLEDNE_MASOWE(\n"
                                                "ID_BLEDNE INTEGER NOT NULL,\n"
                                                "ID_DLUZNIKA CHAR(16),\n"
                                                "KWOTA NUMERIC(7,2),\n"
                                                "DATA_WPLATY DATE,\n"
                                                "DATA_CSV CHAR(6)\n"
                                                ")"),
                        key("BLEDNE_MASOWE", "PK_BLEDNE", "ID_BLEDNE")}),
        /* 41 */ column("DZIECI", "ID_DLUZNIKA", "CHAR(16)"),
        /* 42 */ column("WPLATY", "MASOWA", "CHAR(1)"),
        /* 43 */ columns("USTAW", "GODZINOWO",
                          {add("USTAW", "GODZINOWO", "CHAR(1)"),
                           sql("UPDATE USTAW SET GODZINOWO = '1' WHERE GR = 1"),
                           sql("UPDATE USTAW SET GODZINOWO = '0' WHERE GR = 2")}),
        /* 44 */ table("STAWKI_GODZ",
                       {create("STAWKI_GODZ", "CREATE TABLE STAWKI_GODZ(\n"
                                              "ID_STAWKI INTEGER NOT NULL,\n"
                                              "ID_MIESIACP INTEGER,\n"
                                              "KWOTA NUMERIC(3,2),\n"
                                              "OD_GODZ CHAR(5),\n"
                                              "DO_GODZ CHAR(5),\n"
                                              "TYPG SMALLINT\n"
                                              ")"),
                        key("STAWKI_GODZ", "PK_STAWKI", "ID_STAWKI"),
                        {Op::Sql, nullptr, nullptr, kStandingRate, true, 10}}),
        /* 45 */ columns("DZIECIMG", "SG1",
                          {add("DZIECIMG", "SG1", "NUMERIC(3,2)"), add("DZIECIMG", "SG2", "NUMERIC(3,2)"),
                           add("DZIECIMG", "SG3", "NUMERIC(3,2)"), add("DZIECIMG", "SG4", "NUMERIC(3,2)"),
                           add("DZIECIMG", "SG5", "NUMERIC(3,2)")}),
        /* 46 */ columns("DZIECIM", "SG1",
                          {add("DZIECIM", "SG1", "NUMERIC(3,2)"), add("DZIECIM", "SG2", "NUMERIC(3,2)"),
                           add("DZIECIM", "SG3", "NUMERIC(3,2)"), add("DZIECIM", "SG4", "NUMERIC(3,2)"),
                           add("DZIECIM", "SG5", "NUMERIC(3,2)")}),
        /* 47 */ column("OBECNOSCR", "ODLICZENIES", "INTEGER"),
        /* 48 */ columns("PLACOWKA", "BANKZ",
                          {add("PLACOWKA", "BANKZ", "CHAR(50)"), add("PLACOWKA", "NRBZ", "CHAR(50)"),
                           add("PLACOWKA", "BANKD", "CHAR(50)"), add("PLACOWKA", "NRBD", "CHAR(50)"),
                           sql("UPDATE PLACOWKA SET NRBZ = NRB"), sql("UPDATE PLACOWKA SET NRBD = NRB")}),
        /* 49 */ column("MIESIACP", "STALAGODZ", "CHAR(1)"),
        /* 50 */ columns("WPLATY", "TYLKOODS",
                          {add("WPLATY", "TYLKOODS", "CHAR(1)"), sql("UPDATE WPLATY SET TYLKOODS = '0'")}),
        /* 51 */ columns("WPLATY", "WPLATAZYW",
                          {add("WPLATY", "WPLATAZYW", "NUMERIC(7,2)"),
                           add("WPLATY", "WPLATASTALA", "NUMERIC(7,2)")}),
        /* 52 */ columns("USTAW", "ZAOKSTZL",
                          {add("USTAW", "ZAOKSTZL", "CHAR(1)"), add("USTAW", "ZAOKST01", "CHAR(1)"),
                           add("USTAW", "ZAOKODS01", "CHAR(1)"),
                           sql("UPDATE USTAW SET ZAOKSTZL = '0', ZAOKST01 = '0', ZAOKODS01 = '0' "
                               "WHERE GR = 0")}),
        /* 53 */ columns("USTAW", "RADAZD",
                          {add("USTAW", "RADAZD", "CHAR(1)"), sql("UPDATE USTAW SET RADAZD = '0' WHERE GR = 0")}),
        /* 54 */ columns("NALEZNOSC", "ODPISOPS",
                          {add("NALEZNOSC", "ODPISOPS", "NUMERIC(7,2)"),
                           sql("UPDATE NALEZNOSC SET ODPISOPS = 0")}),
        /* 55 */ column("TEMP", "STALAPL", "NUMERIC(7,2)"),
        /* 56 */ columns("USTAW", "ODSDOST",
                          {add("USTAW", "ODSDOST", "CHAR(1)"), sql("UPDATE USTAW SET ODSDOST = '0' WHERE GR = 0")}),
        /* 57 */ column("MIESIACP", "DODDNI", "INTEGER"),
        /* 58 */ columns("DZIECI", "PESEL", {add("DZIECI", "PESEL", "CHAR(11)"), add("DZIECI", "GMINA", "CHAR(30)")}),
        /* 59 */ columns("USTAW", "OPLZABIEZ",
                          {add("USTAW", "OPLZABIEZ", "CHAR(1)"),
                           sql("UPDATE USTAW SET OPLZABIEZ = '0' WHERE GR = 0")}),
        /* 60 */ columns("USTAW", "GODZMIES",
                          {add("USTAW", "GODZMIES", "CHAR(1)"), sql("UPDATE USTAW SET GODZMIES = '0' WHERE GR = 0")}),
        /* 61 */ columns("DZIECIM", "ZD1G",
                          {add("DZIECIM", "ZD1G", "INTEGER"), add("DZIECIM", "ZD2G", "INTEGER"),
                           add("DZIECIM", "ZD3G", "INTEGER"), add("DZIECIM", "ZD4G", "INTEGER"),
                           add("DZIECIM", "ZD5G", "INTEGER"), add("DZIECIM", "ZD6G", "INTEGER"),
                           add("DZIECIM", "ZD7G", "INTEGER"), add("DZIECIM", "ZD8G", "INTEGER"),
                           add("DZIECIM", "ZD9G", "INTEGER"), add("DZIECIM", "ZD10G", "INTEGER"),
                           sql("UPDATE DZIECIM SET ZD1G = 1"), sql("UPDATE DZIECIM SET ZD2G = 1"),
                           sql("UPDATE DZIECIM SET ZD3G = 1"), sql("UPDATE DZIECIM SET ZD4G = 1"),
                           sql("UPDATE DZIECIM SET ZD5G = 1"), sql("UPDATE DZIECIM SET ZD6G = 1"),
                           sql("UPDATE DZIECIM SET ZD7G = 1"), sql("UPDATE DZIECIM SET ZD8G = 1"),
                           sql("UPDATE DZIECIM SET ZD9G = 1"), sql("UPDATE DZIECIM SET ZD10G = 1")}),
        /* 62 */ column("DODTEMP", "LGODZ", "INTEGER"),
        /* 63 */ columns("OBECNOSCR", "ODLICZONEGS1",
                          {add("OBECNOSCR", "ODLICZONEGS1", "INTEGER"), add("OBECNOSCR", "ODLICZONEGS2", "INTEGER"),
                           add("OBECNOSCR", "ODLICZONEGS3", "INTEGER"), add("OBECNOSCR", "ODLICZONEGS4", "INTEGER"),
                           add("OBECNOSCR", "ODLICZONEGS5", "INTEGER"), add("USTAW", "ODPISGODZMIES", "CHAR(1)"),
                           sql("UPDATE USTAW SET ODPISGODZMIES = '0' WHERE GR = 0")}),
        /* 64 */ columns("WPLATY", "NRWYC",
                          {add("USTAW", "NRWYC", "CHAR(1)"), sql("UPDATE USTAW SET NRWYC = '0' WHERE GR = 0"),
                           add("WPLATY", "NRWYC", "CHAR(10)"), sql("UPDATE WPLATY SET NRWYC = '0'")}),
        /* 65 */ table("GRUPAMIES", {create("GRUPAMIES", "CREATE TABLE GRUPAMIES(\n"
                                                         "ID_GRUPAMIES INTEGER NOT NULL,\n"
                                                         "ID_GRUPA INTEGER,\n"
                                                         "MIESIAC INTEGER,\n"
                                                         "ROK INTEGER,\n"
                                                         "UWAGI CHAR(200)\n"
                                                         ")"),
                                      key("GRUPAMIES", "PK_GRUPAMIES", "ID_GRUPAMIES")}),
        /* 66 */ {Probe::AnyRow, nullptr, "SELECT FIRST 1 * FROM DZIECIM WHERE ZYWIENIEOD IS NULL",
                  {sql("UPDATE DZIECIM SET ZYWIENIEOD = '2012-01-01', ZYWIENIEDO = '2012-12-31', "
                       "ZYWIENIEDOB = 1 WHERE ZYWIENIEOD IS NULL")}},
        /* 67 */ {Probe::AnyRow, nullptr, "SELECT FIRST 1 * FROM DZIECIMG WHERE ZYWIENIEOD IS NULL",
                  {sql("UPDATE DZIECIMG SET ZYWIENIEOD = '2012-01-01', ZYWIENIEDO = '2012-12-31', "
                       "ZYWIENIEDOB = 1 WHERE ZYWIENIEOD IS NULL")}},
        /* 68 */ column("NALEZNOSC", "DNIZYW", "INTEGER"),
        /* 69 */ table("ZALEGLOSC", {create("ZALEGLOSC", "CREATE TABLE ZALEGLOSC(\n"
                                                         "ID_ZALEGLOSC INTEGER NOT NULL,\n"
                                                         "ID_DZIECI INTEGER,\n"
                                                         "ID_MIESIACP INTEGER,\n"
                                                         "ID_WPLATY INTEGER,\n"
                                                         "KWOTA NUMERIC(7,2),\n"
                                                         "KWOTA_UREGULOWANA NUMERIC(7,2),\n"
                                                         "DATA_POWSTANIA DATE\n"
                                                         ")"),
                                      key("ZALEGLOSC", "PK_ZALEGLOSC", "ID_ZALEGLOSC")}),
        /* 70 */ table("ODSETKI", {create("ODSETKI", "CREATE TABLE ODSETKI(\n"
                                                     "ID_ODSETKI INTEGER NOT NULL,\n"
                                                     "ID_ZALEGLOSC INTEGER,\n"
                                                     "ID_WPLATY INTEGER,\n"
                                                     "KWOTA NUMERIC(7,2),\n"
                                                     "OPROCENTOWANIE NUMERIC(7,4),\n"
                                                     "KWOTA_POKRYCIA NUMERIC(7,2),\n"
                                                     "DNI_ZAL INTEGER\n"
                                                     ")"),
                                    key("ODSETKI", "PK_ODSETKI", "ID_ODSETKI")}),
        /* 71 */ column("DODTEMP", "ID_MIESIACP", "INTEGER"),
        /* 72 */ column("ZDODT", "ID_MIESIACP", "INTEGER"),
        /* 73 */ columns("ZDODATKOWE", "ID_POPRZEDNI",
                          {add("ZDODATKOWE", "ID_MIESIACP", "INTEGER"), add("ZDODATKOWE", "ID_POPRZEDNI", "INTEGER")}),
        /* 74 */ columns("KWIT", "WPLATA",
                          {add("KWIT", "WPLATA", "NUMERIC(7,2)"), add("KWIT", "NRA", "INTEGER"),
                           add("KWIT", "DATA", "DATE")}),
        /* 75 to 86: one step per column, each added column counted by addColumnIfMissing */
        {Probe::EachColumn, nullptr, nullptr, {add("NALEZNOSC", "ODPISDOD", "FLOAT")}},
        {Probe::EachColumn, nullptr, nullptr, {add("ZDODATKOWE", "ODPIS", "FLOAT")}},
        {Probe::EachColumn, nullptr, nullptr, {add("DODTEMP", "ODPIS", "FLOAT")}},
        {Probe::EachColumn, nullptr, nullptr, {add("ZDODT", "ODPIS", "FLOAT")}},
        {Probe::EachColumn, nullptr, nullptr, {add("ZDODT", "ID_POPRZEDNI", "INTEGER")}},
        {Probe::EachColumn, nullptr, nullptr, {add("DODTEMP", "LICZBA_OSOB", "INTEGER")}},
        {Probe::EachColumn, nullptr, nullptr, {add("WPLATY", "WPLATADOD", "NUMERIC(7,2)")}},
        {Probe::EachColumn, nullptr, nullptr, {add("KWIT", "POZOSTALO", "NUMERIC(7,2)")}},
        {Probe::EachColumn, nullptr, nullptr, {add("KWIT", "WPLATADOD", "NUMERIC(7,2)")}},
        {Probe::EachColumn, nullptr, nullptr, {add("KWIT", "WPLATAZYW", "NUMERIC(7,2)")}},
        {Probe::EachColumn, nullptr, nullptr, {add("KWIT", "WPLATASTALA", "NUMERIC(7,2)")}},
        {Probe::EachColumn, nullptr, nullptr, {add("ODSETKI", "KWART", "INTEGER")}},
        // Bank imports: why a line was not booked, and the lines already booked. New steps
        // go before the month-13 step, whose probe the start-up reads as the last one.
        column("BLEDNE_MASOWE", "PRZYCZYNA", "VARCHAR(80)"),
        table("MASOWE_WCZYTANE", {create("MASOWE_WCZYTANE", "CREATE TABLE MASOWE_WCZYTANE (\n"
                                                            "SKROT CHAR(40) NOT NULL,\n"
                                                            "NR INTEGER NOT NULL,\n"
                                                            "ID_WPLATY INTEGER,\n"
                                                            "CONSTRAINT PK_MASOWE_WCZYTANE PRIMARY KEY (SKROT, NR))")}),
        // A slip names its own charges row: a person's regular row and departing
        // settlement print apart.
        column("KWIT", "ID_NALEZNOSC", "INTEGER"),
        // A payment keeps the description typed with it ("Opis"), for its
        // correction and its reprinted confirmation.
        column("WPLATY", "OPIS", "VARCHAR(100)"),
        // The charges row a quarter close's interest is on (0 while it waits for
        // one). Rows closed before are filled by the step before month 13.
        columns("ODSETKI", "ID_NALEZNOSC",
                {add("ODSETKI", "ID_NALEZNOSC", "INTEGER"), index("IX_ODSETKI_NALEZNOSC")}),
        // One month of a type opened, and one person's month charged, only once: a
        // key that rows already written twice would break is reported, not built.
        {Probe::UniqueKeys, nullptr, nullptr, {}},
        // Indexes that the look-ups of years of history need; counted once, as one step.
        {Probe::Table, nullptr, nullptr,
         {index("IX_WPLATY_DATA"), index("IX_WPLATY_ROKW"), index("IX_OBECNOSCR_MIESIAC"),
          index("IX_ZDODT_ZDODATKOWE"), index("IX_ZALEGLOSC_OTWARTA"), index("IX_ZALEGLOSC_DATA")}},
        // Rows closed before the column existed name the charges row they were added
        // to, so that a charge of that month keeps them and none takes them again.
        {Probe::OldRows, nullptr,
         "SELECT FIRST 1 1 FROM ODSETKI O JOIN ZALEGLOSC Z ON Z.ID_ZALEGLOSC = O.ID_ZALEGLOSC "
         "WHERE O.ID_WPLATY = 0 AND O.ID_NALEZNOSC IS NULL",
         {sql("MERGE INTO ODSETKI O USING (" EARLIER_CLOSE_BILLS ") S ON O.ID_ODSETKI = S.ID_ODSETKI "
              "WHEN MATCHED THEN UPDATE SET ID_NALEZNOSC = S.ID_NALEZNOSC")}},
        /* last */ {Probe::Month13, nullptr, "SELECT * FROM MIESIAC WHERE ID_MIESIAC = 13",
                  {sql("INSERT INTO MIESIAC VALUES (13, :NAPIS)")}},
        // Two workstations on one server must not empty each other's working lists.
        /* 88 */ {Probe::Working, "DODTEMP", nullptr,
                  {working("DODTEMP"), key("DODTEMP", "PK_DODTEMP", "ID_DODTEMP"), working("ODPIS")}},
        // Nor each other's printouts and summaries.
        /* 89 */ {Probe::Working, "KWIT", nullptr,
                  {working("KWIT"), working("TEMP"), working("ZDODT"), working("DZIECIT"), working("OSD")}},
    };
    return all;
}

// "IX_WPLATY_DATA" of "CREATE INDEX IX_WPLATY_DATA ON ...".
QString indexName(const QString &createIndex) { return createIndex.section(QLatin1Char(' '), 2, 2); }

QString indexSql(const QString &name)
{
    for (const QString &sql : indexStatements())
        if (indexName(sql) == name)
            return sql;
    return {};
}

// A select that fails names a missing column or table. Only the prepare is
// needed: it fails the same way and reads no rows.
bool prepares(Query *q, const QString &select)
{
    q->close();
    q->setSql(select);
    try {
        q->prepare();
        return true;
    } catch (const DbError &) {
        q->unprepare();
        return false;
    }
}

const QString kLedger = QStringLiteral("AKTUALIZACJA");

// The name a step is marked by: its probed column or its table.
QString stepKey(const Step &step)
{
    if (step.probe == Probe::Columns)
        return QString::fromLatin1(step.table) + QLatin1Char('.') + QString::fromLatin1(step.select);
    return QString::fromLatin1(step.table);
}

// Steps whose statements fill what their earlier actions add or create.
bool fillsWhatItAdds(const Step &step)
{
    if (step.probe != Probe::Columns && step.probe != Probe::Table)
        return false;
    for (const Action &a : step.actions)
        if (a.op == Op::Sql)
            return true;
    return false;
}

// The schema's objects as the system tables list them, read at once: start-up
// tells from it whether the upgrade must run without preparing a select per step.
struct Catalogue
{
    QSet<QString> columns; // "TABLE.COLUMN"
    QSet<QString> relations, working, constraints, generators, triggers, indices;

    Catalogue(TDB &db, Query *q)
    {
        db.openQuery(q, QStringLiteral(
            "SELECT 'C' AS K, TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME) AS N FROM RDB$RELATION_FIELDS "
            "UNION ALL SELECT IIF(RDB$RELATION_TYPE = 4, 'W', 'R'), TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
            "UNION ALL SELECT 'K', TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS "
            "UNION ALL SELECT 'G', TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS "
            "UNION ALL SELECT 'T', TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS "
            "UNION ALL SELECT 'I', TRIM(RDB$INDEX_NAME) FROM RDB$INDICES"));
        for (; !q->eof(); q->next()) {
            const QString name = q->asString(QStringLiteral("N"));
            switch (q->asString(QStringLiteral("K")).at(0).toLatin1()) {
            case 'C': columns.insert(name); break;
            case 'W': working.insert(name); relations.insert(name); break;
            case 'R': relations.insert(name); break;
            case 'K': constraints.insert(name); break;
            case 'G': generators.insert(name); break;
            case 'T': triggers.insert(name); break;
            default: indices.insert(name); break;
            }
        }
        q->close();
    }
};

class Upgrade
{
public:
    Upgrade(TDB &db, UpgradeOutcome &outcome)
        : m_db(db),
          m_q(&db.IBD, QStringLiteral("upgrade")),
          m_steps(outcome.steps),
          m_missing(outcome.columnMissing)
    {
    }

    // Whether any step would change the schema, or a stopped run left a step
    // marked. Besides the objects only the probes of OldRows steps are asked:
    // the other steps that mend old rows (meal dates of plans, the months'
    // names) wait for "Aktualizacja bazy", since their probes would also match
    // rows the program writes today.
    bool needed()
    {
        const Catalogue catalogue(m_db, &m_q);
        m_catalogue = &catalogue;
        struct Reset { const Catalogue *&c; ~Reset() { c = nullptr; } } reset{m_catalogue};
        if (!catalogue.relations.contains(kLedger))
            return true;
        readMarks();
        if (!m_marked.isEmpty())
            return true;
        for (const Step &step : steps()) {
            switch (step.probe) {
            case Probe::Columns:
                if (!hasColumn(QString::fromLatin1(step.table), QString::fromLatin1(step.select)))
                    return true;
                Q_FALLTHROUGH();
            case Probe::Table:
            case Probe::Working:
            case Probe::EachColumn:
                if (anyObjectMissing(step))
                    return true;
                break;
            case Probe::UniqueKeys:
                for (const UniqueKey &key : uniqueKeys())
                    if (!catalogue.indices.contains(key.name))
                        return true;
                break;
            case Probe::OldRows:
                m_db.openQuery(&m_q, QString::fromLatin1(step.select));
                if (!m_q.isEmpty())
                    return true;
                break;
            case Probe::NoRow:
            case Probe::AnyRow:
            case Probe::Month13:
                break;
            }
        }
        for (const QString &sql : indexStatements())
            if (!catalogue.indices.contains(indexName(sql)))
                return true;
        return false;
    }

    void run()
    {
        m_steps = 0;
        readMarks();
        int number = 0;
        for (const Step &step : steps())
            runStep(step, ++number);
        ensureIndexes();
        m_db.commitWork();
        if (!m_duplicates.isEmpty())
            showMessage(QStringLiteral("W bazie danych te same dane są zapisane więcej niż raz:\n")
                            + m_duplicates.join(QLatin1Char('\n'))
                            + QStringLiteral("\n\nProgram nie mógł więc założyć zabezpieczenia, które nie pozwala "
                                             "zapisać ich drugi raz. Usuń powtórzone wiersze (pomoże w tym osoba, "
                                             "która opiekuje się programem) i uruchom aktualizację bazy ponownie."),
                        QStringLiteral("Ostrzeżenie"), MsgIcon::Warning);
        if (m_steps >= 1 || m_duplicates.isEmpty())
            showMessage(m_steps < 1 ? QStringLiteral("Nie ma nic do zrobienia, baza jest aktualna.")
                                    : QStringLiteral("Program dostosował Twoją bazę danych do aktualnej wersji."),
                        QStringLiteral("Informacja"), MsgIcon::Information);
    }

private:
    // The ledger comes first: every later step may need it.
    void readMarks()
    {
        if (!prepares(&m_q, QStringLiteral("SELECT KROK FROM %1").arg(kLedger))) {
            exec(createTableSql(kLedger), true);
            ++m_steps;
        }
        m_db.openQuery(&m_q, QStringLiteral("SELECT KROK FROM %1").arg(kLedger));
        for (; !m_q.eof(); m_q.next())
            m_marked.insert(m_q.asString(QStringLiteral("KROK")).trimmed());
        m_q.close();
    }

    void mark(const QString &key)
    {
        m_db.execQuery(&m_q,
                       QStringLiteral("UPDATE OR INSERT INTO %1 (KROK) VALUES (:KROK) MATCHING (KROK)").arg(kLedger),
                       {{QStringLiteral("KROK"), key}});
    }

    void unmark(const QString &key)
    {
        m_db.execQuery(&m_q, QStringLiteral("DELETE FROM %1 WHERE KROK = :KROK").arg(kLedger),
                       {{QStringLiteral("KROK"), key}});
    }

    bool hasColumn(const QString &table, const QString &column)
    {
        if (m_catalogue)
            return m_catalogue->columns.contains(table + QLatin1Char('.') + column);
        return prepares(&m_q, QStringLiteral("SELECT %1 FROM %2").arg(column, table));
    }

    // A row in a system table: its key, generator or trigger.
    bool catalogHas(const char *select, const QString &name)
    {
        m_db.openQuery(&m_q, QString::fromLatin1(select), {{QStringLiteral("N"), name}});
        return !m_q.isEmpty();
    }
    bool hasConstraint(const QString &name)
    {
        if (m_catalogue)
            return m_catalogue->constraints.contains(name);
        return catalogHas("SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = :N", name);
    }
    bool hasGenerator(const QString &name)
    {
        if (m_catalogue)
            return m_catalogue->generators.contains(name);
        return catalogHas("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :N", name);
    }
    bool hasTrigger(const QString &name)
    {
        if (m_catalogue)
            return m_catalogue->triggers.contains(name);
        return catalogHas("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :N", name);
    }

    bool objectMissing(const Action &a)
    {
        const QString table = QString::fromLatin1(a.table);
        switch (a.op) {
        case Op::Add:
            return !hasColumn(table, QString::fromLatin1(a.name));
        case Op::Create:
            if (m_catalogue)
                return !m_catalogue->relations.contains(table);
            return !prepares(&m_q, QStringLiteral("SELECT * FROM %1").arg(table));
        case Op::Key: {
            const QString column = QString::fromLatin1(a.text);
            return !hasConstraint(QString::fromLatin1(a.name)) || !hasGenerator(generatorName(table, column))
                || !hasTrigger(QStringLiteral("TIG_%1_%2").arg(table, column));
        }
        case Op::Working:
            // RDB$RELATION_TYPE 4: a global temporary table whose rows live as long as the attachment.
            if (m_catalogue)
                return !m_catalogue->working.contains(table);
            return !catalogHas("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :N AND RDB$RELATION_TYPE = 4",
                               table);
        case Op::Index:
            if (m_catalogue)
                return !m_catalogue->indices.contains(QString::fromLatin1(a.name));
            return !catalogHas("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :N", QString::fromLatin1(a.name));
        case Op::Sql:
            return false;
        }
        return false;
    }

    void exec(const QString &text, bool commit)
    {
        m_db.execQuery(&m_q, text);
        if (commit)
            m_db.commitWork();
    }

    void runKey(const Action &a)
    {
        const QString table = QString::fromLatin1(a.table);
        const QString constraint = QString::fromLatin1(a.name);
        const QString column = QString::fromLatin1(a.text);
        const QString generator = generatorName(table, column);
        if (!hasConstraint(constraint))
            exec(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 PRIMARY KEY (%3)").arg(table, constraint, column), true);
        if (!hasGenerator(generator))
            exec(QStringLiteral("CREATE GENERATOR %1").arg(generator), true);
        if (!hasTrigger(QStringLiteral("TIG_%1_%2").arg(table, column)))
            exec(keyTriggerSql(table, column), true);
    }

    // Runs the statements of a step whose probe found it missing; objects that a
    // stopped earlier run already made are left as they are. The columns and
    // tables come first, each committed; the statements that fill them follow as
    // one unit.
    void runActions(const Step &step)
    {
        const bool marked = fillsWhatItAdds(step);
        if (marked)
            mark(stepKey(step)); // committed with the step's first column or table
        for (const Action &a : step.actions) {
            switch (a.op) {
            case Op::Add:
                if (objectMissing(a))
                    exec(QStringLiteral("ALTER TABLE %1 ADD %2 %3")
                             .arg(QString::fromLatin1(a.table), QString::fromLatin1(a.name),
                                  QString::fromLatin1(a.text)),
                         a.commit);
                break;
            case Op::Create:
                if (objectMissing(a))
                    exec(QString::fromLatin1(a.text), true);
                break;
            case Op::Key:
                runKey(a);
                break;
            case Op::Working:
                if (objectMissing(a)) {
                    const QString table = QString::fromLatin1(a.table);
                    if (prepares(&m_q, QStringLiteral("SELECT * FROM %1").arg(table)))
                        exec(QStringLiteral("DROP TABLE %1").arg(table), true);
                    exec(createTableSql(table), true);
                }
                break;
            case Op::Index:
                if (objectMissing(a))
                    exec(indexSql(QString::fromLatin1(a.name)), true);
                break;
            case Op::Sql:
                break;
            }
        }
        bool fills = false;
        for (const Action &a : step.actions) {
            if (a.op != Op::Sql)
                continue;
            fills = true;
            for (int i = 1; i <= a.times; ++i)
                m_db.execQuery(&m_q, QString::fromLatin1(a.text));
        }
        if (marked)
            unmark(stepKey(step));
        if (fills)
            m_db.commitWork();
        ++m_steps;
    }

    bool anyObjectMissing(const Step &step)
    {
        for (const Action &a : step.actions)
            if (objectMissing(a))
                return true;
        return false;
    }

    void runStep(const Step &step, int number)
    {
        bool missing = false;
        switch (step.probe) {
        case Probe::Columns:
            missing = !hasColumn(QString::fromLatin1(step.table), QString::fromLatin1(step.select))
                || anyObjectMissing(step) || m_marked.contains(stepKey(step));
            break;
        case Probe::Table:
            missing = anyObjectMissing(step) || m_marked.contains(stepKey(step));
            break;
        case Probe::Working:
            if (anyObjectMissing(step))
                runActions(step);
            return;
        case Probe::NoRow:
        case Probe::AnyRow:
        case Probe::OldRows:
            m_db.openQuery(&m_q, QString::fromLatin1(step.select));
            missing = m_q.isEmpty() == (step.probe == Probe::NoRow);
            break;
        case Probe::EachColumn:
            for (const Action &a : step.actions)
                addColumnIfMissing(QString::fromLatin1(a.name), QString::fromLatin1(a.table),
                                   QString::fromLatin1(a.text));
            return;
        case Probe::UniqueKeys:
            for (const UniqueKey &key : uniqueKeys())
                addUniqueKey(key);
            return;
        case Probe::Month13:
            m_db.openQuery(&m_q, QString::fromLatin1(step.select));
            m_missing = m_q.isEmpty();
            if (m_missing) {
                m_db.execQuery(&m_q, QString::fromLatin1(step.actions.front().text),
                               {{QStringLiteral("NAPIS"), QStringLiteral("BRAK")}});
                m_db.commitWork();
                ++m_steps;
            }
            return;
        }
        if (number >= 40)
            m_missing = missing;
        if (missing)
            runActions(step);
    }

    // Builds the key unless rows already break it; those rows are listed for the
    // user instead, and the key waits for a later run.
    void addUniqueKey(const UniqueKey &key)
    {
        if (catalogHas("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :N", key.name))
            return;
        const QStringList twice = duplicatesOf(key);
        if (!twice.isEmpty()) {
            m_duplicates << twice;
            return;
        }
        exec(key.createSql(), true);
        ++m_steps;
    }

    // One line per value of the key that more than one row holds.
    QStringList duplicatesOf(const UniqueKey &key)
    {
        QStringList out;
        Query *q = &m_q;
        if (key.table == QLatin1String("NALEZNOSC")) {
            m_db.openQuery(q, QStringLiteral(
                "SELECT N.MIESIAC, N.ROK, N.ODCH, COUNT(*) AS ILE, MAX(D.NAZWISKO) AS NAZWISKO, MAX(D.IMIE) AS IMIE "
                "FROM NALEZNOSC N LEFT JOIN DZIECI D ON D.ID_DZIECI = N.ID_DZIECI "
                "GROUP BY N.ID_DZIECI, N.MIESIAC, N.ROK, N.ODCH HAVING COUNT(*) > 1 ORDER BY 2, 1, 5, 6"));
            for (; !q->eof(); q->next())
                out << QStringLiteral("– należność osoby %1 %2 za %3/%4%5: %6 razy")
                           .arg(q->asString(QStringLiteral("NAZWISKO")).trimmed(),
                                q->asString(QStringLiteral("IMIE")).trimmed())
                           .arg(q->asInt(QStringLiteral("MIESIAC")))
                           .arg(q->asInt(QStringLiteral("ROK")))
                           .arg(static_cast<WriteOff>(q->asInt(QStringLiteral("ODCH"))) == WriteOff::Departing
                                    ? QStringLiteral(" (rozliczenie odejścia)")
                                    : QString())
                           .arg(q->asInt(QStringLiteral("ILE")));
        } else {
            m_db.openQuery(q, QStringLiteral("SELECT %1, COUNT(*) AS ILE FROM %2 GROUP BY %1 HAVING COUNT(*) > 1 "
                                             "ORDER BY %1")
                                  .arg(key.columns, key.table));
            for (; !q->eof(); q->next()) {
                const auto type = static_cast<GroupType>(q->asInt(QStringLiteral("TYPG")));
                const QString kind = type == GroupType::Kindergarten ? QStringLiteral("przedszkole")
                                   : type == GroupType::Nursery      ? QStringLiteral("żłobek (szkoła)")
                                                                     : QStringLiteral("pracownicy");
                out << QStringLiteral("– miesiąc %1/%2, %3: otwarty %4 razy")
                           .arg(q->asInt(QStringLiteral("MIESIAC")))
                           .arg(q->asInt(QStringLiteral("ROK")))
                           .arg(kind)
                           .arg(q->asInt(QStringLiteral("ILE")));
            }
        }
        q->close();
        return out;
    }

    // Indexes only speed up look-ups; a database from an older version gains
    // them here, uncounted. One that cannot be built now is left for a later run.
    void ensureIndexes()
    {
        for (const QString &sql : indexStatements()) {
            const QString name = indexName(sql);
            if (catalogHas("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :N", name))
                continue;
            try {
                m_db.execQuery(&m_q, sql);
                m_db.IBD.commit();
            } catch (const DbError &) {
                m_db.rollbackWork();
            }
        }
    }

    // Probes `column` of `table`, noting the outcome; a missing column is added
    // with `type`, committed and counted.
    void addColumnIfMissing(const QString &column, const QString &table, const QString &type)
    {
        m_missing = !prepares(&m_q, QStringLiteral("SELECT %1 FROM %2").arg(column, table));
        if (m_missing) {
            m_db.execQuery(&m_q, QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, column, type));
            m_db.commitWork();
            ++m_steps;
        }
    }

    TDB &m_db;
    Query m_q; // every statement of the upgrade runs on it
    int &m_steps;
    bool &m_missing;
    QSet<QString> m_marked; // steps a stopped run left marked
    QStringList m_duplicates; // rows that keep a unique key from being built
    const Catalogue *m_catalogue = nullptr; // set while `needed` answers from the catalogue
};

} // namespace

bool upgradeNeeded(TDB &db)
{
    UpgradeOutcome unused;
    return Upgrade(db, unused).needed();
}

int upgradeStepCount()
{
    return static_cast<int>(steps().size());
}

void upgradeDatabase(TDB &db, UpgradeOutcome &outcome)
{
    Upgrade(db, outcome).run();
}
