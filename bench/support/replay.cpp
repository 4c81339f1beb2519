/*
 * Records the statements a connection runs, keeps them in a file, and runs them again through
 * Firebird's own interface to measure time, peak memory and rows. A log holds each distinct text
 * once, and its entries point to a text by index; prepareAll keeps that order, so the same index
 * finds the prepared statement. Both replays go from prepareAll through message and runOne to one
 * commit, and only then freeAll. The rest lets a benchmark run itself as a child process: the
 * child prints its figures as one marked line on stdout, runChild reads them back, and under
 * callgrind adds the instructions from the dump files.
 */
#include "replay.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/fbutil.h"
#include "db/query.h"

#include <ibase.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define PV_HAS_CALLGRIND 1
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS
#endif
#include <memory>
#include <sys/resource.h>
#include <vector>

using namespace Firebird;

// The trace holds a pointer to this log, so the log must stay in place until stop() takes the
// trace away. Statements A, B, A leave two texts and the entries 0, 1, 0.
void StatementLog::start(Connection &c)
{
    // Shared, because the trace goes on using the map after start() has returned. It is filled
    // from the texts already known, so a second start() goes on with the same numbering instead of
    // storing a text twice.
    auto ids = std::make_shared<QHash<QByteArray, int>>();
    for (int i = 0; i < m_texts.size(); ++i)
        ids->insert(m_texts.at(i), i);
    c.setStatementTrace([this, ids](const QByteArray &text, const QVector<QVariant> &values) {
        auto it = ids->constFind(text);
        if (it == ids->cend()) {
            // The new index is the size of the list before the text is added, so the two lines
            // must keep this order.
            it = ids->insert(text, int(m_texts.size()));
            m_texts << text;
        }
        m_entries.append({*it, values});
    });
}

void StatementLog::stop(Connection &c) { c.setStatementTrace({}); }

namespace {

// A value as it travels in the log: a kind letter and its payload.
void write(QDataStream &out, const QVariant &v)
{
    const int type = v.userType();
    // Nulls are sorted out first, whatever their type: a null date or string becomes 'N' and comes
    // back as an invalid QVariant, which message() also sends as NULL.
    if (!v.isValid() || v.isNull()) {
        out << quint8('N');
    } else if (type == qMetaTypeId<Decimal>()) {
        const Decimal d = v.value<Decimal>();
        out << quint8('D') << qint64(d.units()) << qint32(d.scale());
    } else if (type == QMetaType::QDate) {
        out << quint8('d') << qint64(v.toDate().toJulianDay());
    } else if (type == QMetaType::Double || type == QMetaType::Float) {
        out << quint8('f') << v.toDouble();
    } else if (type == QMetaType::QString || type == QMetaType::QByteArray) {
        // Byte arrays travel as strings and come back as QString.
        out << quint8('s') << v.toString();
    } else {
        out << quint8('i') << qint64(v.toLongLong());
    }
}

// The mirror of write(). The stream carries no type marks besides the kind letter, so the widths
// read here must be the very ones written: a changed type on one side shifts everything after it.
// 'N' has no payload and falls to the default.
QVariant read(QDataStream &in)
{
    quint8 kind = 0;
    in >> kind;
    switch (kind) {
    case 'D': {
        qint64 units = 0;
        qint32 scale = 0;
        in >> units >> scale;
        return QVariant::fromValue(Decimal(units, scale));
    }
    case 'd': {
        qint64 day = 0;
        in >> day;
        return QDate::fromJulianDay(day);
    }
    case 'f': {
        double d = 0;
        in >> d;
        return d;
    }
    case 's': {
        QString s;
        in >> s;
        return s;
    }
    case 'i': {
        qint64 i = 0;
        in >> i;
        return i;
    }
    default:
        return QVariant();
    }
}

// A saved log read entry by entry.
class LogReader
{
public:
    // Reads the head of the file at once, the texts and the number of entries; the entries
    // themselves wait for next(). This lets a replay prepare its statements before it holds any
    // values.
    explicit LogReader(const QString &path) : m_file(path)
    {
        if (!m_file.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("Cannot read %1").arg(path));
        m_in.setDevice(&m_file);
        m_in >> m_texts >> m_count;
    }
    const QList<QByteArray> &texts() const { return m_texts; }
    // Fills `e` in place, replacing what it held, and gives false once the number of entries named
    // in the head has been read. It is the count that ends the reading, not the end of the file.
    bool next(StatementLog::Entry &e)
    {
        if (m_done == m_count)
            return false;
        ++m_done;
        qint32 text = 0, values = 0;
        m_in >> text >> values;
        e.text = text;
        e.values.resize(values);
        for (QVariant &v : e.values)
            v = read(m_in);
        return true;
    }

private:
    QFile m_file;
    QDataStream m_in;
    QList<QByteArray> m_texts;
    qint64 m_count = 0;
    qint64 m_done = 0;
};

} // namespace

