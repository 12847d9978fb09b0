// The launcher's settings button and version item, driven through the real
// launcher: the settings menu and the main settings dialog run modally from
// the button's click, a confirmed change reloads the tools and restyles the
// window, a cancelled one leaves everything as it was; the system menu's
// version item opens the about box with the program's and the tools' lines.
#include <gtest/gtest.h>
#include <windows.h>

#include <kestro/kes_image_list_box.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dialog_script.h"
#include "launcher_fixture.h"
#include "message_pump.h"
#include "resources/about_box_ids.h"
#include "resources/resource_ids.h"
#include "resources/settings_ids.h"
#include "resources/skin_table.h"
#include "window_finder.h"

namespace {

using Lines = std::vector<std::string>;

const char kMenuTitle[] = "各種設定";
const char kMainSettingsTitle[] = "ミルネアメイン設定";
const char kAboutTitle[] = "Almanookのﾊﾞｰｼﾞｮﾝ情報";
const char kGathering[] = "ﾊﾞｰｼﾞｮﾝ情報取得中...";
const char kLine2008[] = "[2008.03.01 *ﾐﾙﾈｱ Ver.6.0] リリース";
const char kLine2010[] = "[2010.02.25 *ﾐﾙﾈｱ Ver.6.1] 休日設定できない不具合を修正";

// A point inside the launcher panel, clear of the launcher buttons.
constexpr POINT kPanelPoint{63, 24};

void SelectInList(HWND dialog, int listId, const std::string& text) {
    HWND list = GetDlgItem(dialog, listId);
    LRESULT index = SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    ASSERT_NE(index, LB_ERR) << text;
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// In the main settings: ToDo leaves slot 3 and is registered again after
// Memo, which puts it into slot 2; the pink check skin is chosen.
void MoveToDoToSlotTwoAndPickPink(HWND settings) {
    EXPECT_EQ(ListBoxLines(GetDlgItem(settings, IDC_REGISTERED_PLUGINS)), (Lines{"Memo", "ToDo"}));
    SelectInList(settings, IDC_REGISTERED_PLUGINS, "ToDo");
    ClickButton(settings, IDC_PLUGIN_REMOVE);
    SelectInList(settings, IDC_AVAILABLE_PLUGINS, "ToDo");
    ClickButton(settings, IDC_PLUGIN_ADD);
    EXPECT_EQ(ListBoxLines(GetDlgItem(settings, IDC_REGISTERED_PLUGINS)), (Lines{"Memo", "ToDo"}));
    SendMessageA(GetDlgItem(settings, IDC_SKIN_COMBO), CB_SETCURSEL, 5, 0);
}

int CountCreated(const Lines& events) {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [](const std::string& line) { return line.rfind("created", 0) == 0; }));
}

class LauncherSettingsTest : public LauncherTest {
protected:
    // Memo in slot 1, ToDo in slot 3, the normal skin.
    void StartWithTwoTools() {
        plugins_.AddTool("memo.dll", {"ToolId=20", "Name=Memo", "ButtonImage=1"});
        plugins_.AddTool("todo.dll", {"ToolId=24", "Name=ToDo", "ButtonImage=1"});
        StartAndStay({"Plugin01=20", "Plugin03=24", "WallPaper=0"});
    }
    // A click on the settings button, with the script driving what it opens.
    void ClickSettings(DialogScript& script) {
        script.Start();
        Click(kSettingButton);
        EXPECT_TRUE(PumpUntil([&] { return script.Finished(); }, 15000)) << "the script did not run to its end";
        EXPECT_TRUE(script.Boxes().empty());
        UpdateWindow(hwnd_);
        PumpMessages(50);
    }
    std::string Tooltip(LauncherButton which) { return TooltipOf(window_->Tooltip(), hwnd_, ButtonWindow(which)); }

    struct ToolButton {
        LauncherButton which;
        const char* text;
        bool enabled;
        const char* tooltip;
    };
    void ExpectToolButtons(const std::vector<ToolButton>& expected) {
        for (const ToolButton& button : expected) {
            SCOPED_TRACE(button.which);
            HWND control = ButtonWindow(button.which);
            EXPECT_EQ(WindowText(control), button.text);
            EXPECT_EQ(IsWindowEnabled(control) != FALSE, button.enabled);
            EXPECT_EQ(Tooltip(button.which), button.tooltip);
        }
    }
};

}  // namespace

