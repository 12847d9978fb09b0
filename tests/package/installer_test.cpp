// The release's x86_64 installer run silently in a Wine prefix of the test's
// own: what it installs, the program started from its shortcut, an upgrade
// over an installation in use, uninstalling with and without the user data,
// where the installed and the portable copy put their users' data folders,
// and the portable zip against the installed files.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "installation.h"
#include "installer_fixture.h"
#include "scratch_folder.h"
#include "test_tool_files.h"
#include "window_finder.h"

namespace {
// A copy of the program's files in another folder, without the portable
// marker: a second installed copy, as the program sees itself.
void CopyProgramFiles(const std::string& from, const std::string& to) {
    for (const char* file : {"Almanook.exe", "KestroCtrl.dll", "Rummage.dll"})
        ASSERT_TRUE(CopyFileA((from + "\\" + file).c_str(), (to + "\\" + file).c_str(), FALSE)) << file;
}

// The user lists a data folder's record names, in order.
std::vector<std::string> RecordedUserLists(const std::string& dataFolder) {
    std::vector<std::string> lists;
    for (int number = 1; number < 100; ++number) {
        char key[8];
        wsprintfA(key, "File%02d", number);
        std::string list = IniText(dataFolder + "\\userlists.ini", "UserLists", key);
        if (list.empty()) break;
        lists.push_back(list);
    }
    return lists;
}
}  // namespace

TEST_F(Installer, InstallsTheProgramItsShortcutsAndItsUninstallEntry) {
    ASSERT_EQ(RunInstaller("/DESKTOP=1 /AUTOSTART=1"), 0);

    for (const char* file : {"Almanook.exe", "KestroCtrl.dll", "Rummage.dll"})
        EXPECT_EQ(FileVersionText(In(file)), PACKAGE_VERSION) << file;
    EXPECT_TRUE(FileExists(In("help\\index.html")));
    EXPECT_TRUE(FileExists(In("uninstall.exe")));
    // The installed copy keeps its users' data in the documents folder.
    EXPECT_FALSE(FileExists(In("portable.txt")));

    struct ShortcutCase {
        std::string link;
        std::string target;
    };
    const ShortcutCase shortcuts[] = {
        {StartMenuFolder() + "\\Almanook.lnk", In("Almanook.exe")},
        {DesktopShortcut(), In("Almanook.exe")},
        {StartupShortcut(), In("Almanook.exe")},
        {StartMenuFolder() + "\\Almanook ヘルプ.lnk", In("help\\index.html")},
    };
    for (const ShortcutCase& expected : shortcuts) {
        Shortcut shortcut = ReadShortcut(expected.link);
        ASSERT_TRUE(shortcut.read) << expected.link;
        EXPECT_STRCASEEQ(shortcut.target.c_str(), expected.target.c_str()) << expected.link;
        // The program keeps "lastuser.mem" in its current folder.
        EXPECT_STRCASEEQ(shortcut.workingFolder.c_str(), folder_.c_str()) << expected.link;
    }

    struct EntryCase {
        const char* value;
        std::string text;
    };
    const EntryCase entry[] = {
        {"DisplayName", "Almanook"},
        {"DisplayVersion", PACKAGE_VERSION},
        {"InstallLocation", folder_},
        {"DisplayIcon", In("Almanook.exe") + ",0"},
        {"UninstallString", Quoted(In("uninstall.exe"))},
        {"QuietUninstallString", Quoted(In("uninstall.exe")) + " /S"},
    };
    for (const EntryCase& expected : entry) {
        bool found = false;
        EXPECT_EQ(RegistryText(kUninstallKey, expected.value, &found), expected.text) << expected.value;
        EXPECT_TRUE(found) << expected.value;
    }
}

