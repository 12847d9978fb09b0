/*
 * Implements the floating accessory window, a dialog with six selector buttons above a content
 * area. Creation sizes the window around a fixed canvas, keeps it on a monitor and lays out the
 * selectors. Initialisation binds the contents, starts two timers and builds the child controls of
 * the current content. A selector click tears down the old content's controls, switches the mode,
 * repaints and builds the new controls. The clocks and the year calendar are painted into the
 * off-screen canvas and copied to the content area, while the calculator and photo stand get only
 * a background and an etched edge behind their controls.
 */
#include "accessories/accessory_window.h"

#include <algorithm>

#include "resources/accessory_ids.h"

namespace {

struct Selector {
    int id;
    AccessoryMode mode;
    int x, y;
};

// Pixel places of the six selectors, each 74 x 18.
constexpr Selector kSelectors[] = {
    {IDC_ACC_ANALOG_CLOCK, kAnalogClock, 1, 1},  {IDC_ACC_DIGITAL_CLOCK, kDigitalClock, 75, 1},
    {IDC_ACC_YEAR_CALENDAR, kYearCalendar, 149, 1}, {IDC_ACC_CALCULATOR, kCalculator, 1, 19},
    {IDC_ACC_PHOTO_STAND, kPhotoStand, 75, 19},  {IDC_ACC_BLANK, -1, 149, 19},
};
constexpr int kSelectorWidth = 74;
constexpr int kSelectorHeight = 18;

RECT Shrunk(RECT rect, int by) {
    InflateRect(&rect, -by, -by);
    return rect;
}

// A window whose rectangle lies on no monitor is moved onto the work area of
// the nearest one.
POINT OntoWorkArea(POINT corner, int width, int height) {
    RECT rect{corner.x, corner.y, corner.x + width, corner.y + height};
    // A rectangle that touches any monitor is left where it is, even when part of it is
    // off-screen.
    if (MonitorFromRect(&rect, MONITOR_DEFAULTTONULL)) return corner;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info)) return corner;
    const RECT& work = info.rcWork;
    // Clamps the corner into the work area, with left and top winning when the window is larger
    // than the area. For example, x 3000 with width 230 on a work area from 0 to 1920 becomes
    // 1690.
    corner.x = std::max(work.left, std::min(corner.x, work.right - width));
    corner.y = std::max(work.top, std::min(corner.y, work.bottom - height));
    return corner;
}

}  // namespace

int SelectorIdOfMode(AccessoryMode mode) {
    for (const Selector& selector : kSelectors)
        if (selector.mode == mode && mode >= 0) return selector.id;
    return -1;
}

AccessoryMode ModeOfSelectorId(int id) {
    for (const Selector& selector : kSelectors)
        if (selector.id == id) return selector.mode;
    return -1;
}

AccessoryWindow::AccessoryWindow() : Dialog(IDD_ACCESSORY_WINDOW) {}

AccessoryWindow::~AccessoryWindow() {
    int x = 0, y = 0;
    CloseAccessory(&x, &y);
}

void AccessoryWindow::CreateAndPlace(int x, int y) {
    canvasRect = RECT{0, 0, kCanvasWidth, kCanvasHeight};
    contentRect = RECT{0, kSelectorRowHeight, kCanvasWidth, kSelectorRowHeight + kCanvasHeight};
    if (Exists()) return;
    if (!Create(nullptr) || !Exists()) return;
    HWND hwnd = GetSafeHwnd();

    CreateCanvas(hwnd, kCanvasWidth, kCanvasHeight);

    // The frame is measured with the extended style too: a tool window's
    // caption is lower than a normal one.
    RECT frame = canvasRect;
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE)));
    const int width = frame.right - frame.left;
    // Only the height gets the selector row added on top of the framed canvas; the width is the
    // framed canvas alone.
    const int height = frame.bottom - frame.top + kSelectorRowHeight;

    POINT corner{x, y};
    // A corner saved by WM_CLOSE overrides the given one, and 0, 0 counts as nothing saved.
    if (savedX != 0 || savedY != 0) corner = POINT{savedX, savedY};
    corner = OntoWorkArea(corner, width, height);
    MoveWindow(hwnd, corner.x, corner.y, width, height, TRUE);

    PlaceSelectors();
    ShowWindow(hwnd, SW_SHOW);
}

