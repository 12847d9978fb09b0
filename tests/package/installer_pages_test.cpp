// The installer's and the uninstaller's pages, clicked through as a user
// does: the welcome and finish pages with the program's own picture, the
// upgrade named with the installed version, the question before user data
// is deleted, the uninstaller's account of what it kept and where, the
// warning while the program runs, and full-width katakana in every text.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "installation.h"
#include "installer_fixture.h"
#include "installer_pages.h"
#include "scratch_folder.h"
#include "window_finder.h"

namespace {
// The picture drawn for the welcome and finish pages.
std::string ArtPath() { return HostPathVariable("ALMANOOK_INSTALLER_ART"); }

// The page shows the picture pixel for pixel: the control has its size and
// the screen under it holds its colours.
void ExpectArtShown(const PageView& page, const char* where) {
    // The expected pixels come from the BMP that ALMANOOK_INSTALLER_ART names. A failed ASSERT
    // inside this void helper returns only from the helper, so the calling test goes on with its
    // next step.
    Picture art;
    ASSERT_TRUE(LoadBitmapFile(ArtPath(), &art)) << ArtPath();
    HWND picture = page.Picture();
    ASSERT_TRUE(picture) << where << " shows no picture";
    RECT box;
    GetClientRect(picture, &box);
    // A client rectangle starts at (0, 0), so right and bottom are the control's width and height.
    // A stretched or cropped picture fails here, before any pixel is compared.
    ASSERT_EQ(box.right, art.width) << where;
    ASSERT_EQ(box.bottom, art.height) << where;
    // Turns both corners from the control's client coordinates into screen coordinates, because
    // CaptureScreen takes a screen area. A RECT's two coordinate pairs are read as two POINTs.
    MapWindowPoints(picture, nullptr, reinterpret_cast<POINT*>(&box), 2);
    // A busy machine may draw the page a little later.
    int differing = 0;
    // Holds the first differing pixel in row order. The test differing++ == 0 is true only for the
    // first mismatch, so later mismatches add to the count but leave first where it is.
    POINT first = {};
    const DWORD start = GetTickCount();
    // Captures and compares again every 100 ms until every pixel matches or about 5 seconds have
    // passed. The unsigned subtraction of tick counts stays correct even when GetTickCount wraps.
    do {
        Picture shown = CaptureScreen(box);
        differing = 0;
        for (int y = 0; y < art.height; ++y)
            for (int x = 0; x < art.width; ++x)
                if (shown.At(x, y) != art.At(x, y) && differing++ == 0) first = {x, y};
        if (differing == 0) return;
        Sleep(100);
    } while (GetTickCount() - start < 5000);
    // Reports the count from the last pass only, for example "the finish page: 3 pixels unlike the
    // program's picture, the first at (12, 40)".
    ADD_FAILURE() << where << ": " << differing << " pixels unlike the program's picture, the first at (" << first.x
                  << ", " << first.y << ")";
}

// Looks at every text the run remembered, from pages and from message boxes. An empty list fails,
// because the loop below would otherwise pass with nothing checked.
void ExpectFullWidthKatakana(const WizardRun& run, const char* what) {
    ASSERT_FALSE(run.SeenTexts().empty());
    for (const std::wstring& text : run.SeenTexts())
        EXPECT_FALSE(HasHalfWidthKatakana(text)) << what << ": half-width katakana in \"" << Narrow(text) << "\"";
}

// These recognise a page by one of its standard controls rather than by its wording.
bool IsFolderPage(const PageView& page) { return page.Has(kFolderEdit); }
bool IsOptionsPage(const PageView& page) { return page.Has(kComponentTree); }
bool IsProgressPage(const PageView& page) { return page.Has(kDetailsList); }

// Cancels from a page: the pages ask whether to stop, and stopping is
// answered with Yes.
void CancelThePages(WizardRun& run) {
    // Press waits until Cancel is enabled. The confirmation then arrives as a message box, and its
    // text must ask whether to stop.
    ASSERT_TRUE(run.Press(kCancelButton));
    std::string question;
    HWND box = run.WaitForMessageBox(&question);
    ASSERT_TRUE(box) << "cancelling asked nothing";
    EXPECT_NE(question.find("中止しますか"), std::string::npos) << question;
    // Posting a WM_COMMAND with IDYES and BN_CLICKED acts as a click on Yes. Because it is posted,
    // the test does not wait for the other process to handle it.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
    // Only -1, a failed wait, fails this check. Any exit code passes, since a cancelled run's code
    // is not checked.
    EXPECT_NE(run.WaitForExit(), -1);
}
}  // namespace

