/*
 * Deletes the latest month of a chosen group type after the user confirms it. Choosing a type sets
 * m_type and calls loadLatestMonth, which fills year, month and monthId along with the two boxes
 * that display them. KasujButClick works from these fields and runs the deletion as one unit of
 * work. It then loads the latest month again, so the dialog always shows the next one that could
 * be deleted.
 */
#include "tkasowanie.h"
#include "data/billinglock.h"
#include "data/datamodules.h"
#include "core/messages.h"
#include "core/modes.h"
#include "db/dberror.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/tmainbase.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TKasowanie::TKasowanie(QWidget *parent) : FormDialog(parent)
{
    setObjectName(QStringLiteral("Kasowanie"));
    setWindowTitle(QStringLiteral("Kasowanie miesiąca"));
    resize(565, 333);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    setFont(f);

    Label1 = new QLabel(QStringLiteral("Kasowanie ostatniego miesiąca powoduje skasowanie ustawień dla tego miesiąca,"), this);
    Label2 = new QLabel(QStringLiteral("naliczeń, zaznaczonych nieobecności oraz dokonanych wpłat."), this);
    Label3 = new QLabel(QStringLiteral("Po wykonaniu tej operacji należy wejść w otwórz nowy miesiąc i utworzyć go ponownie."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));

    RadioBox = new QGroupBox(QStringLiteral("Rodzaj grupy"), this);
    Radio = new QButtonGroup(this);
    Radio->setObjectName(QStringLiteral("Radio"));
    RadioPrzedszkole = new QRadioButton(QStringLiteral("Przedszkole"), RadioBox);
    RadioZlobek = new QRadioButton(QStringLiteral("Żłobek"), RadioBox);
    RadioPracownicy = new QRadioButton(QStringLiteral("Pracownicy"), RadioBox);
    // The ids given here are the ones RadioClick translates into group types, so the two places
    // have to be changed together.
    Radio->addButton(RadioPrzedszkole, 0);
    Radio->addButton(RadioZlobek, 1);
    Radio->addButton(RadioPracownicy, 2);
    auto *radios = new QVBoxLayout(RadioBox);
    radios->addWidget(RadioPrzedszkole);
    radios->addWidget(RadioZlobek);
    radios->addWidget(RadioPracownicy);
    // idClicked is emitted for the user's clicks but not for setChecked, so FormShow has to set
    // m_type and load the month itself.
    connect(Radio, &QButtonGroup::idClicked, this, [this] { RadioClick(); });

    EdMiesiac = new QComboBox(this);
    EdMiesiac->setObjectName(QStringLiteral("EdMiesiac"));
    EdMiesiac->addItems(billingMonthNames());
    // The month and year boxes are for display only; the month to delete follows from the group
    // type and cannot be picked by hand.
    EdMiesiac->setEnabled(false);
    EdRok = new YearBox(this);
    EdRok->setEnabled(false);

    KasujBut = makeButton(QStringLiteral("KasujBut"), QStringLiteral("Kasuj"));
    ZamknijBut = makeButton(QStringLiteral("ZamknijBut"), QStringLiteral("Zamknij"));
    connect(KasujBut, &QPushButton::clicked, this, [this] { KasujButClick(); });
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });

    auto *month = new QHBoxLayout;
    month->addWidget(RadioBox);
    auto *boxes = new QVBoxLayout;
    boxes->addWidget(new QLabel(QStringLiteral("Miesiąc"), this));
    boxes->addWidget(EdMiesiac);
    boxes->addWidget(new QLabel(QStringLiteral("Rok"), this));
    boxes->addWidget(EdRok);
    month->addLayout(boxes);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addLayout(month);
    layout->addStretch(1);
    layout->addLayout(buttonRow({KasujBut}, {ZamknijBut}));
}

