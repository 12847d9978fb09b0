// A plug-in built only against the public headers creates a button that the
// program then drives like any other.
#include <gtest/gtest.h>
#include <kestro/kes_ctrl.h>
#include <kestro/kes_std_date_time.h>
#include <kestro/kes_to_do_list_box.h>

#include "message_pump.h"
#include "picture_files.h"
#include "scratch_folder.h"
#include "window_finder.h"
#include "window_snapshot.h"
#include "test_parent.h"

namespace {

using CreateButton = CKesCtrl* (*)(HWND, LONG_PTR);
using Clicks = LONG (*)(LONG_PTR*);
using DisposeButton = void (*)(CKesCtrl*);

// Loads the probe plug-in for one test and lets it go afterwards.
class PluginProbe : public ::testing::Test {
protected:
    // Loads the plug-in by file name. If loading fails, the fatal assertion ends the test before
    // its body runs and plugin_ stays null.
    void SetUp() override {
        plugin_ = LoadLibraryA("kes_plugin_probe.dll");
        ASSERT_NE(plugin_, nullptr);
    }
    void TearDown() override {
        // Guarded because SetUp may have failed. Objects made by the plug-in must be disposed
        // before this runs, since their code lives in the module freed here.
        if (plugin_) FreeLibrary(plugin_);
    }

    template <typename Function>
    Function Lookup(const char* name) {
        // GetProcAddress yields a FARPROC, and passing it through void* turns it into the
        // requested function-pointer type. A missing export gives null, which each test checks
        // before any call.
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(plugin_, name)));
    }

    HMODULE plugin_ = nullptr;
};

TEST_F(PluginProbe, CreatesAndUsesAButtonThroughThePublicHeaders) {
    auto create = Lookup<CreateButton>("ProbeCreateButton");
    auto clicks = Lookup<Clicks>("ProbeClicks");
    auto dispose = Lookup<DisposeButton>("ProbeDisposeButton");
    ASSERT_TRUE(create && clicks && dispose);

    TestParent parent;
    // The user value given here is registered with the plug-in's click handler and must come back
    // through ProbeClicks.
    CKesCtrl* button = create(parent.Handle(), 4242);
    ASSERT_NE(button, nullptr);
    HWND window = button->GetWindowHandle();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ClassName(window), "KESBUTTON");
    // The plug-in set this style bit with SetWindowStyle after creation, so it must show in the
    // real window style.
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & 0x8000, 0x8000);

    // Virtual operations of the plug-in's object answer here as well.
    char caption[16] = {};
    // 6 is the length of "Plugin" without its terminator.
    EXPECT_EQ(button->GetWindowTextA(caption, sizeof(caption)), 6);
    EXPECT_STREQ(caption, "Plugin");

    // Posted, not sent: these wait in the queue and reach the button, in this order, only when
    // PumpMessages dispatches them.
    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    PumpMessages(0);
    LONG_PTR user = 0;
    // One press and release must count exactly once, and the handler must have received the user
    // value registered at creation.
    EXPECT_EQ(clicks(&user), 1);
    EXPECT_EQ(user, 4242);

    // Destruction and delete go through the plug-in's own export, so the module that allocated the
    // object also releases it. Its window must be gone afterwards.
    dispose(button);
    EXPECT_FALSE(IsWindow(window));
}

using CreateLed = CKesCtrl* (*)(HWND);
using LedValue = double (*)(CKesCtrl*, double);
using CreatePicture = CKesCtrl* (*)(HWND, const char*);

