/*
 * Test helpers that capture a window's client area as 0xRRGGBB pixels, find a seal's cell and
 * picture by index, and post mouse and key messages as a user would send them. SealPickerDriver
 * starts a thread as it is built; the thread finds the picker dialog of this process, waits for
 * its chosen cell to be painted and captures the grid, runs the test's step, then waits for the
 * dialog to close. Wait joins that thread and reports whether a picker came and closed; the
 * destructor also waits, so the thread never outlives the object it reads.
 */
#include "seal_picker_driver.h"

#include "schedule/seals/seal_ids.h"
#include "schedule/seals/seal_picker.h"
#include "schedule/seals/seal_table.h"
#include "window_finder.h"

namespace {

constexpr char kPickerTitle[] = "シールの選択";
constexpr uint32_t kChosenFill = 0xD4E6FF;

GridPicture Capture(HWND window) {
    GridPicture picture;
    RECT client{};
    GetClientRect(window, &client);
    picture.width = client.right;
    picture.height = client.bottom;
    HDC source = GetDC(window);
    HDC copy = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateCompatibleBitmap(source, picture.width, picture.height);
    // The bitmap is selected back out before BitmapPixels, since GetDIBits needs a bitmap that is
    // not selected into a device context.
    HGDIOBJ old = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, picture.width, picture.height, source, 0, 0, SRCCOPY);
    SelectObject(copy, old);
    picture.pixels = BitmapPixels(bitmap, picture.width, picture.height);
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(window, source);
    return picture;
}

}  // namespace

std::vector<uint32_t> BitmapPixels(HBITMAP bitmap, int width, int height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height asks for top-down rows, so pixel (x, y) sits at y * width + x as
    // GridPicture::At expects.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    // Clears the unused top byte of each 32-bit pixel so values compare with plain 0xRRGGBB
    // constants.
    for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
}

POINT CellOrigin(int index) {
    // Cells run row by row: index i is in row i / kSealGridColumns and column i %
    // kSealGridColumns.
    return POINT{(index % kSealGridColumns) * kSealCellWidth, (index / kSealGridColumns) * kSealCellHeight};
}

POINT PictureOrigin(int index) {
    POINT cell = CellOrigin(index);
    // The picture is centred across the cell and starts kSealPictureTop below the cell's top.
    return POINT{cell.x + (kSealCellWidth - kSealLargePictureSize) / 2, cell.y + kSealPictureTop};
}

void ClickSeal(HWND grid, int index) {
    POINT at = PictureOrigin(index);
    // The click lands 16 pixels right and down from the picture's top-left corner, in grid client
    // coordinates.
    LPARAM point = MAKELPARAM(at.x + 16, at.y + 16);
    PostMessageA(grid, WM_MOUSEMOVE, 0, point);
    PostMessageA(grid, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageA(grid, WM_LBUTTONUP, 0, point);
}

void PressKey(HWND grid, UINT key) {
    // Messages are posted, not sent, so the driver thread never waits on the thread running the
    // modal picker; the key-up lParam sets bits 30 and 31 with a repeat count of 1.
    PostMessageA(grid, WM_KEYDOWN, key, 1);
    PostMessageA(grid, WM_KEYUP, key, 0xC0000001);
}

SealPickerDriver::SealPickerDriver(Step step, HWND owner) : step_(std::move(step)), owner_(owner) {
    // The thread starts at once, before the test runs the modal picker, and keeps this pointer
    // until Wait joins it.
    thread_ = CreateThread(nullptr, 0, &Run, this, 0, nullptr);
}

SealPickerDriver::~SealPickerDriver() { Wait(); }

bool SealPickerDriver::Wait() {
    if (thread_) {
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    return dialog_ && closed_;
}

DWORD WINAPI SealPickerDriver::Run(void* self) {
    auto& driver = *static_cast<SealPickerDriver*>(self);
    // Waits up to 10 seconds for a visible top-level window of this process with the picker's
    // title, also matching the owner when one was given.
    driver.dialog_ = WaitForTopLevelWindow(
        GetCurrentProcessId(),
        [&](HWND window) {
            return IsWindowVisible(window) && WindowText(window) == kPickerTitle &&
                   (!driver.owner_ || GetWindow(window, GW_OWNER) == driver.owner_);
        },
        10000);
    if (!driver.dialog_) return 0;
    driver.ownerSeen_ = GetWindow(driver.dialog_, GW_OWNER);
    HWND grid = GetDlgItem(driver.dialog_, IDC_SEAL_GRID);
    // The picture once the picker has painted its chosen cell.
    DWORD start = GetTickCount();
    // Captures every 50 ms for up to 3 seconds until a pixel has the chosen fill; if none appears,
    // the last capture is kept and the step still runs.
    do {
        Sleep(50);
        driver.picture_ = Capture(grid);
        bool painted = false;
        for (size_t i = 0; i < driver.picture_.pixels.size() && !painted; ++i)
            painted = driver.picture_.pixels[i] == kChosenFill;
        if (painted) break;
    } while (GetTickCount() - start < 3000);
    driver.step_(grid);
    start = GetTickCount();
    while (IsWindow(driver.dialog_) && GetTickCount() - start < 5000) Sleep(20);
    driver.closed_ = !IsWindow(driver.dialog_);
    // Cancelling makes the modal call return so the test goes on, while closed_ stays false and
    // Wait reports failure.
    if (!driver.closed_) PostMessageA(driver.dialog_, WM_COMMAND, IDCANCEL, 0);
    return 0;
}
