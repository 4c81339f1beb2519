#pragma once
#include "data/personsdata.h"
#include "ui/formdialog.h"

template <class Row>
class RowList;
class DbGrid;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Wybór osoby do rozliczenia": finds a person, child or employee, and opens
// the person's settlement. Made for each use and shown modally.
class TWybDzieci : public FormDialog
{
    Q_OBJECT
public:
    explicit TWybDzieci(QWidget *parent = nullptr);

    QComboBox *EdWg; // "IMIE" or "NAZWISKO": the column searched
    QLineEdit *EdSzukaj;
    DbGrid *SMDBGrid1;
    QPushButton *WybierzBut;
    QPushButton *ZamknijBut;

    void FormShow() override;
    void EdWgChange();
    void EdSzukajChange();
    void WybierzButClick();
    void ZamknijButClick() override;

private:
    RowList<PersonNameRow> *m_rows;
};
