#pragma once
// The launcher's skins: one row per skin number, as the settings dialog offers
// them. Every number is a bitmap resource of the program.
#include <windows.h>

struct SkinRow {
    const char* name;
    int pattern;             // tiled over the launcher's client area
    int patternWidth;
    int patternHeight;
    COLORREF panelColour;    // behind the launcher buttons
    int stripFirst;          // drawn at (2, 54) and (2, 104): second with OR, then first with AND
    int stripSecond;
    int frameFirst;          // system-button frame at (2, 4), drawn the same way
    int frameSecond;
    int buttonBackground;    // tool and command buttons
    int sysBtn1Background;
    int sysBtn2Background;
};

inline constexpr int kSkinCount = 11;

inline constexpr SkinRow kSkinTable[kSkinCount] = {
    {"ﾉｰﾏﾙ", 168, 18, 49, RGB(222, 222, 222), 135, 136, 158, 157, 225, 162, 167},
    {"木目調", 152, 69, 50, RGB(220, 180, 100), 180, 179, 184, 183, 190, 191, 193},
    {"ﾒﾀﾘｯｸ", 153, 16, 16, RGB(100, 100, 100), 220, 219, 222, 221, 138, 223, 224},
    {"皮", 154, 100, 50, RGB(160, 0, 0), 196, 195, 200, 199, 201, 204, 203},
    {"ﾁｪｯｸ(ﾌﾞﾙｰ)", 137, 4, 4, RGB(0, 0, 200), 209, 208, 211, 210, 207, 212, 213},
    {"ﾁｪｯｸ(ﾋﾟﾝｸ)", 147, 4, 4, RGB(255, 222, 222), 209, 208, 211, 210, 207, 212, 213},
    {"ﾁｪｯｸ(ｲｴﾛｰ)", 148, 4, 4, RGB(255, 221, 0), 209, 208, 211, 210, 207, 212, 213},
    {"ﾁｪｯｸ(ｸﾞﾚｰ)", 215, 4, 4, RGB(222, 222, 222), 209, 208, 211, 210, 207, 212, 213},
    {"ﾊｰﾄ(ﾋﾟﾝｸ)", 151, 38, 40, RGB(188, 122, 122), 182, 181, 186, 185, 189, 192, 194},
    {"ﾊｰﾄ(ﾌﾞﾙｰ)", 149, 38, 40, RGB(50, 50, 150), 182, 181, 186, 185, 189, 192, 194},
    {"ﾊｰﾄ(ｸﾞﾘｰﾝ)", 150, 38, 40, RGB(0, 150, 0), 182, 181, 186, 185, 189, 192, 194},
};

// Sizes of the other skin pictures.
inline constexpr SIZE kStripSize{215, 40};
inline constexpr SIZE kSystemFrameSize{46, 40};
inline constexpr SIZE kButtonBackgroundSize{32, 32};
inline constexpr SIZE kSystemButtonBackgroundSize{22, 12};

inline bool IsKnownSkin(int skin) { return skin >= 0 && skin < kSkinCount; }

// A skin number outside the table (a hand-edited settings file, or the -1
// the settings dialog writes for no selection) is drawn as skin 0.
inline const SkinRow& SkinRowOf(int skin) { return kSkinTable[IsKnownSkin(skin) ? skin : 0]; }
