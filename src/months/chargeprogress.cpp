/*
 * Keeps a modal progress dialog alive while a long charge run holds the thread it is drawn on. The
 * run calls start once with the number of persons, then person after each of them and pause
 * between its reads; each lets Qt process pending events, without the user's input, at most about
 * every 50 ms.
 */
#include "chargeprogress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

ChargeProgress::ChargeProgress(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ChargeProgress"));
    setWindowTitle(QStringLiteral("Naliczanie należności"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    LPostep = new QLabel(this);
    LPostep->setObjectName(QStringLiteral("LPostep"));
    LOsoba = new QLabel(this);
    LOsoba->setObjectName(QStringLiteral("LOsoba"));
    Pasek = new QProgressBar(this);
    Pasek->setObjectName(QStringLiteral("Pasek"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LPostep);
    layout->addWidget(LOsoba);
    layout->addWidget(Pasek);
    setMinimumWidth(420);
}

void ChargeProgress::start(int persons)
{
    m_persons = persons;
    // QProgressBar shows a moving busy bar for the range 0 to 0, so a run of 0 persons gets the
    // range 0 to 1.
    Pasek->setRange(0, qMax(persons, 1));
    Pasek->setValue(0);
    LPostep->setText(QStringLiteral("Naliczono 0 z %1").arg(persons));
    LOsoba->clear();
    show();
    m_sinceRepaint.start();
    repaintNow();
}

void ChargeProgress::person(int done, const QString &name)
{
    // Repainting costs more than charging a person: about twenty times a second.
    if (done < m_persons && m_sinceRepaint.isValid() && m_sinceRepaint.elapsed() < 50)
        return;
    // The last call, with done equal to m_persons, gets here however little time has passed, so
    // the bar ends full.
    Pasek->setValue(done);
    LPostep->setText(QStringLiteral("Naliczono %1 z %2").arg(done).arg(m_persons));
    LOsoba->setText(name);
    repaintNow();
    m_sinceRepaint.restart();
}

void ChargeProgress::pause()
{
    // Often enough for the end of the program to come within a moment, seldom
    // enough to cost the run nothing.
    if (m_sincePause.isValid() && m_sincePause.elapsed() < 50)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // m_sincePause is first started here, so the first pause always processes events.
    m_sincePause.start();
}

void ChargeProgress::repaintNow()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
