#pragma once
#include "data/paymentsdata.h"
#include "ui/listmodel.h"
#include "ui/listwindow.h"
#include "ui/yearbox.h"

#include <QSet>

class QLabel;
struct ReportDocument;

// "Przeglądanie wpłat": every payment booked on the charges of one billing
// month, from which a payment is reprinted, corrected in the registration
// dialog or deleted.
class TPrzPlatnosci : public TListWindow
{
    Q_OBJECT
public:
    explicit TPrzPlatnosci(QWidget *parent = nullptr);

    int year = 0;
    int month = 0; // 1..12

    QComboBox *EdMiesiac;
    YearBox *EdRok;
    QLabel *LDziecko;
    QLabel *LData;
    QPushButton *RejestrujBut; // "Drukuj potw."
    QPushButton *PoprawBut;
    QPushButton *UsunBut;

    void refreshPaymentList();
    void showListDueDate();
    void SMDBGrid1CellClick();
    void EdMiesiacChange();
    void EdRokChange();
    void RejestrujButClick();
    void PoprawButClick();
    void UsunButClick();

    // The listed payments, one row per payment, on the current one.
    RowList<ListedPaymentRow> *rows;

    // The standard confirmation of the current row, as "Drukuj potw." prints it.
    ReportDocument reprint() const;

protected:
    void FormShow() override;
    void refreshList() override { refreshPaymentList(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resetSearch();

    // Read with the rows: a later month charged after them refuses a change.
    QSet<qint64> m_laterSeen;
};
