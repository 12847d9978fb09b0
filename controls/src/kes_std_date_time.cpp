/*
 * Wraps the common-controls date picker as a subclassed child window that raises one owner event,
 * lost focus, to whoever registered for it. NewKesStdCtrl registers the date classes, creates the
 * window and subclasses it. SetTime, GetTime and SetFormat forward to the picker's messages and do
 * nothing without a window. Focus moving into the picker's own drop-down calendar is not reported,
 * and Enter and Escape go to the shared key handling. The destructor unsubclasses before
 * destroying the window and frees the handler table last.
 */
#include <kestro/kes_std_date_time.h>

#include <commctrl.h>

namespace {
const WORD kDateTimeEvents[] = {OE_KILLFOCUS};
}

CKesStdDateTime::CKesStdDateTime() {
    // The table has one code, so the count passed is 1.
    mCreateHandlers(kDateTimeEvents, 1);
}

CKesStdDateTime::CKesStdDateTime(const CKesStdDateTime& other) = default;
CKesStdDateTime& CKesStdDateTime::operator=(const CKesStdDateTime& other) = default;

CKesStdDateTime::~CKesStdDateTime() {
    if (window_ && IsWindow(window_)) {
        // Our procedure goes first, so destroying reaches no handler of a
        // half-destroyed object.
        if (subclassed_) mSetSubClass(FALSE);
        DestroyWindow(window_);
        window_ = nullptr;
    }
    mFreeHandlers();
}

CKesStdDateTime* CKesStdDateTime::NewKesStdCtrl(HWND parent, RECT* rect, DWORD style, unsigned short id) {
    INITCOMMONCONTROLSEX init = {};
    init.dwSize = sizeof(init);
    init.dwICC = ICC_DATE_CLASSES;
    // The picker's window class must be registered before the window can be created.
    InitCommonControlsEx(&init);
    auto* picker = new CKesStdDateTime();
    // An object comes back even when creation failed, with no window; the to-do list checks its
    // handle and deletes it.
    if (picker->mConstruct(parent, DATETIMEPICK_CLASSA, style, id, rect)) picker->mSetSubClass(TRUE);
    return picker;
}

int CKesStdDateTime::SetTime(SYSTEMTIME* time) {
    if (!window_) return 0;
    // GDT_VALID always sets a date, so this call never clears the picker to no date. Returns 0
    // without a window.
    return static_cast<int>(SendMessageA(window_, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(time)));
}

DWORD CKesStdDateTime::GetTime(SYSTEMTIME* time) {
    // GDT_NONE without a window, so callers can test the result against GDT_VALID before trusting
    // `time`.
    if (!window_) return GDT_NONE;
    return static_cast<DWORD>(SendMessageA(window_, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(time)));
}

int CKesStdDateTime::SetFormat(const char* format) {
    if (!window_) return 0;
    return static_cast<int>(SendMessageA(window_, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(format)));
}

void CKesStdDateTime::OnKillFocus(HWND next) {
    // Opening the drop-down calendar is not losing the focus.
    HWND calendar = reinterpret_cast<HWND>(SendMessageA(window_, DTM_GETMONTHCAL, 0, 0));
    if (calendar && next == calendar) return;
    mPostOwnerEvent(OE_KILLFOCUS);
}

void CKesStdDateTime::OnKeyDown(UINT key, UINT, UINT) {
    mHandleEnterAndEscape(key);
}
