// The user data group of the main settings dialog: the password change and
// the move of the data folder, with every refusal leaving the account and
// the files as they were.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dialog_script.h"
#include "dialogs/data_folder_move.h"
#include "dialogs/main_settings_dialog.h"
#include "resources/settings_ids.h"
#include "settings_fixture.h"
#include "window_finder.h"

namespace {

const char kTitle[] = "ミルネアメイン設定";
// Texts of the message boxes the dialog is expected to show, compared whole against the boxes the
// script captured.
const char kWrongPassword[] = "パスワードが間違えています。";
const char kConfirmationDiffers[] = "新しいパスワードが、確認用のパスワードと一致しません。";
const char kPathUnusable[] = "新しいユーザーパスは、存在しないかまたはアクセス権がありません。";
const char kToolWindowOpen[] =
    "ウィンドウが開いているツールがあります。\nツールウィンドウを全て閉じてからやり直して下さい。";
const char kUserDataExists[] =
    "新しいユーザーパスには、既にユーザーデータが存在しました。\n"
    "現在のデータを移動せずに、既存のユーザーデータをそのまま使用します。";
const char kPathInsideCurrent[] =
    "新しいユーザーパスが、現在のユーザーデータフォルダと同じか、その中にあります。\n"
    "別のフォルダを選択して下さい。";
const char kPathOccupied[] =
    "新しいユーザーパスには、ユーザーデータではない同じ名前のファイルまたはフォルダがあります。\n"
    "別のフォルダを選択して下さい。";

// Field order matters: the refusal table fills it positionally as current password, password box,
// new, confirmation, path box, path. By default the correct current password is typed and both
// boxes stay unticked.
struct Entries {
    std::string current = kPassword;
    bool setPassword = false;
    std::string newPassword;
    std::string confirmPassword;
    bool setDataPath = false;
    std::string dataPath;
};

// Types the entries and ticks the boxes as the user would, then presses OK.
void EnterAndConfirm(HWND dialog, const Entries& entries) {
    // Foreground first, so that clicks and typing land in the dialog.
    SetForegroundWindow(dialog);
    SetControlText(dialog, IDC_CURRENT_PASSWORD, entries.current);
    // The boxes are ticked before their fields are typed in, and the fields are filled even when a
    // box stays unticked; WithBothBoxesOffNoPasswordIsAsked relies on this to show that unticked
    // entries are ignored.
    if (entries.setPassword) ClickButton(dialog, IDC_SET_PASSWORD);
    SetControlText(dialog, IDC_NEW_PASSWORD, entries.newPassword);
    SetControlText(dialog, IDC_CONFIRM_PASSWORD, entries.confirmPassword);
    if (entries.setDataPath) ClickButton(dialog, IDC_SET_DATA_PATH);
    SetControlText(dialog, IDC_NEW_DATA_PATH, entries.dataPath);
    ClickButton(dialog, IDOK);
}

class UserData : public SettingsTest {
protected:
    void SetUp() override {
        // Adds a setting and a nested holiday file, then snapshots the settings file, so
        // ExpectDataUntouched compares against data that includes both.
        SettingsTest::SetUp();
        WriteMain("WallPaper", "3");
        ASSERT_TRUE(WriteFileBytes(userFolder_ + "\\holiday\\holiday_2010.dat", "01_01\r\n"));
        ASSERT_TRUE(ReadFileBytes(SettingsFile(), &settingsBefore_));
    }
    int Run(DialogScript& script) {
        script.Start();
        int result = MainSettingsDialog().Run(&Host());
        EXPECT_TRUE(script.Finished());
        return result;
    }
    // The user's data, where it started, exactly as it was.
    void ExpectDataUntouched() {
        // The data folder is compared as a string, so it must still be exactly the folder the user
        // started in.
        EXPECT_STREQ(Host().DataFolder().c_str(), userFolder_.c_str());
        std::string settings, holidays;
        EXPECT_TRUE(ReadFileBytes(SettingsFile(), &settings));
        EXPECT_EQ(settings, settingsBefore_);
        EXPECT_TRUE(ReadFileBytes(userFolder_ + "\\holiday\\holiday_2010.dat", &holidays));
        EXPECT_EQ(holidays, "01_01\r\n");
    }

