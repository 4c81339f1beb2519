/*
 * Lets code that asks questions run on without a user.
 */
#include "scriptedmessages.h"

int ScriptedMessages::show(const QString &text, const QString &caption, MsgIcon icon, int buttons)
{
    shown.append({text, caption, icon, buttons});
    if (buttons == MsgOk)
        return MsgOk;
    // Answers are used up in the order given, unchecked against the buttons offered.
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    ++unanswered;
    // A box with Ok and Cancel but no No gets Cancel.
    return (buttons & MsgNo) ? MsgNo : ((buttons & MsgCancel) ? MsgCancel : MsgOk);
}

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const Shown &s : shown)
        out << s.text;
    return out;
}
