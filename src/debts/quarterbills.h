#pragma once
#include <QtGlobal>

class DataModules;

// Where the quarter's interest goes when bills go. A close's interest row is on
// one bill of its person (the row that stands for his month), or waits for his
// next bill while his latest plan month has none; a bill that carries a
// month's balance on holds that month's interest, which is billed nowhere else.

// A person's charges rows of a month are about to be removed. When a later
// month of his is charged already, its carried balance holds what the month
// billed: the quarter's interest on the removed rows moves to his earliest
// later bill, whose interest takes it over from that carried balance, the total
// as it was. Gives that bill's key (the month's arrears are carried on by it
// too), 0 when no later month is charged. Removing the rows afterwards leaves
// the rest waiting (ChargesData).
qint64 handOnQuarterInterest(DataModules &data, qint64 personId, int month, int year);

// Nothing waits for a person with no plan month or whose latest plan month is
// charged: the closes' waiting interest of his is taken back, each arrears
// row's date moved back by the days its rows counted, so that the next close
// counts them again.
void settleWaitingInterest(DataModules &data, qint64 personId);
