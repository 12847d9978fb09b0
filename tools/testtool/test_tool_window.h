#pragma once
// The test tool's window: a plain top-level window titled with the tool's
// name, made hidden on the tool thread.
#include <windows.h>

HWND CreateTestToolWindow(const char* title);
// Drops the window class once no window of it is left, so a later load of
// the library (perhaps at the same address) registers it afresh.
void ReleaseTestToolWindowClass();
