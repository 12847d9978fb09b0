#pragma once
// CKesCtrl: the root of the library's owner-drawn controls (button, numeric
// display, picture, list boxes). Each such control registers a window class of
// its own, paints itself completely and reports events to its owner through
// the handler table (owner_handler.h).
//
// Use: create a control with its class's static factory NewKesCtrl, register
// callbacks with AddOwnerHandler, call its operations; to dispose of it call
// DestroyKesCtrl and then delete the object (its virtual destructor frees it
// with the library's allocator).
//
// Binary contract with tool plug-ins: the members and the virtual operations
// are declared in a fixed order, and descendants only append to both. The
// layout of the object and of its virtual table (including the two table
// entries GCC gives a virtual destructor), and the decorated names, are those
// of the MinGW-w64 GCC toolchain this library is built with; a plug-in must be
// built with the same toolchain to share them.
#include <windows.h>

#include "kestro_export.h"
#include "owner_handler.h"

class KESTRO_API CKesCtrl {
public:
    CKesCtrl();
    // Both copy every member unchanged: the copy refers to the same window,
    // font and handler table. Only one of the two may be deleted.
    CKesCtrl(const CKesCtrl& other);
    CKesCtrl& operator=(const CKesCtrl& other);

    virtual ~CKesCtrl();
    virtual void DestroyKesCtrl();
    virtual HWND SetFocus();
    virtual BOOL EnableWindow(BOOL enable);
    virtual BOOL ShowWindow(int show);
    // The style becomes `style` when replace is non-zero, else style OR the
    // current style. Returns the previous style.
    virtual LONG SetWindowStyle(DWORD style, UINT replace);
    // Sets or clears WS_EX_ACCEPTFILES; returns the previous extended style.
    virtual LONG SetWindowAcceptable(BOOL accept);
    virtual int GetWindowTextA(char* buffer, int max);
    virtual BOOL SetWindowTextA(const char* text);
    virtual BOOL SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags);
    virtual HFONT GetFont();
    // The control never deletes the font it is given.
    virtual void SetFont(HFONT font, BOOL redraw);
    // One callback per event code; a null callback unregisters. Returns 0 when
    // the class has no such code.
    virtual BOOL AddOwnerHandler(DWORD code, OwnerCallback callback, LONG_PTR user);

    HWND GetWindowHandle();

protected:
    virtual void OnPaint(HWND window) = 0;
    virtual void OnLButtonDown(UINT keys, POINT* point);
    virtual void OnRButtonDown(UINT keys, POINT* point);
    virtual void OnLButtonUp(UINT keys, POINT* point);
    virtual void OnRButtonUp(UINT keys, POINT* point);
    virtual void OnLButtonDblClk(UINT keys, POINT* point);
    virtual void OnRButtonDblClk(UINT keys, POINT* point);
    virtual void OnMouseMove(UINT keys, POINT* point);
    virtual void OnSetFocus(HWND previous);
    virtual void OnKillFocus(HWND next);
    virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
    virtual void OnEnable(BOOL enabled);
    virtual void OnVScroll(UINT code, UINT position, HWND scrollBar);
    virtual void OnHScroll(UINT code, UINT position, HWND scrollBar);
    virtual void OnDropFiles(HDROP drop);

    // Registers the class (a repeated registration fails harmlessly) and
    // creates the child window at left_, top_, width_ x height_, which the
    // factory sets first. Returns 1, or 0 when the window was not created.
    int mConstruct(HWND parent, const char* windowName, const char* className, unsigned short id);

    // Allocates the zero-filled handler table with these codes, in this order.
    void mCreateHandlers(const WORD* codes, UINT count);
    void mFreeHandlers();
    // Posts the event to every registered handler of the code; the callbacks
    // run when the queue is pumped.
    void mPostOwnerEvent(WORD code);
    // Sends the event at once and returns the callback's result, or 1 (nothing
    // vetoes) when no handler is registered for the code.
    LRESULT mSendOwnerEvent(WORD code);
    // Invalidates the whole client area (erase on); nothing without a window.
    void mInvalidate();

    HWND window_;
    unsigned short id_;
    int focused_;
    int pointerInside_;
    int enabled_;
    HFONT font_;
    HDROP drop_;
    int left_, top_;
    int width_, height_;
    UINT handlerCount_;
    OwnerHandler* handlers_;

private:
    static LRESULT CALLBACK WndCallBack(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
