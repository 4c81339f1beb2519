#include "institution.h"
#include "db/query.h"
#include "db/tdb.h"

Institution loadInstitution(int id)
{
    Query q(&DB->IBD, QStringLiteral("institution"));
    q.setSql(QStringLiteral("SELECT NAZWA, NAZWAP, ULP, KODP, MIEJSCOWOSCP, NRB FROM PLACOWKA "
                            "WHERE ID_PLACOWKA = :ID"));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    Institution i;
    if (!q.isEmpty()) {
        i.NAZWA = q.asString(QStringLiteral("NAZWA")).trimmed();
        i.NAZWAP = q.asString(QStringLiteral("NAZWAP")).trimmed();
        i.ULP = q.asString(QStringLiteral("ULP")).trimmed();
        i.KODP = q.asString(QStringLiteral("KODP")).trimmed();
        i.MIEJSCOWOSCP = q.asString(QStringLiteral("MIEJSCOWOSCP")).trimmed();
        i.NRB = q.asString(QStringLiteral("NRB")).trimmed();
    }
    q.close();
    return i;
}

Institution loadInstitution(int id, int fallback, QString Institution::*name)
{
    const Institution preferred = loadInstitution(id);
    return (preferred.*name).isEmpty() ? loadInstitution(fallback) : preferred;
}

Institution confirmationPayee() { return loadInstitution(2, 1, &Institution::NAZWAP); }
