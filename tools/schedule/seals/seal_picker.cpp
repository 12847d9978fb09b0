/*
 * Runs the seal picker as a modal dialog whose one custom control, a grid window class registered
 * here, draws every seal in table order and turns clicks and keys into a choice.
 * SealPicker::Choose loads the pictures and names into a PickerRun on its own stack and hands its
 * address to the dialog, which keeps it in DWLP_USER. The grid reaches the same run through its
 * parent, so dialog and grid share the chosen index without global state. The grid reports a taken
 * seal to the dialog as a BN_CLICKED command from IDC_SEAL_GRID, and the dialog ends with that
 * seal's number. The bitmaps are freed only after the dialog has returned.
 */
#include "schedule/seals/seal_picker.h"

#include <string>
#include <vector>

#include "almanook_sdk/text_codec.h"
#include "schedule/seals/seal_ids.h"
#include "schedule/seals/seal_table.h"

namespace {

constexpr char kGridClass[] = "AlmanookSealGrid";
constexpr COLORREF kGridBackground = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kChosenFill = RGB(0xD4, 0xE6, 0xFF);
constexpr COLORREF kChosenEdge = RGB(0x30, 0x70, 0xD0);
constexpr COLORREF kNameColour = RGB(0x20, 0x20, 0x20);
constexpr int kMargin = 10;
constexpr int kButtonWidth = 84;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 8;

// One run of the picker: what its dialog and grid share.
struct PickerRun {
    HWND owner = nullptr;
    // Entry i of pictures, names and Seals() is the same seal; a null picture (a failed load)
    // leaves that cell with its name only.
    std::vector<HBITMAP> pictures;  // the seals' 32 x 32 pictures, in table order
    std::vector<std::string> names;  // code page 932
    int chosen = 0;                  // index into Seals()
    // Stays -1 when the press missed every cell; a release counts as a click only on the cell
    // stored here.
    int pressed = -1;                // the cell the mouse went down on
};

int SealCount() { return static_cast<int>(Seals().size()); }
// Rounds up so a partly filled last row still gets its space: 30 seals in rows of 6 give 5 rows,
// 31 would give 6.
int GridRows() { return (SealCount() + kSealGridColumns - 1) / kSealGridColumns; }

// Null until WM_INITDIALOG stores the run, so every caller checks it; the grid, a child made while
// the dialog is created, can get messages before that.
PickerRun* RunOfDialog(HWND dialog) { return reinterpret_cast<PickerRun*>(GetWindowLongPtrA(dialog, DWLP_USER)); }
PickerRun* RunOfGrid(HWND grid) { return RunOfDialog(GetParent(grid)); }

// Cells are filled row by row in the grid's client coordinates: index 8 is column 2, row 1, the
// rectangle 152,62 to 228,124.
RECT CellRect(int index) {
    int column = index % kSealGridColumns;
    int row = index / kSealGridColumns;
    RECT cell = {column * kSealCellWidth, row * kSealCellHeight, 0, 0};
    cell.right = cell.left + kSealCellWidth;
    cell.bottom = cell.top + kSealCellHeight;
    return cell;
}

// The inverse of CellRect: the point 160,70 is column 2, row 1, index 8. Points left of or above
// the grid, past the last column or on the empty tail of the last row give -1.
int CellAt(int x, int y) {
    if (x < 0 || y < 0) return -1;
    int column = x / kSealCellWidth;
    int row = y / kSealCellHeight;
    if (column >= kSealGridColumns) return -1;
    int index = row * kSealGridColumns + column;
    return index < SealCount() ? index : -1;
}

// Draws the whole client into an off-screen bitmap and copies it with one BitBlt, which together
// with the skipped WM_ERASEBKGND keeps the grid from flickering. Without a run only the background
// is painted.
void PaintGrid(HWND grid, HDC target) {
    PickerRun* run = RunOfGrid(grid);
    RECT client;
    GetClientRect(grid, &client);
    HDC dc = CreateCompatibleDC(target);
    HBITMAP canvas = CreateCompatibleBitmap(target, client.right, client.bottom);
    HGDIOBJ oldCanvas = SelectObject(dc, canvas);
    HBRUSH background = CreateSolidBrush(kGridBackground);
    FillRect(dc, &client, background);
    DeleteObject(background);
    if (run) {
        // Uses the dialog's font so the names match the buttons' text; the old font goes back in
        // before the memory DC is deleted.
        HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(GetParent(grid), WM_GETFONT, 0, 0)));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, kNameColour);
        HDC pictureDc = CreateCompatibleDC(target);
        for (int index = 0; index < SealCount(); ++index) {
            RECT cell = CellRect(index);
            // The chosen cell gets a framed fill inset by 2 pixels, and a focus rectangle 2 pixels
            // further in only while the grid has the keyboard focus, which is why focus changes
            // repaint the grid.
            if (index == run->chosen) {
                RECT fill = {cell.left + 2, cell.top + 2, cell.right - 2, cell.bottom - 2};
                HBRUSH brush = CreateSolidBrush(kChosenFill);
                FillRect(dc, &fill, brush);
                DeleteObject(brush);
                HBRUSH edge = CreateSolidBrush(kChosenEdge);
                FrameRect(dc, &fill, edge);
                DeleteObject(edge);
                if (GetFocus() == grid) {
                    RECT focus = {fill.left + 2, fill.top + 2, fill.right - 2, fill.bottom - 2};
                    DrawFocusRect(dc, &focus);
                }
            }
            // The picture is centred across the cell: (76 - 32) / 2 = 22 pixels from the cell's
            // left edge.
            int left = cell.left + (kSealCellWidth - kSealLargePictureSize) / 2;
            int top = cell.top + kSealPictureTop;
            if (HBITMAP picture = run->pictures[index]) {
                HGDIOBJ old = SelectObject(pictureDc, picture);
                // White is outside the seal: the cell's colour shows there.
                GdiTransparentBlt(dc, left, top, kSealLargePictureSize, kSealLargePictureSize, pictureDc, 0, 0,
                                  kSealLargePictureSize, kSealLargePictureSize, RGB(0xFF, 0xFF, 0xFF));
                SelectObject(pictureDc, old);
            }
            // The name takes the band under the picture; a name wider than the cell ends in an
            // ellipsis instead of wrapping, and DT_NOPREFIX keeps an ampersand as text.
            RECT name = {cell.left + 2, top + kSealLargePictureSize + 3, cell.right - 2, cell.bottom - 3};
            const std::string& text = run->names[index];
            DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &name,
                      DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
        DeleteDC(pictureDc);
        SelectObject(dc, oldFont);
    }
    BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    SelectObject(dc, oldCanvas);
    DeleteObject(canvas);
    DeleteDC(dc);
}

