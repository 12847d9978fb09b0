#pragma once
// What a plug-in author implements: the tool's answers to the program's
// operations and the hooks the tool's own user-interface thread calls.
#include <windows.h>

#include "host/tool_contract.h"

class ToolSite;

class ToolImplementation {
public:
    virtual ~ToolImplementation() = default;

    // GetToolName: the display name; the text must stay valid while the tool
    // lives. Called on the program's thread.
    virtual const char* DisplayName() = 0;

    // Query: context 0 with kQueryCapability asks for the search capability,
    // context 0 with kQuerySealDialog for a seal dialog object (see
    // seal_dialog_object.h), any other context is a SearchJobRecord* and runs
    // on the search's worker thread. Default: keyword search only, no seals.
    virtual ContractValue Query(ContractValue context, const char* text);

    // Tool thread: create the tool window, hidden (the SDK shows it and
    // brings it to the front). Null when there is no window to show.
    virtual HWND CreateToolWindow() = 0;

    // Tool thread, busy flag set: run the settings dialog modally.
    virtual void OpenSettings(HWND owner);

    // Tool thread: the user double-clicked hit number `index` (0 = first)
    // of the hits this tool sent in its last search; the window exists and
    // has been brought up. Show that item. Default: nothing.
    virtual void ShowSearchHit(size_t index);

    // Tool thread: before its first message is handled.
    virtual void OnThreadStart() {}
    // Tool thread: WM_QUIT arrived; the window still exists. Save data here.
    virtual void OnQuit() {}
    // Tool thread: the window is gone and the thread is about to end.
    virtual void OnThreadEnd() {}
    // Tool thread: a chance to take a message before it is dispatched (for
    // example IsDialogMessageA for a modeless dialog); true when handled.
    virtual bool PreTranslateMessage(MSG& message);

    // The tool's fields, its host and its helpers; valid once the tool
    // object exists (not yet inside the implementation's constructor).
    ToolSite& Site() const { return *site_; }

private:
    friend class ToolSite;
    ToolSite* site_ = nullptr;
};
