#include "windows.h"
#include "tmain.h"

#include "admin/tsave.h"
#include "admin/tserwer.h"
#include "admin/tustawienia.h"
#include "charges/tnaliczanie.h"
#include "charges/todpisp.h"
#include "db/tdb.h"
#include "debts/interestsummary.h"
#include "months/tdzeinnik.h"
#include "months/tkalendarzr.h"
#include "payments/tmasowe.h"
#include "months/tkasowanie.h"
#include "months/tnowymiesiac.h"
#include "payments/taddplatnosc.h"
#include "payments/tplatnosci.h"
#include "payments/tplatnoscisumow.h"
#include "payments/tprzplatnosci.h"
#include "registers/tdaneplac.h"
#include "registers/tdodatkowe.h"
#include "registers/tdzieci.h"
#include "registers/tgrupy.h"
#include "registers/tpracownicy.h"
#include "registers/tstawkiopstal.h"
#include "registers/tzdodatkowe.h"
#include "summaries/tksiegowosc.h"
#include "summaries/tzestdodatkowe.h"
#include "summaries/tosobodni.h"
#include "summaries/tosobogodziny.h"
#include "summaries/tbiezacym.h"
#include "summaries/twybdzieci.h"
#include "ui/modal.h"
#include "ui/windowlinks.h"

#include <QCoreApplication>
#include <QPointer>

// Each subsystem adds its own includes and lines in its own section below.

namespace {

// The registers' dialogs that serve the whole run, made at their first opening
// and owned by the main window: the institution data, whose "Takie same" boxes
// carry over from one showing to the next, and the activity catalogue, which
// so opens as fast as a dialog made at start-up.
QPointer<TDanePlac> institution;
QPointer<TZDodatkowe> catalogue;

void showActivityCatalogue(GroupType type)
{
    if (!catalogue)
        catalogue = new TZDodatkowe(Main);
    catalogue->showFor(type);
}

void showSettings(SettingsScope scope)
{
    TUstawienia dialog(scope, Main);
    showModal(&dialog);
}

void showArchiveDialog(SaveMode mode)
{
    TSave dialog(mode, Main);
    showModal(&dialog);
}

} // namespace

void createStartupWindows()
{
    createMainWindow();
    createStartupDialogs();
}

void createMainWindow()
{
    // 1. The main window. It touches no database while it is built.
    new TMain;
}

void createStartupDialogs()
{
    // Every other dialog (registers, months, charges, summaries, administration,
    // the contact box) is made when it is opened.

    // 9. The data module: reads stale.ini and names the database; connects nothing.
    auto *db = new TDB(QCoreApplication::instance());
    DB = db;
    db->DataModuleCreate();

    // 10, payments: AddPlatnosc (TAddPlatnosc).
    AddPlatnosc = new TAddPlatnosc(Main);

    registerCommands(mainWindow());
}

void destroyStartupWindows()
{
    delete Main; // owns the dialogs created with it as parent
    delete DB;
}

