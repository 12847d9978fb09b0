// The program's entry: one running copy, the splash with the login, then the
// main window until the user quits.
#include <windows.h>
#include <commctrl.h>

#include "core/main_window.h"
#include "core/startup_dialog.h"

namespace {
// The application object: it runs the whole program from its initialisation
// and keeps nothing but the main window, set before that window runs.
class ShellApp {
public:
    // Every step of a run; false when it ends, so that the process ends
    // without a message loop of its own.
    bool InitInstance();

private:
    MainWindow* mainWindow_ = nullptr;
};

bool ShellApp::InitInstance() {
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
        return false;
    }

    StartupDialog startup;
    if (startup.DoModal() == IDOK) {
        mainWindow_ = startup.GetMainWindow();
        if (mainWindow_) mainWindow_->DoModal();
    }
    // The splash goes when this returns and deletes the main window object.
    mainWindow_ = nullptr;
    return false;
}
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    ShellApp app;
    app.InitInstance();
    return 0;
}
