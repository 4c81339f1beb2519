/*
 * Sums up a billing month for the accounts in a grid, keeps a note for a group and month, and
 * prints four reports. A change of month, year, type or payment kind updates the choice and ends
 * in refreshSummary, which rereads the rows, the note and monthId. filter() is the shared
 * description of the choice, used by the grid and by the meals, fixed fee and activities
 * printouts. The summary printout instead takes the rows and note on screen, and with a group
 * chosen its button also stores the note. FormShow must have set the type, year and month first.
 */
#include "tksiegowosc.h"
#include "accountingreport.h"
#include "activitiesreport.h"
#include "mealsreport.h"
#include "accountingprint.h"
#include "accountingwindow.h"
#include "dailysummaryui.h"
#include "core/clock.h"
#include "core/modes.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbgrid.h"
#include "ui/dbguard.h"
#include "ui/listmodel.h"
#include "ui/numberbox.h"
#include "ui/reportpreview.h"
#include "ui/textboxes.h"
#include "ui/tmainbase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TKsiegowosc::TKsiegowosc(QWidget *parent) : SummaryWindow(parent)
{
    setWindowTitle(QStringLiteral("Zestawienie do księgowości"));

    EdMiesiac = named(new QComboBox(this), "EdMiesiac");
    EdMiesiac->addItems(summaryMonthNames());
    // addItems selects the first month on its own; -1 leaves the box without a choice until
    // FormShow fills it.
    EdMiesiac->setCurrentIndex(-1);
    EdRok = new YearBox(this);
    EdRok->lineEdit()->setValidator(new QIntValidator(0, 9999, EdRok));

    GroupBox1 = named(new QGroupBox(QStringLiteral("Rodzaj grupy"), this), "GroupBox1");
    CheckPrzedsz = named(new QCheckBox(QStringLiteral("Przedszkole"), GroupBox1), "CheckPrzedsz");
    CheckZlobek = named(new QCheckBox(QStringLiteral("Żłobek"), GroupBox1), "CheckZlobek");
    CheckPrac = named(new QCheckBox(QStringLiteral("Pracownicy"), GroupBox1), "CheckPrac");
    // Shares the box with the types but is not one of them: typeBoxClick leaves it alone, so it
    // combines with a type.
    CheckO = named(new QCheckBox(QStringLiteral("Odchodzące"), GroupBox1), "CheckO");
    auto *types = new QHBoxLayout(GroupBox1);
    for (QCheckBox *box : {CheckPrzedsz, CheckZlobek, CheckPrac, CheckO})
        types->addWidget(box);

    EdGrupa = named(new QComboBox(this), "EdGrupa");
    EdGrupa->setMinimumWidth(180);
    CzyscBut = named(new QPushButton(QStringLiteral("Wszyscy"), this), "CzyscBut");

    RWplata = named(new QGroupBox(this), "RWplata");
    RWplataWszystkie = named(new QRadioButton(QStringLiteral("Wszystkie"), RWplata), "RWplataWszystkie");
    RWplataGotowka = named(new QRadioButton(QStringLiteral("Gotówka"), RWplata), "RWplataGotowka");
    RWplataPrzelew = named(new QRadioButton(QStringLiteral("Przelew"), RWplata), "RWplataPrzelew");
    RWplataWszystkie->setChecked(true);
    auto *ways = new QHBoxLayout(RWplata);
    for (QRadioButton *b : {RWplataWszystkie, RWplataGotowka, RWplataPrzelew})
        ways->addWidget(b);

    SMDBGrid1 = named(new DbGrid(this), "SMDBGrid1");
    m_rows = new RowList<AccountingSummaryRow>(accountingSummaryColumns(), {}, this);
    SMDBGrid1->setList(m_rows);
    SMDBGrid1->setAlternatingRowColors(true);
    SMDBGrid1->fitColumnsToView();

    LMDMemo1 = named(new QPlainTextEdit(this), "LMDMemo1");
    LMDMemo1->setMaximumHeight(70);
    LMDMemo1->setAccessibleName(QStringLiteral("Uwagi"));
    LMiesiac = named(new QLabel(this), "LMiesiac");
    LMiesiac->hide();

    DrukujBut = named(new QPushButton(QStringLiteral("Drukuj zbiorcze"), this), "DrukujBut");
    ZywienieBut = named(new QPushButton(QStringLiteral("Drukuj żywienie"), this), "ZywienieBut");
    StalaBut = named(new QPushButton(QStringLiteral("Drukuj opł. stała"), this), "StalaBut");
    DodBut = named(new QPushButton(QStringLiteral("Drukuj zaj. dod."), this), "DodBut");

    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Miesiąc"), this));
    bar->addWidget(EdMiesiac);
    bar->addWidget(new QLabel(QStringLiteral("Rok"), this));
    bar->addWidget(EdRok);
    bar->addWidget(GroupBox1);
    bar->addWidget(new QLabel(QStringLiteral("Grupa"), this));
    bar->addWidget(EdGrupa);
    bar->addWidget(CzyscBut);
    bar->addWidget(RWplata);
    bar->addStretch(1);

    auto *bottom = new QHBoxLayout;
    auto *noteBox = new QVBoxLayout;
    noteBox->addWidget(new QLabel(QStringLiteral("Uwagi"), this));
    noteBox->addWidget(LMDMemo1);
    bottom->addLayout(noteBox, 1);
    for (QPushButton *b : {DrukujBut, ZywienieBut, StalaBut, DodBut, ZamknijBut})
        bottom->addWidget(b, 0, Qt::AlignBottom);

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(bar);
    outer->addWidget(SMDBGrid1, 1);
    outer->addLayout(bottom);
    outer->addWidget(LMiesiac);

    // Wraps a handler in guardDb; the print handlers therefore build and preview inside the guard
    // and need no check of their own.
    auto run = [this](void (TKsiegowosc::*handler)()) { return [this, handler] { guardDb([this, handler] { (this->*handler)(); }); }; };
    connect(EdMiesiac, qOverload<int>(&QComboBox::activated), this, run(&TKsiegowosc::EdMiesiacChange));
    connect(EdRok, &QComboBox::currentTextChanged, this, run(&TKsiegowosc::EdRokChange));
    connect(CheckPrzedsz, &QCheckBox::clicked, this,
            [this] { guardDb([this] { typeBoxClick(CheckPrzedsz, GroupType::Kindergarten); }); });
    connect(CheckZlobek, &QCheckBox::clicked, this,
            [this] { guardDb([this] { typeBoxClick(CheckZlobek, GroupType::Nursery); }); });
    connect(CheckPrac, &QCheckBox::clicked, this,
            [this] { guardDb([this] { typeBoxClick(CheckPrac, GroupType::Employees); }); });
    connect(CheckO, &QCheckBox::clicked, this, run(&TKsiegowosc::CheckOClick));
    for (QRadioButton *b : {RWplataWszystkie, RWplataGotowka, RWplataPrzelew})
        connect(b, &QRadioButton::clicked, this, run(&TKsiegowosc::RWplataClick));
    connect(EdGrupa, qOverload<int>(&QComboBox::activated), this, run(&TKsiegowosc::EdGrupaCloseUp));
    connect(CzyscBut, &QPushButton::clicked, this, run(&TKsiegowosc::CzyscButClick));
    connect(DrukujBut, &QPushButton::clicked, this, run(&TKsiegowosc::DrukujButClick));
    connect(ZywienieBut, &QPushButton::clicked, this, run(&TKsiegowosc::ZywienieButClick));
    connect(StalaBut, &QPushButton::clicked, this, run(&TKsiegowosc::StalaButClick));
    connect(DodBut, &QPushButton::clicked, this, run(&TKsiegowosc::DodButClick));
    connect(LMDMemo1, &QPlainTextEdit::textChanged, this, [this] { limitNote(); });
}

