/*
 * Edits the ten hourly rates, five for each of two group types, in one window. The boxes are built
 * once in arrays of ten, and index i stands for rate i + 1 throughout. On first showing FormShow
 * loads the stored rates into m_loaded and the boxes; saving reads the boxes, compares against
 * m_loaded and writes the ten as one unit. If a rate changed meanwhile, nothing is written and the
 * window stays open.
 */
#include "tstawkiopstal.h"
#include "ui/numbertext.h"
#include "core/messages.h"
#include "core/money.h"
#include "data/datamodules.h"
#include "db/concurrentchange.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/eventhooks.h"
#include "ui/tmainbase.h"
#include "ui/textboxes.h"
#include "ui/windowfinish.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// These are put into the boxes as real text, so text() returns them until something is typed or
// loaded.
const QString kAmountPlaceholder = QStringLiteral("__,__");
const QString kHourPlaceholder = QStringLiteral("__:__");

// A maxLength of 0 leaves the box with the default limit of QLineEdit.
QLineEdit *box(QWidget *parent, const QString &name, const QString &text, int maxLength, const QString &hint)
{
    auto *e = new QLineEdit(text, parent);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setToolTip(hint);
    return e;
}
} // namespace

TStawkiOpStal::TStawkiOpStal(QWidget *parent) : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("StawkiOpStal"));
    setWindowTitle(QStringLiteral("Stawki godzinowe opłaty stałej"));
    // The window deletes itself when closed, so a pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    GroupPrzedszkole = new QGroupBox(QStringLiteral("Przedszkole"), this);
    GroupZlobek = new QGroupBox(QStringLiteral("Żłobek"), this);
    // Index 6, for example, gives n = 7 and row = 2: the boxes are named kw7, od7 and do7, stand
    // in the second group and are described to the user as rate 2.
    for (int i = 0; i < 10; ++i) {
        const int n = i + 1;          // the rate
        const int row = i % 5 + 1;    // its number within its box
        QGroupBox *group = i < 5 ? GroupPrzedszkole : GroupZlobek;
        rowLabel[i] = new QLabel(group);
        // The first rate of each group, 1 and 6, takes at most 5 characters; the other amounts
        // have no such limit.
        kw[i] = box(group, QStringLiteral("kw%1").arg(n), kAmountPlaceholder, n == 1 || n == 6 ? 5 : 0,
                    QStringLiteral("Kwota stawki %1. Przecinek jako separator dziesiętny (może być 2 lub 2,00)").arg(row));
        od[i] = box(group, QStringLiteral("od%1").arg(n), kHourPlaceholder, 5,
                    QStringLiteral("Godzina rozpoczynająca obowiązywanie stawki %1. Format dowolny (może być 08:00, "
                                   "8.00 lub inaczej)").arg(row));
        do_[i] = box(group, QStringLiteral("do%1").arg(n), kHourPlaceholder, 5,
                     QStringLiteral("Godzina kończąca obowiązywanie stawki %1. Format dowolny (może być 08:00, "
                                    "8.00 lub inaczej)").arg(row));
        for (QLineEdit *e : {kw[i], od[i], do_[i]}) {
            e->setMaximumWidth(70);
            selectTextOnEntry(e); // typing replaces the placeholder
        }
    }
    for (QGroupBox *group : {GroupPrzedszkole, GroupZlobek}) {
        auto *grid = new QGridLayout(group);
        // Turns a grid row back into an array index: row 2 of the second group is 5 + 2 = 7, which
        // is rate 8.
        const int first = group == GroupPrzedszkole ? 0 : 5;
        for (int r = 0; r < 5; ++r) {
            const int i = first + r;
            grid->addWidget(rowLabel[i], r, 0);
            grid->addWidget(kw[i], r, 1);
            grid->addWidget(new QLabel(QStringLiteral("zł"), group), r, 2);
            grid->addWidget(new QLabel(QStringLiteral("od godz."), group), r, 3);
            grid->addWidget(od[i], r, 4);
            grid->addWidget(new QLabel(QStringLiteral("do godz."), group), r, 5);
            grid->addWidget(do_[i], r, 6);
        }
    }
    ZapiszBut = new QPushButton(QStringLiteral("Zapisz"), this);
    ZapiszBut->setObjectName(QStringLiteral("ZapiszBut"));
    ZamknijBut = new QPushButton(QStringLiteral("Zamknij"), this);
    ZamknijBut->setObjectName(QStringLiteral("ZamknijBut"));
    auto *groups = new QHBoxLayout;
    groups->addWidget(GroupPrzedszkole);
    groups->addWidget(GroupZlobek);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ZapiszBut);
    buttons->addWidget(ZamknijBut);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    connect(ZapiszBut, &QPushButton::clicked, this, [this] { ZapiszButClick(); });
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
    // Closing the window by other means is led through the button, so there is one way out.
    closesThrough(this, [this] { ZamknijBut->click(); });
}

