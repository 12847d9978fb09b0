/*
 * Wraps a standard Win32 control window in an object. mConstruct creates the window with this
 * object as its creation parameter. mSetSubClass then stores the object in the window's user data
 * and puts WndCallBack in place of the control's own procedure. WndCallBack finds the object again
 * and hands each message to WndProc, which turns mouse, key, focus and scroll messages into On...
 * hooks and passes the rest on to the saved procedure. Owner handlers, a table of codes and
 * callbacks, can be added only once the window is subclassed, and they run when KESM_OWNEREVENT
 * arrives.
 */
#include <kestro/kes_std_ctrl.h>

#include <cstddef>

#include "control_window.h"
#include "owner_handlers.h"
#include "system_error.h"

// Every member starts empty: no window, not subclassed, no saved procedure and an empty handler
// table.
CKesStdCtrl::CKesStdCtrl()
    : window_(nullptr),
      parent_(nullptr),
      subclassed_(0),
      previousProc_(nullptr),
      handlerCount_(0),
      handlers_(nullptr) {}

CKesStdCtrl::CKesStdCtrl(const CKesStdCtrl& other) = default;
CKesStdCtrl& CKesStdCtrl::operator=(const CKesStdCtrl& other) = default;

CKesStdCtrl::~CKesStdCtrl() {
    // A window that is already gone leaves nothing to undo, and that includes one whose WM_DESTROY
    // cleared window_ in WndProc.
    if (!window_ || !IsWindow(window_)) return;
    // Past this point the object is only a CKesStdCtrl: the control's own
    // procedure goes back in place so that the messages destroying the window
    // sends reach no handler of the object.
    if (subclassed_ && previousProc_ &&
        GetWindowLongPtrA(window_, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this)) {
        // The procedure is given back only while the user data still names this object, so a
        // window that another wrapper has since subclassed keeps that wrapper's procedure.
        SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc_));
        SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        subclassed_ = 0;
    }
    DestroyControlWindow(window_);
    window_ = nullptr;
}

void CKesStdCtrl::DestroyKesStdCtrl() {
    // The handle is copied first because, for a subclassed window, WM_DESTROY clears window_ in
    // WndProc. In that case the check below finds window_ changed and leaves it alone.
    HWND window = window_;
    DestroyControlWindow(window);
    // The scroll bar is not subclassed and so never hears its own WM_DESTROY.
    if (window == window_ && !IsWindow(window)) window_ = nullptr;
}

BOOL CKesStdCtrl::EnableWindow(BOOL enable) {
    return ::EnableWindow(window_, enable);
}

BOOL CKesStdCtrl::ShowWindow(int show) {
    return ::ShowWindow(window_, show);
}

LONG CKesStdCtrl::SetWindowStyle(DWORD style, UINT replace) {
    return ChangeControlStyle(window_, style, replace);
}

int CKesStdCtrl::GetWindowTextA(char* buffer, int max) {
    return ::GetWindowTextA(window_, buffer, max);
}

BOOL CKesStdCtrl::SetWindowTextA(const char* text) {
    return ::SetWindowTextA(window_, text);
}

BOOL CKesStdCtrl::SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags) {
    return ::SetWindowPos(window_, after, x, y, cx, cy, flags);
}

// Without a window it returns null and does not call ::SetFocus with a null handle, which would
// take the keyboard focus away from every window of the thread.
HWND CKesStdCtrl::SetFocus() {
    return window_ ? ::SetFocus(window_) : nullptr;
}

void CKesStdCtrl::SetFont(HFONT font, BOOL redraw) {
    // The message is posted, not sent, so the font applies only when the control's thread handles
    // it, after this call has returned.
    if (window_) PostMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}

BOOL CKesStdCtrl::AddOwnerHandler(DWORD code, OwnerCallback callback, LONG_PTR user) {
    // Handlers run only through WndProc, so a control that is not subclassed refuses them with
    // FALSE.
    if (!subclassed_) return FALSE;
    return RegisterOwnerHandler(handlers_, handlerCount_, code, callback, user);
}

HWND CKesStdCtrl::GetWindowHandle() {
    return window_;
}