void AccessoryWindow::PlaceSelectors() {
    for (const Selector& selector : kSelectors)
        if (HWND button = GetDlgItem(selector.id))
            MoveWindow(button, selector.x, selector.y, kSelectorWidth, kSelectorHeight, TRUE);
}

BOOL AccessoryWindow::CloseAccessory(int* x, int* y) {
    HWND hwnd = GetSafeHwnd();
    // Without a window, the corner saved by the last WM_CLOSE is reported, and FALSE tells the
    // caller that nothing was open.
    if (!hwnd) {
        if (x) *x = savedX;
        if (y) *y = savedY;
        return FALSE;
    }
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    if (x) *x = rect.left;
    if (y) *y = rect.top;
    // Child controls are removed while the window still exists. DestroyWindow then sends
    // WM_DESTROY, whose second TearDownContent does nothing because contentBuilt_ is already
    // false.
    TearDownContent();
    ::DestroyWindow(hwnd);
    return TRUE;
}

void AccessoryWindow::SetPhotoFile(const char* path) {
    photoPath = path ? path : "";
    // A photo stand being shown swaps its picture at once; otherwise the path is used the next
    // time the photo stand is built.
    if (Exists() && mode == kPhotoStand) contents.ReplacePhoto(photoPath.c_str());
}

void AccessoryWindow::Invalidate() {
    // A full repaint reads the holidays afresh (they may have been edited).
    contents.ReleaseHolidays();
    if (HWND hwnd = GetSafeHwnd()) InvalidateRect(hwnd, nullptr, FALSE);
}

void AccessoryWindow::Draw(HDC dc) {
    switch (mode) {
    case kAnalogClock: contents.DrawAnalogClock(dc, &canvasRect); break;
    case kDigitalClock: contents.DrawDigitalClock(dc, &canvasRect); break;
    case kYearCalendar: contents.DrawYearCalendar(dc, &canvasRect); break;
    default: break;
    }
}

BOOL AccessoryWindow::OnInitDialog() {
    Dialog::OnInitDialog();
    HWND hwnd = GetSafeHwnd();
    contents.InitContents(hwnd, contentRect);
    // Both timers reach WM_TIMER in OnMessage, which repaints the content only while a clock is
    // shown.
    SetTimer(hwnd, kTimerFast, 750, nullptr);
    // Only the five contents have a selector; the sixth, blank button is never shown pressed.
    selectorIndex = mode >= kAnalogClock && mode <= kPhotoStand ? mode : -1;
    UpdateData(false);
    // At start-up the photo is inset 3 pixels on each side, so a content area from 0 to 200 wide
    // gives 3 to 197.
    BuildContent(Shrunk(contentRect, 3));
    SetTimer(hwnd, kTimerSlow, 1000, nullptr);
    keyFilter_ = MessageFilterRegistration(hwnd, [this](MSG& message) { return PreTranslateMessage(message); });
    return TRUE;
}

void AccessoryWindow::DoDataExchange(DataExchange& exchange) { exchange.Radio(IDC_ACC_ANALOG_CLOCK, selectorIndex); }

void AccessoryWindow::BuildContent(const RECT& photoRect) {
    switch (mode) {
    case kYearCalendar: contents.CreateYearButtons(contentRect.left, contentRect.top); break;
    case kCalculator: contents.CreateCalculator(contentRect.left, contentRect.top); break;
    case kPhotoStand: contents.CreatePhotoStand(&photoRect, photoPath.c_str()); break;
    default: break;
    }
    // The flag is set for every mode, so each build is matched by exactly one teardown, even for
    // the clocks.
    contentBuilt_ = true;
}

void AccessoryWindow::TearDownContent() {
    if (!contentBuilt_) return;
    contentBuilt_ = false;
    switch (mode) {
    case kYearCalendar: contents.DestroyYearButtons(); break;
    case kCalculator: contents.DestroyCalculator(); break;
    case kPhotoStand: contents.DestroyPhotoStand(); break;
    default: break;
    }
}

