#pragma once
#include "data/rowmap.h"

#include <QVariant>

class Connection;

// A note of one group and month (GRUPAMIES) as the accounting summary loaded it.
struct GroupNote
{
    qint64 id = 0;  // ID_GRUPAMIES; 0 when the group had no note of the month
    QVariant stored; // UWAGI as stored (CHAR: padded); invalid for NULL or no row
    QString text() const; // without the padding
};

// GRUPAMIES: one note per group, month and year. Never commits.
class GroupNotes
{
public:
    explicit GroupNotes(Connection &connection);

    // Group 0 (no group chosen) has no note.
    GroupNote load(qint64 groupId, int month, int year);
    // Writes `text` as the note of the group and month, over `loaded`. Raises
    // ConcurrentChange when another workstation wrote or removed that note since
    // it was loaded, so the caller's unit writes nothing.
    void save(const GroupNote &loaded, qint64 groupId, int month, int year, const QString &text);

    static constexpr int MaxLength = 200; // UWAGI CHAR(200)

private:
    Statement m_find;
    Statement m_insert;
    Statement m_update;
};
