// The tool's fields and helpers as its implementation sees them.
#include "almanook_sdk/tool_site.h"

#include "sdk/src/tool_instance.h"

// Reads the HWND stored kWindowObjectHandleOffset bytes into the program's window object; a null
// object gives null.
HWND WindowOfObject(const void* windowObject) {
    if (!windowObject) return nullptr;
    return *reinterpret_cast<HWND const*>(static_cast<const char*>(windowObject) + kWindowObjectHandleOffset);
}

void ToolSite::Attach(ToolImplementation& implementation, ToolSite& site) { implementation.site_ = &site; }

ToolObject* ToolSite::Object() const { return instance_->AsObject(); }
ToolHostObject* ToolSite::Host() const { return instance_->host; }
void* ToolSite::Parent() const { return instance_->fields.parent; }
HWND ToolSite::ParentWindow() const { return WindowOfObject(instance_->fields.parent); }
ToolId ToolSite::Id() const { return ToolIdOf(instance_->AsObject()); }
// Read through volatile because the tool thread sets and clears this field while other threads may
// read it.
HWND ToolSite::Window() const { return *static_cast<HWND volatile*>(&instance_->fields.window); }
DWORD ToolSite::ThreadId() const { return instance_->state->threadId; }

bool ToolSite::IsBusy() const { return ToolIsBusy(instance_->AsObject()); }

namespace {

// Threads may hold the flag at once; whoever writes last checks that the
// count did not change under its write, so the field never keeps a stale
// count.
void PublishBusyCount(ToolInstance& tool) {
    LONG count;
    // Repeats until the count read before the store still holds after it. A negative count is
    // published as 0.
    do {
        count = tool.state->busyCount;
        *static_cast<volatile ContractSlot*>(&tool.fields.busy) = static_cast<ContractSlot>(count > 0 ? count : 0);
    } while (count != tool.state->busyCount);
}

}  // namespace

void ToolSite::EnterBusy() {
    // Interlocked counting lets nested or concurrent busy spans add up: two enters and one leave
    // still leave the published field at 1.
    InterlockedIncrement(&instance_->state->busyCount);
    PublishBusyCount(*instance_);
}

void ToolSite::LeaveBusy() {
    InterlockedDecrement(&instance_->state->busyCount);
    PublishBusyCount(*instance_);
}

int ToolSite::ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    // The tool shows as busy for as long as the modal box is up.
    BusyScope busy(*this);
    return MessageBoxA(owner, text, caption, type);
}

bool ToolSite::RequestWindow() {
    HWND mailbox = instance_->state->requestWindow;
    // Fails before the tool thread has made its mailbox or after it has cleared it. The request
    // itself is handled later, on the tool thread.
    return mailbox && PostMessageA(mailbox, kOpenWindowRequest, 0, 0);
}

bool ToolSite::PostToParent(UINT message, WPARAM wParam, LPARAM lParam) const {
    HWND parent = ParentWindow();
    return parent && PostMessageA(parent, message, wParam, lParam);
}

// A failed append is ignored here.
void ToolSite::AddReleaseNote(const char* line) { AppendReleaseNote(instance_->fields.releaseNotes, line); }

void ToolSite::SetButtonBitmaps(HBITMAP image, HBITMAP mask) {
    instance_->fields.buttonImage = image;
    instance_->fields.buttonMask = mask;
}

// Defaults for the optional hooks: Query answers 0 and the others do nothing.
ContractValue ToolImplementation::Query(ContractValue, const char*) { return 0; }
void ToolImplementation::OpenSettings(HWND) {}
bool ToolImplementation::PreTranslateMessage(MSG&) { return false; }
void ToolImplementation::ShowSearchHit(size_t) {}
