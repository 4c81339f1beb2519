#pragma once
#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
class Query;

// Base of the summary windows: an MDI child opened maximised without caption
// buttons, whose set-up runs when it is first shown (inside guardDb), and which
// "Zamknij" (also Esc) closes, clearing the busy flag TMain.dialogOpen.
class AccountingWindow : public QWidget
{
    Q_OBJECT
public:
    explicit AccountingWindow(QWidget *parent = nullptr);

    QPushButton *ZamknijBut;

    void ZamknijButClick();

protected:
    virtual void FormShow() = 0;

    // Ticks "Przedszkole" when TMain.defaultGroupType is 1, else the second box
    // (captioned for the school variant), and sets TMain.groupType to match.
    static void tickDefaultType(QCheckBox *kindergarten, QCheckBox *second);
    // The year box: the years given, then the year after the latest; its text
    // the latest year (0 when none), which is returned.
    static int fillYears(QComboBox *box, const QList<int> &years);
    // The group choice from the rows of `groups` (ID_GRUPA, NAZWA): an empty
    // first item for every group (key 0), chosen.
    static void fillGroups(QComboBox *box, Query *groups);
    void showEvent(QShowEvent *event) override;

private:
    bool m_formShown = false;
};
