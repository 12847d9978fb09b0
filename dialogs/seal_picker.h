#pragma once
// The search window's seal selection: asks the schedule tool for its seal
// dialog, runs it, and shows the chosen seal's picture, taken from the
// schedule tool's library, in the window's seal picture.
#include <windows.h>

#include <cstdint>

#include "host/tool_contract.h"

class ToolRegistry;

class SealPicker {
public:
    enum class Outcome {
        kRefused,    // the category is not the schedule tool (message shown)
        kUnchanged,  // cancelled, or no schedule tool or seal dialog to ask
        kChosen,
    };

    SealPicker() = default;
    ~SealPicker();
    SealPicker(const SealPicker&) = delete;
    SealPicker& operator=(const SealPicker&) = delete;

    // categoryId: the ToolId of the selected search category. On kChosen,
    // *sealNumber holds the chosen number.
    Outcome Choose(HWND owner, const ToolRegistry& registry, ToolId categoryId, uint32_t* sealNumber);

    // Shows the seal's bitmap (resource id: the number's low 16 bits) from the
    // schedule tool's library in picture; the program's placeholder picture
    // when the library has no such bitmap. The previous seal bitmap is freed.
    void ShowSeal(HWND picture, const ToolRegistry& registry, uint32_t sealNumber);

    // Takes the seal bitmap out of picture and frees it (the window closes).
    void Release(HWND picture);

    HBITMAP Shown() const { return shown_; }

private:
    void Replace(HWND picture, HBITMAP bitmap);

    HBITMAP shown_ = nullptr;  // the bitmap this object loaded and gave to the picture
};
