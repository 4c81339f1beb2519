/*
 * Runs the dialog that copies the database to an archive file or restores it from one, with gbak
 * doing the work. Main->saveMode picks the direction; showing the dialog sets the captions and the
 * starting path, and the button for running takes chosenPath over into targetPath, which the
 * archive or restore step then uses. Both steps let go of the shared DB connection before gbak
 * touches the file, and report the outcome themselves. Main->dialogOpen is 1 from the showing
 * until one of the two closing handlers sets it to 0.
 */
#include "tsave.h"
#include "core/clock.h"
#include "core/messages.h"
#include "db/databasefiles.h"
#include "db/gbak.h"
#include "db/tdb.h"
#include "ui/tmainbase.h"
#include "ui/standarddialogs.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// Points at the first dialog made while none was registered; a second one doesn't replace it, and
// the destructor clears the pointer only for the dialog it points at.
TSave *Save = nullptr;

// The first copy of a day has no number: copy 1 gives BackUp, the day and .GBK, while copy 2 puts
// _2 before .GBK.
QString archiveFileName(const QDate &day, int copy)
{
    // ISO order: no locale can put a separator of paths into the name.
    const QString number = copy > 1 ? QStringLiteral("_%1").arg(copy) : QString();
    return QStringLiteral("BackUp") + day.toString(QStringLiteral("yyyy-MM-dd")) + number + QStringLiteral(".GBK");
}

