/*
 * Builds one table of four tool functions shared by every FakeTool. Each function casts the tool
 * pointer back to its FakeTool, which holds because the contract fields sit at offset zero, and
 * logs an event line when a log was given.
 */
#include "fake_tool.h"

#include <cstddef>

namespace {
FakeTool* Self(ToolObject* tool) { return reinterpret_cast<FakeTool*>(tool); }

void Log(ToolObject* tool, const std::string& what) {
    FakeTool* self = Self(tool);
    if (self->events) self->events->push_back(what + " " + std::to_string(ToolIdOf(tool)));
}

void TOOL_CALL Destroy(ToolObject* tool, uint32_t) { Log(tool, "destroy"); }
ContractValue TOOL_CALL Query(ToolObject* tool, ContractValue, const char* text) {
    Log(tool, std::string("query ") + text);
    return 0;
}
const char* TOOL_CALL Name(ToolObject* tool) { return Self(tool)->name.c_str(); }
void TOOL_CALL Open(ToolObject* tool) { Log(tool, "open"); }

struct Table {
    // Slots other than the four set below stay null.
    ContractFunction slots[kToolTableSlots] = {};
    Table() {
        slots[kToolSlotDestructor] = reinterpret_cast<ContractFunction>(&Destroy);
        slots[kToolSlotQuery] = reinterpret_cast<ContractFunction>(&Query);
        slots[kToolSlotGetToolName] = reinterpret_cast<ContractFunction>(&Name);
        slots[kToolSlotOpenToolWindow] = reinterpret_cast<ContractFunction>(&Open);
    }
};
const Table kTable;
}  // namespace

static_assert(offsetof(FakeTool, fields) == 0, "the contract's fields start the object");

FakeTool::FakeTool(ToolId id, const char* toolName, std::vector<std::string>* log)
    : name(toolName ? toolName : ""), events(log) {
    fields.table = kTable.slots;
    fields.toolId = static_cast<ContractSlot>(static_cast<uint32_t>(id));
    // A null tool name leaves the contract's name pointer null while the stored name is "", so the
    // Name slot still answers "".
    fields.name = toolName ? name.c_str() : nullptr;
}
