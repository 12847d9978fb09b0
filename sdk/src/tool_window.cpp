// The tool thread's windows: the mailbox that takes OpenToolWindow requests,
// and the watch the SDK keeps on the tool window (activation, settings,
// closing) through a subclass.
#include <windows.h>

#include <commctrl.h>

#include "sdk/src/tool_instance.h"

namespace {

constexpr UINT_PTR kMailboxSubclass = 1;
constexpr UINT_PTR kToolWindowSubclass = 2;

// Activations the watch has reported on this tool thread (one tool each).
thread_local unsigned reportedActivations = 0;

LRESULT CALLBACK MailboxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto& tool = *reinterpret_cast<ToolInstance*>(data);
    if (message == kOpenWindowRequest) {
        OpenToolWindowOnThread(tool);
        return 0;
    }
    if (message == WM_NCDESTROY) RemoveWindowSubclass(window, &MailboxProc, kMailboxSubclass);
    return DefSubclassProc(window, message, wParam, lParam);
}

void RunSettings(ToolInstance& tool, HWND owner) {
    BusyScope busy(tool.site);
    try {
        tool.implementation->OpenSettings(owner);
    } catch (...) {
    }
}

LRESULT CALLBACK ToolWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto& tool = *reinterpret_cast<ToolInstance*>(data);
    const WPARAM id = static_cast<WPARAM>(tool.site.Id());
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) {
            tool.site.PostToParent(HM_TOOLACTIVATED, id, 0);
            ++reportedActivations;
        }
        break;
    case TM_OPENSETTINGS:
        RunSettings(tool, window);
        return 0;
    case TM_SHOWSEARCHHIT:
        try {
            tool.implementation->ShowSearchHit(static_cast<size_t>(wParam));
        } catch (...) {
        }
        return 0;
    case WM_DESTROY:
        if (tool.fields.window == window) {
            tool.fields.window = nullptr;
            if (!tool.state->shuttingDown) tool.site.PostToParent(HM_TOOLCLOSED, id, 0);
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, &ToolWindowProc, kToolWindowSubclass);
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

HWND CreateMailboxWindow(ToolInstance& tool) {
    HWND mailbox = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ThisModule(), nullptr);
    if (!mailbox) return nullptr;
    if (!SetWindowSubclass(mailbox, &MailboxProc, kMailboxSubclass, reinterpret_cast<DWORD_PTR>(&tool))) {
        DestroyWindow(mailbox);
        return nullptr;
    }
    return mailbox;
}

void OpenToolWindowOnThread(ToolInstance& tool) {
    HWND window = tool.fields.window;
    if (!window) {
        try {
            window = tool.implementation->CreateToolWindow();
        } catch (...) {
            window = nullptr;
        }
        if (!window) return;
        if (!SetWindowSubclass(window, &ToolWindowProc, kToolWindowSubclass, reinterpret_cast<DWORD_PTR>(&tool))) {
            DestroyWindow(window);
            return;
        }
    }
    // A window the tool showed while making it was activated before the
    // watch began: showing it again changes nothing, so no WM_ACTIVATE would
    // ever report it. The window in front after the bring-up is reported
    // here unless the watch did so meanwhile.
    const unsigned reportedBefore = reportedActivations;
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    // The program takes a non-zero handle for a window that is up, which it
    // may show and bring forward itself: the handle appears only now.
    if (!tool.fields.window && IsWindow(window)) tool.fields.window = window;
    if (reportedActivations == reportedBefore && GetForegroundWindow() == window)
        tool.site.PostToParent(HM_TOOLACTIVATED, static_cast<WPARAM>(tool.site.Id()), 0);
}
