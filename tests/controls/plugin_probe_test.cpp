// A plug-in built only against the public headers creates a button that the
// program then drives like any other.
#include <gtest/gtest.h>
#include <kestro/kes_ctrl.h>

#include "message_pump.h"
#include "test_parent.h"

namespace {

using CreateButton = CKesCtrl* (*)(HWND, LONG_PTR);
using Clicks = LONG (*)(LONG_PTR*);
using DisposeButton = void (*)(CKesCtrl*);

template <typename Function>
Function Lookup(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

TEST(PluginProbe, CreatesAndUsesAButtonThroughThePublicHeaders) {
    HMODULE plugin = LoadLibraryA("kes_plugin_probe.dll");
    ASSERT_NE(plugin, nullptr);
    auto create = Lookup<CreateButton>(plugin, "ProbeCreateButton");
    auto clicks = Lookup<Clicks>(plugin, "ProbeClicks");
    auto dispose = Lookup<DisposeButton>(plugin, "ProbeDisposeButton");
    ASSERT_TRUE(create && clicks && dispose);

    TestParent parent;
    CKesCtrl* button = create(parent.Handle(), 4242);
    ASSERT_NE(button, nullptr);
    HWND window = button->GetWindowHandle();
    ASSERT_NE(window, nullptr);
    char className[32] = {};
    GetClassNameA(window, className, sizeof(className));
    EXPECT_STREQ(className, "KESBUTTON");
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & 0x8000, 0x8000);

    // Virtual operations of the plug-in's object answer here as well.
    char caption[16] = {};
    EXPECT_EQ(button->GetWindowTextA(caption, sizeof(caption)), 6);
    EXPECT_STREQ(caption, "Plugin");

    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    PumpMessages(0);
    LONG_PTR user = 0;
    EXPECT_EQ(clicks(&user), 1);
    EXPECT_EQ(user, 4242);

    dispose(button);
    EXPECT_FALSE(IsWindow(window));
    FreeLibrary(plugin);
}

}  // namespace
