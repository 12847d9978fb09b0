#pragma once
// Finding and reading the top-level windows of a process, for tests that
// drive dialogs and message boxes (of this process or of a program started
// by the test).
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Visible top-level windows of the standard dialog class ("#32770") that
// belong to the process.
std::vector<HWND> VisibleDialogs(DWORD processId);

// Waits up to timeoutMs for a visible dialog of the process that is not in
// `known`; null when none came. Does not pump messages.
HWND WaitForNewDialog(DWORD processId, const std::vector<HWND>& known, DWORD timeoutMs);

// Waits up to timeoutMs for a visible dialog of the process that holds
// controls with both ids (a login dialog: its user and password fields);
// null when none came. Does not pump messages.
HWND WaitForDialogWithItems(DWORD processId, int firstId, int secondId, DWORD timeoutMs);

// Waits up to timeoutMs, looking every pollMs, for a top-level window of the
// process that `wanted` accepts; null when none came. Does not pump messages.
HWND WaitForTopLevelWindow(DWORD processId, const std::function<bool(HWND)>& wanted, DWORD timeoutMs,
                           DWORD pollMs = 20);

// Waits up to timeoutMs for a visible top-level window of the process whose
// title is exactly `title`.
HWND WaitForWindowTitled(DWORD processId, const std::string& title, DWORD timeoutMs);

std::string WindowText(HWND window);
// The window's class name ("Button", "#32770", ...).
std::string ClassName(HWND window);
// The items of a list box of this process, whole whatever their length.
std::vector<std::string> ListBoxLines(HWND list);
// The texts of a dialog's static controls, joined with "\n": a message box's
// message.
std::string StaticTexts(HWND dialog);

// Answers the next message box that opens in this process with `button`
// (IDOK, IDCANCEL, ...), from a thread of its own, and records what it said.
// The box is run by the code under test on this thread, so the caller just
// goes on (or pumps) and then calls Wait().
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(int button, DWORD timeoutMs = 15000);
    ~MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    // Waits for the answering thread; true when a box was seen and answered.
    bool Wait();
    const std::string& Text() const { return text_; }
    const std::string& Caption() const { return caption_; }

private:
    static DWORD WINAPI Run(void* self);

    int button_;
    DWORD timeoutMs_;
    std::vector<HWND> known_;
    HANDLE thread_ = nullptr;
    bool seen_ = false;
    std::string text_;
    std::string caption_;
};

// Answers a dialog of another process: posts WM_COMMAND with the button id.
void PressDialogButton(HWND dialog, int button);
