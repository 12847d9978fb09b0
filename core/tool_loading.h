#pragma once
// The tool plug-ins' life: loading them from the program folder at start-up,
// shutting them down at quit, and reloading them after the main settings
// were confirmed.
#include <windows.h>

#include "host/tool_contract.h"
#include "host/tool_library.h"

class MainWindow;
class ToolHost;

// Loads every "dll" library of the program folder whose tool one of the
// slots wants, and frees the others at once.
void LoadTools(MainWindow& window);

// Slot by slot at quit; returns false when a busy tool refused it (the tools
// of earlier slots are unloaded by then).
bool UnloadAllTools(MainWindow& window);

// Shuts every registered tool down, busy or not, and frees its library: the
// session is ending and nothing may be refused.
void UnloadEveryTool(MainWindow& window);

// Writes positions 0 to 4 of the window stack to "WindowStack" in "Main",
// each ToolId followed by a comma.
void SaveWindowStack(ToolHost& host);

// Saves the window stack, shuts every slot's tool down (busy or not), reads
// the main settings again and loads the tools anew.
void ReloadTools(MainWindow& window);
