/*
 * Edits the institution rows of group types 1 and 2 on two tabs built to the same layout. fields()
 * pairs the row columns with their edits on both pages, and FormShow and ZapiszButClick both walk
 * that table, so loading and saving use one mapping. FormShow has to run before a save: it fills
 * m_loaded, the rows that are written back and compared with the database. Separately, m_same
 * links the "same account" boxes to the edits they fill, and a mouse press in such an edit unticks
 * its box through the event filter.
 */
#include "tdaneplac.h"
#include "storedtext.h"
#include "data/datamodules.h"
#include "db/concurrentchange.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/tmainbase.h"
#include "ui/textboxes.h"
#include "ui/windowfinish.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QLineEdit *edit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    // With the lengths passed below, 40 and 50 get the wide minimum, while 6, 15 and 20 keep the
    // default width.
    if (maxLength >= 40)
        e->setMinimumWidth(260); // names, streets and account numbers are long
    return e;
}

// Filled by position in the constructor. Seventeen members share the type QLineEdit *, so two
// swapped entries still compile and merely put an edit under the wrong label. Keep the order here
// and in both initializer lists the same.
struct PageEdits
{
    QLineEdit *nazwa, *ul, *kod, *miejscowosc, *nip, *tel, *fax;
    QLineEdit *nazwaP, *ulP, *kodP, *miejscowoscP, *bank, *nrb;
    QLineEdit *bankZ, *nrbZ, *bankD, *nrbD;
    QCheckBox *sameZ, *sameD;
    QGroupBox *activities;
};

// Builds one tab from edits that already exist. They are created as children of the dialog;
// putting them into these layouts makes Qt reparent them to the group box or page that owns the
// layout, so they then live and die with the page.
QWidget *buildPage(QWidget *parent, const PageEdits &e)
{
    auto *page = new QWidget(parent);
    auto *data = new QGroupBox(QStringLiteral("Dane placówki"), page);
    auto *f1 = new QFormLayout(data);
    f1->addRow(QStringLiteral("Nazwa"), e.nazwa);
    f1->addRow(QStringLiteral("Ulica"), e.ul);
    f1->addRow(QStringLiteral("Kod"), e.kod);
    f1->addRow(QStringLiteral("Miejscowość"), e.miejscowosc);
    f1->addRow(QStringLiteral("NIP"), e.nip);
    f1->addRow(QStringLiteral("Tel."), e.tel);
    f1->addRow(QStringLiteral("Fax"), e.fax);
    auto *fixed = new QGroupBox(QStringLiteral("Dane do przelewu - opłata stała"), page);
    auto *f2 = new QFormLayout(fixed);
    f2->addRow(QStringLiteral("Nazwa"), e.nazwaP);
    f2->addRow(QStringLiteral("Ulica"), e.ulP);
    f2->addRow(QStringLiteral("Kod"), e.kodP);
    f2->addRow(QStringLiteral("Miejscowość"), e.miejscowoscP);
    f2->addRow(QStringLiteral("Nazwa banku"), e.bank);
    f2->addRow(QStringLiteral("Nr rachunku"), e.nrb);
    auto *meals = new QGroupBox(QStringLiteral("Dane do przelewu - wyżywienie"), page);
    auto *f3 = new QFormLayout(meals);
    f3->addRow(e.sameZ);
    f3->addRow(QStringLiteral("Nazwa banku"), e.bankZ);
    f3->addRow(QStringLiteral("Nr rachunku"), e.nrbZ);
    // This box arrives from the caller without a title, because its caption depends on a setting
    // that FormShow reads each time the window is shown.
    auto *f4 = new QFormLayout(e.activities);
    f4->addRow(e.sameD);
    f4->addRow(QStringLiteral("Nazwa banku"), e.bankD);
    f4->addRow(QStringLiteral("Nr rachunku"), e.nrbD);
    auto *left = new QVBoxLayout;
    left->addWidget(data);
    left->addWidget(fixed);
    auto *right = new QVBoxLayout;
    right->addWidget(meals);
    right->addWidget(e.activities);
    right->addStretch(1);
    auto *layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addLayout(right);
    return page;
}