TEST_F(Installer, ShortcutStartsTheProgramInItsFolderAndARunningCopyBlocksChanges) {
    ASSERT_EQ(RunInstaller(""), 0);
    const std::string installedProgram = Digest(Bytes(In("Almanook.exe")));

    // Started as the shell starts a shortcut: its target, in its working
    // folder (Wine's shell gives no process handle for a started link).
    Shortcut shortcut = ReadShortcut(StartMenuFolder() + "\\Almanook.lnk");
    ASSERT_TRUE(shortcut.read);
    ASSERT_STRCASEEQ(shortcut.target.c_str(), In("Almanook.exe").c_str());
    RunningProgram program(shortcut.workingFolder);
    ASSERT_TRUE(program.Started());
    HWND login = WaitForDialogWithItems(program.Id(), 1000, 1001, kWaitMs);
    EXPECT_TRUE(login) << "the installed program showed no login dialog";

    // While it runs, neither installing over it nor uninstalling touches it.
    EXPECT_EQ(RunInstaller(""), kExitProgramRunning);
    EXPECT_EQ(RunUninstaller(folder_, ""), kExitProgramRunning);
    EXPECT_EQ(Digest(Bytes(In("Almanook.exe"))), installedProgram);
    EXPECT_TRUE(RegistryKeyExists(kUninstallKey));

    // Confirming a name writes "lastuser.mem" into the current folder: the
    // program folder, as the shortcut says.
    if (login) {
        EXPECT_TRUE(program.LogIn("taro", "secret", true));
        EXPECT_TRUE(WaitForFile(In("lastuser.mem")));
        EXPECT_EQ(Bytes(In("lastuser.mem")), "taro");
    }
}

TEST_F(Installer, UpgradeReplacesTheProgramAndKeepsAccountsDataAddedPluginsAndShortcuts) {
    ASSERT_EQ(RunInstaller("/DESKTOP=1 /AUTOSTART=1"), 0);
    const auto userFiles = AddUserDataAndPlugin();
    const auto before = Snapshot(userFiles);
    // An earlier version's program file, and the marker of a portable copy
    // unpacked into the folder before.
    ASSERT_TRUE(WriteFileBytes(In("Almanook.exe"), "older version"));
    ASSERT_TRUE(WriteFileBytes(In("portable.txt"), "portable"));

    ASSERT_EQ(RunInstaller("/DESKTOP=0"), 0);

    EXPECT_EQ(Snapshot(userFiles), before);
    EXPECT_EQ(Digest(Bytes(In("Almanook.exe"))), Digest(Bytes(PortableProgramFolder() + "\\Almanook.exe")));
    EXPECT_TRUE(FolderExists(DocumentsDataRoot() + "\\taro\\holiday"));
    EXPECT_FALSE(FileExists(In("portable.txt"))) << "the installed folder is no portable copy any more";
    // The desktop shortcut was not chosen this time; the start-up shortcut,
    // about which nothing was said, stays as the installed copy had it, and
    // so does the Start menu's.
    EXPECT_FALSE(FileExists(DesktopShortcut()));
    EXPECT_TRUE(ReadShortcut(StartupShortcut()).read);
    EXPECT_TRUE(ReadShortcut(StartMenuFolder() + "\\Almanook.lnk").read);
}

TEST_F(Installer, UninstallRemovesTheProgramAndKeepsUserData) {
    ASSERT_EQ(RunInstaller("/DESKTOP=1 /AUTOSTART=1"), 0);
    const auto userFiles = AddUserDataAndPlugin();
    const auto before = Snapshot(userFiles);

    ASSERT_EQ(RunUninstaller(folder_, ""), 0);

    for (const char* file : {"Almanook.exe", "KestroCtrl.dll", "Rummage.dll", "help\\index.html", "uninstall.exe"})
        EXPECT_FALSE(FileExists(In(file))) << file;
    EXPECT_FALSE(FolderExists(In("help")));
    EXPECT_FALSE(FolderExists(StartMenuFolder()));
    EXPECT_FALSE(FileExists(DesktopShortcut()));
    EXPECT_FALSE(FileExists(StartupShortcut()));
    EXPECT_FALSE(RegistryKeyExists(kUninstallKey));
    EXPECT_EQ(Snapshot(userFiles), before);
}

