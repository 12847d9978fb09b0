#include "tool_library.h"

#include "message_pump.h"

namespace {

std::string TestToolBesideThisProgram() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof(path));
    std::string folder(path);
    folder.resize(folder.find_last_of('\\') + 1);
    return folder + "testtool.dll";
}

}  // namespace

ToolLibrary::ToolLibrary(const std::string& name, const std::string& settings)
    : folder_("sdk_tool"), path_(folder_ / (name + ".dll")), logPath_(folder_ / (name + ".log")) {
    if (!CopyFileA(TestToolBesideThisProgram().c_str(), path_.c_str(), FALSE)) return;
    if (!WriteFileBytes(folder_ / (name + ".ini"), "[Tool]\r\n" + settings)) return;
    module_ = LoadLibraryExA(path_.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

ToolLibrary::~ToolLibrary() {
    if (module_) FreeLibrary(module_);
}

ToolObject* ToolLibrary::NewTool(void* parent, ToolHostObject* host) {
    auto factory =
        reinterpret_cast<ToolFactory>(reinterpret_cast<ContractFunction>(GetProcAddress(module_, kToolFactoryName)));
    return factory ? factory(parent, host) : nullptr;
}

std::vector<std::string> ToolLibrary::LogLines() const {
    std::string bytes;
    std::vector<std::string> lines;
    if (!ReadFileBytes(logPath_, &bytes)) return lines;
    size_t start = 0;
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(bytes.substr(start, end - start));
    }
    return lines;
}

bool ToolLibrary::WaitForLogLine(const std::string& line, DWORD timeoutMs) const {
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
    return *reinterpret_cast<const ContractSlot*>(static_cast<const char*>(object) + offset32 / 4 * sizeof(ContractSlot));
}

HANDLE DuplicateToolThreadHandle(ToolObject* tool) {
    HANDLE copy = nullptr;
    DuplicateHandle(GetCurrentProcess(), ToolFields(tool)->thread->handle, GetCurrentProcess(), &copy, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    return copy;
}

bool IsSignalled(HANDLE handle, DWORD timeoutMs) { return WaitForSingleObject(handle, timeoutMs) == WAIT_OBJECT_0; }
