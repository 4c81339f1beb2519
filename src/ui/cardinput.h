#pragma once
#include "core/modes.h"

#include <QtGlobal>

// What a card or dialog works on: a new record or an existing one.
enum class EditMode : qint32 { None = 0, New = 1, Existing = 2 };

// What a card is opened on, given to it when it is created: a new record, or
// the existing one with this key; opened from an archive view it only shows it.
struct CardInput
{
    EditMode mode = EditMode::New;
    qint64 key = 0;
    bool readOnly = false;
};

// Which months an attendance journal shows: the type's latest billing month
// ("Aktualny") or earlier ones ("Poprzednie").
enum class JournalMode : qint32 { None = 0, Current = 1, Previous = 2 };

// What an attendance journal is opened on: the group type it starts with (the
// children's journals switch between the two types) and which months.
struct JournalInput
{
    GroupType type = GroupType::Kindergarten;
    JournalMode mode = JournalMode::Current;
};