TEST_F(LauncherSettingsTest, ConfirmedMainSettingsReloadTheToolsAndRestyleTheLauncher) {
    StartWithTwoTools();
    ExpectToolButtons({{kPlugin1, "Plugin1", true, "Memo"},
                       {kPlugin2, "-", false, "(none)"},
                       {kPlugin3, "Plugin3", true, "ToDo"}});
    ASSERT_EQ(ClientPixel(hwnd_, kPanelPoint.x, kPanelPoint.y), kSkinTable[0].panelColour);
    const int memoCreated = CountCreated(plugins_.Events("memo.dll"));
    const int todoCreated = CountCreated(plugins_.Events("todo.dll"));

    HWND menuOwner = nullptr;
    std::string mainButtonText;
    DialogScript script;
    script
        .OnTitled(kMenuTitle,
                  [&](HWND menu) {
                      menuOwner = GetWindow(menu, GW_OWNER);
                      mainButtonText = ControlText(menu, IDC_MENU_MAIN_SETTINGS);
                      ClickButton(menu, IDC_MENU_MAIN_SETTINGS);
                  })
        .OnTitled(kMainSettingsTitle, [](HWND settings) {
            MoveToDoToSlotTwoAndPickPink(settings);
            ClickButton(settings, IDOK);
        });
    ClickSettings(script);

    EXPECT_EQ(menuOwner, hwnd_) << "the menu belongs to the launcher";
    EXPECT_EQ(mainButtonText, "ミルネアメイン設定");
    // Written by the dialog's OK...
    EXPECT_EQ(IniValue("Plugin01"), "20");
    EXPECT_EQ(IniValue("Plugin02"), "24");
    EXPECT_EQ(IniValue("Plugin03"), "-1");
    EXPECT_EQ(IniValue("WallPaper"), "5");
    // ...and taken up at once: both tools were made again (after the probe
    // the dialog made of each), the buttons follow the new slots...
    EXPECT_EQ(CountCreated(plugins_.Events("memo.dll")), memoCreated + 2);
    EXPECT_EQ(CountCreated(plugins_.Events("todo.dll")), todoCreated + 2);
    EXPECT_EQ(window_->Settings().toolIds[1], 24);
    EXPECT_EQ(window_->Settings().toolIds[2], -1);
    ExpectToolButtons({{kPlugin1, "Plugin1", true, "Memo"},
                       {kPlugin2, "Plugin2", true, "ToDo"},
                       {kPlugin3, "-", false, "(none)"}});
    // ...and the launcher wears the pink check skin.
    const SkinRow& pink = kSkinTable[5];
    EXPECT_EQ(ClientPixel(hwnd_, kPanelPoint.x, kPanelPoint.y), pink.panelColour);
    EXPECT_EQ(ClientPixel(hwnd_, 215, 48), ResourcePixel(pink.pattern, 215 % pink.patternWidth, 48 % pink.patternHeight));
    // The launcher goes on: the moved tool's button brings it up.
    Click(kPlugin2);
    EXPECT_TRUE(PumpUntil([&] {
        Lines events = plugins_.Events("todo.dll");
        return std::find(events.begin(), events.end(), "open-window") != events.end();
    }));
}

// The main settings dialog has no owner, so the launcher can be clicked
// while it is open: a second click on the settings button opens nothing
// (a second menu would time the script out), and afterwards it works again.
TEST_F(LauncherSettingsTest, SettingButtonOpensNothingMoreWhileTheSettingsAreOpen) {
    StartWithTwoTools();
    DialogScript script;
    script.OnTitled(kMenuTitle, [](HWND menu) { ClickButton(menu, IDC_MENU_MAIN_SETTINGS); })
        .OnTitled(kMainSettingsTitle, [&](HWND settings) {
            Click(kSettingButton);
            EXPECT_EQ(FindWindowA(nullptr, kMenuTitle), nullptr);
            ClickButton(settings, IDCANCEL);
        });
    ClickSettings(script);

    DialogScript again;
    again.OnTitled(kMenuTitle, [](HWND menu) { PostMessageA(menu, WM_CLOSE, 0, 0); });
    ClickSettings(again);
}

