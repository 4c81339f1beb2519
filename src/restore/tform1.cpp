/*
 * Restores the database at the press of one button and tells the user in Polish how it went. The
 * click handler takes the main program's lock file, gives the backup path and the database name to
 * safeRestore, and passes the RestoreResult to report, which picks one message box for it.
 * m_restoring links the click handler and closeEvent: while it is set, a second click does nothing
 * and the window refuses to close.
 */
#include "tform1.h"
#include "core/messages.h"
#include "db/gbak.h"
#include "db/inifile.h"
#include "db/programfolder.h"
#include "db/tdb.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLockFile>
#include <QPushButton>

TForm1 *Form1 = nullptr;

namespace {

// Stands in each failure message except the SwapBroken one, where the previous database is left
// under another file name. It holds UTF-8 bytes, hence the fromUtf8 in report.
const char *const kUnchanged = "Baza danych nie została zmieniona.";

QString withDetail(const QString &text, const QString &detail)
{
    return detail.isEmpty() ? text : text + QStringLiteral("\n\n") + detail;
}

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Dearchiwizacja"));
    setGeometry(346, 226, 290, 140);
    LMDSpeedButton1 = new QPushButton(QStringLiteral("Dearchiwizuj"), this);
    LMDSpeedButton1->setObjectName(QStringLiteral("LMDSpeedButton1"));
    LMDSpeedButton1->setGeometry(80, 32, 97, 33);
    connect(LMDSpeedButton1, &QPushButton::clicked, this, &TForm1::LMDSpeedButton1Click);
}

QString TForm1::backupPath()
{
    return QDir::toNativeSeparators(QDir(programFolder()).filePath(QStringLiteral("KOPIA/PAROVENTIS.GBK")));
}

QString TForm1::databasePath()
{
    return QDir::toNativeSeparators(QDir(programFolder()).filePath(QStringLiteral("PAROVENTIS.GDB")));
}

QString TForm1::databaseName()
{
    // Through the server that stale.ini names, as the main program connects: the
    // server then builds the file itself and can open it.
    const QString server =
        IniFile(TDB::settingsPath()).readString(QStringLiteral("SERWER"), QStringLiteral("S"), QString());
    return TDB::databaseNameFor(server);
}

void TForm1::LMDSpeedButton1Click()
{
    if (m_restoring)
        return;
    // Paroventis holds this lock while it runs, attached or not. Holding it here
    // keeps Paroventis from starting in the middle of the restore.
    QLockFile mainProgram(QDir(programFolder()).filePath(QStringLiteral("Paroventis.lock")));
    // Zero switches off the age test. By default QLockFile takes a lock older than 30 seconds for
    // a stale one, and Paroventis normally runs much longer than that.
    mainProgram.setStaleLockTime(0);
    // tryLock(0) does not wait. A lock held by another process is reported as InUse; after a
    // different error, such as no right to create the file, the restore goes on and its own result
    // decides the message.
    if (!mainProgram.tryLock(0) && mainProgram.error() == QLockFile::LockFailedError) {
        RestoreResult running;
        running.status = RestoreStatus::InUse;
        report(running);
        return;
    }
    m_restoring = true;
    LMDSpeedButton1->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // safeRestore blocks this thread, so the disabled button and the wait cursor have to be
    // painted now. User input is left out, which keeps clicks and keys from being handled in
    // between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const RestoreResult result = safeRestore(backupPath(), databaseName());

    // The lock, the cursor, the button and m_restoring are put back before report, whose message
    // box waits for the user. m_restoring must also be false before close(), or closeEvent would
    // ignore it.
    mainProgram.unlock();
    QApplication::restoreOverrideCursor();
    LMDSpeedButton1->setEnabled(true);
    m_restoring = false;
    report(result);
    // After a failure the window stays, so the user can put it right and try again.
    if (result.ok())
        close();
}

// Has one case for each outcome it knows and no default, so a status added without a case here
// would show the user nothing.
void TForm1::report(const RestoreResult &r)
{
    const QString unchanged = QString::fromUtf8(kUnchanged);
    const QString error = QStringLiteral("Błąd");
    switch (r.status) {
    case RestoreStatus::Restored:
        showMessage(QStringLiteral("Poprawnie zakończono przywracanie danych"),
                    QStringLiteral("Informacja"), MsgIcon::Information);
        break;
    case RestoreStatus::BackupMissing:
        // Both values go into a single arg call, which fills the markers in one pass. With two
        // calls, a "%2" inside the path itself would be taken for a marker.
        showMessage(QStringLiteral("Nie znaleziono pliku kopii zapasowej:\n%1\n\n%2")
                        .arg(backupPath(), unchanged),
                    QStringLiteral("Ostrzeżenie"), MsgIcon::Warning);
        break;
    case RestoreStatus::InUse:
        showMessage(QStringLiteral("Baza danych jest używana przez inny program (na przykład "
                                   "Paroventis).\nNależy go zamknąć i spróbować ponownie.\n\n")
                        + unchanged,
                    QStringLiteral("Ostrzeżenie"), MsgIcon::Warning);
        break;
    case RestoreStatus::GbakMissing:
        showMessage(withDetail(QStringLiteral("Nie można uruchomić programu gbak serwera "
                                              "Firebird.\n\n") + unchanged, r.detail),
                    error, MsgIcon::Error);
        break;
    // These three share a box because r.cause already carries the sentence that tells them apart.
    case RestoreStatus::Interrupted:
    case RestoreStatus::NoSpace:
    case RestoreStatus::NotWritable:
        showMessage(withDetail(r.cause + QStringLiteral("\n\n") + unchanged, r.detail), error, MsgIcon::Error);
        break;
    case RestoreStatus::RestoreFailed:
        showMessage(withDetail(QStringLiteral("Nie udało się odtworzyć danych z pliku:\n%1\n"
                                              "Plik może być uszkodzony lub nie być kopią "
                                              "zapasową bazy danych.\n\n%2")
                                   .arg(backupPath(), unchanged),
                               r.detail),
                    error, MsgIcon::Error);
        break;
    case RestoreStatus::NotUsable:
        showMessage(withDetail(QStringLiteral("Odtworzonej bazy danych nie można otworzyć.\n\n")
                                   + unchanged, r.detail),
                    error, MsgIcon::Error);
        break;
    case RestoreStatus::SwapFailed:
        showMessage(withDetail(QStringLiteral("Nie udało się zastąpić pliku bazy danych.\n\n")
                                   + unchanged, r.detail),
                    error, MsgIcon::Error);
        break;
    // Names r.keptFile, since the user needs that file to get the previous data back.
    case RestoreStatus::SwapBroken:
        showMessage(withDetail(QStringLiteral("Nie udało się zastąpić pliku bazy danych ani "
                                              "przywrócić poprzedniego.\nPoprzednia baza danych "
                                              "jest w pliku:\n%1").arg(r.keptFile), r.detail),
                    error, MsgIcon::Error);
        break;
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Closing while the restore starts would hide its outcome.
    if (m_restoring)
        event->ignore();
    else
        event->accept();
}
