#pragma once
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
struct PersonRow;

// "Rodzic/Opiekun" of the child card: 1 the mother or guardian, 2 the father or guardian, and notes.
class ParentsPage : public QWidget
{
    Q_OBJECT
public:
    explicit ParentsPage(QWidget *parent = nullptr);

    QLineEdit *EdImieop1, *EdNazwiskoop1, *EdUlicaop1, *EdKodop1, *EdMiejscowoscop1, *EdTeldomop1,
        *EdTelpracaop1, *EdKomop1;
    QLineEdit *EdImieop2, *EdNazwiskoop2, *EdUlicaop2, *EdKodop2, *EdMiejscowoscop2, *EdTeldomop2,
        *EdTelpracaop2, *EdKomop2;
    QPlainTextEdit *EdUwagiop;

    void load(const PersonRow &person);
    void store(PersonRow &person) const;
};
