/*
 * Starts a copy of the built program in its own folder and drives it from outside with window
 * messages and synthetic input. ProgramUnderTest copies the binaries, starts the copy, and later
 * waits for or kills the process. RegisterAndLogIn waits for the login dialog, fills it in,
 * answers the message box that follows, and then finds the launcher by its title. Most waits poll
 * every 20 or 50 ms until kWaitMs has passed. The click helpers post messages, so they return
 * before the target has handled them.
 */
#include "program_under_test.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include "test_tool_files.h"
#include "window_finder.h"

ProgramUnderTest::ProgramUnderTest() {
    // A file missing from the build output is skipped without any failure. A failed copy of a file
    // that is present is reported, but construction carries on.
    for (const char* file : {"Almanook.exe", "KestroCtrl.dll", "Rummage.dll"}) {
        std::string source = BuiltOutputPath(file);
        if (GetFileAttributesA(source.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
        EXPECT_TRUE(CopyFileA(source.c_str(), (folder_ / file).c_str(), FALSE)) << file;
    }
}

ProgramUnderTest::~ProgramUnderTest() = default;

void ProgramUnderTest::AddPlugin(const std::string& fileName, const std::string& settings) const {
    // A fatal assertion here only returns from AddPlugin, so the calling test keeps running after
    // the failure is recorded.
    ASSERT_TRUE(InstallTestTool(folder_.Path(), fileName, settings)) << fileName;
}

PROCESS_INFORMATION ProgramUnderTest::Start() const {
    std::string exe = folder_ / "Almanook.exe";
    std::string commandLine = "\"" + exe + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // The copy runs with its own folder as the working directory, and argv[0] is the quoted exe
    // path. On failure the returned structure stays zeroed, which Close accepts.
    if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder_.Path().c_str(),
                        &startup, &process)) {
        ADD_FAILURE() << "could not start " << exe << " (error " << GetLastError() << ")";
    }
    return process;
}

// A process that is still running is killed with exit code 1. Both handles are then closed and the
// structure is zeroed, so a second Close, for example from TearDown, does nothing.
void ProgramUnderTest::Close(PROCESS_INFORMATION& process) {
    if (process.hProcess) {
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 1);
        CloseHandle(process.hProcess);
    }
    if (process.hThread) CloseHandle(process.hThread);
    process = {};
}