void StatementLog::save(const QString &path) const
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw DbError(QStringLiteral("Cannot write %1").arg(path));
    QDataStream out(&f);
    // The layout LogReader expects: the texts, the number of entries as 64 bits, then for each
    // entry its text index and number of values as 32 bits each, and the values.
    out << m_texts << qint64(m_entries.size());
    for (const Entry &e : m_entries) {
        out << qint32(e.text) << qint32(e.values.size());
        for (const QVariant &v : e.values)
            write(out, v);
    }
}

void StatementLog::load(const QString &path)
{
    LogReader reader(path);
    m_texts = reader.texts();
    Entry e;
    while (reader.next(e))
        m_entries.append(e);
}

namespace {

// The units of an exact number at the parameter's own scale.
qint64 unitsAt(const QVariant &v, int decimals)
{
    // Firebird keeps NUMERIC values as integers with a scale, so the value has to be brought to
    // the parameter's scale first: 12.5 for a parameter with two decimals gives 1250, the integer
    // 7 gives 700. A string is tried as a decimal number; if that fails it goes the way of the
    // integers.
    const int type = v.userType();
    if (type == qMetaTypeId<Decimal>())
        return v.value<Decimal>().rescaled(decimals).units();
    if (type == QMetaType::Double || type == QMetaType::Float)
        return Decimal::fromDouble(v.toDouble(), decimals).units();
    if (type == QMetaType::QString) {
        Decimal d;
        if (Decimal::parse(v.toString(), &d))
            return d.rescaled(decimals).units();
    }
    return Decimal(v.toLongLong(), 0).rescaled(decimals).units();
}

struct Prepared
{
    // Owned by hand: these pointers are let go in freeAll, not by a destructor, so copies of a
    // Prepared share them.
    IStatement *stmt = nullptr;
    IMessageMetadata *in = nullptr;
    IMessageMetadata *out = nullptr;
    bool cursor = false;
};

// The input message of one statement in the parameters' declared types, as a
// program that knew its statements would build it.
std::vector<unsigned char> message(CheckStatus &st, IMessageMetadata *meta, const QVector<QVariant> &values)
{
    // One block laid out as the statement's metadata says: each parameter has an offset for its
    // value and another for its null flag, a short that is -1 for NULL and 0 otherwise. The block
    // starts as zeros, so the place of a NULL value holds no stray bytes.
    std::vector<unsigned char> buf(meta->getMessageLength(st.wrapper()), 0);
    const unsigned count = meta->getCount(st.wrapper());
    if (int(count) != values.size())
        throw DbError(QStringLiteral("A logged statement has %1 values for %2 parameters").arg(values.size()).arg(count));
    for (unsigned i = 0; i < count; ++i) {
        const QVariant &v = values.at(int(i));
        auto *null = reinterpret_cast<short *>(buf.data() + meta->getNullOffset(st.wrapper(), i));
        if (!v.isValid() || v.isNull()) {
            *null = -1;
            continue;
        }
        *null = 0;
        unsigned char *at = buf.data() + meta->getOffset(st.wrapper(), i);
        // The lowest bit of a Firebird type code only says that the value may be null; it is
        // masked off so that the cases below match either way.
        const unsigned type = meta->getType(st.wrapper(), i) & ~1u;
        // Firebird gives the scale as a negative power of ten: -2 means two decimals.
        const int decimals = -meta->getScale(st.wrapper(), i);
        const unsigned length = meta->getLength(st.wrapper(), i);
        switch (type) {
        case SQL_SHORT: {
            const auto n = static_cast<qint16>(unitsAt(v, decimals));
            std::memcpy(at, &n, sizeof n);
            break;
        }
        case SQL_LONG: {
            const auto n = static_cast<qint32>(unitsAt(v, decimals));
            std::memcpy(at, &n, sizeof n);
            break;
        }
        case SQL_INT64: {
            const qint64 n = unitsAt(v, decimals);
            std::memcpy(at, &n, sizeof n);
            break;
        }
        case SQL_FLOAT: {
            const float f = v.userType() == qMetaTypeId<Decimal>() ? v.value<Decimal>().toFloat() : v.toFloat();
            std::memcpy(at, &f, sizeof f);
            break;
        }
        case SQL_DOUBLE: {
            const double d = v.userType() == qMetaTypeId<Decimal>() ? double(v.value<Decimal>().toLongDouble())
                                                                     : v.toDouble();
            std::memcpy(at, &d, sizeof d);
            break;
        }
        case SQL_TYPE_DATE: {
            const QDate d = v.toDate();
            const ISC_DATE date = fbUtil()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
            std::memcpy(at, &date, sizeof date);
            break;
        }
        case SQL_TEXT: {
            // The length is in bytes, and ISO 8859-2 has one byte for a character, so the cut
            // falls between characters. A CHAR is filled up with blanks: "ABC" for a length of 5
            // is sent as "ABC" and two blanks.
            const QByteArray bytes = toIso88592(v.toString()).left(int(length));
            std::memset(at, ' ', length);
            std::memcpy(at, bytes.constData(), size_t(bytes.size()));
            break;
        }
        case SQL_VARYING: {
            const QByteArray bytes = toIso88592(v.toString()).left(int(length));
            // A VARCHAR starts with its length in two bytes and the text follows without padding.
            // The declared length does not count those two bytes.
            const auto n = static_cast<quint16>(bytes.size());
            std::memcpy(at, &n, sizeof n);
            std::memcpy(at + 2, bytes.constData(), n);
            break;
        }
        default:
            throw DbError(QStringLiteral("A logged statement has a parameter of type %1").arg(type));
        }
    }
    return buf;
}

// Every distinct statement of a log, prepared once.
std::vector<Prepared> prepareAll(CheckStatus &st, Connection &c, const QList<QByteArray> &texts)
{
    std::vector<Prepared> statements(size_t(texts.size()));
    for (size_t i = 0; i < statements.size(); ++i) {
        const QByteArray &text = texts.at(int(i));
        Prepared &p = statements[i];
        // The 3 is the SQL dialect. The metadata is fetched along with the prepare, so that asking
        // for it just below needs no further trips to the server.
        p.stmt = c.attachment()->prepare(st.wrapper(), c.transaction(), unsigned(text.size()), text.constData(), 3,
                                         IStatement::PREPARE_PREFETCH_METADATA);
        p.in = p.stmt->getInputMetadata(st.wrapper());
        p.out = p.stmt->getOutputMetadata(st.wrapper());
        const unsigned type = p.stmt->getType(st.wrapper());
        // Only selects are opened as cursors; other statements go through execute(), including
        // those that return values.
        p.cursor = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
    }
    return statements;
}

void freeAll(CheckStatus &st, std::vector<Prepared> &statements)
{
    // The metadata objects are reference counted and released; free() gives up the statement on
    // the server. Prepared statements belong to the attachment and outlive a commit, which is why
    // the replays can call this after committing and keep it out of the time.
    for (Prepared &p : statements) {
        p.in->release();
        p.out->release();
        p.stmt->free(st.wrapper());
    }
    statements.clear();
}

// A buffer that takes the output message of any of the statements.
std::vector<unsigned char> rowBuffer(CheckStatus &st, const std::vector<Prepared> &statements)
{
    // Starts at 1 so that the buffer has a valid address even when no statement gives any output.
    unsigned outLength = 1;
    for (const Prepared &p : statements)
        outLength = qMax(outLength, p.out->getMessageLength(st.wrapper()));
    return std::vector<unsigned char>(outLength);
}

// Runs one statement, its rows fetched into `row` and counted.
void runOne(CheckStatus &st, ITransaction *tra, const Prepared &p, unsigned char *in, std::vector<unsigned char> &row,
            ReplayFigures &f)
{
    // Each fetched row overwrites the one before in `row`, so `row` must be at least as long as
    // the statement's output message; rowBuffer sees to that.
    if (p.cursor) {
        IResultSet *rs = p.stmt->openCursor(st.wrapper(), tra, p.in, in, p.out, 0);
        while (rs->fetchNext(st.wrapper(), row.data()) == IStatus::RESULT_OK)
            ++f.rowsRead;
        rs->close(st.wrapper());
    } else {
        // A statement that returns values without a cursor puts them straight into `row`. They are
        // not counted in rowsRead, which counts fetched rows only.
        const bool returning = p.out->getCount(st.wrapper()) > 0;
        p.stmt->execute(st.wrapper(), tra, p.in, in, returning ? p.out : nullptr, returning ? row.data() : nullptr);
    }
}

} // namespace

