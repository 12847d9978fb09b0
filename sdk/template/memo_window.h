#pragma once
// The memo tool's window: a multi-line edit filling the client area.
#include <windows.h>

#include <string>

class MemoTool;

// Creates the window hidden, at (x, y), with `text` in it.
HWND CreateMemoWindow(MemoTool& tool, const char* title, int x, int y, const std::string& text);
// The text of the window's edit.
std::string MemoWindowText(HWND window);
// Forgets the window class (when no window of it is left).
void ReleaseMemoWindowClass();
// The library the tool lives in.
HINSTANCE MemoLibrary();
