#pragma once

class QLineEdit;

// The debtor id column holds 16 characters. The box takes more so that blanks
// typed between groups of digits still fit before they are removed; an id that
// is longer without its blanks shows "Identyfikator dłużnika może mieć najwyżej
// 16 znaków." (caption "Błąd"), puts the cursor into the box and gives false.
bool debtorIdFits(QLineEdit *box);
