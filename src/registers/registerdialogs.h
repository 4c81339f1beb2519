#pragma once

// The dialogs of the registers that live for the whole run: the group chooser
// `Grupa`, the group card `AddGrupy`, the activity picker `Dodatkowe`, the
// institution data `DanePlac`, the activity catalogue `ZDodatkowe` and its card
// `AddDodatkowe`. Start-up creates them once, after the main window; they are
// owned by the program until destroyRegisterDialogs.
void createRegisterDialogs();
void destroyRegisterDialogs();
