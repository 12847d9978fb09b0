// A tool plug-in in miniature: built only against the control library's
// public headers and import library, it creates a button and listens to it,
// and uses a numeric display, a picture control, a list and a date field.
#include <kestro/kes_button.h>
#include <kestro/kes_num_led.h>
#include <kestro/kes_pict_ctrl.h>
#include <kestro/kes_std_date_time.h>
#include <kestro/kes_to_do_list_box.h>

#include <initializer_list>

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

// A display the plug-in feeds itself, as a calculator does: 1 . 5 -.
extern "C" __declspec(dllexport) CKesCtrl* ProbeCreateLed(HWND parent) {
    RECT rect = {4, 50, 2, 9};
    CKesNumLed* led = CKesNumLed::NewKesCtrl(parent, "", &rect, 6);
    led->EnableKeyInput(FALSE);
    for (UINT key : {UINT('1'), UINT(VK_DECIMAL), UINT('5'), UINT(VK_SUBTRACT)}) led->ProcessKey(key);
    return led;
}

extern "C" __declspec(dllexport) double ProbeLedValue(CKesCtrl* led, double replace) {
    auto* display = static_cast<CKesNumLed*>(led);
    double shown = display->GetWindowNum();
    display->SetWindowNum(replace);
    return shown;
}

extern "C" __declspec(dllexport) CKesCtrl* ProbeCreatePicture(HWND parent, const char* path) {
    RECT rect = {4, 120, 84, 180};
    CKesPictCtrl* picture = CKesPictCtrl::NewKesCtrl(parent, "Probe", &rect, 7);
    picture->SetPicFile(path);
    return picture;
}

// A list and a date field, as a tool's own window builds them.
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