bool ProgramUnderTest::WaitForExit(const PROCESS_INFORMATION& process, DWORD timeoutMs, DWORD* exitCode) {
    // Anything but a signalled handle returns false, whether a timeout or a failed wait on a null
    // handle. The exit code is read only when the caller asks for it.
    if (WaitForSingleObject(process.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
    if (exitCode) GetExitCodeProcess(process.hProcess, exitCode);
    return true;
}

std::string Documents() {
    char path[MAX_PATH] = "";
    // If the folder can't be found, the buffer stays empty and so does the result.
    SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

HWND WaitForLoginDialog(DWORD processId) {
    return WaitForDialogWithItems(processId, kUserEdit, kPasswordEdit, kWaitMs);
}

HWND WaitForMessageBox(DWORD processId) {
    DWORD start = GetTickCount();
    do {
        // Dialogs holding the user edit or item 1020 are passed over. The first visible dialog
        // left that has static text is taken as the message box.
        for (HWND dialog : VisibleDialogs(processId)) {
            if (GetDlgItem(dialog, kUserEdit) || GetDlgItem(dialog, 1020)) continue;
            if (!StaticTexts(dialog).empty()) return dialog;
        }
        Sleep(50);
    } while (GetTickCount() - start < kWaitMs);
    return nullptr;
}

void LogIn(HWND login, const std::string& user, const std::string& password) {
    SendMessageA(GetDlgItem(login, kUserEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(user.c_str()));
    SendMessageA(GetDlgItem(login, kPasswordEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(password.c_str()));
    // If OK is still disabled after both fields are set, the assertion returns before OK is
    // pressed, and the caller then waits for a launcher that never comes.
    ASSERT_TRUE(IsWindowEnabled(GetDlgItem(login, IDOK)));
    PressDialogButton(login, IDOK);
}

namespace {
struct LauncherSearch {
    DWORD processId;
    HWND found = nullptr;
};

BOOL CALLBACK FindLauncher(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<LauncherSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Only an exact title match within the given process counts, and enumeration stops at the
    // first such window.
    if (owner == search->processId && WindowText(window) == "ミルネア Ver.6.1") {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

HWND WaitForLauncher(DWORD processId, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    do {
        // A fresh search record on each pass keeps a window found on one pass from carrying over
        // to the next.
        LauncherSearch search{processId};
        EnumWindows(FindLauncher, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        Sleep(20);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

std::string Log(const ProgramUnderTest& program, const std::string& stem) {
    std::string bytes;
    ReadFileBytes(program / (stem + ".log"), &bytes);
    return bytes;
}

std::string IniValue(const std::string& file, const std::string& section, const char* key) {
    char value[300] = "";
    // Values over 299 characters are cut. A missing key also gives the empty default, so a caller
    // can't tell missing from empty.
    GetPrivateProfileStringA(section.c_str(), key, "", value, sizeof value, file.c_str());
    return value;
}

namespace {
struct ChildSearch {
    std::string text;
    HWND found = nullptr;
};

BOOL CALLBACK FindChildTitled(HWND child, LPARAM data) {
    auto* search = reinterpret_cast<ChildSearch*>(data);
    if (WindowText(child) == search->text) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND LauncherButton(HWND launcher, const char* name) {
    ChildSearch search{name};
    // EnumChildWindows visits nested children too, so the first window in enumeration order with
    // exactly that text wins.
    EnumChildWindows(launcher, FindChildTitled, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void ClickButton(HWND button) {
    // The move comes before the press so the button sees the cursor over it. The coordinates are
    // client-relative: 5,5 is near the top-left corner.
    PostMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

namespace {
void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}
}  // namespace

void ClickOnScreen(POINT at, bool rightButton) {
    // Absolute positions run from 0 to 65535 across the screen.
    int width = GetSystemMetrics(SM_CXSCREEN) - 1;
    int height = GetSystemMetrics(SM_CYSCREEN) - 1;
    // Pixels are scaled so the last one maps to 65535, rounding to nearest. On a 1024-wide screen,
    // x = 1023 gives (1023*65535 + 511) / 1023 = 65535. The pauses space out the move, press and
    // release.
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, (at.x * 65535 + width / 2) / width,
              (at.y * 65535 + height / 2) / height);
    Sleep(50);
    SendMouse(rightButton ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
    Sleep(50);
    SendMouse(rightButton ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
}

POINT CentreOf(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool QuitWithCloseButton(HWND launcher, const PROCESS_INFORMATION& process) {
    HWND close = LauncherButton(launcher, "Close");
    if (!close) return false;
    ClickButton(close);
    // Returns false when there is no Close button, or when the process is still alive after
    // kWaitMs.
    return ProgramUnderTest::WaitForExit(process, kWaitMs);
}

namespace {
BOOL CALLBACK CollectIcons(HWND child, LPARAM data) {
    RECT rect;
    GetClientRect(child, &rect);
    // Any child of the tray window whose client area is at most 32 by 32 counts as an icon.
    if (rect.right <= 32 && rect.bottom <= 32) reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
    return TRUE;
}

}  // namespace

std::vector<HWND> TrayIconWindows() {
    std::vector<HWND> icons;
    // Without the tray window the list is empty, and HiddenInTray and ClickTrayIcons then report
    // false.
    if (HWND tray = FindWindowA(nullptr, "Wine System Tray")) EnumChildWindows(tray, CollectIcons, reinterpret_cast<LPARAM>(&icons));
    return icons;
}

bool ClickTrayIcons() {
    std::vector<HWND> icons = TrayIconWindows();
    for (HWND icon : icons) {
        PostMessageA(icon, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        PostMessageA(icon, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    }
    return !icons.empty();
}

bool WaitUntil(bool (*done)(HWND), HWND window, DWORD timeoutMs) {
    return WaitFor([&] { return done(window); }, timeoutMs);
}

bool Hidden(HWND window) { return !IsWindowVisible(window); }
bool Shown(HWND window) { return IsWindowVisible(window) != FALSE; }
// Hidden alone isn't enough: at least one tray icon must exist too.
bool HiddenInTray(HWND launcher) { return Hidden(launcher) && !TrayIconWindows().empty(); }

bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    do {
        // done is checked before the first sleep, so a condition already true returns at once.
        // Unsigned tick subtraction stays right across a GetTickCount wrap.
        if (done()) return true;
        Sleep(20);
    } while (GetTickCount() - start < timeoutMs);
    // One last check after the deadline catches a condition that became true during the final
    // sleep.
    return done();
}

// A list box of another process answers in UTF-16 only: read it so and turn
// it into the program's code page.
std::vector<std::string> RemoteListLines(HWND list) {
    std::vector<std::string> items;
    LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT n = 0; n < count; ++n) {
        LRESULT length = SendMessageW(list, LB_GETTEXTLEN, n, 0);
        if (length == LB_ERR) break;
        // One extra slot holds the terminator that LB_GETTEXT writes. Only the returned length is
        // converted, so the terminator is left out.
        std::wstring wide(static_cast<size_t>(length) + 1, L'\0');
        length = SendMessageW(list, LB_GETTEXT, n, reinterpret_cast<LPARAM>(wide.data()));
        if (length == LB_ERR) break;
        // Code page 932 is asked for the size first, then fills a string of exactly that size.
        int bytes = WideCharToMultiByte(932, 0, wide.c_str(), static_cast<int>(length), nullptr, 0, nullptr, nullptr);
        std::string text(static_cast<size_t>(bytes), '\0');
        WideCharToMultiByte(932, 0, wide.c_str(), static_cast<int>(length), text.data(), bytes, nullptr, nullptr);
        items.push_back(text);
    }
    return items;
}

TestUser PrepareUser(const std::string& prefix) {
    TestUser user;
    // Adding the process id keeps user names and folders apart between runs. Both folders are
    // created if missing, and an existing one is left as it is.
    user.name = prefix + "_" + std::to_string(GetCurrentProcessId());
    user.dataFolder = Documents() + "\\Almanook\\" + user.name;
    user.settings = user.dataFolder + "\\Almanook.ini";
    CreateDirectoryA((Documents() + "\\Almanook").c_str(), nullptr);
    CreateDirectoryA(user.dataFolder.c_str(), nullptr);
    return user;
}

HWND RegisterAndLogIn(const PROCESS_INFORMATION& run, const std::string& user, const std::string& password) {
    HWND login = WaitForLoginDialog(run.dwProcessId);
    if (!login) {
        ADD_FAILURE() << "the login dialog did not come";
        return nullptr;
    }
    LogIn(login, user, password);
    // The message box is expected after logging in as a new name, and OK accepts it. Either wait
    // failing records a non-fatal failure and returns null.
    HWND question = WaitForMessageBox(run.dwProcessId);
    if (!question) {
        ADD_FAILURE() << "the registration question did not come";
        return nullptr;
    }
    PressDialogButton(question, IDOK);
    return WaitForLauncher(run.dwProcessId, kWaitMs);
}
