/*
 * Checks what a plug-in's factory handed back, reading the object's fields through ToolFields and
 * probing each pointer with VirtualQuery before following it. ContractReport counts every error
 * and warning and prints it as it is found. CheckNewTool returns false only for faults that stop
 * further use: an unreadable object or table, a slot that is not code, or a missing or unreadable
 * thread object. Its other findings are reported, but checking goes on. DescribeTool calls into
 * the tool's table through GetToolName and QueryTool, and it prints the fields as the program
 * shows them.
 */
#include "contract_check.h"

#include <cstdarg>
#include <cstdio>
#include <initializer_list>

namespace {

// Each finding is flushed at once, so it is on screen even if the tool later brings the process
// down.
void Print(const char* prefix, const char* format, va_list arguments) {
    std::printf("%s", prefix);
    std::vprintf(format, arguments);
    std::printf("\n");
    std::fflush(stdout);
}

// The whole range must lie within the single committed region that holds its start. If a range
// starts 8 bytes before a region's end and is 16 bytes long, it counts as unreadable, even if the
// next region is readable.
bool IsReadable(const void* address, size_t size) {
    MEMORY_BASIC_INFORMATION info = {};
    if (!address || !VirtualQuery(address, &info, sizeof info) || info.State != MEM_COMMIT) return false;
    if (info.Protect & (PAGE_NOACCESS | PAGE_GUARD)) return false;
    auto end = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
    return static_cast<const char*>(address) + size <= end;
}

// Only the page at the entry address is checked for an execute protection.
bool IsCode(ContractFunction function) {
    MEMORY_BASIC_INFORMATION info = {};
    auto address = reinterpret_cast<const void*>(function);
    if (!address || !VirtualQuery(address, &info, sizeof info) || info.State != MEM_COMMIT) return false;
    return (info.Protect & (PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY)) != 0;
}

const char* SlotName(size_t slot) {
    switch (slot) {
    case kToolSlotDestructor: return "destructor";
    case kToolSlotQuery: return "Query";
    case kToolSlotGetToolName: return "GetToolName";
    // Only the four slots checked in CheckNewTool reach here, so the default stands for
    // OpenToolWindow.
    default: return "OpenToolWindow";
    }
}

}  // namespace

void ContractReport::Error(const char* format, ...) {
    ++errors;
    va_list arguments;
    va_start(arguments, format);
    Print("error: ", format, arguments);
    va_end(arguments);
}

void ContractReport::Warning(const char* format, ...) {
    ++warnings;
    va_list arguments;
    va_start(arguments, format);
    Print("warning: ", format, arguments);
    va_end(arguments);
}

bool CheckNewTool(ToolObject* tool, void* parent, ContractReport& report) {
    const ToolObjectLayout* fields = ToolFields(tool);
    if (!IsReadable(fields, sizeof *fields)) {
        report.Error("the tool object is not readable memory");
        return false;
    }
    // The table must be readable for all kToolTableSlots entries before any entry is read.
    if (!IsReadable(fields->table, kToolTableSlots * sizeof(ContractFunction))) {
        report.Error("the table of operations (0x00) is not readable up to slot %u", unsigned(kToolTableSlots - 1));
        return false;
    }
    bool usable = true;
    // Every slot is checked even after one fails, so each bad slot gets its own report.
    for (size_t slot : {kToolSlotDestructor, kToolSlotQuery, kToolSlotGetToolName, kToolSlotOpenToolWindow}) {
        if (!IsCode(fields->table[slot])) {
            report.Error("slot %u (%s) is not the address of code", unsigned(slot), SlotName(slot));
            usable = false;
        }
    }

    ToolId id = ToolIdOf(tool);
    // Reserved values are tested first, then the range, then 255. For example, 300 falls into the
    // range error, 0xFF into the last branch, and 0x80 passes all three.
    if (id == kNoToolId || id == 0 || id == 1 || id == 2) {
        report.Error("ToolId (0x80) is %d: -1 marks an empty slot and 0, 1, 2 are the program's own sections", id);
    } else if (id < 0 || id > 0xFF) {
        report.Error("ToolId (0x80) is %d: the program shows ToolIds as two hex digits, keep it within 3 to 254", id);
    } else if (id == 0xFF) {
        report.Error("ToolId (0x80) is 255: the program skips that value when it reloads tools");
    }

    // Only the first byte of the name is probed: enough to test for an empty name.
    if (!fields->name) {
        report.Error("the name (0x84) is null: the program names the tool's settings section after it");
    } else if (!IsReadable(fields->name, 1)) {
        report.Error("the name (0x84) does not point to readable text");
    } else if (fields->name[0] == '\0') {
        report.Error("the name (0x84) is empty: the tool's settings section needs a name");
    }

    if (fields->parent != parent) report.Error("the parent (0x74) is not the window object passed to the factory");

    if (!fields->thread) {
        report.Error("the thread object (0x78) is null: the program cannot wait for the tool's thread");
        usable = false;
    } else if (!IsReadable(fields->thread, sizeof(ToolThreadLayout))) {
        report.Error("the thread object (0x78) is not readable memory");
        usable = false;
    } else if (!fields->thread->handle || WaitForSingleObject(fields->thread->handle, 0) == WAIT_FAILED) {
        report.Error("the thread object's handle (0x28 in it) is not a handle the program can wait for");
    }

    // A window is optional right after the factory. When one is set, it must belong to this
    // process and to a thread other than this one.
    if (HWND window = fields->window) {
        DWORD process = 0;
        DWORD thread = GetWindowThreadProcessId(window, &process);
        if (!IsWindow(window) || process != GetCurrentProcessId()) {
            report.Error("the window handle (0x1C) is not a window of this process");
        } else if (thread == GetCurrentThreadId()) {
            report.Error("the tool's window belongs to the program's thread, not to the tool's own thread");
        }
    }

    if (static_cast<uint32_t>(fields->busy) != 0)
        report.Error("the busy flag (0x98) is set right after the factory: the program could not quit");

    // The count is read as a signed 32-bit value, so 0xFFFFFFFF reads as -1 and is reported as
    // negative instead of driving a huge probe.
    auto count = static_cast<int32_t>(static_cast<uint32_t>(fields->releaseNotes.count));
    if (count < 0) {
        report.Error("the release notes' count (0x68) is negative (%d)", count);
    } else if (count > 0 && !IsReadable(fields->releaseNotes.elements, count * sizeof(char*))) {
        report.Error("the release notes' elements (0x64) are not readable for %d lines", count);
    } else {
        for (int32_t i = 0; i < count; ++i) {
            if (!fields->releaseNotes.elements[i]) report.Error("release note %d is null", i);
        }
    }
    // Name, ToolId, parent, window, busy flag and release-note errors are counted, but they leave
    // the object usable.
    return usable;
}