ReplayFigures replayRaw(Connection &c, StatementLog log)
{
    CheckStatus st;
    // Taken once and used up to the commit at the end; a commit in between would leave this
    // pointer behind.
    ITransaction *tra = c.transaction();
    ReplayFigures f;

    QElapsedTimer t;
    startCounting();
    t.start();
    std::vector<Prepared> statements = prepareAll(st, c, log.texts());
    // Preparing is timed on its own and added at the end, so that building the messages below
    // costs no time in the figures. The counting of instructions is paused for the same stretch.
    const qint64 prepareNs = t.nsecsElapsed();
    stopCounting();

    std::vector<std::vector<unsigned char>> messages;
    messages.reserve(size_t(log.size()));
    std::vector<int> order;
    order.reserve(size_t(log.size()));
    for (const StatementLog::Entry &e : log.entries()) {
        // The two lists run in step: messages[i] belongs to the statement order[i].
        messages.push_back(message(st, statements[size_t(e.text)].in, e.values));
        order.push_back(e.text);
    }
    f.statements = log.size();
    // Lets the values go before the peak is measured; the number of statements had to be taken
    // first. Qt's containers share their data, so the memory is really freed only if the caller
    // has not kept a log of its own.
    log = StatementLog();
    // Hands freed memory back to the system. Without it those pages could still count as resident
    // and raise the peak of the run.
    malloc_trim(0);
    std::vector<unsigned char> row = rowBuffer(st, statements);

    resetPeakMemory();
    startCounting();
    t.restart();
    for (size_t i = 0; i < order.size(); ++i)
        runOne(st, tra, statements[size_t(order[i])], messages[i].data(), row, f);
    c.commit();
    // Taken after the commit, so that writing the changes for good is part of the floor.
    f.ms = double(prepareNs + t.nsecsElapsed()) / 1e6;
    stopCounting();
    f.peakMb = peakMemoryMb();
    freeAll(st, statements);
    return f;
}

