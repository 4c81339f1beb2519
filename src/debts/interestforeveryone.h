#pragma once
#include "ui/report.h"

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

// Opens the printout's query on DB->Query19, the printout's data source: per
// person the interest charged at quarter closes and not paid by a payment, by
// surname and first name.
void openInterestList();

// "Zestawienie naliczonych odsetek" of the list as it stands.
ReportDocument interestPrintout();