// Removing the user data deletes only folders the installed copy plainly
// made for its own users: directly inside the documents "Almanook" folder,
// named as the user, holding the user's settings, and named by no other
// copy's user list that the folder's record lists.
TEST_F(Installer, UninstallWithUserDataRemovesOnlyTheCopysOwnDataFolders) {
    ASSERT_EQ(RunInstaller(""), 0);
    ScratchFolder otherCopy("othercopy");
    const std::string otherList = otherCopy / "user.ini";
    const std::string goneList = otherCopy / "gone\\user.ini";
    enum class OtherList { None, NamesThisFolder, NamesAnotherFolder, Gone };
    struct UserCase {
        std::string name;
        std::string dataFolder;
        bool withSettings;
        OtherList other;
        bool removed;
    };
    const std::string root = DocumentsDataRoot();
    const UserCase users[] = {
        {"taro", root + "\\taro", true, OtherList::None, true},
        {"花子", root + "\\花子", true, OtherList::None, true},
        // Another copy's list named it once but no longer does, or is gone.
        {"rokuro", root + "\\rokuro", true, OtherList::NamesAnotherFolder, true},
        {"shichiro", root + "\\shichiro", true, OtherList::Gone, true},
        // Not plainly the copy's own: named otherwise, without the user's
        // settings file, outside the documents "Almanook" folder (moved, or a
        // portable copy's), or still another copy's user's folder.
        {"jiro", root + "\\shared", true, OtherList::None, false},
        {"saburo", root + "\\saburo", false, OtherList::None, false},
        {"shiro", Documents() + "\\Elsewhere\\shiro", true, OtherList::None, false},
        {"goro", root + "\\goro", true, OtherList::NamesThisFolder, false},
    };
    for (const UserCase& user : users) {
        AddUser(user.name, user.dataFolder, user.withSettings);
        if (user.other == OtherList::None) continue;
        const std::string record = user.dataFolder + "\\userlists.ini";
        WritePrivateProfileStringA("UserLists", "File01", In("user.ini").c_str(), record.c_str());
        const std::string& listed = user.other == OtherList::Gone ? goneList : otherList;
        WritePrivateProfileStringA("UserLists", "File02", listed.c_str(), record.c_str());
        if (user.other == OtherList::NamesThisFolder) {
            // The other copy spells the folder in capitals and with a
            // trailing "\": the same folder all the same.
            std::string spelled = user.dataFolder + "\\";
            CharUpperA(spelled.data());
            WritePrivateProfileStringA(user.name.c_str(), "DataPath", spelled.c_str(), otherList.c_str());
        } else if (user.other == OtherList::NamesAnotherFolder)
            WritePrivateProfileStringA(user.name.c_str(), "DataPath", (root + "\\elsewhere").c_str(),
                                       otherList.c_str());
    }
    ASSERT_TRUE(WriteFileBytes(In("lastuser.mem"), "taro"));
    ASSERT_TRUE(InstallTestTool(folder_, "memo.dll", "ToolId=20\r\n"));
    const std::string otherListBefore = Bytes(otherList);

    ASSERT_EQ(RunUninstaller(folder_, "/REMOVEUSERDATA=1"), 0);

    EXPECT_FALSE(FileExists(In("user.ini")));
    EXPECT_FALSE(FileExists(In("lastuser.mem")));
    EXPECT_FALSE(FileExists(In("Almanook.exe")));
    EXPECT_TRUE(FileExists(In("memo.dll")));
    for (const UserCase& user : users) EXPECT_EQ(FolderExists(user.dataFolder), !user.removed) << user.dataFolder;
    EXPECT_EQ(Bytes(otherList), otherListBefore);
}

