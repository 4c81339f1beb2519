/*
 * Lets the user pick a bank report, imports it through BankImport and previews the resulting
 * report. A choice in the file dialog passes through OpenDialog1SelectionChange, which keeps the
 * name in m_dialogName and sets the labels and the "Wykonaj" button to match. LMDSpeedButton1Click
 * then copies that name to fileName, the one the import reads. Main->dialogOpen is 1 from the
 * first showing until the close event.
 */
#include "tmasowe.h"
#include "bankimport.h"

#include "core/bankfile.h"
#include "core/messages.h"
#include "data/datamodules.h"
#include "db/programfolder.h"
#include "db/tdb.h"
#include "ui/modal.h"
#include "ui/reportpreview.h"
#include "ui/tmainbase.h"

#include <QApplication>
#include <QElapsedTimer>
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

#include <algorithm>

namespace {
// The folder of the last chosen bank file in this run, else the program folder.
QString lastFolder;

QLabel *label(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// The bank's files come from file systems that ignore letter case, and only the
// file's own name counts: a folder such as C:\Temp holds "mp" too.
qsizetype nameStart(const QString &path)
{
    // lastIndexOf gives -1 without a separator, so a bare name starts at 0. In C:\Temp\a.csv the
    // last backslash is at 7 and the name starts at 8.
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
}

qsizetype markAt(const QString &path)
{
    // The index counts from the start of the whole path, not of the name, so callers can pass it
    // straight to mid(). It is -1 when the name has no "MP".
    return path.indexOf(QLatin1String("MP"), nameStart(path), Qt::CaseInsensitive);
}
} // namespace

bool isBankFileName(const QString &path)
{
    return path.indexOf(QLatin1String("CSV"), nameStart(path), Qt::CaseInsensitive) >= 0;
}

QString massFileLabel(const QString &fileName)
{
    const qsizetype at = markAt(fileName);
    // "MP1234567890.csv" gives "MP1234567890". A name that ends sooner gives a shorter label.
    return at < 0 ? QString() : fileName.mid(at, 12);
}

QString massFileMark(const QString &fileName)
{
    const qsizetype at = markAt(fileName);
    // The 2 steps over "MP" itself: "MP1234567890.csv" gives "123456".
    return at < 0 ? QString() : fileName.mid(at + 2, 6);
}

// With only the title hint the title bar has no close button, so ZamknijBut is the visible way
// out.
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
    LPrzyczyna = label(this, QStringLiteral("LPrzyczyna"),
                       QStringLiteral("Nie można zaimportować tego pliku: jego nazwa nie zawiera „CSV” "
                                      "(bank zapisuje raport w pliku *.csv)."));
    LPrzyczyna->setWordWrap(true);
    // These stay hidden until a file is chosen; OpenDialog1SelectionChange then decides which of
    // them show.
    for (QLabel *l : {LMDSimpleLabel5, LMDSimpleLabel7, LMDSimpleLabel6, LPrzyczyna})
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
    // This fires while the user moves through the dialog's list, so the labels follow the
    // highlighted file before anything is accepted. fileName is not touched here.
    connect(OpenDialog1, &QFileDialog::currentChanged, this, [this](const QString &name) {
        OpenDialog1SelectionChange(name);
    });

    // The three labels read as one sentence, with the file's label in the middle, hence 5, 7, 6.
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
    layout->addWidget(LPrzyczyna);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // The window's design height leaves room for the reason under the file name.
    setMinimumHeight(233);

    connect(LMDSpeedButton1, &QPushButton::clicked, this, [this] { LMDSpeedButton1Click(); });
    connect(LMDButton1, &QPushButton::clicked, this, [this] { LMDButton1Click(); });
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
}

