/*
 * Builds a throwaway Firebird root in a temporary folder, starts a server on it and waits until
 * its port listens. The steps of start() depend on each other: the configuration must exist before
 * isql-fb creates the security database, and that database before the folder changes owner and the
 * server opens it. Both programs are pointed at the same root through the environment. A failing
 * step stores its reason and ends start() with false.
 */
#include "firebirdserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

namespace {

const char *const kServerProgram = "/usr/sbin/firebird";
// The installed server's own folder: character sets, plugins, messages.
const char *const kInstalledRoot = "/usr/lib/x86_64-linux-gnu/firebird/3.0";

// Compares bytes, not characters: one Polish letter takes two bytes in UTF-8, so the length of the
// QString would not do.
bool writeText(const QString &path, const QString &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) == text.toUtf8().size();
}

// Listening on 127.0.0.1:port, as the kernel's socket table shows it.
bool listening(int port)
{
    QFile tcp(QStringLiteral("/proc/net/tcp"));
    if (!tcp.open(QIODevice::ReadOnly))
        return false;
    const QByteArray local = QByteArray("0100007F:") + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    const QList<QByteArray> lines = tcp.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // The columns are padded with spaces, so they are squeezed before splitting. Column 1 is
        // the local address and column 3 the state, where 0A means listening; the heading line
        // matches neither.
        const QList<QByteArray> cols = line.simplified().split(' ');
        if (cols.size() > 3 && cols.at(1) == local && cols.at(3) == "0A")
            return true;
    }
    return false;
}

} // namespace

FirebirdServer::FirebirdServer() = default;

// The server has to end before the members go, because m_root deletes the folder it works in.
FirebirdServer::~FirebirdServer() { stop(); }