// Spontaneous show events come from the window system, for example when a minimized window is
// restored. Together with m_shown this keeps the loading to the first showing, so that typed
// values are not replaced by stored ones.
void TStawkiOpStal::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous() || m_shown)
        return;
    m_shown = true;
    guardDb([this] { FormShow(); });
}

void TStawkiOpStal::FormShow()
{
    Main->dialogOpen = 1;
    // The title set in the constructor is replaced by the caption Main holds for type 2.
    GroupZlobek->setTitle(Main->groupTypeCaption(2));
    for (int i = 0; i < 10; ++i)
        rowLabel[i]->setText(QStringLiteral("Stawka %1").arg(i % 5 + 1));
    MonthsData &months = DB->data().months();
    for (int i = 0; i < 10; ++i) {
        // The row is kept as it was read, because saving compares the stored rate with it. An
        // empty entry means that the rate did not exist, and its boxes keep their initial text.
        m_loaded[i] = months.loadHourlyRate(i + 1);
        if (!m_loaded[i])
            continue;
        const HourlyRateRow &rate = *m_loaded[i];
        // A rate stored without an amount is shown as zero.
        kw[i]->setText(formatMoney(rate.KWOTA ? rate.KWOTA->toLongDouble() : 0));
        // An hour of blanks is an empty hour: the box keeps what it shows.
        if (!rate.OD_GODZ.trimmed().isEmpty())
            od[i]->setText(rate.OD_GODZ.trimmed());
        if (!rate.DO_GODZ.trimmed().isEmpty())
            do_[i]->setText(rate.DO_GODZ.trimmed());
    }
    // As soon as one such month exists the rates can be viewed but not saved.
    if (DB->data().months().anyFixedHourMonth())
        ZapiszBut->setEnabled(false);
}

// Works in two passes: first the ten amounts are read and checked, then they are written. A wrong
// amount therefore ends the save before the database is touched.
void TStawkiOpStal::ZapiszButClick()
{
    if (!ZapiszBut->isEnabled() || !checkTextBoxes(this))
        return;
    // Every amount is read before anything is written: the ten rates are one save.
    Decimal amounts[10];
    for (int i = 0; i < 10; ++i) {
        // An emptied amount counts as zero, and the box shows it before it is read.
        if (kw[i]->text().isEmpty())
            kw[i]->setText(formatMoney(0));
        if (!readNumberBox(kw[i], &amounts[i], NumberLimit::smallNumeric()))
            return;
        // Brings the amount to two decimal places, so 2 is stored as 2,00.
        amounts[i] = amounts[i].rescaled(2);
    }
    // An exception at the seventh rate also undoes the six written before it, since they belong to
    // the same unit.
    const bool saved = commitUnit([&] {
        MonthsData &months = DB->data().months();
        for (int i = 0; i < 10; ++i) {
            HourlyRateRow rate;
            rate.ID_STAWKI = i + 1;
            rate.ID_MIESIACP = 0;
            rate.KWOTA = amounts[i];
            rate.OD_GODZ = od[i]->text();
            rate.DO_GODZ = do_[i]->text();
            // Follows the layout of the boxes: indexes 0 to 4 are type 1, 5 to 9 are type 2.
            rate.TYPG = i < 5 ? 1 : 2;
            // A rate that another workstation wrote, changed or removed meanwhile is not overwritten.
            if (m_loaded[i]) {
                if (!months.updateHourlyRate(*m_loaded[i], rate))
                    throw ConcurrentChange();
            } else {
                // The rate was absent when the window loaded. If it is there now, another
                // workstation added it, and inserting would clash with that row.
                if (months.loadHourlyRate(rate.ID_STAWKI))
                    throw ConcurrentChange();
                // The key is the rate number from 1 to 10, set above, which is how loadHourlyRate
                // finds the row next time.
                months.insertHourlyRateWithKey(rate);
            }
        }
    });
    // After a failed save the window stays open with what was typed.
    if (saved)
        closeWhole(this);
}

void TStawkiOpStal::ZamknijButClick()
{
    closeWhole(this);
}

// Takes back the mark that FormShow set. It is done here because closing by either button or by
// the window itself ends in this event.
void TStawkiOpStal::closeEvent(QCloseEvent *event)
{
    Main->dialogOpen = 0;
    QWidget::closeEvent(event);
}
