#pragma once
// The binary contract between Almanook and its tool plug-in libraries: the
// factory a library exports, the tool object's fields and operation slots,
// the host's table of operations, the search request record and the window
// messages. This header is the one declaration of that contract; the program
// and the plug-in SDK both use it.
//
// The 32-bit build has the contract's exact layout: 4-byte slots, operations
// called as member operations (thiscall: the object in ECX) through tables of
// function addresses. The 64-bit build widens every 4-byte slot to 8 bytes
// (each offset doubled; numbers in the low half) and uses the native calling
// convention. Values that are "a 32-bit number or a pointer" are
// pointer-sized. Tables are built explicitly, so slot numbers never depend on
// how a compiler lays out its own virtual tables.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

#if defined(__i386__)
#define TOOL_CALL __attribute__((thiscall))
#else
#define TOOL_CALL
#endif

// One cell of a contract layout, and a value that may be a number or a
// pointer. Numbers are sign-extended into a ContractValue.
using ContractSlot = uintptr_t;
using ContractValue = intptr_t;

// Names a tool kind. -1 marks an empty tool slot; 0, 1 and 2 select fixed
// settings sections and cannot own one.
using ToolId = int32_t;
inline constexpr ToolId kNoToolId = -1;
inline constexpr ToolId kScheduleToolId = 17;  // the tool that offers seals

// ---------------------------------------------------------------- messages
inline constexpr UINT TM_OPENSETTINGS = 0x0464;       // to a tool window: open its settings
// To a tool window, posted by the search window when the user double-clicks
// a hit: wParam is the hit's index (0 = first) among the hits the tool sent
// in its last search. Tools that do not know the message ignore it.
inline constexpr UINT TM_SHOWSEARCHHIT = 0x0465;
inline constexpr UINT HM_TRAYICON = 0x0467;           // notification-area icon events
inline constexpr UINT HM_RESTORETOOLS = 0x0468;       // wParam: flag
inline constexpr UINT HM_ADDRELEASENOTE = 0x0469;     // wParam: text valid until handled
inline constexpr UINT HM_TOOLACTIVATED = 0x046A;      // wParam: the tool's ToolId
inline constexpr UINT HM_OPENTOOL = 0x046B;           // wParam: a ToolId
inline constexpr UINT HM_TOOLCLOSED = 0x046C;         // wParam: the tool's ToolId
inline constexpr UINT HM_ACCESSORYSETTINGS = 0x046D;  // open the accessory settings
inline constexpr UINT HM_HOLIDAYSETTINGS = 0x046E;    // open the holiday settings
inline constexpr UINT GM_SEARCHHIT = 0x046F;          // to the search window: wParam the hit's text
inline constexpr UINT GM_SEARCHEND = 0x0470;          // to the search window: the search has ended

// ------------------------------------------------------------ tool object
struct ToolObject;

// Slots of a tool object's table of operations.
inline constexpr size_t kToolSlotDestructor = 1;
inline constexpr size_t kToolSlotQuery = 53;
inline constexpr size_t kToolSlotGetToolName = 54;
inline constexpr size_t kToolSlotOpenToolWindow = 56;
inline constexpr size_t kToolTableSlots = 57;
// Slot of the modal run of the seal dialog object a tool hands out.
inline constexpr size_t kSealDialogSlotRun = 46;
inline constexpr size_t kSealDialogTableSlots = 47;

// Slot 1 destroys the object and, when flags has bit 0 set, frees its
// memory with the library's own allocator. The program always passes 1.
inline constexpr uint32_t kDestroyAndFree = 1;
using ToolDestructorOp = void(TOOL_CALL*)(ToolObject* self, uint32_t flags);
using ToolQueryOp = ContractValue(TOOL_CALL*)(ToolObject* self, ContractValue context, const char* text);
using ToolGetNameOp = const char*(TOOL_CALL*)(ToolObject* self);
using ToolOpenWindowOp = void(TOOL_CALL*)(ToolObject* self);
using SealDialogRunOp = ContractValue(TOOL_CALL*)(void* dialog);

// A table entry: a function address (slots the program never calls may be
// null or point anywhere).
using ContractFunction = void (*)();

// Query requests: context 0 with "" asks for the search capability, context
// 0 with "CSealDialog" for the seal picker; a search request record as
// context asks the tool to search its data for the text.
inline constexpr char kQueryCapability[] = "";
inline constexpr char kQuerySealDialog[] = "CSealDialog";
inline constexpr ContractValue kSearchesPhoneNumbers = 1;
inline constexpr ContractValue kSearchesSeals = 2;
inline constexpr ContractValue kSealDialogCancelled = 2;

