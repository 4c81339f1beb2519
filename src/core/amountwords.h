#pragma once
#include <QString>

// A payment amount in Polish words, as receipts and transfer forms print it
// after "Słownie:" ("sto dwadzieścia trzy złote czterdzieści pięć groszy").
// Plain lower case, no punctuation; a negative amount reads as its absolute
// value. Amounts up to 999 999,99 zł.

// The whole amount, złoty then grosz. The words are those of the amount
// rounded half up to the grosz, so a single-precision value such as 0.29f
// (0.289999…) still reads twenty-nine grosz.
QString amountInWords(double amount);

// n (0 to 999 999) in words, each word followed by one blank.
QString numberInWords(int n);
// The last three digits of n in words, each word followed by one blank.
QString hundredsInWords(int n);
// The currency word in the grammatical number that goes with n.
QString zlotyWord(int n);
QString groszWord(int n); // n from 0 to 99

struct Digits
{
    int units = 0;
    int tens = 0;
    int hundreds = 0;
    int thousands = 0; // n div 1000
};
Digits splitDigits(int n);
