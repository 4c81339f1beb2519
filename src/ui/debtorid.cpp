/*
 * Length check for a debtor id field: it measures the text without blanks and leaves what was
 * typed unchanged in the box.
 */
#include "debtorid.h"
#include "core/messages.h"
#include "core/textutil.h"

#include <QLineEdit>

namespace {
constexpr int kDebtorIdLength = 16;
}

bool debtorIdFits(QLineEdit *box)
{
    if (stripSpaces(box->text()).size() <= kDebtorIdLength)
        return true;
    showMessage(QStringLiteral("Identyfikator dłużnika może mieć najwyżej 16 znaków."), QStringLiteral("Błąd"),
                MsgIcon::Warning);
    box->setFocus();
    return false;
}