// The string array the release notes are kept in: a table pointer, the
// element pointer (an array of text pointers), the count, the capacity and
// the growth step.
struct ContractStringArray {
    const void* table;
    char** elements;
    ContractSlot count;  // signed 32-bit in the low half
    ContractSlot capacity;
    ContractSlot growBy;
};

// The thread object a tool runs its windows on; the handle is signalled when
// the thread has ended.
struct ToolThreadLayout {
    ContractSlot reserved[10];
    HANDLE handle;
};

// The fields of a tool object the program relies on. Everything not named
// here belongs to the tool.
struct ToolObjectLayout {
    const ContractFunction* table;     // 0x00
    ContractSlot frameworkHead[6];     // 0x04
    HWND window;                       // 0x1C  0 while the tool has no window
    ContractSlot frameworkRest[16];    // 0x20
    ContractStringArray releaseNotes;  // 0x60  elements at 0x64, count at 0x68
    void* parent;                      // 0x74  window object passed to the factory
    ToolThreadLayout* thread;          // 0x78  handle at 0x28 of it
    ContractSlot toolOwn;              // 0x7C
    ContractSlot toolId;               // 0x80  signed 32-bit
    const char* name;                  // 0x84  settings section and about box
    ContractSlot versionMajor;         // 0x88  unsigned 32-bit
    ContractSlot versionMinor;         // 0x8C  unsigned 32-bit
    HBITMAP buttonImage;               // 0x90
    HBITMAP buttonMask;                // 0x94
    ContractSlot busy;                 // 0x98  non-zero during message boxes and settings
};

// The window objects the program hands out (the factory's parent, the search
// window in a search request) carry their window handle in this slot.
inline constexpr size_t kWindowObjectHandleOffset = 7 * sizeof(ContractSlot);

// ---------------------------------------------------------------- host
struct ToolHostObject;

inline constexpr int32_t kUserInfoName = 0;
inline constexpr int32_t kUserInfoDataFolder = 1;
inline constexpr int32_t kUserInfoPassword = 2;

struct ToolHostTable {
    void(TOOL_CALL* ReadIni)(ToolHostObject* self, int32_t section, const char* key, char* buffer260);
    void(TOOL_CALL* WriteIni)(ToolHostObject* self, int32_t section, const char* key, const char* value);
    const char*(TOOL_CALL* GetUserInfo)(ToolHostObject* self, int32_t which, ContractValue ignored);
    ContractValue(TOOL_CALL* DateService)(ToolHostObject* self, uint32_t selector, ContractValue a, ContractValue b);
    ContractValue(TOOL_CALL* HolidayService)(ToolHostObject* self, uint32_t operation, ContractValue p1,
                                             ContractValue p2, ContractValue p3);
    ToolId(TOOL_CALL* GetStackEntry)(ToolHostObject* self, uint32_t position);
    void(TOOL_CALL* Destroy)(ToolHostObject* self, uint32_t flags);  // the program's own
};

// Tools see only the table pointer.
struct ToolHostObject {
    const ToolHostTable* table;
};

// ------------------------------------------------------------- factory
// Exported by name from every tool library: a plain function of the parent
// window object and the host; returns a new tool object or null.
inline constexpr char kToolFactoryName[] = "NewAlmanookTool";
using ToolFactory = ToolObject* (*)(void* parent, ToolHostObject* host);

// ------------------------------------------------------- search request
// What a tool's Query receives as context for a search.
inline constexpr uint16_t kSearchKeyword = 0;
inline constexpr uint16_t kSearchPhoneNumber = 1;
inline constexpr uint16_t kSearchSeal = 2;

struct SearchJobRecord {
    void* window;                                      // the search window object
    uint16_t target;                                   // 0 keyword, 1 phone number, 2 seal
    uint16_t padding[sizeof(ContractSlot) / 2 - 1];
    volatile ContractSlot running;                     // 1 while Query runs
    volatile ContractSlot stop;                        // 1: return early
    void* thread;                                      // the thread object running the search
    const char* key;                                   // the search text (a one-pointer string)
    ToolObject* tool;                                  // the tool being searched
};

