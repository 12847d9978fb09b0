#include "dialogs/available_plugins.h"

#include "host/tool_library.h"
#include "rummage/serch_files.h"

AnsiString ToolDisplayName(ToolObject* tool) {
    const char* name = tool ? GetToolName(tool) : nullptr;
    return AnsiString(name ? name : "");
}

std::vector<AvailablePlugin> ListAvailablePlugins(ToolHost& host, WindowObject* parent) {
    std::vector<AvailablePlugin> plugins;
    const AnsiString& folder = host.ProgramFolderPath();
    if (folder.IsEmpty()) return plugins;
    CSerchFiles listing(folder.c_str(), "dll", 0);
    const AnsiStringArray* entries = listing.gFc_GetListFiles();
    for (int i = 0; i < entries->GetSize(); ++i) {
        const AnsiString& name = entries->GetAt(i);
        if (name.IsEmpty() || name[0] == '*') continue;  // a folder
        HMODULE library = LoadToolLibrary(folder, name);
        if (!library) continue;
        ToolObject* tool = CreateToolFromLibrary(library, parent, host.Contract());
        if (tool) plugins.push_back({ToolDisplayName(tool), ToolIdOf(tool)});
        DiscardTool(tool, library);
    }
    return plugins;
}
