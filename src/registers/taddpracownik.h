#pragma once
#include "data/personsdata.h"
#include "ui/cardinput.h"
#include "ui/cardwindow.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The employee card: names, remarks and debtor id of the person, and the
// standing meal plan. Opened by the employees list for a new or an existing
// employee (its key), read-only in the archive view; the plan is locked
// once the employee stands in any month.
class TAddPracownik : public TCardWindow
{
    Q_OBJECT
public:
    explicit TAddPracownik(const CardInput &input, QWidget *parent = nullptr);

    QLineEdit *EdImie;
    QLineEdit *EdImie2;
    QLineEdit *EdNazwisko;
    QLineEdit *EdDluznik;
    QPlainTextEdit *EdUwagid;
    QCheckBox *ChS1;
    QCheckBox *ChS2;
    QCheckBox *ChO;
    QCheckBox *ChP;
    QCheckBox *ChK;
    QLineEdit *EdProcentZyw;
    QLineEdit *EdZwolWyz;
    QLineEdit *EdProcentOp;
    QLineEdit *EdZObiad;
    QLineEdit *EdZAll;
    QPushButton *ZapiszBut;
    QPushButton *ZamknijBut;

    void FormShow() override;
    void ZapiszButClick();
    void ZamknijButClick() override;

    // The ten controls of the meal and fee plan.
    QList<QWidget *> planControls() const;

signals:
    // The card closes, after saving the employee with this key or without saving (0).
    void closed(qint64 savedKey);

private:
    bool checksPass();
    PersonRow personFromControls(PersonRow row) const;
    StandingPlanRow planFromControls(StandingPlanRow row) const;
    void backToList(qint64 savedKey);

    // The employee and mode the card was opened for.
    const EditMode m_editMode;
    const qint64 m_id;
    const bool m_readOnly;
    // The rows as loaded: a save changes them only while nobody else has.
    std::optional<PersonRow> m_loadedPerson;
    std::optional<StandingPlanRow> m_loadedPlan;
};
