#pragma once
#include "journalframe.h"
#include "data/attendancedata.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The monthly-totals journal of the group types whose absence entry mode is
// not "Wg kalendarza": per person and month the absent days, the days deducted
// from meals and from the fixed fee and, for a type charged by the hour, the
// absent hours in each of the month's five bands; one OBECNOSCR row each.
class TKalendarzR : public TJournalFrame
{
    Q_OBJECT
public:
    explicit TKalendarzR(const JournalInput &input, QWidget *parent = nullptr);

    bool loading = false;

    QLineEdit *EdLdni;
    QLineEdit *EdObdni;
    QLineEdit *EdNdni;
    QCheckBox *checkWszystkie;
    QLineEdit *EdOdni;
    QLineEdit *EdOSDni;
    QLabel *Label3;
    QGroupBox *GroupBox5;
    QLabel *od[6], *do_[6], *kw[6]; // band i: from hour, to hour, rate (index 0 unused)
    QLineEdit *godz[6];             // absent hours in band i

    void fillHourBands();
    void loadMonthlyTotals(int month);
    void EdNdniChange();
    void checkWszystkieChange();
    void ZapiszButClick() override;

protected:
    int kind() const override { return 1; }
    bool refreshStep(bool opening) override;
    void loadPerson() override;
    void openingSetUp() override;

private:
    bool hourlyType() const;
    std::optional<MonthlyTotalsRow> m_loaded;
};

