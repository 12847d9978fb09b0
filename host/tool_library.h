#pragma once
// One tool plug-in library: loading it from the program folder by its full
// path, creating its tool through the factory export, and shutting the tool
// down again. Used at start-up, at reload and quit, and by the settings
// dialog that lists the plug-ins.
#include <windows.h>

#include <functional>

#include "host/tool_contract.h"
#include "platform/ansi_string.h"

// How long the program waits for a tool's thread to end after WM_QUIT.
inline constexpr DWORD kToolQuitWaitMs = 5000;

// Loads folder + name (folder ends with "\") by its full path; the libraries
// it needs in turn are searched in its own folder and the system folders,
// never in the current folder. Null when it cannot be loaded.
HMODULE LoadToolLibrary(const AnsiString& folder, const AnsiString& name);

// Calls the library's factory with the parent window object and the host;
// null when the library has no factory or the factory gives no tool.
ToolObject* CreateToolFromLibrary(HMODULE library, void* parent, ToolHostObject* host);

// Posts WM_QUIT to the tool's window, waits for its thread (at most
// kToolQuitWaitMs, still handling messages sent to this thread), then
// deletes the object. Returns false when the thread did not end: the object
// is then left alive, and its library must stay loaded.
bool ShutDownTool(ToolObject* tool);

// Releases a tool nobody keeps and its library: shuts the tool down (when
// there is one) and frees the library unless the tool's thread did not end
// and so still runs code from it. Returns false in that case.
bool DiscardTool(ToolObject* tool, HMODULE library);

// Loads every library of the program folder (folder ends with "\"), in the
// folder listing's order, and creates its tool with the parent window object
// and the host. `keep` gets each library with its tool and returns true when
// it keeps both; otherwise both are discarded. A library without a tool is
// freed at once. Nothing happens for an empty folder path.
void CreateToolsOfFolder(const AnsiString& folder, void* parent, ToolHostObject* host,
                         const std::function<bool(HMODULE library, ToolObject* tool)>& keep);
