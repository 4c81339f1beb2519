/*
 * Shows and prints how many children spend each number of hours a day, split into paid and free
 * bands, for one month, type and group. Handlers that change the choice end in
 * countChildrenByHours, which writes to the grid what countsOfChoice returns; the printout calls
 * countsOfChoice itself and so counts afresh. The type is not stored but read from the ticked box,
 * so the box has to be set before the year and group lists are filled, and those before the count.
 * countsOfChoice also sets year and month from the boxes through readChoice.
 */
#include "tosobogodziny.h"
#include "core/modes.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/numberbox.h"
#include "ui/reportpreview.h"
#include "ui/tmainbase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TOsobogodziny::TOsobogodziny(ListedGroups groups, QWidget *parent) : TDailySummaryWindow(groups, parent)
{
    setObjectName(QStringLiteral("Osobogodziny"));
    setWindowTitle(QStringLiteral("Osobogodziny"));

    EdRok->setEditable(true);
    EdRok->setInsertPolicy(QComboBox::NoInsert);
    // Only a whole number can be typed: a count never meets a year that is none.
    EdRok->setValidator(new QIntValidator(0, 9999, EdRok));
    CheckZlobek = addTypeBox("CheckZlobek", QStringLiteral("Żłobek"));
    CheckPrzedsz = addTypeBox("CheckPrzedsz", QStringLiteral("Przedszkole"));
    QHBoxLayout *bar = pickerBar();

    Label1 = new QLabel(QStringLiteral("Ilość dzieci w poszczególnych grupach godzin:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    Tabela = new QTableWidget(kMaxDailyHours, 4, this);
    Tabela->setObjectName(QStringLiteral("Tabela"));
    Tabela->setHorizontalHeaderLabels({QStringLiteral("Ilość godz."), QStringLiteral("Płatne"),
                                       QStringLiteral("Darmowe"), QStringLiteral("Ogółem")});
    Tabela->verticalHeader()->hide();
    Tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabela->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Tabela->setMinimumWidth(420);
    // Every cell gets its item once, here, so countChildrenByHours can write through item()
    // without a null test. Hour h stands in row h - 1.
    for (int h = 1; h <= kMaxDailyHours; ++h)
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(c == 0 ? QString::number(h) : QString());
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Tabela->setItem(h - 1, c, item);
        }

    DrukujBut = new QPushButton(QStringLiteral("Drukuj zestawienie"), this);
    DrukujBut->setObjectName(QStringLiteral("DrukujBut"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(DrukujBut);
    bottom->addStretch(1);
    bottom->addWidget(ZamknijBut);

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(bar);
    outer->addWidget(Label1);
    auto *tableRow = new QHBoxLayout;
    tableRow->addWidget(Tabela);
    tableRow->addStretch(1);
    outer->addLayout(tableRow, 1);
    outer->addLayout(bottom);

    auto guarded = [this](void (TOsobogodziny::*handler)()) {
        return [this, handler] { guardDb([this, handler] { (this->*handler)(); }); };
    };
    connect(CheckPrzedsz, &QCheckBox::clicked, this, guarded(&TOsobogodziny::CheckPrzedszClick));
    connect(CheckZlobek, &QCheckBox::clicked, this, guarded(&TOsobogodziny::CheckZlobekClick));
    connect(EdMiesiac, qOverload<int>(&QComboBox::activated), this, guarded(&TOsobogodziny::EdMiesiacChange));
    // This signal also follows typing, so a count runs at each change of the text. m_filling shuts
    // out the changes that fillHoursYears makes itself.
    connect(EdRok, &QComboBox::currentTextChanged, this, [this] {
        if (!m_filling)
            guardDb([this] { EdRokChange(); });
    });
    connect(EdGrupa, qOverload<int>(&QComboBox::activated), this, guarded(&TOsobogodziny::EdGrupaCloseUp));
    connect(WszyscyBut, &QPushButton::clicked, this, guarded(&TOsobogodziny::WszyscyButClick));
    connect(DrukujBut, &QPushButton::clicked, this, guarded(&TOsobogodziny::DrukujButClick));
}

GroupType TOsobogodziny::groupType() const
{
    return CheckPrzedsz->isChecked() ? GroupType::Kindergarten : GroupType::Nursery;
}

// setChecked() emits no clicked signal, so the steps of typeBoxClicked are run here in the same
// order.
void TOsobogodziny::FormShow()
{
    CheckZlobek->setText(DB->data().settings().current().groupTypeCaption(GroupType::Nursery));
    QCheckBox *box =
        DB->data().settings().current().defaultGroupType == GroupType::Kindergarten ? CheckPrzedsz : CheckZlobek;
    (box == CheckPrzedsz ? CheckZlobek : CheckPrzedsz)->setChecked(false);
    box->setChecked(true);
    fillHoursYears();
    loadHoursGroups();
    countChildrenByHours();
}

void TOsobogodziny::CheckPrzedszClick() { typeBoxClicked(CheckPrzedsz); }
void TOsobogodziny::CheckZlobekClick() { typeBoxClicked(CheckZlobek); }

void TOsobogodziny::typeBoxClicked(QCheckBox *box)
{
    // The two boxes are a pair with exactly one ticked: a click on the ticked
    // one hands the tick to the other.
    QCheckBox *other = box == CheckPrzedsz ? CheckZlobek : CheckPrzedsz;
    // The clicked box has already changed: clicking a ticked nursery box leaves it unticked, and
    // the negation ticks the kindergarten box.
    other->setChecked(!box->isChecked());
    fillHoursYears();
    loadHoursGroups();
    countChildrenByHours();
}

void TOsobogodziny::fillHoursYears()
{
    MonthsData &months = DB->data().months();
    const QList<int> years = months.yearsOfType(groupType());
    const int latest = years.isEmpty() ? 0 : years.last();
    // The year and month chosen stay when the type has that year; otherwise the
    // type's latest month is shown, as on opening.
    const int chosen = EdRok->currentText().toInt();
    // The year after the latest one is kept too: with 2024 as the latest, 2025 stays, while 2026
    // falls back to 2024. Without a chosen month nothing is kept.
    const bool keep = !EdRok->currentText().isEmpty() && (years.contains(chosen) || chosen == latest + 1)
        && EdMiesiac->currentIndex() >= 0;
    // Filling changes the text of the year box, and a count started from there would meet the new
    // years with the old month and groups.
    m_filling = true;
    year = keep ? chosen : latest;
    EdRok->listYears(years, latest, year);
    m_filling = false;
    if (!keep) {
        month = months.latestMonthOfType(groupType(), year);
        // Month 3 selects index 2; month 0 gives -1, which leaves no month selected.
        EdMiesiac->setCurrentIndex(month - 1);
    }
}

void TOsobogodziny::loadHoursGroups()
{
    loadGroups(groupType());
}

void TOsobogodziny::EdMiesiacChange() { countChildrenByHours(); }
void TOsobogodziny::EdRokChange() { countChildrenByHours(); }
void TOsobogodziny::EdGrupaCloseUp() { countChildrenByHours(); }

void TOsobogodziny::WszyscyButClick()
{
    EdGrupa->setCurrentIndex(0);
    countChildrenByHours();
}

// The reverse of the step in fillHoursYears: with nothing selected, index -1 gives month 0.
void TOsobogodziny::readChoice()
{
    year = EdRok->yearOr(year);
    month = EdMiesiac->currentIndex() + 1;
}

HourCounts TOsobogodziny::countsOfChoice()
{
    readChoice();
    const GroupType type = groupType();
    MonthsData &months = DB->data().months();
    QList<HourlyRateRow> bands;
    // Without a billing month the bands stay empty, and the count still runs on the plans.
    if (const auto billing = months.findMonth(month, year, type))
        bands = months.hourlyRates(billing->ID_MIESIACP);
    // The :: picks the free function over the method of the same name. The plans come for the
    // whole month and are narrowed to type and group first.
    return ::countChildrenByHours(
        bands, plansOfTypeAndGroup(months.monthPlansWithGroups(month, year), type, chosenGroupId(EdGrupa)));
}

void TOsobogodziny::countChildrenByHours()
{
    const HourCounts counts = countsOfChoice();
    for (int h = 1; h <= kMaxDailyHours; ++h) {
        // The counts are indexed by the hour itself, from 1, so row 0 shows index 1; column 0
        // keeps the hours written by the constructor.
        Tabela->item(h - 1, 1)->setText(QString::number(counts.paid[h]));
        Tabela->item(h - 1, 2)->setText(QString::number(counts.free[h]));
        Tabela->item(h - 1, 3)->setText(QString::number(counts.all[h]));
    }
}

ReportDocument TOsobogodziny::hoursPrintout()
{
    HourCountsPrintout p;
    // Must come before month and year are used, since readChoice() inside it brings them up to
    // date from the boxes.
    p.counts = countsOfChoice();
    p.monthYear = hourCountsMonthYear(month, year);
    const qint64 group = chosenGroupId(EdGrupa);
    const std::optional<GroupRow> chosen = DB->data().groups().loadGroup(group);
    p.groupName = chosen ? chosen->NAZWA.trimmed() : QString();
    p.groupCaption = group != 0 ? QStringLiteral("Grupa:") : QString();
    p.typeName = DB->data().settings().current().groupTypeCaption(groupType());
    return buildHourCountsReport(p);
}

void TOsobogodziny::DrukujButClick() { showReportPreview(hoursPrintout(), this); }
