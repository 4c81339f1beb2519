/*
 * Lists the payments of one billing month and lets the current one be reprinted, corrected or
 * deleted. FormShow has to run first, since it gives `month` and `year` their opening values;
 * later the two boxes change them, and both ways end in refreshPaymentList, which reads the rows
 * together with the later charges seen at that moment. The handlers work on the current row of
 * `rows`, and correcting and deleting hand on `m_laterSeen` so that newer charges can be noticed.
 * Both then read the list again.
 */
#include "tprzplatnosci.h"
#include "registration.h"
#include "confirmation.h"
#include "institution.h"
#include "openingmonth.h"
#include "paymentlists.h"
#include "paymentreview.h"
#include "taddplatnosc.h"
#include "tplatnosci.h"
#include "core/calendar.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/reportpreview.h"
#include "ui/tmainbase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// An empty list gives a row of keys 0.
ListedPaymentRow currentPayment(const RowList<ListedPaymentRow> &rows)
{
    return rows.currentRow() ? *rows.currentRow() : ListedPaymentRow();
}

} // namespace

// The handlers that reach the database run inside guardDb; a click in the grid does not, as it
// only reads the row already in memory.
TPrzPlatnosci::TPrzPlatnosci(QWidget *parent) : TListWindow(parent)
{
    setWindowTitle(QStringLiteral("Przeglądanie wpłat"));
    setAttribute(Qt::WA_DeleteOnClose);
    CheckArch->hide();
    // resetSearch chooses the column by its caption "Nazwisko", so a caption changed here has to
    // be changed there too.
    search().setColumns({{QStringLiteral("Imię"), QStringLiteral("D.IMIE")},
                         {QStringLiteral("Nazwisko"), QStringLiteral("D.NAZWISKO")}});

    EdMiesiac = new QComboBox(this);
    EdMiesiac->setObjectName(QStringLiteral("EdMiesiac"));
    EdMiesiac->addItems(monthNames());
    EdRok = new YearBox(this, false);
    // These boxes are for choosing only: eventFilter refuses typing in them. EdWg comes from the
    // base window.
    for (QWidget *box : {static_cast<QWidget *>(EdWg), static_cast<QWidget *>(EdMiesiac),
                         static_cast<QWidget *>(EdRok)})
        box->installEventFilter(this);
    filterBar()->addWidget(new QLabel(QStringLiteral("Miesiąc"), this));
    filterBar()->addWidget(EdMiesiac);
    filterBar()->addWidget(new QLabel(QStringLiteral("Rok"), this));
    filterBar()->addWidget(EdRok);

    LDziecko = addNameLabel();

    rows = new RowList<ListedPaymentRow>(paymentListColumns(),
                                         [](const ListedPaymentRow &r) { return r.ID_WPLATY; }, this);
    setList(rows);

    auto *due = new QHBoxLayout;
    due->addWidget(new QLabel(QStringLiteral("Termin płatności:"), this));
    LData = new QLabel(this);
    LData->setObjectName(QStringLiteral("LData"));
    due->addWidget(LData);
    auto *dueBox = new QWidget(this);
    dueBox->setLayout(due);
    addSideWidget(dueBox);

    RejestrujBut = addButton(QStringLiteral("RejestrujBut"), QStringLiteral("Drukuj potw."));
    PoprawBut = addButton(QStringLiteral("PoprawBut"), QStringLiteral("Popraw"));
    UsunBut = addButton(QStringLiteral("UsunBut"), QStringLiteral("Usuń"));

    connect(RejestrujBut, &QPushButton::clicked, this, [this] { guardDb([this] { RejestrujButClick(); }); });
    connect(PoprawBut, &QPushButton::clicked, this, [this] { guardDb([this] { PoprawButClick(); }); });
    connect(UsunBut, &QPushButton::clicked, this, [this] { guardDb([this] { UsunButClick(); }); });
    // `activated` is sent for a choice of the user and not for setCurrentIndex, so FormShow can
    // set the month without starting a second read of the list.
    connect(EdMiesiac, qOverload<int>(&QComboBox::activated), this,
            [this] { guardDb([this] { EdMiesiacChange(); }); });
    connect(EdRok, qOverload<int>(&QComboBox::activated), this, [this] { guardDb([this] { EdRokChange(); }); });
    connect(SMDBGrid1, &DbGrid::clicked, this, [this] { SMDBGrid1CellClick(); });
}