TEST_F(Installer, NewInstallationPagesWelcomeFolderOptionsAndFinishWithTheProgramsPicture) {
    WizardRun setup(Quoted(InstallerPath()));
    ASSERT_TRUE(setup.Started());
    PageView page;

    // ASSERT stops the test when a page never comes, because every later step presses buttons on
    // that page.
    ASSERT_TRUE(setup.WaitForPage("the welcome page", [](const PageView& p) { return p.Shows("ようこそ"); }, &page));
    setup.SavePicture("setup-1-welcome");
    // PACKAGE_VERSION is a string literal, so it joins the Japanese text at compile time. The
    // expected sentence therefore carries the built version.
    EXPECT_TRUE(page.Shows("Almanook " PACKAGE_VERSION " をこのコンピュータにインストールします。")) << page.text;
    ExpectArtShown(page, "the welcome page");

    ASSERT_TRUE(setup.Press(kNextButton));
    ASSERT_TRUE(setup.WaitForPage("the folder page", IsFolderPage, &page));
    setup.SavePicture("setup-2-folder");
    // The folder edit's proposed folder must equal the fixture's folder_. The comparison ignores
    // case, as Windows paths do.
    EXPECT_STRCASEEQ(WindowText(page.Control(kFolderEdit)).c_str(), folder_.c_str());

    ASSERT_TRUE(setup.Press(kNextButton));
    ASSERT_TRUE(setup.WaitForPage("the options page", IsOptionsPage, &page));
    setup.SavePicture("setup-3-options");
    EXPECT_EQ(setup.ButtonText(kNextButton), "インストール(&I)");

    ASSERT_TRUE(setup.Press(kNextButton));
    ASSERT_TRUE(setup.WaitForPage("the finish page", [](const PageView& p) { return p.Shows("インストールの完了"); },
                                  &page));
    setup.SavePicture("setup-4-finish");
    EXPECT_TRUE(page.Shows("Almanook " PACKAGE_VERSION " をインストールしました。")) << page.text;
    ExpectArtShown(page, "the finish page");
    // The start check box is unchecked before Finish, so that pressing Finish starts no program.
    HWND start = page.CheckBox("Almanook を起動する(&R)");
    ASSERT_TRUE(start) << page.text;
    SendMessageA(start, BM_SETCHECK, BST_UNCHECKED, 0);

    ASSERT_TRUE(setup.Press(kNextButton));
    EXPECT_EQ(setup.WaitForExit(), 0);
    EXPECT_TRUE(FileExists(In("Almanook.exe")));
    // Runs last, so it covers the texts of every page and box seen during the run.
    ExpectFullWidthKatakana(setup, "setup");
}