// ------------------------------------------------------------- layout
#define TOOL_CONTRACT_OFFSET(type, field, at32) \
    static_assert(offsetof(type, field) == (at32) / 4 * sizeof(ContractSlot), #type "." #field)

TOOL_CONTRACT_OFFSET(ToolObjectLayout, table, 0x00);
TOOL_CONTRACT_OFFSET(ToolObjectLayout, window, 0x1C);
TOOL_CONTRACT_OFFSET(ToolObjectLayout, releaseNotes, 0x60);
TOOL_CONTRACT_OFFSET(ToolObjectLayout, releaseNotes.elements, 0x64);
TOOL_CONTRACT_OFFSET(ToolObjectLayout, releaseNotes.count, 0x68);
TOOL_CONTRACT_OFFSET(ToolObjectLayout, parent, 0x74);
TOOL_CONTRACT_OFFSET(ToolObjectLayout, thread, 0x78);
TOOL_CONTRACT_OFFSET(ToolObjectLayout, toolId, 0x80);
TOOL_CONTRACT_OFFSET(ToolObjectLayout, name, 0x84);
TOOL_CONTRACT_OFFSET(ToolObjectLayout, versionMajor, 0x88);
TOOL_CONTRACT_OFFSET(ToolObjectLayout, versionMinor, 0x8C);
TOOL_CONTRACT_OFFSET(ToolObjectLayout, buttonImage, 0x90);
TOOL_CONTRACT_OFFSET(ToolObjectLayout, buttonMask, 0x94);
TOOL_CONTRACT_OFFSET(ToolObjectLayout, busy, 0x98);
TOOL_CONTRACT_OFFSET(ToolThreadLayout, handle, 0x28);
TOOL_CONTRACT_OFFSET(SearchJobRecord, window, 0);
TOOL_CONTRACT_OFFSET(SearchJobRecord, target, 4);
TOOL_CONTRACT_OFFSET(SearchJobRecord, running, 8);
TOOL_CONTRACT_OFFSET(SearchJobRecord, stop, 12);
TOOL_CONTRACT_OFFSET(SearchJobRecord, thread, 16);
TOOL_CONTRACT_OFFSET(SearchJobRecord, key, 20);
TOOL_CONTRACT_OFFSET(SearchJobRecord, tool, 24);
static_assert(sizeof(ContractStringArray) == 20 / 4 * sizeof(ContractSlot));
static_assert(sizeof(ToolObjectLayout) == 0x9C / 4 * sizeof(ContractSlot));
static_assert(sizeof(SearchJobRecord) == 28 / 4 * sizeof(ContractSlot));
static_assert(sizeof(ToolHostTable) == 7 * sizeof(ContractSlot));
static_assert(kWindowObjectHandleOffset == 0x1C / 4 * sizeof(ContractSlot));
#if defined(__i386__)
static_assert(sizeof(ContractSlot) == 4 && offsetof(ToolObjectLayout, busy) == 0x98 &&
                  offsetof(ToolThreadLayout, handle) == 0x28 && offsetof(SearchJobRecord, tool) == 24,
              "the 32-bit layout is the contract's own");
#else
static_assert(sizeof(ContractSlot) == 8 && offsetof(ToolObjectLayout, busy) == 0x130 &&
                  offsetof(ToolThreadLayout, handle) == 0x50 && offsetof(SearchJobRecord, tool) == 48,
              "the 64-bit layout doubles every offset");
#endif
#undef TOOL_CONTRACT_OFFSET

// ------------------------------------------------------------- access
// Reading a tool object's fields and calling its operations.
inline ToolObjectLayout* ToolFields(ToolObject* tool) { return reinterpret_cast<ToolObjectLayout*>(tool); }
inline ToolId ToolIdOf(ToolObject* tool) { return static_cast<ToolId>(static_cast<uint32_t>(ToolFields(tool)->toolId)); }
inline HWND ToolWindowOf(ToolObject* tool) { return ToolFields(tool)->window; }
inline bool ToolIsBusy(ToolObject* tool) { return static_cast<uint32_t>(ToolFields(tool)->busy) != 0; }
inline const char* ToolNameOf(ToolObject* tool) { return ToolFields(tool)->name; }

// ------------------------------------------------------------- calls
// Every call from the program into a plug-in's code goes through
// CallPluginMember or CallPluginFactory.
//
// In the 32-bit build a plug-in may pop a different number of argument bytes
// than the contract expects (a destructor built without the flags word pops
// none; a factory declared __stdcall pops its own). CallRestoringStack saves
// ESP in a callee-saved register, makes the call on a 16-byte aligned stack
// and puts ESP back afterwards, so whatever the callee pops, the program's
// stack stays as it was. Arguments are 4-byte words: the object (or 0 for the
// factory) in ECX, then a1 and a2 on the stack, a1 nearest; a callee that
// takes fewer arguments never reads the rest. The 64-bit build passes its
// arguments in registers and calls through the typed operation directly.
#if defined(__i386__)
__attribute__((noinline)) inline uint32_t CallRestoringStack(ContractFunction function, uint32_t ecx, uint32_t a1,
                                                            uint32_t a2) {
    uint32_t result;
    __asm__ volatile(
        "movl %%esp, %%esi\n\t"
        "andl $-16, %%esp\n\t"
        "subl $8, %%esp\n\t"
        "pushl %[a2]\n\t"
        "pushl %[a1]\n\t"
        "call *%[function]\n\t"
        "movl %%esi, %%esp"
        : "=a"(result), "+c"(ecx)
        : [function] "r"(function), [a1] "r"(a1), [a2] "r"(a2)
        : "edx", "esi", "memory", "cc");
    return result;
}

// A contract argument or result as one 4-byte word.
template <typename T>
inline uint32_t ContractWord(T value) {
    static_assert(sizeof(T) <= 4, "every contract argument is one 4-byte word");
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<uintptr_t>(value);
    else
        return static_cast<uint32_t>(value);
}
template <typename R>
inline R FromContractWord(uint32_t word) {
    if constexpr (std::is_void_v<R>)
        return;
    else if constexpr (std::is_pointer_v<R>)
        return reinterpret_cast<R>(static_cast<uintptr_t>(word));
    else
        return static_cast<R>(static_cast<std::make_signed_t<uint32_t>>(word));
}
static_assert(sizeof(ContractFunction) == 4 && sizeof(ContractValue) == 4 && sizeof(void*) == 4);
#endif

// Calls a member operation Op (a TOOL_CALL function of the object and at
// most two further arguments) found in a plug-in's table.
template <typename Op, typename Self, typename... Args>
inline auto CallPluginMember(ContractFunction function, Self* self, Args... args) {
    using Result = decltype(reinterpret_cast<Op>(function)(self, args...));
    static_assert(sizeof...(Args) <= 2, "the helper passes at most two stack arguments");
#if defined(__i386__)
    uint32_t words[3] = {ContractWord(args)..., 0u};
    return FromContractWord<Result>(CallRestoringStack(function, ContractWord(self), words[0], words[1]));
#else
    return static_cast<Result>(reinterpret_cast<Op>(function)(self, args...));
#endif
}

// Calls a library's factory, a plain function of the parent and the host.
inline ToolObject* CallPluginFactory(ToolFactory factory, void* parent, ToolHostObject* host) {
#if defined(__i386__)
    return FromContractWord<ToolObject*>(CallRestoringStack(reinterpret_cast<ContractFunction>(factory), 0,
                                                            ContractWord(parent), ContractWord(host)));
#else
    return factory(parent, host);
#endif
}

inline ContractFunction ToolSlot(ToolObject* tool, size_t slot) { return ToolFields(tool)->table[slot]; }
inline void DeleteToolObject(ToolObject* tool) {
    CallPluginMember<ToolDestructorOp>(ToolSlot(tool, kToolSlotDestructor), tool, kDestroyAndFree);
}
inline ContractValue QueryTool(ToolObject* tool, ContractValue context, const char* text) {
    return CallPluginMember<ToolQueryOp>(ToolSlot(tool, kToolSlotQuery), tool, context, text);
}
inline const char* GetToolName(ToolObject* tool) {
    return CallPluginMember<ToolGetNameOp>(ToolSlot(tool, kToolSlotGetToolName), tool);
}
inline void OpenToolWindow(ToolObject* tool) {
    CallPluginMember<ToolOpenWindowOp>(ToolSlot(tool, kToolSlotOpenToolWindow), tool);
}
// Runs the seal dialog object a tool's Query answered to kQuerySealDialog
// modally: kSealDialogCancelled, or the chosen seal's bitmap resource id.
inline ContractValue RunSealDialog(void* dialog) {
    const ContractFunction* table = *static_cast<const ContractFunction* const*>(dialog);
    return CallPluginMember<SealDialogRunOp>(table[kSealDialogSlotRun], dialog);
}
