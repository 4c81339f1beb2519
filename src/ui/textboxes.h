#pragma once

class QPlainTextEdit;
class QWidget;

// A notes box of at most `maxLength` characters, as its column holds: what is
// typed or pasted beyond is cut off at once.
void limitLength(QPlainTextEdit *box, int maxLength);

// Before a save: the typographic quotes, dashes and ellipsis that text pasted
// from a word processor brings are turned into their plain equivalents in every
// editable text box of `form` (so the box shows what is stored). A character the
// database cannot hold besides is refused with a message naming the field and
// the character; the cursor goes into that box and the result is false.
bool checkTextBoxes(QWidget *form);
