#pragma once
// The state and the painters of the accessory contents: the two clocks, the
// year calendar, the calculator and the photo stand. One object
// serves one accessory surface; it creates its child controls on that
// surface's window and invalidates it.
#include <windows.h>

#include <cstdint>
#include <functional>

#include "platform/ansi_string.h"

#include "accessories/calculator_keys.h"
#include "controls/include/kestro/kes_button.h"
#include "controls/include/kestro/kes_num_led.h"
#include "controls/include/kestro/kes_pict_ctrl.h"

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
    // The calendar keeps the shown year's holiday file open from one paint
    // to the next, so a repaint reads nothing from the disk; changes saved
    // through the holiday service reach the open file at once. Letting go
    // makes the next paint read the file anew.
    void ReleaseHolidays();

    // Calculator, strictly left to right, with one memory.
    CKesNumLed* display = nullptr;
    HWND operatorLabel = nullptr;  // pending operator, "E" after a division by zero
    HWND memoryLabel = nullptr;    // "M" while the memory was set
    HWND memoryValue = nullptr;    // the memory value
    double entry = 0;              // the number typed so far, as the display read it
    double accumulator = 0;        // left operand, and the result after an operator, = or %
    double memory = 0;
    BOOL newEntry = FALSE;         // the display shows a result; the next digit starts a number
    BOOL calcError = FALSE;        // a division by zero; most keys are refused until C or AC
    CKesButton* allClearButton = nullptr;
    CKesButton* clearButton = nullptr;
    CKesButton* backspaceButton = nullptr;
    CKesButton* gridKeys[kCalcGridKeys] = {};
    CKesButton* percentButton = nullptr;
    CKesButton* copyButton = nullptr;
    CKesButton* pasteButton = nullptr;
    // Whether the display shows no number because its value was too wide;
    // it then reads -1, which is not the number it was given.
    bool displayOverflow = false;

    // x, y: top-left corner of contentRect in hostWindow.
    void CreateCalculator(int x, int y);
    void DestroyCalculator();
    // A key press while the calculator is shown: true for a key it maps
    // (also when the action is refused).
    bool CalculatorKey(UINT key);
    // One calculator action; 1 performed, -1 refused.
    LONG CalculatorAction(CalcAction action);

    // Photo stand.
    CKesPictCtrl* photoControl = nullptr;
    // A null rectangle means contentRect. Nothing changes while a photo shows.
    void CreatePhotoStand(const RECT* rect, const char* path);
    void DestroyPhotoStand();
    void ReplacePhoto(const char* path);

private:
    const DateService& Dates() const;
    // Calculator helpers.
    double Evaluate();
    void ShowNumber(double value);
    void ReadEntry();
    AnsiString OperatorText() const;
    void SetMemoryLabels(bool shown);
    LONG Digit(UINT code);
    LONG Operator(const char* symbol);
    LONG Equals(bool percent);
    LONG AllClear();
    LONG Clear();
    LONG Backspace();
    LONG MemoryClear();
    LONG MemoryRecall();
    LONG MemoryStore(bool add);
    LONG CopyNumber();
    LONG PasteNumber();
    bool IsHoliday(int year, int month, int day);
    void OpenHolidays(int year);
    void CloseHolidays(int year);
    void HoldHolidays(int year);
    void StepYear(int delta);

    static constexpr int kNoYear = INT32_MIN;
    int heldHolidayYear_ = kNoYear;
};
