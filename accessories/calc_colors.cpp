/*
 * Defines the twelve calculator background colours with their list labels, and finds a colour's
 * position in that table by a linear scan, so that a stored colour can select its entry and a
 * colour not in the table gives -1.
 */
#include "accessories/calc_colors.h"

const CalcColor CalcColorTable[kCalcColorCount] = {
    {"ホワイト（デフォルト）", RGB(255, 255, 255)},
    {"ブラック", RGB(0, 0, 0)},
    {"グレー", RGB(222, 222, 222)},
    {"ソリッドイエロー", RGB(255, 221, 0)},
    {"ディープブルー", RGB(50, 50, 150)},
    {"クリアレッド", RGB(255, 0, 0)},
    {"アース（淡い茶色）", RGB(220, 180, 100)},
    {"フォレスト（深い緑）", RGB(0, 150, 0)},
    {"パステルピンク", RGB(255, 222, 222)},
    {"パステルブルー", RGB(222, 222, 255)},
    {"パステルグリーン", RGB(0, 255, 0)},
    {"パステルイエロー", RGB(255, 255, 200)},
};

int CalcColorIndexOf(COLORREF colour) {
    for (int i = 0; i < kCalcColorCount; ++i)
        if (CalcColorTable[i].colour == colour) return i;
    return -1;
}
