/*
 * Drives a LoginDialog created with a visible popup "STATIC" window as its owner, by setting
 * control text and posting IDOK, then pumping messages so the dialog can react. The fixture
 * switches the current folder to a scratch folder, so the "lastuser.mem" the tests write and check
 * lies there, and puts the old folder back in TearDown. The tests cover enabling of the login
 * button, the template and white background, placement against the owner, the remembered user
 * name, and refusals shown in an "エラー" message box.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/login_dialog.h"
#include "message_pump.h"
#include "resources/resource_ids.h"
#include "scratch_folder.h"
#include "window_finder.h"

namespace {
// A top-level owner window and a scratch current folder for "lastuser.mem".
class LoginDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved so TearDown can restore it, because the current folder belongs to the whole
        // process and later tests would otherwise run inside the scratch folder.
        GetCurrentDirectoryA(MAX_PATH, previous_);
        SetCurrentDirectoryA(folder_.Path().c_str());
        // The owner's rectangle, 500 by 400 at (100, 120), is what SitsAtTheOwnersBottomLeftCorner
        // measures the dialog against.
        owner_ = CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 100, 120, 500, 400, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_TRUE(owner_);
    }
    void TearDown() override {
        DestroyWindow(owner_);
        SetCurrentDirectoryA(previous_);
    }

    void Open(LoginDialog& dialog) {
        ASSERT_TRUE(dialog.Create(owner_));
        ShowWindow(dialog.GetSafeHwnd(), SW_SHOW);
        // Pumped so the dialog has set its initial focus and painted before any check reads them.
        PumpMessages();
    }
    HWND Item(LoginDialog& dialog, int id) { return GetDlgItem(dialog.GetSafeHwnd(), id); }
    void Type(LoginDialog& dialog, int id, const char* text) {
        SetWindowTextA(Item(dialog, id), text);  // the edit reports EN_CHANGE
        // Lets the dialog handle EN_CHANGE before the caller reads the button's state.
        PumpMessages();
    }
    void Confirm(LoginDialog& dialog) {
        // Posted, not sent, so the handler only runs at the next pump or wait; each caller pumps
        // or waits right after.
        PostMessageA(dialog.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Item(dialog, IDOK)));
    }
    std::string LastUserPath() const { return folder_ / "lastuser.mem"; }

    ScratchFolder folder_{"login"};
    char previous_[MAX_PATH] = "";
    HWND owner_ = nullptr;
};
}  // namespace

TEST_F(LoginDialogTest, LoginButtonFollowsTheUserName) {
    LoginDialog dialog(owner_);
    Open(dialog);
    HWND button = Item(dialog, IDOK);
    EXPECT_FALSE(IsWindowEnabled(button));
    EXPECT_EQ(GetFocus(), Item(dialog, IDC_LOGIN_USER));
    Type(dialog, IDC_LOGIN_USER, "t");
    EXPECT_TRUE(IsWindowEnabled(button));
    // Clearing the text disables the button again, so it tracks whether the name is empty rather
    // than whether it was ever typed in.
    Type(dialog, IDC_LOGIN_USER, "");
    EXPECT_FALSE(IsWindowEnabled(button));
    // Enter with no name does nothing.
    Confirm(dialog);
    // Gives the posted IDOK time to be handled; with an empty name the dialog must stay open and
    // write no file.
    PumpMessages(100);
    EXPECT_TRUE(IsWindow(dialog.GetSafeHwnd()));
    EXPECT_FALSE(FileExists(LastUserPath()));
}

namespace {
struct ChildSearch {
    const char* text;
    HWND found = nullptr;
};
// Returning FALSE stops the enumeration at the first child with matching text; found stays null
// when none matches.
BOOL CALLBACK FindChildByText(HWND child, LPARAM data) {
    auto* search = reinterpret_cast<ChildSearch*>(data);
    if (WindowText(child) != search->text) return TRUE;
    search->found = child;
    return FALSE;
}
}  // namespace

// Caption, style and controls of the template, and the white background.
TEST_F(LoginDialogTest, TemplateAndWhiteBackground) {
    LoginDialog dialog(owner_);
    Open(dialog);
    HWND hwnd = dialog.GetSafeHwnd();
    // WS_CAPTION is two style bits, so this passes unless both are set, meaning the dialog has no
    // full caption.
    EXPECT_NE(GetWindowLongA(hwnd, GWL_STYLE) & WS_CAPTION, static_cast<LONG>(WS_CAPTION));
    EXPECT_TRUE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    // The size in dialog units, mapped with the dialog's own font, so the pixel comparison holds
    // whatever the font.
    RECT size = {0, 0, 258, 59};
    MapDialogRect(hwnd, &size);
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);

    struct Control {
        const char* text;  // null: found by id
        int id;
        const char* windowClass;
        LONG styles;  // all of these set
    } controls[] = {
        {"ﾐﾙﾈｱのﾕｰｻﾞｰ名とﾊﾟｽﾜｰﾄﾞを入力して下さい。", -1, "Static", 0},
        {"ﾕｰｻﾞｰ名", -1, "Static", 0},
        {nullptr, IDC_LOGIN_USER, "Edit", ES_AUTOHSCROLL},
        {"ﾊﾟｽﾜｰﾄﾞ", -1, "Static", 0},
        {nullptr, IDC_LOGIN_PASSWORD, "Edit", ES_PASSWORD},
        {"ﾛｸﾞｲﾝ", IDOK, "Button", BS_DEFPUSHBUTTON},
        {"ｷｬﾝｾﾙ", IDCANCEL, "Button", 0},
    };
    for (const Control& c : controls) {
        HWND control = nullptr;
        if (c.text) {
            ChildSearch search{c.text};
            EnumChildWindows(hwnd, FindChildByText, reinterpret_cast<LPARAM>(&search));
            control = search.found;
        } else {
            control = Item(dialog, c.id);
        }
        std::string name = c.text ? c.text : std::to_string(c.id);
        ASSERT_TRUE(control) << name;
        EXPECT_EQ(GetDlgCtrlID(control), c.id) << name;
        EXPECT_STREQ(ClassName(control).c_str(), c.windowClass) << name;
        EXPECT_EQ(GetWindowLongA(control, GWL_STYLE) & c.styles, c.styles) << name;
    }
    // The first text sits at (7, 7) dialog units.
    ChildSearch prompt{controls[0].text};
    EnumChildWindows(hwnd, FindChildByText, reinterpret_cast<LPARAM>(&prompt));
    RECT at = {7, 7, 0, 0};
    MapDialogRect(hwnd, &at);
    RECT placed;
    GetWindowRect(prompt.found, &placed);
    // With a null source, MapWindowPoints turns the two screen corners of the RECT into the
    // dialog's client coordinates.
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, at.left);
    EXPECT_EQ(placed.top, at.top);

    // White under the controls and around them.
    PumpMessages(100);
    HDC dc = GetDC(hwnd);
    EXPECT_EQ(GetPixel(dc, 2, 2), RGB(255, 255, 255));
    // The bottom-right pixel inside the static's own rectangle, so the text control paints white
    // as well as the dialog.
    EXPECT_EQ(GetPixel(dc, placed.right - 1, placed.bottom - 1), RGB(255, 255, 255));  // the text's background
    ReleaseDC(hwnd, dc);
}

TEST_F(LoginDialogTest, SitsAtTheOwnersBottomLeftCorner) {
    LoginDialog dialog(owner_);
    Open(dialog);
    RECT owner, mine;
    GetWindowRect(owner_, &owner);
    GetWindowRect(dialog.GetSafeHwnd(), &mine);
    // Five pixels in from the owner's left and bottom edges: for the owner at (100, 120) sized 500
    // by 400, left is 105 and bottom 515.
    EXPECT_EQ(mine.left, owner.left + 5);
    EXPECT_EQ(mine.bottom, owner.bottom - 5);
}

TEST_F(LoginDialogTest, RemembersTheLastUserAndFocusesThePassword) {
    // Written with no line end, as the dialog is expected to store it.
    ASSERT_TRUE(WriteFileBytes(LastUserPath(), "山田"));
    LoginDialog dialog(owner_);
    Open(dialog);
    EXPECT_EQ(WindowText(Item(dialog, IDC_LOGIN_USER)), "山田");
    EXPECT_TRUE(IsWindowEnabled(Item(dialog, IDOK)));
    // With a remembered name, focus skips to the password field.
    EXPECT_EQ(GetFocus(), Item(dialog, IDC_LOGIN_PASSWORD));
    // Deleting the remembered name disables the button again.
    Type(dialog, IDC_LOGIN_USER, "");
    EXPECT_FALSE(IsWindowEnabled(Item(dialog, IDOK)));
}

TEST_F(LoginDialogTest, EmptyLastUserFileStillMovesTheFocus) {
    ASSERT_TRUE(WriteFileBytes(LastUserPath(), ""));
    LoginDialog dialog(owner_);
    Open(dialog);
    EXPECT_EQ(WindowText(Item(dialog, IDC_LOGIN_USER)), "");
    EXPECT_EQ(GetFocus(), Item(dialog, IDC_LOGIN_PASSWORD));
}

TEST_F(LoginDialogTest, ConfirmingWritesTheNameAsRawBytes) {
    LoginDialog dialog(owner_);
    Open(dialog);
    Type(dialog, IDC_LOGIN_USER, "ソフト部");
    Type(dialog, IDC_LOGIN_PASSWORD, "");
    Confirm(dialog);
    // A successful confirm ends the dialog on its own, after which GetSafeHwnd is null.
    PumpUntil([&] { return dialog.GetSafeHwnd() == nullptr; }, 2000);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    EXPECT_STREQ(dialog.userName.c_str(), "ソフト部");
    EXPECT_STREQ(dialog.password.c_str(), "");
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(LastUserPath(), &bytes));
    // The file holds exactly the name's bytes, with no terminator or line end added.
    EXPECT_EQ(bytes, "ソフト部");
}

TEST_F(LoginDialogTest, RefusalsKeepTheDialogOpenAndWriteNothing) {
    struct Case {
        const char* name;
        const char* password;
        const char* message;
    } cases[] = {
        {"taro", "*", "パスワードに「*」は設定できません！"},
        {"CON", "pw", "このユーザー名は使用できません。"},
        {"a\\b", "pw", "このユーザー名は使用できません。"},
        {"..", "pw", "このユーザー名は使用できません。"},
        {"name ", "pw", "このユーザー名は使用できません。"},
        {"[Main]", "pw", "このユーザー名は使用できません。"},
    };
    for (const Case& c : cases) {
        // Every case gets a fresh dialog, and since each is refused, no case may leave the file
        // behind for the next.
        LoginDialog dialog(owner_);
        Open(dialog);
        Type(dialog, IDC_LOGIN_USER, c.name);
        Type(dialog, IDC_LOGIN_PASSWORD, c.password);
        // Set up before Confirm so it is already waiting when the refusal box appears, and it
        // answers that box with IDOK.
        MessageBoxAnswerer answer(IDOK);
        Confirm(dialog);
        ASSERT_TRUE(answer.Wait()) << c.name;
        EXPECT_EQ(answer.Text(), c.message) << c.name;
        EXPECT_EQ(answer.Caption(), "エラー") << c.name;
        // After the box closes, pumping lets the dialog finish the command, which must leave it
        // open.
        PumpMessages(50);
        EXPECT_TRUE(IsWindow(dialog.GetSafeHwnd())) << c.name;
        EXPECT_FALSE(FileExists(LastUserPath())) << c.name;
    }
}
