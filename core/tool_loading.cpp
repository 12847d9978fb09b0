#include "tool_loading.h"

#include "main_window.h"

// Tool plug-ins come with the tool registry; until then the program runs
// without tools and nothing has to be shut down.
void LoadTools(MainWindow&) {}

bool UnloadAllTools(MainWindow&) { return true; }