void AccessoryWindow::SelectContent(AccessoryMode newMode) {
    // Teardown must run under the old mode, so it comes before the mode changes.
    TearDownContent();
    mode = newMode;
    Invalidate();
    // A photo chosen here fills the whole content area.
    BuildContent(contentRect);
}

bool AccessoryWindow::OnCommand(WPARAM wParam, LPARAM) {
    if (HIWORD(wParam) != BN_CLICKED) return false;
    const int id = LOWORD(wParam);
    const AccessoryMode selected = ModeOfSelectorId(id);
    // Clicks from other controls, and from the blank selector with mode -1, fall through to the
    // default handling.
    if (selected < 0) return false;
    SelectContent(selected);
    return true;
}

bool AccessoryWindow::PreTranslateMessage(MSG& message) {
    HWND hwnd = GetSafeHwnd();
    if (!hwnd) return false;
    if (message.message == WM_KEYDOWN) {
        const UINT key = static_cast<UINT>(message.wParam);
        if (mode == kCalculator && contents.CalculatorKey(key)) return true;
        // Return and Escape are swallowed here so IsDialogMessageA below cannot turn them into
        // IDOK or IDCANCEL.
        if (key == VK_RETURN || key == VK_ESCAPE) return true;
    }
    // The dialog's own keyboard navigation (Tab, arrows among the selectors).
    if (IsKeyboardMessage(message.message) && IsDialogMessageA(hwnd, &message)) return true;
    return false;
}

void AccessoryWindow::Paint() {
    HWND hwnd = GetSafeHwnd();
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    // Without a canvas nothing is drawn, but EndPaint still runs so the update region is
    // validated.
    if (dc && canvasDC) {
        switch (mode) {
        case kAnalogClock:
        case kDigitalClock:
        case kYearCalendar:
            Draw(canvasDC);
            // The whole canvas, drawn from 0, 0, is copied to the corner of the content area below
            // the selector row.
            BitBlt(dc, contentRect.left, contentRect.top, canvasRect.right - canvasRect.left,
                   canvasRect.bottom - canvasRect.top, canvasDC, 0, 0, SRCCOPY);
            break;
        case kCalculator: {
            HBRUSH brush = CreateSolidBrush(calcColor);
            FillRect(dc, &contentRect, brush);
            DeleteObject(brush);
            RECT edge = contentRect;
            DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT | BF_SOFT | BF_ADJUST);
            break;
        }
        case kPhotoStand: {
            // Until the photo control covers it, the inside shows the
            // window's own face rather than what was there before.
            FillRect(dc, &contentRect, GetSysColorBrush(COLOR_BTNFACE));
            RECT edge = contentRect;
            DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT | BF_SOFT | BF_ADJUST);
            break;
        }
        default: break;
        }
    }
    EndPaint(hwnd, &paint);
}

void AccessoryWindow::OnDestroy() {
    HWND hwnd = GetSafeHwnd();
    TearDownContent();
    contents.ReleaseHolidays();
    KillTimer(hwnd, kTimerSlow);
    KillTimer(hwnd, kTimerFast);
    keyFilter_.Reset();
    DeleteCanvas();
}

bool AccessoryWindow::OnMessage(UINT message, WPARAM, LPARAM, INT_PTR* result) {
    switch (message) {
    case WM_TIMER:
        // Only the content area is invalidated, so the selector row is not repainted on every
        // tick.
        if (mode == kAnalogClock || mode == kDigitalClock) InvalidateRect(GetSafeHwnd(), &contentRect, FALSE);
        return false;
    case WM_PAINT:
        Paint();
        *result = TRUE;
        return true;
    case WM_CLOSE: {
        RECT rect{};
        GetWindowRect(GetSafeHwnd(), &rect);
        // The corner is kept in the object, so a later CreateAndPlace reopens the window here,
        // whatever position is passed to it.
        savedX = rect.left;
        savedY = rect.top;
        int x = 0, y = 0;
        CloseAccessory(&x, &y);
        // The window is gone: no default handling may run on it.
        *result = TRUE;
        return true;
    }
    case WM_DESTROY:
        OnDestroy();
        return false;
    default:
        return false;
    }
}
