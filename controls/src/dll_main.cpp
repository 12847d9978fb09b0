// Entry point of KestroCtrl.dll: it initialises nothing and only marks attach
// and detach on the debugger output.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
    case DLL_THREAD_ATTACH:
        OutputDebugStringA("KestroCtrl.dll Thread Attached.\n");
        break;
    case DLL_PROCESS_DETACH:
    case DLL_THREAD_DETACH:
        OutputDebugStringA("KestroCtrl.dll Thread Dettached.\n");
        break;
    default:
        break;
    }
    return TRUE;
}
