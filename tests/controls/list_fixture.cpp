/*
 * Implements the list box test helpers. RecordListEvent appends each owner event code to
 * g_listEvents and answers the result the test set for it. The mouse and key drivers post their
 * messages and then pump, so the list has handled them before the call returns. ListTest creates
 * one list per test and destroys it afterwards, and WindowPixels repaints a window and reads its
 * client area back as COLORREF values.
 */
#include "list_fixture.h"

#include "top_down_bitmap.h"

ListEventLog g_listEvents;

LONG RecordListEvent(LONG_PTR code) {
    g_listEvents.codes.push_back(static_cast<int>(code));
    auto found = g_listEvents.results.find(static_cast<int>(code));
    // Codes with no entry in `results` answer 1, so a test sets only the answers it wants to
    // change.
    return found == g_listEvents.results.end() ? 1 : found->second;
}

void ListenTo(CKesListBox* list, std::initializer_list<int> codes) {
    for (int code : codes) list->AddOwnerHandler(code, RecordListEvent, code);
}

void PostMouse(HWND window, UINT message, int x, int y) {
    // Down messages carry their own button in wParam; every other message carries no keys.
    WPARAM keys = message == WM_LBUTTONDOWN ? MK_LBUTTON : message == WM_RBUTTONDOWN ? MK_RBUTTON : 0;
    PostMessageA(window, message, keys, MAKELPARAM(x, y));
    PumpMessages(0);
}

void ClickAt(HWND window, int x, int y) {
    PostMouse(window, WM_LBUTTONDOWN, x, y);
    PostMouse(window, WM_LBUTTONUP, x, y);
}

void PressKey(HWND window, UINT key) {
    PostMessageA(window, WM_KEYDOWN, key, 1);
    // 0xC0000001 is repeat count 1 with the previous-state and transition bits set, as the system
    // marks a key release.
    PostMessageA(window, WM_KEYUP, key, 0xC0000001);
    PumpMessages(0);
}

void ScrollList(CKesListBox* list, UINT code, int position) {
    // A WM_VSCROLL whose lParam holds a scroll bar control's handle is how such a bar notifies its
    // parent; a null lParam would mean the window's standard bar.
    HWND bar = ListPeek::Of(list)->Bar()->GetWindowHandle();
    // MAKEWPARAM keeps only the low 16 bits of the position, e.g. 70000 arrives as 4464.
    SendMessageA(list->GetWindowHandle(), WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)),
                 reinterpret_cast<LPARAM>(bar));
}

std::string TextOf(HWND window) {
    char text[512] = {};
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

void FillList(CKesListBox* list, int count) {
    for (int i = 0; i < count; ++i) list->AddString(("item " + std::to_string(i)).c_str());
}

void ListTest::SetUp() {
    g_listEvents.Reset();
}

void ListTest::TearDown() {
    // Releases any mouse capture this thread still holds, so none carries over into the next test.
    ReleaseCapture();
    if (list_) {
        list_->DestroyKesCtrl();
        delete list_;
        list_ = nullptr;
    }
    PumpMessages(0);
}

CKesListBox* ListTest::MakeList(RECT rect) {
    list_ = CKesListBox::NewKesCtrl(parent_.Handle(), "list", &rect, 21);
    window_ = list_->GetWindowHandle();
    // Messages posted while the list was being created are handled before the test uses it.
    PumpMessages(0);
    return list_;
}

WindowPixels::WindowPixels(HWND window) {
    // Invalidating with erase and then calling UpdateWindow sends WM_PAINT at once, so the copy
    // below sees a complete paint.
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    PumpMessages(0);
    RECT client;
    GetClientRect(window, &client);
    width_ = client.right;
    height_ = client.bottom;
    pixels_.resize(static_cast<size_t>(width_) * height_);
    BITMAPINFO info = TopDown32BitInfo(width_, height_);
    void* bits = nullptr;
    // TopDown32BitInfo puts row 0 at the top of the section, so index y * width + x matches At.
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    HDC windowDc = GetDC(window);
    BitBlt(memory, 0, 0, width_, height_, windowDc, 0, 0, SRCCOPY);
    ReleaseDC(window, windowDc);
    // The BitBlt must have finished writing the section before its bits are read.
    GdiFlush();
    const auto* source = static_cast<const DWORD*>(bits);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        DWORD p = source[i];
        // Each stored pixel has blue in the low byte, then green, then red; e.g. 0x00FF8000
        // becomes RGB(255, 128, 0).
        pixels_[i] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

int WindowPixels::Count(int left, int top, int right, int bottom, bool (*match)(COLORREF)) const {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (match(At(x, y))) ++count;
        }
    }
    return count;
}

bool IsDark(COLORREF c) {
    // All three channels must be below 100: a grey of 99 counts, one of 100 does not.
    return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100;
}

bool IsRed(COLORREF c) {
    return GetRValue(c) > 150 && GetGValue(c) < 80 && GetBValue(c) < 80;
}
