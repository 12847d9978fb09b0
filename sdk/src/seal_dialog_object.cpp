// The seal dialog object's table: slot kSealDialogSlotRun runs it, every
// other slot is a no-op.
#include <array>
#include <type_traits>

#include "almanook_sdk/seal_dialog_object.h"

namespace {

// Catches every exception so none leaves through the program's call; a failure reads as a
// cancelled dialog.
ContractValue TOOL_CALL RunSlot(void* dialog) {
    try {
        return static_cast<SealDialogObject*>(dialog)->Run();
    } catch (...) {
        return kSealDialogCancelled;
    }
}

void TOOL_CALL UnusedSlot(void*) {}

// Built once, on first use; the static_assert keeps RunSlot's signature equal to the one the
// program calls slot kSealDialogSlotRun with.
const ContractFunction* SealDialogTable() {
    static_assert(std::is_same_v<decltype(&RunSlot), SealDialogRunOp>);
    static const std::array<ContractFunction, kSealDialogTableSlots> table = [] {
        std::array<ContractFunction, kSealDialogTableSlots> slots;
        slots.fill(reinterpret_cast<ContractFunction>(&UnusedSlot));
        slots[kSealDialogSlotRun] = reinterpret_cast<ContractFunction>(&RunSlot);
        return slots;
    }();
    return table.data();
}

}  // namespace

// Standard layout puts table_ at the object's own address, so the pointer AsQueryResult hands out
// is also a pointer to the table pointer.
static_assert(std::is_standard_layout_v<SealDialogObject>, "the table pointer starts the object");

SealDialogObject::SealDialogObject(SealDialogHandler& handler) : table_(SealDialogTable()), handler_(&handler) {}
