#pragma once
#include "registration.h"
#include "data/paymentsdata.h"
#include "ui/formdialog.h"
#include "ui/report.h"

#include <QDate>
#include <QSet>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

// "Rejestracja płatności": one payment entered (mode 1, from the payments
// window) or one listed payment corrected (mode 2, from the payment review).
// Created once at start-up and shown modally; the opener hands it its current
// row (`listed`).
class TAddPlatnosc : public FormDialog
{
    Q_OBJECT
public:
    explicit TAddPlatnosc(QWidget *parent = nullptr);
    ~TAddPlatnosc() override;

    int mode = 1;              // 1 new payment, 2 correction
    // The opener's current row: mode 1 a charges row of the payments window
    // (its payment fields empty), mode 2 a payment of the review.
    ListedPaymentRow listed;
    qint64 chargeId = 0;       // ID_NALEZNOSC of the row
    Decimal previousPaid;      // mode 1: WPLATA of the row
    float interestRate = 0;    // the payment month's rate, once registered
    qint64 paymentId = 0;      // mode 2: the payment corrected; mode 1: the new one
    int chargeKind = 0;        // mode 2: GOTOWKA of the row
    int receiptNumber = 0;     // the number the confirmation prints
    // Set by the opener: laterChargesSeen() of its month when it read its rows.
    QSet<qint64> laterSeen;

    // Set by the opener of mode 2 (the review window): its month and year, and
    // how its list is rebuilt after the correction.
    int correctionMonth = 0;
    int correctionYear = 0;
    std::function<void()> refreshPaymentList;

    QLabel *LDziecko;
    QLabel *LNrWyc;
    QLineEdit *Edit1;          // "Nr wyciągu"
    QLineEdit *EdKwota;
    QCheckBox *CheckBox2;      // "Ręczny podział wpłaty"
    QLineEdit *Edit2;          // "Żywienie"
    QLineEdit *Edit3;          // "Pobyt"
    QLineEdit *Edit4;          // "Dod"
    QCheckBox *CheckOds;       // "Zapłata odsetek"
    QDateEdit *EdData;
    QCheckBox *CheckBox1;      // "Nie naliczaj odsetek"
    QRadioButton *Gotowka;     // RWplata item 0
    QRadioButton *Przelew;     // RWplata item 1
    QCheckBox *CheckPierwWol;  // "Pierwszy wolny nr potwierdzenia"
    QLineEdit *EdOpis;
    QPushButton *ZapiszBut;
    QPushButton *ZamknijBut;

    void FormShow() override;
    void ZapiszButClick();
    void CheckOdsClick();
    void CheckBox2Click();
    // Books the payment as one unit; true once it is committed.
    bool registerPayment();

    // The confirmations of the payment registered last, as printed.
    ReportDocument standardConfirmation() const;
    ReportDocument detailedConfirmation() const;

    // Where a confirmation goes: the preview, or a test's recorder.
    static void setConfirmationSink(std::function<void(const ReportDocument &)> sink);

private:
    int paymentMonth() const;
    int paymentYear() const;
    PaymentEntry entry() const;
    void warnOfLaterMonth(const PaymentEntry &e, const MonthRef &later) const;
    void printConfirmation();
    struct ConfirmationData confirmationData() const;

    QWidget *m_splitControls[9] = {};
    int m_groupType = 0;
    int m_departing = 0;
    std::optional<PaymentRow> m_loaded;
    std::optional<ChargesRow> m_loadedCharges;
    QString m_amountText; // as registered, for the confirmation
    QDate m_date;
};

extern TAddPlatnosc *AddPlatnosc;

