#pragma once
// The tool plug-ins the program folder offers: every "dll" of the folder is
// loaded by its full path, asked for its tool's name and ToolId, and shut
// down again. The probe tools are never registered.
#include <vector>

#include "host/tool_host.h"
#include "platform/ansi_string.h"
#include "platform/window_object.h"

struct AvailablePlugin {
    AnsiString name;  // the tool's GetToolName ("" when it gives none)
    ToolId id;
};

// `parent` is handed to each factory as the tool's parent window object.
std::vector<AvailablePlugin> ListAvailablePlugins(ToolHost& host, WindowObject* parent);

// A tool's GetToolName, with "" for none.
AnsiString ToolDisplayName(ToolObject* tool);