// Out-of-range indexes are ignored, so keys at an edge leave the choice where it is. Only the old
// and the new cell are invalidated, without erasing.
void Choose(HWND grid, int index) {
    PickerRun* run = RunOfGrid(grid);
    if (!run || index < 0 || index >= SealCount() || index == run->chosen) return;
    RECT before = CellRect(run->chosen);
    RECT after = CellRect(index);
    run->chosen = index;
    InvalidateRect(grid, &before, FALSE);
    InvalidateRect(grid, &after, FALSE);
}

// Reports the take in the form of a button click, which PickerProc answers by ending the dialog
// with the chosen seal.
void TakeChosen(HWND grid) {
    SendMessageA(GetParent(grid), WM_COMMAND, MAKEWPARAM(IDC_SEAL_GRID, BN_CLICKED), reinterpret_cast<LPARAM>(grid));
}

LRESULT CALLBACK GridProc(HWND grid, UINT message, WPARAM wParam, LPARAM lParam) {
    PickerRun* run = RunOfGrid(grid);
    switch (message) {
    // Without this the dialog manager would use the arrow keys to move between controls instead of
    // sending them here.
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_ERASEBKGND:
        // Claims the background as erased because PaintGrid covers every pixel of the client
        // itself.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(grid, &paint);
        PaintGrid(grid, dc);
        EndPaint(grid, &paint);
        return 0;
    }
    // The focus rectangle in the chosen cell depends on focus, so the grid is redrawn on both
    // changes.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(grid, nullptr, FALSE);
        return 0;
    case WM_KEYDOWN:
        if (!run) break;
        switch (wParam) {
        // Left and Right follow table order, so Left on the first cell of a row (index 6) goes to
        // the last of the row above (5); Up and Down move a whole row and do nothing past the
        // first or last row, e.g. Down from 27 of 30.
        case VK_LEFT: Choose(grid, run->chosen - 1); return 0;
        case VK_RIGHT: Choose(grid, run->chosen + 1); return 0;
        case VK_UP: Choose(grid, run->chosen - kSealGridColumns); return 0;
        case VK_DOWN: Choose(grid, run->chosen + kSealGridColumns); return 0;
        case VK_HOME: Choose(grid, 0); return 0;
        case VK_END: Choose(grid, SealCount() - 1); return 0;
        case VK_SPACE: TakeChosen(grid); return 0;
        default: break;
        }
        break;
    case WM_LBUTTONDOWN: {
        if (!run) break;
        // Taking the focus on a press lets the keys work after a click and shows the focus
        // rectangle.
        SetFocus(grid);
        // The coordinates go through short so that positions left of or above the grid come out
        // negative and CellAt rejects them.
        int index = CellAt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        run->pressed = index;
        if (index >= 0) {
            Choose(grid, index);
            // The capture makes the release arrive here even when the mouse has left the grid by
            // then.
            SetCapture(grid);
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        if (!run) break;
        if (GetCapture() == grid) ReleaseCapture();
        // Pressed on index 8 and released over 9: the press has chosen 8, but nothing is taken and
        // the dialog stays open.
        int index = CellAt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        bool same = index >= 0 && index == run->pressed;
        run->pressed = -1;
        // A click chooses the seal it began and ended on.
        if (same) TakeChosen(grid);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcA(grid, message, wParam, lParam);
}

// Done before each run so the class exists by the time the dialog's controls are created.
void RegisterGrid(HINSTANCE module) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &GridProc;
    windowClass.hInstance = module;
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // the arrow
    windowClass.lpszClassName = kGridClass;
    RegisterClassExA(&windowClass);  // already there from an earlier run: fine
}

// Sizes the grid to its cells, the buttons under it and the dialog around
// them, centred over the owner and kept on its work area.
void LayOut(HWND dialog, HWND owner) {
    HWND grid = GetDlgItem(dialog, IDC_SEAL_GRID);
    // The grid's client is exactly its cells: 6 x 76 = 456 wide and, for 30 seals, 5 x 62 = 310
    // high; AdjustWindowRectEx then adds the border its styles ask for.
    RECT gridRect = {0, 0, kSealGridColumns * kSealCellWidth, GridRows() * kSealCellHeight};
    AdjustWindowRectEx(&gridRect, static_cast<DWORD>(GetWindowLongA(grid, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(grid, GWL_EXSTYLE)));
    int gridWidth = gridRect.right - gridRect.left;
    int gridHeight = gridRect.bottom - gridRect.top;
    MoveWindow(grid, kMargin, kMargin, gridWidth, gridHeight, FALSE);
    int clientWidth = gridWidth + 2 * kMargin;
    int buttonTop = kMargin + gridHeight + kMargin;
    int clientHeight = buttonTop + kButtonHeight + kMargin;
    // The buttons are right-aligned under the grid: Cancel at the right margin, OK one gap to its
    // left.
    int cancelLeft = clientWidth - kMargin - kButtonWidth;
    MoveWindow(GetDlgItem(dialog, IDCANCEL), cancelLeft, buttonTop, kButtonWidth, kButtonHeight, FALSE);
    MoveWindow(GetDlgItem(dialog, IDOK), cancelLeft - kButtonGap - kButtonWidth, buttonTop, kButtonWidth,
               kButtonHeight, FALSE);

    // The client size becomes a window size through the dialog's own frame styles before the
    // dialog is placed.
    RECT frame = {0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)));
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    RECT area = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT over = area;
    // The dialog is centred over the owner only while the owner is visible and not minimised;
    // otherwise over the primary work area.
    if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &over);
    int left = (over.left + over.right - width) / 2;
    int top = (over.top + over.bottom - height) / 2;
    // Right and bottom are pulled in first and left and top last, so a dialog larger than the work
    // area keeps its top-left corner visible. Example: an owner from 1800 to 2400 and a 500-wide
    // dialog give left 1850, pulled back to 1420 on a work area ending at 1920.
    if (left + width > area.right) left = area.right - width;
    if (top + height > area.bottom) top = area.bottom - height;
    if (left < area.left) left = area.left;
    if (top < area.top) top = area.top;
    SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK PickerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // lParam is the PickerRun passed to DialogBoxParamA; storing it first lets the grid find the
    // run from here on.
    case WM_INITDIALOG: {
        auto* run = reinterpret_cast<PickerRun*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, static_cast<LONG_PTR>(lParam));
        LayOut(dialog, run->owner);
        SetFocus(GetDlgItem(dialog, IDC_SEAL_GRID));
        // FALSE because the focus was set by hand; TRUE would let the dialog move it to its
        // default control.
        return FALSE;
    }
    case WM_COMMAND: {
        PickerRun* run = RunOfDialog(dialog);
        int id = LOWORD(wParam);
        // Esc, the Cancel button and the close box all arrive as IDCANCEL and end the run with the
        // cancelled value.
        if (id == IDCANCEL) {
            EndDialog(dialog, kSealDialogCancelled);
            return TRUE;
        }
        // Enter (IDOK) and a take from the grid both end the dialog with the chosen seal's number
        // as its result.
        if (run && (id == IDOK || (id == IDC_SEAL_GRID && HIWORD(wParam) == BN_CLICKED))) {
            EndDialog(dialog, Seals()[static_cast<size_t>(run->chosen)].number);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

// The window a modal run from the program should belong to: the calling
// thread's active window (the search window whose button was clicked), its
// top-level window.
HWND CallersWindow() {
    // GetActiveWindow sees only windows of this thread's input queue; the foreground window is
    // used only when this same thread owns it, so the picker is never owned by another thread's
    // window.
    HWND window = GetActiveWindow();
    if (!window) {
        HWND foreground = GetForegroundWindow();
        if (foreground && GetWindowThreadProcessId(foreground, nullptr) == GetCurrentThreadId()) window = foreground;
    }
    // GA_ROOT climbs from a child control to its top-level window; a null owner leaves the dialog
    // ownerless.
    return window ? GetAncestor(window, GA_ROOT) : nullptr;
}

}  // namespace

// object_ gets this picker as its handler, so the program's request arrives at RunSealDialog.
SealPicker::SealPicker(HINSTANCE module) : module_(module), object_(*this) {}

ContractValue SealPicker::Choose(HWND owner, int current) {
    RegisterGrid(module_);
    PickerRun run;
    run.owner = owner;
    for (const SealInfo& seal : Seals()) {
        run.pictures.push_back(static_cast<HBITMAP>(
            LoadImageA(module_, MAKEINTRESOURCEA(seal.largePicture), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
        run.names.push_back(Utf8ToAnsi(seal.Name()));
        // The index is taken right after push_back, so it is the seal's position in Seals(); a
        // number no seal has leaves the first seal chosen.
        if (seal.number == current) run.chosen = static_cast<int>(run.names.size()) - 1;
    }
    INT_PTR result = DialogBoxParamA(module_, MAKEINTRESOURCEA(IDD_SEAL_PICKER), owner, &PickerProc,
                                     reinterpret_cast<LPARAM>(&run));
    // Freed only after DialogBoxParamA has returned, since the grid paints from these bitmaps for
    // the whole run.
    for (HBITMAP picture : run.pictures)
        if (picture) DeleteObject(picture);
    // DialogBoxParamA gives -1 when it fails and 0 for an invalid owner; seal numbers start at
    // 1001, so any positive result is either the cancelled value or a seal's number.
    if (result <= 0) return kSealDialogCancelled;  // the dialog could not be made
    return static_cast<ContractValue>(result);
}

// The program's run passes no current seal, so the first seal starts chosen.
ContractValue SealPicker::RunSealDialog() { return Choose(CallersWindow()); }
