/*
 * Runs a tool's reminders on its thread: a hidden top-level window receives the look timer,
 * clock-change and wake messages and calls LookNow, which loads the ReminderBook from the settings
 * at the first look, lets the book pick what fell due, writes the state back when needed and hands
 * due reminders to Show. Show opens or extends one topmost popup listing them; its buttons end in
 * Snooze, which queues every listed reminder and saves, or in CloseWindow. Both window procedures
 * find the scheduler through the pointer stored at WM_NCCREATE.
 */
#include "kit/reminders/reminder_scheduler.h"

#include <algorithm>

#include "almanook_sdk/host_calls.h"
#include "almanook_sdk/text_codec.h"
#include "almanook_sdk/tool_site.h"

namespace {

constexpr char kClockClass[] = "AlmanookReminderClock";
constexpr UINT_PTR kLookTimer = 1;
constexpr UINT kLookMessage = WM_APP + 0x61;
// The time of the last look is written at least this often while nothing
// else changes (a look that showed or snoozed something writes at once).
constexpr int64_t kCheckedSaveSeconds = 600;

constexpr int kWindowWidth = 420;
constexpr int kMargin = 10;
constexpr int kHeaderHeight = 18;
constexpr int kButtonWidth = 84;
constexpr int kButtonHeight = 26;
constexpr int kMostRowsShown = 6;

constexpr char kDueText[] = "お知らせの時刻になりました。";
constexpr char kMissedText[] = "Almanookを起動していない間に時刻が過ぎたお知らせがあります。";

// The module holding this code, found from one of its own function addresses, so both classes
// register under it; its reference count is left unchanged.
HINSTANCE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<const char*>(&ThisModule), &module);
    return module;
}

// FILETIME counts 100-nanosecond ticks from its own epoch; dividing by 10^7 gives seconds, and the
// constant moves them to the Unix epoch.
int64_t SystemUtcSeconds() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ticks;
    ticks.LowPart = now.dwLowDateTime;
    ticks.HighPart = now.dwHighDateTime;
    return static_cast<int64_t>(ticks.QuadPart / 10000000ULL) - 11644473600LL;
}

// Null until WM_NCCREATE has stored the pointer; messages before that go to DefWindowProcA.
ReminderScheduler* SchedulerOf(HWND window) {
    return reinterpret_cast<ReminderScheduler*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// lpCreateParams is the `this` passed to CreateWindowExA.
LRESULT StoreScheduler(HWND window, LPARAM lParam) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    return TRUE;
}

HFONT UiFont(int height, int weight) {
    return CreateFontA(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "ＭＳ Ｐゴシック");
}

}  // namespace

std::string SiteReminderSettings::Read(const char* key) { return HostReadIni(site_.Host(), site_.Id(), key); }

void SiteReminderSettings::Write(const char* key, const std::string& value) {
    HostWriteIni(site_.Host(), site_.Id(), key, value.c_str());
}

