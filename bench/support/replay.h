#pragma once
// The floor a benchmark compares a run with: the run's own database work (every
// statement its queries sent, with the same values, reads and writes alike)
// replayed through Firebird's own interface, each distinct statement prepared
// once, all in one transaction, rows fetched into one buffer and nothing else.
// What the run spends beyond the floor is its own: our statement layer, Qt,
// the copying of rows, the calculations.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

class Connection;

class StatementLog
{
public:
    // Records every statement that queries of `c` run from now on, until stop().
    void start(Connection &c);
    void stop(Connection &c);

    int size() const { return int(m_entries.size()); }
    int distinct() const { return int(m_texts.size()); }

    // Handing a log from the run that made it to the process that replays it.
    void save(const QString &path) const;
    void load(const QString &path);

    struct Entry
    {
        int text = 0;
        QVector<QVariant> values;
    };
    const QList<QByteArray> &texts() const { return m_texts; }
    const QVector<Entry> &entries() const { return m_entries; }

private:
    QList<QByteArray> m_texts;
    QVector<Entry> m_entries;
};

struct ReplayFigures
{
    double ms = 0;     // prepares, statements and the commit
    double peakMb = 0; // the process's peak while the statements ran
    int statements = 0;
    qint64 rowsRead = 0;
};

// Replays the log on `c`'s attachment (a copy of the database the run started
// from) and commits. The log's values become input messages first and are
// freed before the statements run. Raises DbError.
ReplayFigures replayRaw(Connection &c, StatementLog log);

// The same for a log saved to `path`, read statement by statement as the
// replay goes: each input message is built just before its statement runs, so
// that no more than one statement's values are held at a time, as in a program
// that streams its work. The statements of `warmPath` (what the run sent
// before its timer started: its windows opening) run first, untimed and
// outside the peak, so that the floor starts as warm as the run. Neither file
// is read while the timer runs. Raises DbError.
ReplayFigures replayRawStreaming(Connection &c, const QString &warmPath, const QString &path);

// The machine's load averages (1, 5 and 15 minutes), as /proc/loadavg gives them.
QString machineLoad();

// The process's peak resident memory since the last reset (or its start), in
// MB; a reset starts again from the memory in use now.
void resetPeakMemory();
double peakMemoryMb();

// A benchmark measures each run in a process of its own, so that no run's
// memory counts in another's: runChild starts this program again with `args`
// and gives the figures the child printed with printFigures. Raises DbError
// when the child fails.
// With PV_BENCH_CALLGRIND=1 in the environment each child runs under callgrind,
// counting only from startCounting() to stopCounting(), and its figures have
// "instructions" too: a figure a shared machine's load does not move.
QHash<QString, double> runChild(const QStringList &args);
void printFigures(const QHash<QString, double> &figures);
void startCounting();
void stopCounting();
// Closes a part of the count and gives its instructions: a process that counts
// several parts (the rows of a sweep) learns each part's own figure. -1 when the
// process is not counting.
double endCountedPart();
// Whether this process runs under callgrind for runChild (or a benchmark that
// restarted itself so): its parts can be counted.
bool counting();

// The median of the values.
double median(QList<double> values);

