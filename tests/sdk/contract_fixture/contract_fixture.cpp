// A tool library written straight from the contract, without the SDK, that
// breaks it in one way chosen by its file name: "leak*.dll" has a destructor
// that does not free the object, "nothread*.dll" leaves the thread object
// null, "noslot*.dll" has no Query in its table. Any other name keeps the
// contract.
#include <windows.h>

#include <cstring>

#include "host/tool_contract.h"

namespace {

enum class Fault { kNone, kLeak, kNoThread, kNoSlot };

Fault FaultOfThisLibrary() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&FaultOfThisLibrary), &module);
    char path[MAX_PATH] = "";
    GetModuleFileNameA(module, path, MAX_PATH);
    const char* name = std::strrchr(path, '\\') ? std::strrchr(path, '\\') + 1 : path;
    if (_strnicmp(name, "leak", 4) == 0) return Fault::kLeak;
    if (_strnicmp(name, "nothread", 8) == 0) return Fault::kNoThread;
    if (_strnicmp(name, "noslot", 6) == 0) return Fault::kNoSlot;
    return Fault::kNone;
}

struct FixtureTool {
    ToolObjectLayout fields;
    ToolThreadLayout thread;
    Fault fault;
};

void TOOL_CALL Destructor(ToolObject* self, uint32_t flags) {
    auto* tool = reinterpret_cast<FixtureTool*>(self);
    if (tool->thread.handle) CloseHandle(tool->thread.handle);
    tool->thread.handle = nullptr;
    if ((flags & kDestroyAndFree) && tool->fault != Fault::kLeak) delete tool;
}
ContractValue TOOL_CALL Query(ToolObject*, ContractValue, const char*) { return 0; }
const char* TOOL_CALL Name(ToolObject*) { return "Fixture"; }
void TOOL_CALL Nothing(ToolObject*) {}

ContractFunction gTable[kToolTableSlots];

}  // namespace

extern "C" __declspec(dllexport) ToolObject* NewAlmanookTool(void* parent, ToolHostObject*) {
    Fault fault = FaultOfThisLibrary();
    for (ContractFunction& slot : gTable) slot = reinterpret_cast<ContractFunction>(&Nothing);
    gTable[kToolSlotDestructor] = reinterpret_cast<ContractFunction>(&Destructor);
    gTable[kToolSlotQuery] = fault == Fault::kNoSlot ? nullptr : reinterpret_cast<ContractFunction>(&Query);
    gTable[kToolSlotGetToolName] = reinterpret_cast<ContractFunction>(&Name);

    auto* tool = new FixtureTool{};
    tool->fault = fault;
    tool->fields.table = gTable;
    tool->fields.parent = parent;
    tool->fields.toolId = 0x90;
    tool->fields.name = "Fixture";
    // No thread of its own: a set event stands for a thread that has ended.
    tool->thread.handle = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    tool->fields.thread = fault == Fault::kNoThread ? nullptr : &tool->thread;
    return reinterpret_cast<ToolObject*>(tool);
}
