// Times one statement through our layer against Firebird's own interface with
// the statement prepared once: an INSERT into NALEZNOSC (key trigger, two
// indexes), a SELECT by key, embedded, and the typed read of one group
// (GroupsData::loadGroup) against the same SELECT whose columns Firebird's own
// interface converts into the same row.
// Our layer is timed two ways: a Query whose SQL is set once (the data modules'
// way) and openQuery/execQuery with the SQL and typed values on every call.
//   bench_statements [statements per pass]
// Under callgrind each way runs in a function of its own (way*), whose
// inclusive instruction counts compare the ways without the machine's load.
#include "../rawstatement.h"
#include "data/groupsdata.h"
#include "db/schema.h"
#include "db/tdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

const char *const kInsert = "INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, ODCH, STALAPL, RAZEMPL) "
                            "VALUES (:P, :M, :R, 0, :S, :RA)";
const char *const kSelect = "SELECT ID_DZIECI, MIESIAC, ROK, RAZEMPL, WPLATA FROM NALEZNOSC "
                            "WHERE ID_NALEZNOSC = :ID";
const char *const kSelectAll = "SELECT * FROM NALEZNOSC WHERE ID_NALEZNOSC = :ID";
const char *const kGroup = "SELECT ID_GRUPA, NAZWA, OPIS, TYP, OPIEKUN, ARCH, US FROM GRUPA WHERE ID_GRUPA = :PV_KEY";

const int kRounds = 10;

QString loadText()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

// Microseconds per statement of each way. The ways take turns: ten rounds, in
// each every way runs `perRound` statements and a commit follows; the ways'
// keys interleave (statement i of way w gets key i * ways + w), so all meet the
// same pages and index depth, and the ways' order rotates from round to round,
// so none always finds what another has just warmed.
QVector<double> timeInTurns(int n, const QVector<std::function<void(int)>> &ways, Connection &c)
{
    const int count = ways.size();
    QVector<qint64> ns(count, 0);
    const int perRound = qMax(1, n / kRounds);
    for (int round = 0; round < kRounds; ++round) {
        for (int turn = 0; turn < count; ++turn) {
            const int w = (turn + round) % count;
            c.transaction();
            QElapsedTimer t;
            t.start();
            for (int i = round * perRound; i < (round + 1) * perRound; ++i)
                ways[w](i * count + w);
            ns[w] += t.nsecsElapsed();
            c.commit();
        }
    }
    QVector<double> us;
    for (const qint64 v : ns)
        us << double(v) / 1000.0 / (kRounds * perRound);
    return us;
}

void report(const char *what, double raw, double module, double windows)
{
    std::printf("%-34s raw %6.1f us | Query, SQL set once %6.1f us (%.2fx) | openQuery/execQuery %6.1f us (%.2fx)\n",
                what, raw, module, module / raw, windows, windows / raw);
}

// The group row as a program on Firebird's own interface would convert it:
// offsets read once, each column converted into its field.
class RawGroupRead
{
public:
    explicit RawGroupRead(Connection &c) : m_statement(c, kGroup)
    {
        CheckStatus st;
        Firebird::IMessageMetadata *out = m_statement.output();
        for (unsigned i = 0; i < 7; ++i) {
            m_offset[i] = out->getOffset(st.wrapper(), i);
            m_null[i] = out->getNullOffset(st.wrapper(), i);
        }
    }
    std::optional<GroupRow> load(qint64 key)
    {
        m_statement.set(0, key);
        std::optional<GroupRow> row;
        m_statement.fetch([&](const unsigned char *m) {
            if (row)
                return;
            GroupRow r;
            r.ID_GRUPA = integer(m, 0);
            r.NAZWA = text(m, 1);
            r.OPIS = text(m, 2);
            r.TYP = optInt(m, 3);
            r.OPIEKUN = text(m, 4);
            r.ARCH = optInt(m, 5);
            r.US = optInt(m, 6);
            row = std::move(r);
        });
        return row;
    }

private:
    bool isNull(const unsigned char *m, int i) const { return *reinterpret_cast<const short *>(m + m_null[i]) != 0; }
    qint64 integer(const unsigned char *m, int i) const
    {
        if (isNull(m, i))
            return 0;
        qint32 v;
        std::memcpy(&v, m + m_offset[i], 4);
        return v;
    }
    OptInt optInt(const unsigned char *m, int i) const
    {
        if (isNull(m, i))
            return std::nullopt;
        if (i == 3) // TYP INTEGER, ARCH and US SMALLINT
            return int(integer(m, i));
        qint16 v;
        std::memcpy(&v, m + m_offset[i], 2);
        return int(v);
    }
    QString text(const unsigned char *m, int i) const
    {
        if (isNull(m, i))
            return QString();
        quint16 length;
        std::memcpy(&length, m + m_offset[i], 2);
        QString s = fromIso88592(reinterpret_cast<const char *>(m + m_offset[i] + 2), length);
        return s.isNull() ? QStringLiteral("") : s;
    }

    RawStatement m_statement;
    unsigned m_offset[7] = {};
    unsigned m_null[7] = {};
};