void TPrzPlatnosci::FormShow()
{
    Main->dialogOpen = 1;
    // Correction is offered only while the setting interestCurrentMonth is off.
    PoprawBut->setVisible(!DB->data().settings().current().interestCurrentMonth);

    // Before the refresh below, because the list is read with the search column and pattern of
    // that moment.
    resetSearch();

    const OpeningMonth at = listPaymentYears(EdRok, DB->data().settings().current().chargeCurrentMonth);
    month = at.month;
    year = at.year;
    // Month 3 gives index 2, and anything above 12 stops at index 11. A month below 1 gives -1,
    // which leaves the box with nothing chosen.
    EdMiesiac->setCurrentIndex(month >= 1 ? qMin(month - 1, 11) : -1);
    showListDueDate();
    refreshPaymentList();
}

// Puts the search back to surname with no pattern. It does not read the list; each caller does
// that afterwards, once month and year are right.
void TPrzPlatnosci::resetSearch()
{
    search().chooseColumn(QStringLiteral("Nazwisko"));
    search().clearQuietly();
}

void TPrzPlatnosci::EdMiesiacChange()
{
    // The box counts from 0 and `month` from 1, so March at index 2 becomes 3.
    month = EdMiesiac->currentIndex() + 1;
    resetSearch();
    showListDueDate();
    refreshPaymentList();
}

void TPrzPlatnosci::EdRokChange()
{
    year = EdRok->currentText().toInt();
    resetSearch();
    showListDueDate();
    refreshPaymentList();
}

bool TPrzPlatnosci::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the refused event; everything else goes on to the base window.
    if ((watched == EdRok || watched == EdMiesiac || watched == EdWg) && refuseTyping(event))
        return true;
    return TListWindow::eventFilter(watched, event);
}

void TPrzPlatnosci::refreshPaymentList()
{
    PaymentReviewFilter f;
    f.month = month;
    f.year = year;
    f.searchColumn = search().column();
    f.pattern = search().pattern();
    // Taken at every refresh, so that it describes the same moment as the rows. Changing one
    // without the other would make PoprawButClick and UsunButClick compare against the wrong
    // state.
    m_laterSeen = laterChargesSeen(DB->data(), month, year);
    rows->setRows(DB->data().payments().reviewList(f));
}

void TPrzPlatnosci::showListDueDate()
{
    const QDate due = DB->data().months().dueDate(month, year);
    LData->setText(dateText(due));
}

void TPrzPlatnosci::SMDBGrid1CellClick()
{
    // An empty list gives ID_WPLATY 0, and the label then keeps its former name.
    const ListedPaymentRow row = currentPayment(*rows);
    if (row.ID_WPLATY > 0)
        LDziecko->setText(row.personName());
}

ReportDocument TPrzPlatnosci::reprint() const
{
    // Everything from the payment's own row: the grid may have been moved with
    // the keyboard since the name label was last set.
    const ListedPaymentRow row = currentPayment(*rows);
    ConfirmationData d;
    d.setPayee(confirmationPayee());
    // A NULL receipt number is passed on as 0, and a NULL amount as zero.
    d.receiptNumber = row.WPLATYNRA.value_or(0);
    d.amount = row.WPLATYKW.value_or(Decimal(0, 2));
    d.date = row.WPLATYDAT;
    d.person = row.personName();
    // The month is the one chosen in the box, the billing month of the list, and not the month of
    // the payment date.
    d.monthName = EdMiesiac->currentText();
    const QString statement = row.NRWYC.trimmed();
    // A statement number of "0", also with spaces around it, means no statement and is printed as
    // none.
    d.statementNumber = statement == QLatin1String("0") ? QString() : statement;
    // The description is read from the stored payment by its id; if no such payment is found, it
    // stays as ConfirmationData starts it.
    if (const auto payment = DB->data().payments().load(row.ID_WPLATY))
        d.description = payment->OPIS;
    d.showStatementNumber = DB->data().settings().current().showStatementNumber;
    d.interest = paymentInterest(DB->data(), row.ID_WPLATY);
    return buildStandardConfirmation(d);
}

