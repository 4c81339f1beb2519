#pragma once
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A Firebird server of the test's own, on a free port of 127.0.0.1 only, with a
// private configuration, security database and SYSDBA password. The password goes
// to isql-fb on its standard input and to this process's ISC_USER/ISC_PASSWORD,
// which the client library and gbak read; never onto a command line.
class FirebirdServer
{
public:
    FirebirdServer();
    ~FirebirdServer();

    // False with the reason when no server could be started.
    bool start();
    // Stops the server; its port then refuses connections.
    void stop();
    QString failure() const { return m_failure; }
    // True when the machine has no server program at all.
    bool notInstalled() const { return m_notInstalled; }

    QString host() const; // "127.0.0.1/<port>", the server part of a database name
    QString dataFolder() const; // a folder the server may create files in

private:
    bool fail(const QString &why);
    bool runIsql(const QString &script);

    QTemporaryDir m_root;
    QProcess m_server;
    int m_port = 0;
    QString m_failure;
    bool m_notInstalled = false;
};
