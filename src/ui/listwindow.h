#pragma once
#include "dbgrid.h"
#include "listsearch.h"

#include <QVariant>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class ListModel;

// What a window's name label shows while no person is shown.
QString nobodyName();

// Base of the register list windows (groups, children, employees): an MDI child
// opened maximised, closed only through "Zamknij" (Esc presses it), with
// - the search by a chosen column (`EdWg` "Szukaj wg", `EdSzukaj`), see ListSearch;
// - the archive box `CheckArch` "Archiwum" and the view captions: in the archive
//   view the archive button reads "Przywróć", the edit button "Pokaż" and the
//   new-row button is disabled;
// - the grid `SMDBGrid1` on the typed rows the window holds (listmodel.h),
//   read from its data module, whose current row is the selected row and
//   whose key is the row record's own;
// - the remembered row: a list that opens a card or a chooser for an existing
//   row remembers the row's key and, after the list has been reloaded, returns
//   to the row with that key (a row that is gone leaves the list where it is);
// - the busy flag: TMain.dialogOpen is set when the window is shown and cleared
//   by "Zamknij".
//
// A subclass builds its own controls with addButton / filterBar, gives the grid
// its list (setList), and implements FormShow and refreshList (the window's one
// way to read its rows again from its filters). Its handlers run inside
// guardDb, so a database error is shown and ends only that handler.
class TListWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TListWindow(QWidget *parent = nullptr);

    QComboBox *EdWg;
    QLineEdit *EdSzukaj;
    QCheckBox *CheckArch;
    DbGrid *SMDBGrid1;
    QPushButton *ZamknijBut;

    ListSearch &search() { return *m_search; }
    // The archive view is shown: the list holds the archived rows.
    bool archiveView() const { return m_archiveView; }

    // The key of the selected row, 0 on an empty list.
    int currentKey() const;

    void rememberRow();
    // Goes back to the remembered row if it is still listed and forgets it.
    void returnToRememberedRow();
    bool hasRememberedRow() const { return m_remembered.isValid(); }

    // "Zamknij": clears the busy flag and closes (and so frees) the window.
    virtual void ZamknijButClick();

protected:
    // Set-up each time the window is shown.
    virtual void FormShow() = 0;
    // Reads the list's rows again from the window's filters.
    virtual void refreshList() = 0;

    // The grid's list of typed rows.
    void setList(ListModel *list);

    // Controls are laid out as: filter bar (search, archive box and whatever the
    // subclass adds) over the grid, the buttons in a column on the right.
    QHBoxLayout *filterBar() const { return m_filterBar; }
    QPushButton *addButton(const QString &objectName, const QString &caption);
    // The bold name label `LDziecko` ("Imię i Nazwisko" until a row is clicked),
    // stretched over the rest of the filter bar.
    QLabel *addNameLabel();
    // Any other control of the button column, placed as addButton places buttons.
    void addSideWidget(QWidget *widget);

    // The view captions of the archive box; the buttons may be null.
    void setViewButtons(QPushButton *newButton, QPushButton *editButton, QPushButton *archiveButton);
    // Switches the view and its captions; the caller reads the list again.
    void showArchiveView(bool archive);

    // "Musisz wybrać pozycję." when key is 0 or less; gives whether key is usable.
    static bool requireRow(int key);
    // For lists that are chosen from, never typed into: a typed character is
    // refused with a beep and a message. True when the event was refused.
    static bool refuseTyping(QEvent *event);

    void showEvent(QShowEvent *event) override;
    void closeWindow();

private:
    ListSearch *m_search;
    QHBoxLayout *m_filterBar;
    QVBoxLayout *m_buttons;
    ListModel *m_list = nullptr;
    QVariant m_remembered;
    bool m_archiveView = false;
    bool m_formShown = false;
    QPushButton *m_newButton = nullptr;
    QPushButton *m_editButton = nullptr;
    QPushButton *m_archiveButton = nullptr;
};
