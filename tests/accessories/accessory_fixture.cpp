/*
 * Helpers for the accessory tests. UserData points its ToolHost at a scratch data folder holding
 * an empty holiday folder, and it reads and writes keys of the settings file's Acc section.
 * MemoryCanvas owns a top-down 32-bit DIB selected into a memory DC, so anything drawn through
 * Dc() or copied from a window can be read straight from memory. InkOf and DominantInk sort those
 * pixels into colour classes.
 */
#include "accessory_fixture.h"

#include <cstring>
#include <algorithm>
#include <map>

UserData::UserData() {
    // Both members are built before this body runs, so the host already exists when its folder is
    // set here, ahead of any test using it.
    host.SetDataFolder(data.Path().c_str());
    CreateDirectoryA((data / "holiday").c_str(), nullptr);
}

std::string UserData::HolidayFile(int year) const {
    return data / ("holiday\\holiday_" + std::to_string(year) + ".dat");
}

std::string UserData::AccKey(const char* key) const {
    char value[260];
    GetPrivateProfileStringA("Acc", key, "<none>", value, sizeof value, Ini().c_str());
    return value;
}

void UserData::SetAccKey(const char* key, const char* value) const {
    WritePrivateProfileStringA("Acc", key, value, Ini().c_str());
}

MemoryCanvas::MemoryCanvas(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row y starts at bits_[y * width_].
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<uint32_t*>(bits);
    previous_ = SelectObject(dc_, bitmap_);
}

MemoryCanvas::~MemoryCanvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

COLORREF MemoryCanvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !bits_) return CLR_INVALID;
    // GdiFlush makes pending GDI drawing reach the bits before they are read.
    GdiFlush();
    const uint32_t value = bits_[y * width_ + x];
    // Each pixel is stored as 0x00RRGGBB, so 0x00FF8000 gives RGB(255, 128, 0).
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

bool MemoryCanvas::SameAs(const MemoryCanvas& other, std::initializer_list<RECT> skip) const {
    GdiFlush();
    if (width_ != other.width_ || height_ != other.height_) return false;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const POINT point{x, y};
            if (std::any_of(skip.begin(), skip.end(), [&](const RECT& r) { return PtInRect(&r, point); })) continue;
            // The top byte is masked off so that only colour counts.
            if ((bits_[y * width_ + x] & 0xFFFFFF) != (other.bits_[y * width_ + x] & 0xFFFFFF)) return false;
        }
    return true;
}

void MemoryCanvas::CopyFromWindow(HWND window, int x, int y) {
    HDC source = GetDC(window);
    BitBlt(dc_, 0, 0, width_, height_, source, x, y, SRCCOPY);
    ReleaseDC(window, source);
    GdiFlush();
}

Ink InkOf(COLORREF pixel) {
    const int r = GetRValue(pixel), g = GetGValue(pixel), b = GetBValue(pixel);
    const int high = std::max({r, g, b}), low = std::min({r, g, b});
    // The checks run in order. All channels above 225 is background; then one channel more than 40
    // above both others is red or blue; then a spread under 20 is black. For example, RGB(200, 60,
    // 50) is red and RGB(100, 100, 110) is black.
    if (low > 225) return Ink::None;
    if (r - std::max(g, b) > 40) return Ink::Red;
    if (b - std::max(r, g) > 40) return Ink::Blue;
    if (high - low < 20) return Ink::Black;
    return Ink::Other;
}

const char* InkName(Ink ink) {
    switch (ink) {
    case Ink::None: return "none";
    case Ink::Red: return "red";
    case Ink::Blue: return "blue";
    case Ink::Black: return "black";
    default: return "other";
    }
}

Ink DominantInk(const MemoryCanvas& canvas, const RECT& rect) {
    std::map<Ink, int> counts;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            Ink ink = InkOf(canvas.Pixel(x, y));
            // Pixels outside the canvas read as CLR_INVALID, whose channels are all 255, so they
            // fall to None and are not counted.
            if (ink != Ink::None && ink != Ink::Other) ++counts[ink];
        }
    Ink best = Ink::None;
    int bestCount = 0;
    for (auto [ink, count] : counts)
        if (count > bestCount) best = ink, bestCount = count;
    return best;
}

SYSTEMTIME TimeOf(int year, int month, int day, int weekday, int hour, int minute) {
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wDayOfWeek = static_cast<WORD>(weekday);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    return time;
}

RECT ChildRect(HWND parent, HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::vector<HWND> ChildrenOfClass(HWND parent, const char* className) {
    std::vector<HWND> found;
    for (HWND child = FindWindowExA(parent, nullptr, className, nullptr); child;
         child = FindWindowExA(parent, child, className, nullptr))
        found.push_back(child);
    return found;
}

HWND CreateLauncherStandIn(const char* className, WNDPROC proc) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return CreateWindowExA(WS_EX_TOOLWINDOW, className, "launcher", WS_POPUP | WS_VISIBLE, 780, 600, 224, 152,
                           nullptr, nullptr, wc.hInstance, nullptr);
}
