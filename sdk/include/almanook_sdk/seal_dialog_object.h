#pragma once
// The object a tool's Query answers to kQuerySealDialog: the program runs it
// modally through slot kSealDialogSlotRun of its table, on the program's
// thread. The tool owns and keeps it; the program never deletes it.
#include "host/tool_contract.h"

class SealDialogHandler {
public:
    virtual ~SealDialogHandler() = default;
    // kSealDialogCancelled, or the chosen seal's bitmap resource id.
    virtual ContractValue RunSealDialog() = 0;
};

class SealDialogObject {
public:
    explicit SealDialogObject(SealDialogHandler& handler);
    SealDialogObject(const SealDialogObject&) = delete;
    SealDialogObject& operator=(const SealDialogObject&) = delete;

    // What Query returns for kQuerySealDialog.
    ContractValue AsQueryResult() { return reinterpret_cast<ContractValue>(this); }
    ContractValue Run() { return handler_->RunSealDialog(); }

private:
    const ContractFunction* table_;  // first: the program calls through it
    SealDialogHandler* handler_;
};
