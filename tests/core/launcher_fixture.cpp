/*
 * Runs the launcher fixture: Start logs a new user in, writes the "Main" settings, reads them,
 * loads the tools, installs the recorder and creates the window; TearDown unloads the tools and
 * destroys it. Free helpers read tooltips, rectangles and pixels, or save a picture of a window.
 */
#include "launcher_fixture.h"

#include <commctrl.h>

#include <kestro/kes_button.h>

#include "core/tool_loading.h"
#include "message_pump.h"
#include "window_finder.h"

bool RecordingActions::LeaveWindows(bool powerOff) {
    calls.push_back(powerOff ? "leave power-off" : "leave log-off");
    // A test chooses through leaveAccepted whether leaving Windows succeeds.
    return leaveAccepted;
}

void RecordingActions::StartScreenSaver() { calls.push_back("screen-saver"); }

INT_PTR RecordingActions::OpenWithShell(HWND, const char* verb, const char* target, int show) {
    // A null verb is recorded as "(default)": verb "open", target "C:\p\help\index.html", show 1
    // gives "open open C:\p\help\index.html 1".
    calls.push_back(std::string("open ") + (verb ? verb : "(default)") + " " + target + " " + std::to_string(show));
    // Runs before the answer, so a test can act while the launcher is still waiting on the shell.
    if (duringOpen) duringOpen();
    return openResult;
}

void LauncherTest::TearDown() {
    // Nothing to undo when Start never made the window.
    if (!window_) return;
    if (window_->HasToolHost()) {
        // Every tool's busy flag is zeroed before the unload, whatever the test left it at.
        for (const RegisteredTool& entry : window_->Host().Registry().Entries()) ToolFields(entry.tool)->busy = 0;
        UnloadAllTools(*window_);
    }
    window_->DestroyWindow();
    window_.reset();
}

void LauncherTest::Start(const std::vector<std::string>& mainLines) {
    window_ = std::make_unique<MainWindow>(
        "tester", ToolHostOptions{AnsiString(plugins_.WithSlash().c_str()), AnsiString(documents_.Path().c_str()), 1000});
    {
        // The answerer's block ends once the registration box is answered, before the settings are
        // written.
        MessageBoxAnswerer registration(IDOK);  // a new user is registered
        ASSERT_EQ(window_->Host().LogIn("secret"), 1);
        ASSERT_TRUE(registration.Wait());
    }
    std::string ini = std::string(window_->Host().DataFolder().c_str()) + "\\Almanook.ini";
    for (const std::string& line : mainLines) {
        // The split is at the first '='; a line without one uses the whole line as key and value,
        // since npos + 1 wraps to 0.
        size_t equals = line.find('=');
        WritePrivateProfileStringA("Main", line.substr(0, equals).c_str(), line.substr(equals + 1).c_str(), ini.c_str());
    }
    window_->ReadSettings();
    LoadTools(*window_);
    window_->SetSystemActions(&actions_);
    ASSERT_TRUE(window_->Create());
    // Kept apart from the window object so later IsWindow checks still have the handle after
    // destruction.
    hwnd_ = window_->GetSafeHwnd();
}

void LauncherTest::StartAndStay(const std::vector<std::string>& mainLines) {
    Start(mainLines);
    // Killing the hide timer before any message is pumped keeps the launcher on screen.
    KillTimer(hwnd_, kHideTimer);
    UpdateWindow(hwnd_);
    PumpMessages(50);
}

HWND LauncherTest::ButtonWindow(LauncherButton which) const { return window_->Button(which)->GetWindowHandle(); }

void LauncherTest::Click(LauncherButton which) {
    HWND button = ButtonWindow(which);
    PostMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // The posted messages reach the button only while messages are pumped here.
    PumpMessages(100);
}

std::string LauncherTest::IniValue(const char* key) const {
    std::string ini = documents_ / "Almanook\\tester\\Almanook.ini";
    char value[300] = "";
    // An absent key or file reads as "".
    GetPrivateProfileStringA("Main", key, "", value, sizeof value, ini.c_str());
    return value;
}

std::string LauncherTest::AccountRecord() const {
    char value[300] = "";
    GetPrivateProfileStringA("tester", "Password", "", value, sizeof value, (plugins_ / "user.ini").c_str());
    return value;
}

bool LauncherTest::WaitHidden(DWORD timeoutMs) {
    return PumpUntil([this] { return !IsWindowVisible(hwnd_); }, timeoutMs);
}

bool LauncherTest::WaitDestroyed(DWORD timeoutMs) {
    return PumpUntil([this] { return !IsWindow(hwnd_); }, timeoutMs);
}

std::string TooltipOf(HWND tooltip, HWND owner, HWND control) {
    char text[256] = "";
    TOOLINFOA info = {};
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.hwnd = owner;
    info.uId = reinterpret_cast<UINT_PTR>(control);
    // Fails when the control is not a tool of that owner, giving "(none)".
    if (!SendMessageA(tooltip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info))) return "(none)";
    info.lpszText = text;
    SendMessageA(tooltip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    return text;
}

RECT RectInParent(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    // Both corners of the rectangle are mapped from screen to parent client coordinates.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

COLORREF ClientPixel(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

COLORREF ResourcePixel(int bitmapId, int x, int y) {
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(bitmapId), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    if (!bitmap) return CLR_INVALID;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    COLORREF colour = GetPixel(dc, x, y);
    // The original object is selected back before the bitmap is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return colour;
}

void SaveWindowPicture(HWND window, const std::string& path) {
    RECT rect;
    GetWindowRect(window, &rect);
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A positive height makes the pixel rows bottom-up, the order the file takes them in.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // Copies from the screen, so whatever covers the window is captured too.
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    SelectObject(memory, old);
    // Rows are padded to four bytes: width 101 gives 303 bytes, rounded to 304.
    DWORD stride = ((width * 3 + 3) / 4) * 4;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    // Pixels follow the two headers directly, as 24-bit pixels need no palette.
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + stride * height;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    bytes.append(static_cast<const char*>(bits), stride * height);
    WriteFileBytes(path, bytes);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}
