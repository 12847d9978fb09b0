// The main settings dialog driven as the user would: the plug-in lists with
// real plug-in libraries, the launcher programs, the skin and the flags, and
// what OK and Cancel leave in the settings file.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "dialog_script.h"
#include "dialogs/main_settings_dialog.h"
#include "resources/settings_ids.h"
#include "settings_fixture.h"
#include "window_finder.h"

namespace {

using Lines = std::vector<std::string>;
// The caption OnTitled matches. A step keyed on it runs again each time the settings dialog is
// innermost again.
const char kTitle[] = "ミルネアメイン設定";
const char kNoMoreSlots[] = "これ以上プラグインを登録できません。";
const char kAlreadyRegistered[] = "そのプラグインは既に登録されています。";

struct Entry {
    std::string text;
    ToolId id;
    bool operator==(const Entry& other) const = default;
};

// gtest finds this overload by argument lookup and uses it to print Entry values in failed
// comparisons.
void PrintTo(const Entry& entry, std::ostream* out) { *out << "{" << entry.text << ", " << entry.id << "}"; }

// Each row's item data is read back as the ToolId, which is what tells entries with similar names
// apart.
std::vector<Entry> ListEntries(HWND dialog, int id) {
    HWND list = GetDlgItem(dialog, id);
    std::vector<Entry> entries;
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[128] = {};
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back({text, static_cast<ToolId>(SendMessageA(list, LB_GETITEMDATA, i, 0))});
    }
    return entries;
}

// Selects the entry with exactly this text (the list box's own search
// ignores letter case).
void SelectAvailable(HWND dialog, const std::string& name) {
    // An exact match on the read-back texts lets "Memo" and "MEMO" be picked separately. A failed
    // ASSERT ends only this helper, not the calling step.
    std::vector<Entry> entries = ListEntries(dialog, IDC_AVAILABLE_PLUGINS);
    auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.text == name; });
    ASSERT_NE(found, entries.end()) << name;
    SendMessageA(GetDlgItem(dialog, IDC_AVAILABLE_PLUGINS), LB_SETCURSEL, found - entries.begin(), 0);
}

