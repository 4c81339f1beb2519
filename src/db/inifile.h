#pragma once
#include <QString>
#include <QStringList>

// The Windows ini format as stale.ini uses it: [SECTION] then KEY=value lines,
// sections and keys compared without case, booleans stored as 1 and 0, a missing
// file or key gives the default. Writes go to disk at once and keep other lines.
class IniFile
{
public:
    explicit IniFile(const QString &path);

    QString path() const { return m_path; }
    QString readString(const QString &section, const QString &key, const QString &def) const;
    int readInteger(const QString &section, const QString &key, int def) const;
    bool readBool(const QString &section, const QString &key, bool def) const;
    bool valueExists(const QString &section, const QString &key) const;

    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeBool(const QString &section, const QString &key, bool value);

private:
    QStringList load() const;
    int findKey(const QStringList &lines, const QString &section, const QString &key,
                int *sectionEnd) const;

    QString m_path;
};
