/*
 * Sends each box through one replaceable pointer that starts at a standard-error fallback, so the
 * shorthands work before anything is installed.
 */
#include "messages.h"

#include <cstdio>

namespace {

class StderrBoxes : public MessageBoxes
{
public:
    int show(const QString &text, const QString &caption, MsgIcon, int buttons) override
    {
        std::fprintf(stderr, "[%s] %s\n", caption.toLocal8Bit().constData(),
                     text.toLocal8Bit().constData());
        if (buttons & MsgOk)
            return MsgOk;
        // No comes before Cancel, so the fallback answers askYesNo with false.
        return (buttons & MsgNo) ? MsgNo : MsgCancel;
    }
};

StderrBoxes fallbackBoxes;
MessageBoxes *current = &fallbackBoxes;

} // namespace

MessageBoxes &messages() { return *current; }

// Null restores the fallback. The object is not owned and must outlive its use here.
void setMessages(MessageBoxes *boxes) { current = boxes ? boxes : &fallbackBoxes; }

void showMessage(const QString &text, const QString &caption, MsgIcon icon)
{
    messages().show(text, caption, icon, MsgOk);
}

bool askYesNo(const QString &text, const QString &caption, MsgIcon icon)
{
    return messages().show(text, caption, icon, MsgYes | MsgNo) == MsgYes;
}
