/*
 * Installs a test tool library under the given name in a scratch folder and loads it, then calls
 * its factory export to make tool objects. The log file beside the library is read back line by
 * line. SlotAt reads contract fields by their 32-bit offsets, scaled to the platform's slot width.
 */
#include "tool_library.h"

#include "message_pump.h"
#include "test_tool_files.h"

ToolLibrary::ToolLibrary(const std::string& name, const std::string& settings)
    : folder_("sdk_tool"), path_(folder_ / (name + ".dll")), logPath_(folder_ / (name + ".log")) {
    if (!InstallTestTool(folder_.Path(), name + ".dll", settings)) return;
    // With LOAD_WITH_ALTERED_SEARCH_PATH, the library's dependencies are searched for first in its
    // own folder.
    module_ = LoadLibraryExA(path_.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

ToolLibrary::~ToolLibrary() {
    if (module_) FreeLibrary(module_);
}

ToolObject* ToolLibrary::NewTool(void* parent, ToolHostObject* host) {
    auto factory =
        reinterpret_cast<ToolFactory>(reinterpret_cast<ContractFunction>(GetProcAddress(module_, kToolFactoryName)));
    // A library without the export, or one that is not loaded, gives no tool.
    return factory ? factory(parent, host) : nullptr;
}

std::vector<std::string> ToolLibrary::LogLines() const { return ReadLogLines(logPath_); }

bool ToolLibrary::WaitForLogLine(const std::string& line, DWORD timeoutMs) const {
    // The whole log is read again on each poll while messages are pumped.
    return PumpUntil(
        [&] {
            for (const std::string& logged : LogLines()) {
                if (logged == line) return true;
            }
            return false;
        },
        timeoutMs);
}

ContractSlot SlotAt(const void* object, size_t offset32) {
    // Offsets count 4-byte slots. For example, 0x84 / 4 = 33 slots, which is byte 264 with 8-byte
    // slots. An offset that is not a multiple of 4 rounds down.
    return *reinterpret_cast<const ContractSlot*>(static_cast<const char*>(object) + offset32 / 4 * sizeof(ContractSlot));
}

HANDLE DuplicateToolThreadHandle(ToolObject* tool) {
    HANDLE copy = nullptr;
    // The caller owns the copy and must close it. If duplication fails, it stays null.
    DuplicateHandle(GetCurrentProcess(), ToolFields(tool)->thread->handle, GetCurrentProcess(), &copy, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    return copy;
}

bool IsSignalled(HANDLE handle, DWORD timeoutMs) { return WaitForSingleObject(handle, timeoutMs) == WAIT_OBJECT_0; }