TEST_F(PluginProbe, UsesTheDisplayAndThePictureThroughThePublicHeaders) {
    auto createLed = Lookup<CreateLed>("ProbeCreateLed");
    auto ledValue = Lookup<LedValue>("ProbeLedValue");
    auto createPicture = Lookup<CreatePicture>("ProbeCreatePicture");
    auto dispose = Lookup<DisposeButton>("ProbeDisposeButton");
    ASSERT_TRUE(createLed && ledValue && createPicture && dispose);

    TestParent parent;
    CKesCtrl* led = createLed(parent.Handle());
    ASSERT_NE(led->GetWindowHandle(), nullptr);
    EXPECT_EQ(ClassName(led->GetWindowHandle()), "KESNUMLED");
    // The plug-in fed 1, the decimal point, 5 and minus, which the display shows as -1.5. Each
    // call returns the shown value and then writes the replacement, so the next call reads back
    // 2.25.
    EXPECT_EQ(ledValue(led, 2.25), -1.5);
    EXPECT_EQ(ledValue(led, 0), 2.25);
    // Its own key input is off: a key press changes nothing.
    SendMessageA(led->GetWindowHandle(), WM_KEYDOWN, '9', 1);
    // With key input disabled, the '9' key-down is ignored and the 0 written by the previous call
    // stays.
    EXPECT_EQ(ledValue(led, 0), 0.0);

    ScratchFolder folder("probe");
    std::string path = folder / "photo.bmp";
    // 80 x 60 matches the plug-in's picture rectangle, 4..84 by 120..180.
    ASSERT_TRUE(WriteSolidPicture(path, PictureFormat::Bmp, 80, 60, RGB(220, 0, 0)));
    CKesCtrl* picture = createPicture(parent.Handle(), path.c_str());
    HWND pictureWindow = picture->GetWindowHandle();
    ASSERT_NE(pictureWindow, nullptr);
    EXPECT_EQ(ClassName(pictureWindow), "KESPICT");
    WindowSnapshot shot = WindowSnapshot::Of(pictureWindow);
    // Counts the inner pixels [1, 79) x [1, 59), leaving out a one-pixel edge; all 78 * 58 = 4524
    // of them must be reddish.
    EXPECT_EQ(shot.Count(1, 1, 79, 59, IsReddish), 78 * 58);

    // One dispose export serves every CKesCtrl the plug-in made, because it only calls
    // DestroyKesCtrl and delete.
    dispose(picture);
    dispose(led);
    EXPECT_FALSE(IsWindow(pictureWindow));
}

using CreateList = CKesCtrl* (*)(HWND);
using SelectionChanges = LONG (*)();
using CreateDateField = CKesStdCtrl* (*)(HWND);
using DisposeDateField = void (*)(CKesStdCtrl*);

TEST_F(PluginProbe, CreatesAListAndADateFieldThroughThePublicHeaders) {
    auto createList = Lookup<CreateList>("ProbeCreateList");
    auto changes = Lookup<SelectionChanges>("ProbeSelectionChanges");
    auto createField = Lookup<CreateDateField>("ProbeCreateDateField");
    auto disposeField = Lookup<DisposeDateField>("ProbeDisposeDateField");
    auto dispose = Lookup<DisposeButton>("ProbeDisposeButton");
    ASSERT_TRUE(createList && changes && createField && disposeField && dispose);

    TestParent parent;
    // The plug-in returns its list as a CKesCtrl; the cast back gives access to the list's own
    // members.
    auto* list = static_cast<CKesToDoListBox*>(createList(parent.Handle()));
    ASSERT_NE(list->GetWindowHandle(), nullptr);
    HWND listWindow = list->GetWindowHandle();
    EXPECT_EQ(ClassName(listWindow), "KESLISTBOX");
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_STREQ(list->GetItemText(0), "Buy a present");
    // The year, month and day the plug-in set appear as 0x07D9 in the high word and 0x0C and 0x18
    // in the two low bytes of the packed value.
    EXPECT_EQ(list->GetItemDate(0), 0x07D90C18u);
    EXPECT_EQ(list->GetItemCheck(0), 1);
    // A click on the second row (below the header) selects it and reaches the
    // plug-in's handler.
    PostMessageA(listWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 2 * 15 + 5));
    // Here y = 2 * 15 + 5 = 35. With 15-pixel bands this lies in the third band, the header being
    // the first, so the expected selection index is 1.
    PostMessageA(listWindow, WM_LBUTTONUP, 0, MAKELPARAM(60, 2 * 15 + 5));
    PumpMessages(0);
    EXPECT_EQ(list->GetCurSel(), 1);
    // The click must have raised OE_SELCHANGED to the plug-in's counter exactly once.
    EXPECT_EQ(changes(), 1);

    CKesStdCtrl* field = createField(parent.Handle());
    ASSERT_NE(field->GetWindowHandle(), nullptr);
    HWND fieldWindow = field->GetWindowHandle();
    SYSTEMTIME shown = {};
    // GetTime fills shown and is expected to return 0. The year and day read back are those the
    // plug-in set with SetTime.
    EXPECT_EQ(static_cast<CKesStdDateTime*>(field)->GetTime(&shown), 0u);
    EXPECT_EQ(shown.wYear, 2010);
    EXPECT_EQ(shown.wDay, 25);
    // Standard controls have their own dispose export, which calls DestroyKesStdCtrl before
    // delete.
    disposeField(field);
    EXPECT_FALSE(IsWindow(fieldWindow));

    // The list goes through the CKesCtrl dispose export, like the button and the display.
    dispose(list);
    EXPECT_FALSE(IsWindow(listWindow));
}

}  // namespace
