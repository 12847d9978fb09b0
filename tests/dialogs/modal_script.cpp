/*
 * Drives a modal dialog from a thread timer whose static callback forwards to the single active
 * script. Each tick finds the titled dialog, then any dialog it owns; such a box is recorded once
 * and answered with OK, otherwise the next step runs, and after the last step the dialog is
 * cancelled once it has stayed idle.
 */
#include "modal_script.h"

#include "window_finder.h"

namespace {

constexpr UINT kTickMs = 30;
// At 30 ms a tick, the cancel comes after about nine seconds of idle ticks.
constexpr int kIdleTicksBeforeCancel = 300;

ModalScript* activeScript = nullptr;

bool IsDialogWindow(HWND window) {
    return IsWindowVisible(window) && ClassName(window) == "#32770";
}

struct Search {
    std::string title;
    HWND owner = nullptr;
    HWND found = nullptr;
};

BOOL CALLBACK FindTitled(HWND window, LPARAM param) {
    Search* search = reinterpret_cast<Search*>(param);
    if (IsDialogWindow(window) && WindowText(window) == search->title) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindOwned(HWND window, LPARAM param) {
    Search* search = reinterpret_cast<Search*>(param);
    if (IsDialogWindow(window) && GetWindow(window, GW_OWNER) == search->owner) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

ModalScript::ModalScript(const char* dialogTitle) : title_(dialogTitle) {}

ModalScript::~ModalScript() {
    if (timer_) KillTimer(nullptr, timer_);
    // Cleared only when it still points here, so destroying an older script leaves a newer active
    // one alone.
    if (activeScript == this) activeScript = nullptr;
}

ModalScript& ModalScript::Then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

void ModalScript::Start() {
    activeScript = this;
    timer_ = SetTimer(nullptr, 0, kTickMs, Tick);
}

void CALLBACK ModalScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (activeScript) activeScript->OnTick();
}

void ModalScript::OnTick() {
    Search dialog{title_};
    EnumThreadWindows(GetCurrentThreadId(), FindTitled, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog.found) return;

    Search box;
    box.owner = dialog.found;
    EnumThreadWindows(GetCurrentThreadId(), FindOwned, reinterpret_cast<LPARAM>(&box));
    if (box.found) {
        if (messages_.empty() || messages_.back().box != box.found) {
            messages_.push_back({WindowText(box.found), StaticTexts(box.found), dialog.found, box.found});
            PressDialogButton(box.found, IDOK);
        }
        return;
    }
    // A step that opens a message box runs that box's modal loop, which keeps dispatching ticks;
    // without this guard a second step would start inside the first.
    if (running_) return;  // the step is still inside a call that returned to the loop
    if (next_ < steps_.size()) {
        running_ = true;
        steps_[next_++](dialog.found);
        running_ = false;
        return;
    }
    if (++idleTicks_ > kIdleTicksBeforeCancel) PostMessageA(dialog.found, WM_COMMAND, IDCANCEL, 0);
}
