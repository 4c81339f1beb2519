/*
 * Builds the contact box in code: a raised panel with one label for each line of text and the
 * version below, and the closing button under the panel. The constructor makes the widgets once,
 * and showing the box centres it on the primary screen.
 */
#include "tabout.h"
#include "version.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TAbout::TAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("Kontakt"));
    // Clears only the "?" hint of the title bar; the other window flags stay as QDialog set them.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *panel = new QVBoxLayout(Panel1);
    const QStringList lines = {
        QStringLiteral("<b>Paroventis Systemy Informatyczne</b>"),
        QStringLiteral("ul. Przykładowa 1, 00-001 Warszawa"),
        QStringLiteral("tel. 22 000 00 00, fax 22 000 00 01"),
        QStringLiteral("tel. kom. 600 000 000"),
        QStringLiteral("e-mail: biuro@paroventis.example"),
        QStringLiteral("www.paroventis.example"),
        QStringLiteral("Pomoc techniczna: 22 000 00 02 (dni robocze 8:00–16:00)"),
        QStringLiteral("Zapraszamy też do naszego serwisu www.e-przedszkole.example"),
    };
    for (const QString &text : lines) {
        auto *label = new QLabel(text, Panel1);
        // Lets the user mark a line with the mouse and copy it.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        panel->addWidget(label);
    }
    panel->addSpacing(8);
    auto *version = new QLabel(QStringLiteral("Paroventis   ") + programVersion(), Panel1);
    version->setObjectName(QStringLiteral("Label1"));
    panel->addWidget(version);

    SpeedButton4 = new QPushButton(QStringLiteral("Zamknij"), this);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton4->setDefault(true);
    connect(SpeedButton4, &QPushButton::clicked, this, &TAbout::SpeedButton4Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SpeedButton4);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addLayout(buttons);
    // Esc closes the box through QDialog::reject, as the button does.
}

void TAbout::SpeedButton4Click() { close(); }

void TAbout::showEvent(QShowEvent *event)
{
    // QDialog's own handler may place the box relative to its parent, so the move has to come
    // after it.
    QDialog::showEvent(event);
    // A 400 by 300 box on a 1920 by 1040 area starting at 0,0 goes to 959-199, 519-149, that is
    // 760, 370.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
