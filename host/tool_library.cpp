/*
 * Loads each tool library of a folder, creates its tool through the exported factory and lets the
 * caller's keep callback take the pair, releasing what it declines. Release goes in one order:
 * WM_QUIT to the tool's window when it has one, a bounded wait for its thread, deletion of the
 * object, then FreeLibrary. A thread that has not ended stops the sequence before either the
 * object or the library is touched.
 */
#include "host/tool_library.h"

#include "platform/wait.h"
#include "rummage/serch_files.h"

HMODULE LoadToolLibrary(const AnsiString& folder, const AnsiString& name) {
    AnsiString path = folder + name;
    // A name without an extension would get ".dll" appended by the loader;
    // the trailing dot keeps it the exact file that was listed.
    if (name.ReverseFind('.') < 0) path += ".";
    return LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
}

ToolObject* CreateToolFromLibrary(HMODULE library, void* parent, ToolHostObject* host) {
    if (!library) return nullptr;
    auto factory = reinterpret_cast<ToolFactory>(reinterpret_cast<void*>(GetProcAddress(library, kToolFactoryName)));
    if (!factory) return nullptr;
    return CallPluginFactory(factory, parent, host);
}

bool ShutDownTool(ToolObject* tool) {
    if (HWND window = ToolWindowOf(tool)) {
        PostMessageA(window, WM_QUIT, 0, 0);
        ToolThreadLayout* thread = ToolFields(tool)->thread;
        HANDLE handle = thread ? thread->handle : nullptr;
        // Only index 0 means the thread ended; WAIT_TIMEOUT returns false with the object still
        // alive. A tool without a window or without a thread handle is deleted at once.
        if (handle && WaitHandlingSentMessages(&handle, 1, kToolQuitWaitMs) != 0) return false;
    }
    DeleteToolObject(tool);
    return true;
}

bool DiscardTool(ToolObject* tool, HMODULE library) {
    if (tool && !ShutDownTool(tool)) return false;
    FreeLibrary(library);
    return true;
}

void CreateToolsOfFolder(const AnsiString& folder, void* parent, ToolHostObject* host,
                         const std::function<bool(HMODULE library, ToolObject* tool)>& keep) {
    if (folder.IsEmpty()) return;
    CSerchFiles listing(folder.c_str(), "dll", 0);
    const AnsiStringArray* entries = listing.gFc_GetListFiles();
    for (int i = 0; i < entries->GetSize(); ++i) {
        const AnsiString& name = entries->GetAt(i);
        if (name.IsEmpty() || name[0] == '*') continue;  // a folder
        HMODULE library = LoadToolLibrary(folder, name);
        if (!library) continue;
        ToolObject* tool = CreateToolFromLibrary(library, parent, host);
        // DiscardTool's result is ignored here, so a tool whose thread outlives the wait stays
        // alive with its library loaded.
        if (!tool || !keep(library, tool)) DiscardTool(tool, library);
    }
}
