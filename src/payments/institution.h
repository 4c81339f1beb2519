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
