/*
 * Runs the modal dialog in which one payment is entered or corrected, then books it and prints its
 * confirmation. showFor stores the opening, FormShow fills the controls from it, and
 * ZapiszButClick checks the input before registerPayment packs it through entry() and hands it to
 * bookPayment inside one committed unit. The commit comes first; the later-month warning, the
 * opener's refresh and the confirmation follow it and cannot undo it. One object serves many
 * showings, so state left in members and controls carries over unless FormShow resets it.
 */
#include "taddplatnosc.h"
#include "confirmation.h"
#include "institution.h"
#include "paymentreview.h"
#include "receiptnumbers.h"
#include "tplatnosci.h"
#include "core/messages.h"
#include "core/modes.h"
#include "core/money.h"
#include "core/clock.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/modal.h"
#include "ui/numberbox.h"
#include "ui/numerickeyfilter.h"
#include "ui/reportpreview.h"
#include "ui/tmainbase.h"
#include "ui/windowfinish.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Cleared by the destructor, but only while it still points to the object being destroyed, so
// deleting another instance leaves it alone.
TAddPlatnosc *AddPlatnosc = nullptr;

namespace {

// Shared by all instances. While it is empty, confirmations go to the report preview.
std::function<void(const ReportDocument &)> confirmationSink;

QLineEdit *amountBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    NumericKeyFilter::install(box);
    return box;
}

// A box's number, 0 when it is empty; false when the text is no number.
bool boxValue(const QLineEdit *box, long double *value)
{
    *value = 0;
    // Blank text, spaces included, succeeds with 0, because the value was zeroed before the test.
    return box->text().trimmed().isEmpty() || parseNumber(box->text(), value);
}

// Reads a database null as 0.00, so sums and comparisons below need no separate null case.
Decimal value(const OptDecimal &d) { return d.value_or(Decimal(0, 2)); }

} // namespace

