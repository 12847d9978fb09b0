/*
 * Keeps a tool window's normal rectangle and maximised flag as five numbers in the tool's settings
 * section. Reading starts from the fallback size centred on the primary work area, lets each
 * stored number replace its own part, then fits the result onto the work area of the monitor
 * nearest to it. Writing stores the restored rectangle, so a maximised window keeps the size it
 * returns to.
 */
#include "kit/window/window_placement.h"

#include <cstdlib>

#include "almanook_sdk/host_calls.h"
#include "almanook_sdk/tool_site.h"

namespace {

constexpr char kLeft[] = "WndPosX";
constexpr char kTop[] = "WndPosY";
constexpr char kWidth[] = "WndWidth";
constexpr char kHeight[] = "WndHeight";
constexpr char kMaximised[] = "WndMax";

// A stored number, or false when missing or not a number.
bool ReadNumber(ToolSite& site, const char* key, long* value) {
    std::string text = HostReadIni(site.Host(), site.Id(), key);
    if (text.empty()) return false;
    char* end = nullptr;
    // Trailing text is ignored ("12px" reads as 12); if no digits are read, *value stays untouched
    // and the caller keeps its default.
    long number = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str()) return false;
    *value = number;
    return true;
}

void WriteNumber(ToolSite& site, const char* key, long value) {
    HostWriteIni(site.Host(), site.Id(), key, std::to_string(value).c_str());
}

}  // namespace

// The size is clamped first, and the work-area limit is applied after the minimum, so the work
// area wins when it is smaller. Then the window is pulled back from the right and bottom edges and
// the left and top checks win last. For example, with a work area 0 to 1000 wide and a window at
// left 900, width 640, left becomes 360.
RECT PlaceOnWorkArea(const RECT& window, const RECT& work, SIZE minimum) {
    const long workWidth = work.right - work.left, workHeight = work.bottom - work.top;
    long width = window.right - window.left, height = window.bottom - window.top;
    if (width < minimum.cx) width = minimum.cx;
    if (height < minimum.cy) height = minimum.cy;
    if (width > workWidth) width = workWidth;
    if (height > workHeight) height = workHeight;
    long left = window.left, top = window.top;
    if (left + width > work.right) left = work.right - width;
    if (top + height > work.bottom) top = work.bottom - height;
    if (left < work.left) left = work.left;
    if (top < work.top) top = work.top;
    return RECT{left, top, left + width, top + height};
}

ToolWindowPlace ReadToolWindowPlace(ToolSite& site, SIZE fallback, SIZE minimum) {
    // Used as is when SystemParametersInfoA fails. Centring example: a 1920-wide work area and a
    // fallback width of 640 give left = 640.
    RECT primary = {0, 0, 1024, 768};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &primary, 0);
    long left = primary.left + (primary.right - primary.left - fallback.cx) / 2;
    long top = primary.top + (primary.bottom - primary.top - fallback.cy) / 2;
    long width = fallback.cx, height = fallback.cy, maximised = 0;
    ReadNumber(site, kLeft, &left);
    ReadNumber(site, kTop, &top);
    ReadNumber(site, kWidth, &width);
    ReadNumber(site, kHeight, &height);
    ReadNumber(site, kMaximised, &maximised);
    RECT wanted = {left, top, left + width, top + height};
    RECT work = primary;
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    // If no monitor info is returned, the primary work area stays in force.
    if (GetMonitorInfoA(MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST), &monitor)) work = monitor.rcWork;
    ToolWindowPlace place;
    place.rect = PlaceOnWorkArea(wanted, work, minimum);
    place.maximised = maximised != 0;
    return place;
}

void WriteToolWindowPlace(ToolSite& site, HWND window) {
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(window, &placement)) return;
    // The normal place is in work-area coordinates: the screen's, moved by
    // where the work area begins on its monitor.
    RECT normal = placement.rcNormalPosition;
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    // Only windows without WS_EX_TOOLWINDOW are shifted; a taskbar 40 pixels tall at the top of
    // the monitor moves the stored top down by 40.
    if (!(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) &&
        GetMonitorInfoA(MonitorFromRect(&normal, MONITOR_DEFAULTTONEAREST), &monitor)) {
        OffsetRect(&normal, monitor.rcWork.left - monitor.rcMonitor.left, monitor.rcWork.top - monitor.rcMonitor.top);
    }
    WriteNumber(site, kLeft, normal.left);
    WriteNumber(site, kTop, normal.top);
    WriteNumber(site, kWidth, normal.right - normal.left);
    WriteNumber(site, kHeight, normal.bottom - normal.top);
    // Only a maximised window stores 1; a minimised window stores 0.
    WriteNumber(site, kMaximised, placement.showCmd == SW_SHOWMAXIMIZED ? 1 : 0);
}
