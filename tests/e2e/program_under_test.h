#pragma once
// A copy of the program in a scratch program folder, started as its own
// process with that folder as its current folder.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "scratch_folder.h"

class ProgramUnderTest {
public:
    ProgramUnderTest();
    ~ProgramUnderTest();

    const std::string& Folder() const { return folder_.Path(); }
    // Puts a copy of the test plug-in beside the program as `fileName`, with
    // its [Tool] settings ("Key=Value" lines).
    void AddPlugin(const std::string& fileName, const std::string& settings) const;
    std::string operator/(const std::string& name) const { return folder_ / name; }

    // Starts one more copy of the program; returns its process information
    // (the caller closes the handles with Close()).
    PROCESS_INFORMATION Start() const;
    static void Close(PROCESS_INFORMATION& process);
    // Waits for the process to end; false on time-out.
    static bool WaitForExit(const PROCESS_INFORMATION& process, DWORD timeoutMs, DWORD* exitCode = nullptr);

private:
    ScratchFolder folder_{"program"};
};

// Driving the program's windows from outside.
inline constexpr DWORD kWaitMs = 30000;
inline constexpr int kUserEdit = 1000;
inline constexpr int kPasswordEdit = 1001;

// The shell's Documents folder (Wine's is in the build tree).
std::string Documents();
// The login dialog: a dialog of the process with the user-name edit.
HWND WaitForLoginDialog(DWORD processId);
// A message box of the process: a dialog with neither the login edits nor
// the splash's status text.
HWND WaitForMessageBox(DWORD processId);
// Types the name and password and presses the login button.
void LogIn(HWND login, const std::string& user, const std::string& password);
// The launcher, whether it shows or hides in the notification area.
HWND WaitForLauncher(DWORD processId, DWORD timeoutMs);
// The plug-in copy's event log.
std::string Log(const ProgramUnderTest& program, const std::string& stem);
std::string IniValue(const std::string& file, const std::string& section, const char* key);
// A child window of the launcher by its text: the image buttons carry their
// names ("Search", "DspAcc", "Close", ...) as window text.
HWND LauncherButton(HWND launcher, const char* name);
// A click on an image button of another process: the move first.
void ClickButton(HWND button);
// Clicks at a point of the screen through the system's input, as a user's
// mouse does: the window under the pointer gets the click, unless a capture
// or a menu of its thread holds the mouse.
void ClickOnScreen(POINT at, bool rightButton = false);
// The centre of a window on the screen.
POINT CentreOf(HWND window);
// Clicks the launcher's Close button (which quits) and waits for the process
// to end; false when there is no such button or the process goes on.
bool QuitWithCloseButton(HWND launcher, const PROCESS_INFORMATION& process);
// The icons of the notification area: without a task bar, the shell shows
// them as small child windows of a window of its own.
std::vector<HWND> TrayIconWindows();
// Clicks every icon of the notification area, as the shell delivers clicks;
// false when there is none.
bool ClickTrayIcons();
// Polls `done` (without pumping) until it holds or the time is up.
bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs = kWaitMs);
// The same for a state of one window.
bool WaitUntil(bool (*done)(HWND), HWND window, DWORD timeoutMs = kWaitMs);
bool Hidden(HWND window);
bool Shown(HWND window);
// The launcher hidden into the notification area: out of sight with an icon
// there. A launcher found before it first showed is out of sight too, but
// its icon comes only with the hide.
bool HiddenInTray(HWND launcher);
// The items of a list box of another process, in code page 932 (such a list
// answers in UTF-16 only).
std::vector<std::string> RemoteListLines(HWND list);

// A user not registered yet whose data folder (under the shell's Documents)
// exists already, so a test can preset its settings file.
struct TestUser {
    std::string name;        // prefix, "_" and this process's id
    std::string dataFolder;
    std::string settings;    // its "Almanook.ini"
};
TestUser PrepareUser(const std::string& prefix);
// Registers the user through the login dialog and the question that
// follows (answered with OK); returns the launcher, or null (with a test
// failure naming the step) when a step did not come.
HWND RegisterAndLogIn(const PROCESS_INFORMATION& run, const std::string& user, const std::string& password);
