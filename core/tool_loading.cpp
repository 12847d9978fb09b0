#include "core/tool_loading.h"

#include "core/main_window.h"
#include "host/tool_library.h"
#include "platform/message_box.h"

// Tools read the handle of the window object handed to their factory in place.
static_assert(WindowObject::kHandleOffset == kWindowObjectHandleOffset);

namespace {
// Shuts a registered tool down (when there is one), frees its library unless
// the tool still runs code from it, and drops its entry. Returns the number
// of entries left.
int Unload(ToolRegistry& registry, ToolId id, HMODULE library, ToolObject* tool) {
    DiscardTool(tool, library);
    return registry.Remove(id);
}
}  // namespace

void LoadTools(MainWindow& window) {
    ToolHost& host = window.Host();
    // A tool stays when a slot names its id and no earlier library in the
    // listing took that id already.
    auto registerForItsSlot = [&](HMODULE library, ToolObject* tool) {
        const ToolId id = ToolIdOf(tool);
        for (int slot = 0; slot < kToolSlots; ++slot) {
            if (window.Settings().toolIds[slot] != id) continue;
            if (host.Registry().FindTool(id)) continue;
            if (host.Registry().Register(library, tool) > 0) return true;
        }
        return false;
    };
    CreateToolsOfFolder(host.ProgramFolderPath(), static_cast<WindowObject*>(&window), host.Contract(),
                        registerForItsSlot);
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
        window.ReleaseToolPictures(id);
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

void UnloadEveryTool(MainWindow& window) {
    ToolRegistry& registry = window.Host().Registry();
    for (const RegisteredTool& entry : registry.Entries()) {
        window.ReleaseToolPictures(entry.id);
        Unload(registry, entry.id, entry.library, entry.tool);
    }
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
        window.ReleaseToolPictures(id);
        Unload(registry, id, library, registry.FindTool(id));
    }
    for (int32_t& id : window.Settings().toolIds) id = 0;
    window.ReadSettings();
    LoadTools(window);
}