void CKesStdCtrl::OnLButtonDown(UINT, POINT*) {}
void CKesStdCtrl::OnRButtonDown(UINT, POINT*) {}
void CKesStdCtrl::OnLButtonUp(UINT, POINT*) {}
void CKesStdCtrl::OnRButtonUp(UINT, POINT*) {}
void CKesStdCtrl::OnLButtonDblClk(UINT, POINT*) {}
void CKesStdCtrl::OnRButtonDblClk(UINT, POINT*) {}
void CKesStdCtrl::OnMouseMove(UINT, POINT*) {}
void CKesStdCtrl::OnSetFocus(HWND) {}
void CKesStdCtrl::OnKillFocus(HWND) {}
void CKesStdCtrl::OnKeyDown(UINT, UINT, UINT) {}
void CKesStdCtrl::OnEnable(BOOL) {}
void CKesStdCtrl::OnVScroll(UINT, UINT, HWND) {}
void CKesStdCtrl::OnHScroll(UINT, UINT, HWND) {}

// The rect is read as left, top, right and bottom and turned into a size: {10, 20, 110, 45} makes
// a 100 by 25 window at (10, 20). Returns 1 on success and 0 when CreateWindowExA fails.
int CKesStdCtrl::mConstruct(HWND parent, const char* className, DWORD style, unsigned short id,
                            RECT* rect) {
    // Joins the input state of the parent's thread to the calling thread, so focus calls between
    // the two windows work when they belong to different threads.
    AttachThreadInput(GetWindowThreadProcessId(parent, nullptr), GetCurrentThreadId(), TRUE);
    parent_ = parent;
    window_ = CreateWindowExA(0, className, "KesStdCtrl", style, rect->left, rect->top,
                              rect->right - rect->left, rect->bottom - rect->top, parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleA(nullptr),
                              this);
    if (!window_) {
        DiscardSystemErrorText();
        return 0;
    }
    return 1;
}

// Must follow mConstruct: with no window, only the subclassed_ flag changes.
void CKesStdCtrl::mSetSubClass(BOOL subclass) {
    if (window_) {
        if (subclass) {
            SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
            LONG_PTR current = GetWindowLongPtrA(window_, GWLP_WNDPROC);
            // Installing twice must not save our own procedure as the control's.
            if (current != reinterpret_cast<LONG_PTR>(&CKesStdCtrl::WndCallBack)) {
                previousProc_ = reinterpret_cast<WNDPROC>(current);
            }
            SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CKesStdCtrl::WndCallBack));
        } else if (previousProc_) {
            SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc_));
        }
    }
    subclassed_ = subclass;
}

void CKesStdCtrl::mCreateHandlers(const WORD* codes, UINT count) {
    ReplaceOwnerHandlers(handlers_, handlerCount_, codes, count);
}

void CKesStdCtrl::mFreeHandlers() {
    ClearOwnerHandlers(handlers_, handlerCount_);
}

void CKesStdCtrl::mPostOwnerEvent(WORD code) {
    PostOwnerEvent(window_, handlers_, handlerCount_, code);
}

void CKesStdCtrl::mHandleEnterAndEscape(UINT key) {
    // Escape clears the text and Enter keeps it; both hand the focus back to the parent window.
    if (key == VK_ESCAPE) {
        SetWindowTextA("");
        ::SetFocus(parent_);
    } else if (key == VK_RETURN) {
        ::SetFocus(parent_);
    }
}

LRESULT CALLBACK CKesStdCtrl::WndCallBack(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* control = reinterpret_cast<CKesStdCtrl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // A window whose user data was cleared, or an object with no saved procedure yet, gets default
    // processing instead of a call through a null procedure.
    if (!control || !control->previousProc_) return DefWindowProcA(window, message, wParam, lParam);
    return control->WndProc(window, message, wParam, lParam);
}

