/*
 * Records the watched messages of subclassed windows and marks each as posted or sent. A
 * thread-local WH_GETMESSAGE hook remembers the message the queue last removed. RecordingProc,
 * which Watch puts in place of a window's procedure, counts a call as posted when it matches that
 * message, then forwards it to the original procedure kept in a window property. The recorder is
 * reached through g_recorder, so the most recently constructed one gets every record.
 * CompareSequence then matches a window's records against an expected table in order.
 */
#include "message_recorder.h"

#include <kestro/owner_handler.h>

#include <cstdio>

namespace {

MessageRecorder* g_recorder = nullptr;
// The property name under which each watched window keeps its original procedure.
const char kOriginalProc[] = "KesTestOriginalProc";

std::string Describe(UINT message, bool posted, WPARAM wParam, LPARAM lParam) {
    char text[160];
    std::snprintf(text, sizeof(text), "%s %s wp=%#llx lp=%#llx", posted ? "posted" : "sent",
                  MessageName(message).c_str(), static_cast<unsigned long long>(wParam),
                  static_cast<unsigned long long>(lParam));
    return text;
}

}  // namespace

MessageRecorder::MessageRecorder(std::initializer_list<UINT> watched) : watched_(watched) {
    g_recorder = this;
    // Only messages this thread removes from its own queue reach the hook.
    hook_ = SetWindowsHookExA(WH_GETMESSAGE, GetMessageHook, nullptr, GetCurrentThreadId());
}

MessageRecorder::~MessageRecorder() {
    for (HWND window : windows_) {
        // A window that was destroyed already restored its procedure on WM_NCDESTROY and is
        // skipped.
        if (!IsWindow(window)) continue;
        auto original = reinterpret_cast<LONG_PTR>(RemovePropA(window, kOriginalProc));
        if (original) SetWindowLongPtrA(window, GWLP_WNDPROC, original);
    }
    if (hook_) UnhookWindowsHookEx(hook_);
    g_recorder = nullptr;
}

void MessageRecorder::Watch(HWND window) {
    LONG_PTR original = SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingProc));
    // A property rather than a member, so the static RecordingProc can find each window's own
    // original procedure.
    SetPropA(window, kOriginalProc, reinterpret_cast<HANDLE>(original));
    windows_.push_back(window);
}

std::vector<RecordedMessage> MessageRecorder::Of(HWND window) const {
    std::vector<RecordedMessage> result;
    for (const auto& message : messages_) {
        if (message.window == window) result.push_back(message);
    }
    return result;
}

LRESULT CALLBACK MessageRecorder::GetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
    // Only PM_REMOVE retrievals count: a peek that leaves the message queued has not dispatched
    // it.
    if (code == HC_ACTION && wParam == PM_REMOVE && g_recorder) {
        g_recorder->removed_ = *reinterpret_cast<MSG*>(lParam);
        g_recorder->removedPending_ = true;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK MessageRecorder::RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto original = reinterpret_cast<WNDPROC>(GetPropA(window, kOriginalProc));
    if (g_recorder) {
        // A call that is the message the queue just handed out was posted;
        // anything else reached the window through a send.
        const MSG& removed = g_recorder->removed_;
        bool posted = g_recorder->removedPending_ && removed.hwnd == window && removed.message == message &&
                      removed.wParam == wParam && removed.lParam == lParam;
        // Clearing the flag means an identical message sent while the posted one is being handled
        // is recorded as sent.
        if (posted) g_recorder->removedPending_ = false;
        if (g_recorder->watched_.count(message)) {
            g_recorder->messages_.push_back({window, message, wParam, lParam, posted});
        }
    }
    // WM_NCDESTROY is a window's last message; the procedure and property are put back so nothing
    // refers to RecordingProc once the window is gone.
    if (message == WM_NCDESTROY) {
        RemovePropA(window, kOriginalProc);
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    }
    // `original` was read before the property was removed, so the final WM_NCDESTROY still reaches
    // the window's own procedure.
    return CallWindowProcA(original, window, message, wParam, lParam);
}

std::string MessageName(UINT message) {
    switch (message) {
    case WM_MOUSEMOVE: return "WM_MOUSEMOVE";
    case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP: return "WM_LBUTTONUP";
    case WM_LBUTTONDBLCLK: return "WM_LBUTTONDBLCLK";
    case WM_RBUTTONDOWN: return "WM_RBUTTONDOWN";
    case WM_RBUTTONUP: return "WM_RBUTTONUP";
    case WM_RBUTTONDBLCLK: return "WM_RBUTTONDBLCLK";
    case WM_SETFOCUS: return "WM_SETFOCUS";
    case WM_KILLFOCUS: return "WM_KILLFOCUS";
    case WM_CAPTURECHANGED: return "WM_CAPTURECHANGED";
    case WM_KEYDOWN: return "WM_KEYDOWN";
    case WM_SYSKEYDOWN: return "WM_SYSKEYDOWN";
    case WM_SYSCOMMAND: return "WM_SYSCOMMAND";
    case WM_CONTEXTMENU: return "WM_CONTEXTMENU";
    case WM_DESTROY: return "WM_DESTROY";
    case WM_CLOSE: return "WM_CLOSE";
    case WM_ENABLE: return "WM_ENABLE";
    case WM_PAINT: return "WM_PAINT";
    case KESM_OWNEREVENT: return "KESM_OWNEREVENT";
    default: {
        char text[16];
        // Messages without a name print in hex, e.g. 275 prints as 0x113.
        std::snprintf(text, sizeof(text), "%#x", message);
        return text;
    }
    }
}

std::string CompareSequence(const std::vector<RecordedMessage>& actual,
                            const std::vector<ExpectedMessage>& expected) {
    std::string problems;
    // `a` is the cursor into the recorded list: a matching entry consumes one recorded message,
    // and an unmatched entry consumes none.
    size_t a = 0;
    for (const auto& want : expected) {
        // Only the message number decides a match; the flags afterwards report differences without
        // stopping the walk.
        bool matches = a < actual.size() && actual[a].message == want.message;
        if (matches) {
            const auto& got = actual[a];
            std::string why;
            // Each later failing check overwrites `why`, so only the last one of an entry is
            // reported.
            if ((want.flags & kPosted) && !got.posted) why = "was sent, expected posted";
            if ((want.flags & kSent) && got.posted) why = "was posted, expected sent";
            if ((want.flags & kWParam) && got.wParam != want.wParam) why = "wParam differs";
            if ((want.flags & kLParam) && got.lParam != want.lParam) why = "lParam differs";
            if (!why.empty()) {
                problems += "  " + Describe(got.message, got.posted, got.wParam, got.lParam) + ": " + why + "\n";
            }
            ++a;
        } else if (!(want.flags & kOptional)) {
            problems += "  missing " + Describe(want.message, want.flags & kPosted, want.wParam, want.lParam) +
                        (a < actual.size() ? " (found " + MessageName(actual[a].message) + ")" : "") + "\n";
        }
    }
    // Recorded messages left over once the table is used up are reported as unexpected.
    for (; a < actual.size(); ++a) {
        problems += "  unexpected " + Describe(actual[a].message, actual[a].posted, actual[a].wParam,
                                                actual[a].lParam) + "\n";
    }
    // An empty string is a match; the full recorded list is added only to a failure, for context.
    if (problems.empty()) return problems;
    std::string all = "recorded:\n";
    for (const auto& got : actual) all += "  " + Describe(got.message, got.posted, got.wParam, got.lParam) + "\n";
    return problems + all;
}
