/*
 * Reads an institution's row from the settings data and trims its texts, so that a field of blanks
 * counts as empty when a row is chosen.
 */
#include "institution.h"
#include "data/datamodules.h"
#include "db/tdb.h"

Institution loadInstitution(int id)
{
    Institution i;
    if (const std::optional<InstitutionRow> row = DB->data().settings().loadInstitution(id)) {
        i.NAZWA = row->NAZWA.trimmed();
        i.NAZWAP = row->NAZWAP.trimmed();
        i.ULP = row->ULP.trimmed();
        i.KODP = row->KODP.trimmed();
        i.MIEJSCOWOSCP = row->MIEJSCOWOSCP.trimmed();
        i.NRB = row->NRB.trimmed();
    }
    return i;
}

Institution loadInstitution(int id, int fallback, QString Institution::*name)
{
    const Institution preferred = loadInstitution(id);
    // The fallback row is taken whole, even when it is empty too.
    return (preferred.*name).isEmpty() ? loadInstitution(fallback) : preferred;
}

Institution confirmationPayee() { return loadInstitution(2, 1, &Institution::NAZWAP); }
