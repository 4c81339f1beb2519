#pragma once
#include <QString>

// Every message box of the program goes through this interface, so that tests
// can read the texts and answer the questions.
enum class MsgIcon { None, Information, Warning, Error, Question };

enum MsgButton : int {
    MsgOk = 0x1,
    MsgCancel = 0x2,
    MsgYes = 0x4,
    MsgNo = 0x8,
};

class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    // Shows the box and gives the button that closed it.
    virtual int show(const QString &text, const QString &caption, MsgIcon icon, int buttons) = 0;
};

// The boxes in use; until a program or test installs its own, boxes are
// written to standard error and answered with Ok or No.
MessageBoxes &messages();
void setMessages(MessageBoxes *boxes);

// Shorthands for the common forms.
void showMessage(const QString &text, const QString &caption, MsgIcon icon = MsgIcon::None);
bool askYesNo(const QString &text, const QString &caption, MsgIcon icon = MsgIcon::Question);