// Setup over an installed copy says so on its welcome page, with the
// installed version where it is known (from the uninstall entry, else from
// the program file), and goes into that copy's folder without asking.
TEST_F(Installer, SetupOverAnInstalledCopySaysItUpgradesAndFromWhichVersion) {
    // A silent install first makes the copy to upgrade over. Its program bytes are kept so the
    // file can be restored after the cases overwrite it.
    ASSERT_EQ(RunInstaller(""), 0);
    const std::string program = Bytes(In("Almanook.exe"));
    struct VersionCase {
        const char* entryVersion;  // null: the entry holds none
        bool programReadable;
        std::string says;
    };
    // Five cases: the entry's version is older, equal, newer, or absent. For the absent entry with
    // a readable program, the version comes from the installed program itself, equal to the
    // package, so the page says reinstall. For an absent entry with an unreadable program, no
    // version is named.
    const VersionCase cases[] = {
        {"6.0.2", true, "インストールされている Almanook 6.0.2 を " PACKAGE_VERSION " に更新します。"},
        {PACKAGE_VERSION, true, "インストールされている Almanook " PACKAGE_VERSION " を入れ直します。"},
        {"99.0.0", true, "インストールされている Almanook 99.0.0 を、それより古い " PACKAGE_VERSION " で置き換えます。"},
        {nullptr, true, "インストールされている Almanook " PACKAGE_VERSION " を入れ直します。"},
        {nullptr, false, "インストールされている Almanook を " PACKAGE_VERSION " に更新します。"},
    };
    for (const VersionCase& version : cases) {
        SCOPED_TRACE(version.says);
        HKEY entry;
        // The uninstall entry must already exist. KEY_SET_VALUE is enough to set or delete a
        // value.
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kUninstallKey, 0, KEY_SET_VALUE, &entry), ERROR_SUCCESS);
        if (version.entryVersion)
            RegSetValueExA(entry, "DisplayVersion", 0, REG_SZ, reinterpret_cast<const BYTE*>(version.entryVersion),
                           static_cast<DWORD>(strlen(version.entryVersion) + 1));
        else
            RegDeleteValueA(entry, "DisplayVersion");
        RegCloseKey(entry);
        // For the last case the program file is replaced by bytes from which no version can be
        // read.
        ASSERT_TRUE(WriteFileBytes(In("Almanook.exe"), version.programReadable ? program : "no version here"));

        WizardRun setup(Quoted(InstallerPath()));
        PageView page;
        ASSERT_TRUE(setup.WaitForPage("the welcome page", [](const PageView& p) { return p.Shows("更新"); }, &page));
        EXPECT_TRUE(page.Shows(version.says)) << page.text;
        EXPECT_TRUE(page.Shows(folder_)) << page.text;
        EXPECT_TRUE(page.Shows("そのまま残ります")) << page.text;
        // Each case cancels, so the installation is left as it was for the next case. The
        // WizardRun ends at the loop's end.
        CancelThePages(setup);
    }

    // Restores the real program, so the final run upgrades from the installed version.
    ASSERT_TRUE(WriteFileBytes(In("Almanook.exe"), program));
    WizardRun setup(Quoted(InstallerPath()));
    PageView page;
    ASSERT_TRUE(setup.WaitForPage("the welcome page", [](const PageView& p) { return p.Shows("更新"); }, &page));
    setup.SavePicture("upgrade-1-welcome");
    ASSERT_TRUE(setup.Press(kNextButton));
    // Waits for either page, so that a folder page shows up as the plain failure below rather than
    // as a timeout.
    ASSERT_TRUE(setup.WaitForPage("the next page", [](const PageView& p) { return IsOptionsPage(p) || IsFolderPage(p); },
                                  &page));
    EXPECT_FALSE(IsFolderPage(page)) << "an upgrade asked for a folder";
    ASSERT_TRUE(setup.Press(kNextButton));
    ASSERT_TRUE(setup.WaitForPage("the finish page", [](const PageView& p) { return p.Shows("更新の完了"); }, &page));
    setup.SavePicture("upgrade-2-finish");
    EXPECT_TRUE(page.Shows("Almanook を " PACKAGE_VERSION " に更新しました。")) << page.text;
    ExpectArtShown(page, "the finish page");
    SendMessageA(page.CheckBox("Almanook を起動する(&R)"), BM_SETCHECK, BST_UNCHECKED, 0);
    ASSERT_TRUE(setup.Press(kNextButton));
    EXPECT_EQ(setup.WaitForExit(), 0);
    // The last case had deleted DisplayVersion, so this shows the upgrade wrote it again.
    EXPECT_EQ(RegistryText(kUninstallKey, "DisplayVersion"), PACKAGE_VERSION);
    ExpectFullWidthKatakana(setup, "setup over an installed copy");
}

