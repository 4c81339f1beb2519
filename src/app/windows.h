#pragma once

class TMain;

// Every window the program creates lives in windows.cpp: the start-up windows in
// their order, and what each menu command opens.

// Creates the windows that live for the whole run, in their order: the main
// window, the one-shot dialogs, the data module. Then registers the commands.
void createStartupWindows();
// The same in two steps, so that the main window can be on the screen before
// the rest is built: window 1, then windows 2 to 17 and the commands.
void createMainWindow();
void createStartupDialogs();
// Frees them at the end of the run: the windows first, the data module last.
void destroyStartupWindows();

// Registers with the main window what each menu command opens. A command whose
// window is not built stays disabled.
void registerCommands(TMain *main);
