#pragma once
// Owner events: how a control of the library tells the code that owns it that
// something happened. The owner registers one callback per event code with
// AddOwnerHandler; the control calls it on its own window thread.
#include <windows.h>

// Event codes. Code 4 is not used.
enum OwnerEvent : WORD {
    OE_SETFOCUS = 1,       // list boxes gained the keyboard focus (posted)
    OE_KILLFOCUS = 2,      // edit box, date-time picker lost the focus (posted)
    OE_LDBLCLK = 3,        // list boxes: left double click (posted)
    OE_LCLICK = 5,         // button: left click completed (posted)
    OE_RCLICK = 6,         // button: right click completed (posted)
    OE_DROPFILES = 7,      // list boxes: files dropped (posted)
    OE_SELCHANGING = 8,    // list boxes: selection about to change (sent; 0 vetoes)
    OE_SELCHANGED = 9,     // list boxes: selection changed (posted)
    OE_SELCLEARING = 10,   // list boxes: selection about to be cleared (sent; 0 vetoes)
    OE_EDITBEGIN = 11,     // list boxes: in-place edit starting (posted)
    OE_EDITENDING = 12,    // list boxes: in-place edit about to end (sent; 0 keeps it open)
    OE_EDITENDED = 13,     // list boxes: in-place edit ended (sent)
};

// The message through which every event reaches its callback: a control posts
// or sends it to its own window with the callback as wParam and the owner's
// value as lParam, and its window procedure calls the callback only when the
// pair matches an entry of its handler table.
constexpr UINT KESM_OWNEREVENT = WM_USER + 1;

// A plain function taking the value given at registration (owners usually pass
// their own object pointer). The result matters only for sent events.
typedef LONG (*OwnerCallback)(LONG_PTR user);

// One entry of a control's handler table. The code sits in a 32-bit slot whose
// upper half is zero; a null callback means nobody listens.
struct OwnerHandler {
    DWORD code;
    OwnerCallback callback;
    LONG_PTR user;
};