    // Parent folder chosen as the move destination in the tests that succeed.
    ScratchFolder target_{"target"};
    std::string settingsBefore_;
};

struct Refusal {
    const char* name;
    // The builder gets the target, the current user folder and the data root, because some
    // refusals point at the current folder or its parent rather than at the target.
    std::function<Entries(const std::string& target, const std::string& userFolder, const std::string& root)> entries;
    const char* message;
    int focus;  // 0: not moved
    // Optional step run before the dialog opens, to put a file, folder or tool window in place.
    std::function<void(ToolHost&, const std::string& target)> prepare = nullptr;
};

// The "onto the data folder" case chooses the data root, so the destination becomes the root plus
// the user name, following the rule DataFolderPlan checks.
const Refusal kRefusals[] = {
    {"wrong current password", [](auto& t, auto&, auto&) { return Entries{"wrong", false, "", "", true, t}; },
     kWrongPassword, IDC_CURRENT_PASSWORD},
    {"current password differs in case",
     [](auto& t, auto&, auto&) { return Entries{"SECRET", true, "a", "a", false, t}; }, kWrongPassword,
     IDC_CURRENT_PASSWORD},
    {"confirmation differs", [](auto& t, auto&, auto&) { return Entries{kPassword, true, "new", "New", true, t}; },
     kConfirmationDiffers, IDC_NEW_PASSWORD},
    {"missing folder",
     [](auto& t, auto&, auto&) { return Entries{kPassword, true, "new", "new", true, t + "\\absent"}; },
     kPathUnusable, IDC_NEW_DATA_PATH},
    {"empty folder path", [](auto&, auto&, auto&) { return Entries{kPassword, true, "new", "new", true, ""}; },
     kPathUnusable, IDC_NEW_DATA_PATH},
    {"a file in place of the folder",
     [](auto& t, auto&, auto&) { return Entries{kPassword, true, "new", "new", true, t + "\\file.txt"}; },
     kPathUnusable, IDC_NEW_DATA_PATH,
     [](ToolHost&, const std::string& t) { WriteFileBytes(t + "\\file.txt", "x"); }},
    {"into the data folder itself",
     [](auto&, auto& user, auto&) { return Entries{kPassword, true, "new", "new", true, user}; },
     kPathInsideCurrent, IDC_NEW_DATA_PATH},
    {"onto the data folder (its own parent chosen)",
     [](auto&, auto&, auto& root) { return Entries{kPassword, true, "new", "new", true, root + "\\"}; },
     kPathInsideCurrent, IDC_NEW_DATA_PATH},
    {"a folder of that name without user data",
     [](auto& t, auto&, auto&) { return Entries{kPassword, true, "new", "new", true, t}; }, kPathOccupied,
     IDC_NEW_DATA_PATH,
     [](ToolHost&, const std::string& t) { CreateDirectoryA((t + "\\" + kUser).c_str(), nullptr); }},
    {"a tool window open",
     [](auto& t, auto&, auto&) { return Entries{kPassword, true, "new", "new", true, t}; }, kToolWindowOpen, 0,
     [](ToolHost& host, const std::string&) { host.Stack().MoveToFront(20); }},
    {"a tool window open and user data at the new place",
     [](auto& t, auto&, auto&) { return Entries{kPassword, true, "new", "new", true, t}; }, kToolWindowOpen, 0,
     [](ToolHost& host, const std::string& t) {
         host.Stack().MoveToFront(20);
         // Both a tool window and user data at the new place are present; the expected box is the
         // tool-window one, so that check comes first.
         CreateDirectoryA((t + "\\" + kUser).c_str(), nullptr);
         WriteFileBytes(t + "\\" + kUser + "\\Almanook.ini", "[Main]\r\n");
     }},
};

}  // namespace