void TKsiegowosc::limitNote()
{
    // UWAGI holds 200 characters: what is typed or pasted beyond them is refused.
    const QString text = LMDMemo1->toPlainText();
    if (text.size() <= SummariesData::NoteMaxLength)
        return;
    // setPlainText emits textChanged, which would call limitNote again from within itself.
    const QSignalBlocker block(LMDMemo1);
    LMDMemo1->setPlainText(text.left(SummariesData::NoteMaxLength));
    // setPlainText puts the cursor at the start, so it is moved back to the end for further
    // typing.
    LMDMemo1->moveCursor(QTextCursor::End);
    QApplication::beep();
}

void TKsiegowosc::FormShow()
{
    // Set while this window is open; ZamknijButClick of the base class resets it to 0.
    Main->dialogOpen = 1;
    m_type = accounting::tickDefaultType(CheckPrzedsz, CheckZlobek);
    CheckO->setChecked(false);
    departingValue = code(WriteOff::Regular);
    // The order matters: the years depend on m_type, and refreshSummary reads the month, year and
    // group that the two calls before it settle.
    fillSummaryYears();
    loadGroups();
    refreshSummary();
    showSummaryMonth();
}

void TKsiegowosc::fillSummaryYears()
{
    MonthsData &months = DB->data().months();
    // fillYears returns the year to use, and the latest month is then looked up within that year.
    year = accounting::fillYears(EdRok, months.yearsOfType(m_type));
    month = months.latestMonthOfType(m_type, year);
    // Month 12 selects index 11; a month outside 1..12 clears the choice. Setting the index emits
    // no activated, so no query starts here.
    EdMiesiac->setCurrentIndex(month >= 1 && month <= 12 ? month - 1 : -1);
}

