/*
 * Implements the recording probe: each overridden handler formats its arguments, plus the base's
 * state flags where they matter, into one line appended to calls. A test can then compare the
 * exact sequence the framework's window procedure produced. Create fills the handler table and the
 * geometry before mConstruct builds the window, and the destructor releases that table.
 */
#include "probe_ctrl.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>

// Widens a handle to an integer for "%#llx"; a null handle prints as plain 0, because the # flag
// adds 0x only to nonzero values.
unsigned long long Number(const void* handle) {
    return reinterpret_cast<uintptr_t>(handle);
}

ProbeCtrl* ProbeCtrl::Create(HWND parent, const char* className, RECT rect, unsigned short id,
                             std::initializer_list<WORD> codes) {
    auto* probe = new ProbeCtrl();
    // Codes and geometry are set before mConstruct, so both are already in place when it runs.
    probe->SetCodes(codes);
    probe->SetGeometry(rect);
    probe->mConstruct(parent, "probe", className, id);
    return probe;
}

ProbeCtrl::~ProbeCtrl() {
    // Releases the table that mCreateHandlers built in SetCodes.
    mFreeHandlers();
}

void ProbeCtrl::SetGeometry(RECT rect) {
    left_ = rect.left;
    top_ = rect.top;
    // For example {10, 20, 74, 52} gives left 10, top 20, width 64 and height 32.
    width_ = rect.right - rect.left;
    height_ = rect.bottom - rect.top;
}

void ProbeCtrl::SetCodes(std::initializer_list<WORD> codes) {
    mCreateHandlers(codes.begin(), static_cast<UINT>(codes.size()));
}

void ProbeCtrl::Record(const char* format, ...) {
    char text[128];
    va_list args;
    va_start(args, format);
    // Text longer than 127 characters is cut off, and vsnprintf still terminates the buffer.
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    calls.push_back(text);
}

// Mouse handlers also note whether the control holds the capture and whether
// it counts the pointer as inside at the moment the handler runs.
void ProbeCtrl::Mouse(const char* name, UINT keys, const POINT* point) {
    Record("%s(%u,%ld,%ld) inside=%d capture=%d", name, keys, point->x, point->y, pointerInside_,
           GetCapture() == window_ ? 1 : 0);
}

void ProbeCtrl::OnPaint(HWND window) {
    PAINTSTRUCT paint;
    // BeginPaint and EndPaint validate the update region; without them the window would stay
    // invalid and WM_PAINT would keep arriving.
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    Record("OnPaint");
}

void ProbeCtrl::OnLButtonDown(UINT keys, POINT* point) { Mouse("OnLButtonDown", keys, point); }
void ProbeCtrl::OnRButtonDown(UINT keys, POINT* point) { Mouse("OnRButtonDown", keys, point); }
void ProbeCtrl::OnLButtonUp(UINT keys, POINT* point) { Mouse("OnLButtonUp", keys, point); }
void ProbeCtrl::OnRButtonUp(UINT keys, POINT* point) { Mouse("OnRButtonUp", keys, point); }
void ProbeCtrl::OnLButtonDblClk(UINT keys, POINT* point) { Mouse("OnLButtonDblClk", keys, point); }
void ProbeCtrl::OnRButtonDblClk(UINT keys, POINT* point) { Mouse("OnRButtonDblClk", keys, point); }
void ProbeCtrl::OnMouseMove(UINT keys, POINT* point) { Mouse("OnMouseMove", keys, point); }

void ProbeCtrl::OnSetFocus(HWND previous) {
    // focused_ is read as it stands when the handler runs, which shows whether the base updated it
    // before making the call.
    Record("OnSetFocus(%#llx) focused=%d", Number(previous), focused_);
}

void ProbeCtrl::OnKillFocus(HWND next) {
    Record("OnKillFocus(%#llx) focused=%d", Number(next), focused_);
}

void ProbeCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    Record("OnKeyDown(%u,%u,%#x)", key, repeat, flags);
}

void ProbeCtrl::OnEnable(BOOL enabled) {
    Record("OnEnable(%d) enabled=%d", enabled, enabled_);
}

void ProbeCtrl::OnVScroll(UINT code, UINT position, HWND scrollBar) {
    Record("OnVScroll(%u,%#x,%#llx)", code, position, Number(scrollBar));
}

void ProbeCtrl::OnHScroll(UINT code, UINT position, HWND scrollBar) {
    Record("OnHScroll(%u,%#x,%#llx)", code, position, Number(scrollBar));
}

void ProbeCtrl::OnDropFiles(HDROP drop) {
    Record("OnDropFiles(%#llx)", Number(drop));
}