ReplayFigures replayRawStreaming(Connection &c, const QString &warmPath, const QString &path)
{
    CheckStatus st;
    ITransaction *tra = c.transaction();
    ReplayFigures f;
    StatementLog::Entry e;
    {
        // The warm-up has statements, a buffer and figures of its own, gone at the end of the
        // block. Its changes stay in the same transaction and are committed with those of the
        // timed part.
        LogReader warm(warmPath);
        std::vector<Prepared> statements = prepareAll(st, c, warm.texts());
        std::vector<unsigned char> row = rowBuffer(st, statements);
        ReplayFigures untimed;
        while (warm.next(e)) {
            std::vector<unsigned char> in = message(st, statements[size_t(e.text)].in, e.values);
            runOne(st, tra, statements[size_t(e.text)], in.data(), row, untimed);
        }
        freeAll(st, statements);
    }
    // Opened before the timer starts, since the constructor already reads the texts.
    LogReader log(path);
    malloc_trim(0);

    resetPeakMemory();
    QElapsedTimer t;
    t.start();
    qint64 readingNs = 0;
    std::vector<Prepared> statements = prepareAll(st, c, log.texts());
    std::vector<unsigned char> row = rowBuffer(st, statements);
    for (;;) {
        QElapsedTimer reading;
        reading.start();
        const bool more = log.next(e);
        // The time spent in the log file is summed here and taken off at the end. Building the
        // message stays in the time, unlike in replayRaw: with 900 ms on the clock and 150 ms of
        // reading, the figure is 750.
        readingNs += reading.nsecsElapsed();
        if (!more)
            break;
        const Prepared &p = statements[size_t(e.text)];
        std::vector<unsigned char> in = message(st, p.in, e.values);
        runOne(st, tra, p, in.data(), row, f);
        ++f.statements;
    }
    c.commit();
    f.ms = double(t.nsecsElapsed() - readingNs) / 1e6;
    f.peakMb = peakMemoryMb();
    freeAll(st, statements);
    return f;
}