void registerCommands(TMain *main)
{
    // Registers, each window made per use. Grupy1 (TGrupy), Dzieci1 (TDzieci),
    // Pracownicy1 (TPracownicy), MDI children; obek1 and Przedszkole1 (the catalogue
    // of the item's type, modal); Daneplacwki1 (the institution data, modal);
    // Stawkigodzinowe1 (TStawkiOpStal, modeless, freed when it closes).
    main->setCommand(QStringLiteral("Grupy1"), [] { Main->showAsMdiChild(new TGrupy); });
    for (const char *item : {"obek1", "Przedszkole1"})
        main->setCommand(QString::fromLatin1(item), [](const CommandInput &in) { showActivityCatalogue(in.type); });
    main->setCommand(QStringLiteral("Daneplacwki1"), [] {
        if (!institution)
            institution = new TDanePlac(Main);
        showModal(institution);
    });
    main->setCommand(QStringLiteral("Stawkigodzinowe1"), [] { (new TStawkiOpStal(Main))->show(); });
    main->setCommand(QStringLiteral("Dzieci1"), [] { Main->showAsMdiChild(new TDzieci); });
    main->setCommand(QStringLiteral("Pracownicy1"), [] { Main->showAsMdiChild(new TPracownicy); });
    // What the new-month and charge windows open of the registers.
    windowCommands().openActivityCatalogue = showActivityCatalogue;
    windowCommands().pickActivity = addActivityThroughPicker;

    // Arrears and interest. Naliczwszystkim1, Pokawydruk1.
    main->setCommand(QStringLiteral("Naliczwszystkim1"), [] { Naliczwszystkim1Click(); });
    main->setCommand(QStringLiteral("Pokawydruk1"), [] { Pokawydruk1Click(); });

    // Months and attendance, each window told the type its item gives. obek2,
    // Przedszkole2, Pracownicy2 (TNowyMiesiac); the journals, opened by the journal
    // items by the type's absence entry mode, with the months the item asks for:
    // Dzeinnik (TDzeinnik) and KalendarzR (TKalendarzR); Kasowaniemiesica1
    // (TKasowanie, modal).
    main->setCommand(QStringLiteral("Dzeinnik"), [](const CommandInput &in) {
        Main->showAsMdiChild(new TDzeinnik({in.type, in.journal}));
    });
    main->setCommand(QStringLiteral("KalendarzR"), [](const CommandInput &in) {
        Main->showAsMdiChild(new TKalendarzR({in.type, in.journal}));
    });
    for (const char *item : {"obek2", "Przedszkole2", "Pracownicy2"})
        main->setCommand(QString::fromLatin1(item),
                         [](const CommandInput &in) { Main->showAsMdiChild(new TNowyMiesiac(in.type)); });
    main->setCommand(QStringLiteral("Kasowaniemiesica1"), [] {
        TKasowanie deletion(Main);
        showModal(&deletion);
    });

    // Charges. Dzieci4, Pracownicy5, Dzieci5 (TNaliczanie in the item's mode);
    // Pracownicy6 (TOdpisP), each window made per use.
    main->setCommand(QStringLiteral("Dzieci4"),
                     [] { Main->showAsMdiChild(new TNaliczanie(ChargeMode::Children)); });
    main->setCommand(QStringLiteral("Pracownicy5"),
                     [] { Main->showAsMdiChild(new TNaliczanie(ChargeMode::Employees)); });
    main->setCommand(QStringLiteral("Dzieci5"),
                     [] { Main->showAsMdiChild(new TNaliczanie(ChargeMode::LeavingChildren)); });
    main->setCommand(QStringLiteral("Pracownicy6"), [] { Main->showAsMdiChild(new TOdpisP); });

    // Payments. Rejestracja1 (TPlatnosci), Przegldanie1 (TPrzPlatnosci),
    // Sumowanie1 (TPlatnosciSumow), Masowe1 (TMasowe, modeless, a new one each time, freed when it closes).
    main->setCommand(QStringLiteral("Rejestracja1"), [] { Main->showAsMdiChild(new TPlatnosci); });
    main->setCommand(QStringLiteral("Przegldanie1"), [] { Main->showAsMdiChild(new TPrzPlatnosci); });
    main->setCommand(QStringLiteral("Sumowanie1"), [] { Main->showAsMdiChild(new TPlatnosciSumow); });
    main->setCommand(QStringLiteral("Masowe1"), [] {
        auto *window = new TMasowe(Main);
        window->setAttribute(Qt::WA_DeleteOnClose); // a new one each time: the closed one goes
        window->show();
    });

    // Summaries, each window made per use: Biezacymiesiac1 (TBiezacyM), Doksigowo1
    // (TKsiegowosc), Osobodni1 (TOsobodni), Opatyd1 (TZestDodatkowe), Osobogodziny1
    // (TOsobogodziny), MDI children; Rozliczeniedziecka1 (TWybDzieci, modal, which
    // opens the picked person's TRozliczenieD). The day and hour summaries list
    // the groups of the register lists' archive view as it was left.
    main->setCommand(QStringLiteral("Doksigowo1"), [] { Main->showAsMdiChild(new TKsiegowosc); });
    main->setCommand(QStringLiteral("Opatyd1"), [] { Main->showAsMdiChild(new TZestDodatkowe); });
    const auto listedGroups = [] { return Main->archiveView == 1 ? ListedGroups::Archived : ListedGroups::Active; };
    main->setCommand(QStringLiteral("Osobodni1"),
                     [listedGroups] { Main->showAsMdiChild(new TOsobodni(listedGroups())); });
    main->setCommand(QStringLiteral("Osobogodziny1"),
                     [listedGroups] { Main->showAsMdiChild(new TOsobogodziny(listedGroups())); });
    main->setCommand(QStringLiteral("Biezacymiesiac1"), [] { Main->showAsMdiChild(new TBiezacyM); });
    main->setCommand(QStringLiteral("Rozliczeniedziecka1"), [] {
        TWybDzieci picker(Main);
        showModal(&picker);
    });

    // Administration, each dialog made per use and told what it does:
    // Przedszkole3 and Pracownicy7 (the settings of the children or of the
    // employees), Kopiujdane1 and Wczytajdane1 (an archive copy or a restore),
    // Adresserwera1 (the server address); all modal.
    main->setCommand(QStringLiteral("Przedszkole3"), [] { showSettings(SettingsScope::Children); });
    main->setCommand(QStringLiteral("Pracownicy7"), [] { showSettings(SettingsScope::Employees); });
    main->setCommand(QStringLiteral("Kopiujdane1"), [] { showArchiveDialog(SaveMode::Copy); });
    main->setCommand(QStringLiteral("Wczytajdane1"), [] { showArchiveDialog(SaveMode::Restore); });
    main->setCommand(QStringLiteral("Adresserwera1"), [] {
        TSerwer dialog(Main);
        showModal(&dialog);
    });
    // The copy offered when the program closes.
    main->setCommand(QStringLiteral("archiveDatabase"), [] {
        TSave copy(SaveMode::Copy, Main);
        copy.targetPath = DB->archiveFolder;
        copy.archiveDatabase();
    });
}
