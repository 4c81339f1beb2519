#pragma once
#include "personrows.h"
#include "scriptedmessages.h"
#include "seed.h"
#include "tempdatabase.h"
#include "testmain.h"
#include "testsql.h"

#include "core/clock.h"
#include "debts/latercharges.h"
#include "payments/registration.h"
#include "payments/taddplatnosc.h"
#include "payments/tplatnosci.h"
#include "ui/modal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <memory>

// A payment by transfer on a charges row as the payments window books it, read
// as listed now, or with `corrected` that payment corrected to it; committed.
// Gives its key, 0 when the commit failed.
inline qint64 bookTransfer(qint64 chargesId, float amount, const QDate &date, qint64 corrected = 0,
                           const PaymentRules &rules = PaymentRules())
{
    DataModules &data = DB->data();
    const std::optional<ChargesRow> row = data.charges().load(chargesId);
    if (!row)
        return 0;
    PaymentEntry e;
    e.personId = row->ID_DZIECI.value_or(0);
    e.chargesId = chargesId;
    e.month = row->MIESIAC.value_or(0);
    e.year = row->ROK.value_or(0);
    e.groupType = data.persons().groupTypeOf(e.personId);
    e.previousPaid = row->WPLATA.value_or(Decimal(0, 2));
    e.amount = amount;
    e.date = date;
    e.cash = false;
    e.laterSeen = laterChargesSeen(data, e.month, e.year);
    if (corrected) {
        e.mode = PaymentMode::Correction;
        e.loaded = data.payments().load(corrected);
        e.loadedCharges = row;
    }
    const qint64 id = bookPayment(data, e, rules).paymentId;
    return DB->commitWork() ? id : 0;
}

// A fresh database, the main window's fields, the registration dialog and the
// payments window; message boxes are scripted, confirmations recorded instead of
// shown, and each modal showing of the dialog runs the next script on it.
class PaymentsFixture
{
public:
    using Script = std::function<void(TAddPlatnosc &)>;

    PaymentsFixture()
    {
        setToday(QDate(2026, 1, 13));
        settingsInForce().splitInterest = true; // "Rozdzielaj odsetki" is on unless stale.ini says otherwise
        AddPlatnosc = new TAddPlatnosc(&main);
        TAddPlatnosc::setConfirmationSink([this](const ReportDocument &doc) { printed.append(doc); });
        setModalRunner([this](QDialog *dialog) {
            dialog->setResult(QDialog::Rejected);
            dialog->show();
            ++showings;
            if (!scripts.isEmpty())
                scripts.takeFirst()(*AddPlatnosc);
            stayedOpen = dialog->isVisible();
            if (dialog->isVisible())
                dialog->hide();
            return dialog->result();
        });
    }
    ~PaymentsFixture()
    {
        setModalRunner({});
        TAddPlatnosc::setConfirmationSink({});
        delete window;
        delete AddPlatnosc;
        setToday(QDate());
    }

    // The payments window, shown as the menu shows it.
    TPlatnosci &openWindow()
    {
        window = new TPlatnosci;
        main.show();
        main.showAsMdiChild(window);
        QApplication::processEvents();
        return *window;
    }
    // Picks the listed person with that surname, as a click on the grid does.
    bool pick(const QString &surname)
    {
        if (!selectPerson(window->SMDBGrid1, surname))
            return false;
        window->SMDBGrid1CellClick();
        return true;
    }
    // "Rejestruj płatność" with the script that works the dialog.
    void registerWith(const Script &script)
    {
        scripts.append(script);
        window->RejestrujBut->click();
    }

    // Every row of a select, fields joined by "|".
    QStringList rows(const QString &sql) { return selectRows(sql); }

    TempDatabase db;
    TestMain main;
    QPointer<TPlatnosci> window; // the payments window, once opened
    ScriptedMessages boxes;
    Seed seed{db.db()};
    QList<Script> scripts;
    QVector<ReportDocument> printed;
    int showings = 0;
    bool stayedOpen = false;
};
