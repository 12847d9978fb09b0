#pragma once
// The pictures and the panel brush of one launcher skin, loaded from the
// program's resources, and the drawing of the window's surface with them.
#include <windows.h>

#include "resources/skin_table.h"

class LauncherSkin {
public:
    // Loads the row of `skin` (an unknown number gives skin 0).
    LauncherSkin(int skin, HINSTANCE instance);
    ~LauncherSkin();
    LauncherSkin(const LauncherSkin&) = delete;
    LauncherSkin& operator=(const LauncherSkin&) = delete;

    const SkinRow& Row() const { return row_; }
    HBITMAP ButtonBackground() const { return button_; }
    HBITMAP SysBtn1Background() const { return sysBtn1_; }
    HBITMAP SysBtn2Background() const { return sysBtn2_; }
    // Made once for the skin and freed with it.
    HBRUSH PanelBrush() const { return panel_; }

    // Tiles the pattern over `area` from (0, 0), then draws the two strips
    // and the system-button frame.
    void Paint(HDC dc, const RECT& area) const;

private:
    const SkinRow& row_;
    HBITMAP pattern_;
    HBITMAP strip_;
    HBITMAP stripMask_;
    HBITMAP frame_;
    HBITMAP frameMask_;
    HBITMAP button_;
    HBITMAP sysBtn1_;
    HBITMAP sysBtn2_;
    HBRUSH panel_;
};

// Where the strips and the system-button frame go on the launcher.
inline constexpr POINT kUpperStripAt{2, 54};
inline constexpr POINT kLowerStripAt{2, 104};
inline constexpr POINT kSystemFrameAt{2, 4};