LRESULT CALLBACK ReminderClockProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Returning TRUE goes on with creation without DefWindowProcA, which is enough for a window
    // with an empty title.
    if (message == WM_NCCREATE) return StoreScheduler(window, lParam);
    ReminderScheduler* scheduler = SchedulerOf(window);
    if (scheduler) {
        switch (message) {
        case WM_TIMER:
            if (wParam == kLookTimer) {
                // Setting the same timer id again on each tick turns the firstLookMs delay into
                // the regular intervalMs period.
                SetTimer(window, kLookTimer, scheduler->options_.intervalMs, nullptr);
                scheduler->LookNow();
                return 0;
            }
            break;
        case kLookMessage:
        case WM_TIMECHANGE:
            scheduler->LookNow();
            return 0;
        case WM_POWERBROADCAST:
            // The look is posted, so it runs from the queue after this broadcast has been
            // answered.
            if (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND)
                PostMessageA(window, kLookMessage, 0, 0);
            return TRUE;
        default:
            break;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK ReminderWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // DefWindowProcA is still needed here: its WM_NCCREATE handling sets the caption passed to
    // CreateWindowExA.
    if (message == WM_NCCREATE) {
        StoreScheduler(window, lParam);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    ReminderScheduler* scheduler = SchedulerOf(window);
    if (scheduler) {
        switch (message) {
        case WM_COMMAND:
            if (LOWORD(wParam) == kReminderSnoozeId) {
                scheduler->Snooze();
                return 0;
            }
            if (LOWORD(wParam) == kReminderCloseId) {
                scheduler->CloseWindow();
                return 0;
            }
            break;
        // Closing from the caption or by keyboard takes the same path as the button, so window_
        // and shown_ are reset along with the window.
        case WM_CLOSE:
            scheduler->CloseWindow();
            return 0;
        case WM_CTLCOLORSTATIC:
            // The header static draws without its own background, over the window-colour brush the
            // class also uses.
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        default:
            break;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

ReminderScheduler::ReminderScheduler(ReminderSource& source, ReminderSettings& settings, ReminderOptions options)
    : source_(source), settings_(settings), options_(std::move(options)) {
    HINSTANCE module = ThisModule();
    WNDCLASSEXA clockClass = {};
    clockClass.cbSize = sizeof clockClass;
    clockClass.lpfnWndProc = &ReminderClockProc;
    clockClass.hInstance = module;
    clockClass.lpszClassName = kClockClass;
    RegisterClassExA(&clockClass);
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &ReminderWindowProc;
    windowClass.hInstance = module;
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    windowClass.lpszClassName = kReminderWindowClass;
    RegisterClassExA(&windowClass);
    // A hidden top-level window: the system tells top-level windows of a
    // changed clock and of a wake from sleep.
    clock_ = CreateWindowExA(WS_EX_TOOLWINDOW, kClockClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, module, this);
    // The first look comes after firstLookMs; without the clock window there is no timer, and
    // looks happen only through LookNow.
    if (clock_) SetTimer(clock_, kLookTimer, options_.firstLookMs, nullptr);
    font_ = UiFont(12, FW_NORMAL);
    listFont_ = UiFont(15, FW_NORMAL);
}

ReminderScheduler::~ReminderScheduler() {
    // Only after a Load: before it the book is empty, and Save writes every key, so it would clear
    // the saved state.
    if (loaded_) Save();
    if (window_) DestroyWindow(window_);
    if (clock_) DestroyWindow(clock_);
    if (font_) DeleteObject(font_);
    if (listFont_) DeleteObject(listFont_);
}

int64_t ReminderScheduler::Now() const { return options_.clock ? options_.clock() : SystemUtcSeconds(); }

void ReminderScheduler::LookNow() {
    // Read lazily at the first look; savedCheckedUtc_ starts from the stored time so SaveIfChanged
    // measures from it.
    if (!loaded_) {
        book_.Load([this](const char* key) { return settings_.Read(key); });
        savedCheckedUtc_ = book_.CheckedUtc();
        loaded_ = true;
    }
    int64_t now = Now();
    ReminderStep step = book_.Step(now, [this](int64_t from, int64_t to) { return source_.RemindersBetween(from, to); });
    // Saving before Show writes the new marks before the window appears.
    SaveIfChanged(now);
    if (!step.due.empty()) Show(std::move(step.due), step.missed);
}

void ReminderScheduler::Save() {
    for (const auto& [key, value] : book_.Save()) settings_.Write(key.c_str(), value);
    book_.MarkSaved();
    savedCheckedUtc_ = book_.CheckedUtc();
}

void ReminderScheduler::SaveIfChanged(int64_t now) {
    // Writes on any flagged change, when the look time has moved kCheckedSaveSeconds past the last
    // write, or when the clock went back before it: saved at 1000 with nothing else changing, the
    // write comes at the first look at 1600 or later.
    if (book_.MarksChanged() || now - savedCheckedUtc_ >= kCheckedSaveSeconds || now < savedCheckedUtc_) Save();
}

void ReminderScheduler::Show(std::vector<Reminder> due, bool missed) {
    HINSTANCE module = ThisModule();
    // An open window gets the new reminders appended; its caption keeps the tool name of the first
    // batch.
    if (!window_) {
        std::string caption = Utf8ToAnsi(due.front().toolName) + " - お知らせ";
        window_ = CreateWindowExA(WS_EX_TOPMOST, kReminderWindowClass, caption.c_str(),
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, kWindowWidth, 200, nullptr, nullptr,
                                  module, this);
        if (!window_) return;
        auto child = [&](const char* cls, const char* text, DWORD style, int id) {
            HWND made = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, window_,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), module, nullptr);
            SendMessageA(made, WM_SETFONT, reinterpret_cast<WPARAM>(id == kReminderListId ? listFont_ : font_), FALSE);
            return made;
        };
        child("STATIC", "", SS_LEFT | SS_NOPREFIX, kReminderHeaderId);
        child("LISTBOX", "", LBS_NOINTEGRALHEIGHT | LBS_NOSEL | WS_VSCROLL | WS_BORDER, kReminderListId);
        child("BUTTON", "5分後", BS_PUSHBUTTON | WS_TABSTOP, kReminderSnoozeId);
        child("BUTTON", "閉じる", BS_DEFPUSHBUTTON | WS_TABSTOP, kReminderCloseId);
        shown_.clear();
    }
    // A new window gets its header here, and a later missed batch switches it to the missed text;
    // an ordinary later batch keeps the current text.
    if (missed || shown_.empty()) SetDlgItemTextA(window_, kReminderHeaderId, missed ? kMissedText : kDueText);
    HWND list = GetDlgItem(window_, kReminderListId);
    for (Reminder& reminder : due) {
        std::string line = Utf8ToAnsi(reminder.timeText) + "  " + Utf8ToAnsi(reminder.title);
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        // shown_ holds every reminder in the list, since Snooze queues them all.
        shown_.push_back(std::move(reminder));
    }
    LayOut();
    // Seen at once without taking the keys from what the user is typing in.
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (options_.sound)
        options_.sound();
    else
        MessageBeep(MB_ICONASTERISK);
}

// The list as high as its rows (at most kMostRowsShown), the buttons under
// it, the window at the bottom right of the work area.
void ReminderScheduler::LayOut() {
    HWND list = GetDlgItem(window_, kReminderListId);
    int rowHeight = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    // Beyond kMostRowsShown rows the list scrolls. With 3 rows of 20 pixels the list is 64 high,
    // the buttons sit at 106 and the client area is 142 high.
    int rows = std::min<int>(static_cast<int>(shown_.size()), kMostRowsShown);
    int listHeight = rows * rowHeight + 4;
    int clientWidth = kWindowWidth;
    int top = kMargin;
    MoveWindow(GetDlgItem(window_, kReminderHeaderId), kMargin, top, clientWidth - 2 * kMargin, kHeaderHeight, TRUE);
    top += kHeaderHeight + 4;
    MoveWindow(list, kMargin, top, clientWidth - 2 * kMargin, listHeight, TRUE);
    top += listHeight + kMargin;
    int closeLeft = clientWidth - kMargin - kButtonWidth;
    MoveWindow(GetDlgItem(window_, kReminderCloseId), closeLeft, top, kButtonWidth, kButtonHeight, TRUE);
    MoveWindow(GetDlgItem(window_, kReminderSnoozeId), closeLeft - 8 - kButtonWidth, top, kButtonWidth, kButtonHeight,
               TRUE);
    int clientHeight = top + kButtonHeight + kMargin;
    RECT frame = {0, 0, clientWidth, clientHeight};
    // The layout is in client coordinates, so the frame is grown by the caption and borders of the
    // window's own styles to get the outer size.
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(window_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(window_, GWL_EXSTYLE)));
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    RECT area = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    // 16 pixels in from the bottom right of the work area.
    SetWindowPos(window_, nullptr, area.right - width - 16, area.bottom - height - 16, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void ReminderScheduler::Snooze() {
    int64_t now = Now();
    // Every listed reminder gets the same snooze end, and the state is written at once because the
    // window closes next.
    for (const Reminder& reminder : shown_) book_.Snooze(reminder, now);
    Save();
    CloseWindow();
}

void ReminderScheduler::CloseWindow() {
    if (window_) DestroyWindow(window_);
    window_ = nullptr;
    // Clearing shown_ makes the next Show build a new window with a fresh header.
    shown_.clear();
}
