/*
 * Root of the custom-drawn controls. Each object owns one child window, which mConstruct creates
 * with the object pointer as creation data. The static WndCallBack finds the object again through
 * GWLP_USERDATA and passes every message to WndProc. WndProc keeps the focus, enabled and
 * pointer-inside flags current, unpacks the message parameters and calls the virtual On* handlers,
 * whose base versions do nothing. Owner events use the table that subclasses build with
 * mCreateHandlers; posted and sent events come back to this window as KESM_OWNEREVENT. The
 * destructor unhooks the object from the window before it destroys the window.
 */
#include <kestro/kes_ctrl.h>

#include <cstddef>

#include "control_window.h"
#include "owner_handlers.h"
#include "system_error.h"

// Geometry starts at zero; a factory fills left_, top_, width_ and height_ before it calls
// mConstruct, which reads them. The stock system font needs no deleting.
CKesCtrl::CKesCtrl()
    : window_(nullptr),
      id_(0),
      focused_(0),
      pointerInside_(0),
      enabled_(1),
      font_(static_cast<HFONT>(GetStockObject(SYSTEM_FONT))),
      drop_(nullptr),
      left_(0),
      top_(0),
      width_(0),
      height_(0),
      handlerCount_(0),
      handlers_(nullptr) {}

CKesCtrl::CKesCtrl(const CKesCtrl& other) = default;
CKesCtrl& CKesCtrl::operator=(const CKesCtrl& other) = default;

CKesCtrl::~CKesCtrl() {
    // Nothing to do when no window was ever created or WM_DESTROY has already cleared window_.
    if (!window_ || !IsWindow(window_)) return;
    // Past this point the object is only a CKesCtrl, so the messages that
    // destroying the window sends must not reach its virtual handlers.
    if (GetWindowLongPtrA(window_, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this)) {
        // Clearing the slot makes WndCallBack pass the WM_DESTROY and WM_NCDESTROY that follow
        // straight to DefWindowProcA.
        SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    }
    DestroyControlWindow(window_);
    window_ = nullptr;
}

void CKesCtrl::DestroyKesCtrl() {
    // Unlike the destructor, this keeps the user data, so WM_DESTROY still reaches WndProc and
    // clears window_, while the object itself stays alive.
    DestroyControlWindow(window_);
}

HWND CKesCtrl::SetFocus() {
    // A null window would take the focus away from every window.
    return window_ ? ::SetFocus(window_) : nullptr;
}

BOOL CKesCtrl::EnableWindow(BOOL enable) {
    return ::EnableWindow(window_, enable);
}

BOOL CKesCtrl::ShowWindow(int show) {
    return ::ShowWindow(window_, show);
}

LONG CKesCtrl::SetWindowStyle(DWORD style, UINT replace) {
    return ChangeControlStyle(window_, style, replace);
}

LONG CKesCtrl::SetWindowAcceptable(BOOL accept) {
    // Only WS_EX_ACCEPTFILES changes; the other extended styles are written back as they were.
    LONG previous = GetWindowLongA(window_, GWL_EXSTYLE);
    LONG next = accept ? (previous | WS_EX_ACCEPTFILES) : (previous & ~WS_EX_ACCEPTFILES);
    SetWindowLongA(window_, GWL_EXSTYLE, next);
    return previous;
}

// These members shadow the Windows functions of the same names; the scope operator reaches the
// real function, and the member only supplies window_.
int CKesCtrl::GetWindowTextA(char* buffer, int max) {
    return ::GetWindowTextA(window_, buffer, max);
}

BOOL CKesCtrl::SetWindowTextA(const char* text) {
    return ::SetWindowTextA(window_, text);
}

BOOL CKesCtrl::SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags) {
    return ::SetWindowPos(window_, after, x, y, cx, cy, flags);
}

HFONT CKesCtrl::GetFont() {
    return font_;
}

void CKesCtrl::SetFont(HFONT font, BOOL redraw) {
    // font_ is only stored for the painting code to select; this class never deletes it.
    font_ = font;
    // InvalidateRect with a null window would repaint every window.
    if (redraw && window_) InvalidateRect(window_, nullptr, TRUE);
}

BOOL CKesCtrl::AddOwnerHandler(DWORD code, OwnerCallback callback, LONG_PTR user) {
    return RegisterOwnerHandler(handlers_, handlerCount_, code, callback, user);
}

HWND CKesCtrl::GetWindowHandle() {
    return window_;
}

