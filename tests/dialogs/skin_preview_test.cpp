// The main settings dialog's layout around the skin preview, and the preview
// itself: the chosen skin's pattern tiled over it, read back from the screen.
#include <gtest/gtest.h>

#include <string>

#include "dialog_script.h"
#include "dialogs/main_settings_dialog.h"
#include "resources/settings_ids.h"
#include "settings_fixture.h"
#include "text_fit.h"
#include "window_finder.h"

namespace {

// Caption the script waits for before it acts on the main settings dialog.
const char kTitle[] = "ミルネアメイン設定";
// The preview rectangle in the dialog's client coordinates; child rectangles are mapped into the
// same space before they are compared with it.
const RECT kPreview = MainSettingsDialog::kPreviewRect;
// The etched edge covers two pixels on each side.
constexpr int kEdge = 2;

// overlapping collects one entry per visible control that intersects the preview; skinGroup stays
// all zero if no group box has the skin group's caption, which makes the containment check fail.
struct ChildScan {
    HWND dialog;
    std::string overlapping;
    RECT skinGroup{};
};

// Always returns TRUE, so enumeration continues through every child, nested ones included.
BOOL CALLBACK CheckChild(HWND child, LPARAM param) {
    auto* scan = reinterpret_cast<ChildScan*>(param);
    if (!IsWindowVisible(child)) return TRUE;
    RECT area;
    GetWindowRect(child, &area);
    // Converts the two corners of the screen rectangle into dialog client coordinates.
    MapWindowPoints(nullptr, scan->dialog, reinterpret_cast<POINT*>(&area), 2);
    const bool groupBox =
        lstrcmpiA(ClassName(child).c_str(), "Button") == 0 && (GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
    // Group boxes are skipped for overlap because the skin group has to surround the preview.
    if (groupBox) {
        if (WindowText(child) == "スキンの設定") scan->skinGroup = area;
        return TRUE;
    }
    RECT overlap;
    if (IntersectRect(&overlap, &area, &kPreview))
        scan->overlapping += std::to_string(GetDlgCtrlID(child)) + " at (" + std::to_string(area.left) + ", " +
                             std::to_string(area.top) + ")-(" + std::to_string(area.right) + ", " +
                             std::to_string(area.bottom) + ") ";
    return TRUE;
}

// The pattern bitmap as the program has it, pixel by pixel.
struct Pattern {
    HBITMAP bitmap = nullptr;
    HDC dc = nullptr;
    HGDIOBJ previous = nullptr;
    BITMAP size{};
    // Loads the bitmap resource from the test executable and selects it into a memory DC so that
    // GetPixel can read it.
    explicit Pattern(int resource) {
        bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource));
        GetObjectA(bitmap, sizeof size, &size);
        dc = CreateCompatibleDC(nullptr);
        previous = SelectObject(dc, bitmap);
    }
    ~Pattern() {
        // The original object is selected back in before the DC and bitmap are deleted, because a
        // bitmap still selected into a DC should not be deleted.
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // Coordinates wrap, which tiles the pattern from the preview's top-left corner: with a pattern
    // 8 pixels wide, x = 10 reads column 2.
    COLORREF At(int x, int y) const { return GetPixel(dc, x % size.bmWidth, y % size.bmHeight); }
};

void ChooseSkin(HWND dialog, int skin) {
    HWND combo = GetDlgItem(dialog, IDC_SKIN_COMBO);
    // Setting the selection does not notify the dialog, so the change notification is sent by
    // hand.
    SendMessageA(combo, CB_SETCURSEL, skin, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SKIN_COMBO, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    // Forces the repaint to finish before any screen pixel is read.
    UpdateWindow(dialog);
}

// How many preview pixels inside the edge differ from `expected`.
template <typename Expected>
int Mismatches(HWND dialog, Expected expected, std::string* first) {
    // Reads from the dialog's window DC, so the pixels come from the screen and the dialog must be
    // uncovered.
    HDC screen = GetDC(dialog);
    int wrong = 0;
    // x and y are measured from the preview's corner, matching the pattern's tiling, and skip
    // kEdge pixels on each side.
    for (int y = kEdge; y < kPreview.bottom - kPreview.top - kEdge; ++y)
        for (int x = kEdge; x < kPreview.right - kPreview.left - kEdge; ++x) {
            COLORREF seen = GetPixel(screen, kPreview.left + x, kPreview.top + y), want = expected(x, y);
            // The post-increment records only the first mismatch, written while wrong was still 0;
            // every later mismatch is only counted.
            if (seen != want && wrong++ == 0)
                *first = "at (" + std::to_string(x) + ", " + std::to_string(y) + ") " + std::to_string(seen) +
                         " instead of " + std::to_string(want);
        }
    ReleaseDC(dialog, screen);
    return wrong;
}

class SkinPreview : public SettingsTest {};

}  // namespace

TEST_F(SkinPreview, PreviewAreaIsFreeOfControlsInsideTheSkinGroupAndNoTextIsCut) {
    DialogScript script;
    script.OnTitled(kTitle, [](HWND dialog) {
        RECT client;
        GetClientRect(dialog, &client);
        // The client area must reach past the preview's right and bottom edges so that the whole
        // preview is visible.
        EXPECT_GE(client.right, kPreview.right);
        EXPECT_GE(client.bottom, kPreview.bottom);
        ChildScan scan{dialog};
        EnumChildWindows(dialog, CheckChild, reinterpret_cast<LPARAM>(&scan));
        EXPECT_EQ(scan.overlapping, "");
        EXPECT_EQ(ClippedTexts(dialog), "") << "every label, check box and button shows its whole text";
        RECT inside;
        // The intersection equals the preview only when the preview lies entirely inside the skin
        // group.
        EXPECT_TRUE(IntersectRect(&inside, &scan.skinGroup, &kPreview) && EqualRect(&inside, &kPreview))
            << "the preview lies in the skin group";
        EXPECT_TRUE(GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
        // Hidden and disabled from the template.
        for (int id : {1065, 1066, IDC_NO_TRAY}) {
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, id))) << id;
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, id))) << id;
        }
        ClickButton(dialog, IDCANCEL);
    });
    script.Start();
    EXPECT_EQ(MainSettingsDialog().Run(&Host()), 2);
    EXPECT_TRUE(script.Finished());
}