void TKsiegowosc::loadGroups()
{
    accounting::fillGroupsOfType(EdGrupa, m_type);
}

int TKsiegowosc::paymentKind() const
{
    return RWplataGotowka->isChecked() ? 1 : RWplataPrzelew->isChecked() ? 2 : 0;
}

// With no current entry the data is invalid and converts to 0, the same as all groups.
qint64 TKsiegowosc::groupId() const { return EdGrupa->currentData().toLongLong(); }

AccountingFilter TKsiegowosc::filter() const
{
    AccountingFilter f;
    f.month = month;
    f.year = year;
    f.groupType = m_type;
    // Unticked gives -1, not the code for regular rows, so departingValue counts here only while
    // the box is ticked. DodButClick overrides this with departingValue.
    f.departing = CheckO->isChecked() ? departingValue : -1;
    f.paymentKind = paymentKind();
    f.groupId = groupId();
    return f;
}

void TKsiegowosc::refreshSummary()
{
    m_rows->setRows(DB->data().charges().accountingSummary(filter()));
    // The note belongs to group, month and year, so it is read again with the rows; m_note keeps
    // what was loaded, for saveNote to work from. Text typed but not yet saved is replaced.
    m_note = DB->data().summaries().loadNote(groupId(), month, year);
    {
        // Loading must not count as typing: without the blocker limitNote would run on the stored
        // text and could cut it.
        const QSignalBlocker block(LMDMemo1);
        LMDMemo1->setPlainText(m_note.text());
    }
    const int chosen = EdMiesiac->currentIndex() + 1;
    const std::optional<BillingMonthRow> row = DB->data().months().findMonth(chosen, EdRok->yearOr(year), m_type);
    // Becomes 0 when no such month is opened for the type, and DodButClick relies on that.
    monthId = row ? row->ID_MIESIACP : 0;
}

void TKsiegowosc::showSummaryMonth() { LMiesiac->setText(accounting::monthLabel(month, year)); }

void TKsiegowosc::EdMiesiacChange()
{
    month = EdMiesiac->currentIndex() + 1;
    refreshSummary();
    showSummaryMonth();
}

void TKsiegowosc::EdRokChange()
{
    const std::optional<int> typed = EdRok->typedYear();
    if (!typed)
        return; // an emptied box: the year stays as it was until one is typed
    year = *typed;
    refreshSummary();
    showSummaryMonth();
}

