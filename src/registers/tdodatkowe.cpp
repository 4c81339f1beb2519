#include "tdodatkowe.h"
#include "tzdodatkowe.h"
#include "core/messages.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbgrid.h"
#include "ui/dbguard.h"
#include "ui/modal.h"
#include "ui/tmainbase.h"
#include "ui/windowfinish.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TDodatkowe *Dodatkowe = nullptr;

TDodatkowe::TDodatkowe(QWidget *parent) : FormDialog(parent)
{
    setObjectName(QStringLiteral("Dodatkowe"));
    setWindowTitle(QStringLiteral("Opłaty dodatkowe"));
    resize(460, 380);
    SMDBGrid1 = new DbGrid(this);
    SMDBGrid1->setSource(QStringLiteral("Qdodatkowe_s"), {{QStringLiteral("NAZWA"), QStringLiteral("NAZWA"), 250},
                                            {QStringLiteral("OPLATA"), QStringLiteral("OPŁATA"), 100}});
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

static int chargeMonthId()
{
    return chargeWindowLink ? chargeWindowLink->monthId() : 0;
}


void TDodatkowe::FormShow()
{
    ActivitiesData::openCatalogue(*DB->Qdodatkowe, TZDodatkowe::catalogueType(), chargeMonthId());
}

void TDodatkowe::WybierzButClick()
{
    guardDb([this] { addSelected(); });
}

void TDodatkowe::addSelected()
{
    Query *list = DB->Qdodatkowe;
    Main->selectedActivityId =
        list->isOpen() && !list->eof() ? static_cast<int>(list->asInt(QStringLiteral("ID_ZDODATKOWE"))) : 0;
    if (Main->selectedActivityId <= 0) {
        showMessage(QStringLiteral("Musisz wybrać pozycję."), QStringLiteral("Błąd"));
        return;
    }
    // Only the catalogue key counts: another month's copy of the activity is another key.
    ActivitiesData &activities = DB->data().activities();
    if (activities.onWorkingList(Main->selectedActivityId)) {
        showMessage(QStringLiteral("Ta pozycja została już wprowadzona na listę opłat dodatkowych, nie może być "
                                   "podwójnie wprowadzona."),
                    QStringLiteral("Błąd"));
        return;
    }
    const bool added = commitUnit([&] {
        activities.addToWorkingList(Main->selectedActivityId, TZDodatkowe::catalogueType(), chargeMonthId());
    });
    if (!added) {
        guardDb([this] { FormShow(); }); // the commit closed the list
        return;
    }
    ++Main->activityCount;
    if (!DB->Qdodtemp->sql().isEmpty())
        DB->Qdodtemp->open();
    if (Main->pickerForCharges == 1 && chargeWindowLink) {
        // The person list must be open again before going back to the person, and
        // the activities summed before the total is formed.
        chargeWindowLink->refreshChildList();
        chargeWindowLink->returnToChildBookmark();
        chargeWindowLink->sumActivities();
        chargeWindowLink->calcTotal();
    }
    accept();
}



bool addActivityThroughPicker()
{
    if (Main->activityCount > kMaxActivities - 1) {
        showMessage(QStringLiteral("Można dodać tylko 10 zajęć dodatkowych."), QStringLiteral("Błąd"),
                    MsgIcon::Warning);
        return false;
    }
    if (chargeWindowLink)
        chargeWindowLink->storeChildBookmark();
    showModal(Dodatkowe);
    return true;
}
