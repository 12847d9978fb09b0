#pragma once
#include <windows.h>

#include "platform/ansi_string.h"

// The whole text of a window or control, however long.
AnsiString WindowTextOf(HWND window);