LRESULT CKesStdCtrl::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const UINT keys = static_cast<UINT>(wParam);
    // Saved first: an owner callback may delete this object.
    const WNDPROC previous = previousProc_;
    POINT point;
    switch (message) {
    case WM_DESTROY:
        // The object forgets the window at once, so the destructor and DestroyKesStdCtrl do not
        // destroy it a second time. The message still goes on to the control's procedure below.
        window_ = nullptr;
        break;
    case WM_SETFOCUS:
        OnSetFocus(reinterpret_cast<HWND>(wParam));
        break;
    case WM_KILLFOCUS:
        OnKillFocus(reinterpret_cast<HWND>(wParam));
        break;
    case WM_ENABLE:
        OnEnable(static_cast<BOOL>(wParam));
        break;
    case WM_CLOSE:
        if (window_) {
            // The control's own procedure has no window left to act on.
            DestroyWindow(window_);
            // Returning here keeps the saved procedure from running its own close handling on a
            // window that no longer exists.
            return 0;
        }
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_HSCROLL:
        // Scroll messages stop here and never reach the control's own procedure.
        OnHScroll(LOWORD(wParam), ControlScrollPosition(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam), ControlScrollPosition(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_MOUSEMOVE:
        point = ControlMousePoint(lParam);
        OnMouseMove(keys, &point);
        break;
    case WM_LBUTTONDOWN:
        point = ControlMousePoint(lParam);
        OnLButtonDown(keys, &point);
        break;
    case WM_RBUTTONDOWN:
        point = ControlMousePoint(lParam);
        OnRButtonDown(keys, &point);
        break;
    case WM_LBUTTONDBLCLK:
        point = ControlMousePoint(lParam);
        OnLButtonDblClk(keys, &point);
        break;
    case WM_RBUTTONDBLCLK:
        point = ControlMousePoint(lParam);
        OnRButtonDblClk(keys, &point);
        break;
    case WM_LBUTTONUP:
        point = ControlMousePoint(lParam);
        // Mouse capture is released on each button release, before the hook runs.
        ReleaseCapture();
        OnLButtonUp(keys, &point);
        break;
    case WM_RBUTTONUP:
        point = ControlMousePoint(lParam);
        ReleaseCapture();
        OnRButtonUp(keys, &point);
        break;
    case WM_GETDLGCODE: {
        // Inside a dialog, Enter and Escape would otherwise become the
        // dialog's OK and Cancel instead of ending the wrapper's edit.
        LRESULT code = CallWindowProcA(previous, window, message, wParam, lParam);
        // lParam points at the pending message, or is null when the dialog asks without one. Arrow
        // keys are asked for in every case.
        const MSG* pending = reinterpret_cast<const MSG*>(lParam);
        if (subclassed_ && pending && pending->message == WM_KEYDOWN &&
            (pending->wParam == VK_RETURN || pending->wParam == VK_ESCAPE)) {
            code |= DLGC_WANTMESSAGE;
        }
        return code | DLGC_WANTARROWS;
    }
    case KESM_OWNEREVENT:
        // The callback may delete this wrapper (a list ends its edit here), so
        // nothing of the object is touched after it returns.
        if (!subclassed_) return 0;
        // The dispatch result is returned as it is, and the saved procedure never sees this
        // message.
        return DispatchOwnerEvent(handlers_, handlerCount_, wParam, lParam);
    default:
        break;
    }
    return CallWindowProcA(previous, window, message, wParam, lParam);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// Pins the member order and, on 32-bit x86, each offset and the 0x1C size, so adding or moving a
// member fails the build instead of changing the layout.
struct KesStdCtrlLayoutCheck : CKesStdCtrl {
    static void Check() {
        static_assert(offsetof(KesStdCtrlLayoutCheck, window_) == sizeof(void*), "the window follows the table pointer");
#if defined(__i386__)
        static_assert(offsetof(KesStdCtrlLayoutCheck, parent_) == 0x08);
        static_assert(offsetof(KesStdCtrlLayoutCheck, subclassed_) == 0x0C);
        static_assert(offsetof(KesStdCtrlLayoutCheck, previousProc_) == 0x10);
        static_assert(offsetof(KesStdCtrlLayoutCheck, handlerCount_) == 0x14);
        static_assert(offsetof(KesStdCtrlLayoutCheck, handlers_) == 0x18);
        static_assert(sizeof(CKesStdCtrl) == 0x1C);
#else
        static_assert(offsetof(KesStdCtrlLayoutCheck, parent_) < offsetof(KesStdCtrlLayoutCheck, subclassed_));
        static_assert(offsetof(KesStdCtrlLayoutCheck, previousProc_) < offsetof(KesStdCtrlLayoutCheck, handlerCount_));
        static_assert(offsetof(KesStdCtrlLayoutCheck, handlerCount_) < offsetof(KesStdCtrlLayoutCheck, handlers_));
#endif
    }
};
#pragma GCC diagnostic pop
