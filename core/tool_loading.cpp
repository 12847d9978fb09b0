#include "tool_loading.h"

#include "main_window.h"
#include "platform/message_box.h"
#include "platform/wait.h"
#include "rummage/serch_files.h"

// Tools read the handle of the window object handed to their factory in place.
static_assert(WindowObject::kHandleOffset == kWindowObjectHandleOffset);

namespace {
// Every loaded library is named by its full path; the search for the
// libraries it needs in turn covers the program folder and the system
// folders, never the current folder.
HMODULE LoadToolLibrary(const AnsiString& folder, const AnsiString& name) {
    AnsiString path = folder + name;
    // A name without an extension would get ".dll" appended by the loader;
    // the trailing dot keeps it the exact file that was listed.
    if (name.ReverseFind('.') < 0) path += ".";
    return LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
}

// Releases a tool nobody keeps, and its library unless the tool is still
// running code from it.
void Discard(ToolObject* tool, HMODULE library) {
    if (ShutDownTool(tool)) FreeLibrary(library);
}

// Shuts a registered tool down (when there is one), frees its library unless
// the tool still runs code from it, and drops its entry. Returns the number
// of entries left.
int Unload(ToolRegistry& registry, ToolId id, HMODULE library, ToolObject* tool) {
    bool stillRunning = tool && !ShutDownTool(tool);
    if (!stillRunning) FreeLibrary(library);
    return registry.Remove(id);
}
}  // namespace

bool ShutDownTool(ToolObject* tool) {
    if (HWND window = ToolWindowOf(tool)) {
        PostMessageA(window, WM_QUIT, 0, 0);
        ToolThreadLayout* thread = ToolFields(tool)->thread;
        HANDLE handle = thread ? thread->handle : nullptr;
        if (handle && WaitHandlingSentMessages(&handle, 1, kToolQuitWaitMs) != 0) return false;
    }
    DeleteToolObject(tool);
    return true;
}

void LoadTools(MainWindow& window) {
    ToolHost& host = window.Host();
    const AnsiString& folder = host.ProgramFolderPath();
    if (folder.IsEmpty()) return;
    CSerchFiles listing(folder.c_str(), "dll", 0);
    const AnsiStringArray* entries = listing.gFc_GetListFiles();
    for (int i = 0; i < entries->GetSize(); ++i) {
        const AnsiString& name = entries->GetAt(i);
        if (name.IsEmpty() || name[0] == '*') continue;  // a folder
        HMODULE library = LoadToolLibrary(folder, name);
        if (!library) continue;
        auto factory = reinterpret_cast<ToolFactory>(reinterpret_cast<void*>(GetProcAddress(library, kToolFactoryName)));
        if (!factory) {
            FreeLibrary(library);
            continue;
        }
        ToolObject* tool = factory(static_cast<WindowObject*>(&window), host.Contract());
        if (!tool) {
            FreeLibrary(library);
            continue;
        }
        ToolId id = ToolIdOf(tool);
        bool taken = false;
        for (int slot = 0; slot < kToolSlots && !taken; ++slot) {
            if (window.Settings().toolIds[slot] != id) continue;
            if (host.Registry().FindTool(id)) continue;  // the first library in list order wins
            taken = host.Registry().Register(library, tool) > 0;
        }
        if (!taken) Discard(tool, library);
    }
}

bool UnloadAllTools(MainWindow& window) {
    ToolRegistry& registry = window.Host().Registry();
    for (int slot = 0; slot < kToolSlots; ++slot) {
        ToolId id = window.Settings().toolIds[slot];
        if (id == 0) continue;
        HMODULE library = registry.FindLibrary(id);
        if (!library) continue;
        ToolObject* tool = registry.FindTool(id);
        if (tool && ToolIsBusy(tool)) {
            ShowMessage(window.GetSafeHwnd(),
                        "ﾒｯｾｰｼﾞﾎﾞｯｸｽまたは設定画面を表示中のﾂｰﾙがあるため終了できませんでした。",
                        MB_OK | MB_ICONERROR);
            return false;
        }
        int left = Unload(registry, id, library, tool);
        if (tool) window.DisableToolButton(slot);
        if (left == 0) break;
    }
    return true;
}

void SaveWindowStack(ToolHost& host) {
    AnsiString stack;
    for (uint32_t position = 0; position < 5; ++position) {
        AnsiString entry;
        entry.Format("%d,", static_cast<int>(host.GetStackEntry(position)));
        stack += entry;
    }
    host.Settings().Write(kSectionMain, "WindowStack", stack.c_str());
}

void ReloadTools(MainWindow& window) {
    ToolHost& host = window.Host();
    SaveWindowStack(host);

    ToolRegistry& registry = host.Registry();
    for (int slot = 0; slot < kToolSlots; ++slot) {
        ToolId id = window.Settings().toolIds[slot];
        if (id == 255) continue;
        HMODULE library = registry.FindLibrary(id);
        if (!library) continue;
        Unload(registry, id, library, registry.FindTool(id));
    }
    for (int32_t& id : window.Settings().toolIds) id = 0;
    window.ReadSettings();
    LoadTools(window);
}