void TPrzPlatnosci::RejestrujButClick()
{
    // The row of an empty list has key 0 and stops here, so no blank confirmation is shown.
    if (currentPayment(*rows).ID_WPLATY < 1)
        return;
    showReportPreview(reprint(), this);
}

void TPrzPlatnosci::PoprawButClick()
{
    const ListedPaymentRow row = currentPayment(*rows);
    if (row.ID_WPLATY <= 0)
        return;
    try {
        // Throws StaleListRow when the row no longer matches the database; the list is then read
        // again and the dialog stays closed. Other exceptions pass through to the guardDb around
        // the button's handler.
        requireUnchanged(DB->data(), row, QStringLiteral("Nic nie zostało zmienione."));
    } catch (const StaleListRow &e) {
        showMessage(e.text(), QStringLiteral("Błąd"), MsgIcon::Warning);
        refreshPaymentList();
        return;
    }
    PaymentOpening opening;
    opening.mode = PaymentMode::Correction;
    opening.listed = row;
    opening.month = month;
    opening.year = year;
    opening.personName = row.NAZWISKO.trimmed() + QLatin1Char(' ') + row.IMIE.trimmed();
    // The dialog gets the charges seen with this row, not a fresh reading, so that a month charged
    // since then still counts as new.
    opening.laterSeen = m_laterSeen;
    // The dialog can refresh the list through the callback while it works; the call after it
    // covers a return on which the callback did not run.
    AddPlatnosc->showFor(opening, [this] { refreshPaymentList(); });
    refreshPaymentList();
}

void TPrzPlatnosci::UsunButClick()
{
    const ListedPaymentRow row = currentPayment(*rows);
    // An empty list gives ID_DZIECI 0 and ends in this message, before any question is asked.
    if (row.ID_DZIECI < 1) {
        showMessage(QStringLiteral("Musisz wybrać pozycję."), QStringLiteral("Błąd"), MsgIcon::Warning);
        return;
    }
    if (!askYesNo(QStringLiteral("Czy na pewno chcesz usunąć wybraną pozycję"), QStringLiteral("Ostrzeżenie"),
                  MsgIcon::Warning))
        return;
    MonthRef laterCharged;
    // A stale row brings its own text. Other failures are worded by paymentFailureText, with the
    // error icon only for an engine failure that is not a lock held by another transaction.
    const auto tell = [](const DbError &e) {
        if (dynamic_cast<const StaleListRow *>(&e))
            showMessage(e.text(), QStringLiteral("Błąd"), MsgIcon::Warning);
        else
            showMessage(paymentFailureText(e, QStringLiteral("Płatność nie została usunięta")), QStringLiteral("Błąd"),
                        e.fromEngine() && !e.heldByAnotherTransaction() ? MsgIcon::Error : MsgIcon::Warning);
    };
    // `laterCharged` is filled inside the unit but used only if the unit succeeded; after a
    // failure the user sees just the message from `tell`.
    const bool deleted = commitUnit([&] { laterCharged = deletePayment(DB->data(), row, m_laterSeen); }, tell);
    if (deleted && !laterCharged.isNone())
        showMessage(laterMonthWithDeletedText(laterCharged, row.WPLATYKW.value_or(Decimal(0, 2))),
                    QStringLiteral("Ostrzeżenie"), MsgIcon::Warning);
    // Also after a failure, so that a row changed elsewhere is replaced by its current state.
    refreshPaymentList();
}
