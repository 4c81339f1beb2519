/*
 * Creates and seeds the settings tables USTAW and TYPG, at most once per database. A look into the
 * system catalogue decides whether there is work to do; the tables are then committed, and the
 * rows follow in a second transaction.
 */
#include "adminfixture.h"
#include "db/connection.h"
#include "db/query.h"

void ensureSettingsTables(Connection &c)
{
    Query probe(&c, QStringLiteral("probe"));
    // Firebird stores unquoted names in upper case, so the comparison has to use USTAW.
    probe.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'USTAW'"));
    probe.open();
    if (probe.asInt(QStringLiteral("N")) > 0)
        return;
    c.executeImmediate(QStringLiteral(
        "CREATE TABLE USTAW (ID_USTAW INTEGER NOT NULL PRIMARY KEY, GR INTEGER, RODZAJ INTEGER, "
        "GODZINOWO CHAR(1), ODSDOBIEZ SMALLINT, ZAOKSTZL CHAR(1), ZAOKST01 CHAR(1), ZAOKODS01 CHAR(1), "
        "RADAZD CHAR(1), ODSDOST CHAR(1), OPLZABIEZ CHAR(1), GODZMIES CHAR(1), ODPISGODZMIES CHAR(1), "
        "NRWYC CHAR(1))"));
    c.executeImmediate(QStringLiteral(
        "CREATE TABLE TYPG (ID_TYPG INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(30), DOMYSLNA SMALLINT)"));
    // Firebird lets statements use a new table only after its creation is committed, so the
    // inserts depend on this.
    c.commit();
    const char *const rows[] = {
        "INSERT INTO USTAW (ID_USTAW, GR, RODZAJ, GODZINOWO) VALUES (1, 1, 0, '1')",
        "INSERT INTO USTAW (ID_USTAW, GR, RODZAJ, GODZINOWO) VALUES (2, 2, 0, '0')",
        "INSERT INTO USTAW (ID_USTAW, GR, RODZAJ) VALUES (3, -1, 0)",
        "INSERT INTO USTAW (ID_USTAW, GR, ODSDOBIEZ, ZAOKSTZL, ZAOKST01, ZAOKODS01, RADAZD, ODSDOST, "
        "OPLZABIEZ, GODZMIES, ODPISGODZMIES, NRWYC) VALUES (4, 0, 0, '0', '0', '0', '0', '0', '0', '0', '0', '0')",
        "INSERT INTO TYPG (ID_TYPG, NAZWA, DOMYSLNA) VALUES (1, 'Przedszkole', 1)",
        "INSERT INTO TYPG (ID_TYPG, NAZWA, DOMYSLNA) VALUES (2, 'Żłobek', 0)",
    };
    for (const char *sql : rows) {
        Query q(&c, QStringLiteral("seed"));
        // The literals hold UTF-8 bytes; read as Latin-1, 'Żłobek' would be garbled.
        q.setSql(QString::fromUtf8(sql));
        q.exec();
    }
    c.commit();
}
