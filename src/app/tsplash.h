#pragma once
#include <QWidget>

class QProgressBar;

// The start-up picture with its progress bar; it exists only while the program
// creates its windows.
class TSplash : public QWidget
{
    Q_OBJECT
public:
    explicit TSplash(QWidget *parent = nullptr);

    QProgressBar *ProgressBar1;

protected:
    void paintEvent(QPaintEvent *event) override;
};
