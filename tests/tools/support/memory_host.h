#pragma once
// A host for tools under test: the user's data folder is a scratch folder,
// the tool's settings section lives in memory, and the parent window object
// records the messages the tool posts to the program.
#include <windows.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "host/tool_contract.h"

class MemoryHost {
public:
    explicit MemoryHost(std::string dataFolder);
    ~MemoryHost();
    MemoryHost(const MemoryHost&) = delete;
    MemoryHost& operator=(const MemoryHost&) = delete;

    ToolHostObject* Object() { return &object_; }
    // The window object handed to the factory as parent.
    void* Parent() { return &parent_; }
    HWND ParentWindow() const { return parent_.handle; }

    // The tool's own section (any ToolId above 2 shares it here).
    std::string Value(const std::string& key) const;
    void SetValue(const std::string& key, const std::string& value);
    // HM_... messages posted to the parent so far (message, wParam).
    std::vector<std::pair<UINT, WPARAM>> Posted() const;
    const std::string& DataFolder() const { return dataFolder_; }

private:
    static LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    friend struct MemoryHostCalls;

    ToolHostObject object_;  // first: the tool sees this pointer
    std::string dataFolder_;
    mutable std::mutex lock_;
    std::map<std::string, std::string> values_;
    std::vector<std::pair<UINT, WPARAM>> posted_;
    struct WindowObject {
        ContractSlot framework[7];
        HWND handle;
    } parent_{};
};
