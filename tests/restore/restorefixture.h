#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

// Small databases and a second process holding one, for the restore tests.
namespace restorefixture {

// A new database file with the table PROBA holding these names.
void createDatabase(const QString &path, const QStringList &names);
// Replaces the names in PROBA.
void setNames(const QString &database, const QStringList &names);
// The names in PROBA, in order of their keys.
QStringList names(const QString &database);
// The file names in a folder (no subfolders).
QStringList files(const QString &folder);

// Another process attached to the database with the embedded engine until destroyed.
class Holder
{
public:
    explicit Holder(const QString &database);
    ~Holder();
    bool holding() const { return m_ready; }

private:
    QProcess m_process;
    bool m_ready = false;
};

} // namespace restorefixture
