#pragma once
#include "monthopening.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

// Shown while a month is charged: persons done of all and the person being
// charged. The main window keeps repainting; the user's input waits for the end.
class ChargeProgress : public QDialog, public RunProgress
{
    Q_OBJECT
public:
    explicit ChargeProgress(QWidget *parent = nullptr);

    void start(int persons) override;
    void person(int done, const QString &name) override;

    QLabel *LPostep;
    QLabel *LOsoba;
    QProgressBar *Pasek;

private:
    void repaintNow();
    QElapsedTimer m_sinceRepaint;
    int m_persons = 0;
};
