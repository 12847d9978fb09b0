#include "accessories/on_window_accessory.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "accessories/gdi_objects.h"

namespace {

constexpr COLORREF kMiniCalendarBackground = RGB(255, 255, 200);
constexpr COLORREF kMonthCaptionColour = RGB(255, 221, 0);
constexpr int kCaptionHeight = 35;

// The live accessories by their timer id. A tick whose id is not here
// belongs to an object that is gone and is ignored.
std::map<UINT_PTR, OnWindowAccessory*>& LiveTimers() {
    static std::map<UINT_PTR, OnWindowAccessory*> timers;
    return timers;
}

// Month lengths as the mini calendar counts them: February has 29 days in
// every year divisible by 4.
int MonthLength(int year, int month) {
    switch (month) {
    case 2: return year % 4 == 0 ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
    }
}

int WrapWeekday(int weekday) { return ((weekday % 7) + 7) % 7; }

void DrawCaption(HDC dc, int x, int y, int height, COLORREF colour, const char* text) {
    ScopedSelection font(dc, CreateAccessoryFont(height, 10, 700));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    TextOutA(dc, x, y, text, static_cast<int>(std::strlen(text)));
}

}  // namespace

OnWindowAccessory::OnWindowAccessory(HWND ownerWindow) : owner(ownerWindow) {
    GetLocalTime(&lastTime);
    // The clock takes its fill size from the contents' area.
    contents.contentRect = drawRect;
}

OnWindowAccessory::~OnWindowAccessory() { StopTimer(); }

void OnWindowAccessory::Invalidate() {
    if (owner) InvalidateRect(owner, &targetRect, FALSE);
}

void OnWindowAccessory::SetMode(AccessoryMode newMode) {
    mode = newMode;
    if (mode == kClockMode)
        StartTimer();
    else
        StopTimer();
}

void OnWindowAccessory::StartTimer() {
    if (timerId_) return;
    const UINT_PTR wanted = reinterpret_cast<UINT_PTR>(this);
    // Without an owner window the system picks the id.
    const UINT_PTR id = SetTimer(owner, wanted, kTimerInterval, &TimerProc);
    if (!id) return;
    timerId_ = owner ? wanted : id;
    LiveTimers()[timerId_] = this;
}

void OnWindowAccessory::StopTimer() {
    if (!timerId_) return;
    KillTimer(owner, timerId_);
    LiveTimers().erase(timerId_);
    timerId_ = 0;
}

void CALLBACK OnWindowAccessory::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = LiveTimers().find(id);
    if (found == LiveTimers().end()) return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    found->second->Tick(now);
}

void OnWindowAccessory::Tick(const SYSTEMTIME& now) {
    if (now.wMinute != lastTime.wMinute) Invalidate();
    lastTime = now;
}

void OnWindowAccessory::Draw(HDC dc) {
    if (mode == kClockMode) {
        contents.DrawDigitalClock(dc, &drawRect);
    } else if (mode == kMiniCalendarMode) {
        // Without the clock's timer the last time may be old: the calendar
        // takes today's date.
        GetLocalTime(&lastTime);
        DrawMiniCalendar(dc, lastTime);
    }
}

void OnWindowAccessory::DrawMiniCalendar(HDC dc, const SYSTEMTIME& time) {
    FillSolid(dc, drawRect, kMiniCalendarBackground);
    const int year = time.wYear;
    const int month = time.wMonth;
    const int day = time.wDay;

    // The weekday of the 1st of this month, then of the month before.
    const int firstOfMonth = WrapWeekday(time.wDayOfWeek - (day - 1));
    const int previousYear = month == 1 ? year - 1 : year;
    const int previousMonth = month == 1 ? 12 : month - 1;
    const int firstOfPrevious = WrapWeekday(firstOfMonth - 1 - (MonthLength(previousYear, previousMonth) - 1));

    const int nextYear = month == 12 ? year + 1 : year;
    const int nextMonth = month == 12 ? 1 : month + 1;
    const int firstOfNext = WrapWeekday(time.wDayOfWeek + MonthLength(year, month) - day + 1);

    RECT left = drawRect;
    left.right = left.left + (drawRect.right - drawRect.left) / 2;
    OffsetRect(&left, 3, 0);
    RECT right = drawRect;
    right.left = left.right;
    OffsetRect(&right, 3, 0);

    struct Side {
        const RECT& area;
        int year, month, weekday;
    };
    for (const Side& side : {Side{left, previousYear, previousMonth, firstOfPrevious},
                             Side{right, nextYear, nextMonth, firstOfNext}}) {
        char caption[8];
        std::snprintf(caption, sizeof caption, "%d", side.month);
        DrawCaption(dc, side.area.left + 10, side.area.top, kCaptionHeight, kMonthCaptionColour, caption);
        contents.DrawMonth(dc, AccessoryContents::kMiniLayout, side.year, side.month, side.area, side.weekday);
    }
}
