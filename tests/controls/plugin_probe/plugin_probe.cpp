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