// With the user data chosen, the uninstaller lists what it will delete and
// what it keeps, and deletes nothing until the user agrees; its finish page
// names what it kept and where.
TEST_F(Installer, UninstallerAsksBeforeDeletingUserDataAndSaysWhatItKept) {
    ASSERT_EQ(RunInstaller(""), 0);
    // removable lies directly in the documents "Almanook" folder. outside lies in another
    // documents folder, so it is kept.
    const std::string removable = DocumentsDataRoot() + "\\taro";
    const std::string outside = Documents() + "\\MyData\\hanako";
    AddUser("taro", removable, true);
    AddUser("hanako", outside, true);
    // More users than the question lists: the rest are counted.
    std::vector<std::string> more;
    // Adds user01 to user09 in the same root, giving 11 users with 10 removable folders. That is
    // more than the question lists, so it ends the list with a count ("ほか").
    for (int number = 1; number <= 9; ++number) {
        std::string name = "user0" + std::to_string(number);
        more.push_back(DocumentsDataRoot() + "\\" + name);
        AddUser(name, more.back(), true);
    }
    ScratchFolder copy("uninstaller");
    // The uninstaller runs from the scratch copy, and /REMOVEUSERDATA=1 chooses the user data for
    // removal.
    WizardRun uninstall(UninstallerCommandLine(folder_, "/REMOVEUSERDATA=1", copy.Path()));
    ASSERT_TRUE(uninstall.Started());
    PageView page;

    ASSERT_TRUE(uninstall.WaitForPage("the welcome page",
                                      [](const PageView& p) { return p.Shows("Almanook のアンインストール"); }, &page));
    uninstall.SavePicture("uninstall-1-welcome");
    EXPECT_TRUE(page.Shows(folder_)) << page.text;
    ExpectArtShown(page, "the welcome page");

    ASSERT_TRUE(uninstall.Press(kNextButton));
    ASSERT_TRUE(uninstall.WaitForPage("the options page", IsOptionsPage, &page));
    uninstall.SavePicture("uninstall-2-options");
    EXPECT_EQ(uninstall.ButtonText(kNextButton), "削除(&U)");

    // The question lists both; answered No, the page stays and nothing goes.
    ASSERT_TRUE(uninstall.Press(kNextButton));
    std::string question;
    HWND box = uninstall.WaitForMessageBox(&question);
    ASSERT_TRUE(box) << "the user data would go without a question";
    uninstall.SavePicture("uninstall-3-question");
    EXPECT_NE(question.find("削除してよろしいですか"), std::string::npos) << question;
    EXPECT_NE(question.find(In("user.ini")), std::string::npos) << question;
    // The removable folder must come before the "kept" heading and the outside folder after it, so
    // the question separates what goes from what stays.
    EXPECT_LT(question.find(removable), question.find("残します")) << question;
    EXPECT_GT(question.find(outside), question.find("残します")) << question;
    EXPECT_NE(question.find("ドキュメントの「Almanook」フォルダの外にあります"), std::string::npos) << question;
    EXPECT_NE(question.find("・ほか "), std::string::npos) << question;
    EXPECT_EQ(question.substr(question.size() - std::string("削除してよろしいですか？").size()), "削除してよろしいですか？")
        << question;
    // Answering No must leave the wizard on the options page with nothing deleted.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
    ASSERT_TRUE(uninstall.WaitForPage("the options page again", IsOptionsPage, &page));
    // Half a second gives a deletion that started anyway time to show before the checks below.
    Sleep(500);
    EXPECT_TRUE(FolderExists(removable));
    EXPECT_TRUE(FileExists(In("user.ini")));
    EXPECT_TRUE(FileExists(In("Almanook.exe")));

    // Answered Yes, it goes on.
    ASSERT_TRUE(uninstall.Press(kNextButton));
    // The question's text is not needed a second time, so no text pointer is passed.
    box = uninstall.WaitForMessageBox(nullptr);
    ASSERT_TRUE(box);
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
    ASSERT_TRUE(uninstall.WaitForPage("the progress page", IsProgressPage, &page));
    uninstall.SavePicture("uninstall-4-progress");
    // Press waits until the button is enabled, that is, until the removal on the progress page has
    // finished.
    ASSERT_TRUE(uninstall.Press(kNextButton));
    ASSERT_TRUE(uninstall.WaitForPage("the finish page", [](const PageView& p) { return p.Shows("アンインストールの完了"); },
                                      &page));
    uninstall.SavePicture("uninstall-5-finish");
    EXPECT_TRUE(page.Shows("次のものは残しました")) << page.text;
    EXPECT_TRUE(page.Shows("hanako のデータ: " + outside + " (ドキュメントの「Almanook」フォルダの外にあります)"))
        << page.text;
    // The deleted folder must not be named among the things kept.
    EXPECT_FALSE(page.Shows(removable)) << page.text;
    ExpectArtShown(page, "the finish page");
    ASSERT_TRUE(uninstall.Press(kNextButton));
    EXPECT_EQ(uninstall.WaitForExit(), 0);

    EXPECT_FALSE(FolderExists(removable));
    // All nine extra folders are gone, even though the question listed only some of them.
    for (const std::string& folder : more) EXPECT_FALSE(FolderExists(folder)) << folder;
    EXPECT_TRUE(FolderExists(outside));
    EXPECT_FALSE(FileExists(In("user.ini")));
    ExpectFullWidthKatakana(uninstall, "the uninstaller");
}