// The default handlers do nothing. WndProc has already updated its flags and the capture before it
// calls them.
void CKesCtrl::OnLButtonDown(UINT, POINT*) {}
void CKesCtrl::OnRButtonDown(UINT, POINT*) {}
void CKesCtrl::OnLButtonUp(UINT, POINT*) {}
void CKesCtrl::OnRButtonUp(UINT, POINT*) {}
void CKesCtrl::OnLButtonDblClk(UINT, POINT*) {}
void CKesCtrl::OnRButtonDblClk(UINT, POINT*) {}
void CKesCtrl::OnMouseMove(UINT, POINT*) {}
void CKesCtrl::OnSetFocus(HWND) {}
void CKesCtrl::OnKillFocus(HWND) {}
void CKesCtrl::OnKeyDown(UINT, UINT, UINT) {}
void CKesCtrl::OnEnable(BOOL) {}
void CKesCtrl::OnVScroll(UINT, UINT, HWND) {}
void CKesCtrl::OnHScroll(UINT, UINT, HWND) {}
void CKesCtrl::OnDropFiles(HDROP) {}

int CKesCtrl::mConstruct(HWND parent, const char* windowName, const char* className,
                         unsigned short id) {
    // Share one input state (focus, activation, key state) with the parent's
    // thread, which may be another UI thread of a tool. Fails harmlessly when
    // both are the same thread.
    AttachThreadInput(GetWindowThreadProcessId(parent, nullptr), GetCurrentThreadId(), TRUE);
    id_ = id;

    // Classes belong to the hosting program, so every module sees them. The
    // second and later registrations fail and the existing class is used.
    HINSTANCE host = GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    // CS_DBLCLKS makes the window receive the double-click messages that WndProc routes to the
    // DblClk handlers; without it a fast second press arrives as a plain button-down.
    windowClass.style = CS_DBLCLKS;
    // The class has no background brush, so DefWindowProcA erases nothing and painting is left to
    // OnPaint.
    windowClass.lpfnWndProc = WndCallBack;
    windowClass.hInstance = host;
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    windowClass.lpszClassName = className;
    RegisterClassExA(&windowClass);

    const DWORD style = WS_CHILD | WS_VISIBLE;
    RECT frame = {0, 0, width_, height_};
    // The frame is first grown by any non-client area the style adds and then shifted so its
    // top-left lands on left_, top_. For example, a frame grown to start at (-1,-1) with left_ 10
    // moves by 11 to start at 10.
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    OffsetRect(&frame, left_ - frame.left, top_ - frame.top);

    // WndCallBack picks up this object pointer at WM_NCCREATE, so messages sent during creation
    // already reach the object. The id becomes the child window identifier.
    window_ = CreateWindowExA(0, className, windowName, style, frame.left, frame.top,
                              frame.right - frame.left, frame.bottom - frame.top, parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), host, this);
    // On failure window_ stays null, which SetFocus and mInvalidate check before they use it.
    if (!window_) {
        DiscardSystemErrorText();
        return 0;
    }
    return 1;
}

// Replaces any earlier table. Subclass constructors call it with the event codes they report, as
// CKesButton does.
void CKesCtrl::mCreateHandlers(const WORD* codes, UINT count) {
    ReplaceOwnerHandlers(handlers_, handlerCount_, codes, count);
}

void CKesCtrl::mFreeHandlers() {
    ClearOwnerHandlers(handlers_, handlerCount_);
}

// A posted event comes back later as KESM_OWNEREVENT on this window's thread.
void CKesCtrl::mPostOwnerEvent(WORD code) {
    PostOwnerEvent(window_, handlers_, handlerCount_, code);
}

LRESULT CKesCtrl::mSendOwnerEvent(WORD code) {
    // A sent event runs its callback before this returns, so the callback's result comes back to
    // the caller; for the sent codes 0 means a veto.
    return SendOwnerEvent(window_, handlers_, handlerCount_, code, 1);
}

void CKesCtrl::mInvalidate() {
    if (window_) InvalidateRect(window_, nullptr, TRUE);
}

LRESULT CALLBACK CKesCtrl::WndCallBack(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that arrive before WM_NCCREATE find no pointer yet and go to DefWindowProcA.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* control = reinterpret_cast<CKesCtrl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // An empty slot, as after the destructor has unhooked the object, sends every message to the
    // default procedure.
    if (!control) return DefWindowProcA(window, message, wParam, lParam);
    return control->WndProc(window, message, wParam, lParam);
}