TEST_F(UserData, EveryRefusalKeepsTheDialogOpenAndChangesNothing) {
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.name);
        // A fresh target for each case, so what one prepare step created cannot affect the next
        // case.
        ScratchFolder target("target");
        if (refusal.prepare) refusal.prepare(Host(), target.Path());
        Entries entries = refusal.entries(target.Path(), userFolder_, dataRoot_.Path());
        int focusAfter = -1;
        std::string pathAfter;

        DialogScript script;
        // The dialog must still be there after the error box is answered; the second handler reads
        // focus and path from it, then cancels.
        script.OnTitled(kTitle, [&](HWND dialog) { EnterAndConfirm(dialog, entries); })
            .Answer()
            .OnTitled(kTitle, [&](HWND dialog) {
                focusAfter = FocusedControlId(dialog);
                pathAfter = ControlText(dialog, IDC_NEW_DATA_PATH);
                ClickButton(dialog, IDCANCEL);
            });
        EXPECT_EQ(Run(script), 2);
        // Exactly one box, with the settings caption, the case's text and an error icon.
        EXPECT_EQ(script.Boxes(), (std::vector<SeenBox>{{kSettingsCaptionText, refusal.message, "error"}}));
        // A focus of 0 means focus is not checked for that case.
        if (refusal.focus) {
            EXPECT_EQ(focusAfter, refusal.focus);
        }
        EXPECT_EQ(pathAfter, entries.dataPath) << "the entries stay as the user left them";
        EXPECT_STREQ(Host().Password().c_str(), kPassword);
        ExpectDataUntouched();
        // Empties the window stack so that a tool window from one case does not refuse the next.
        Host().Stack().Clear();
    }
}

TEST_F(UserData, WithBothBoxesOffNoPasswordIsAsked) {
    DialogScript script;
    // A wrong current password and a path to a drive that is not used must both be ignored while
    // neither box is ticked.
    script.OnTitled(kTitle, [&](HWND dialog) { EnterAndConfirm(dialog, Entries{"wrong", false, "x", "y", false, "Q:\\"}); });
    EXPECT_EQ(Run(script), 1);
    EXPECT_TRUE(script.Boxes().empty());
    EXPECT_STREQ(Host().Password().c_str(), kPassword);
    EXPECT_STREQ(Host().DataFolder().c_str(), userFolder_.c_str());
}

TEST_F(UserData, EmptyNewPasswordIsAllowedAndTakesEffectAtOnce) {
    // The text is captured before the change to check that a pointer already handed to a tool
    // still reads the old password afterwards.
    const char* seen = Host().GetUserInfo(kUserInfoPassword);
    DialogScript script;
    script.OnTitled(kTitle, [&](HWND dialog) { EnterAndConfirm(dialog, Entries{kPassword, true, "", "", false, ""}); });
    EXPECT_EQ(Run(script), 1);
    EXPECT_STREQ(Host().Password().c_str(), "");
    EXPECT_STREQ(seen, kPassword) << "a text a tool was given stays readable";
    // Logging in with an empty password must succeed, returning 1.
    EXPECT_EQ(LogInAgain(""), 1);
}

TEST_F(UserData, MoveTakesTheDataAlongAndTheNextLoginFindsIt) {
    const std::string destination = target_ / kUser;
    // Captured before the move; after it, this pointer must still show the old folder.
    const char* folderSeenByTools = Host().GetUserInfo(kUserInfoDataFolder);
    DialogScript script;
    script.OnTitled(kTitle, [&](HWND dialog) {
        // The trailing backslash must not change the destination, which is target_ plus the user
        // name.
        EnterAndConfirm(dialog, Entries{kPassword, true, "new-pw", "new-pw", true, target_.Path() + "\\"});
    });
    EXPECT_EQ(Run(script), 1);
    EXPECT_TRUE(script.Boxes().empty());

    EXPECT_STREQ(Host().DataFolder().c_str(), destination.c_str());
    EXPECT_STREQ(folderSeenByTools, userFolder_.c_str());
    // The old folder must be gone, not left behind as a copy.
    EXPECT_FALSE(FolderExists(userFolder_)) << "moved, not copied";
    std::string holidays;
    EXPECT_TRUE(ReadFileBytes(destination + "\\holiday\\holiday_2010.dat", &holidays));
    EXPECT_EQ(holidays, "01_01\r\n");
    // The rest of OK wrote into the moved settings file.
    char written[32] = "";
    // Plugin05 reads -1 from the moved file, showing that the rest of OK wrote into the new place.
    GetPrivateProfileStringA("Main", "Plugin05", "missing", written, sizeof written, (destination + "\\Almanook.ini").c_str());
    EXPECT_STREQ(written, "-1");

    // The new password and the moved folder are both in effect at the next login.
    EXPECT_EQ(LogInAgain("new-pw"), 1);
    EXPECT_STREQ(Host().DataFolder().c_str(), destination.c_str());
}

