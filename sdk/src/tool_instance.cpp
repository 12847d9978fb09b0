// Making and destroying tool objects.
#include <memory>
#include <new>

#include "almanook_sdk/tool_factory.h"
#include "sdk/src/tool_instance.h"

namespace {

// Frees what the SDK holds for the tool; the thread must not run.
void ReleaseState(ToolInstance& tool) {
    // Works on a partly built tool: handles and state are checked, and each is reset to null after
    // it is freed.
    FreeReleaseNotes(tool.fields.releaseNotes);
    if (tool.thread.handle) CloseHandle(tool.thread.handle);
    tool.thread.handle = nullptr;
    if (tool.state) {
        if (tool.state->ready) CloseHandle(tool.state->ready);
        delete tool.state;
        tool.state = nullptr;
    }
}

void FillFields(ToolInstance& tool, void* parent, const ToolDescription& description) {
    ToolObjectLayout& fields = tool.fields;
    // Every tool of the library points at the same operation table.
    fields.table = ToolOperationTable();
    fields.parent = parent;
    fields.thread = &tool.thread;
    fields.toolId = static_cast<ContractSlot>(static_cast<ContractValue>(description.id));
    fields.versionMajor = description.versionMajor;
    fields.versionMinor = description.versionMinor;
    fields.buttonImage = description.buttonImage;
    fields.buttonMask = description.buttonMask;
    // The name is copied into the tool's own state, so the pointer given to the program lives as
    // long as the tool. Without hasName the program gets null.
    tool.state->name = description.name;
    fields.name = description.hasName ? tool.state->name.c_str() : nullptr;
    tool.state->openWindowAtStart = description.openWindowAtStart;
    for (const std::string& line : description.releaseNotes) {
        // A failed append is turned into bad_alloc, so the catch in CreateToolObject frees
        // whatever was filled so far.
        if (!AppendReleaseNote(fields.releaseNotes, line.c_str())) throw std::bad_alloc();
    }
}

}  // namespace

// Finds the module holding this function without raising its load count, so there is nothing to
// free afterwards.
HMODULE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ThisModule), &module);
    return module;
}

// The pin flag keeps the module loaded until the process ends, whatever unloads are requested
// later.
void PinThisLibrary() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCSTR>(&PinThisLibrary), &module);
}

ToolObject* CreateToolObject(void* parent, ToolHostObject* host, const ToolDescription& description,
                             ToolImplementation* implementation) {
    // Takes ownership at once, so every early return deletes the implementation unless ownership
    // has been released.
    std::unique_ptr<ToolImplementation> owned(implementation);
    if (!owned) return nullptr;
    ToolInstance* tool = new (std::nothrow) ToolInstance;
    if (!tool) return nullptr;
    try {
        tool->state = new ToolState;
        tool->host = host;
        FillFields(*tool, parent, description);
    } catch (...) {
        ReleaseState(*tool);
        delete tool;
        return nullptr;
    }
    // Attached before the thread starts, because the thread calls the implementation from its
    // first steps.
    tool->implementation = owned.get();
    tool->Attach(*owned);
    bool stillRunning = false;
    if (!StartToolThread(*tool, &stillRunning)) {
        if (stillRunning) {
            // The thread hung before its loop and uses the tool: leave both.
            owned.release();
            PinThisLibrary();
            return nullptr;
        }
        ReleaseState(*tool);
        delete tool;
        return nullptr;
    }
    // From here the tool owns the implementation, and DestroyToolInstance deletes it.
    owned.release();
    return tool->AsObject();
}

void DestroyToolInstance(ToolInstance* tool, uint32_t flags) {
    // The thread is ended before anything it uses is freed.
    if (!EndToolThread(*tool)) {
        // The thread would not end and still uses the object: leave it.
        PinThisLibrary();
        return;
    }
    delete tool->implementation;
    tool->implementation = nullptr;
    ReleaseState(*tool);
    // Without kDestroyAndFree only the destructor runs, and the memory itself is not freed here.
    if (flags & kDestroyAndFree) {
        delete tool;
    } else {
        tool->~ToolInstance();
    }
}
