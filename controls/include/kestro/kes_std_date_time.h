#pragma once
// CKesStdDateTime: a wrapped date-time picker ("SysDateTimePick32"). It reports
// losing the keyboard focus as OE_KILLFOCUS, except to its own drop-down
// calendar. Enter gives the focus back to the parent; Escape empties the
// window text and does the same.
#include <windows.h>

#include "kes_std_ctrl.h"

class KESTRO_API CKesStdDateTime : public CKesStdCtrl {
public:
    CKesStdDateTime();
    CKesStdDateTime(const CKesStdDateTime& other);
    CKesStdDateTime& operator=(const CKesStdDateTime& other);
    ~CKesStdDateTime() override;

    // Creates the picker with the complete window style at the rectangle (the
    // parent's client coordinates). Returns the object even when the window
    // could not be created; GetWindowHandle then answers null.
    static CKesStdDateTime* NewKesStdCtrl(HWND parent, RECT* rect, DWORD style, unsigned short id);

    // Non-zero when the picker took the date.
    int SetTime(SYSTEMTIME* time);
    // GDT_VALID (0) when a date was written, GDT_NONE (1) when there is none.
    DWORD GetTime(SYSTEMTIME* time);
    int SetFormat(const char* format);

protected:
    void OnKillFocus(HWND next) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
};