void resetPeakMemory()
{
    // Writing 5 to this file makes Linux set the peak back to the memory now resident. Where it
    // can't be opened nothing happens, and the peak goes on from before.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double peakMemoryMb()
{
    // VmHWM is the peak of resident memory in kB: "VmHWM: 204800 kB" gives 200 MB. If the line
    // can't be had, getrusage gives its own peak, also in kB on Linux.
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &line : f.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

namespace {
// Shared by printFigures, which writes it, and runChild, which looks for lines that begin with it.
const char *const kFiguresMark = "FIGURES";
}

void printFigures(const QHash<QString, double> &figures)
{
    // Gives a line such as "FIGURES ms=12.500 rows=3.000". runChild splits it at blanks and at
    // '=', so a name may hold neither, and a value keeps three decimals.
    QStringList parts;
    for (auto it = figures.cbegin(); it != figures.cend(); ++it)
        parts << QStringLiteral("%1=%2").arg(it.key()).arg(it.value(), 0, 'f', 3);
    std::printf("%s %s\n", kFiguresMark, qPrintable(parts.join(QLatin1Char(' '))));
    std::fflush(stdout);
}

// Start and stop are the same toggle, so the calls must alternate, beginning with a start: two
// starts in a row would switch the counting off. runChild starts callgrind with collecting off to
// suit this.
void startCounting()
{
    CALLGRIND_TOGGLE_COLLECT;
}
void stopCounting()
{
    CALLGRIND_TOGGLE_COLLECT;
}

namespace {

const char *const kCountFile = "PV_BENCH_COUNT_FILE";

// The instructions a callgrind run counted: its file's "totals:" (or "summary:") line.
double countedInstructions(const QString &path)
{
    // Takes the first number after the colon of the first line that matches: "totals: 5000 20"
    // gives 5000. A file that can't be opened or has no such line gives -1.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("totals:") || line.startsWith("summary:"))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toDouble();
    return -1;
}

} // namespace

bool counting()
{
#ifdef PV_HAS_CALLGRIND
    return RUNNING_ON_VALGRIND && !qEnvironmentVariableIsEmpty(kCountFile);
#else
    return false;
#endif
}

double endCountedPart()
{
    if (!counting())
        return -1;
    // Callgrind numbers the files of the dumps it is asked for.
    static int part = 0;
    // A dump also sets callgrind's counters back to zero, so each file holds its own part alone.
    // Our number must keep step with callgrind's, so dumps are to be asked for only through this
    // function.
    CALLGRIND_DUMP_STATS;
    return countedInstructions(qEnvironmentVariable(kCountFile) + QLatin1Char('.') + QString::number(++part));
}

QHash<QString, double> runChild(const QStringList &args)
{
    QProcess child;
    // The child's stderr goes straight through to ours; stdout is kept for the figures and for the
    // message of a failure.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const bool underCallgrind = qEnvironmentVariable("PV_BENCH_CALLGRIND") == QLatin1String("1");
    // Removed with its files when the function ends, so the counts must be read before that.
    QTemporaryDir countFolder;
    const QString countFile = countFolder.filePath(QStringLiteral("callgrind.out"));
    if (underCallgrind) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kCountFile), countFile);
        child.setProcessEnvironment(env);
    }
    if (underCallgrind)
        child.start(QStringLiteral("valgrind"), QStringList{QStringLiteral("--tool=callgrind"), QStringLiteral("-q"),
                                                            QStringLiteral("--collect-atstart=no"),
                                                            QStringLiteral("--callgrind-out-file=") + countFile,
                                                            QCoreApplication::applicationFilePath()}
                                                    + args);
    else
        child.start(QCoreApplication::applicationFilePath(), args);
    // Waits without a time limit. A child that could not be started, crashed or gave an exit code
    // other than 0 is a failure alike.
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        throw DbError(QStringLiteral("%1 %2 failed: %3")
                          .arg(QCoreApplication::applicationFilePath(), args.join(QLatin1Char(' ')),
                               QString::fromLocal8Bit(child.readAllStandardOutput())));
    QHash<QString, double> figures;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n'))
        if (line.startsWith(kFiguresMark))
            for (const QByteArray &part : line.mid(int(std::strlen(kFiguresMark))).trimmed().split(' ')) {
                // Pieces that are not name=value are passed over. If the child prints a name
                // twice, the later value stays.
                const QList<QByteArray> pair = part.split('=');
                if (pair.size() == 2)
                    figures.insert(QString::fromLatin1(pair.at(0)), pair.at(1).toDouble());
            }
    if (underCallgrind) {
        // The parts the child dumped on its way are files of their own; the
        // rest is in the file itself.
        double sum = qMax(0.0, countedInstructions(countFile));
        for (int part = 1; QFile::exists(countFile + QLatin1Char('.') + QString::number(part)); ++part)
            sum += countedInstructions(countFile + QLatin1Char('.') + QString::number(part));
        figures.insert(QStringLiteral("instructions"), sum);
    }
    return figures;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    // Sorts its own copy. With an even number of values the upper of the two middle ones is given,
    // not their mean: 1, 2, 3, 4 gives 3.
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

QString machineLoad()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    // Keeps the first three fields: "0.52 0.58 0.59 1/389 1234" gives "0.52 0.58 0.59".
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}