// The ways as functions of their own, for callgrind.
Q_NEVER_INLINE void wayRawInsert(RawStatement &s, int key, const Decimal &fee, const Decimal &total)
{
    s.set(0, key);
    s.set(1, 1 + key % 12);
    s.set(2, 2024);
    s.set(3, fee.units());
    s.set(4, total.units());
    s.execute();
}
Q_NEVER_INLINE void wayQueryInsert(Query &q, int key, const Decimal &fee, const Decimal &total)
{
    q.setParam(QStringLiteral("P"), key);
    q.setParam(QStringLiteral("M"), 1 + key % 12);
    q.setParam(QStringLiteral("R"), 2024);
    q.setParam(QStringLiteral("S"), QVariant::fromValue(fee));
    q.setParam(QStringLiteral("RA"), QVariant::fromValue(total));
    q.exec();
}
Q_NEVER_INLINE void wayExecQueryInsert(TDB &db, const QString &sql, int key, const Decimal &fee, const Decimal &total)
{
    db.execQuery(db.Query1, sql,
                 {{QStringLiteral("P"), key}, {QStringLiteral("M"), 1 + key % 12}, {QStringLiteral("R"), 2024},
                  {QStringLiteral("S"), QVariant::fromValue(fee)}, {QStringLiteral("RA"), QVariant::fromValue(total)}});
}
Q_NEVER_INLINE int wayRawSelect(RawStatement &s, int key)
{
    s.set(0, key);
    return s.fetch();
}
Q_NEVER_INLINE int wayQuerySelect(Query &q, int key)
{
    q.setParam(QStringLiteral("ID"), key);
    q.open();
    return q.recordCount();
}
Q_NEVER_INLINE int wayOpenQuerySelect(TDB &db, const QString &sql, int key)
{
    db.openQuery(db.Query2, sql, {{QStringLiteral("ID"), key}});
    return db.Query2->recordCount();
}
Q_NEVER_INLINE int wayRawGroup(RawGroupRead &raw, int key) { return raw.load(key) ? 1 : 0; }
Q_NEVER_INLINE int wayLoadGroup(GroupsData &groups, int key) { return groups.loadGroup(key) ? 1 : 0; }

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    prepareFirebirdEnvironment();
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("BENCH.GDB"));
    createFreshDatabase(path);
    TDB db;
    Connection &c = db.IBD;
    c.setDatabaseName(path);
    std::printf("load before: %s\n", qPrintable(loadText()));

    // INSERT: values as the program has them (person, month, year, two amounts).
    const Decimal fee(25000, 2), total(37050, 2);
    RawStatement rawInsert(c, kInsert);
    Query insert(&c, QStringLiteral("insert"));
    insert.setSql(QString::fromLatin1(kInsert));
    const QString insertSql = QString::fromLatin1(kInsert);
    const QVector<double> ins = timeInTurns(n, {
        [&](int key) { wayRawInsert(rawInsert, key, fee, total); },
        [&](int key) { wayQueryInsert(insert, key, fee, total); },
        [&](int key) { wayExecQueryInsert(db, insertSql, key, fee, total); }}, c);
    report("INSERT INTO NALEZNOSC", ins[0], ins[1], ins[2]);

    // 3n rows stand: each way reads n of them, its keys between the others'.
    for (const char *sql : {kSelect, kSelectAll}) {
        RawStatement rawSelect(c, sql);
        Query select(&c, QStringLiteral("select"));
        select.setSql(QString::fromLatin1(sql));
        qint64 rows = 0;
        const QString selectSql = QString::fromLatin1(sql);
        const QVector<double> sel = timeInTurns(n, {
            [&](int key) { rows += wayRawSelect(rawSelect, 1 + key); },
            [&](int key) { rows += wayQuerySelect(select, 1 + key); },
            [&](int key) { rows += wayOpenQuerySelect(db, selectSql, 1 + key); }}, c);
        if (rows != 3LL * (n / kRounds) * kRounds)
            std::printf("unexpected row count %lld\n", static_cast<long long>(rows));
        report(sql == kSelect ? "SELECT 5 columns by key" : "SELECT * (38 columns) by key", sel[0], sel[1], sel[2]);
    }

    // Groups of every shape of text, keyed 2 ... 2n+1 (the employees' group is 1).
    {
        Query add(&c, QStringLiteral("group"));
        add.setSql(QStringLiteral("INSERT INTO GRUPA (NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) "
                                  "VALUES (:N, :O, :T, :C, 0, 0)"));
        for (int i = 0; i < 2 * n; ++i) {
            add.setParam(QStringLiteral("N"), QStringLiteral("Grupa %1").arg(i));
            add.setParam(QStringLiteral("O"), i % 3 == 0 ? QStringLiteral("Żabki, sala %1").arg(i % 7) : QString());
            add.setParam(QStringLiteral("T"), 1 + i % 2);
            add.setParam(QStringLiteral("C"), QStringLiteral("Małgorzata Wiśniewska-Łęcka"));
            add.exec();
        }
        c.commit();
    }
    RawGroupRead rawGroup(c);
    GroupsData groups(c);
    qint64 found = 0;
    const QVector<double> grp = timeInTurns(n, {
        [&](int key) { found += wayRawGroup(rawGroup, 2 + key); },
        [&](int key) { found += wayLoadGroup(groups, 2 + key); }}, c);
    if (found != 2LL * (n / kRounds) * kRounds)
        std::printf("unexpected group count %lld\n", static_cast<long long>(found));
    std::printf("%-34s raw, converting %6.1f us | GroupsData::loadGroup %6.1f us (%.2fx)\n", "SELECT a group by key",
                grp[0], grp[1], grp[1] / grp[0]);
    std::printf("load after: %s\n", qPrintable(loadText()));
    std::printf("goal: at most 1.30x; loadGroup at most 1.20x\n");
    return 0;
}