namespace {

// The first name of the day's copies in `folder` that neither a copy nor a
// copy under way (its .part, maybe another workstation's) holds.
QString freeArchiveName(const QString &folder, const QDate &day)
{
    // Takes the first gap: if the plain name exists and _2 has only its .part, the answer is _3.
    // The name is found but not reserved, so another copy can still take it, which archiveDatabase
    // deals with when it renames.
    const QDir dir(folder);
    for (int copy = 1;; ++copy) {
        const QString name = dir.filePath(archiveFileName(day, copy));
        if (!QFileInfo::exists(name) && !QFileInfo::exists(name + QStringLiteral(".part")))
            return name;
    }
}

const QString kNotCopied = QStringLiteral("Nie skopiowano");

// A reason of nothing but white space counts as none, and the headline then stands alone.
void warnNotCopied(const QString &why)
{
    const QString reason = why.trimmed();
    showMessage(reason.isEmpty() ? kNotCopied : kNotCopied + QStringLiteral("\n\n") + reason,
                QStringLiteral("Ostrzeżenie"), MsgIcon::Warning);
}

// The user sees that gbak is at work while the program waits for it.
class BusyNotice
{
public:
    // A range of 0 to 0 shows a bar without an end, for gbak's progress is not known here. There
    // is no cancel button, and the minimum duration of 0 drops the usual delay. Pending events are
    // handled once at the end, so that the window can be painted before the program blocks.
    BusyNotice(QWidget *parent, const QString &text) : m_box(text, QString(), 0, 0, parent)
    {
        m_box.setWindowTitle(QStringLiteral("Paroventis"));
        m_box.setCancelButton(nullptr);
        m_box.setMinimumDuration(0);
        m_box.setWindowModality(Qt::ApplicationModal);
        m_box.show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::processEvents();
    }
    // Override cursors form a stack in Qt, so the one set in the constructor needs exactly one
    // restore. Being in the destructor, it happens on an early exit or an exception too.
    ~BusyNotice()
    {
        QApplication::restoreOverrideCursor();
        m_box.close();
    }

private:
    QProgressDialog m_box;
};

// gbak needs the file to itself: what is pending is committed, then the program
// lets go of the database. The next query attaches again.
void releaseDatabase()
{
    // The commit has to come before the detach, since there is no transaction left to commit once
    // the attachment is gone.
    if (DB->IBD.inTransaction())
        DB->commitWork();
    try {
        DB->IBD.detach();
    } catch (const DbError &) {
        // The attachment is dropped either way.
    }
}

// Why the archive copy failed, in a sentence of ours, with gbak's words below.
QString archiveFailureText(const GbakResult &result, const QString &folder)
{
    // When gbak never started or was killed, its output can't tell what was wrong with the folder,
    // so the result's own text goes out alone.
    if (!result.started || result.killed)
        return result.failureText();
    const QString where = QDir::toNativeSeparators(folder);
    QString what;
    // Each kind of trouble gets its own advice, because the user's way out differs: free some
    // space, pick another folder, or check that the folder exists.
    switch (backupTrouble(result)) {
    case BackupTrouble::NoSpace:
        what = QStringLiteral("Na dysku w katalogu %1 zabrakło miejsca na kopię bazy danych. Zwolnij miejsce na tym "
                              "dysku albo wybierz inny katalog i powtórz archiwizację.").arg(where);
        break;
    case BackupTrouble::NotWritable:
        what = QStringLiteral("W katalogu %1 nie można zapisywać (dysk tylko do odczytu albo brak uprawnień). "
                              "Wybierz inny katalog i powtórz archiwizację.").arg(where);
        break;
    case BackupTrouble::Other:
        what = QStringLiteral("Program gbak nie wykonał kopii bazy danych. Sprawdź, czy katalog %1 istnieje, "
                              "i powtórz archiwizację.").arg(where);
        break;
    }
    return what + QStringLiteral("\n\nKomunikat programu gbak:\n") + result.failureText();
}

// Turns the status of a restore into the text for the user; empty only stands for success in the
// first case, while other cases may pass on a detail as it came.
QString restoreFailureText(const RestoreResult &r)
{
    switch (r.status) {
    case RestoreStatus::Restored:
        return QString();
    case RestoreStatus::BackupMissing:
        return QStringLiteral("Nie ma pliku kopii zapasowej: %1").arg(r.detail);
    case RestoreStatus::GbakMissing:
        return r.detail.isEmpty() ? QStringLiteral("Nie znaleziono programu gbak.") : r.detail;
    case RestoreStatus::InUse:
        return QStringLiteral("Baza danych jest otwarta w innym programie lub na innym komputerze.");
    // These three bring a cause in plain words; the detail goes below it, and is left out with its
    // blank line when empty.
    case RestoreStatus::Interrupted:
    case RestoreStatus::NoSpace:
    case RestoreStatus::NotWritable:
        return r.detail.isEmpty() ? r.cause : r.cause + QStringLiteral("\n\n") + r.detail;
    // The user must learn where the previous database is kept, so the name of that file is added
    // to the detail.
    case RestoreStatus::SwapBroken:
        return r.detail + QStringLiteral("\nPoprzednia baza danych jest w pliku %1.").arg(r.keptFile);
    case RestoreStatus::RestoreFailed:
    case RestoreStatus::NotUsable:
    case RestoreStatus::SwapFailed:
        break;
    }
    return r.detail;
}

} // namespace

