// The folder picker: its title, owner and starting folder, what it returns
// for each way out, and the user data group's "..." button that uses it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialog_script.h"
#include "dialogs/folder_browser.h"
#include "dialogs/main_settings_dialog.h"
#include "resources/settings_ids.h"
#include "settings_fixture.h"
#include "window_finder.h"

namespace {

// IsPicker keys on kPickerTree alone, so any innermost dialog that has a child with that id counts
// as the picker; kPickerTitle is only read from the dialog that matched.
constexpr int kPickerTree = 14145;
constexpr int kPickerTitle = 14146;

bool IsPicker(HWND window) { return GetDlgItem(window, kPickerTree) != nullptr; }

struct Outcome {
    int result;
    std::string buffer;
    std::string title;
    HWND owner;
};

// Runs the picker over `owner` and leaves it with `button`.
Outcome Browse(HWND owner, const char* initial, int button, uint32_t capacity) {
    // Starts empty, so if the step never runs the caller sees result 0 from nothing, an empty
    // title and a null owner, and its expectations fail together with the Finished check.
    Outcome outcome{0, "", "", nullptr};
    DialogScript script;
    script.On(IsPicker, [&](HWND picker) {
        outcome.title = ControlText(picker, kPickerTitle);
        outcome.owner = GetWindow(picker, GW_OWNER);
        // Posted, not sent, so the step returns to the timer first and the picker's own loop then
        // handles the command and closes with that button.
        PostMessageA(picker, WM_COMMAND, button, 0);
    });
    // The sentinel shows whether BrowseForFolder wrote the buffer at all. `capacity` is passed
    // apart from the array's real MAX_PATH size, so a case can claim a smaller buffer than the one
    // that exists.
    char buffer[MAX_PATH] = "unchanged";
    // Armed right before the blocking call, so the timer fires inside the picker's modal loop on
    // this thread.
    script.Start();
    outcome.result = BrowseForFolder(owner, initial, buffer, capacity);
    EXPECT_TRUE(script.Finished());
    outcome.buffer = buffer;
    return outcome;
}

class FolderBrowser : public SettingsTest {};

}  // namespace

TEST_F(FolderBrowser, ReturnsTheChosenFolderOrLeavesTheBufferAlone) {
    ScratchFolder start("start");
    struct Case {
        const char* name;
        int button;
        uint32_t capacity;
        int result;
        std::string buffer;
    };
    // A path of length n needs n+1 bytes with its terminating zero. A capacity of n still gives
    // result 1, but the buffer must keep "unchanged"; n+1 must hold the whole path.
    const Case cases[] = {
        {"cancelled", IDCANCEL, MAX_PATH, 2, "unchanged"},
        {"chosen: the folder it opened at", IDOK, MAX_PATH, 1, start.Path()},
        {"chosen, buffer one byte short", IDOK, static_cast<uint32_t>(start.Path().size()), 1, "unchanged"},
        {"chosen, buffer just large enough", IDOK, static_cast<uint32_t>(start.Path().size() + 1), 1, start.Path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcome = Browse(launcher_.GetSafeHwnd(), start.Path().c_str(), c.button, c.capacity);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.buffer, c.buffer);
        EXPECT_EQ(outcome.title, "ﾌｫﾙﾀﾞを選択して下さい");
        EXPECT_EQ(outcome.owner, launcher_.GetSafeHwnd());
    }
}

// A folder changed and not read since (here: a subfolder made in it more than
// two seconds after it was last read) must not keep the picker from opening
// inside it.
TEST_F(FolderBrowser, OpensInsideAFolderChangedSinceItWasLastRead) {
    ScratchFolder parent("changed");
    // 2300 ms puts the subfolder's creation more than two seconds after the parent folder was
    // made.
    Sleep(2300);
    const std::string start = parent / "inner";
    ASSERT_TRUE(CreateDirectoryA(start.c_str(), nullptr));
    Outcome outcome = Browse(launcher_.GetSafeHwnd(), start.c_str(), IDOK, MAX_PATH);
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.buffer, start);
}

TEST_F(FolderBrowser, DataPathButtonOpensAtTheCurrentDataFolder) {
    HWND settings = nullptr;
    DialogScript script;
    script.OnTitled("ミルネアメイン設定",
                    [&](HWND dialog) {
                        settings = dialog;
                        ClickButton(dialog, IDC_SET_DATA_PATH);
                        // Posted rather than clicked through ClickButton, which would wait inside
                        // the nested picker loop. Here the step returns first, and a later tick
                        // matches the picker as the next step.
                        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_BROWSE_DATA_PATH, BN_CLICKED),
                                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_BROWSE_DATA_PATH)));
                    })
        .On(IsPicker,
            [&](HWND picker) {
                EXPECT_EQ(GetWindow(picker, GW_OWNER), settings);
                PostMessageA(picker, WM_COMMAND, IDOK, 0);
            })
        .OnTitled("ミルネアメイン設定", [&](HWND dialog) {
            // The caption matches again once the picker has closed. The edit must now hold the
            // folder the picker opened at and returned on OK, which is the fixture's userFolder_.
            EXPECT_EQ(ControlText(dialog, IDC_NEW_DATA_PATH), userFolder_);
            ClickButton(dialog, IDCANCEL);
        });
    script.Start();
    EXPECT_EQ(MainSettingsDialog().Run(&Host()), 2);
    EXPECT_TRUE(script.Finished());
}