LRESULT CKesCtrl::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The modifier-key flags of a mouse message, handed to each mouse handler.
    const UINT keys = static_cast<UINT>(wParam);
    POINT point;
    switch (message) {
    // With window_ cleared, the destructor and mInvalidate leave the window alone from here on.
    case WM_DESTROY:
        window_ = nullptr;
        break;
    case WM_SETFOCUS:
        // Each flag is updated before its virtual handler runs, so the handler and the repaint it
        // triggers see the new state; the button's OnPaint, for example, reads focused_.
        focused_ = 1;
        OnSetFocus(reinterpret_cast<HWND>(wParam));
        break;
    case WM_KILLFOCUS:
        focused_ = 0;
        OnKillFocus(reinterpret_cast<HWND>(wParam));
        break;
    case WM_ENABLE:
        // enabled_ takes wParam as it arrives: TRUE or FALSE.
        enabled_ = static_cast<int>(wParam);
        OnEnable(static_cast<BOOL>(wParam));
        return 0;
    case WM_PAINT:
        OnPaint(window);
        return 0;
    // Only this control's own window is destroyed. When window_ is already null, the message goes
    // on to DefWindowProcA.
    case WM_CLOSE:
        if (window_) {
            DestroyWindow(window_);
            return 0;
        }
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // System keys stop here, so Alt combinations on a control do not
        // reach the menu or close the top-level window.
        OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_HSCROLL:
        OnHScroll(LOWORD(wParam), ControlScrollPosition(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam), ControlScrollPosition(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_MOUSEMOVE: {
        point = ControlMousePoint(lParam);
        // Holding the capture while the pointer is over the control delivers
        // the move that takes it outside, where the capture is let go.
        RECT client;
        GetClientRect(window, &client);
        if (PtInRect(&client, point)) {
            SetCapture(window);
            pointerInside_ = 1;
        } else {
            // pointerInside_ is set before OnMouseMove runs, which reads it; the button, for
            // example, uses it to change the cursor and to cancel a press.
            pointerInside_ = 0;
            ReleaseCapture();
        }
        OnMouseMove(keys, &point);
        break;
    }
    case WM_LBUTTONDOWN:
        point = ControlMousePoint(lParam);
        OnLButtonDown(keys, &point);
        break;
    case WM_LBUTTONUP:
        point = ControlMousePoint(lParam);
        // A release always ends the capture that mouse moves set; the handler then decides whether
        // the click counts.
        ReleaseCapture();
        OnLButtonUp(keys, &point);
        break;
    case WM_LBUTTONDBLCLK:
        point = ControlMousePoint(lParam);
        OnLButtonDblClk(keys, &point);
        return 0;
    // Unlike the left-button cases, the right-button messages return 0 without DefWindowProcA, so
    // they do not produce a WM_CONTEXTMENU.
    case WM_RBUTTONDOWN:
        point = ControlMousePoint(lParam);
        OnRButtonDown(keys, &point);
        return 0;
    case WM_RBUTTONUP:
        point = ControlMousePoint(lParam);
        ReleaseCapture();
        OnRButtonUp(keys, &point);
        return 0;
    case WM_RBUTTONDBLCLK:
        point = ControlMousePoint(lParam);
        OnRButtonDblClk(keys, &point);
        return 0;
    case WM_DROPFILES:
        // The drop handle goes to OnDropFiles unchanged, and this procedure does not release it.
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    case KESM_OWNEREVENT:
        // The dispatcher's result becomes the message result, which is what mSendOwnerEvent
        // returns.
        return DispatchOwnerEvent(handlers_, handlerCount_, wParam, lParam);
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The member layout is part of the contract with tool plug-ins: the 32-bit
// build pins every offset, the 64-bit build the order.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
struct KesCtrlLayoutCheck : CKesCtrl {
    // Member function bodies see the class complete.
    static void Check() {
        static_assert(offsetof(KesCtrlLayoutCheck, window_) == sizeof(void*), "the window follows the table pointer");
#if defined(__i386__)
        static_assert(offsetof(KesCtrlLayoutCheck, id_) == 0x08);
        static_assert(offsetof(KesCtrlLayoutCheck, focused_) == 0x0C);
        static_assert(offsetof(KesCtrlLayoutCheck, pointerInside_) == 0x10);
        static_assert(offsetof(KesCtrlLayoutCheck, enabled_) == 0x14);
        static_assert(offsetof(KesCtrlLayoutCheck, font_) == 0x18);
        static_assert(offsetof(KesCtrlLayoutCheck, drop_) == 0x1C);
        static_assert(offsetof(KesCtrlLayoutCheck, left_) == 0x20);
        static_assert(offsetof(KesCtrlLayoutCheck, height_) == 0x2C);
        static_assert(offsetof(KesCtrlLayoutCheck, handlerCount_) == 0x30);
        static_assert(offsetof(KesCtrlLayoutCheck, handlers_) == 0x34);
        // In the 32-bit build, 0x38 is also the offset of CKesButton's first member of its own.
        static_assert(sizeof(CKesCtrl) == 0x38);
        // That is a 4-byte code slot, a 4-byte callback and a 4-byte user value in the 32-bit
        // build.
        static_assert(sizeof(OwnerHandler) == 12);
#else
        static_assert(offsetof(KesCtrlLayoutCheck, id_) < offsetof(KesCtrlLayoutCheck, focused_));
        static_assert(offsetof(KesCtrlLayoutCheck, enabled_) < offsetof(KesCtrlLayoutCheck, font_));
        static_assert(offsetof(KesCtrlLayoutCheck, drop_) < offsetof(KesCtrlLayoutCheck, left_));
        static_assert(offsetof(KesCtrlLayoutCheck, height_) < offsetof(KesCtrlLayoutCheck, handlerCount_));
        static_assert(offsetof(KesCtrlLayoutCheck, handlerCount_) < offsetof(KesCtrlLayoutCheck, handlers_));
#endif
    }
};
#pragma GCC diagnostic pop