// Spontaneous events come from the window system, for example on restoring a minimised window.
// Together with m_shown the test makes FormShow run once per instance, so a window the user has
// moved is not centred again.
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
    // Subtracting the window's own centre turns the screen's centre into a top-left corner:
    // centres (959, 519) and (299, 116) give (660, 403).
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TMasowe::LMDSpeedButton1Click()
{
    // The office keeps its bank files in one place: start where the last one was.
    OpenDialog1->setDirectory(lastFolder.isEmpty() ? programFolder() : lastFolder);
    // A path typed into the dialog counts as one picked from its list; a cancel
    // keeps the file chosen before.
    const QString before = fileName;
    if (showModal(OpenDialog1) == QDialog::Accepted && !OpenDialog1->selectedFiles().isEmpty())
        OpenDialog1SelectionChange(OpenDialog1->selectedFiles().constFirst());
    else
        OpenDialog1SelectionChange(before);
    // Both branches above have just set m_dialogName, so the file to import agrees with the labels
    // and the button, also after a cancel.
    fileName = m_dialogName;
    if (!fileName.isEmpty())
        lastFolder = QFileInfo(fileName).absolutePath();
}

// An empty name hides the file row and the reason. A name without "CSV" shows the file and the
// reason, with "Wykonaj" disabled. A name with "CSV" shows the whole sentence and enables the
// button.
void TMasowe::OpenDialog1SelectionChange(const QString &name)
{
    m_dialogName = name;
    const bool chosen = !name.isEmpty();
    const bool bankFile = chosen && isBankFileName(name);
    const QString label = massFileLabel(name);
    // A bank file without "MP" in its name, such as raport.csv, has an empty label and is shown
    // under its full name.
    LMDSimpleLabel7->setText(bankFile && !label.isEmpty() ? label : QFileInfo(name).fileName());
    LMDSimpleLabel7->setVisible(chosen);
    LMDSimpleLabel5->setVisible(bankFile);
    LMDSimpleLabel6->setVisible(bankFile);
    LPrzyczyna->setVisible(chosen && !bankFile);
    LMDButton1->setEnabled(bankFile);
}

// Reads the chosen file, books it with a progress bar and previews the report. A file that cannot
// be opened ends in a message before anything is booked.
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
    const BankFileText content = readBankFile(file.readAll());
    // The content is already in memory, so the file need not stay open during the import.
    file.close();

    // The null button text leaves out the cancel button: the import is not meant to be stopped
    // halfway from here.
    QProgressDialog progress(QStringLiteral("Import płatności masowych..."), QString(), 0, content.lines.size(), this);
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    BankImport import(*DB, code(DB->data().settings().current().interestRounding));
    // The bar moves a few times a second: every move lets the window repaint,
    // which took longer than booking the lines in between.
    QElapsedTimer sinceMove;
    const BankImportOutcome outcome = import.run(content, massFileMark(fileName), [&](int done, int all) {
        // The first call finds the timer not started and draws. Later calls within 100 ms of the
        // last move are skipped, except the final one, so the bar still reaches the end. At 1 ms a
        // line, 2000 lines make about 20 moves instead of 2000.
        if (sinceMove.isValid() && sinceMove.elapsed() < 100 && done < all)
            return;
        sinceMove.start();
        // The total comes from the import and replaces the line count the dialog was created with.
        progress.setMaximum(all);
        progress.setValue(done);
        progress.setLabelText(QStringLiteral("Wiersz %1 z %2").arg(done).arg(all));
    });
    // Hides the dialog also when the import ended before the bar was full.
    progress.reset();
    if (!outcome.committed)
        return; // the import said why; nothing was booked
    // Kept in a member because lastReport() hands out a reference to it. A failed import returns
    // earlier and leaves the previous report in place.
    m_lastReport = buildMassReport(outcome.report);
    m_preview = showReportPreview(m_lastReport, this);
}

void TMasowe::ZamknijButClick()
{
    close();
}

// ZamknijButClick also ends up here through close(), so the flag is cleared in one place.
void TMasowe::closeEvent(QCloseEvent *event)
{
    Main->dialogOpen = 0;
    QWidget::closeEvent(event);
}
