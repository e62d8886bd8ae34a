// The module's message boxes as the stand-in host shows them: as warnings, unless a command opens windows.
#pragma once

#include <windows.h>

// Points the module's import of MessageBoxW at a stand-in that prints the text as a warning
// and answers the default button at once, so that no command blocks on a click and none
// needs a display.
void PrintMessageBoxes(HMODULE hModule);
// For a command that opens the module's windows for a person: its boxes are shown again.
void ShowMessageBoxes();