void TKsiegowosc::typeBoxClick(QCheckBox *box, GroupType type)
{
    // Unticking the last box skips this block, so the year and month stay and just the type widens
    // to All.
    if (box->isChecked()) {
        m_type = type;
        for (QCheckBox *other : {CheckPrzedsz, CheckZlobek, CheckPrac})
            if (other != box)
                other->setChecked(false);
        EdGrupa->setEnabled(type != GroupType::Employees);
        fillSummaryYears();
    }
    if (!CheckPrzedsz->isChecked() && !CheckZlobek->isChecked() && !CheckPrac->isChecked())
        m_type = GroupType::All;
    loadGroups();
    refreshSummary();
    showSummaryMonth();
}

void TKsiegowosc::CheckOClick()
{
    // Stored apart from the box because the activities printout needs the regular code too, where
    // filter() would give -1.
    departingValue = code(CheckO->isChecked() ? WriteOff::Departing : WriteOff::Regular);
    refreshSummary();
}

void TKsiegowosc::RWplataClick() { refreshSummary(); }

void TKsiegowosc::EdGrupaCloseUp()
{
    if (groupId() != 0)
        refreshSummary();
}

void TKsiegowosc::CzyscButClick()
{
    // A change from code emits no activated, so the refresh is called here, provided there is a
    // year and a chosen month.
    EdGrupa->setCurrentIndex(0);
    if (year > 1 && EdMiesiac->currentIndex() >= 0)
        refreshSummary();
}

ReportDocument TKsiegowosc::summaryPrintout()
{
    AccountingSummaryPrintout p;
    p.monthLabel = LMiesiac->text();
    p.printed = today();
    // Taken from the box, not from m_note, so a note just typed is printed before it is stored.
    p.note = LMDMemo1->toPlainText();
    p.rows = m_rows->rows();
    return buildAccountingSummary(p);
}

void TKsiegowosc::DrukujButClick()
{
    // The note printed is the one kept: pasted quotes and dashes become plain
    // ones first, and a character the database cannot hold is refused.
    if (!checkTextBoxes(this))
        return;
    showReportPreview(summaryPrintout(), this);
    const qint64 group = groupId();
    // With all groups chosen there is no group to file the note under, so it is printed but not
    // kept.
    if (group == 0)
        return;
    // The note printed is kept for the group and month, as its own unit.
    const QString text = LMDMemo1->toPlainText();
    const bool saved = commitUnit([&] { DB->data().summaries().saveNote(m_note, group, month, year, text); });
    if (saved) {
        // Reloads m_note as now stored, so the next save starts from it and not from the earlier
        // state.
        refreshSummary();
        return;
    }
    // The note box keeps what was typed, and the next printout writes over
    // what is stored now.
    m_note = DB->data().summaries().loadNote(group, month, year);
}

ReportDocument TKsiegowosc::mealsPrintout()
{
    // Reads its own rows through filter() instead of using the grid's, but takes the month heading
    // from the same hidden label.
    return buildMealsPrintout(LMiesiac->text(), today(), mealChargeRows(DB->data().charges(), filter()));
}

void TKsiegowosc::ZywienieButClick() { showReportPreview(mealsPrintout(), this); }

ReportDocument TKsiegowosc::fixedFeePrintout()
{
    return buildFixedFeePrintout(LMiesiac->text(), today(), fillFixedFeeTable(DB->data(), filter()));
}

void TKsiegowosc::StalaButClick() { showReportPreview(fixedFeePrintout(), this); }

void TKsiegowosc::DodButClick()
{
    ActivitiesPrintout p;
    // A month that is not opened has no activities (catalogue rows of no month have key 0).
    if (monthId > 0) {
        DB->data().activities().copyMonthActivities(m_type, monthId);
        AccountingFilter f = filter();
        f.departing = departingValue; // regular rows only unless "Odchodzące" is ticked
        p = activitiesPrintout(DB->data(), f, LMiesiac->text());
    }
    // Covers both a month that is not opened, where p was never filled, and an opened month
    // without activities.
    if (p.activities.isEmpty()) {
        showMessage(QStringLiteral("Brak jakichkolwiek zajęć dodatkowy."), QStringLiteral("Ostrzeżenie"),
                    MsgIcon::Warning);
        return;
    }
    showReportPreview(buildActivitiesPrintout(p), this);
}