QCheckBox *sameBox(QWidget *parent, const char *name)
{
    auto *b = new QCheckBox(QStringLiteral("Takie same jak dla opłaty stałej"), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

TDanePlac::TDanePlac(QWidget *parent) : FormDialog(parent)
{
    setObjectName(QStringLiteral("DanePlac"));
    setWindowTitle(QStringLiteral("Dane placówki"));

    EdNazwa = edit(this, "EdNazwa", 40);
    EdUl = edit(this, "EdUl", 40);
    EdKod = edit(this, "EdKod", 6);
    EdMiejscowosc = edit(this, "EdMiejscowosc", 40);
    EdNip = edit(this, "EdNip", 15);
    EdTel = edit(this, "EdTel", 20);
    EdFax = edit(this, "EdFax", 20);
    EdNazwaP = edit(this, "EdNazwaP", 40);
    EdUlP = edit(this, "EdUlP", 40);
    EdKodP = edit(this, "EdKodP", 6);
    EdMiejscowoscP = edit(this, "EdMiejscowoscP", 40);
    EdBank = edit(this, "EdBank", 50);
    EdNrB = edit(this, "EdNrB", 50);
    Edit4 = edit(this, "Edit4", 50);
    Edit5 = edit(this, "Edit5", 50);
    Edit10 = edit(this, "Edit10", 50);
    Edit11 = edit(this, "Edit11", 50);
    chWjakSP = sameBox(this, "chWjakSP");
    chZDjakSP = sameBox(this, "chZDjakSP");
    GroupDodatkoweP = new QGroupBox(this);

    EdNazwaZ = edit(this, "EdNazwaZ", 40);
    EdUlZ = edit(this, "EdUlZ", 40);
    EdKodZ = edit(this, "EdKodZ", 6);
    EdMiejscowoscZ = edit(this, "EdMiejscowoscZ", 40);
    EdNipZ = edit(this, "EdNipZ", 15);
    EdTelZ = edit(this, "EdTelZ", 20);
    EdFaxZ = edit(this, "EdFaxZ", 20);
    EdNazwaZP = edit(this, "EdNazwaZP", 40);
    EdUlZP = edit(this, "EdUlZP", 40);
    EdKodZP = edit(this, "EdKodZP", 6);
    EdMiejscowoscZP = edit(this, "EdMiejscowoscZP", 40);
    EdBankZP = edit(this, "EdBankZP", 50);
    EdNrBZP = edit(this, "EdNrBZP", 50);
    Edit16 = edit(this, "Edit16", 50);
    Edit17 = edit(this, "Edit17", 50);
    Edit22 = edit(this, "Edit22", 50);
    Edit23 = edit(this, "Edit23", 50);
    chWjakSZ = sameBox(this, "chWjakSZ");
    chZDjakSZ = sameBox(this, "chZDjakSZ");
    GroupDodatkoweZ = new QGroupBox(this);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The order follows PageEdits: after the fixed-fee account come the meals bank and number
    // (Edit16, Edit17), then those of the activities (Edit22, Edit23).
    TabZlobek = buildPage(PageControl1, {EdNazwaZ, EdUlZ, EdKodZ, EdMiejscowoscZ, EdNipZ, EdTelZ, EdFaxZ,
                                         EdNazwaZP, EdUlZP, EdKodZP, EdMiejscowoscZP, EdBankZP, EdNrBZP, Edit16,
                                         Edit17, Edit22, Edit23, chWjakSZ, chZDjakSZ, GroupDodatkoweZ});
    TabPrzedszkole = buildPage(PageControl1, {EdNazwa, EdUl, EdKod, EdMiejscowosc, EdNip, EdTel, EdFax, EdNazwaP,
                                              EdUlP, EdKodP, EdMiejscowoscP, EdBank, EdNrB, Edit4, Edit5, Edit10,
                                              Edit11, chWjakSP, chZDjakSP, GroupDodatkoweP});
    // Type 2 gets tab index 0 and type 1 index 1, so tab positions don't match type numbers. Other
    // methods therefore find a tab by its widget, not by a number.
    PageControl1->addTab(TabZlobek, QStringLiteral("Żłobek"));
    PageControl1->addTab(TabPrzedszkole, QStringLiteral("Przedszkole"));

    ZapiszBut = makeButton(QStringLiteral("ZapiszBut"), QStringLiteral("Zapisz"));
    ZamknijBut = makeButton(QStringLiteral("ZamknijBut"), QStringLiteral("Zamknij"));
    makeDefaultButton(ZapiszBut);
    QHBoxLayout *buttons = buttonRow({}, {ZapiszBut, ZamknijBut});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);

    // Both boxes of a page copy from the same fixed-fee account: EdBank and EdNrB for type 1,
    // EdBankZP and EdNrBZP for type 2. A pair must not mix edits of the two pages, or one
    // institution's account would be copied into the other's.
    m_same = {{chWjakSP, Edit4, Edit5, EdBank, EdNrB},
              {chZDjakSP, Edit10, Edit11, EdBank, EdNrB},
              {chWjakSZ, Edit16, Edit17, EdBankZP, EdNrBZP},
              {chZDjakSZ, Edit22, Edit23, EdBankZP, EdNrBZP}};
    for (const SameAccount &pair : m_same) {
        // toggled: a change from code runs the handler too, as the user's click does.
        connect(pair.box, &QCheckBox::toggled, this, [this, pair] { sameAccountClick(pair); });
        // Lets eventFilter see mouse presses in the two edits; QLineEdit has no clicked signal of
        // its own to connect to.
        pair.bank->installEventFilter(this);
        pair.number->installEventFilter(this);
    }

    connect(ZapiszBut, &QPushButton::clicked, this, [this] { ZapiszButClick(); });
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
}

// The single mapping between columns and edits. A column added here is both loaded and saved; one
// left out is never shown, and a save carries its loaded value along. The last flag affects
// display only: the four meals and activities account columns are shown with their outer spaces,
// the others trimmed.
QList<TDanePlac::Field> TDanePlac::fields() const
{
    return {
        {&InstitutionRow::NAZWA, EdNazwa, EdNazwaZ, true},
        {&InstitutionRow::UL, EdUl, EdUlZ, true},
        {&InstitutionRow::KOD, EdKod, EdKodZ, true},
        {&InstitutionRow::MIEJSCOWOSC, EdMiejscowosc, EdMiejscowoscZ, true},
        {&InstitutionRow::NIP, EdNip, EdNipZ, true},
        {&InstitutionRow::TEL, EdTel, EdTelZ, true},
        {&InstitutionRow::FAX, EdFax, EdFaxZ, true},
        {&InstitutionRow::NAZWAP, EdNazwaP, EdNazwaZP, true},
        {&InstitutionRow::ULP, EdUlP, EdUlZP, true},
        {&InstitutionRow::KODP, EdKodP, EdKodZP, true},
        {&InstitutionRow::MIEJSCOWOSCP, EdMiejscowoscP, EdMiejscowoscZP, true},
        {&InstitutionRow::BANK, EdBank, EdBankZP, true},
        {&InstitutionRow::NRB, EdNrB, EdNrBZP, true},
        {&InstitutionRow::BANKZ, Edit4, Edit16, false},
        {&InstitutionRow::NRBZ, Edit5, Edit17, false},
        {&InstitutionRow::BANKD, Edit10, Edit22, false},
        {&InstitutionRow::NRBD, Edit11, Edit23, false},
    };
}


void TDanePlac::FormShow()
{
    Main->dialogOpen = 1;
    // The page opened first follows the program's default group type; both pages are filled below
    // in either case.
    if (Main->defaultGroupType == code(GroupType::Kindergarten)) {
        PageControl1->setCurrentWidget(TabPrzedszkole);
        EdNazwa->setFocus();
    } else {
        PageControl1->setCurrentWidget(TabZlobek);
        EdNazwaZ->setFocus();
    }
    keepAccountText = 0;
    PageControl1->setTabText(PageControl1->indexOf(TabZlobek), Main->groupTypeCaption(2));

    // The boxes keep their state; the stored texts are shown whatever it is.
    const QList<Field> all = fields();
    for (int type = 1; type <= 2; ++type) {
        // The loaded rows are kept untouched, not just shown, since the save needs them as the
        // "before" state for its comparison.
        m_loaded[type - 1] = DB->data().settings().institutionsOfType(type);
        // With no stored row, value(0) gives a default-constructed row instead of failing, so the
        // page can still be displayed.
        const InstitutionRow shown = m_loaded[type - 1].value(0);
        for (const Field &f : all) {
            // Type 1 takes the first edit of the mapping and type 2 the second; m_loaded is
            // indexed by type - 1, so type 2 sits at index 1.
            QLineEdit *e = type == 1 ? f.type1 : f.type2;
            const QString &text = shown.*f.column;
            e->setText(f.trimmed ? text.trimmed() : text);
        }
    }
    const QString activities = Main->parentsCouncil ? QStringLiteral("Dane do przelewu - rada rodziców")
                                                    : QStringLiteral("Dane do przelewu - zajęcia dodatkowe");
    GroupDodatkoweP->setTitle(activities);
    GroupDodatkoweZ->setTitle(activities);
}

// Ticking copies the fixed-fee account as it stands at that moment; unticking clears both edits,
// unless keepAccountText says the untick came from a click into one of them. The row holds only
// the texts, so a save reads the edits and not the box.
void TDanePlac::sameAccountClick(const SameAccount &pair)
{
    if (pair.box->isChecked()) {
        pair.bank->setText(pair.fixedBank->text());
        pair.number->setText(pair.fixedNumber->text());
    } else if (keepAccountText == 0) {
        pair.bank->clear();
        pair.number->clear();
    }
}

void TDanePlac::accountEditClick(QLineEdit *e)
{
    for (const SameAccount &pair : m_same) {
        if ((pair.bank == e || pair.number == e) && pair.box->isChecked()) {
            // setChecked(false) emits toggled at once and so runs sameAccountClick before
            // returning. The flag must be 1 during that call, or the account the user is about to
            // correct would be wiped. It goes back to 0 so that a later untick of the box clears
            // the edits again.
            keepAccountText = 1;
            pair.box->setChecked(false);
            keepAccountText = 0;
        }
    }
}

bool TDanePlac::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        if (auto *e = qobject_cast<QLineEdit *>(watched))
            accountEditClick(e);
    // The press is passed on, not consumed, so the edit still takes focus and places its cursor.
    return QDialog::eventFilter(watched, event);
}

