#pragma once
#include "core/clock.h"

// Fixes the program's "today" for the life of the object, then returns it to
// the workstation's clock.
class FixedToday
{
public:
    explicit FixedToday(const QDate &day) { setToday(day); }
    ~FixedToday() { setToday(QDate()); }
    FixedToday(const FixedToday &) = delete;
    FixedToday &operator=(const FixedToday &) = delete;
};