TEST_F(UserData, ExistingUserDataAtTheNewPlaceIsUsedAsItIs) {
    const std::string destination = target_ / kUser;
    ASSERT_TRUE(CreateDirectoryA(destination.c_str(), nullptr));
    ASSERT_TRUE(WriteFileBytes(destination + "\\Almanook.ini", "[Main]\r\nWallPaper=9\r\n"));

    DialogScript script;
    script.OnTitled(kTitle, [&](HWND dialog) {
        EnterAndConfirm(dialog, Entries{kPassword, false, "", "", true, target_.Path()});
    }).Answer();
    EXPECT_EQ(Run(script), 1);
    EXPECT_EQ(script.Boxes(), (std::vector<SeenBox>{{kSettingsCaptionText, kUserDataExists, "information"}}));
    EXPECT_STREQ(Host().DataFolder().c_str(), destination.c_str());
    std::string untouched;
    EXPECT_TRUE(ReadFileBytes(SettingsFile(), &untouched));
    // The old folder keeps its settings because the existing data is used rather than overwritten.
    EXPECT_EQ(untouched, settingsBefore_) << "the old folder keeps its data";
    char written[32] = "";
    GetPrivateProfileStringA("Main", "Plugin01", "missing", written, sizeof written, (destination + "\\Almanook.ini").c_str());
    EXPECT_STREQ(written, "-1");
}

TEST_F(UserData, BoxesEnableTheirFieldsAndKeepTheirTexts) {
    DialogScript script;
    script.OnTitled(kTitle, [](HWND dialog) {
        const int passwordFields[] = {IDC_NEW_PASSWORD_LABEL, IDC_NEW_PASSWORD, IDC_CONFIRM_PASSWORD_LABEL,
                                      IDC_CONFIRM_PASSWORD};
        const int pathFields[] = {IDC_NEW_DATA_PATH, IDC_BROWSE_DATA_PATH};
        auto expectEnabled = [&](bool password, bool path) {
            for (int id : passwordFields) EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, id)) != 0, password) << id;
            for (int id : pathFields) EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, id)) != 0, path) << id;
            // The current-password field stays enabled in every state.
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_CURRENT_PASSWORD)));
        };
        expectEnabled(false, false);
        EXPECT_EQ(ControlText(dialog, IDC_NEW_DATA_PATH), "");
        EXPECT_TRUE(GetWindowLongA(GetDlgItem(dialog, IDC_CURRENT_PASSWORD), GWL_STYLE) & ES_PASSWORD);
        ClickButton(dialog, IDC_SET_PASSWORD);
        expectEnabled(true, false);
        SetControlText(dialog, IDC_NEW_PASSWORD, "kept");
        ClickButton(dialog, IDC_SET_DATA_PATH);
        expectEnabled(true, true);
        // Unticking disables the password fields but leaves what was typed in them, checked next.
        ClickButton(dialog, IDC_SET_PASSWORD);
        expectEnabled(false, true);
        EXPECT_EQ(ControlText(dialog, IDC_NEW_PASSWORD), "kept");
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(Run(script), 2);
}

TEST(DataFolderPlan, DestinationIsTheChosenFolderPlusTheUserName) {
    ScratchFolder current("current");
    ScratchFolder chosen("chosen");
    std::string upper = current.Path();
    // Upper-casing the current path checks that the inside-current test ignores letter case.
    for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    // A name that makes the destination one character longer than allowed.
    const std::string longName(kMaxDataFolderLength - chosen.Path().size(), 'n');
    struct Case {
        std::string chosen;
        std::string user;
        DataFolderTarget target;
        std::string destination;
    };
    // A trailing backslash and a drive root give no doubled separator; "." and an empty path are
    // unusable and leave the destination empty.
    const Case cases[] = {
        {chosen.Path(), "u", DataFolderTarget::Movable, chosen.Path() + "\\u"},
        {chosen.Path() + "\\", "u", DataFolderTarget::Movable, chosen.Path() + "\\u"},
        {"C:\\", "u", DataFolderTarget::Movable, "C:\\u"},
        {upper, "u", DataFolderTarget::InsideCurrent, upper + "\\u"},
        {chosen.Path(), longName.substr(1), DataFolderTarget::Movable, chosen.Path() + "\\" + longName.substr(1)},
        {chosen.Path(), longName, DataFolderTarget::TooLong, chosen.Path() + "\\" + longName},
        {".", "u", DataFolderTarget::Unusable, ""},
        {"", "u", DataFolderTarget::Unusable, ""},
    };
    for (const Case& c : cases) {
        DataFolderPlan plan = PlanDataFolderMove(AnsiString(current.Path().c_str()), AnsiString(c.chosen.c_str()),
                                                 AnsiString(c.user.c_str()));
        EXPECT_EQ(plan.target, c.target) << c.chosen << " " << c.user.size();
        EXPECT_EQ(std::string(plan.destination.c_str()), c.destination) << c.chosen;
    }
}

