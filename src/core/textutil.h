#pragma once
#include <QString>

// Removes every blank (character 32) wherever it stands; tabs and every other
// character keep their place. Used for debtor ids typed on the cards and read
// from bank statements.
QString stripSpaces(const QString &text);

// A street as an address line prints it: `prefix` ("ul." or "ul. ") before the
// street unless it was typed with its "ul." already ("ul.", "ul ", "ulica ", in
// any letter case), which then stays as typed. An empty street stays empty.
QString streetWithPrefix(const QString &street, const QString &prefix);
