#pragma once
// Base of every window object the program hands to plug-ins. Plug-ins read the
// window handle in place: it sits in the eighth pointer-sized slot (offset
// 0x1C in the 32-bit build, 0x38 in the 64-bit build), after the table pointer
// and six reserved slots.
#include <windows.h>

#include <cstddef>
#include <cstdint>

class WindowObject {
public:
    WindowObject() = default;
    WindowObject(const WindowObject&) = delete;
    WindowObject& operator=(const WindowObject&) = delete;
    virtual ~WindowObject() = default;

    HWND GetSafeHwnd() const { return hwnd_; }

    static constexpr size_t kHandleOffset = 7 * sizeof(void*);

protected:
    void AttachHandle(HWND hwnd) { hwnd_ = hwnd; }

private:
    friend struct WindowObjectLayoutCheck;
    uintptr_t reserved_[6] = {};
    HWND hwnd_ = nullptr;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
struct WindowObjectLayoutCheck {
    static_assert(offsetof(WindowObject, hwnd_) == WindowObject::kHandleOffset);
#if defined(__i386__)
    static_assert(WindowObject::kHandleOffset == 0x1C, "plug-ins read the handle at 0x1C");
#else
    static_assert(WindowObject::kHandleOffset == 0x38, "each 4-byte slot widens to 8 bytes");
#endif
};
#pragma GCC diagnostic pop
