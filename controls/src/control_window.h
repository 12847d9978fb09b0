#pragma once
// Window chores shared by both root control classes (the custom-drawn
// controls and the wrappers of standard controls).
#include <windows.h>

#include <kestro/owner_handler.h>

// Mouse coordinates are the unsigned 16-bit halves of lParam: while a
// control holds the capture, a pointer left of or above it arrives with large
// positive coordinates and so counts as outside.
POINT ControlMousePoint(LPARAM lParam);

// The position a WM_HSCROLL or WM_VSCROLL carries, sign-extended from its
// 16 bits as the controls' scroll handlers expect it.
UINT ControlScrollPosition(WPARAM wParam);

// Adds `style` to the window's style, or puts it in place when `replace` is
// non-zero; returns the previous style.
LONG ChangeControlStyle(HWND window, DWORD style, UINT replace);

// Destroys the window; a failure leaves no error text behind.
void DestroyControlWindow(HWND window);

// Replaces the control's handler table with a fresh one for `codes`, or
// empties it.
void ReplaceOwnerHandlers(OwnerHandler*& table, UINT& count, const WORD* codes, UINT codeCount);
void ClearOwnerHandlers(OwnerHandler*& table, UINT& count);
