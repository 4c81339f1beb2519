#pragma once
#include "departuredata.h"
#include "data/monthsdata.h"
#include "ui/cardwindow.h"
#include "ui/listmodel.h"
#include "ui/numberbox.h"
#include "ui/yearbox.h"

#include <memory>

class DbGrid;
class ListSearch;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Pracownicy odchodzący - odpisywanie": the final settlement of employees who
// leave. For one billing month of the employees it lists the departing
// employees (the working list of departures when the window is shown, the
// month's departing flags after a change of month, year or search), works out
// the clicked person's settlement and saves it as the departing charges row
// beside the regular one. The inputs recalculate only once a person's figures
// are loaded. Works on the employees only, so it is told nothing when opened.
class TOdpisP : public TCardWindow
{
    Q_OBJECT
public:
    explicit TOdpisP(QWidget *parent = nullptr);
    ~TOdpisP() override;

    int year = 0;
    int month = 0;     // 1..12, 0 when the employees have no month
    int saveMode = 0;  // 0 nobody chosen, 1 the save inserts the departing row, 2 it updates it
    qint32 rowBookmark = 0;

    // Tool bar and list.
    QComboBox *EdWg;
    QLineEdit *EdSzukaj;
    QComboBox *EdMiesiac;
    YearBox *EdRok;
    QLabel *LDziecko;
    DbGrid *SMDBGrid1;
    QTabWidget *PageControl1;
    // "Żywienie".
    QCheckBox *ChS1, *ChS2, *ChO, *ChP, *ChK;
    // "Obecność".
    QLabel *LMiesiacP;
    QLineEdit *EdLdni, *EdObdni, *EdNdni, *EdOdni, *EdOdlStala;
    // "Opł. stała".
    QLineEdit *EdStala, *EdProcentOp, *EdOplataSt, *EdOdlStalej, *EdInneZSt, *EdStalaKoniec;
    QLabel *Label20;
    // "Opł. żywienie".
    QLineEdit *EdPrzygPosilki, *EdProcentZyw, *EdZwolWyz, *EdKorektaPos, *EdOdlZywienie, *EdZObiad, *EdZAll,
        *EdZywienieKoniec;
    QLabel *LZywienie;
    // "Zaległości".
    QLineEdit *EdNiedopl, *EdDniZwl, *EdOdsetki, *EdNadpl;
    // The total and the buttons.
    QLabel *Label11;
    QLineEdit *EdRazem;
    QPushButton *ZapiszBut, *ZamknijBut, *WszyscyBut, *DodajBut, *UsunBut;

    void FormShow() override;
    void ZamknijButClick() override;
    void DodajButClick();
    void UsunButClick();
    void EdMiesiacChange();
    void EdRokChange();
    void SMDBGrid1CellClick();
    void ZapiszButClick();
    void resetDepartureForm();
    // Reads the list again as it was last chosen (the picker's return).
    void reopenList();

    // The settlement on screen, for the save and for tests.
    const DepartureSettlement &settlement() const { return m_settlement; }
    // Whether a person's figures are loaded, so that the inputs recalculate.
    bool figuresLoaded() const { return m_figuresLoaded; }

private:
    void buildPages();
    // The boxes the office types numbers into, each with the limit of its column
    // (the amounts two decimals, the dinner exemption the plan's four; the days
    // four, their fraction left out): as typed and at "Zapisz" alike.
    QList<NumberInput> inputs() const;
    // The month's departing employees; `searched`: only those the search box
    // finds (a change of month or year lists them all, whatever the box holds).
    void openMonthList(bool searched);
    void openList(const DepartureListFilter &filter);
    void calcDeparture();
    // Works out the settlement from the loaded month and the entries, and shows it.
    void recalculate();
    void showSettlement();
    void returnToBookmark();

    std::unique_ptr<DepartureData> m_data;
    ListSearch *m_search = nullptr;
    RowList<PersonNameRow> *m_persons;
    DepartureListFilter m_listFilter; // as the list was last read
    bool m_figuresLoaded = false;
    LoadedDeparture m_loaded;
    DepartureInput m_input;
    DepartureSettlement m_settlement;
    bool m_fillingYears = false;
};
