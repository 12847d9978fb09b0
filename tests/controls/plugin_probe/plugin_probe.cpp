// A tool plug-in in miniature: built only against the control library's
// public headers and import library, it creates a button and listens to it.
#include <kestro/kes_button.h>

namespace {

LONG g_clicks = 0;
LONG_PTR g_lastUser = 0;

LONG CountClick(LONG_PTR user) {
    ++g_clicks;
    g_lastUser = user;
    return 1;
}

}  // namespace

extern "C" __declspec(dllexport) CKesCtrl* ProbeCreateButton(HWND parent, LONG_PTR user) {
    RECT rect = {10, 10, 74, 42};
    CKesButton* button = CKesButton::NewKesCtrl(parent, "Plugin", &rect, 5);
    if (!button->GetWindowHandle()) return button;
    button->AddOwnerHandler(OE_LCLICK, CountClick, user);
    button->SetWindowStyle(0x8000, 0);
    return button;
}

extern "C" __declspec(dllexport) LONG ProbeClicks(LONG_PTR* lastUser) {
    *lastUser = g_lastUser;
    return g_clicks;
}

extern "C" __declspec(dllexport) void ProbeDisposeButton(CKesCtrl* button) {
    button->DestroyKesCtrl();
    delete button;
}

// A list and a date field, as a tool's own window builds them.
#include <kestro/kes_std_date_time.h>
#include <kestro/kes_to_do_list_box.h>

namespace {

LONG g_selectionChanges = 0;

LONG CountSelectionChange(LONG_PTR) {
    ++g_selectionChanges;
    return 1;
}

}  // namespace

extern "C" __declspec(dllexport) CKesCtrl* ProbeCreateList(HWND parent) {
    RECT rect = {10, 60, 310, 160};
    CKesToDoListBox* list = CKesToDoListBox::NewKesCtrl(parent, "ToDo", &rect, 6);
    if (!list->GetWindowHandle()) return list;
    SYSTEMTIME date = {};
    date.wYear = 2009;
    date.wMonth = 12;
    date.wDay = 24;
    list->AddItem(1, "Buy a present", list->ConvertToDateData(date));
    list->AddItem(0, "Write cards", 0);
    list->SetColumnLabel(0, "ToDo");
    list->SetUseColumnHeader(TRUE);
    list->AddOwnerHandler(OE_SELCHANGED, CountSelectionChange, 0);
    return list;
}

extern "C" __declspec(dllexport) LONG ProbeSelectionChanges() {
    return g_selectionChanges;
}

extern "C" __declspec(dllexport) CKesStdCtrl* ProbeCreateDateField(HWND parent) {
    RECT rect = {10, 170, 130, 194};
    CKesStdDateTime* field = CKesStdDateTime::NewKesStdCtrl(parent, &rect, WS_CHILD | WS_VISIBLE, 7);
    SYSTEMTIME date = {};
    date.wYear = 2010;
    date.wMonth = 2;
    date.wDay = 25;
    field->SetTime(&date);
    return field;
}

extern "C" __declspec(dllexport) void ProbeDisposeDateField(CKesStdCtrl* field) {
    field->DestroyKesStdCtrl();
    delete field;
}
