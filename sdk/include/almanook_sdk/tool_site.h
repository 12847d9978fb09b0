#pragma once
// What the SDK offers a tool implementation: its contract fields, its host,
// its parent window, the busy flag and the message box that keeps it set.
#include <windows.h>

#include "host/tool_contract.h"

struct ToolInstance;
class ToolImplementation;

class ToolSite {
public:
    ToolSite(const ToolSite&) = delete;
    ToolSite& operator=(const ToolSite&) = delete;

    ToolObject* Object() const;
    ToolHostObject* Host() const;
    // The window object passed to the factory and its window handle (read
    // each time: the parent may create its window later).
    void* Parent() const;
    HWND ParentWindow() const;
    ToolId Id() const;
    // The tool window, or null while there is none.
    HWND Window() const;
    DWORD ThreadId() const;

    // The busy flag counts nested holders; it is non-zero while any holds it.
    bool IsBusy() const;
    void EnterBusy();
    void LeaveBusy();
    // MessageBoxA with the busy flag held while the box is open.
    int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type);

    // Asks the tool thread to create and show the tool window, as
    // OpenToolWindow does; false when the request could not be posted.
    bool RequestWindow();
    // Posts to the parent's window; false when there is none.
    bool PostToParent(UINT message, WPARAM wParam, LPARAM lParam) const;

    // Adds a line to the release notes the about box lists. Use it while
    // the program cannot be reading them: in the factory.
    void AddReleaseNote(const char* line);
    // The launcher button's image and mask; they stay the tool's.
    void SetButtonBitmaps(HBITMAP image, HBITMAP mask);

private:
    friend struct ToolInstance;
    explicit ToolSite(ToolInstance* instance) : instance_(instance) {}
    static void Attach(ToolImplementation& implementation, ToolSite& site);

    ToolInstance* instance_;
};

// Holds the busy flag for a scope.
class BusyScope {
public:
    explicit BusyScope(ToolSite& site) : site_(site) { site_.EnterBusy(); }
    ~BusyScope() { site_.LeaveBusy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    ToolSite& site_;
};

// The window handle inside one of the program's window objects (the parent,
// the search window of a search record); null for a null object.
HWND WindowOfObject(const void* windowObject);
