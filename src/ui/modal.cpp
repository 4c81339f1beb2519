/*
 * Runs dialogs modally through one replaceable runner, kept in a function-local static so that it
 * exists at first use.
 */
#include "modal.h"

#include <QDialog>

namespace {
ModalRunner &runner()
{
    static ModalRunner r;
    return r;
}
} // namespace

int showModal(QDialog *dialog)
{
    if (runner())
        return runner()(dialog);
    return dialog->exec();
}

ModalRunner setModalRunner(ModalRunner r)
{
    ModalRunner previous = runner();
    runner() = std::move(r);
    return previous;
}
