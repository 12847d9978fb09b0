#pragma once
// Message boxes of the program. Boxes given no caption show the program's name.
#include <windows.h>

inline constexpr const char kProgramName[] = "Almanook";

// Shows a message box; caption null gives the program's name.
int ShowMessage(HWND owner, const char* text, UINT type = MB_OK, const char* caption = nullptr);
