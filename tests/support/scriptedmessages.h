#pragma once
#include "core/messages.h"

#include <QList>
#include <QString>

// Records every message box and answers from a script. Boxes with only Ok are
// answered Ok; a question with no scripted answer is answered No and counted in
// `unanswered`, so a test sees a question it did not expect.
class ScriptedMessages : public MessageBoxes
{
public:
    struct Shown
    {
        QString text;
        QString caption;
        MsgIcon icon;
        int buttons;
    };

    ScriptedMessages() { setMessages(this); }
    ~ScriptedMessages() override { setMessages(nullptr); }

    void answer(int button) { m_answers.append(button); }
    int show(const QString &text, const QString &caption, MsgIcon icon, int buttons) override;

    QList<Shown> shown;
    int unanswered = 0;

    QStringList texts() const;
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    QString lastCaption() const { return shown.isEmpty() ? QString() : shown.last().caption; }
    void clear() { shown.clear(); m_answers.clear(); unanswered = 0; }

private:
    QList<int> m_answers;
};
