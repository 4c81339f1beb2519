#pragma once
// Internal to src/data: the select list of a person's charges row as the
// payments lists read it (chargesdata.h ChargesDueRow), for that record and
// the records built on it.
#include "chargesdata.h"
#include "selectlist.h"

// From DZIECI D and NALEZNOSC N; the group type from GRUPA G when asked.
template <class Row>
QVector<typename SelectList<Row>::Field> chargesDueFields(bool groupType)
{
    QVector<typename SelectList<Row>::Field> fields{
        PV_SELECT(Row, ID_DZIECI, "D.ID_DZIECI"),
        PV_SELECT(Row, IMIE, "D.IMIE"),
        PV_SELECT(Row, NAZWISKO, "D.NAZWISKO"),
        PV_SELECT(Row, ID_NALEZNOSC, "N.ID_NALEZNOSC"),
        PV_SELECT(Row, RAZEMPL, "N.RAZEMPL"),
        PV_SELECT(Row, WPLATA, "N.WPLATA"),
        PV_SELECT(Row, BRAK, "CAST(N.RAZEMPL - N.WPLATA AS NUMERIC(7,2))"),
        PV_SELECT(Row, DATAPL, "N.DATAPL"),
        PV_SELECT(Row, DATAZAP, "N.DATAZAP"),
    };
    if (groupType)
        fields << PV_SELECT(Row, TYP, "G.TYP");
    return fields;
}