void DescribeTool(ToolObject* tool, ContractReport& report) {
    const ToolObjectLayout* fields = ToolFields(tool);
    // The ToolId is printed in decimal and in two hex digits: 0x80 prints as "128 (0x80)".
    std::printf("ToolId: %d (0x%02X)\n", ToolIdOf(tool), static_cast<unsigned>(ToolIdOf(tool)));
    std::printf("name: %s\n", fields->name ? fields->name : "(null)");
    const char* displayName = GetToolName(tool);
    if (!displayName) report.Error("GetToolName (slot 54) returned null");
    std::printf("display name: %s\n", displayName ? displayName : "(null)");
    // As the about box lists the plug-in.
    std::printf("about box: [ID = 0x%02x] : %s --- Ver. %04x.%04x\n", static_cast<unsigned>(ToolIdOf(tool)),
                fields->name ? fields->name : "", static_cast<uint32_t>(fields->versionMajor),
                static_cast<uint32_t>(fields->versionMinor));
    // A negative count skips the loop, and null elements stop it before any line is read.
    auto count = static_cast<int32_t>(static_cast<uint32_t>(fields->releaseNotes.count));
    for (int32_t i = 0; i < count && fields->releaseNotes.elements; ++i) {
        const char* line = fields->releaseNotes.elements[i];
        std::printf("release note: %s\n", line ? line : "(null)");
    }

    HBITMAP image = fields->buttonImage;
    HBITMAP mask = fields->buttonMask;
    // Neither picture set is allowed and means a text button. Exactly one set is an error. When
    // both are set, a wrong size only draws a warning.
    if (!image && !mask) {
        std::printf("button picture: none (the button shows the display name)\n");
    } else if (!image || !mask) {
        report.Error("only one of the button's image (0x90) and mask (0x94) is set: the button needs both");
    } else {
        BITMAP imageInfo = {}, maskInfo = {};
        if (!GetObjectA(image, sizeof imageInfo, &imageInfo) || !GetObjectA(mask, sizeof maskInfo, &maskInfo)) {
            report.Error("the button's image or mask is not a bitmap");
        } else {
            std::printf("button picture: %ld x %ld\n", imageInfo.bmWidth, imageInfo.bmHeight);
            if (imageInfo.bmWidth != 32 || imageInfo.bmHeight != 32 || maskInfo.bmWidth != 32 ||
                maskInfo.bmHeight != 32) {
                report.Warning("the button's image and mask should both be 32 x 32 pixels (image %ld x %ld, mask %ld x %ld)",
                               imageInfo.bmWidth, imageInfo.bmHeight, maskInfo.bmWidth, maskInfo.bmHeight);
            }
        }
    }

    // The capability is asked with context 0. Any answer other than the two known values is
    // printed as keywords only.
    ContractValue capability = QueryTool(tool, 0, kQueryCapability);
    const char* meaning = capability == kSearchesPhoneNumbers ? "keywords and phone numbers"
                          : capability == kSearchesSeals      ? "keywords and schedule seals"
                                                              : "keywords only";
    std::printf("search capability: %lld (%s)\n", static_cast<long long>(capability), meaning);
    std::fflush(stdout);
}
