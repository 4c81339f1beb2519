#pragma once
#include "data/paymentsdata.h"
#include "ui/listmodel.h"
#include "ui/listwindow.h"
#include "ui/report.h"

#include <QDate>
#include <optional>

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QRadioButton;

// "Sumowanie wpłat": the payments of a range of payment dates, or of receipt
// numbers within one year, narrowed by group type, form of payment and name,
// with their total and the three "LISTA WPŁAT" printouts. It only reads.
class TPlatnosciSumow : public TListWindow
{
    Q_OBJECT
public:
    explicit TPlatnosciSumow(QWidget *parent = nullptr);

    // The year of the "Od" date, as the last refresh by receipt numbers took it.
    QDate yearStart, yearEnd;

    QLabel *LDziecko;
    QDateEdit *Od;
    QDateEdit *Do;
    QCheckBox *CheckBox1; // "Wg numerów potwierdzeń"
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QRadioButton *RadData, *RadNazwisko, *RadNumer;
    QGroupBox *RadioWplata; // "Wszystkie", "Gotówka", "Przelew"
    QGroupBox *RadioGrupa;  // "Wszyscy", "Przedszkole", "Żłobek" or "Szkoła", "Pracownicy"
    QLabel *LRazem;
    QPushButton *DrukujBut;     // general list
    QPushButton *WydrukSzczBut; // first detailed list
    QPushButton *LMDButton1;    // second detailed list

    // Position of the chosen entry of a radio group, -1 for none; choosing
    // from code runs the group's handler as a click does.
    int radioIndex(QGroupBox *group) const;
    void setRadioIndex(QGroupBox *group, int index);
    // The type "Rodzaj grupy" selects; All for "Wszyscy".
    GroupType groupType() const { return m_groupType; }

    void refreshPaymentSums();
    void OdChange();
    void CheckBox1Click();
    void Edit1Change();
    void SMDBGrid1CellClick();

    // The printouts as the buttons show them. The detailed lists read the
    // selection again; they are empty when it is not valid (the reason shown).
    ReportDocument generalList();
    std::optional<ReportDocument> detailedList1();
    std::optional<ReportDocument> detailedList2();
    void DrukujButClick();
    void WydrukSzczButClick();
    void LMDButton1Click();

    // The selected payments, one row per payment, on the current one.
    RowList<ListedPaymentRow> *rows;

protected:
    void FormShow() override;
    void refreshList() override { refreshPaymentSums(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QGroupBox *radioGroup(const QString &name, const QString &title, const QStringList &entries);
    // The window's selection; empty, after the message, when a receipt number
    // bound is not a whole number.
    std::optional<PaymentSumsFilter> selection();
    void showAndRefresh(const std::optional<ReportDocument> &doc);

    bool m_filling = false;
    GroupType m_groupType = GroupType::All; // as "Rodzaj grupy" chose it
};
