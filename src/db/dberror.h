#pragma once
#include <QList>
#include <QString>
#include <stdexcept>

// A database failure with the server's (or client's) own text and codes.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &text, int sqlcode = 0, long gdscode = 0)
        : std::runtime_error(text.toStdString()), m_text(text), m_sqlcode(sqlcode), m_gdscode(gdscode)
    {
    }
    QString text() const { return m_text; }
    int sqlcode() const { return m_sqlcode; }
    long gdscode() const { return m_gdscode; }
    // Every error code of the status, not only the first: a failed attach names
    // its cause (another engine holds the file, ...) after a general I/O error.
    void setGdscodes(const QList<long> &codes) { m_gdscodes = codes; }
    bool hasGdscode(long code) const { return m_gdscode == code || m_gdscodes.contains(code); }
    // The operating system's error numbers the status carries (errno, or
    // GetLastError on Windows): a failed write says whether the disk was full.
    void setSystemErrors(const QList<long> &codes) { m_systemErrors = codes; }
    bool hasSystemError(long code) const { return m_systemErrors.contains(code); }
    // True for the engine's (or client's) own errors, false for ours (bad input).
    bool fromEngine() const { return m_gdscode != 0 || !m_gdscodes.isEmpty(); }
    // A row that another transaction has changed or locked and not yet ended
    // (deadlock, lock conflict, update conflict): with no wait the engine says
    // so at once.
    bool heldByAnotherTransaction() const
    {
        // isc_deadlock, isc_lock_conflict, isc_update_conflict
        return hasGdscode(335544336L) || hasGdscode(335544345L) || hasGdscode(335544451L);
    }
    // The database name the failed attach used ("server:path" or a file).
    void setDatabase(const QString &name) { m_database = name; }
    QString database() const { return m_database; }

private:
    QString m_text;
    int m_sqlcode;
    long m_gdscode;
    QList<long> m_gdscodes;
    QList<long> m_systemErrors;
    QString m_database;
};