TEST_F(LauncherSettingsTest, CancelledSettingsChangeNothingAndReloadNothing) {
    struct Case {
        const char* name;
        std::function<void(DialogScript&)> steps;
        int probes;  // tools the main settings dialog made and shut down to list them
    };
    const Case cases[] = {
        {"menu closed",
         [](DialogScript& script) {
             script.OnTitled(kMenuTitle, [](HWND menu) { PostMessageA(menu, WM_CLOSE, 0, 0); });
         },
         0},
        {"main settings cancelled",
         [](DialogScript& script) {
             script.OnTitled(kMenuTitle, [](HWND menu) { ClickButton(menu, IDC_MENU_MAIN_SETTINGS); })
                 .OnTitled(kMainSettingsTitle, [](HWND settings) {
                     MoveToDoToSlotTwoAndPickPink(settings);
                     ClickButton(settings, IDCANCEL);
                 });
         },
         1},
    };
    StartWithTwoTools();
    ToolObject* const memo = window_->Host().Registry().FindTool(20);
    ToolObject* const todo = window_->Host().Registry().FindTool(24);
    ASSERT_NE(memo, nullptr);
    ASSERT_NE(todo, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int memoCreated = CountCreated(plugins_.Events("memo.dll"));
        const int todoCreated = CountCreated(plugins_.Events("todo.dll"));
        DialogScript script;
        c.steps(script);
        ClickSettings(script);

        // The new user's slot 2 keeps the schedule book it started with.
        EXPECT_EQ(IniValue("Plugin02"), "18");
        EXPECT_EQ(IniValue("Plugin03"), "24");
        EXPECT_EQ(IniValue("WallPaper"), "0");
        // No reload: the same tool objects stay registered and no factory
        // was called beyond the dialog's listing.
        EXPECT_EQ(window_->Host().Registry().FindTool(20), memo);
        EXPECT_EQ(window_->Host().Registry().FindTool(24), todo);
        EXPECT_EQ(CountCreated(plugins_.Events("memo.dll")), memoCreated + c.probes);
        EXPECT_EQ(CountCreated(plugins_.Events("todo.dll")), todoCreated + c.probes);
        ExpectToolButtons({{kPlugin1, "Plugin1", true, "Memo"},
                           {kPlugin2, "-", false, "(none)"},
                           {kPlugin3, "Plugin3", true, "ToDo"}});
        InvalidateRect(hwnd_, nullptr, TRUE);
        UpdateWindow(hwnd_);
        EXPECT_EQ(ClientPixel(hwnd_, kPanelPoint.x, kPanelPoint.y), kSkinTable[0].panelColour);
    }
    // The registered tool outlived the dialog's probe of its library.
    Click(kPlugin3);
    EXPECT_TRUE(PumpUntil([&] {
        Lines events = plugins_.Events("todo.dll");
        return std::find(events.begin(), events.end(), "open-window") != events.end();
    }));
}

namespace {

// What the about box showed once its release notes had arrived.
struct AboutSeen {
    bool opened = false;
    HWND owner = nullptr;
    std::string version;
    Lines releases;
    int selected = -2;
    Lines plugins;
};

// Opens the about box through the system menu's version item and reads it.
AboutSeen OpenAboutBox(HWND launcher) {
    AboutSeen seen;
    DialogScript script;
    script.On(
        [](HWND window) {
            if (WindowText(window) != kAboutTitle) return false;
            Lines lines = ListBoxLines(GetDlgItem(window, IDC_ABOUT_RELEASES));
            return !lines.empty() && lines[0] != kGathering;
        },
        [&](HWND box) {
            seen.opened = true;
            seen.owner = GetWindow(box, GW_OWNER);
            seen.version = ControlText(box, IDC_ABOUT_VERSION);
            HWND releases = GetDlgItem(box, IDC_ABOUT_RELEASES);
            seen.releases = ListBoxLines(releases);
            seen.selected = static_cast<int>(SendMessageA(releases, LB_GETCURSEL, 0, 0));
            HWND list = FindWindowExA(box, nullptr, "KESLISTBOX", nullptr);
            if (list) {
                auto* control = reinterpret_cast<CKesImageListBox*>(GetWindowLongPtrA(list, GWLP_USERDATA));
                for (int i = 0; i < control->GetCount(); ++i) seen.plugins.push_back(control->GetItemText(i));
            }
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        });
    script.Start();
    SendMessageA(launcher, WM_SYSCOMMAND, kAboutCommand, 0);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(script.Boxes().empty());
    return seen;
}

}  // namespace

