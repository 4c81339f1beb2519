#pragma once
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// Archive copy and restore of the database with gbak. An archive copy is
// BackUp<year-month-day>.GBK in a chosen folder, a further copy of the same day
// BackUp<year-month-day>_2.GBK and so on, so no copy replaces another; a restore
// rebuilds the database from a chosen backup file without ever overwriting the
// live file in place.
class TSave : public QDialog
{
    Q_OBJECT
public:
    explicit TSave(QWidget *parent = nullptr);
    ~TSave() override;

    QString chosenPath; // the folder or file the dialog set
    QString targetPath; // the folder archiveDatabase writes into; becomes the file's name

    void FormShow();
    void SzukajButClick();
    void ZatwierdzButClick();
    void WyjdzButClick();

    // Writes the archive copy into targetPath, waits for gbak and tells the user
    // its outcome. Also run by the main window's close question.
    bool archiveDatabase();
    // Puts the database back from the backup file in targetPath and tells the user.
    bool restoreDatabase();

    // The folder picker and the open-file dialog of ">>"; an empty result is a cancel.
    std::function<QString(QWidget *parent)> pickFolder;
    std::function<QString(QWidget *parent)> pickFile;

    QLabel *Label1, *Label2;
    QLineEdit *Katalog;
    QPushButton *SzukajBut, *ZatwierdzBut, *WyjdzBut;

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    bool restoreMode() const;
};

extern TSave *Save;

// The archive file's name for a day: BackUp2026-12-17.GBK for its first copy,
// BackUp2026-12-17_2.GBK for the second, …
QString archiveFileName(const QDate &day, int copy = 1);
