/*
 * Stops a save by throwing a DbError; call it before anything is committed, as its text promises
 * that nothing was saved.
 */
#pragma once
#include "db/dberror.h"

// TODO(modules): becomes ConcurrentChange (db) once it lands.
[[noreturn]] inline void changedMeanwhile()
{
    throw DbError(QStringLiteral("Te dane zostały zmienione na innym stanowisku po ich wczytaniu. "
                                 "Nic nie zostało zapisane.\n"
                                 "Aby zobaczyć aktualne dane, zamknij okno i otwórz je ponownie."));
}
