#pragma once
#include <QWidget>

class QPushButton;
struct RestoreResult;

// The window of Dearchiwizacja: one button that puts PAROVENTIS.GDB beside the
// program back from KOPIA/PAROVENTIS.GBK beside it, then tells how it went.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    QPushButton *LMDSpeedButton1;

    // Built afresh on every click from the program's folder.
    static QString backupPath();
    static QString databasePath();
    // The database as the main program names it: the path, or "server:path"
    // when stale.ini names a server.
    static QString databaseName();

public slots:
    void LMDSpeedButton1Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void report(const RestoreResult &result);
    bool m_restoring = false;
};

extern TForm1 *Form1;
