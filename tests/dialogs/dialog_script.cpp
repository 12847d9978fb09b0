/*
 * Automates modal dialogs from a 30 ms thread timer. Start makes this the single active script,
 * and each tick takes the first visible, enabled dialog of the current thread. A message box is
 * recorded and answered with the next scripted button or IDOK. Any other dialog runs the next
 * action if its match accepts it. After 400 idle ticks the dialog is cancelled.
 */
#include "dialog_script.h"

#include "window_finder.h"

namespace {

constexpr UINT kTickMs = 30;
// 400 idle ticks of 30 ms each allow about 12 seconds without progress.
constexpr int kIdleTicksBeforeCancel = 400;
constexpr int kMessageBoxTextId = 0xFFFF;
constexpr int kMessageBoxIconId = 1088;

// The timer callback gets no pointer to its script, so the active one is kept here. The destructor
// clears it.
DialogScript* activeScript = nullptr;

bool IsDialogClass(HWND window) {
    return ClassName(window) == "#32770";
}

// A dialog with an open modal child is disabled, so it is passed over and the child is found
// instead.
BOOL CALLBACK FindInnermost(HWND window, LPARAM param) {
    if (IsDialogClass(window) && IsWindowVisible(window) && IsWindowEnabled(window)) {
        *reinterpret_cast<HWND*>(param) = window;
        return FALSE;
    }
    return TRUE;
}

// Matches the shown icon against the shared system icons. Any icon that matches none of them is
// reported as "other".
std::string IconKind(HWND box) {
    HWND iconControl = GetDlgItem(box, kMessageBoxIconId);
    HICON icon = iconControl ? reinterpret_cast<HICON>(SendMessageA(iconControl, STM_GETICON, 0, 0)) : nullptr;
    if (!icon) return "none";
    struct Kind {
        LPCSTR id;
        const char* name;
    };
    const Kind kinds[] = {{IDI_ERROR, "error"}, {IDI_INFORMATION, "information"}, {IDI_QUESTION, "question"},
                          {IDI_WARNING, "warning"}};
    for (const Kind& kind : kinds)
        if (LoadIconA(nullptr, kind.id) == icon) return kind.name;
    return "other";
}

}  // namespace

void PrintTo(const SeenBox& box, std::ostream* out) {
    *out << "{" << box.caption << ", " << box.text << ", " << box.icon << "}";
}

bool IsMessageBox(HWND window) { return IsDialogClass(window) && GetDlgItem(window, kMessageBoxTextId) != nullptr; }

std::string ControlText(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }

void SetControlText(HWND dialog, int id, const std::string& text) {
    SetWindowTextA(GetDlgItem(dialog, id), text.c_str());
}

void ClickButton(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

int FocusedControlId(HWND dialog) {
    HWND focus = GetFocus();
    return focus && IsChild(dialog, focus) ? GetDlgCtrlID(focus) : 0;
}

DialogScript::~DialogScript() {
    if (timer_) KillTimer(nullptr, timer_);
    if (activeScript == this) activeScript = nullptr;
}

DialogScript& DialogScript::On(Match match, Action action) {
    steps_.push_back({false, 0, std::move(match), std::move(action)});
    return *this;
}

DialogScript& DialogScript::OnTitled(const std::string& title, Action action) {
    return On([title](HWND window) { return !IsMessageBox(window) && WindowText(window) == title; },
              std::move(action));
}

DialogScript& DialogScript::Answer(int button) {
    steps_.push_back({true, button, nullptr, nullptr});
    return *this;
}

void DialogScript::Start() {
    activeScript = this;
    timer_ = SetTimer(nullptr, 0, kTickMs, Tick);
}

void CALLBACK DialogScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (activeScript) activeScript->OnTick();
}

void DialogScript::OnTick() {
    HWND window = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindInnermost, reinterpret_cast<LPARAM>(&window));
    if (!window) return;

    if (IsMessageBox(window)) {
        // The answer is posted, so the box can still be found on the next tick. lastBox_ keeps it
        // from being recorded twice.
        if (window == lastBox_) return;  // answered, still closing
        lastBox_ = window;
        boxes_.push_back({WindowText(window), ControlText(window, kMessageBoxTextId), IconKind(window)});
        int button = IDOK;
        // If the next step is an action rather than an answer, the box gets IDOK and the step
        // keeps waiting.
        if (next_ < steps_.size() && steps_[next_].isAnswer) button = steps_[next_++].button;
        PostMessageA(window, WM_COMMAND, button, 0);
        idleTicks_ = 0;
        return;
    }
    // running_ keeps a new action from starting while an action's own modal loop delivers ticks.
    // Message boxes are still answered meanwhile.
    if (!running_ && next_ < steps_.size() && !steps_[next_].isAnswer && steps_[next_].match(window)) {
        idleTicks_ = 0;
        running_ = true;
        Step& step = steps_[next_++];
        step.action(window);
        running_ = false;
        return;
    }
    if (++idleTicks_ > kIdleTicksBeforeCancel) {
        timedOut_ = true;
        idleTicks_ = 0;
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    }
}

namespace {
struct DescendantSearch {
    const char* className;
    int id;
    HWND found;
};

BOOL CALLBACK MatchDescendant(HWND child, LPARAM param) {
    auto* search = reinterpret_cast<DescendantSearch*>(param);
    // EnumChildWindows walks all descendants, so the control may sit inside a nested child. The
    // class compare ignores case.
    if (lstrcmpiA(ClassName(child).c_str(), search->className) == 0 && GetDlgCtrlID(child) == search->id) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

HWND FindDescendant(HWND window, const char* className, int id) {
    DescendantSearch search{className, id, nullptr};
    EnumChildWindows(window, MatchDescendant, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
