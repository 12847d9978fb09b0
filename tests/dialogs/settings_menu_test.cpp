// The settings menu over a stand-in launcher: its labels and enabled buttons
// from the slots and the window stack, its results, and the requests it
// passes on once it has closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialog_script.h"
#include "dialogs/settings_menu.h"
#include "message_pump.h"
#include "resources/settings_ids.h"
#include "settings_fixture.h"
#include "text_fit.h"
#include "window_finder.h"

namespace {

using Lines = std::vector<std::string>;
// Caption the script waits for; each handler registered with it acts on the menu while
// RunSettingsMenu is still running.
const char kMenuTitle[] = "各種設定";
const char kMainTitle[] = "ミルネアメイン設定";
// Expected label of a slot button whose slot names no registered tool: both the slot holding -1
// and the slot holding 99 (no tool has that id) show it.
const char kNotRegistered[] = "ﾌﾟﾗｸﾞｲﾝ未登録";

// A tool object of the contract whose GetToolName gives no text at all.
struct NamelessTool {
    // The fields come first so that a pointer to the whole struct can be read as a ToolObject
    // whose layout starts at offset zero, which is what Object relies on.
    ToolObjectLayout fields{};
    // Returning null instead of a name is the case ToolWithoutANameIsLabelledWithAnEmptyName
    // checks.
    static const char* TOOL_CALL NoName(ToolObject*) { return nullptr; }
    // Nothing to release: the object lives on the test's stack and is removed from the registry
    // before it goes out of scope.
    static void TOOL_CALL Destroy(ToolObject*, uint32_t) {}
    // Zero-initialised, so every slot other than the two the constructor sets stays null.
    ContractFunction table[kToolTableSlots] = {};
    explicit NamelessTool(ToolId id) {
        table[kToolSlotDestructor] = reinterpret_cast<ContractFunction>(&Destroy);
        table[kToolSlotGetToolName] = reinterpret_cast<ContractFunction>(&NoName);
        fields.table = table;
        // The id passes through uint32_t before it becomes the slot type, so the slot holds the
        // id's unsigned value.
        fields.toolId = static_cast<ContractSlot>(static_cast<uint32_t>(id));
    }
    ToolObject* Object() { return reinterpret_cast<ToolObject*>(this); }
};

// Exact, case-sensitive match against whole event lines, so "settings-closed 2" does not count as
// "settings".
bool Contains(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class Menu : public SettingsTest {
protected:
    // The script is started first because RunSettingsMenu does not return until the menu has
    // closed, so the handlers must be ready to act on the menu during the call; Finished then
    // checks that every step ran.
    int Run(DialogScript& script) {
        script.Start();
        int result = RunSettingsMenu(launcher_.GetSafeHwnd(), Host());
        EXPECT_TRUE(script.Finished());
        return result;
    }
    // A registered tool with its window open, in slot 1.
    ToolObject* MemoInSlotOne(Lines extra = {}) {
        // The caller's extra lines go first, so a line such as "Busy=1" comes before the id, name
        // and window lines.
        extra.insert(extra.end(), {"ToolId=20", "Name=Memo", "Window=start"});
        plugins_.AddTool("memo.dll", extra);
        ToolObject* tool = RegisterTool("memo.dll");
        // Slot 1 maps to button 1003, the first slot button, as the label test shows for Plugin01.
        WriteMain("Plugin01", "20");
        // Putting the tool's id on the window stack counts as an open window, which enables its
        // button.
        Host().Stack().MoveToFront(20);
        return tool;
    }
};

}  // namespace

TEST_F(Menu, LabelsAndEnabledButtonsFollowTheSlotsAndTheWindowStack) {
    plugins_.AddTool("memo.dll", {"ToolId=20", "Name=Memo"});
    plugins_.AddTool("address.dll", {"ToolId=21", "Name=住所録"});
    plugins_.AddTool("todo.dll", {"ToolId=23", "Name=ToDo"});
    for (const char* file : {"memo.dll", "address.dll", "todo.dll"}) RegisterTool(file);
    const std::pair<const char*, const char*> slots[] = {
        {"Plugin01", "21"}, {"Plugin02", "-1"}, {"Plugin03", "20"}, {"Plugin04", "99"}, {"Plugin05", "23"}};
    for (auto [key, value] : slots) WriteMain(key, value);
    // Memo's and ToDo's windows are open; the address book's is not.
    Host().Stack().MoveToFront(23);
    Host().Stack().MoveToFront(20);

    struct Expected {
        int id;
        std::string text;
        bool enabled;
    };
    // A slot button is enabled only when its tool is registered and has a window on the stack; the
    // main, accessory and holiday buttons are enabled regardless.
    const Expected buttons[] = {
        {IDC_MENU_MAIN_SETTINGS, "ミルネアメイン設定", true},
        {1003, "住所録の設定", false},
        {1004, kNotRegistered, false},
        {1005, "Memoの設定", true},
        {1006, kNotRegistered, false},
        {1007, "ToDoの設定", true},
        {IDC_MENU_ACCESSORY, "アクセサリーの設定", true},
        {IDC_MENU_HOLIDAY, "休日の設定", true},
    };
    DialogScript script;
    script.OnTitled(kMenuTitle, [&](HWND menu) {
        for (const Expected& button : buttons) {
            EXPECT_EQ(ControlText(menu, button.id), button.text) << button.id;
            EXPECT_EQ(IsWindowEnabled(GetDlgItem(menu, button.id)) != 0, button.enabled) << button.id;
        }
        RECT frame;
        GetWindowRect(menu, &frame);
        // Halving the sum of the edges rounds toward zero, e.g. left 312 and right 713 give 512,
        // hence the one-pixel tolerance.
        EXPECT_NEAR((frame.left + frame.right) / 2, 512, 1);
        EXPECT_NEAR((frame.top + frame.bottom) / 2, 384, 1);
        EXPECT_TRUE(GetWindowLongA(menu, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
        EXPECT_TRUE(GetWindowLongA(menu, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        // Empty means every visible label and button on the menu shows its whole text.
        EXPECT_EQ(ClippedTexts(menu), "");
        SendMessageA(menu, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(Run(script), 2);
}

TEST_F(Menu, EveryWayOutButConfirmedMainSettingsReturnsTwo) {
    struct Case {
        const char* name;
        std::function<void(HWND menu)> leave;
        UINT posted;  // 0: nothing reaches the launcher
    };
    const Case cases[] = {
        {"accessory settings", [](HWND menu) { ClickButton(menu, IDC_MENU_ACCESSORY); }, HM_ACCESSORYSETTINGS},
        {"holiday settings", [](HWND menu) { ClickButton(menu, IDC_MENU_HOLIDAY); }, HM_HOLIDAYSETTINGS},
        {"close box", [](HWND menu) { SendMessageA(menu, WM_SYSCOMMAND, SC_CLOSE, 0); }, 0},
        {"Enter", [](HWND menu) { SendMessageA(menu, WM_COMMAND, IDOK, 0); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The launcher's log of posted messages grows across iterations, so only entries added
        // after this count belong to the current case.
        size_t before = launcher_.Posted().size();
        DialogScript script;
        script.OnTitled(kMenuTitle, c.leave);
        EXPECT_EQ(Run(script), 2);
        // Posted messages are delivered only once the queue is pumped, so the log is read after
        // 100 ms of pumping.
        PumpMessages(100);
        std::vector<UINT> posted = launcher_.Posted();
        posted.erase(posted.begin(), posted.begin() + static_cast<long>(before));
        // Each case expects exactly one message or none; a duplicate post would fail.
        EXPECT_EQ(posted, c.posted ? std::vector<UINT>{c.posted} : std::vector<UINT>{});
    }
}

TEST_F(Menu, MainSettingsConfirmedReturnsOneAndCancelledTwo) {
    // Both buttons are run through the same path so that only the return value and what gets
    // written differ.
    for (int button : {IDOK, IDCANCEL}) {
        HWND menuWindow = nullptr;
        bool menuGoneWhenSettingsOpen = false;
        DialogScript script;
        script
            .OnTitled(kMenuTitle,
                      [&](HWND menu) {
                          menuWindow = menu;
                          ClickButton(menu, IDC_MENU_MAIN_SETTINGS);
                      })
            .OnTitled(kMainTitle, [&](HWND settings) {
                // The menu must already be destroyed by the time the main settings dialog appears,
                // not merely hidden behind it.
                menuGoneWhenSettingsOpen = !IsWindow(menuWindow);
                // The settings dialog has no owner window, so it does not hang off the menu that
                // has just closed.
                EXPECT_EQ(GetWindow(settings, GW_OWNER), nullptr);
                ClickButton(settings, button);
            });
        EXPECT_EQ(Run(script), button == IDOK ? 1 : 2) << button;
        EXPECT_TRUE(menuGoneWhenSettingsOpen);
    }
    EXPECT_EQ(ReadMain("Plugin01"), "-1") << "written by the confirmed main settings";
}

TEST_F(Menu, ToolSettingsRequestReachesTheToolAfterTheMenuHasGone) {
    ToolObject* memo = MemoInSlotOne();
    ASSERT_NE(memo, nullptr);
    HWND menuWindow = nullptr;
    // Starts true so the expectation below also fails if the handler never runs.
    bool askedWhileMenuOpen = true;
    DialogScript script;
    script.OnTitled(kMenuTitle, [&](HWND menu) {
        menuWindow = menu;
        // Button 1003 is slot 1, where MemoInSlotOne placed Memo.
        ClickButton(menu, 1003);
        // Gives a request sent while the menu is still open time to reach the tool before the
        // events are read.
        Sleep(300);
        askedWhileMenuOpen = Contains(plugins_.Events("memo.dll"), "settings");
    });
    EXPECT_EQ(Run(script), 2);
    EXPECT_FALSE(IsWindow(menuWindow));
    EXPECT_FALSE(askedWhileMenuOpen);
    // The request reaches the tool only after the menu has returned and messages are pumped.
    ASSERT_TRUE(PumpUntil([&] { return Contains(plugins_.Events("memo.dll"), "settings"); }));
    // The tool shows its settings box on its own thread; close it.
    HWND box = nullptr;
    // Any visible dialog of this process captioned "Memo" counts; if several match, the last one
    // enumerated is kept.
    ASSERT_TRUE(PumpUntil([&] {
        for (HWND dialog : VisibleDialogs(GetCurrentProcessId()))
            if (WindowText(dialog) == "Memo") box = dialog;
        return box != nullptr;
    }));
    EXPECT_EQ(StaticTexts(box), "Memoの設定");
    PressDialogButton(box, IDCANCEL);
    // The event carries the result of the tool's settings box; 2 follows from the IDCANCEL press
    // above.
    EXPECT_TRUE(PumpUntil([&] { return Contains(plugins_.Events("memo.dll"), "settings-closed 2"); }));
}

TEST_F(Menu, BusyToolIsBroughtForwardInsteadOfAskedAgain) {
    ToolObject* memo = MemoInSlotOne({"Busy=1"});
    ASSERT_NE(memo, nullptr);
    HWND toolWindow = ToolWindowOf(memo);
    ASSERT_NE(toolWindow, nullptr);
    DialogScript script;
    script.OnTitled(kMenuTitle, [](HWND menu) {
        // The menu takes the foreground first, so a later switch of the foreground to the tool's
        // window shows that the menu brought it forward.
        SetForegroundWindow(menu);
        ClickButton(menu, 1003);
    });
    EXPECT_EQ(Run(script), 2);
    // Waits up to 3000 ms for the tool's window to come forward.
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == toolWindow; }, 3000));
    // After a further 300 ms of pumping, a busy tool must still not have been asked for its
    // settings.
    PumpMessages(300);
    EXPECT_FALSE(Contains(plugins_.Events("memo.dll"), "settings"));
}

TEST_F(Menu, RequestForAToolWhoseWindowHasGoneIsDropped) {
    ToolObject* memo = MemoInSlotOne();
    ASSERT_NE(memo, nullptr);
    HWND toolWindow = ToolWindowOf(memo);
    DialogScript script;
    script.OnTitled(kMenuTitle, [&](HWND menu) {
        // The tool closes its window while the menu is up.
        SendMessageA(toolWindow, WM_CLOSE, 0, 0);
        // Clicking only after the window is destroyed keeps the order fixed; without the wait the
        // request could still find the window.
        PumpUntil([&] { return !IsWindow(toolWindow); }, 3000);
        ClickButton(menu, 1003);
    });
    EXPECT_EQ(Run(script), 2);
    PumpMessages(300);
    EXPECT_FALSE(Contains(plugins_.Events("memo.dll"), "settings"));
}

TEST_F(Menu, ToolWithoutANameIsLabelledWithAnEmptyName) {
    NamelessTool nameless(40);
    // The tool is registered against the test executable's own module handle; the expected return
    // value is 1.
    ASSERT_EQ(Host().Registry().Register(GetModuleHandleA(nullptr), nameless.Object()), 1);
    // Slot 2 maps to button 1004.
    WriteMain("Plugin02", "40");
    Host().Stack().MoveToFront(40);
    std::string label;
    bool enabled = false;
    DialogScript script;
    script.OnTitled(kMenuTitle, [&](HWND menu) {
        label = ControlText(menu, 1004);
        enabled = IsWindowEnabled(GetDlgItem(menu, 1004)) != 0;
        SendMessageA(menu, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(Run(script), 2);
    Host().Registry().Remove(40);  // not a library of its own: nothing to free
    // With a null name, the label is only the suffix that follows the tool's name.
    EXPECT_EQ(label, "の設定");
    // The button stays enabled because the tool is registered and its id is on the window stack.
    EXPECT_TRUE(enabled);
}
