// The program's entry: one running copy, the splash with the login, then the
// main window until the user quits.
#include <windows.h>
#include <commctrl.h>

#include "core/main_window.h"
#include "platform/message_box.h"
#include "core/startup_dialog.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Libraries are found in the program folder and the system folders only:
    // a library planted in the current folder is never loaded.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    SetDllDirectoryA("");

    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);

    // Owned until the process ends; the system frees it then.
    CreateMutexA(nullptr, TRUE, "Almanook");
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        MessageBoxA(nullptr, "既に起動されています！", "ミルネア", MB_OK | MB_ICONERROR);
        if (HWND running = FindWindowA("#32770", nullptr)) SetForegroundWindow(running);
        return 0;
    }

    StartupDialog startup;
    if (startup.DoModal() == IDOK) {
        if (MainWindow* window = startup.GetMainWindow()) window->DoModal();
    }
    return 0;
}
