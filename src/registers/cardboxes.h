#pragma once
#include <QString>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The boxes the pages of the child card are made of.
QLineEdit *cardLineEdit(QWidget *parent, const QString &name, int maxLength);
QCheckBox *cardCheckBox(QWidget *parent, const QString &name, const QString &caption);
// A notes box of at most `maxLength` characters: what is typed or pasted beyond is cut off.
QPlainTextEdit *cardMemo(QWidget *parent, const QString &name, int maxLength);
// The box with its unit after it, in a row of its own width.
QWidget *withUnit(QLineEdit *box, const QString &unit);
