/*
 * Lets the user pick one activity from the catalogue of a group type and month and puts it on the
 * working list. FormShow loads the catalogue, and the button or an activated row leads through
 * WybierzButClick to addSelected, which checks, writes and then brings the charge window up to
 * date if there is one. For that window the way in is addActivityThroughPicker, which checks the
 * limit and stores the person's bookmark first.
 */
#include "tdodatkowe.h"
#include "core/messages.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbgrid.h"
#include "ui/dbguard.h"
#include "ui/listmodel.h"
#include "ui/modal.h"
#include "ui/tmainbase.h"
#include "ui/windowfinish.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TDodatkowe::TDodatkowe(const ActivityPick &pick, QWidget *parent) : FormDialog(parent), m_pick(pick)
{
    setObjectName(QStringLiteral("Dodatkowe"));
    setWindowTitle(QStringLiteral("Opłaty dodatkowe"));
    resize(460, 380);
    SMDBGrid1 = new DbGrid(this);
    m_rows = new RowList<ActivityRow>(
        {PV_LIST_FIELD(ActivityRow, NAZWA).grid(QStringLiteral("NAZWA"), 250),
         PV_LIST_FIELD(ActivityRow, OPLATA).grid(QStringLiteral("OPŁATA"), 100)},
        [](const ActivityRow &r) { return r.ID_ZDODATKOWE; }, this);
    SMDBGrid1->setList(m_rows);
    WybierzBut = makeButton(QStringLiteral("WybierzBut"), QStringLiteral("Wybierz"));
    ZamknijBut = makeButton(QStringLiteral("ZamknijBut"), QStringLiteral("Zamknij"));
    makeDefaultButton(WybierzBut);
    QHBoxLayout *buttons = buttonRow({WybierzBut}, {ZamknijBut});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SMDBGrid1, 1);
    layout->addLayout(buttons);

    connect(WybierzBut, &QPushButton::clicked, this, [this] { WybierzButClick(); });
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
    connect(SMDBGrid1, &DbGrid::rowActivated, this, [this] { WybierzButClick(); });
}

void TDodatkowe::FormShow()
{
    m_rows->setRows(DB->data().activities().catalogue(m_pick.type, m_pick.monthId));
}

// The guard covers the duplicate check, which reads the database outside commitUnit.
void TDodatkowe::WybierzButClick()
{
    guardDb([this] { addSelected(); });
}

void TDodatkowe::addSelected()
{
    const qint64 id = m_rows->currentKey();
    // No selected row gives no positive key; the picker stays open so the user can choose one.
    if (id <= 0) {
        showMessage(QStringLiteral("Musisz wybrać pozycję."), QStringLiteral("Błąd"));
        return;
    }
    // Only the catalogue key counts: another month's copy of the activity is another key.
    ActivitiesData &activities = DB->data().activities();
    if (activities.onWorkingList(id)) {
        showMessage(QStringLiteral("Ta pozycja została już wprowadzona na listę opłat dodatkowych, nie może być "
                                   "podwójnie wprowadzona."),
                    QStringLiteral("Błąd"));
        return;
    }
    // After a failed write the picker stays open, with neither the count raised nor the charge
    // window touched.
    if (!commitUnit([&] { activities.addToWorkingList(id, m_pick.type, m_pick.monthId); }))
        return;
    // m_pick is the picker's own copy, so a caller learns the new count through activityCount().
    ++m_pick.activityCount;
    if (ChargeWindowLink *charges = m_pick.chargeWindow) {
        // The person list must be open again before going back to the person, and
        // the activities summed before the total is formed.
        charges->refreshChildList();
        charges->returnToChildBookmark();
        charges->sumActivities();
        charges->calcTotal();
    }
    accept();
}

// With 9 activities the test 9 > 9 fails and a tenth can be picked; with 10, 10 > 9 refuses. True
// means only that the picker was shown: the user may have closed it without choosing.
bool addActivityThroughPicker(ChargeWindowLink &charges)
{
    if (charges.activityCount() > kMaxActivities - 1) {
        showMessage(QStringLiteral("Można dodać tylko 10 zajęć dodatkowych."), QStringLiteral("Błąd"),
                    MsgIcon::Warning);
        return false;
    }
    // Must come before the picker is shown, because addSelected returns to this bookmark after it
    // has refreshed the person list.
    charges.storeChildBookmark();
    TDodatkowe picker({charges.groupType(), charges.monthId(), charges.activityCount(), &charges}, Main);
    showModal(&picker);
    return true;
}
