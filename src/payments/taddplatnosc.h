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

// Which confirmation a new payment prints: the payments window's boxes under
// "Drukuj potwierdzenie płatności:".
enum class ConfirmationChoice { None, Standard, Detailed };

// What the registration dialog works on, handed over by its opener.
struct PaymentOpening
{
    PaymentMode mode = PaymentMode::New;
    // The opener's current row: New a charges row of the payments window (its
    // payment fields empty), Correction a payment of the review. Its ID_DZIECI
    // is the person paying.
    ListedPaymentRow listed;
    int month = 0; // the month and year the opener shows
    int year = 0;
    WriteOff departing = WriteOff::Regular; // New: the rows the payments window lists
    QString personName;                     // as the dialog shows it
    ConfirmationChoice confirmation = ConfirmationChoice::None; // New only
    // laterChargesSeen() of the opener's month when it read its rows.
    QSet<qint64> laterSeen;
};

// "Rejestracja płatności": one payment entered (from the payments window) or
// one listed payment corrected (from the payment review). One dialog for the
// run, made at start-up: "Nie naliczaj odsetek" and "Zapłata odsetek" keep
// their state from one showing to the next, whichever window opened it.
class TAddPlatnosc : public FormDialog
{
    Q_OBJECT
public:
    explicit TAddPlatnosc(QWidget *parent = nullptr);
    ~TAddPlatnosc() override;

    // Shows the dialog modally on `opening`. `saved` runs once the payment is
    // committed, before its confirmation is printed, so that the opener's list
    // shows it; it is dropped when the dialog closes. Gives the dialog's result.
    int showFor(const PaymentOpening &opening, std::function<void()> saved = {});
    const PaymentOpening &opening() const { return m_opening; }

    int mode = 1;              // the opening's: 1 new payment, 2 correction
    qint64 chargeId = 0;       // ID_NALEZNOSC of the row
    Decimal previousPaid;      // mode 1: WPLATA of the row
    float interestRate = 0;    // the payment month's rate, once registered
    qint64 paymentId = 0;      // mode 2: the payment corrected; mode 1: the new one
    int chargeKind = 0;        // mode 2: GOTOWKA of the row
    int receiptNumber = 0;     // the number the confirmation prints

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
    PaymentEntry entry() const;
    void warnOfLaterMonth(const PaymentEntry &e, const MonthRef &later) const;
    void printConfirmation();
    struct ConfirmationData confirmationData() const;

    QWidget *m_splitControls[9] = {};
    PaymentOpening m_opening;
    std::function<void()> m_saved;
    GroupType m_groupType = GroupType::All;
    std::optional<PaymentRow> m_loaded;
    std::optional<ChargesRow> m_loadedCharges;
    QString m_amountText; // as registered, for the confirmation
    QDate m_date;
};

extern TAddPlatnosc *AddPlatnosc;

