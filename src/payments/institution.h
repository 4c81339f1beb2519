#pragma once
#include <QString>

// The institution's name, payee and bank account (a PLACOWKA row: 1 for the
// kindergarten, 2 for the nursery or school).
struct Institution
{
    QString NAZWA;
    QString NAZWAP, ULP, KODP, MIEJSCOWOSCP;
    QString NRB;
};

// The row, or empty texts when it is missing. Database errors raise DbError.
Institution loadInstitution(int id);

// Row `id`, or row `fallback` when row `id` leaves `name` empty: an institution
// that runs one kind of group fills in only that kind's row.
Institution loadInstitution(int id, int fallback, QString Institution::*name);

// The payee of the standard confirmation: row 2 whatever the person's type,
// row 1 when row 2 names no payee.
Institution confirmationPayee();
