#pragma once
#include "core/messages.h"

// Message boxes shown with Qt, parented to the active window.
class QtMessageBoxes : public MessageBoxes
{
public:
    int show(const QString &text, const QString &caption, MsgIcon icon, int buttons) override;
};
