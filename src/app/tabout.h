#pragma once
#include <QDialog>

class QPushButton;
class QFrame;

// The contact box "Kontakt": the maker's contact data and the program's version.
class TAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TAbout(QWidget *parent = nullptr);

    QFrame *Panel1;
    QPushButton *SpeedButton4;

public slots:
    void SpeedButton4Click();

protected:
    void showEvent(QShowEvent *event) override;
};