// Without the user data chosen nothing is asked, and the finish page names
// the user list, every data folder and the program folder holding what the
// user added.
TEST_F(Installer, UninstallerKeepingTheUserDataSaysWhereItIs) {
    ASSERT_EQ(RunInstaller(""), 0);
    AddUserDataAndPlugin();
    ScratchFolder copy("uninstaller");
    // With empty options the user data is not chosen, so Next on the options page goes straight to
    // the progress page with no question.
    WizardRun uninstall(UninstallerCommandLine(folder_, "", copy.Path()));
    PageView page;
    ASSERT_TRUE(uninstall.WaitForPage("the welcome page",
                                      [](const PageView& p) { return p.Shows("Almanook のアンインストール"); }, &page));
    ASSERT_TRUE(uninstall.Press(kNextButton));
    ASSERT_TRUE(uninstall.WaitForPage("the options page", IsOptionsPage, &page));
    ASSERT_TRUE(uninstall.Press(kNextButton));
    ASSERT_TRUE(uninstall.WaitForPage("the progress page", IsProgressPage, &page));
    ASSERT_TRUE(uninstall.Press(kNextButton));
    ASSERT_TRUE(uninstall.WaitForPage("the finish page", [](const PageView& p) { return p.Shows("アンインストールの完了"); },
                                      &page));
    uninstall.SavePicture("uninstall-kept-finish");
    // The first three lines are std::string through operator+. The fourth is wrapped in
    // std::string so the braced list deduces a single element type.
    for (const std::string& line : {"・ユーザー情報: " + In("user.ini"),
                                    "・taro のデータ: " + DocumentsDataRoot() + "\\taro",
                                    "・プログラムのフォルダ (追加したプラグインなど): " + folder_,
                                    std::string("もう一度インストールすると、同じユーザー情報とデータで使えます。")})
        EXPECT_TRUE(page.Shows(line)) << line << "\n" << page.text;
    ASSERT_TRUE(uninstall.Press(kNextButton));
    EXPECT_EQ(uninstall.WaitForExit(), 0);
    // The user list stays, matching the finish page's last sentence.
    EXPECT_TRUE(FileExists(In("user.ini")));
    ExpectFullWidthKatakana(uninstall, "the uninstaller");
}

TEST_F(Installer, WarningWhileTheProgramRunsSaysHowToQuitIt) {
    ASSERT_EQ(RunInstaller(""), 0);
    RunningProgram program(folder_);
    ASSERT_TRUE(program.Started());
    ScratchFolder copy("uninstaller");
    struct RunCase {
        const char* what;
        std::string commandLine;
    };
    const RunCase runs[] = {
        {"setup", Quoted(InstallerPath())},
        {"the uninstaller", UninstallerCommandLine(folder_, "", copy.Path())},
    };
    // The program holds its mutex from before its login on.
    ASSERT_TRUE(WaitForDialogWithItems(program.Id(), 1000, 1001, kWaitMs)) << "the program showed no login dialog";
    for (const RunCase& run : runs) {
        WizardRun wizard(run.commandLine);
        std::string warning;
        // The warning comes as a message box before any page is shown.
        HWND box = wizard.WaitForMessageBox(&warning);
        ASSERT_TRUE(box) << run.what;
        // run.what starts with 's' only for "setup", which picks the picture's name.
        wizard.SavePicture(std::string("running-") + (run.what[0] == 's' ? "setup" : "uninstall"));
        EXPECT_NE(warning.find("Almanook が起動しています。"), std::string::npos) << run.what << ": " << warning;
        EXPECT_NE(warning.find("通知領域の Almanook のアイコンを右クリックし、メニューの「閉じる」を選んで"),
                  std::string::npos)
            << run.what << ": " << warning;
        // Cancel on the warning ends the run with kExitProgramRunning, the code the silent runs
        // also return while the program runs.
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        EXPECT_EQ(wizard.WaitForExit(), kExitProgramRunning) << run.what;
        ExpectFullWidthKatakana(wizard, run.what);
    }
    // The uninstaller left the installation in place, its own file included.
    EXPECT_TRUE(FileExists(In("uninstall.exe")));
}
