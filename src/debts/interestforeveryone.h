#pragma once
#include "db/decimal.h"

#include <QString>
#include <QVector>

// Interest for everyone at quarter close, and its printout "Zestawienie
// naliczonych odsetek": the two commands of the main window's menu
// "Naliczanie" > "Odsetki".

// "Nalicz wszystkim": asks, charges interest at quarter close to every person of
// each group type's latest month, commits once and shows the printout. After a
// failed run or commit the printout is not shown.
void Naliczwszystkim1Click();
// "Pokaż wydruk": the printout alone.
void Pokawydruk1Click();

// The quarter close without the question and the printout: every person of the
// latest month of each group type (latest by year, then month) is settled once
// at that month's rate; a person charged interest gets it in ODSETKIPL and added
// to RAZEMPL of his charges row of that month. Commits once; on a database error
// or a failed commit everything is rolled back, the error shown, and false given.
bool chargeInterestToEveryone();

// One line of the printout.
struct InterestListLine
{
    int number = 0;     // L.p.
    QString firstName;  // IMIE
    QString surname;    // NAZWISKO
    Decimal arrears;    // ZALKWOTA, read but not printed
    Decimal interest;   // ODSKWOTA
};

struct InterestList
{
    QVector<InterestListLine> lines;
    Decimal total; // "Suma"
};

// Opens the printout's query on DB->Query19 (the printout's data source) and
// reads its lines: per person the interest charged at quarter closes and not
// paid by a payment, by surname and first name.
InterestList readInterestList();
