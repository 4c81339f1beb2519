#pragma once
#include "monthopening.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

// Shown while a month is charged: persons done of all and the person being
// charged. The main window keeps repainting, and a request to end the program
// is taken in between the run's reads; the user's input waits for the end.
class ChargeProgress : public QDialog, public RunProgress
{
    Q_OBJECT
public:
    explicit ChargeProgress(QWidget *parent = nullptr);

    void start(int persons) override;
    void person(int done, const QString &name) override;
    void pause() override;

    QLabel *LPostep;
    QLabel *LOsoba;
    QProgressBar *Pasek;

private:
    void repaintNow();
    QElapsedTimer m_sinceRepaint;
    QElapsedTimer m_sincePause;
    int m_persons = 0;
};