void Add(HWND dialog, const std::string& name) {
    SelectAvailable(dialog, name);
    // ClickButton waits for the handling, so a refusal box appears inside this call and is
    // answered by the next Answer step.
    ClickButton(dialog, IDC_PLUGIN_ADD);
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

size_t CountOf(const Lines& lines, const std::string& line) {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

class MainSettings : public SettingsTest {
protected:
    // The tests expect 1 after OK and 2 after Cancel.
    int Run(DialogScript& script) {
        script.Start();
        int result = MainSettingsDialog().Run(&Host());
        EXPECT_TRUE(script.Finished());
        return result;
    }
    void AddTool(const std::string& file, ToolId id, const std::string& name, Lines more = {}) {
        // ToolId and Name come after any lines the caller passed, and the combined lines are
        // handed to plugins_.AddTool for that file.
        more.push_back("ToolId=" + std::to_string(id));
        more.push_back("Name=" + name);
        plugins_.AddTool(file, more);
    }
};

}  // namespace

TEST_F(MainSettings, AvailableListProbesEveryPluginOnceAndKeepsNone) {
    AddTool("memo.dll", 20, "Memo");
    AddTool("address.dll", 21, "Address", {"Window=start"});
    AddTool("absent.dll", 22, "Absent", {"NullFactory=1"});
    // A file that is no library, a folder with a library's name and a tool with NullFactory=1 must
    // all be left out. Only Address and Memo are listed, in name order.
    ASSERT_TRUE(WriteFileBytes(plugins_ / "notatool.dll", "this is no library"));
    ASSERT_TRUE(CreateDirectoryA((plugins_ / "folder.dll").c_str(), nullptr));

    DialogScript script;
    script.OnTitled(kTitle, [](HWND dialog) {
        EXPECT_EQ(ListEntries(dialog, IDC_AVAILABLE_PLUGINS), (std::vector<Entry>{{"Address", 21}, {"Memo", 20}}));
        EXPECT_TRUE(ListEntries(dialog, IDC_REGISTERED_PLUGINS).empty());
        RECT frame;
        GetWindowRect(dialog, &frame);
        EXPECT_NEAR((frame.left + frame.right) / 2, 512, 1);
        EXPECT_NEAR((frame.top + frame.bottom) / 2, 384, 1);
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(Run(script), 2);

    // file[0] picks the expected id: 20 for memo.dll and 21 for address.dll. Each must be created
    // once and destroyed once, then unloaded.
    for (const char* file : {"memo.dll", "address.dll"}) {
        Lines events = plugins_.Events(file);
        EXPECT_EQ(CountOf(events, "created " + std::to_string(file[0] == 'm' ? 20 : 21)), 1u) << file;
        EXPECT_EQ(CountOf(events, "destroyed"), 1u) << file;
        EXPECT_FALSE(plugins_.IsLoaded(file)) << file;
    }
    EXPECT_EQ(CountOf(plugins_.Events("address.dll"), "quit"), 1u) << "its window was told to quit";
    EXPECT_EQ(plugins_.Events("absent.dll"), Lines{"null-factory"});
    EXPECT_FALSE(plugins_.IsLoaded("absent.dll"));
    // Probing never adds anything to the host registry.
    EXPECT_EQ(Host().Registry().Count(), 0);
}

TEST_F(MainSettings, ProbeWhoseThreadDoesNotEndKeepsItsLibrary) {
    AddTool("stubborn.dll", 24, "Stubborn", {"Window=start", "IgnoreQuit=1"});
    DialogScript script;
    script.OnTitled(kTitle, [](HWND dialog) {
        EXPECT_EQ(ListEntries(dialog, IDC_AVAILABLE_PLUGINS), (std::vector<Entry>{{"Stubborn", 24}}));
        ClickButton(dialog, IDCANCEL);
    });
    // This plug-in's probe is expected to leave the library loaded with no "destroyed" event,
    // unlike the probes of the other test.
    EXPECT_EQ(Run(script), 2);
    // Its thread still runs the library's code: object and library stay.
    EXPECT_TRUE(plugins_.IsLoaded("stubborn.dll"));
    EXPECT_FALSE(plugins_.Events("stubborn.dll").empty());
    EXPECT_EQ(CountOf(plugins_.Events("stubborn.dll"), "destroyed"), 0u);
}

TEST_F(MainSettings, RegisteredListFollowsTheSlotsThatNameRegisteredTools) {
    AddTool("memo.dll", 20, "Memo");
    AddTool("address.dll", 21, "Address");
    AddTool("todo.dll", 23, "ToDo");
    RegisterTool("memo.dll");
    RegisterTool("address.dll");
    RegisterTool("todo.dll");
    // Slot 4's tool is not loaded; slots 2 and 5 are empty or not a ToolId.
    const std::pair<const char*, const char*> slots[] = {
        {"Plugin01", "23"}, {"Plugin02", "-1"}, {"Plugin03", "20"}, {"Plugin04", "99"}, {"Plugin05", "abc"}};
    for (auto [key, value] : slots) WriteMain(key, value);

    DialogScript script;
    script.OnTitled(kTitle, [](HWND dialog) {
        // Slot order gives 23 then 20. Slots holding -1, 99 (not loaded) and "abc" are skipped,
        // while the available list stays in name order.
        EXPECT_EQ(ListEntries(dialog, IDC_REGISTERED_PLUGINS), (std::vector<Entry>{{"ToDo", 23}, {"Memo", 20}}));
        EXPECT_EQ(ListEntries(dialog, IDC_AVAILABLE_PLUGINS),
                  (std::vector<Entry>{{"Address", 21}, {"Memo", 20}, {"ToDo", 23}}));
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(Run(script), 2);
    EXPECT_EQ(Host().Registry().Count(), 3) << "the probes are never registered";
}

TEST_F(MainSettings, AddRefusesASixthAndAWholeNameDuplicateRemoveAndClear) {
    // The ids follow the array: Memo 30, Memo2 31, MEMO 32, Alpha 33, Beta 34 and Gamma 35.
    const char* names[] = {"Memo", "Memo2", "MEMO", "Alpha", "Beta", "Gamma"};
    for (int i = 0; i < 6; ++i) AddTool("tool" + std::to_string(i) + ".dll", 30 + i, names[i]);

    DialogScript script;
    script
        .OnTitled(kTitle,
                  [](HWND dialog) {
                      // The MEMO add below raises kAlreadyRegistered inside its click, and the
                      // Answer step that follows closes it. The next titled step runs only after
                      // that.
                      Add(dialog, "Memo2");
                      Add(dialog, "Memo");  // a prefix of a registered name is a different plug-in
                      Add(dialog, "MEMO");  // the same name in other letter case is not
                  })
        .Answer()
        .OnTitled(kTitle,
                  [](HWND dialog) {
                      EXPECT_EQ(ListEntries(dialog, IDC_REGISTERED_PLUGINS),
                                (std::vector<Entry>{{"Memo2", 31}, {"Memo", 30}}));
                      SendMessageA(GetDlgItem(dialog, IDC_REGISTERED_PLUGINS), LB_SETCURSEL, 0, 0);
                      ClickButton(dialog, IDC_PLUGIN_REMOVE);
                      EXPECT_EQ(ListEntries(dialog, IDC_REGISTERED_PLUGINS), (std::vector<Entry>{{"Memo", 30}}));
                      ClickButton(dialog, IDC_PLUGIN_REMOVE);  // nothing selected: nothing removed
                      EXPECT_EQ(ListEntries(dialog, IDC_REGISTERED_PLUGINS).size(), 1u);
                      ClickButton(dialog, IDC_PLUGIN_CLEAR);
                      EXPECT_TRUE(ListEntries(dialog, IDC_REGISTERED_PLUGINS).empty());
                      // These five adds fill every slot. The sixth click is then refused with
                      // kNoMoreSlots even though nothing is selected.
                      for (const char* name : {"Gamma", "Alpha", "Beta", "Memo", "Memo2"}) Add(dialog, name);
                      // The sixth is refused before the selection is looked at.
                      SendMessageA(GetDlgItem(dialog, IDC_AVAILABLE_PLUGINS), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
                      ClickButton(dialog, IDC_PLUGIN_ADD);
                  })
        .Answer()
        .OnTitled(kTitle, [](HWND dialog) {
            EXPECT_EQ(ListEntries(dialog, IDC_REGISTERED_PLUGINS),
                      (std::vector<Entry>{{"Gamma", 35}, {"Alpha", 33}, {"Beta", 34}, {"Memo", 30}, {"Memo2", 31}}))
                << "the registered list keeps the order of adding";
            ClickButton(dialog, IDCANCEL);
        });
    EXPECT_EQ(Run(script), 2);
    // Both boxes are recorded in the order they were raised, each with kSettingsCaptionText and an
    // error icon.
    EXPECT_EQ(script.Boxes(), (std::vector<SeenBox>{{kSettingsCaptionText, kAlreadyRegistered, "error"},
                                                    {kSettingsCaptionText, kNoMoreSlots, "error"}}));
}

TEST_F(MainSettings, OkWritesSlotsProgramsSkinAndFlags) {
    AddTool("memo.dll", 20, "Memo");
    AddTool("address.dll", 21, "Address");
    AddTool("todo.dll", 23, "ToDo");
    // A value cut at 259 bytes in the middle of a double-byte character.
    const std::string longPath = "C:\\" + std::string(255, 'p') + "あいう";
    WriteMain("AppPath01", longPath.c_str());
    WriteMain("AppPath06", "C:\\six.exe");
    WriteMain("WallPaper", "15");
    WriteMain("FixedWindow", "1");
    WriteMain("SysTrayOut", "1");
    WriteMain("Plugin01", "20");

    DialogScript script;
    script.OnTitled(kTitle, [&](HWND dialog) {
        EXPECT_EQ(ControlText(dialog, IDC_PROGRAM_EDIT_FIRST), longPath.substr(0, 258));
        // The edit with id 1065 holds AppPath06's value while hidden. OK writes that value back
        // unchanged.
        EXPECT_EQ(ControlText(dialog, 1065), "C:\\six.exe");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 1065)));
        // WallPaper=15 is beyond the 11 entries, so nothing is selected and OK writes -1.
        EXPECT_EQ(SendMessageA(GetDlgItem(dialog, IDC_SKIN_COMBO), CB_GETCURSEL, 0, 0), CB_ERR);
        EXPECT_EQ(SendMessageA(GetDlgItem(dialog, IDC_SKIN_COMBO), CB_GETCOUNT, 0, 0), 11);
        // FixedWindow=1 shows as IDC_POWER_OFF checked and SysTrayOut=1 as IDC_NO_TRAY checked.
        // The clicks below give FixedWindow 0 and CloseBtnEnd 1.
        EXPECT_TRUE(Checked(dialog, IDC_POWER_OFF));
        EXPECT_FALSE(Checked(dialog, IDC_CLOSE_QUITS));
        EXPECT_TRUE(Checked(dialog, IDC_NO_TRAY));
        EXPECT_TRUE(ListEntries(dialog, IDC_REGISTERED_PLUGINS).empty()) << "slot 1's tool is not loaded";

        // Plugin01's tool 20 is registered again here. Adding order fills slots 1 to 3 with 23, 20
        // and 21, and slots 4 and 5 get -1.
        for (const char* name : {"ToDo", "Memo", "Address"}) Add(dialog, name);
        // Ids 1059 and 1063 turn up as AppPath03 and AppPath05. AppPath02 was never set and is
        // written empty.
        SetControlText(dialog, 1059, "D:\\three.exe");
        SetControlText(dialog, 1063, "");
        ClickButton(dialog, IDC_POWER_OFF);
        ClickButton(dialog, IDC_CLOSE_QUITS);
        ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(Run(script), 1);
    EXPECT_TRUE(script.Boxes().empty());

    const std::pair<const char*, std::string> expected[] = {
        {"Plugin01", "23"},       {"Plugin02", "20"},
        {"Plugin03", "21"},       {"Plugin04", "-1"},
        {"Plugin05", "-1"},       {"AppPath01", longPath.substr(0, 258)},
        {"AppPath02", ""},        {"AppPath03", "D:\\three.exe"},
        {"AppPath05", ""},        {"AppPath06", "C:\\six.exe"},
        {"WallPaper", "-1"},      {"FixedWindow", "0"},
        {"CloseBtnEnd", "1"},     {"SysTrayOut", "1"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(ReadMain(key), value) << key;
}

TEST_F(MainSettings, SkinSelectionIsWrittenAsItsIndex) {
    DialogScript script;
    script.OnTitled(kTitle, [](HWND dialog) {
        HWND combo = GetDlgItem(dialog, IDC_SKIN_COMBO);
        // With no WallPaper value the combo selects index 0.
        EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0) << "a missing value reads as skin 0";
        char name[32] = {};
        // Index 10 is the last of the 11 entries counted in the previous test.
        SendMessageA(combo, CB_GETLBTEXT, 10, reinterpret_cast<LPARAM>(name));
        EXPECT_STREQ(name, "ﾊｰﾄ(ｸﾞﾘｰﾝ)");
        SendMessageA(combo, CB_SETCURSEL, 7, 0);
        ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(Run(script), 1);
    // The selected index 7 is written as it stands, and FixedWindow, never set here, is written as
    // 0.
    EXPECT_EQ(ReadMain("WallPaper"), "7");
    EXPECT_EQ(ReadMain("FixedWindow"), "0");
}

TEST_F(MainSettings, CancelLeavesTheSettingsFileAsItWas) {
    AddTool("memo.dll", 20, "Memo");
    WriteMain("Plugin01", "-1");
    WriteMain("AppPath01", "C:\\one.exe");
    WriteMain("WallPaper", "3");
    std::string before;
    // The whole file is compared as bytes, so any write at all, even of an equal value, fails the
    // test.
    ASSERT_TRUE(ReadFileBytes(SettingsFile(), &before));

    DialogScript script;
    script.OnTitled(kTitle, [](HWND dialog) {
        Add(dialog, "Memo");
        SetControlText(dialog, IDC_PROGRAM_EDIT_FIRST, "C:\\other.exe");
        SendMessageA(GetDlgItem(dialog, IDC_SKIN_COMBO), CB_SETCURSEL, 5, 0);
        ClickButton(dialog, IDC_CLOSE_QUITS);
        // The password fields are filled in and then cancelled, so the host's password must still
        // be kPassword.
        ClickButton(dialog, IDC_SET_PASSWORD);
        SetControlText(dialog, IDC_CURRENT_PASSWORD, kPassword);
        SetControlText(dialog, IDC_NEW_PASSWORD, "changed");
        SetControlText(dialog, IDC_CONFIRM_PASSWORD, "changed");
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(Run(script), 2);
    std::string after;
    ASSERT_TRUE(ReadFileBytes(SettingsFile(), &after));
    EXPECT_EQ(after, before);
    EXPECT_STREQ(Host().Password().c_str(), kPassword);
}

TEST_F(MainSettings, ProgramButtonPicksAFileWithoutMovingTheCurrentFolder) {
    ScratchFolder programs("programs");
    ASSERT_TRUE(WriteFileBytes(programs / "tool.exe", "MZ"));
    char before[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, before);

    DialogScript script;
    std::string chosenTitle;
    HWND settingsDialog = nullptr;
    script.OnTitled(kTitle, [&](HWND dialog) {
        settingsDialog = dialog;
        // Posted so this step returns before the file chooser's modal loop starts. The next On
        // step then matches the chooser.
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(1060, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 1060)));
    });
    // Matches any innermost dialog that is neither the settings dialog nor a message box.
    script.On([&](HWND window) { return window != settingsDialog && !IsMessageBox(window); },
              [&](HWND chooser) {
                  chosenTitle = WindowText(chooser);
                  EXPECT_EQ(GetWindow(chooser, GW_OWNER), settingsDialog);
                  // The file types offered, from the filter: programs first.
                  HWND types = FindDescendant(chooser, "ComboBox", 1136);
                  ASSERT_NE(types, nullptr);
                  std::vector<std::string> offered;
                  for (int i = 0; i < static_cast<int>(SendMessageA(types, CB_GETCOUNT, 0, 0)); ++i) {
                      char text[64] = {};
                      SendMessageA(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                      offered.push_back(text);
                  }
                  EXPECT_EQ(offered, (std::vector<std::string>{"ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙ(*.exe)", "全てのﾌｧｲﾙ(*.*)"}));
                  EXPECT_EQ(SendMessageA(types, CB_GETCURSEL, 0, 0), 0);
                  // The explorer layout's file name edit sits in combo box 1148.
                  HWND nameEdit = FindDescendant(chooser, "Edit", 1148);
                  ASSERT_NE(nameEdit, nullptr);
                  SetWindowTextA(nameEdit, (programs / "tool.exe").c_str());
                  PostMessageA(chooser, WM_COMMAND, IDOK, 0);
              });
    script.OnTitled(kTitle, [&](HWND dialog) {
        // The path picked through button 1060 lands in edit 1059.
        EXPECT_EQ(ControlText(dialog, 1059), programs / "tool.exe");
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(Run(script), 2);
    EXPECT_EQ(chosenTitle, "ランチャー３に登録するファイルを選択して下さい。");
    char after[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, after);
    // Choosing a file must leave the process's current directory where it was before.
    EXPECT_STREQ(after, before);
}
