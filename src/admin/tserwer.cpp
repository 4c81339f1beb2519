/*
 * Shows the machine's own name and address and lets the user move the program to another database
 * server. FormShow fills the fields on each real show. Saving tries the entered server on a
 * throwaway connection, then moves the shared connection in DB, and only after that records the
 * name in memory and in the ini file. Main->dialogOpen is 1 while the dialog is up, and each way
 * of leaving it sets it back to 0.
 */
#include "tserwer.h"
#include "core/messages.h"
#include "db/dberrortext.h"
#include "db/inifile.h"
#include "db/tdb.h"
#include "ui/tmainbase.h"
#include "ui/windowfinish.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPushButton>
#include <QVBoxLayout>

QString computerName() { return QHostInfo::localHostName(); }

QString computerAddress()
{
    QString loopback;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        if (!(iface.flags() & QNetworkInterface::IsUp))
            continue;
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            const QHostAddress a = entry.ip();
            if (a.protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            if (a.isLoopback()) {
                loopback = a.toString();
                continue;
            }
            return a.toString();
        }
    }
    return loopback;
}

TSerwer::TSerwer(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Serwer"));
    setWindowTitle(QStringLiteral("Serwer"));

    GroupBox3 = new QGroupBox(QStringLiteral("LOKALNY"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    NazwaKompa = new QLabel(GroupBox3);
    NazwaKompa->setObjectName(QStringLiteral("NazwaKompa"));
    Label20 = new QLabel(GroupBox3);
    Label20->setObjectName(QStringLiteral("Label20"));
    auto *local = new QFormLayout(GroupBox3);
    local->addRow(QStringLiteral("Nazwa komputera"), NazwaKompa);
    local->addRow(QStringLiteral("Adres komputera"), Label20);

    GroupBox2 = new QGroupBox(QStringLiteral("SERWER"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    EdServer = new QLineEdit(GroupBox2);
    EdServer->setObjectName(QStringLiteral("EdServer"));
    auto *server = new QVBoxLayout(GroupBox2);
    server->addWidget(new QLabel(QStringLiteral("Należy wpisać adres lub nazwę serwera:"), GroupBox2));
    server->addWidget(new QLabel(QStringLiteral("np. 192.168.0.1  lub  sekretariat"), GroupBox2));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Adres"), GroupBox2));
    row->addWidget(EdServer);
    server->addLayout(row);

    ZapiszBut = new QPushButton(QStringLiteral("Zapisz"), this);
    ZapiszBut->setObjectName(QStringLiteral("ZapiszBut"));
    ZamknijBut = new QPushButton(QStringLiteral("Zamknij"), this);
    ZamknijBut->setObjectName(QStringLiteral("ZamknijBut"));
    makeDefaultButton(ZapiszBut);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ZapiszBut);
    buttons->addWidget(ZamknijBut);

    auto *main = new QVBoxLayout(this);
    main->addWidget(GroupBox3);
    main->addWidget(GroupBox2);
    main->addLayout(buttons);

    connect(ZapiszBut, &QPushButton::clicked, this, [this] { ZapiszButClick(); });
    connect(ZamknijBut, &QPushButton::clicked, this, &TSerwer::ZamknijButClick);
}

void TSerwer::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Filling the fields then would wipe out a name the user is still typing.
    if (!event->spontaneous())
        FormShow();
}

void TSerwer::FormShow()
{
    Main->dialogOpen = 1;
    Label20->setText(computerAddress());
    NazwaKompa->setText(computerName());
    const IniFile ini(TDB::settingsPath());
    // The field starts from the stored name, so it is empty when the ini file has no such key.
    EdServer->setText(ini.readString(QStringLiteral("SERWER"), QStringLiteral("S"), QString()));
}

// The order matters: nothing of the live connection is touched until the probe has succeeded, and
// neither serverName nor the ini file changes until the live connection is attached to the new
// database. A return of false leaves the dialog open.
bool TSerwer::ZapiszButClick()
{
    const QString name = EdServer->text();
    if (name.isEmpty()) {
        showMessage(QStringLiteral("Uwaga to pole nie może pozostać puste. Jeżeli używasz tylko wersji "
                                   "lokalnej tego programu to wpisz localhost. Jeżeli używasz wersji "
                                   "sieciowej tego programu to wpisz nazwę lub adres komputera, który "
                                   "jest serwerem."),
                    QStringLiteral("Błąd"));
        return false;
    }
    // The new server is tried on a connection of its own first: a name that
    // cannot be reached is not stored, and the connection in use stays as it is.
    const QString database = TDB::databaseNameFor(name);
    try {
        Connection probe;
        probe.setDatabaseName(database);
        probe.attach();
        probe.detach();
    } catch (const DbError &e) {
        showDbError(e);
        return false;
    }

    // What is pending is committed before the connection moves to the new server.
    if (DB->IBD.inTransaction())
        DB->commitWork();
    try {
        DB->IBD.detach();
    } catch (const DbError &) {
        // The old attachment is gone either way; the new one is what matters.
    }
    // The old name is kept before it is overwritten, because a failed attach below has to put it
    // back.
    const QString previous = DB->IBD.databaseName();
    DB->IBD.setDatabaseName(database);
    try {
        DB->IBD.attach();
    } catch (const DbError &e) {
        // Reachable a moment ago: the old setting stays, and the next query
        // anywhere opens it again.
        DB->IBD.setDatabaseName(previous);
        showDbError(e);
        return false;
    }
    DB->serverName = name;
    IniFile ini(TDB::settingsPath());
    // A failed write only brings a message. The connection has already moved, so the dialog still
    // closes as a success, but the next FormShow reads the name the file still holds.
    if (!ini.writeString(QStringLiteral("SERWER"), QStringLiteral("S"), name))
        showMessage(QStringLiteral("Nie można zapisać pliku %1.").arg(ini.path()), QStringLiteral("Błąd"),
                    MsgIcon::Error);
    Main->dialogOpen = 0;
    accept();
    return true;
}

void TSerwer::ZamknijButClick()
{
    Main->dialogOpen = 0;
    // The base class version is called by name, because this class's own reject() leads back here
    // and would recurse without end.
    QDialog::reject();
}

// Escape reaches a dialog through reject(), so sending it here clears dialogOpen just as the
// button does.
void TSerwer::reject() { ZamknijButClick(); }

void TSerwer::closeEvent(QCloseEvent *event)
{
    Main->dialogOpen = 0;
    QDialog::closeEvent(event);
}
