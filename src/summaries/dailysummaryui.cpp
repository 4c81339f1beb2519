/*
 * Builds the frame and pickers that the daily summary windows share, and leaves the rest to the
 * derived class. The constructor creates the widgets but no overall layout: the derived window
 * adds its type boxes and places the bar from pickerBar. The first show event maximises the
 * window, sets the busy flag and runs FormShow under the database guard. The free functions fill
 * and read the group list, where key 0 stands for no group chosen.
 */
#include "dailysummaryui.h"
#include "core/messages.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/tmainbase.h"
#include "ui/windowfinish.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

TDailySummaryWindow::TDailySummaryWindow(ListedGroups groups, QWidget *parent) : QWidget(parent), m_groups(groups)
{
    setAttribute(Qt::WA_DeleteOnClose);
    EdGrupa = new QComboBox(this);
    EdGrupa->setObjectName(QStringLiteral("EdGrupa"));
    EdGrupa->setMinimumWidth(180);
    WszyscyBut = new QPushButton(QStringLiteral("Wszyscy"), this);
    WszyscyBut->setObjectName(QStringLiteral("WszyscyBut"));
    EdMiesiac = new QComboBox(this);
    EdMiesiac->setObjectName(QStringLiteral("EdMiesiac"));
    EdMiesiac->addItems(summaryMonthNames());
    EdMiesiac->setCurrentIndex(-1);
    EdRok = new YearBox(this, false);
    GroupBox1 = new QGroupBox(QStringLiteral("Rodzaj grupy"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // The layout installs itself on the box it is given; addTypeBox relies on finding it there.
    new QHBoxLayout(GroupBox1);

    ZamknijBut = new QPushButton(QStringLiteral("Zamknij"), this);
    ZamknijBut->setObjectName(QStringLiteral("ZamknijBut"));
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
    // Closing goes through a click on the button, so ZamknijButClick also runs when Esc is used.
    closesThrough(this, [this] { ZamknijBut->click(); });
}

QCheckBox *TDailySummaryWindow::addTypeBox(const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, GroupBox1);
    box->setObjectName(QLatin1String(name));
    GroupBox1->layout()->addWidget(box);
    return box;
}

// The bar comes back without a parent, so the caller has to add it to a layout. The stretch at the
// end keeps the pickers to the left.
QHBoxLayout *TDailySummaryWindow::pickerBar()
{
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Grupa"), this));
    bar->addWidget(EdGrupa);
    bar->addWidget(WszyscyBut);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("Miesiąc"), this));
    bar->addWidget(EdMiesiac);
    bar->addWidget(new QLabel(QStringLiteral("Rok"), this));
    bar->addWidget(EdRok);
    bar->addSpacing(12);
    bar->addWidget(GroupBox1);
    bar->addStretch(1);
    return bar;
}

void TDailySummaryWindow::loadGroups(GroupType type)
{
    fillGroupList(EdGrupa, DB->data().groups().groupsByName(m_groups == ListedGroups::Archived ? 1 : 0, type));
}

void TDailySummaryWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. The flag is set before the steps below, so a further show event during them cannot
    // run FormShow twice.
    if (event->spontaneous() || m_formShown)
        return;
    m_formShown = true;
    TMainBase::maximiseWithoutButtons(this);
    Main->holdBusyFlag(this);
    guardDb([this] { FormShow(); });
}

void TDailySummaryWindow::ZamknijButClick()
{
    Main->dialogOpen = 0;
    closeWhole(this);
}

// The position in the list is the month less 1: "Marzec" stands at index 2 and is month 3.
QStringList summaryMonthNames()
{
    return {QStringLiteral("Styczeń"),  QStringLiteral("Luty"),     QStringLiteral("Marzec"),
            QStringLiteral("Kwiecień"), QStringLiteral("Maj"),      QStringLiteral("Czerwiec"),
            QStringLiteral("Lipiec"),   QStringLiteral("Sierpień"), QStringLiteral("Wrzesień"),
            QStringLiteral("Październik"), QStringLiteral("Listopad"), QStringLiteral("Grudzień")};
}

void fillGroupList(QComboBox *box, const QList<GroupRow> &groups)
{
    // Clearing and filling would otherwise emit index changes for half-built lists. Handlers of
    // the box therefore don't run here, and a caller that needs a refresh must start it itself.
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(QString(), qint64(0));
    for (const GroupRow &g : groups)
        box->addItem(g.NAZWA.trimmed(), g.ID_GRUPA);
    box->setCurrentIndex(0);
}

// With no current entry the data is an invalid QVariant, which converts to 0 as well.
qint64 chosenGroupId(const QComboBox *box) { return box->currentData().toLongLong(); }

namespace {

class TypingRefusal : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Only printable characters are refused, the space among them. Arrows, Enter, Tab and
            // Backspace give no printable text and pass through, so choosing by keyboard still
            // works.
            if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
                QApplication::beep();
                showMessage(QStringLiteral("Nie można tu nic wpisywać ręcznie, należy wybrać z listy."),
                            QStringLiteral("Błąd"), MsgIcon::Warning);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// The box is the filter's parent, so the filter is freed along with it.
void refuseTyping(QComboBox *box) { box->installEventFilter(new TypingRefusal(box)); }
