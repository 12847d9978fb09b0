#pragma once
// Finds the visible texts of a dialog that their controls cut off: a static's
// text (wrapped as the static wraps it) must fit its rectangle, a button's
// single line must fit its width beside the box or round mark it draws.
#include <windows.h>

#include <string>

#include "window_finder.h"

struct TextFitScan {
    std::string clipped;  // "id 'text' needs W x H in W x H; " per control
};

inline BOOL CALLBACK CheckTextFits(HWND child, LPARAM param) {
    auto* scan = reinterpret_cast<TextFitScan*>(param);
    if (!IsWindowVisible(child)) return TRUE;
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    const std::string className = ClassName(child);
    const bool isStatic = lstrcmpiA(className.c_str(), "Static") == 0;
    const bool isButton = lstrcmpiA(className.c_str(), "Button") == 0;
    if (!isStatic && !isButton) return TRUE;
    const LONG kind = style & (isStatic ? SS_TYPEMASK : BS_TYPEMASK);
    if (isStatic && kind != SS_LEFT && kind != SS_RIGHT && kind != SS_CENTER && kind != SS_LEFTNOWORDWRAP) return TRUE;
    if (isButton && kind == BS_GROUPBOX) return TRUE;
    char text[256] = {};
    GetWindowTextA(child, text, sizeof text);
    if (!text[0]) return TRUE;

    RECT client;
    GetClientRect(child, &client);
    // Check boxes and radio buttons draw their mark and a gap before the text;
    // push buttons keep a border on each side.
    const bool marked = isButton && kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON;
    const int room = client.right - (isButton ? (marked ? GetSystemMetrics(SM_CXMENUCHECK) + 4 : 6) : 0);

    HDC dc = GetDC(child);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(child, WM_GETFONT, 0, 0)));
    RECT need{0, 0, room, 0};
    const UINT wrap = isStatic && kind != SS_LEFTNOWORDWRAP ? DT_WORDBREAK : DT_SINGLELINE;
    DrawTextA(dc, text, -1, &need, DT_CALCRECT | DT_NOPREFIX | wrap);
    SelectObject(dc, previous);
    ReleaseDC(child, dc);

    if (need.right > room || need.bottom > client.bottom)
        scan->clipped += std::to_string(GetDlgCtrlID(child)) + " '" + text + "' needs " + std::to_string(need.right) +
                         " x " + std::to_string(need.bottom) + " in " + std::to_string(room) + " x " +
                         std::to_string(client.bottom) + "; ";
    return TRUE;
}

// "" when every visible text of the dialog fits; else the controls that cut
// their text off.
inline std::string ClippedTexts(HWND dialog) {
    TextFitScan scan;
    EnumChildWindows(dialog, CheckTextFits, reinterpret_cast<LPARAM>(&scan));
    return scan.clipped;
}
