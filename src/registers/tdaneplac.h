#pragma once
#include "data/settingsdata.h"
#include "ui/formdialog.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The institution data of both group types: name, address and the bank data of
// the fixed fee, meals and additional activities, one PLACOWKA row per type.
// The window only updates the two rows; "Zapisz" writes both in one unit.
class TDanePlac : public FormDialog
{
    Q_OBJECT
public:
    explicit TDanePlac(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QWidget *TabZlobek;      // type 2, first
    QWidget *TabPrzedszkole; // type 1

    // Type 1 page.
    QLineEdit *EdNazwa, *EdUl, *EdKod, *EdMiejscowosc, *EdNip, *EdTel, *EdFax;
    QLineEdit *EdNazwaP, *EdUlP, *EdKodP, *EdMiejscowoscP, *EdBank, *EdNrB;
    QLineEdit *Edit4, *Edit5, *Edit10, *Edit11;
    QCheckBox *chWjakSP, *chZDjakSP;
    QGroupBox *GroupDodatkoweP;
    // Type 2 page.
    QLineEdit *EdNazwaZ, *EdUlZ, *EdKodZ, *EdMiejscowoscZ, *EdNipZ, *EdTelZ, *EdFaxZ;
    QLineEdit *EdNazwaZP, *EdUlZP, *EdKodZP, *EdMiejscowoscZP, *EdBankZP, *EdNrBZP;
    QLineEdit *Edit16, *Edit17, *Edit22, *Edit23;
    QCheckBox *chWjakSZ, *chZDjakSZ;
    QGroupBox *GroupDodatkoweZ;

    QPushButton *ZapiszBut;
    QPushButton *ZamknijBut;

    int keepAccountText = 0;

    void FormShow() override;
    void ZapiszButClick();
    void ZamknijButClick() override;

    // One "Takie same jak dla opłaty stałej" box with its two account edits and
    // the fixed-fee account of the same page they copy.
    struct SameAccount
    {
        QCheckBox *box;
        QLineEdit *bank, *number;         // the frame's edits
        QLineEdit *fixedBank, *fixedNumber; // the page's fixed-fee account
    };
    // A click into an account edit lets its box go and keeps the texts.
    void accountEditClick(QLineEdit *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Field
    {
        QString InstitutionRow::*column;
        QLineEdit *type1;
        QLineEdit *type2;
        bool trimmed;
    };
    QList<Field> fields() const;
    void sameAccountClick(const SameAccount &pair);
    QList<SameAccount> m_same;
    // Each type's row as the window loaded it, and how many rows it has (0 or 1).
    QList<InstitutionRow> m_loaded[2]; // the rows of each type as the window loaded them
};
