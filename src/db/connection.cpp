/*
 * Keeps one Firebird attachment, its single transaction and the statements prepared on it. Asking
 * for the transaction attaches first when needed, so callers can start work without a separate
 * connect step. Prepared statements move between the queries that hold them and an idle pool keyed
 * by their text, and detaching empties both before the attachment goes. Handles are null when
 * nothing is open, and the methods test them to decide what is left to do. Engine failures are
 * caught as FbException and passed on as DbError.
 */
#include "connection.h"
#include "fbutil.h"
#include "prepared.h"
#include "query.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>
#include <atomic>
#include <cerrno>
#include <ibase.h>
#include <memory>

#include <unistd.h>

using namespace Firebird;

void prepareFirebirdEnvironment()
{
    // Set before any work is done, so each later call returns at once even when the first one left
    // early.
    static bool done = false;
    if (done)
        return;
    done = true;
#ifndef Q_OS_WIN
    // A value that is already set wins over the checks below.
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return;
    const QString shared = QStringLiteral("/tmp/firebird");
    const QFileInfo info(shared);
    // A missing folder counts as usable, since it could still be created; the next test then asks
    // whether /tmp is writable. A folder that exists but is closed to this user gives false and
    // leads to the user's own folder.
    const bool usable = !info.exists() || (info.isDir() && info.isWritable());
    if (usable && (info.exists() || QFileInfo(QStringLiteral("/tmp")).isWritable()))
        return;
    // The user id keeps users of one temporary folder apart: id 1000 under /tmp gives
    // /tmp/firebird-1000.
    const QString own = QDir::tempPath() + QStringLiteral("/firebird-") + QString::number(getuid());
    QDir().mkpath(own);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(own));
#endif
}

Connection::~Connection()
{
    // detach() can throw, and an exception leaving a destructor would terminate the program.
    try {
        detach();
    } catch (const DbError &) {
    }
}

// Only stores the account. An attachment that is already open keeps the one it was opened with
// until the next attach().
void Connection::setCredentials(const QString &user, const QString &password)
{
    m_user = user;
    m_password = password;
}

namespace {

// The account: as set, else Firebird's own ISC_USER/ISC_PASSWORD, the user
// defaulting to SYSDBA. The embedded engine ignores the password.
IXpbBuilder *makeDpb(CheckStatus &st, QString user, QString password, bool create)
{
    if (user.isEmpty())
        user = qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA"));
    if (password.isEmpty())
        password = qEnvironmentVariable("ISC_PASSWORD");
    IXpbBuilder *dpb = fbUtil()->getXpbBuilder(st.wrapper(), IXpbBuilder::DPB, nullptr, 0);
    // Statement texts are sent as the bytes of toIso88592(), so the attachment has to declare the
    // same character set.
    dpb->insertString(st.wrapper(), isc_dpb_lc_ctype, "ISO8859_2");
    // Still empty when ISC_USER is set to an empty value: the SYSDBA default applies only to an
    // unset variable.
    if (!user.isEmpty())
        dpb->insertString(st.wrapper(), isc_dpb_user_name, user.toUtf8().constData());
    if (!password.isEmpty())
        dpb->insertString(st.wrapper(), isc_dpb_password, password.toUtf8().constData());
    if (create) {
        dpb->insertInt(st.wrapper(), isc_dpb_page_size, 8192);
        dpb->insertString(st.wrapper(), isc_dpb_set_db_charset, "ISO8859_2");
        dpb->insertInt(st.wrapper(), isc_dpb_sql_dialect, 3);
    }
    // The caller disposes the builder after the engine call has read its buffer.
    return dpb;
}

} // namespace

