#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The server address dialog: shows this computer's name and address, stores the
// database server's name in stale.ini and points the connection at it at once.
class TSerwer : public QDialog
{
    Q_OBJECT
public:
    explicit TSerwer(QWidget *parent = nullptr);

    void FormShow();
    // True when the new server was reached; otherwise the user was told why and
    // the dialog stays open for another name.
    bool ZapiszButClick();
    void ZamknijButClick();

    QGroupBox *GroupBox3, *GroupBox2;
    QLabel *NazwaKompa, *Label20;
    QLineEdit *EdServer;
    QPushButton *ZapiszBut, *ZamknijBut;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
};

// The computer's name as the system gives it; empty when it cannot be read.
QString computerName();
// The computer's current network address (the first one that is not loopback).
QString computerAddress();
