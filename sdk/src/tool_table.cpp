// The tool object's table of operations: the four slots the program calls
// forward to the implementation; every other slot is a harmless no-op.
#include <array>
#include <type_traits>

#include "sdk/src/tool_instance.h"

namespace {

// Forwards the program's flags unchanged.
void TOOL_CALL DestructorSlot(ToolObject* self, uint32_t flags) { DestroyToolInstance(ToolInstance::Of(self), flags); }

ContractValue TOOL_CALL QuerySlot(ToolObject* self, ContractValue context, const char* text) {
    // An exception must not cross into the program, so any throw answers 0.
    try {
        return ToolInstance::Of(self)->implementation->Query(context, text);
    } catch (...) {
        return 0;
    }
}

const char* TOOL_CALL GetToolNameSlot(ToolObject* self) {
    try {
        return ToolInstance::Of(self)->implementation->DisplayName();
    } catch (...) {
        // A throw yields an empty name rather than null.
        return "";
    }
}

// Only posts a request to the tool thread, which makes the window, so this returns without
// waiting.
void TOOL_CALL OpenToolWindowSlot(ToolObject* self) { ToolInstance::Of(self)->site.RequestWindow(); }

void TOOL_CALL UnusedSlot(ToolObject*) {}

// Casts a slot function to the table's common type; the static_asserts below check each real
// signature against its contract type.
template <typename Op>
ContractFunction Entry(Op op) {
    return reinterpret_cast<ContractFunction>(op);
}

}  // namespace

const ContractFunction* ToolOperationTable() {
    // Built on the first call only; C++ runs this initialiser once even when threads race.
    static const std::array<ContractFunction, kToolTableSlots> table = [] {
        std::array<ContractFunction, kToolTableSlots> slots;
        // Every slot not set below gets the no-op, so any call the program makes to one of them
        // does nothing.
        slots.fill(Entry(&UnusedSlot));
        slots[kToolSlotDestructor] = Entry(&DestructorSlot);
        slots[kToolSlotQuery] = Entry(&QuerySlot);
        slots[kToolSlotGetToolName] = Entry(&GetToolNameSlot);
        slots[kToolSlotOpenToolWindow] = Entry(&OpenToolWindowSlot);
        return slots;
    }();
    static_assert(std::is_same_v<decltype(&DestructorSlot), ToolDestructorOp>);
    static_assert(std::is_same_v<decltype(&QuerySlot), ToolQueryOp>);
    static_assert(std::is_same_v<decltype(&GetToolNameSlot), ToolGetNameOp>);
    static_assert(std::is_same_v<decltype(&OpenToolWindowSlot), ToolOpenWindowOp>);
    return table.data();
}
