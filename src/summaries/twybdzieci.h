#pragma once
#include "ui/formdialog.h"

class DbGrid;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Wybór osoby do rozliczenia": finds a person, child or employee, and opens
// the person's settlement. Created at start-up and shown modally for each use.
class TWybDzieci : public FormDialog
{
    Q_OBJECT
public:
    explicit TWybDzieci(QWidget *parent = nullptr);
    ~TWybDzieci() override;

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
};

extern TWybDzieci *WybDzieci;
