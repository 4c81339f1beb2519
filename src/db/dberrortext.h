#pragma once
#include "dberror.h"

#include <QString>

// What the office sees of a database error: a Polish sentence saying what
// happened, a sentence saying what to check, and the engine's own text below as
// the detail. Errors of our own (bad input, already in Polish) stay as they are.
struct DbErrorExplanation
{
    QString what;
    QString check;
    QString detail; // the engine's text; empty for our own errors
};

DbErrorExplanation explainDbError(const DbError &error);

// The explanation as one message text; `headline` (a message of the system's
// own, such as the failed commit's) comes first when given.
QString dbErrorMessage(const DbError &error, const QString &headline = QString());

// Shows the error through the program's message boxes, caption "Błąd".
void showDbError(const DbError &error, const QString &headline = QString());
