#pragma once
#include "data/monthsdata.h"

#include <QWidget>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The ten standing hourly rates of the fixed fee (STAWKI_GODZ rows 1 to 10 with
// month id 0): rates 1 to 5 are the bands of type 1, 6 to 10 those of type 2.
// Once any month has been opened with the hourly fee the rates are only shown.
// A modeless window created per use; it frees itself when it closes.
class TStawkiOpStal : public QWidget
{
    Q_OBJECT
public:
    explicit TStawkiOpStal(QWidget *parent = nullptr);

    QGroupBox *GroupPrzedszkole;
    QGroupBox *GroupZlobek;
    QLabel *rowLabel[10];
    QLineEdit *kw[10]; // kw1..kw10: the hourly amount
    QLineEdit *od[10]; // od1..od10: the start hour
    QLineEdit *do_[10]; // do1..do10: the end hour
    QPushButton *ZapiszBut;
    QPushButton *ZamknijBut;

    void FormShow();
    void ZapiszButClick();
    void ZamknijButClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_shown = false;
    // Each standing rate as the window loaded it; an empty one was missing.
    std::optional<HourlyRateRow> m_loaded[10];
};
