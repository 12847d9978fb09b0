/*
 * Collects each probe tool's display name and ToolId into the list the settings dialog shows,
 * keeping none of the tools.
 */
#include "dialogs/available_plugins.h"

#include "host/tool_library.h"

AnsiString ToolDisplayName(ToolObject* tool) {
    // A null tool and a tool whose name is null both give the empty name.
    const char* name = tool ? GetToolName(tool) : nullptr;
    return AnsiString(name ? name : "");
}

std::vector<AvailablePlugin> ListAvailablePlugins(ToolHost& host, WindowObject* parent) {
    std::vector<AvailablePlugin> plugins;
    CreateToolsOfFolder(host.ProgramFolderPath(), parent, host.Contract(), [&](HMODULE, ToolObject* tool) {
        plugins.push_back({ToolDisplayName(tool), ToolIdOf(tool)});
        return false;  // only listed: the probe goes again at once
    });
    return plugins;
}
