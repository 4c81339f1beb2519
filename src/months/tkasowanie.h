#pragma once
#include "monthopening.h"
#include "ui/formdialog.h"
#include "ui/yearbox.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "Kasowanie miesiąca": deletes the latest billing month of the chosen group
// type with everything recorded for it, so that it can be opened again.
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

    void FormShow() override;
    void RadioClick();
    void KasujButClick();
    void ZamknijButClick() override;

private:
    void loadLatestMonth();
};

extern TKasowanie *Kasowanie;