void Connection::createDatabase(const QString &name, const QString &user, const QString &password)
{
    CheckStatus st;
    IXpbBuilder *dpb = nullptr;
    try {
        dpb = makeDpb(st, user, password, true);
        IAttachment *att = fbProvider()->createDatabase(
            st.wrapper(), QFile::encodeName(name).constData(), dpb->getBufferLength(st.wrapper()),
            dpb->getBuffer(st.wrapper()));
        dpb->dispose();
        // Nulled so that the handler does not dispose it a second time when the detach below
        // throws.
        dpb = nullptr;
        // Creating a database also attaches to it; this attachment is not kept, and a Connection
        // opens its own later.
        att->detach(st.wrapper());
    } catch (const FbException &e) {
        if (dpb)
            dpb->dispose();
        throw toDbError(e);
    }
}

void Connection::attach()
{
    if (m_att)
        return;
    // Tested before the hook, so code running after shutDown() cannot start the hook's set-up
    // either.
    if (m_shutDown)
        throw DbError(QStringLiteral("Program kończy pracę: połączenie z bazą danych zostało już zamknięte."));
    // The hook runs while m_att is still null, so an attach() on this connection from inside it
    // would enter here again while the hook is set.
    if (m_beforeAttach)
        m_beforeAttach(*this);
    CheckStatus st;
    IXpbBuilder *dpb = nullptr;
    try {
        dpb = makeDpb(st, m_user, m_password, false);
        m_att = fbProvider()->attachDatabase(st.wrapper(), QFile::encodeName(m_databaseName).constData(),
                                             dpb->getBufferLength(st.wrapper()),
                                             dpb->getBuffer(st.wrapper()));
        dpb->dispose();
    } catch (const FbException &e) {
        if (dpb)
            dpb->dispose();
        m_att = nullptr;
        DbError error = toDbError(e);
        // explainDbError() takes the server's name from this to word its advice.
        error.setDatabase(m_databaseName);
        throw error;
    }
}

void Connection::closeQueries()
{
    for (Query *q : m_queries)
        q->close();
}

// Also destroys a half-filled object after a failed prepare, hence the null tests. A successful
// free() drops the statement handle too; only after a failure is the handle still ours to release.
PreparedStatement::~PreparedStatement()
{
    if (status)
        status->dispose();
    for (const InputLayout &layout : qAsConst(layouts))
        layout.meta->release();
    if (input)
        input->release();
    if (output)
        output->release();
    if (stmt) {
        CheckStatus st;
        try {
            stmt->free(st.wrapper());
        } catch (const FbException &) {
            stmt->release();
        }
    }
}

namespace {

// Idle statements kept beyond this are freed, the longest unused first.
const int kMaxIdleStatements = 256;

} // namespace

PreparedStatement *Connection::acquireStatement(const QByteArray &text)
{
    const auto idle = m_idle.find(text);
    if (idle != m_idle.end()) {
        PreparedStatement *s = idle.value();
        // A statement in use is not in m_idle, so a second query with the same text prepares its
        // own and gets its own cursor. This path returns before transaction() is called.
        m_idle.erase(idle);
        s->inUse = true;
        return s;
    }
    ITransaction *tra = transaction();
    auto s = std::make_unique<PreparedStatement>();
    s->text = text;
    CheckStatus st;
    try {
        // The 3 is the SQL dialect. Prefetching brings the metadata along with the prepare, so the
        // getters below need no further trips to the server.
        s->stmt = m_att->prepare(st.wrapper(), tra, static_cast<unsigned>(text.size()), text.constData(), 3,
                                 IStatement::PREPARE_PREFETCH_METADATA);
        ++m_prepareCount;
        s->type = s->stmt->getType(st.wrapper());
        s->input = s->stmt->getInputMetadata(st.wrapper());
        const unsigned inCount = s->input->getCount(st.wrapper());
        // The lowest bit of an SQL type only says that the value may be null: 449 and 448 are both
        // a VARCHAR and are stored as 448.
        for (unsigned i = 0; i < inCount; ++i)
            s->inputTypes.append(s->input->getType(st.wrapper(), i) & ~1u);
        s->output = s->stmt->getOutputMetadata(st.wrapper());
        s->outputLength = s->output->getMessageLength(st.wrapper());
        // Room for one fetched row; the offset and nullOffset of each column are positions in this
        // buffer.
        s->outputMessage = QByteArray(static_cast<int>(s->outputLength), '\0');
        const unsigned outCount = s->output->getCount(st.wrapper());
        for (unsigned i = 0; i < outCount; ++i) {
            PreparedColumn c;
            c.type = s->output->getType(st.wrapper(), i) & ~1u;
            c.subType = static_cast<unsigned>(s->output->getSubType(st.wrapper(), i));
            c.scale = s->output->getScale(st.wrapper(), i);
            c.length = s->output->getLength(st.wrapper(), i);
            c.offset = s->output->getOffset(st.wrapper(), i);
            c.nullOffset = s->output->getNullOffset(st.wrapper(), i);
            s->columns.append(c);
            s->fields << QString::fromUtf8(s->output->getAlias(st.wrapper(), i)).toUpper();
        }
    } catch (const FbException &e) {
        throw toDbError(e);
    }
    s->status = fbMaster()->getStatus();
    s->inUse = true;
    // Counted after the try block, so a failed prepare leaves the count unchanged.
    ++m_prepared;
    return s.release();
}