// The case: the same name registered in the installed copy and in
// the portable copy, through the program's own login. Each copy's user gets
// a folder of its own, and removing the installed copy with its data leaves
// the portable copy's user able to log in.
TEST_F(Installer, PortableAndInstalledCopiesKeepTheirUsersDataApart) {
    ASSERT_EQ(RunInstaller(""), 0);
    ASSERT_TRUE(FileExists(PortableProgramFolder() + "\\portable.txt"));
    struct CopyCase {
        const char* what;
        std::string programFolder;
        std::string dataFolder;
    };
    const CopyCase copies[] = {
        {"installed", folder_, DocumentsDataRoot() + "\\taro"},
        {"portable", PortableProgramFolder(), PortableProgramFolder() + "\\UserData\\taro"},
    };
    for (const CopyCase& copy : copies) {
        RunningProgram program(copy.programFolder);
        ASSERT_TRUE(program.LogIn("taro", std::string("secret of ") + copy.what, true)) << copy.what;
        const std::string list = copy.programFolder + "\\user.ini";
        EXPECT_EQ(IniText(list, "taro", "DataPath"), copy.dataFolder) << copy.what;
        EXPECT_TRUE(FolderExists(copy.dataFolder + "\\holiday")) << copy.what;
        EXPECT_EQ(IniText(copy.dataFolder + "\\Almanook.ini", "Main", "ユーザー名"), "taro") << copy.what;
        EXPECT_EQ(RecordedUserLists(copy.dataFolder), std::vector<std::string>{list}) << copy.what;
    }
    const std::string portableList = Bytes(PortableProgramFolder() + "\\user.ini");

    ASSERT_EQ(RunUninstaller(folder_, "/REMOVEUSERDATA=1"), 0);

    EXPECT_FALSE(FolderExists(copies[0].dataFolder));
    EXPECT_TRUE(FileExists(copies[1].dataFolder + "\\Almanook.ini"));
    EXPECT_EQ(Bytes(PortableProgramFolder() + "\\user.ini"), portableList);
    RunningProgram portable(PortableProgramFolder());
    EXPECT_TRUE(portable.LogIn("taro", "secret of portable", false));
}

// Two copies that are not portable share the documents folder's data
// folders, as they always did: a user registered in both shares one folder.
// Its record names both user lists, so uninstalling one copy with its data
// keeps the folder the other copy's user still needs.
TEST_F(Installer, UninstallKeepsADataFolderAnotherCopyRegisteredToo) {
    ASSERT_EQ(RunInstaller(""), 0);
    ScratchFolder otherCopy("othercopy");
    CopyProgramFiles(PortableProgramFolder(), otherCopy.Path());
    const std::string dataFolder = DocumentsDataRoot() + "\\jiro";
    for (const std::string& programFolder : {folder_, otherCopy.Path()}) {
        RunningProgram program(programFolder);
        ASSERT_TRUE(program.LogIn("jiro", "pw", true)) << programFolder;
        EXPECT_EQ(IniText(programFolder + "\\user.ini", "jiro", "DataPath"), dataFolder) << programFolder;
    }
    EXPECT_EQ(RecordedUserLists(dataFolder), (std::vector<std::string>{In("user.ini"), otherCopy / "user.ini"}));

    ASSERT_EQ(RunUninstaller(folder_, "/REMOVEUSERDATA=1"), 0);

    EXPECT_FALSE(FileExists(In("user.ini")));
    EXPECT_TRUE(FileExists(dataFolder + "\\Almanook.ini"));
    RunningProgram program(otherCopy.Path());
    EXPECT_TRUE(program.LogIn("jiro", "pw", false));
}

TEST_F(Installer, PortableZipHoldsTheInstalledProgramFilesAndItsMarker) {
    ASSERT_EQ(RunInstaller(""), 0);
    const std::string portable = PortableProgramFolder();
    std::vector<std::string> zipped = FilesBelow(portable);
    std::vector<std::string> installed = FilesBelow(folder_);
    std::erase(installed, "uninstall.exe");

    ASSERT_FALSE(zipped.empty()) << portable;
    ASSERT_EQ(std::erase(zipped, "portable.txt"), 1u) << "the zip's copy has no portable marker";
    EXPECT_EQ(zipped, installed);
    for (const std::string& file : zipped)
        EXPECT_EQ(Digest(Bytes(portable + "\\" + file)), Digest(Bytes(In(file)))) << file;
    // The marker tells a reader what it does, in the system's code page.
    EXPECT_NE(Bytes(portable + "\\portable.txt").find("UserData"), std::string::npos);
    EXPECT_NE(Bytes(portable + "\\portable.txt").find("ポータブル版"), std::string::npos);
}
