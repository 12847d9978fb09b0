/*
 * Calls the seal dialog's modal run through the function table that the object's first
 * pointer-sized field points to.
 */
#include "dialogs/seal_dialog_call.h"

ContractValue RunToolSealDialog(void* dialog) {
    const ContractFunction* table = *static_cast<const ContractFunction* const*>(dialog);
    auto run = reinterpret_cast<SealDialogRunOp>(table[kSealDialogSlotRun]);
    return run(dialog);
}