void FirebirdServer::stop()
{
    // Makes a second call, or one without a started server, do nothing.
    if (m_server.state() != QProcess::NotRunning) {
        // Asks politely first and waits up to 10 seconds, so the server can close its databases;
        // only then is it killed.
        m_server.terminate();
        if (!m_server.waitForFinished(10000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
}

// Gives false, so that a failing step can be written as `return fail(...)`.
bool FirebirdServer::fail(const QString &why)
{
    m_failure = why;
    return false;
}

QString FirebirdServer::host() const { return QStringLiteral("127.0.0.1/%1").arg(m_port); }

QString FirebirdServer::dataFolder() const { return m_root.filePath(QStringLiteral("data")); }

// Runs one script as SYSDBA to its end, at most 60 seconds. No server is needed for it: start()
// calls this before its own server runs.
bool FirebirdServer::runIsql(const QString &script)
{
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        return fail(QStringLiteral("isql-fb is not installed"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Makes isql-fb read the private firebird.conf and security database instead of the installed
    // ones.
    env.insert(QStringLiteral("FIREBIRD"), m_root.path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), m_root.filePath(QStringLiteral("lock")));
    // Credentials inherited from the caller's environment must not reach this run, which names its
    // own user.
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    p.setProcessEnvironment(env);
    // With both channels merged, the readAll() below also holds the error text.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(isql, {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    p.write(script.toUtf8());
    // The end of input is what makes isql-fb finish; without it the wait below would run into its
    // limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return fail(QStringLiteral("isql-fb: ") + QString::fromLocal8Bit(p.readAll()));
    return true;
}

bool FirebirdServer::start()
{
    if (!QFile::exists(QLatin1String(kServerProgram))) {
        m_notInstalled = true;
        return fail(QStringLiteral("%1 is missing: the package firebird3.0-server is not installed "
                                   "(scripts/install-deps.sh installs it)")
                        .arg(QLatin1String(kServerProgram)));
    }
    if (!m_root.isValid())
        return fail(QStringLiteral("no temporary folder"));
    // Everything of the installed server but the two configuration files. The
    // server loads character sets only from a real intl folder of its root.
    const QDir installed{QString::fromLatin1(kInstalledRoot)};
    for (const QString &entry : installed.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        // The private versions are written further down. Were these linked, writeText would
        // truncate the installed files through the links.
        if (entry == QLatin1String("firebird.conf") || entry == QLatin1String("databases.conf"))
            continue;
        if (entry == QLatin1String("intl")) {
            const QDir intl(installed.filePath(entry));
            QDir(m_root.path()).mkpath(entry);
            for (const QString &file : intl.entryList(QDir::Files))
                if (!QFile::copy(intl.filePath(file), m_root.filePath(entry + QLatin1Char('/') + file)))
                    return fail(QStringLiteral("cannot copy %1").arg(file));
            continue;
        }
        if (!QFile::link(installed.filePath(entry), m_root.filePath(entry)))
            return fail(QStringLiteral("cannot link %1").arg(entry));
    }
    // Made before the change of owner below, so that the server's user gets these folders too.
    QDir(m_root.path()).mkpath(QStringLiteral("lock"));
    QDir(m_root.path()).mkpath(QStringLiteral("data"));

    {
        QTcpServer probe; // a free port, given back at once for the server to take
        // Port 0 lets the system choose a free one.
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return fail(QStringLiteral("no free port on 127.0.0.1"));
        m_port = probe.serverPort();
    }
    const QString security = m_root.filePath(QStringLiteral("security3.fdb"));
    // Both files name the same security database: the server's default and the alias security.db.
    if (!writeText(m_root.filePath(QStringLiteral("firebird.conf")),
                   QStringLiteral("RemoteBindAddress = 127.0.0.1\nRemoteServicePort = %1\n"
                                  "SecurityDatabase = %2\nUdfAccess = None\n")
                       .arg(m_port)
                       .arg(security))
        || !writeText(m_root.filePath(QStringLiteral("databases.conf")),
                      QStringLiteral("security.db = %1\n").arg(security)))
        return fail(QStringLiteral("cannot write the server's configuration"));

    QString password;
    // The alphabet has exactly 32 characters (l, o, 0 and 1 are left out), so an index of 0 to 31
    // reaches each of them and never the closing null.
    for (int i = 0; i < 16; ++i)
        password += QLatin1Char("abcdefghijkmnpqrstuvwxyz23456789"[QRandomGenerator::global()->bounded(32)]);
    // The path has no host part, so isql-fb creates the file directly, with the rights of the
    // current user.
    if (!runIsql(QStringLiteral("CREATE DATABASE '%1';\nCREATE USER SYSDBA PASSWORD '%2' USING PLUGIN Srp;\n"
                                "COMMIT;\n")
                     .arg(security, password)))
        return false;

    QString program = QLatin1String(kServerProgram);
    QStringList arguments;
    if (geteuid() == 0) {
        // The server never runs as root: as the package's own user, which then
        // needs to own its folder.
        const passwd *fb = getpwnam("firebird");
        if (!fb)
            return fail(QStringLiteral("no user firebird"));
        QProcess chown;
        chown.start(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("firebird:firebird"), m_root.path()});
        if (!chown.waitForFinished(30000) || chown.exitCode() != 0)
            return fail(QStringLiteral("chown failed"));
        // setpriv switches the user and then becomes the server in the same process, so stop()
        // signals the server itself.
        arguments = {QStringLiteral("--reuid=firebird"), QStringLiteral("--regid=firebird"),
                     QStringLiteral("--init-groups"), program};
        program = QStringLiteral("setpriv");
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), m_root.path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), m_root.filePath(QStringLiteral("lock")));
    m_server.setProcessEnvironment(env);
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.start(program, arguments);
    if (!m_server.waitForStarted(10000))
        return fail(QStringLiteral("the server did not start: ") + m_server.errorString());

    // A started process is not yet a listening one, so the socket table is polled every 50 ms for
    // up to 20 seconds.
    QElapsedTimer waited;
    waited.start();
    while (!listening(m_port)) {
        if (m_server.state() == QProcess::NotRunning)
            return fail(QStringLiteral("the server ended: ") + QString::fromLocal8Bit(m_server.readAll()));
        if (waited.elapsed() > 20000)
            return fail(QStringLiteral("the server does not listen on 127.0.0.1:%1").arg(m_port));
        QThread::msleep(50);
    }
    // Set only once the server listens, so a failed start leaves the process's own credentials
    // untouched.
    qputenv("ISC_USER", "SYSDBA");
    qputenv("ISC_PASSWORD", password.toLatin1());
    return true;
}