void TKasowanie::FormShow()
{
    // The flag stays set while the dialog is in use and is cleared in ZamknijButClick.
    Main->dialogOpen = 1;
    RadioZlobek->setText(DB->data().settings().current().groupTypeCaption(GroupType::Nursery));
    // Any default other than Kindergarten, Employees included, opens the dialog with the nursery
    // selected. The button and m_type are set together because the rest of the dialog reads only
    // m_type.
    if (DB->data().settings().current().defaultGroupType == GroupType::Kindergarten) {
        RadioPrzedszkole->setChecked(true);
        m_type = GroupType::Kindergarten;
    } else {
        RadioZlobek->setChecked(true);
        m_type = GroupType::Nursery;
    }
    loadLatestMonth();
}

void TKasowanie::RadioClick()
{
    const int item = Radio->checkedId();
    m_type = item == 0 ? GroupType::Kindergarten : item == 1 ? GroupType::Nursery : GroupType::Employees;
    // The new type is in place before the read, as loadLatestMonth looks up the month of m_type.
    guardDb([this] { loadLatestMonth(); });
}

void TKasowanie::loadLatestMonth()
{
    const LatestMonth latest = readLatestMonth(m_type);
    year = latest.year;
    month = latest.month;
    monthId = latest.id;
    EdRok->setEditText(year > 0 ? QString::number(year) : QString::number(0));
    // The list counts from 0, so month 3 selects index 2. A month of 0 gives index -1, which
    // leaves the box with nothing selected.
    EdMiesiac->setCurrentIndex(month - 1);
}

void TKasowanie::KasujButClick()
{
    // Besides giving the user an answer, this check keeps `month - 1` below from becoming a
    // negative index into the month names.
    if (month < 1 || year < 1) {
        showMessage(QStringLiteral("Brak miesiąca nie można nic skasować."), QStringLiteral("Błąd"), MsgIcon::Warning);
        return;
    }
    const QString question =
        QStringLiteral("Czy na pewno chcesz skasować miesiąc %1 %2 (%3) wraz z jego naliczeniami, "
                       "nieobecnościami i wpłatami?")
            .arg(billingMonthNames().at(month - 1))
            .arg(year)
            .arg(DB->data().settings().current().groupTypeCaption(m_type));
    if (!askYesNo(question, QStringLiteral("Kasowanie"), MsgIcon::Warning))
        return;
    // The target is built from the same fields as the question, so the month deleted is the one
    // the user agreed to, even if the latest month has changed in the database since it was read.
    LatestMonth target;
    target.month = month;
    target.year = year;
    target.id = monthId;
    // A BillingBusy error already carries a text meant for the user and is shown as it is, as a
    // warning. Any other database error is wrapped in a message saying that nothing was deleted,
    // with its own text at the end.
    const bool deleted = commitUnit(
        [&] { deleteMonth(target, m_type); },
        [](const DbError &e) {
            if (dynamic_cast<const BillingBusy *>(&e))
                showMessage(e.text(), QStringLiteral("Błąd"), MsgIcon::Warning);
            else
                showMessage(
                    QStringLiteral("Nie udało się skasować miesiąca; nic nie zostało skasowane.\nSprawdź połączenie "
                                   "z bazą danych i czy inne stanowisko nie pracuje na tym miesiącu, potem "
                                   "spróbuj ponownie.\n\n%1")
                        .arg(e.text()),
                    QStringLiteral("Błąd"), MsgIcon::Error);
        });
    if (deleted)
        showMessage(QStringLiteral("Miesiąc skasowany."), QStringLiteral("Kasowanie"));
    // This runs after a failure as well as a success. Once the deletion has gone through, the
    // fields move to the month that is now the latest, so another click on KasujBut would ask
    // about that one.
    guardDb([this] { loadLatestMonth(); });
}

void TKasowanie::ZamknijButClick()
{
    // The flag is cleared before the base class handles the closing.
    Main->dialogOpen = 0;
    FormDialog::ZamknijButClick();
}
