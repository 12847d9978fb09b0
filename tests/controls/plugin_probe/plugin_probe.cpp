// A tool plug-in in miniature: built only against the control library's
// public headers and import library, it creates a button and listens to it,
// and uses a numeric display and a picture control.
#include <kestro/kes_button.h>
#include <kestro/kes_num_led.h>
#include <kestro/kes_pict_ctrl.h>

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
