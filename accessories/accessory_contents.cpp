#include "accessories/accessory_contents.h"

#include "calendar/date_service.h"
#include "host/tool_host.h"
#include "resources/accessory_ids.h"

namespace {

// Answers for contents that are not bound to a host yet.
const DateService& LocalDates() {
    static const DateService dates = DateService::FromLocalTime();
    return dates;
}

// The paging buttons' flat look, as on the launcher.
constexpr DWORD kFlatButtonStyle = 0x8000;

CKesButton* CreatePagingButton(HWND parent, RECT rect, OwnerCallback onClick, AccessoryContents* contents,
                               UINT bitmapId, HBITMAP* bitmap) {
    CKesButton* button = CKesButton::NewKesCtrl(parent, "", &rect, 0);
    if (!button) return nullptr;
    button->AddOwnerHandler(OE_LCLICK, onClick, reinterpret_cast<LONG_PTR>(contents));
    *bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(bitmapId));
    if (*bitmap) button->SetBitmap(*bitmap);
    button->SetWindowStyle(kFlatButtonStyle, 0);
    return button;
}

void DestroyButton(CKesButton*& button) {
    if (!button) return;
    button->DestroyKesCtrl();
    delete button;
    button = nullptr;
}

}  // namespace

AccessoryContents::~AccessoryContents() {
    DestroyYearButtons();
    ReleaseHolidays();
    DestroyCalculator();
    DestroyPhotoStand();
}

const DateService& AccessoryContents::Dates() const { return host ? host->Dates() : LocalDates(); }

void AccessoryContents::InitContents(HWND window, const RECT& rect) {
    hostWindow = window;
    contentRect = rect;
    displayedYear = static_cast<int>(Dates().Call(DateService::kTodayYear, 0, 0));
    firstWeekday = static_cast<int>(Dates().Call(DateService::kWeekdayOfNewYear, displayedYear, 0));
    runningWeekday = firstWeekday;
}

void AccessoryContents::CreateYearButtons(int x, int y) {
    DestroyYearButtons();  // a repeated creation replaces the pair
    prevYearButton = CreatePagingButton(hostWindow, RECT{x + 180, y + 5, x + 200, y + 25}, &PrevYear, this,
                                        IDB_PREV_YEAR, &prevYearBitmap);
    nextYearButton = CreatePagingButton(hostWindow, RECT{x + 200, y + 5, x + 220, y + 25}, &NextYear, this,
                                        IDB_NEXT_YEAR, &nextYearBitmap);
}

void AccessoryContents::DestroyYearButtons() {
    // The buttons go first: a button still showing its bitmap must not paint
    // from a deleted one.
    DestroyButton(prevYearButton);
    DestroyButton(nextYearButton);
    for (HBITMAP* bitmap : {&prevYearBitmap, &nextYearBitmap}) {
        if (*bitmap) DeleteObject(*bitmap);
        *bitmap = nullptr;
    }
    ReleaseHolidays();
}

void AccessoryContents::StepYear(int delta) {
    displayedYear += delta;
    // The weekday comes from the calendar arithmetic, not from the last
    // paint, so steps taken before a repaint still land on the right day.
    firstWeekday = static_cast<int>(Dates().Call(DateService::kWeekdayOfNewYear, displayedYear, 0));
    // Going forward, a year after one that ended on a Saturday starts its
    // January in the second row, as every month after a Saturday does.
    if (delta > 0 && firstWeekday == 0) firstWeekday = 7;
    runningWeekday = firstWeekday;
    if (hostWindow) InvalidateRect(hostWindow, nullptr, FALSE);
}

LONG AccessoryContents::PrevYear(LONG_PTR contents) {
    reinterpret_cast<AccessoryContents*>(contents)->StepYear(-1);
    return 0;
}

LONG AccessoryContents::NextYear(LONG_PTR contents) {
    reinterpret_cast<AccessoryContents*>(contents)->StepYear(1);
    return 0;
}

bool AccessoryContents::IsHoliday(int year, int month, int day) {
    if (holidayLookup) return holidayLookup(year, month, day);
    if (!host) return false;
    HolidayService& holidays = host->Holidays();
    holidays.OpenHolidayFile(year, 0);
    const bool holiday = holidays.IsHoliday(month, day, year) == 1;
    holidays.CloseHolidayFile(year, 0);
    return holiday;
}

void AccessoryContents::OpenHolidays(int year) {
    if (!holidayLookup && host) host->Holidays().OpenHolidayFile(year, 0);
}

void AccessoryContents::CloseHolidays(int year) {
    if (!holidayLookup && host) host->Holidays().CloseHolidayFile(year, 0);
}

void AccessoryContents::HoldHolidays(int year) {
    if (holidayLookup || !host || heldHolidayYear_ == year) return;
    ReleaseHolidays();
    host->Holidays().OpenHolidayFile(year, 0);
    heldHolidayYear_ = year;
}

void AccessoryContents::ReleaseHolidays() {
    if (heldHolidayYear_ == kNoYear) return;
    if (host) host->Holidays().CloseHolidayFile(heldHolidayYear_, 0);
    heldHolidayYear_ = kNoYear;
}
