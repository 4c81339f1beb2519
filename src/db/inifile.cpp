/*
 * Reads and writes single ini values without keeping the file's contents in memory: each call
 * loads the lines again, finds the key with findKey() and works on that line. Integer and boolean
 * access goes through the string methods, and a write puts the complete list of lines back.
 * Changes made to the file between calls are therefore picked up.
 */
#include "inifile.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

IniFile::IniFile(const QString &path) : m_path(path) {}

QStringList IniFile::load() const
{
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    QTextStream in(&f);
    while (!in.atEnd())
        lines << in.readLine();
    return lines;
}

namespace {

bool sectionHeader(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
        *name = t.mid(1, t.size() - 2).trimmed();
        return true;
    }
    return false;
}

} // namespace

// Gives the index of the first matching key line, or -1, looking just in the first section of that
// name. When the key is missing, `sectionEnd` holds the place for a new one: after the section's
// last non-blank line, or -1 without such a section. With [A], x=1, a blank line and [B], a key
// missing from A gives 2, so the blank line stays before [B].
int IniFile::findKey(const QStringList &lines, const QString &section, const QString &key,
                     int *sectionEnd) const
{
    bool inSection = false;
    if (sectionEnd)
        *sectionEnd = -1;
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (sectionHeader(lines.at(i), &name)) {
            if (inSection)
                return -1;
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection && sectionEnd)
                *sectionEnd = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        const int eq = lines.at(i).indexOf(QLatin1Char('='));
        if (eq > 0 && lines.at(i).left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
        if (sectionEnd && !lines.at(i).trimmed().isEmpty())
            *sectionEnd = i + 1;
    }
    return -1;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return findKey(load(), section, key, nullptr) >= 0;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const QStringList lines = load();
    const int i = findKey(lines, section, key, nullptr);
    if (i < 0)
        return def;
    QString v = lines.at(i).mid(lines.at(i).indexOf(QLatin1Char('=')) + 1).trimmed();
    // Quotes come off after the trimming, so spaces inside them survive; the size check keeps a
    // lone quote mark from counting as both ends.
    if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
                          || (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))))
        v = v.mid(1, v.size() - 2);
    return v;
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    const QString v = readString(section, key, QString());
    if (v.isEmpty())
        return def;
    bool ok = false;
    int n;
    if (v.startsWith(QLatin1Char('$')))
        n = v.mid(1).toInt(&ok, 16);
    else if (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        n = v.mid(2).toInt(&ok, 16);
    else
        n = v.toInt(&ok, 10);
    // Text that is no number or does not fit an int gives the default, so readBool() answers a
    // stored "true" with its default too.
    return ok ? n : def;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    QStringList lines = load();
    int sectionEnd = -1;
    const int i = findKey(lines, section, key, &sectionEnd);
    const QString line = key + QLatin1Char('=') + value;
    if (i >= 0) {
        lines[i] = line;
    } else if (sectionEnd >= 0) {
        lines.insert(sectionEnd, line);
    } else {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << QLatin1Char('[') + section + QLatin1Char(']') << line;
    }
    // QSaveFile writes to a temporary file and replaces the real one in commit(), so a failed
    // write leaves the old settings whole.
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&f);
    for (const QString &l : lines)
        out << l << '\n';
    out.flush();
    return f.commit();
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