TEST(DataFolderPlan, CutAtCharacterNeverSplitsADoubleByteCharacter) {
    // Limits count bytes: あ takes two bytes, so 3 would split it and it is dropped, while 4 keeps
    // it whole. A limit past the end returns the text unchanged.
    EXPECT_STREQ(CutAtCharacter("abあい", 3).c_str(), "ab");
    EXPECT_STREQ(CutAtCharacter("abあい", 4).c_str(), "abあ");
    EXPECT_STREQ(CutAtCharacter("abc", 10).c_str(), "abc");
}

TEST(DataFolderMove, ReportsWhetherTheDataArrived) {
    ScratchFolder root("moves");
    const std::string from = root / "user";
    ASSERT_TRUE(CreateDirectoryA(from.c_str(), nullptr));
    ASSERT_TRUE(WriteFileBytes(from + "\\Almanook.ini", "[Main]\r\n"));

    // A destination whose parent is missing: nothing moves.
    EXPECT_EQ(MoveDataFolder(nullptr, AnsiString(from.c_str()), AnsiString((root / "absent\\user").c_str())),
              DataMoveResult::NotMoved);
    // A failed move leaves the source where it was.
    EXPECT_TRUE(FileExists(from + "\\Almanook.ini"));

    EXPECT_EQ(MoveDataFolder(nullptr, AnsiString(from.c_str()), AnsiString((root / "moved").c_str())),
              DataMoveResult::Moved);
    EXPECT_TRUE(FileExists(root / "moved\\Almanook.ini"));
    // A successful move removes the source rather than copying it.
    EXPECT_FALSE(FolderExists(from));
}

TEST_F(UserData, ToolThreadsReadTheUserStringsWhileTheyAreReplaced) {
    struct Reader {
        ToolHostObject* host;
        std::string folder;
        // Atomics, because the reader thread and the test thread both touch these fields without a
        // lock.
        std::atomic<bool> stop{false};
        std::atomic<int> reads{0};
        std::atomic<int> bad{0};
        static DWORD WINAPI Run(void* param) {
            auto* self = static_cast<Reader*>(param);
            while (!self->stop) {
                for (int32_t which : {kUserInfoPassword, kUserInfoDataFolder}) {
                    // Reads through the contract's table as a tool would, from a thread other than
                    // the one replacing the values.
                    const char* text = self->host->table->GetUserInfo(self->host, which, 0);
                    // Every value ever set: the first password, "p-..." or the data folder and a number.
                    const bool known = text && (std::strcmp(text, kPassword) == 0 || std::strncmp(text, "p-", 2) == 0 ||
                                                std::strncmp(text, self->folder.c_str(), self->folder.size()) == 0);
                    if (!known) ++self->bad;
                }
                ++self->reads;
            }
            return 0;
        }
    } reader{Host().Contract(), userFolder_};
    HANDLE thread = CreateThread(nullptr, 0, Reader::Run, &reader, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    while (reader.reads == 0) Sleep(1);
    for (int i = 0; i < 2000; ++i) {
        // Password lengths cycle through 0 to 49 extra characters, so each replacement can need a
        // different buffer size.
        Host().SetPassword(("p-" + std::to_string(i) + std::string(static_cast<size_t>(i % 50), 'x')).c_str());
        Host().SetDataFolder((userFolder_ + std::to_string(i)).c_str());
    }
    reader.stop = true;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_GT(reader.reads.load(), 1);
    EXPECT_EQ(reader.bad.load(), 0);
    // The last pass has i = 1999, and 1999 % 50 = 49, hence 49 x's.
    EXPECT_STREQ(Host().Password().c_str(), ("p-1999" + std::string(49, 'x')).c_str());
    // Points the host at the original user folder again, since the loop left it at a numbered one.
    Host().SetDataFolder(userFolder_.c_str());
}