TEST_F(SkinPreview, TilesTheChosenSkinsPatternAndBlackForOneWithoutAPicture) {
    DialogScript script;
    script.OnTitled(kTitle, [](HWND dialog) {
        // Brings the dialog to the foreground so that the pixels read from the screen are its own.
        SetForegroundWindow(dialog);
        struct Case {
            int skin;
            int pattern;  // 0: no picture in this program
        };
        // Skin 4 is expected to tile bitmap resource 137, skin 2 resource 153, and skin 0 a plain
        // black preview.
        for (Case check : {Case{4, 137}, Case{2, 153}, Case{0, 0}}) {
            ChooseSkin(dialog, check.skin);
            std::string first;
            if (check.pattern) {
                Pattern pattern(check.pattern);
                ASSERT_NE(pattern.bitmap, nullptr);
                // A one-colour pattern would pass even if the tiling were offset, so the bitmap
                // must differ between two pixels.
                EXPECT_NE(pattern.At(0, 0), pattern.At(3, 3)) << "the fixture has more than one colour";
                EXPECT_EQ(Mismatches(dialog, [&](int x, int y) { return pattern.At(x, y); }, &first), 0)
                    << "skin " << check.skin << " " << first;
            } else {
                EXPECT_EQ(Mismatches(dialog, [](int, int) { return RGB(0, 0, 0); }, &first), 0)
                    << "skin " << check.skin << " " << first;
            }
        }
        ClickButton(dialog, IDCANCEL);
    });
    script.Start();
    EXPECT_EQ(MainSettingsDialog().Run(&Host()), 2);
    EXPECT_TRUE(script.Finished());
}
