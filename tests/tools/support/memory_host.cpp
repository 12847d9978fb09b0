/*
 * Serves a tool under test from memory. Each entry in the host call table casts the ToolHostObject
 * pointer back to its MemoryHost and reads or writes that host's settings map or data folder.
 * Date, holiday, stack and destroy calls answer with nothing. A hidden popup window stands in for
 * the program: its procedure finds its MemoryHost through the window's user data and records the
 * HM_ messages posted to it. One mutex guards both the settings and that record.
 */
#include "memory_host.h"

#include <cstring>

struct MemoryHostCalls {
    // The cast works only because object_ is MemoryHost's first member, so the pointer the tool
    // holds is also the host's address.
    static MemoryHost* Of(ToolHostObject* self) { return reinterpret_cast<MemoryHost*>(self); }
    static void TOOL_CALL ReadIni(ToolHostObject* self, int32_t section, const char* key, char* buffer) {
        // Sections 2 and below leave the buffer untouched. Every higher section reads the same
        // single map.
        if (section <= 2) return;
        std::string value = Of(self)->Value(key);
        // At most 259 bytes are copied and a terminator is set, so the tool's buffer must hold
        // 260. Longer values are cut.
        std::strncpy(buffer, value.c_str(), 259);
        buffer[259] = '\0';
    }
    static void TOOL_CALL WriteIni(ToolHostObject* self, int32_t section, const char* key, const char* value) {
        if (section > 2) Of(self)->SetValue(key, value);
    }
    static const char* TOOL_CALL GetUserInfo(ToolHostObject* self, int32_t which, ContractValue) {
        // Only the data folder is answered; any other kind gives null.
        return which == kUserInfoDataFolder ? Of(self)->dataFolder_.c_str() : nullptr;
    }
    static ContractValue TOOL_CALL DateService(ToolHostObject*, uint32_t, ContractValue, ContractValue) { return 0; }
    static ContractValue TOOL_CALL HolidayService(ToolHostObject*, uint32_t, ContractValue, ContractValue,
                                                  ContractValue) {
        return 0;
    }
    static ToolId TOOL_CALL GetStackEntry(ToolHostObject*, uint32_t) { return kNoToolId; }
    static void TOOL_CALL Destroy(ToolHostObject*, uint32_t) {}
};

namespace {
// Initialised by position, so the order must match the fields of ToolHostTable.
const ToolHostTable kTable = {MemoryHostCalls::ReadIni,        MemoryHostCalls::WriteIni,
                              MemoryHostCalls::GetUserInfo,    MemoryHostCalls::DateService,
                              MemoryHostCalls::HolidayService, MemoryHostCalls::GetStackEntry,
                              MemoryHostCalls::Destroy};
constexpr char kParentClass[] = "KitTestParent";
}  // namespace

MemoryHost::MemoryHost(std::string dataFolder) : object_{&kTable}, dataFolder_(std::move(dataFolder)) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &ParentProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kParentClass;
    // For a second MemoryHost the class already exists and registration fails. Window creation
    // below still uses the class registered first, which has the same procedure.
    RegisterClassA(&windowClass);
    // this travels as the creation parameter so ParentProc can store it at WM_NCCREATE.
    parent_.handle = CreateWindowExA(0, kParentClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), this);
}

MemoryHost::~MemoryHost() {
    if (parent_.handle) DestroyWindow(parent_.handle);
}

LRESULT CALLBACK MemoryHost::ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE comes before the other creation messages and carries lpCreateParams. Any message
    // before it finds no host and goes to DefWindowProc.
    if (message == WM_NCCREATE) {
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    }
    auto* host = reinterpret_cast<MemoryHost*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Records only messages in the HM_TRAYICON to HM_HOLIDAYSETTINGS range, keeping the message
    // and wParam and dropping lParam. Everything else gets default handling.
    if (host && message >= HM_TRAYICON && message <= HM_HOLIDAYSETTINGS) {
        std::lock_guard<std::mutex> guard(host->lock_);
        host->posted_.emplace_back(message, wParam);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

std::string MemoryHost::Value(const std::string& key) const {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = values_.find(key);
    // A missing key reads as an empty string, the same as an empty value.
    return found == values_.end() ? "" : found->second;
}

void MemoryHost::SetValue(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> guard(lock_);
    values_[key] = value;
}

std::vector<std::pair<UINT, WPARAM>> MemoryHost::Posted() const {
    std::lock_guard<std::mutex> guard(lock_);
    // Returns a copy taken under the lock, so the test can inspect it while the tool keeps
    // posting.
    return posted_;
}
