#pragma once
// Pieces the two daily summary windows share: the window frame and the pickers.

#include "core/modes.h"
#include "ui/yearbox.h"

#include <QList>
#include <QPair>
#include <QWidget>

struct GroupRow;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QPushButton;

// Which groups a day or hour summary offers to choose from: the active ones, or
// the archived ones while the register lists' archive switch was left on.
enum class ListedGroups { Active, Archived };

// An MDI child opened maximised without caption buttons; "Zamknij" (also Esc)
// closes and frees it. Showing it sets the busy flag, which its closing clears.
// FormShow runs once, when it is first shown; a database error there is shown
// and ends only that step. Its pickers: the group `EdGrupa` with "Wszyscy",
// the month `EdMiesiac` (nothing chosen at first), the year `EdRok` and the
// type boxes of `GroupBox1` "Rodzaj grupy", laid out in one bar.
class TDailySummaryWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TDailySummaryWindow(ListedGroups groups, QWidget *parent = nullptr);

    QComboBox *EdGrupa;
    QPushButton *WszyscyBut;
    QComboBox *EdMiesiac;
    YearBox *EdRok;
    QGroupBox *GroupBox1;
    QPushButton *ZamknijBut;

    void ZamknijButClick();

protected:
    virtual void FormShow() = 0;
    void showEvent(QShowEvent *event) override;

    // A type box of "Rodzaj grupy", in the order added.
    QCheckBox *addTypeBox(const char *name, const QString &caption);
    // "Grupa", "Wszyscy", "Miesiąc", "Rok" and the type boxes.
    QHBoxLayout *pickerBar();
    // Fills EdGrupa with the listed groups of the type (All: of both children's types).
    void loadGroups(GroupType type);

private:
    ListedGroups m_groups;
    bool m_formShown = false;
};

// The twelve month names "Styczeń" … "Grudzień" of the month lists.
QStringList summaryMonthNames();

// Fills a group list: an empty first entry (key 0, "every group"), then the
// groups' names; the empty entry is chosen.
void fillGroupList(QComboBox *box, const QList<GroupRow> &groups);
// The key of the chosen group, 0 for none.
qint64 chosenGroupId(const QComboBox *box);

// A list that is chosen from and never typed into: a typed character is
// refused with a beep and "Nie można tu nic wpisywać ręcznie, należy wybrać z
// listy.".
void refuseTyping(QComboBox *box);
