#pragma once
#include <QDate>

// "Today" for every part of the program: the workstation's date, unless a test
// has fixed it. Nothing else reads the system clock for a date.
QDate today();
// Fixes today's date; an invalid date returns to the workstation's clock.
void setToday(const QDate &date);
