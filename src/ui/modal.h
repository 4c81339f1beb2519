#pragma once
#include <functional>

class QDialog;

// Every modal showing of a dialog goes through showModal, so that tests can
// drive a dialog without blocking: a test installs a runner that shows the
// dialog, works its controls and returns. The default runner is exec().
using ModalRunner = std::function<int(QDialog *)>;

int showModal(QDialog *dialog);
// Installs a runner; an empty one restores exec(). Gives the previous runner.
ModalRunner setModalRunner(ModalRunner runner);
