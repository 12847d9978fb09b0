/*
 * Finds, waits for and reads the top-level windows of a process for UI tests. The waiting
 * functions poll on the calling thread: each round runs EnumWindows with a callback from the
 * anonymous namespace, which gets a search struct through the LPARAM and keeps or stops at windows
 * of the wanted process; none of them pump messages. Text is read through window messages,
 * list-box messages and a child-window walk. MessageBoxAnswerer takes a snapshot of the dialogs
 * already open and starts a thread that waits for a new one, reads its texts and posts the button
 * click. Meanwhile its Wait pumps the owner thread's messages until that thread ends.
 */
#include "window_finder.h"

#include <algorithm>

namespace {
// Passed to CollectDialogs through the LPARAM; found collects matches in the order EnumWindows
// visits them.
struct DialogSearch {
    DWORD processId;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectDialogs(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<DialogSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Returning TRUE on every path lets EnumWindows visit every top-level window rather than stop
    // at the first miss.
    if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
    if (ClassName(window) == "#32770") search->found.push_back(window);
    return TRUE;
}

// wanted is a reference, so a WindowSearch must not outlive the predicate it was built from; found
// stays null until a match.
struct WindowSearch {
    DWORD processId;
    const std::function<bool(HWND)>& wanted;
    HWND found = nullptr;
};

BOOL CALLBACK FindWanted(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && search->wanted(window)) {
        search->found = window;
        // FALSE stops EnumWindows at the first match, so one window comes back even when several
        // qualify.
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectStaticText(HWND child, LPARAM data) {
    // The class is compared case-insensitively, and empty statics are skipped so they add no blank
    // lines to the joined text.
    if (lstrcmpiA(ClassName(child).c_str(), "Static") != 0) return TRUE;
    std::string text = WindowText(child);
    if (text.empty()) return TRUE;
    auto* joined = reinterpret_cast<std::string*>(data);
    // The separator goes only between texts: statics "A" and "B" give "A\nB", with no leading
    // newline.
    if (!joined->empty()) *joined += "\n";
    *joined += text;
    return TRUE;
}
}  // namespace

std::vector<HWND> VisibleDialogs(DWORD processId) {
    DialogSearch search{processId, {}};
    EnumWindows(CollectDialogs, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForNewDialog(DWORD processId, const std::vector<HWND>& known, DWORD timeoutMs) {
    // Unsigned subtraction keeps the elapsed time right across a tick-count wrap; the do-while
    // makes a timeout of 0 still check once.
    DWORD start = GetTickCount();
    do {
        for (HWND dialog : VisibleDialogs(processId))
            if (std::find(known.begin(), known.end(), dialog) == known.end()) return dialog;
        Sleep(20);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

HWND WaitForDialogWithItems(DWORD processId, int firstId, int secondId, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    do {
        for (HWND dialog : VisibleDialogs(processId))
            if (GetDlgItem(dialog, firstId) && GetDlgItem(dialog, secondId)) return dialog;
        Sleep(50);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

HWND WaitForTopLevelWindow(DWORD processId, const std::function<bool(HWND)>& wanted, DWORD timeoutMs,
                           DWORD pollMs) {
    DWORD start = GetTickCount();
    do {
        // A fresh search each round, so a result from an earlier pass cannot leak in.
        WindowSearch search{processId, wanted};
        EnumWindows(FindWanted, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        Sleep(pollMs);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

HWND WaitForWindowTitled(DWORD processId, const std::string& title, DWORD timeoutMs) {
    return WaitForTopLevelWindow(
        processId, [&](HWND window) { return IsWindowVisible(window) && WindowText(window) == title; }, timeoutMs);
}

std::string ClassName(HWND window) {
    // A 256-char buffer: longer class names are cut, and on failure the name stays empty.
    char name[256] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::vector<std::string> ListBoxLines(HWND list) {
    std::vector<std::string> lines;
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, i, 0);
        // LB_GETTEXTLEN excludes the terminator, so one char is added (length 5 gives 6 bytes); an
        // error or zero length still gets one byte.
        std::string text(length > 0 ? static_cast<size_t>(length) + 1 : 1, '\0');
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        // Cuts at the first null, dropping the terminator and any slack; the buffer starts all
        // nulls, so a null is always found.
        text.resize(text.find('\0'));
        lines.push_back(text);
    }
    return lines;
}

std::string WindowText(HWND window) {
    // WM_GETTEXT, because GetWindowText cannot read a control of another
    // process.
    char text[1024] = "";
    DWORD_PTR copied = 0;
    // Waits at most 5 seconds and gives up on a hung thread, leaving text empty; texts over 1023
    // chars come back cut.
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                        &copied);
    return text;
}

std::string StaticTexts(HWND dialog) {
    std::string joined;
    EnumChildWindows(dialog, CollectStaticText, reinterpret_cast<LPARAM>(&joined));
    return joined;
}

MessageBoxAnswerer::MessageBoxAnswerer(int button, DWORD timeoutMs)
    : button_(button), timeoutMs_(timeoutMs), known_(VisibleDialogs(GetCurrentProcessId())) {
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

MessageBoxAnswerer::~MessageBoxAnswerer() { Wait(); }

bool MessageBoxAnswerer::Wait() {
    if (thread_) {
        // The box runs on the caller's thread: keep its messages flowing.
        while (MsgWaitForMultipleObjects(1, &thread_, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        CloseHandle(thread_);
        // With the handle nulled, a second Wait, such as the destructor's, returns seen_ at once.
        thread_ = nullptr;
    }
    return seen_;
}

DWORD WINAPI MessageBoxAnswerer::Run(void* data) {
    auto* self = static_cast<MessageBoxAnswerer*>(data);
    HWND box = WaitForNewDialog(GetCurrentProcessId(), self->known_, self->timeoutMs_);
    // On timeout seen_ stays false and Text and Caption stay empty.
    if (!box) return 0;
    Sleep(50);  // let the box finish its initialisation
    // The texts are read before the click, which closes the box.
    self->text_ = StaticTexts(box);
    self->caption_ = WindowText(box);
    self->seen_ = true;
    PressDialogButton(box, self->button_);
    return 0;
}

void PressDialogButton(HWND dialog, int button) {
    HWND control = GetDlgItem(dialog, button);
    // Posted, not sent, so the caller never blocks on the dialog's thread; lParam is null when the
    // dialog has no control with that id.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}