void TDanePlac::ZapiszButClick()
{
    if (!checkTextBoxes(this))
        return;
    const QList<Field> all = fields();
    // Both types are written in one unit, so a conflict on type 2 also discards a change already
    // made to type 1.
    const bool saved = commitUnit([&] {
        SettingsData &settings = DB->data().settings();
        for (int type = 1; type <= 2; ++type)
            for (const InstitutionRow &loaded : m_loaded[type - 1]) {
                // Starts from the loaded row, so columns that fields() doesn't map, such as the
                // key, keep their values.
                InstitutionRow changed = loaded;
                for (const Field &f : all)
                    changed.*f.column = storedText((type == 1 ? f.type1 : f.type2)->text());
                // A false result means the row no longer matches what was loaded. Throwing leaves
                // the unit, so no later row is written.
                if (!settings.updateInstitution(loaded, changed))
                    throw ConcurrentChange();
            }
    });
    if (!saved)
        return; // both rows stay as they were; the user's texts stay on screen
    // Reset only after a successful save: after a failed one the window stays open and the flag
    // has to stay 1.
    Main->dialogOpen = 0;
    accept();
}

// Closes without writing; it exists to reset the flag that FormShow set before the base class
// closes the window.
void TDanePlac::ZamknijButClick()
{
    Main->dialogOpen = 0;
    FormDialog::ZamknijButClick();
}

