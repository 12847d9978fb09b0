/*
 * Carries out the SystemActions requests with the matching Win32 calls; RealSystemActions hands
 * out one function-local instance for the whole process.
 */
#include "core/system_actions.h"

#include <shellapi.h>

namespace {

void EnableShutdownPrivilege() {
    HANDLE token = nullptr;
    // Without a token the privilege stays as it was and ExitWindowsEx decides alone.
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return;
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid))
        AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    CloseHandle(token);
}

class WindowsActions : public SystemActions {
public:
    bool LeaveWindows(bool powerOff) override {
        EnableShutdownPrivilege();
        UINT how = powerOff ? EWX_POWEROFF : EWX_LOGOFF;
        return ExitWindowsEx(how, SHTDN_REASON_MAJOR_OTHER | SHTDN_REASON_FLAG_PLANNED) != FALSE;
    }
    void StartScreenSaver() override { PostMessageA(GetDesktopWindow(), WM_SYSCOMMAND, SC_SCREENSAVE, 0); }
    INT_PTR OpenWithShell(HWND owner, const char* verb, const char* target, int show) override {
        // ShellExecuteA returns an HINSTANCE only for compatibility; read as an integer, its value
        // is an error code or a number above 32.
        return reinterpret_cast<INT_PTR>(ShellExecuteA(owner, verb, target, nullptr, nullptr, show));
    }
};

}  // namespace

SystemActions& RealSystemActions() {
    static WindowsActions actions;
    return actions;
}
