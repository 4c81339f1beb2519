/*
 * Creates the long-lived register dialogs under the main window and deletes them in the reverse
 * order.
 */
#include "registerdialogs.h"
#include "tadddodatkowe.h"
#include "taddgrupy.h"
#include "tdaneplac.h"
#include "tdodatkowe.h"
#include "tgrupa.h"
#include "tzdodatkowe.h"
#include "ui/tmainbase.h"

void createRegisterDialogs()
{
    Grupa = new TGrupa(Main);
    AddGrupy = new TAddGrupy(Main);
    Dodatkowe = new TDodatkowe(Main);
    DanePlac = new TDanePlac(Main);
    ZDodatkowe = new TZDodatkowe(Main);
    AddDodatkowe = new TAddDodatkowe(Main);
}

void destroyRegisterDialogs()
{
    // Must run while Main still exists, since a Qt parent deletes its own children.
    delete AddDodatkowe;
    delete ZDodatkowe;
    delete DanePlac;
    delete Dodatkowe;
    delete AddGrupy;
    delete Grupa;
    // Nulled pointers make a second call harmless.
    AddDodatkowe = nullptr;
    ZDodatkowe = nullptr;
    DanePlac = nullptr;
    Dodatkowe = nullptr;
    AddGrupy = nullptr;
    Grupa = nullptr;
}
