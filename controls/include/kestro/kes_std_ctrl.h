#pragma once
// CKesStdCtrl: the root of the library's thin wrappers around standard Windows
// controls (date-time picker, edit box, scroll bar). The wrapper creates the
// standard control and, for the picker and the edit box, replaces its window
// procedure with its own, which reports events through the handler table
// (owner_handler.h) and passes every message on to the control.
//
// Use: create a wrapper with its class's static factory NewKesStdCtrl, then
// register callbacks and call its operations; to dispose of it call
// DestroyKesStdCtrl and then delete the object.
//
// Binary contract: members and virtual operations are declared in a fixed
// order, as for CKesCtrl (see kes_ctrl.h). The order of the operations differs
// from CKesCtrl: SetFocus follows SetWindowPos, and there is no GetFont,
// SetWindowAcceptable, OnPaint or OnDropFiles.
#include <windows.h>

#include "kestro_export.h"
#include "owner_handler.h"

class KESTRO_API CKesStdCtrl {
public:
    CKesStdCtrl();
    // Both copy every member unchanged; only one of the two may be deleted.
    CKesStdCtrl(const CKesStdCtrl& other);
    CKesStdCtrl& operator=(const CKesStdCtrl& other);

    virtual ~CKesStdCtrl();
    virtual void DestroyKesStdCtrl();
    virtual BOOL EnableWindow(BOOL enable);
    virtual BOOL ShowWindow(int show);
    // The style becomes `style` when replace is non-zero, else style OR the
    // current style. Returns the previous style.
    virtual LONG SetWindowStyle(DWORD style, UINT replace);
    virtual int GetWindowTextA(char* buffer, int max);
    virtual BOOL SetWindowTextA(const char* text);
    virtual BOOL SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags);
    virtual HWND SetFocus();
    // Posts WM_SETFONT to the control; the font stays with the caller.
    virtual void SetFont(HFONT font, BOOL redraw);
    // Returns 0 without storing anything while the window is not subclassed
    // or when the class has no such code.
    virtual BOOL AddOwnerHandler(DWORD code, OwnerCallback callback, LONG_PTR user);

    HWND GetWindowHandle();

protected:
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

    // Creates the standard control of `className` with the window name
    // "KesStdCtrl" at the rectangle (parent's client coordinates). Returns 1,
    // or 0 when the window was not created.
    int mConstruct(HWND parent, const char* className, DWORD style, unsigned short id, RECT* rect);
    // Non-zero installs the wrapper's window procedure, zero puts the
    // control's own back.
    void mSetSubClass(BOOL subclass);

    // Allocates the zero-filled handler table with these codes, in this order.
    void mCreateHandlers(const WORD* codes, UINT count);
    void mFreeHandlers();
    // Posts the event to every registered handler of the code.
    void mPostOwnerEvent(WORD code);
    // Enter gives the focus back to the parent; Escape empties the text first.
    void mHandleEnterAndEscape(UINT key);

    HWND window_;
    HWND parent_;
    int subclassed_;
    WNDPROC previousProc_;
    UINT handlerCount_;
    OwnerHandler* handlers_;

private:
    static LRESULT CALLBACK WndCallBack(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
