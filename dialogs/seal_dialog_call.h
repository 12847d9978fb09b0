#pragma once
// Running the seal dialog object a tool hands out for kQuerySealDialog:
// the dialog's modal run, slot kSealDialogSlotRun of its table. The one
// place the program calls into that object.
#include "host/tool_contract.h"

// kSealDialogCancelled, -1 when the tool could not run the dialog, or the
// chosen seal's number. dialog must not be null.
ContractValue RunToolSealDialog(void* dialog);
