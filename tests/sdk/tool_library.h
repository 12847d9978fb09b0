#pragma once
// A copy of testtool.dll under a name of its own in a scratch folder, with
// the settings file a test writes beside it, loaded as the program loads
// tools; its event log read back line by line.
#include <windows.h>

#include <string>
#include <vector>

#include "scratch_folder.h"
#include "host/tool_contract.h"

class ToolLibrary {
public:
    // `name` without extension, e.g. "memo"; `settings` the lines of [Tool].
    ToolLibrary(const std::string& name, const std::string& settings);
    ~ToolLibrary();
    ToolLibrary(const ToolLibrary&) = delete;
    ToolLibrary& operator=(const ToolLibrary&) = delete;

    bool Loaded() const { return module_ != nullptr; }
    const std::string& Path() const { return path_; }
    ToolObject* NewTool(void* parent, ToolHostObject* host);
    std::vector<std::string> LogLines() const;
    // Waits (pumping this thread's messages) until the log has `line`.
    bool WaitForLogLine(const std::string& line, DWORD timeoutMs = 5000) const;

private:
    ScratchFolder folder_;
    std::string path_;
    std::string logPath_;
    HMODULE module_ = nullptr;
};

// A contract slot read at its 32-bit build offset (doubled in the 64-bit
// build), independently of the layout structures.
ContractSlot SlotAt(const void* object, size_t offset32);

// The tool thread's handle, duplicated so a test can wait on it after the
// tool object is gone.
HANDLE DuplicateToolThreadHandle(ToolObject* tool);
bool IsSignalled(HANDLE handle, DWORD timeoutMs = 0);
