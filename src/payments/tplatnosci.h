#pragma once
#include "data/chargesdata.h"
#include "ui/listmodel.h"
#include "ui/listwindow.h"
#include "ui/yearbox.h"

#include <QSet>

class QLabel;
class ReportPreview;
struct ReportDocument;

// "Płatności": the charges of one billing month for every person, from which a
// payment is registered. The registration dialog is handed the row, the month,
// year, departing filter, person's name and the two confirmation boxes.
class TPlatnosci : public TListWindow
{
    Q_OBJECT
public:
    explicit TPlatnosci(QWidget *parent = nullptr);

    int year = 0;
    int month = 0;          // 1..12
    int settledFilter = 0;  // 0 all, 1 "Rozliczone", 2 "Nierozliczone"
    int departingOnly = 0;  // 1: the departing settlements (ODCH 1)
    QString personName;

    QComboBox *EdMiesiac;
    YearBox *EdRok;
    QLabel *LDziecko;
    QLabel *LData;
    QCheckBox *CheckO;
    QCheckBox *CheckZap;
    QCheckBox *CheckNZap;
    QPushButton *WszyscyBut;
    QPushButton *RejestrujBut;
    QCheckBox *CheckPotw;
    QCheckBox *CheckPotwSzczeg;
    QPushButton *LMDButton1;

    void RejestrujButClick();
    void LMDButton1Click();
    void SMDBGrid1CellClick();
    void EdMiesiacChange();
    void EdRokChange();
    void CheckOClick();
    void CheckZapClick();
    void CheckNZapClick();
    void WszyscyButClick();

    void refreshChargesGrid();
    void showDueDate();

    // The month's charges rows, on the current one.
    RowList<ChargesDueRow> *rows;

    // "Informacje dla rodziców" of the rows the grid shows.
    ReportDocument informationList() const;

protected:
    void FormShow() override;
    void refreshList() override { refreshChargesGrid(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resetSearch();
    // The header names the highlighted row's person, as a click on it does.
    void followCurrentRow();

    // Read with the rows: a later month charged after them refuses a change.
    QSet<qint64> m_laterSeen;
};

// The twelve month names "Styczeń" … "Grudzień".
QStringList monthNames();
