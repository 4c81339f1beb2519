#pragma once
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
struct PersonRow;

// "Dziecko" of the child card: the child's names, address, birth, debtor id and notes.
class ChildPage : public QWidget
{
    Q_OBJECT
public:
    explicit ChildPage(QWidget *parent = nullptr);

    QLineEdit *EdImie, *EdImie2, *EdNazwisko, *EdUlica, *EdKod, *EdMiejscowosc, *EdGmina, *EdPesel, *EdDataur,
        *EdMiejsceur, *EdDluznik;
    QPlainTextEdit *EdUwagid;

    void load(const PersonRow &person);
    // The child's columns as the boxes hold them; the debtor id without blanks.
    void store(PersonRow &person) const;
};