TSave::TSave(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Save"));
    // Asks for a title bar without a close button, so the dialog is left through its own buttons
    // or with Esc, which arrives in reject().
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    if (!Save)
        Save = this;

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Katalog = new QLineEdit(this);
    Katalog->setObjectName(QStringLiteral("Katalog"));
    Katalog->setMinimumWidth(360);
    SzukajBut = new QPushButton(QStringLiteral(">>"), this);
    SzukajBut->setObjectName(QStringLiteral("SzukajBut"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    ZatwierdzBut = new QPushButton(QStringLiteral("Wykonaj"), this);
    ZatwierdzBut->setObjectName(QStringLiteral("ZatwierdzBut"));
    WyjdzBut = new QPushButton(QStringLiteral("Wyjdź"), this);
    WyjdzBut->setObjectName(QStringLiteral("WyjdzBut"));
    // Enter never starts a copy or a restore, nor opens the folder picker.
    for (QPushButton *b : {SzukajBut, ZatwierdzBut, WyjdzBut})
        b->setAutoDefault(false);

    auto *path = new QHBoxLayout;
    path->addWidget(Katalog);
    path->addWidget(SzukajBut);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ZatwierdzBut);
    buttons->addWidget(WyjdzBut);
    auto *main = new QVBoxLayout(this);
    main->addWidget(Label1);
    main->addLayout(path);
    main->addWidget(Label2);
    main->addLayout(buttons);

    // The pickers are held in members and called through them by SzukajButClick. Both start in the
    // remembered folder and return an empty string when the user cancels.
    pickFolder = [](QWidget *parent) {
        const QString folder = QFileDialog::getExistingDirectory(parent, QStringLiteral("Wybierz katalog:"), pickerFolder());
        rememberPickedPath(folder);
        return folder;
    };
    pickFile = [](QWidget *parent) {
        const QString file = QFileDialog::getOpenFileName(parent, QString(), pickerFolder());
        rememberPickedPath(file);
        return file;
    };

    connect(SzukajBut, &QPushButton::clicked, this, &TSave::SzukajButClick);
    connect(ZatwierdzBut, &QPushButton::clicked, this, &TSave::ZatwierdzButClick);
    connect(WyjdzBut, &QPushButton::clicked, this, &TSave::WyjdzButClick);
}

// Read from Main at each call and not kept, so the mode must not change while the dialog is open:
// the captions would then belong to one action and the button would run the other.
bool TSave::restoreMode() const { return Main->saveMode == SaveMode::Restore; }

TSave::~TSave()
{
    if (Save == this)
        Save = nullptr;
}

// Spontaneous events come from the window system, for instance when a minimised window is
// restored. Running FormShow for them would throw away a path already picked or typed.
void TSave::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TSave::FormShow()
{
    Main->dialogOpen = 1;
    // Each showing starts again from the configured folder, so a path picked last time isn't
    // carried over.
    chosenPath = DB->archiveFolder;
    Katalog->setText(chosenPath);
    if (restoreMode()) {
        setWindowTitle(QStringLiteral("Wczytaj dane"));
        Label1->setText(QStringLiteral("Wczytaj kopię zapasową z katalogu :"));
        Label2->setText(QStringLiteral("Zostanie przywrócona baza z dnia podanego w nazwie katalogu"));
    } else {
        setWindowTitle(QStringLiteral("Kopiuj dane - szybka kopia"));
        Label1->setText(QStringLiteral("Utwórz kopię zapasową plików baz w katalogu :"));
        Label2->setText(QStringLiteral("W podanym katalogu zostanie zapisany plik kopii %1. Jeśli jest już tam kopia "
                                       "z tego dnia, nowa otrzyma kolejny numer (%2), a wcześniejsza pozostanie.")
                            .arg(archiveFileName(today()), archiveFileName(today(), 2)));
    }
    // The copy goes to the folder shown or picked with ">>", so it is not typed.
    Katalog->setReadOnly(!restoreMode());
    adjustSize(); // the captions of the mode, wrapped, fit
}

// A restore needs one file, an archive only a folder. A cancelled picker changes nothing, and
// otherwise chosenPath and the field are set together so that they agree.
void TSave::SzukajButClick()
{
    const QString picked = restoreMode() ? pickFile(this) : pickFolder(this);
    if (picked.isEmpty())
        return;
    chosenPath = QDir::toNativeSeparators(picked);
    Katalog->setText(chosenPath);
}

void TSave::ZatwierdzButClick()
{
    if (restoreMode()) {
        // In this mode the field can be edited, so its text counts and not the last pick. For an
        // archive the field is read-only and chosenPath is already right.
        chosenPath = Katalog->text();
        targetPath = chosenPath;
        restoreDatabase();
    } else {
        targetPath = chosenPath;
        archiveDatabase();
    }
    // The dialog closes whether the action worked or not; the user has been told by then, and the
    // results of the two calls are not used here.
    Main->dialogOpen = 0;
    accept();
}

void TSave::WyjdzButClick()
{
    Main->dialogOpen = 0;
    // The base class is named on purpose: a plain reject() would call TSave::reject, which comes
    // back here without end.
    QDialog::reject();
}

// Esc ends up in reject(), and going through the handler makes sure that dialogOpen is cleared on
// that way out too.
void TSave::reject() { WyjdzButClick(); }

// targetPath comes in as a folder and is turned into the full name of the archive file. True is
// returned only once the finished copy bears that name.
bool TSave::archiveDatabase()
{
    // The folder beside the program is made when it is missing; a folder the
    // user picked must exist.
    if (targetPath.trimmed().isEmpty())
        targetPath = defaultArchiveFolder();
    // Both paths are cleaned before they are compared, so that a trailing slash or another kind of
    // separator doesn't hide that they are the same folder.
    if (QDir::cleanPath(targetPath) == QDir::cleanPath(defaultArchiveFolder())
        && !QFileInfo::exists(targetPath)) {
        if (!QDir().mkpath(targetPath)) {
            warnNotCopied(QStringLiteral("Nie można utworzyć katalogu %1.").arg(QDir::toNativeSeparators(targetPath)));
            return false;
        }
        // Only a folder made just now is closed to other users; one that was there before keeps
        // its permissions.
        QFile::setPermissions(targetPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Kept apart because targetPath becomes a file name on the next line, while the folder is
    // needed again for a further name and for the failure text.
    const QString archiveFolder = QDir::cleanPath(targetPath);
    targetPath = freeArchiveName(archiveFolder, today());
    // gbak writes beside the target first, so a failed run never leaves a broken
    // file under the archive's name.
    const QString partial = targetPath + QStringLiteral(".part");
    // Declared outside the block, so that the result outlives the busy notice, which must be gone
    // before a message box opens.
    GbakResult result;
    {
        // The archive can also run without the dialog being shown; the notice then belongs to the
        // dialog's parent.
        BusyNotice busy(isVisible() ? this : parentWidget(), QStringLiteral("Trwa archiwizacja danych..."));
        const QString database = DB->IBD.databaseName();
        releaseDatabase();
        QFile::remove(partial);
        result = gbakBackup(database, partial);
    }
    QString error;
    if (result.ok()) {
        QFile part(partial);
        // Permissions are narrowed while the file is still a .part, so the archive never appears
        // under its final name with wider ones.
        restrictToOwner(partial);
        // Renaming never replaces a file: when another copy took the name
        // meanwhile, this one takes the next.
        while (!part.rename(targetPath)) {
            // A failed rename with the name still free has another cause, such as missing rights,
            // and trying again would loop for ever. If the name is taken, say the plain one, the
            // loop goes on with the next free one, such as _2.
            if (!QFileInfo::exists(targetPath)) {
                error = QDir::toNativeSeparators(targetPath) + QStringLiteral(": ") + part.errorString();
                break;
            }
            targetPath = freeArchiveName(archiveFolder, today());
        }
    } else {
        error = archiveFailureText(result, archiveFolder);
    }
    // Reached after a failed gbak run as well as a failed rename, so in both cases the partial
    // file is removed and doesn't block its name for later copies.
    if (!error.isEmpty()) {
        QFile::remove(partial);
        warnNotCopied(error);
        return false;
    }
    showMessage(QStringLiteral("Poprawnie zakończono archiwizację"), QStringLiteral("Informacja"),
                MsgIcon::Information);
    return true;
}

bool TSave::restoreDatabase()
{
    RestoreResult result;
    {
        BusyNotice busy(this, QStringLiteral("Trwa przywracanie danych..."));
        // The name is copied first because it is cleared two lines below, and safeRestore still
        // has to know which file to replace.
        const QString database = DB->IBD.databaseName();
        releaseDatabase();
        // While the file is being replaced the connection doesn't name it; DataModuleCreate sets
        // it up again afterwards.
        DB->IBD.setDatabaseName(QString());
        result = safeRestore(targetPath, database);
        // The connection points at the database again, restored or not.
        DB->DataModuleCreate();
    }
    // The notice has closed and the connection is set up again by now, so the message opens over a
    // program that can use its database settings.
    if (!result.ok()) {
        warnNotCopied(restoreFailureText(result));
        return false;
    }
    showMessage(QStringLiteral("Poprawnie zakończono przywracanie danych"), QStringLiteral("Informacja"),
                MsgIcon::Information);
    return true;
}
