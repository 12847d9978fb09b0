#pragma once
// Driving the seal picker that code under test runs modally on the test's
// thread: a thread of its own waits for the picker, reads its grid as the
// screen shows it, then clicks or types as a user does.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

// The picker's grid as the screen shows it: 0xRRGGBB pixels, top-down.
struct GridPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

class SealPickerDriver {
public:
    using Step = std::function<void(HWND grid)>;
    // Waits for a picker owned by `owner` (any picker when null), takes its
    // picture once the chosen cell is painted, then runs `step`. A picker
    // still open 5 seconds after the step is cancelled so that the test
    // goes on (and fails).
    explicit SealPickerDriver(Step step, HWND owner = nullptr);
    ~SealPickerDriver();
    SealPickerDriver(const SealPickerDriver&) = delete;
    SealPickerDriver& operator=(const SealPickerDriver&) = delete;

    // Waits for the thread; true when a picker came and closed after the step.
    bool Wait();
    HWND Dialog() const { return dialog_; }
    HWND Owner() const { return ownerSeen_; }
    const GridPicture& Picture() const { return picture_; }

private:
    static DWORD WINAPI Run(void* self);

    Step step_;
    HWND owner_;
    HANDLE thread_ = nullptr;
    HWND dialog_ = nullptr;
    HWND ownerSeen_ = nullptr;
    bool closed_ = false;
    GridPicture picture_;
};

// A click on the seal of that index, as the mouse sends it.
void ClickSeal(HWND grid, int index);
// A key pressed while the grid has the focus.
void PressKey(HWND grid, UINT key);
// The top-left corner of a seal's cell and of its picture in the grid.
POINT CellOrigin(int index);
POINT PictureOrigin(int index);
// A bitmap's pixels (0xRRGGBB, top-down).
std::vector<uint32_t> BitmapPixels(HBITMAP bitmap, int width, int height);
