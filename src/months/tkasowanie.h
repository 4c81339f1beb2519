#pragma once
#include "monthopening.h"
#include "core/modes.h"
#include "ui/formdialog.h"
#include "ui/yearbox.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "Kasowanie miesiąca": deletes the latest billing month of the chosen group
// type with everything recorded for it, so that it can be opened again. Made
// for each use.
class TKasowanie : public FormDialog
{
    Q_OBJECT
public:
    explicit TKasowanie(QWidget *parent = nullptr);

    QLabel *Label1, *Label2, *Label3;
    QGroupBox *RadioBox;
    QButtonGroup *Radio;
    QRadioButton *RadioPrzedszkole, *RadioZlobek, *RadioPracownicy;
    QComboBox *EdMiesiac;
    YearBox *EdRok;
    QPushButton *KasujBut;
    QPushButton *ZamknijBut;

    int year = 0;
    int month = 0;
    qint64 monthId = 0;
    // The type whose latest month is shown.
    GroupType groupType() const { return m_type; }

    void FormShow() override;
    void RadioClick();
    void KasujButClick();
    void ZamknijButClick() override;

private:
    void loadLatestMonth();
    GroupType m_type = GroupType::Kindergarten;
};
