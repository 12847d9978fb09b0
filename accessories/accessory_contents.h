#pragma once
// The state and the painters of the accessory contents: the two clocks, the
// year calendar and (to come) the calculator and the photo stand. One object
// serves one accessory surface; it creates its child controls on that
// surface's window and invalidates it.
#include <windows.h>

#include <functional>

#include "controls/include/kestro/kes_button.h"

class DateService;
class ToolHost;

class AccessoryContents {
public:
    enum MonthLayout { kYearLayout, kMiniLayout };
    // Whether (year, month, day) is a holiday; when empty, the host's holiday
    // files are asked.
    using HolidayLookup = std::function<bool(int year, int month, int day)>;

    AccessoryContents() = default;
    ~AccessoryContents();
    AccessoryContents(const AccessoryContents&) = delete;
    AccessoryContents& operator=(const AccessoryContents&) = delete;

    // Shared by every content.
    HWND hostWindow = nullptr;
    RECT contentRect = {};
    ToolHost* host = nullptr;

    // Year calendar.
    int displayedYear = 0;
    int firstWeekday = 0;    // of 1 January of displayedYear; 7: the year starts in row 1
    int runningWeekday = 0;  // while painting, of the 1st of the next month
    CKesButton* prevYearButton = nullptr;
    CKesButton* nextYearButton = nullptr;
    HBITMAP prevYearBitmap = nullptr;
    HBITMAP nextYearBitmap = nullptr;

    HolidayLookup holidayLookup;

    // Binds the contents to a window and starts the calendar at this year.
    void InitContents(HWND window, const RECT& rect);

    // Clocks, at the local time. A null rectangle means contentRect.
    void DrawAnalogClock(HDC dc, const RECT* rect);
    void DrawDigitalClock(HDC dc, const RECT* rect);
    // The same at a given time.
    void DrawAnalogClockAt(HDC dc, const RECT* rect, const SYSTEMTIME& time);
    void DrawDigitalClockAt(HDC dc, const RECT* rect, const SYSTEMTIME& time);

    // Year calendar.
    void DrawYearCalendar(HDC dc, const RECT* rect);
    // Year layout: p column 1-2, q row 1-6 of displayedYear (w unused).
    // Mini layout: p year, q month, w weekday of the 1st.
    void DrawMonth(HDC dc, MonthLayout layout, int p, int q, const RECT& rect, int w);
    // x, y: top-left corner of contentRect in hostWindow.
    void CreateYearButtons(int x, int y);
    void DestroyYearButtons();
    // Click handlers of the paging buttons; `contents` is this object.
    static LONG PrevYear(LONG_PTR contents);
    static LONG NextYear(LONG_PTR contents);

    // The calculator and the photo stand are not built yet: their contents
    // stay empty and take no keys.
    void CreateCalculator(int, int) {}
    void DestroyCalculator() {}
    bool CalculatorKey(UINT) { return false; }
    void CreatePhotoStand(const RECT&, const char*) {}
    void DestroyPhotoStand() {}
    void ReplacePhoto(const char*) {}

private:
    const DateService& Dates() const;
    bool IsHoliday(int year, int month, int day);
    void OpenHolidays(int year);
    void CloseHolidays(int year);
    void StepYear(int delta);
};
