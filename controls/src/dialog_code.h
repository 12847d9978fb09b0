#pragma once
// Inside a dialog the dialog manager asks a control with WM_GETDLGCODE which
// keys it handles itself; the framework's window procedure does not answer,
// so a control that needs its keys installs this answer on its window.
#include <windows.h>

// From now on the window answers WM_GETDLGCODE with `code`; the answer goes
// with the window. Returns FALSE when it could not be installed.
BOOL AnswerDialogCode(HWND window, UINT code);