TAddPlatnosc::TAddPlatnosc(QWidget *parent) : FormDialog(parent)
{
    setWindowTitle(QStringLiteral("Rejestracja płatności"));

    LDziecko = new QLabel(this);
    LDziecko->setObjectName(QStringLiteral("LDziecko"));
    QFont bold = LDziecko->font();
    bold.setBold(true);
    LDziecko->setFont(bold);

    LNrWyc = new QLabel(QStringLiteral("Nr wyciągu"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(10);

    EdKwota = amountBox(this, "EdKwota");
    // textEdited fires for typing but not for setText, so writing the "0" does not call this
    // again. Selecting it lets the next typed digit replace it instead of following it.
    connect(EdKwota, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text.isEmpty()) {
            EdKwota->setText(QStringLiteral("0"));
            EdKwota->selectAll();
        }
    });

    CheckBox2 = new QCheckBox(QStringLiteral("Ręczny podział wpłaty"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    Edit2 = amountBox(this, "Edit2");
    Edit3 = amountBox(this, "Edit3");
    Edit4 = amountBox(this, "Edit4");
    auto *split = new QGridLayout;
    const QStringList captions{QStringLiteral("Żywienie"), QStringLiteral("Pobyt"), QStringLiteral("Dod")};
    QLineEdit *boxes[3] = {Edit2, Edit3, Edit4};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(captions.at(i), this);
        auto *zl = new QLabel(QStringLiteral("zł"), this);
        split->addWidget(label, 0, i * 3);
        split->addWidget(boxes[i], 0, i * 3 + 1);
        split->addWidget(zl, 0, i * 3 + 2);
        // Three slots for each part: label, box, currency label. The second part (i = 1) takes
        // slots 3, 4 and 5, which fills all nine by the end of the loop; CheckBox2Click walks the
        // whole array and relies on no slot being null.
        m_splitControls[i * 3] = label;
        m_splitControls[i * 3 + 1] = boxes[i];
        m_splitControls[i * 3 + 2] = zl;
    }

    CheckOds = new QCheckBox(QStringLiteral("Zapłata odsetek"), this);
    CheckOds->setObjectName(QStringLiteral("CheckOds"));
    EdData = new QDateEdit(this);
    EdData->setObjectName(QStringLiteral("EdData"));
    EdData->setCalendarPopup(true);
    EdData->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    CheckBox1 = new QCheckBox(QStringLiteral("Nie naliczaj odsetek"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    // The two radio buttons share this parent, which makes them exclusive: checking one unchecks
    // the other.
    auto *kind = new QGroupBox(this);
    kind->setObjectName(QStringLiteral("RWplata"));
    Gotowka = new QRadioButton(QStringLiteral("Gotówka"), kind);
    Gotowka->setObjectName(QStringLiteral("Gotowka"));
    Przelew = new QRadioButton(QStringLiteral("Przelew"), kind);
    Przelew->setObjectName(QStringLiteral("Przelew"));
    auto *kl = new QHBoxLayout(kind);
    kl->addWidget(Gotowka);
    kl->addWidget(Przelew);

    CheckPierwWol = new QCheckBox(QStringLiteral("Pierwszy wolny nr potwierdzenia"), this);
    CheckPierwWol->setObjectName(QStringLiteral("CheckPierwWol"));
    EdOpis = new QLineEdit(this);
    EdOpis->setObjectName(QStringLiteral("EdOpis"));
    EdOpis->setMaxLength(100);
    EdOpis->setToolTip(QStringLiteral("Można tu wpisać dodatkowy opis płatności, np. \"opłata za maj i czerwiec\""));

    ZapiszBut = makeButton(QStringLiteral("ZapiszBut"), QStringLiteral("Zapisz"));
    ZamknijBut = makeButton(QStringLiteral("ZamknijBut"), QStringLiteral("Zamknij"));
    makeDefaultButton(ZapiszBut);

    auto *amountRow = new QHBoxLayout;
    amountRow->addWidget(EdKwota);
    amountRow->addWidget(new QLabel(QStringLiteral("zł"), this));
    auto *form = new QFormLayout;
    form->addRow(LDziecko);
    form->addRow(LNrWyc, Edit1);
    form->addRow(QStringLiteral("Kwota"), amountRow);
    form->addRow(CheckBox2);
    form->addRow(split);
    form->addRow(CheckOds);
    form->addRow(QStringLiteral("Data"), EdData);
    form->addRow(CheckBox1);
    form->addRow(kind);
    form->addRow(CheckPierwWol);
    form->addRow(QStringLiteral("Opis"), EdOpis);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(form);
    outer->addLayout(buttonRow({ZapiszBut}, {ZamknijBut}));

    connect(ZapiszBut, &QPushButton::clicked, this, [this] { ZapiszButClick(); });
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
    // clicked, unlike toggled, is not emitted by setChecked. Unticking the box from code after a
    // save therefore does not overwrite the amount or query the database.
    connect(CheckOds, &QCheckBox::clicked, this, [this] { guardDb([this] { CheckOdsClick(); }); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
}

TAddPlatnosc::~TAddPlatnosc()
{
    if (AddPlatnosc == this)
        AddPlatnosc = nullptr;
}

void TAddPlatnosc::setConfirmationSink(std::function<void(const ReportDocument &)> sink)
{
    confirmationSink = std::move(sink);
}

int TAddPlatnosc::showFor(const PaymentOpening &opening, std::function<void()> saved)
{
    // FormShow reads both the opening and the mode, so they have to be set before the dialog is
    // shown.
    m_opening = opening;
    mode = code(opening.mode);
    m_saved = std::move(saved);
    const int result = showModal(this);
    m_saved = nullptr; // the opener may be gone before the next showing
    return result;
}

void TAddPlatnosc::FormShow()
{
    Edit1->clear();
    CheckPierwWol->setChecked(false);
    CheckBox2->setChecked(false);
    // Called directly because toggled is not emitted when the box was already unticked. Without it
    // the split controls would stay enabled on the first showing.
    CheckBox2Click();
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();

    const Decimal zero(0, 2);
    const ListedPaymentRow &listed = m_opening.listed;
    // A row without a type gives All for now; the lookup further down replaces it with the
    // person's own type where it can.
    m_groupType = GroupType(listed.TYP.value_or(code(GroupType::All)));
    LDziecko->setText(m_opening.personName);
    if (mode == 1) {
        interestRate = 0;
        EdData->setDate(today());
        Gotowka->setChecked(true);
        previousPaid = listed.WPLATA.value_or(zero);
        // Suggests the outstanding amount. When it is missing or zero the box shows a zero amount,
        // which ZapiszButClick refuses until the user changes it.
        EdKwota->setText(listed.BRAK.value_or(zero).toMoney());
        EdOpis->clear(); // the previous payment's description is not this one's
        // The dialog is reused, so rows loaded for an earlier correction would otherwise travel
        // with this new payment through entry().
        m_loaded.reset();
        m_loadedCharges.reset();
    } else {
        EdData->setDate(listed.WPLATYDAT);
        EdKwota->setText(listed.WPLATYKW.value_or(zero).toMoney());
        // The payment's own kind, told by its receipt number: the charges row's
        // GOTOWKA is the kind of its last payment, and saving a cash payment as a
        // transfer would clear its receipt number.
        const bool cash = listed.WPLATYNRA.value_or(0) > 0;
        Gotowka->setChecked(cash);
        Przelew->setChecked(!cash);
        paymentId = listed.ID_WPLATY;
        chargeKind = listed.GOTOWKA.value_or(0);
        const QString statement = listed.NRWYC.trimmed();
        // A stored "0" is shown as an empty box, and unless the user types a number the correction
        // is then saved with an empty statement number.
        Edit1->setText(statement == QLatin1String("0") ? QString() : statement);
        // Read again by its id, since the description comes from the payment row itself. If the
        // row is gone, m_loaded stays empty and the description is blank.
        m_loaded = DB->data().payments().load(paymentId);
        EdOpis->setText(m_loaded ? m_loaded->OPIS : QString());
    }
    chargeId = listed.ID_NALEZNOSC;
    // Depends on chargeId having just been set from the listed row.
    if (mode == 2)
        m_loadedCharges = DB->data().charges().load(chargeId);
    // All stands here for a type the row did not give. The result decides which month's billing
    // and interest rate apply and which institution the confirmation names, so it is settled
    // before saving is possible.
    if (m_groupType == GroupType::All && listed.ID_DZIECI > 0)
        m_groupType = DB->data().persons().groupTypeOf(listed.ID_DZIECI);
    CheckOds->setVisible(DB->data().settings().current().interestCurrentMonth);
    Edit1->setVisible(DB->data().settings().current().showStatementNumber);
    LNrWyc->setVisible(DB->data().settings().current().showStatementNumber);
}

void TAddPlatnosc::CheckBox2Click()
{
    for (QWidget *w : m_splitControls)
        w->setEnabled(CheckBox2->isChecked());
}

void TAddPlatnosc::CheckOdsClick()
{
    // Looked up at each click, so the suggested interest is the currently stored one; with no
    // charges row it is 0.00. Unticking brings back the listed outstanding amount.
    const auto charges = DB->data().charges().find(m_opening.listed.ID_DZIECI, m_opening.month, m_opening.year);
    if (CheckOds->isChecked()) {
        EdKwota->setText((charges ? value(charges->ODSETKIPL) : Decimal(0, 2)).toMoney());
    } else {
        EdKwota->setText(m_opening.listed.BRAK.value_or(Decimal(0, 2)).toMoney());
    }
}

void TAddPlatnosc::ZapiszButClick()
{
    long double amount = 0;
    // Handles just the empty and the zero amount. Text that is no number fails parseNumber and
    // falls through to readNumberBox below. A negative amount passes this test, as refunds are
    // entered that way.
    if (EdKwota->text().trimmed().isEmpty() || (parseNumber(EdKwota->text(), &amount) && amount == 0)) {
        showMessage(QStringLiteral("Brak kwoty wpłaty lub kwota jest równa 0"), QStringLiteral("Błąd"),
                    MsgIcon::Warning);
        return;
    }
    Decimal typed;
    if (!readNumberBox(EdKwota, &typed, NumberLimit::amount()))
        return;
    if (mode == 1 && !DB->data().settings().current().chargeCurrentMonth) {
        bool previousUnpaid = false;
        const bool read = guardDb([&] {
            // January steps back to December of the year before: month 1 of 2024 looks up month 12
            // of 2023.
            const int m = m_opening.month == 1 ? 12 : m_opening.month - 1;
            const int y = m_opening.month == 1 ? m_opening.year - 1 : m_opening.year;
            const auto previous = DB->data().charges().find(m_opening.listed.ID_DZIECI, m, y);
            // A null WPLATA counts as unpaid, but a missing charges row does not: with nothing
            // charged for that month there is no question to ask.
            previousUnpaid = previous && value(previous->WPLATA) == Decimal(0, 2);
        });
        // If the lookup failed, nothing is known about the previous month, so the save stops
        // rather than skipping the question.
        if (!read)
            return;
        if (previousUnpaid
            && !askYesNo(QStringLiteral("Czy na pewno chcesz zarejestrować tą płatność? Nie ma wpłaty za poprzedni "
                                        "miesiąc."),
                         QStringLiteral("Ostrzeżenie"), MsgIcon::Warning))
            return;
    }
    if (!registerPayment())
        return;
    CheckOds->setChecked(false);
    accept();
}

PaymentEntry TAddPlatnosc::entry() const
{
    PaymentEntry e;
    e.mode = mode == 2 ? PaymentMode::Correction : PaymentMode::New;
    e.personId = m_opening.listed.ID_DZIECI;
    e.chargesId = chargeId;
    e.month = m_opening.month;
    e.year = m_opening.year;
    e.groupType = m_groupType;
    e.departing = code(m_opening.departing);
    e.previousPaid = previousPaid;
    e.loaded = m_loaded;
    e.loadedCharges = m_loadedCharges;
    long double amount = 0;
    // The result can be ignored because ZapiszButClick has already validated this text. Calling
    // registerPayment by another route would book 0 for unreadable input.
    parseNumber(EdKwota->text(), &amount);
    e.amount = static_cast<float>(amount);
    e.date = EdData->date();
    e.cash = Gotowka->isChecked();
    e.firstFree = CheckPierwWol->isChecked();
    e.noInterest = CheckBox1->isChecked();
    // The setting is tested as well as the box, because a hidden box can still hold a tick from an
    // earlier showing.
    e.interestOnly = DB->data().settings().current().interestCurrentMonth && CheckOds->isChecked();
    if (mode == 1 && CheckBox2->isChecked()) {
        long double meals = 0, fixedFee = 0, additional = 0;
        boxValue(Edit2, &meals);
        boxValue(Edit3, &fixedFee);
        boxValue(Edit4, &additional);
        // The order differs from the boxes on screen: the fixed fee goes first, then meals. Typing
        // 50, 200 and 10 from left to right gives {200, 50, 10}.
        e.manualSplit = PaymentParts{static_cast<float>(fixedFee), static_cast<float>(meals),
                                     static_cast<float>(additional)};
    }
    e.statementNumber = Edit1->text();
    e.description = EdOpis->text();
    e.laterSeen = m_opening.laterSeen;
    return e;
}

bool TAddPlatnosc::registerPayment()
{
    // Checked before anything is written, as entry() ignores the results of boxValue. The boxes
    // matter only for a new payment with the manual split ticked; an empty one counts as zero.
    for (QLineEdit *box : {Edit2, Edit3, Edit4}) {
        Decimal part;
        if (mode == 1 && CheckBox2->isChecked() && !readNumberBox(box, &part, NumberLimit::amount(), EmptyBox::Zero))
            return false;
    }
    PaymentRules rules;
    const Settings &stored = DB->data().settings().current();
    rules.chargeCurrentMonth = stored.chargeCurrentMonth;
    rules.interestFixedFeeOnly = stored.interestFixedFeeOnly;
    rules.splitInterest = stored.splitInterest;
    rules.interestRounding = code(stored.interestRounding);
    rules.firstFreeStart = DB->settingsFile->readInteger(QStringLiteral("USTAW"), QStringLiteral("STARTPIERWWOL"), 1);

    // Taken once, so the booking, the warning and the interest rate below all work from the same
    // input.
    const PaymentEntry payment = entry();
    BookedPayment booked;
    const auto tell = [](const DbError &e) {
        showMessage(paymentFailureText(e, QStringLiteral("Płatność nie została zapisana")), QStringLiteral("Błąd"),
                    e.fromEngine() && !e.heldByAnotherTransaction() ? MsgIcon::Error : MsgIcon::Warning);
    };
    // booked is filled inside the unit and read only after a successful commit, so ids from a
    // rolled-back attempt never reach the members.
    if (!commitUnit([&] { booked = bookPayment(DB->data(), payment, rules); }, tell))
        return false; // rolled back and told; the input stays
    warnOfLaterMonth(payment, booked.laterCharged);

    // Both members must be set before printing, since confirmationData takes the receipt number
    // and looks up the interest by them.
    paymentId = booked.paymentId;
    receiptNumber = booked.receiptNumber;
    interestRate = 0;
    // The rate stays 0 unless the month exists, has interest switched on with "TAK", and the
    // payment is not for interest alone.
    if (const auto month = DB->data().months().findMonth(m_opening.month, m_opening.year, m_groupType))
        if (month->NALICZANIE.trimmed() == QLatin1String("TAK") && !payment.interestOnly)
            interestRate = value(month->ODSETKI).toFloat();
    m_amountText = EdKwota->text();
    m_date = EdData->date();

    // Guarded separately: a database error while the opener refreshes leaves the payment
    // committed, and the confirmation is still printed.
    if (m_saved)
        guardDb(m_saved);
    if (mode == 1)
        guardDb([this] { printConfirmation(); });
    return true;
}

// A month after this one that was charged already carries the balance from
// before the save: the office has to settle the difference there.
void TAddPlatnosc::warnOfLaterMonth(const PaymentEntry &e, const MonthRef &later) const
{
    if (later.isNone())
        return;
    // The amount travelled as a float, so it is rounded back to two places before comparing:
    // 100.10 is held as roughly 100.099998 and would otherwise differ from the stored value.
    const Decimal amount = Decimal::fromDouble(roundMoney2(e.amount), 2);
    QString text;
    if (e.mode == PaymentMode::New)
        text = laterMonthWithoutPaymentText(later, amount);
    else if (e.loaded && value(e.loaded->KWOTA) != amount)
        text = laterMonthWithoutCorrectionText(later, value(e.loaded->KWOTA), amount);
    if (!text.isEmpty())
        showMessage(text, QStringLiteral("Ostrzeżenie"), MsgIcon::Warning);
}

ConfirmationData TAddPlatnosc::confirmationData() const
{
    ConfirmationData d;
    d.setPayee(confirmationPayee());
    // The second argument to loadInstitution is the other of the two numbers: own 1 passes 2, own
    // 2 passes 1.
    const int own = m_groupType == GroupType::Kindergarten ? 1 : 2;
    d.institutionName = loadInstitution(own, own == 1 ? 2 : 1, &Institution::NAZWA).NAZWA;
    d.receiptNumber = receiptNumber;
    Decimal::parse(m_amountText, &d.amount);
    // Follows the same float and rounding steps as the booked amount, so paper and database agree.
    d.amount = Decimal::fromDouble(roundMoney2(static_cast<float>(d.amount.toLongDouble())), 2);
    d.date = m_date;
    d.person = LDziecko->text();
    const int m = m_opening.month;
    d.monthName = m >= 1 && m <= 12 ? monthNames().at(m - 1) : QString();
    d.description = EdOpis->text().trimmed();
    d.statementNumber = Edit1->text();
    d.showStatementNumber = DB->data().settings().current().showStatementNumber;
    d.interest = paymentInterest(DB->data(), paymentId);
    // Loaded again after the commit instead of using m_loadedCharges, which predates the save and
    // is empty for a new payment.
    if (const auto c = DB->data().charges().load(chargeId)) {
        d.ZAL = value(c->ZAL);
        d.RAZEMPL = value(c->RAZEMPL);
        d.WYZNB = value(c->WYZNB);
        d.STALANB = value(c->STALANB);
    }
    return d;
}

ReportDocument TAddPlatnosc::standardConfirmation() const { return buildStandardConfirmation(confirmationData()); }
ReportDocument TAddPlatnosc::detailedConfirmation() const { return buildDetailedConfirmation(confirmationData()); }

void TAddPlatnosc::printConfirmation()
{
    std::optional<ReportDocument> doc;
    if (m_opening.confirmation == ConfirmationChoice::Standard)
        doc = standardConfirmation();
    else if (m_opening.confirmation == ConfirmationChoice::Detailed)
        doc = detailedConfirmation();
    // With the choice None no document was built, so neither the sink nor the preview is called.
    if (!doc)
        return;
    if (confirmationSink)
        confirmationSink(*doc);
    else
        showReportPreview(*doc, Main);
}
