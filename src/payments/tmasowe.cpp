#include "tmasowe.h"
#include "bankimport.h"

#include "core/messages.h"
#include "db/programfolder.h"
#include "db/tdb.h"
#include "ui/reportpreview.h"
#include "ui/tmainbase.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

TMasowe *Masowe = nullptr;

namespace {
// The folder of the last chosen bank file in this run, else the program folder.
QString lastFolder;

QLabel *label(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}
} // namespace

QString massFileLabel(const QString &fileName)
{
    const int at = fileName.indexOf(QLatin1String("MP"));
    return at < 0 ? QString() : fileName.mid(at, 12);
}

QString massFileMark(const QString &fileName)
{
    const int at = fileName.indexOf(QLatin1String("MP"));
    return at < 0 ? QString() : fileName.mid(at + 2, 6);
}

TMasowe::TMasowe(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Masowe"));
    setWindowTitle(QStringLiteral("Płatności masowe"));

    LMDSimpleLabel1 = label(this, QStringLiteral("LMDSimpleLabel1"),
                            QStringLiteral("Moduł płatności masowych pozwala w łatwy i szybki sposób"));
    LMDSimpleLabel2 = label(this, QStringLiteral("LMDSimpleLabel2"),
                            QStringLiteral("zaimportować do programu Paroventis informacje o wpłatach na konto "
                                           "bankowe placówki."));
    LMDSimpleLabel3 = label(this, QStringLiteral("LMDSimpleLabel3"),
                            QStringLiteral("Aby tego dokonać należy najpierw wskazać programowi"));
    LMDSimpleLabel4 = label(this, QStringLiteral("LMDSimpleLabel4"),
                            QStringLiteral("gdzie znajduje się plik *.csv generowany przez bank."));
    LMDSimpleLabel5 = label(this, QStringLiteral("LMDSimpleLabel5"), QStringLiteral("Aby zaimportować dane z pliku:"));
    LMDSimpleLabel7 = label(this, QStringLiteral("LMDSimpleLabel7"), QStringLiteral("nazwaPliku"));
    LMDSimpleLabel6 = label(this, QStringLiteral("LMDSimpleLabel6"), QStringLiteral(" kliknij przycisk \"Wykonaj\""));
    for (QLabel *l : {LMDSimpleLabel5, LMDSimpleLabel7, LMDSimpleLabel6})
        l->hide();

    LMDSpeedButton1 = new QPushButton(QStringLiteral("Wybierz plik"), this);
    LMDSpeedButton1->setObjectName(QStringLiteral("LMDSpeedButton1"));
    LMDButton1 = new QPushButton(QStringLiteral("Wykonaj"), this);
    LMDButton1->setObjectName(QStringLiteral("LMDButton1"));
    LMDButton1->setEnabled(false);
    ZamknijBut = new QPushButton(QStringLiteral("Wyjdź"), this);
    ZamknijBut->setObjectName(QStringLiteral("ZamknijBut"));

    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    connect(OpenDialog1, &QFileDialog::currentChanged, this, [this](const QString &name) {
        OpenDialog1SelectionChange(name);
    });

    auto *file = new QHBoxLayout;
    file->addWidget(LMDSimpleLabel5);
    file->addWidget(LMDSimpleLabel7);
    file->addWidget(LMDSimpleLabel6);
    file->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(LMDSpeedButton1);
    buttons->addStretch(1);
    buttons->addWidget(LMDButton1);
    buttons->addWidget(ZamknijBut);
    auto *layout = new QVBoxLayout(this);
    for (QLabel *l : {LMDSimpleLabel1, LMDSimpleLabel2, LMDSimpleLabel3, LMDSimpleLabel4})
        layout->addWidget(l);
    layout->addSpacing(8);
    layout->addLayout(file);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(LMDSpeedButton1, &QPushButton::clicked, this, [this] { LMDSpeedButton1Click(); });
    connect(LMDButton1, &QPushButton::clicked, this, [this] { LMDButton1Click(); });
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
}

TMasowe::~TMasowe()
{
    if (Masowe == this)
        Masowe = nullptr;
}

void TMasowe::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous() || m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TMasowe::FormShow()
{
    Main->dialogOpen = 1;
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TMasowe::LMDSpeedButton1Click()
{
    // The office keeps its bank files in one place: start where the last one was.
    OpenDialog1->setDirectory(lastFolder.isEmpty() ? programFolder() : lastFolder);
    if (OpenDialog1->exec() == QDialog::Accepted && !OpenDialog1->selectedFiles().isEmpty())
        OpenDialog1SelectionChange(OpenDialog1->selectedFiles().constFirst());
    // After a cancel the dialog keeps the name it had.
    fileName = m_dialogName;
    if (!fileName.isEmpty())
        lastFolder = QFileInfo(fileName).absolutePath();
}

void TMasowe::OpenDialog1SelectionChange(const QString &name)
{
    m_dialogName = name;
    if (!name.contains(QLatin1String("CSV")))
        return;
    for (QLabel *l : {LMDSimpleLabel5, LMDSimpleLabel6, LMDSimpleLabel7})
        l->show();
    LMDButton1->setEnabled(true);
    LMDSimpleLabel7->setText(massFileLabel(name));
}

void TMasowe::LMDButton1Click()
{
    QFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        showMessage(QStringLiteral("Nie można otworzyć pliku %1.\nSprawdź, czy plik istnieje i czy nie jest otwarty "
                                   "w innym programie.")
                        .arg(QDir::toNativeSeparators(fileName)),
                    QStringLiteral("Błąd"), MsgIcon::Error);
        return;
    }
    // The bank writes 8-bit text; the values read are digits, dates and ids.
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
    file.close();

    QProgressDialog progress(QStringLiteral("Import płatności masowych..."), QString(), 0, lines.size(), this);
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    BankImport import(*DB, Main->interestRounding);
    const BankImportOutcome outcome = import.run(lines, massFileMark(m_dialogName), [&](int done, int all) {
        progress.setMaximum(all);
        progress.setValue(done);
        progress.setLabelText(QStringLiteral("Wiersz %1 z %2").arg(done).arg(all));
    });
    progress.reset();
    if (!outcome.committed)
        return; // the import said why; nothing was booked
    m_lastReport = buildMassReport(outcome.report);
    m_preview = showReportPreview(m_lastReport, this);
}

void TMasowe::ZamknijButClick()
{
    Main->dialogOpen = 0;
    hide();
}

void TMasowe::closeEvent(QCloseEvent *event)
{
    Main->dialogOpen = 0;
    QWidget::closeEvent(event);
}