TEST_F(LauncherSettingsTest, VersionItemShowsTheProgramsAndEveryLoadedToolsLinesOnceAtEachOpening) {
    plugins_.AddTool("memo.dll", {"ToolId=20", "Name=Memo", "VersionMajor=1", "VersionMinor=2",
                                  "ReleaseNotes=[2009.04.01 Memo 1.2] 検索を追加"});
    plugins_.AddTool("todo.dll", {"ToolId=24", "Name=ToDo", "ReleaseNotes=[2011.07.07 ToDo 1.0] 最初の版"});
    plugins_.AddTool("spare.dll", {"ToolId=30", "Name=Spare", "ReleaseNotes=[2012.01.01 Spare] 載らない"});
    StartAndStay({"Plugin01=24", "Plugin04=20"});  // Spare is in no slot: not loaded

    const Lines releases = {kLine2008, "[2009.04.01 Memo 1.2] 検索を追加", kLine2010, "[2011.07.07 ToDo 1.0] 最初の版"};
    const Lines plugins = {"[ID = 0x18] : ToDo --- Ver. 0001.0000", "[ID = 0x14] : Memo --- Ver. 0001.0002"};
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        AboutSeen seen = OpenAboutBox(hwnd_);
        ASSERT_TRUE(seen.opened);
        EXPECT_EQ(seen.owner, hwnd_);
        EXPECT_EQ(seen.version, "ミルネア Ver.6.1");
        EXPECT_EQ(seen.releases, releases);
        EXPECT_EQ(seen.selected, static_cast<int>(releases.size()) - 1);
        EXPECT_EQ(seen.plugins, plugins);
    }
    // The launcher is still there and still answers its buttons.
    EXPECT_TRUE(IsWindowVisible(hwnd_));
}

TEST_F(LauncherSettingsTest, AReloadForgetsTheWindowsOfTheToolsItShutDown) {
    plugins_.AddTool("memo.dll", {"ToolId=20", "Name=Memo"});
    StartAndStay({"Plugin01=20"});
    Click(kPlugin1);
    KillTimer(hwnd_, kHideTimer);
    ASSERT_TRUE(PumpUntil([&] { return window_->Host().Stack().At(0) == 20; })) << "the tool's window did not open";

    // OK with the same slots: the tool is made again, this time without a window.
    DialogScript confirm;
    confirm.OnTitled(kMenuTitle, [](HWND menu) { ClickButton(menu, IDC_MENU_MAIN_SETTINGS); })
        .OnTitled(kMainSettingsTitle, [](HWND settings) { ClickButton(settings, IDOK); });
    ClickSettings(confirm);
    ASSERT_NE(window_->Host().Registry().FindTool(20), nullptr);
    EXPECT_EQ(window_->Host().Stack().Entries(), std::vector<ToolId>{});
    EXPECT_EQ(IniValue("WindowStack"), "20,-1,-1,-1,-1,") << "saved before the tools were shut down";

    // So the menu does not offer the settings of a tool without a window.
    bool memoButtonEnabled = true;
    std::string memoButtonText;
    DialogScript look;
    look.OnTitled(kMenuTitle, [&](HWND menu) {
        memoButtonText = ControlText(menu, IDC_MENU_PLUGIN_FIRST);
        memoButtonEnabled = IsWindowEnabled(GetDlgItem(menu, IDC_MENU_PLUGIN_FIRST)) != FALSE;
        PostMessageA(menu, WM_CLOSE, 0, 0);
    });
    ClickSettings(look);
    EXPECT_EQ(memoButtonText, "Memoの設定");
    EXPECT_FALSE(memoButtonEnabled);
}
