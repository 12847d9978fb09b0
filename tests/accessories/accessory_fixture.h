#pragma once
// Shared pieces of the accessory tests: a user's data folder with a ToolHost
// on it, a 32-bit memory canvas whose pixels can be read, and the colour
// classes drawn text is compared by (text is anti-aliased).
#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/tool_host.h"
#include "scratch_folder.h"

// A user with an empty "holiday" folder; the settings file is Almanook.ini in
// the data folder.
struct UserData {
    ScratchFolder data{"user"};
    ToolHost host{"山田", ToolHostOptions{AnsiString("C:\\program\\"), AnsiString(), 1000}};

    UserData();
    std::string HolidayFile(int year) const;
    std::string Ini() const { return data / "Almanook.ini"; }
    // A key of section "Acc" as stored, "<none>" when missing.
    std::string AccKey(const char* key) const;
    void SetAccKey(const char* key, const char* value) const;
};

// A top-down 32-bit memory bitmap selected into its own device context.
class MemoryCanvas {
public:
    MemoryCanvas(int width, int height);
    ~MemoryCanvas();
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    HDC Dc() const { return dc_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    COLORREF Pixel(int x, int y) const;
    // Same size and pixels, apart from those inside the skipped rectangles.
    bool SameAs(const MemoryCanvas& other, std::initializer_list<RECT> skip = {}) const;
    // Copies the window's client area at (x, y) into the canvas.
    void CopyFromWindow(HWND window, int x, int y);

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    uint32_t* bits_ = nullptr;
};

enum class Ink { None, Red, Blue, Black, Other };
// A text pixel's colour class on a light background; None for background.
Ink InkOf(COLORREF pixel);
const char* InkName(Ink ink);
// The ink that most pixels of the rectangle carry (None when empty).
Ink DominantInk(const MemoryCanvas& canvas, const RECT& rect);

SYSTEMTIME TimeOf(int year, int month, int day, int weekday, int hour, int minute);

// The child's rectangle in the parent's client coordinates.
RECT ChildRect(HWND parent, HWND child);
// The parent's direct children of a window class, in z-order.
std::vector<HWND> ChildrenOfClass(HWND parent, const char* className);

// A visible stand-in for the launcher at the launcher's place and size, of a
// window class of its own that `proc` serves; null when it cannot be made.
HWND CreateLauncherStandIn(const char* className, WNDPROC proc);
