#pragma once
// The tool object itself: the contract's fields first, so that every offset
// the program reads is the contract's own, then the SDK's state.
#include <windows.h>

#include <cstddef>
#include <string>
#include <type_traits>

#include "almanook_sdk/tool_implementation.h"
#include "almanook_sdk/tool_site.h"
#include "host/tool_contract.h"

// State the program never sees; kept apart so that ToolInstance stays a
// standard-layout object.
struct ToolState {
    std::string name;
    unsigned threadId = 0;
    HANDLE ready = nullptr;       // set once the tool thread runs its loop
    HWND requestWindow = nullptr;  // the tool thread's mailbox
    volatile LONG busyCount = 0;
    volatile LONG shuttingDown = 0;  // the thread is ending: no HM_TOOLCLOSED
    bool openWindowAtStart = false;
};

struct ToolInstance {
    ToolObjectLayout fields;
    ToolThreadLayout thread;
    ToolSite site;
    ToolImplementation* implementation;
    ToolHostObject* host;
    ToolState* state;

    ToolInstance() : fields{}, thread{}, site(this), implementation(nullptr), host(nullptr), state(nullptr) {}
    ToolInstance(const ToolInstance&) = delete;
    ToolInstance& operator=(const ToolInstance&) = delete;

    ToolObject* AsObject() { return reinterpret_cast<ToolObject*>(this); }
    static ToolInstance* Of(ToolObject* object) { return reinterpret_cast<ToolInstance*>(object); }
    void Attach(ToolImplementation& implementation) { ToolSite::Attach(implementation, site); }
};

static_assert(std::is_standard_layout_v<ToolInstance>, "the contract's fields must start the object");
static_assert(offsetof(ToolInstance, fields) == 0);
static_assert(offsetof(ToolInstance, fields.window) == offsetof(ToolObjectLayout, window));
static_assert(offsetof(ToolInstance, fields.releaseNotes.elements) == 0x64 / 4 * sizeof(ContractSlot));
static_assert(offsetof(ToolInstance, fields.releaseNotes.count) == 0x68 / 4 * sizeof(ContractSlot));
static_assert(offsetof(ToolInstance, fields.parent) == 0x74 / 4 * sizeof(ContractSlot));
static_assert(offsetof(ToolInstance, fields.thread) == 0x78 / 4 * sizeof(ContractSlot));
static_assert(offsetof(ToolInstance, fields.toolId) == 0x80 / 4 * sizeof(ContractSlot));
static_assert(offsetof(ToolInstance, fields.name) == 0x84 / 4 * sizeof(ContractSlot));
static_assert(offsetof(ToolInstance, fields.versionMajor) == 0x88 / 4 * sizeof(ContractSlot));
static_assert(offsetof(ToolInstance, fields.versionMinor) == 0x8C / 4 * sizeof(ContractSlot));
static_assert(offsetof(ToolInstance, fields.busy) == 0x98 / 4 * sizeof(ContractSlot));
static_assert(offsetof(ToolThreadLayout, handle) == 0x28 / 4 * sizeof(ContractSlot));

// The table every tool object of the library points at.
const ContractFunction* ToolOperationTable();

// Tool thread (tool_thread.cpp). Starts it and waits until it runs its
// loop. False when it did not: the thread is not running then, unless
// *stillRunning is set (it hung in its start and the tool must be left).
bool StartToolThread(ToolInstance& tool, bool* stillRunning);
// Ends the tool thread if it still runs; false when it did not end in time.
bool EndToolThread(ToolInstance& tool);
inline constexpr DWORD kToolThreadStartWaitMs = 10000;
inline constexpr DWORD kToolThreadEndWaitMs = 5000;
// Keeps the library mapped for the rest of the process: a thread of it that
// would not end still runs its code.
void PinThisLibrary();

// Tool windows (tool_window.cpp), on the tool thread. The mailbox is a
// message-only window: requests posted to it are delivered even while the
// thread runs a modal loop.
HWND CreateMailboxWindow(ToolInstance& tool);
void OpenToolWindowOnThread(ToolInstance& tool);
inline constexpr UINT kOpenWindowRequest = WM_APP + 0x51;

// Slot 1: destroys the tool; frees it when flags has kDestroyAndFree.
void DestroyToolInstance(ToolInstance* tool, uint32_t flags);

// Release notes kept in the contract's string array (release_notes.cpp).
bool AppendReleaseNote(ContractStringArray& notes, const char* line);
void FreeReleaseNotes(ContractStringArray& notes);

// The module the SDK is linked into (the plug-in library).
HMODULE ThisModule();
