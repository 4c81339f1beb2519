/*
 * Detects that a row changed between loading and saving, and waits for row locks. A LoadedRow
 * keeps the loaded values, writes them as a condition for the UPDATE and binds them;
 * requireRowsChanged then turns a wrong row count into ConcurrentChange.
 */
#include "concurrentchange.h"
#include "query.h"

#include <QElapsedTimer>
#include <QThread>

QString concurrentChangeText()
{
    return QStringLiteral("Te dane zostały zmienione na innym stanowisku po ich wczytaniu. "
                          "Nic nie zostało zapisane.\n"
                          "Aby zobaczyć aktualne dane, zamknij okno i otwórz je ponownie.");
}

void requireRowsChanged(const Query &q, int expected)
{
    // Must directly follow the exec it checks. Too many rows raise as well as too few.
    if (q.rowsAffected() != expected)
        throw ConcurrentChange();
}

namespace {
// The prefix keeps the old value apart from the new one: :NAZWA in SET, :LOADED_NAZWA in WHERE.
QString paramName(const QString &column) { return QStringLiteral("LOADED_") + column; }
} // namespace

LoadedRow LoadedRow::fromQuery(const Query &q, const QStringList &columns)
{
    LoadedRow row;
    for (const QString &c : columns)
        if (q.fieldIndex(c) >= 0)
            row.set(c, q.value(c));
    return row;
}

void LoadedRow::set(const QString &column, const QVariant &value)
{
    // Names are held in upper case, so "nazwa" replaces the value of "NAZWA" instead of adding a
    // second parameter of the same name.
    const QString name = column.toUpper();
    for (auto &entry : m_values)
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    m_values.append({name, value});
}

QStringList LoadedRow::columns() const
{
    QStringList out;
    for (const auto &entry : m_values)
        out << entry.first;
    return out;
}

QVariant LoadedRow::value(const QString &column) const
{
    const QString name = column.toUpper();
    for (const auto &entry : m_values)
        if (entry.first == name)
            return entry.second;
    return QVariant();
}

QString LoadedRow::condition(const QString &alias) const
{
    if (m_values.isEmpty())
        return QStringLiteral("1 = 1");
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QStringList parts;
    for (const auto &entry : m_values)
        parts << QStringLiteral("%1%2 IS NOT DISTINCT FROM :%3").arg(prefix, entry.first, paramName(entry.first));
    return parts.join(QStringLiteral(" AND "));
}

void LoadedRow::bind(Query &q) const
{
    for (const auto &entry : m_values)
        q.setParam(paramName(entry.first), entry.second);
}

bool lockWithin(int waitMs, const std::function<void()> &tryLock)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            tryLock();
            return true;
        } catch (const DbError &e) {
            if (!e.heldByAnotherTransaction())
                throw;
            // Checked only after a failed try, so even a wait of 0 tries once. With 120 and
            // instant failures, tries fall at about 0, 50, 100 and 150 ms.
            if (waited.elapsed() >= waitMs)
                return false;
            QThread::msleep(50);
        }
    }
}