// The reference points into m_parsed, which a later call may clear or grow, so it must not be kept
// across another parse().
const ParsedSql &Connection::parse(const QString &sql)
{
    const auto found = m_parsed.constFind(sql);
    if (found != m_parsed.cend())
        return found.value();
    if (m_parsed.size() >= 1024)
        m_parsed.clear();
    ParsedSql p;
    QStringList order;
    p.positional = rewriteNamedParams(sql, &order);
    for (const QString &name : order) {
        // A repeated name shares one entry: for a, b, a the names become a, b and the order 0, 1,
        // 0.
        int idx = p.names.indexOf(name);
        if (idx < 0) {
            p.names.append(name);
            idx = p.names.size() - 1;
        }
        p.order.append(idx);
    }
    try {
        p.bytes = toIso88592(p.positional);
    } catch (const DbError &) {
        // Reported when the statement is prepared.
    }
    return m_parsed.insert(sql, p).value();
}

void Connection::releaseStatement(PreparedStatement *statement)
{
    statement->inUse = false;
    // Without an attachment the statement could not be used again, so it is not pooled.
    if (!statement->keep || !m_att) {
        delete statement;
        --m_prepared;
        return;
    }
    statement->lastUse = ++m_useClock;
    m_idle.insert(statement->text, statement);
    if (m_idle.size() <= kMaxIdleStatements)
        return;
    // Reached with 257 idle statements; removing the one with the smallest lastUse brings the pool
    // back to 256.
    auto oldest = m_idle.begin();
    for (auto it = m_idle.begin(); it != m_idle.end(); ++it)
        if (it.value()->lastUse < oldest.value()->lastUse)
            oldest = it;
    delete oldest.value();
    --m_prepared;
    m_idle.erase(oldest);
}

void Connection::freeStatements(Query *except)
{
    // Queries go first: a statement that unprepare() gives back may land in m_idle, and the next
    // loop then frees it.
    for (Query *q : qAsConst(m_queries))
        if (q != except)
            q->unprepare();
    for (PreparedStatement *s : qAsConst(m_idle)) {
        delete s;
        --m_prepared;
    }
    m_idle.clear();
}

void Connection::schemaChanging(Query *runner)
{
    freeStatements(runner);
    m_schemaChanged = true;
}

// Frees what was prepared between the DDL statement and the end of its transaction. detach() does
// not need it, because it frees the statements and resets the flag itself.
void Connection::endTransaction()
{
    if (!m_schemaChanged)
        return;
    m_schemaChanged = false;
    freeStatements();
}

void Connection::detach()
{
    if (!m_att)
        return;
    closeQueries();
    // Must come before the detach, since freeing a statement calls the server through the open
    // attachment.
    freeStatements();
    m_schemaChanged = false;
    CheckStatus st;
    if (m_tra) {
        try {
            m_tra->rollback(st.wrapper());
        } catch (const FbException &) {
            m_tra->release();
        }
        m_tra = nullptr;
    }
    // The embedded engine, closing the database at its last detach, loops
    // forever on an errno of EINTR left over from an earlier call of this
    // thread (the event loop's poll cut short by a signal such as SIGCHLD or
    // SIGTERM): it starts clean.
    errno = 0;
    try {
        m_att->detach(st.wrapper());
        m_att = nullptr;
    } catch (const FbException &e) {
        // m_att becomes null on failure too, so a later attach() starts afresh instead of using a
        // dead handle.
        m_att->release();
        m_att = nullptr;
        DbError error = toDbError(e);
        error.setDatabase(m_databaseName);
        throw error;
    }
}

void Connection::shutDown()
{
    // Set first, so later attaches are refused even when detach() throws.
    m_shutDown = true;
    detach();
}

void Connection::startTransaction()
{
    if (m_tra)
        return;
    attach();
    CheckStatus st;
    IXpbBuilder *tpb = nullptr;
    try {
        tpb = fbUtil()->getXpbBuilder(st.wrapper(), IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(st.wrapper(), isc_tpb_write);
        tpb->insertTag(st.wrapper(), isc_tpb_read_committed);
        tpb->insertTag(st.wrapper(), isc_tpb_rec_version);
        tpb->insertTag(st.wrapper(), isc_tpb_nowait);
        m_tra = m_att->startTransaction(st.wrapper(), tpb->getBufferLength(st.wrapper()),
                                        tpb->getBuffer(st.wrapper()));
        tpb->dispose();
    } catch (const FbException &e) {
        if (tpb)
            tpb->dispose();
        throw toDbError(e);
    }
}

void Connection::commit()
{
    closeQueries();
    if (!m_tra)
        return;
    CheckStatus st;
    try {
        m_tra->commit(st.wrapper());
        m_tra = nullptr;
        // Runs only after a successful commit. After a failure m_schemaChanged stays set, and the
        // caller's rollback() does this work.
        endTransaction();
    } catch (const FbException &e) {
        throw toDbError(e); // the transaction stays for the caller's rollback
    }
}

void Connection::rollback()
{
    closeQueries();
    if (!m_tra)
        return;
    CheckStatus st;
    try {
        m_tra->rollback(st.wrapper());
        m_tra = nullptr;
        endTransaction();
    } catch (const FbException &e) {
        // A transaction the server already lost cannot be rolled back; drop it.
        m_tra->release();
        m_tra = nullptr;
        endTransaction();
        throw toDbError(e);
    }
}

ITransaction *Connection::transaction()
{
    startTransaction();
    return m_tra;
}

IAttachment *Connection::attachment()
{
    attach();
    return m_att;
}

void Connection::executeImmediate(const QString &sql)
{
    ITransaction *tra = transaction();
    if (isDdlStatement(sql))
        schemaChanging();
    CheckStatus st;
    try {
        // A character that cannot be converted throws DbError, which passes the handler below
        // unchanged.
        const QByteArray text = toIso88592(sql);
        m_att->execute(st.wrapper(), tra, text.size(), text.constData(), 3, nullptr, nullptr,
                       nullptr, nullptr);
    } catch (const FbException &e) {
        throw toDbError(e);
    }
}

namespace {

std::atomic<void (*)()> signalRequest{nullptr};

int onFirebirdShutdown(const int reason, const int, void *)
{
    void (*requested)() = signalRequest.load();
    // Only a shutdown caused by a signal is refused; for other reasons the 0 lets Firebird go on.
    if (reason != fb_shutrsn_signal || !requested)
        return 0;
    requested();
    return 1; // no shutdown: the program rolls back and detaches by itself
}

} // namespace

void keepAttachmentsOnSignals(void (*requested)())
{
    // Once a function is stored, a later call replaces it without registering the callback again.
    if (signalRequest.exchange(requested))
        return; // registered before
    fbMaster(); // the environment is set before Firebird's first call
    ISC_STATUS_ARRAY status;
    fb_shutdown_callback(status, onFirebirdShutdown, fb_shut_confirmation, nullptr);
}
