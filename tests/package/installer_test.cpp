// The release's x86_64 installer run silently in a Wine prefix of the test's
// own: what it installs, the program started from its shortcut, an upgrade
// over an installation in use, uninstalling with and without the user data,
// and the portable zip against the installed files.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <map>
#include <string>
#include <vector>

#include "installation.h"
#include "scratch_folder.h"
#include "test_tool_files.h"
#include "window_finder.h"

namespace {
constexpr DWORD kWaitMs = 30000;
constexpr int kUserEdit = 1000;
constexpr int kPasswordEdit = 1001;
// The installer's and the uninstaller's exit code while the program runs.
constexpr int kExitProgramRunning = 3;

std::string Documents() { return ShellFolder(CSIDL_PERSONAL); }

std::string Bytes(const std::string& path) {
    std::string bytes;
    if (!ReadFileBytes(path, &bytes)) return "<missing>";
    return bytes;
}

std::string Digest(const std::string& bytes) {
    unsigned long long hash = 14695981039346656037ull;
    for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    return std::to_string(bytes.size()) + " bytes, digest " + std::to_string(hash);
}

HWND WaitForLoginDialog(DWORD processId) {
    return WaitForDialogWithItems(processId, kUserEdit, kPasswordEdit, kWaitMs);
}

bool WaitForFile(const std::string& path) {
    DWORD start = GetTickCount();
    while (!FileExists(path)) {
        if (GetTickCount() - start > kWaitMs) return false;
        Sleep(50);
    }
    return true;
}

// Ends a started program however the test ends, so that it holds no files
// of the next test's installation.
struct ProcessEnder {
    HANDLE process;
    ~ProcessEnder() {
        TerminateProcess(process, 0);
        WaitForSingleObject(process, kWaitMs);
        CloseHandle(process);
    }
};

class Installer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(PackageFolder().empty()) << "run through run_installer_test.sh, which names the packages";
        ASSERT_TRUE(FileExists(InstallerPath())) << InstallerPath();
        ForgetInstallation();
        folder_ = DefaultInstallFolder();
    }
    void TearDown() override { ForgetInstallation(); }

    std::string In(const std::string& name) const { return folder_ + "\\" + name; }

    // One user as the program registers them: a section in "user.ini" and a
    // data folder, with its settings file when `withSettings`.
    void AddUser(const std::string& name, const std::string& dataFolder, bool withSettings) const {
        WritePrivateProfileStringA(name.c_str(), "Password", "$pbkdf2-sha256$1000$c2FsdA$a2V5",
                                   In("user.ini").c_str());
        WritePrivateProfileStringA(name.c_str(), "DataPath", dataFolder.c_str(), In("user.ini").c_str());
        SHCreateDirectoryExA(nullptr, (dataFolder + "\\holiday").c_str(), nullptr);
        ASSERT_TRUE(WriteFileBytes(dataFolder + "\\holiday\\holiday_2026.dat", "20260101\r\n"));
        if (withSettings) WritePrivateProfileStringA("Main", "ユーザー名", name.c_str(), (dataFolder + "\\Almanook.ini").c_str());
    }

    // A user, the last user's name and a plug-in the user added; returns the
    // files that must survive an upgrade or a plain uninstall.
    std::vector<std::string> AddUserDataAndPlugin() const {
        const std::string data = Documents() + "\\Almanook\\taro";
        AddUser("taro", data, true);
        EXPECT_TRUE(WriteFileBytes(In("lastuser.mem"), "taro"));
        EXPECT_TRUE(InstallTestTool(folder_, "memo.dll", "ToolId=20\r\n"));
        return {In("user.ini"), In("lastuser.mem"), In("memo.dll"), In("memo.ini"), data + "\\Almanook.ini",
                data + "\\holiday\\holiday_2026.dat"};
    }

    // Size and digest of each file, short enough to read in a failure.
    static std::map<std::string, std::string> Snapshot(const std::vector<std::string>& files) {
        std::map<std::string, std::string> contents;
        for (const std::string& file : files) contents[file] = Digest(Bytes(file));
        return contents;
    }

    std::string folder_;
};
}  // namespace

TEST_F(Installer, InstallsTheProgramItsShortcutsAndItsUninstallEntry) {
    ASSERT_EQ(RunInstaller("/DESKTOP=1 /AUTOSTART=1"), 0);

    for (const char* file : {"Almanook.exe", "KestroCtrl.dll", "Rummage.dll"})
        EXPECT_EQ(FileVersionText(In(file)), PACKAGE_VERSION) << file;
    EXPECT_TRUE(FileExists(In("help\\index.html")));
    EXPECT_TRUE(FileExists(In("uninstall.exe")));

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
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string commandLine = Quoted(shortcut.target);
    ASSERT_TRUE(CreateProcessA(shortcut.target.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               shortcut.workingFolder.c_str(), &startup, &process))
        << shortcut.target;
    CloseHandle(process.hThread);
    const ProcessEnder ender{process.hProcess};
    DWORD processId = process.dwProcessId;

    HWND login = WaitForLoginDialog(processId);
    EXPECT_TRUE(login) << "the installed program showed no login dialog";

    // While it runs, neither installing over it nor uninstalling touches it.
    EXPECT_EQ(RunInstaller(""), kExitProgramRunning);
    EXPECT_EQ(RunUninstaller(folder_, ""), kExitProgramRunning);
    EXPECT_EQ(Digest(Bytes(In("Almanook.exe"))), installedProgram);
    EXPECT_TRUE(RegistryKeyExists(kUninstallKey));

    // Confirming a name writes "lastuser.mem" into the current folder: the
    // program folder, as the shortcut says.
    if (login) {
        SendMessageA(GetDlgItem(login, kUserEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("taro"));
        SendMessageA(GetDlgItem(login, kPasswordEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("secret"));
        PressDialogButton(login, IDOK);
        EXPECT_TRUE(WaitForFile(In("lastuser.mem")));
        EXPECT_EQ(Bytes(In("lastuser.mem")), "taro");
    }
}

TEST_F(Installer, UpgradeReplacesTheProgramAndKeepsAccountsDataAndAddedPlugins) {
    ASSERT_EQ(RunInstaller("/DESKTOP=1"), 0);
    const auto userFiles = AddUserDataAndPlugin();
    const auto before = Snapshot(userFiles);
    // An earlier version's program file.
    ASSERT_TRUE(WriteFileBytes(In("Almanook.exe"), "older version"));

    ASSERT_EQ(RunInstaller("/DESKTOP=0"), 0);

    EXPECT_EQ(Snapshot(userFiles), before);
    EXPECT_EQ(Digest(Bytes(In("Almanook.exe"))), Digest(Bytes(PortableFolder() + "\\Almanook\\Almanook.exe")));
    EXPECT_TRUE(FolderExists(Documents() + "\\Almanook\\taro\\holiday"));
    // The desktop shortcut was not chosen this time; the Start menu's stays.
    EXPECT_FALSE(FileExists(DesktopShortcut()));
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

TEST_F(Installer, UninstallWithUserDataRemovesOnlyTheProgramsOwnDataFolders) {
    ASSERT_EQ(RunInstaller(""), 0);
    struct UserCase {
        std::string name;
        std::string dataFolder;
        bool withSettings;
        bool removed;
    };
    const std::string root = Documents() + "\\Almanook";
    const UserCase users[] = {
        {"taro", root + "\\taro", true, true},
        {"花子", root + "\\花子", true, true},
        // Not plainly the program's own: named otherwise, or without the
        // user's settings file.
        {"jiro", root + "\\shared", true, false},
        {"saburo", root + "\\saburo", false, false},
    };
    for (const UserCase& user : users) AddUser(user.name, user.dataFolder, user.withSettings);
    ASSERT_TRUE(WriteFileBytes(In("lastuser.mem"), "taro"));
    ASSERT_TRUE(InstallTestTool(folder_, "memo.dll", "ToolId=20\r\n"));

    ASSERT_EQ(RunUninstaller(folder_, "/REMOVEUSERDATA=1"), 0);

    EXPECT_FALSE(FileExists(In("user.ini")));
    EXPECT_FALSE(FileExists(In("lastuser.mem")));
    EXPECT_FALSE(FileExists(In("Almanook.exe")));
    EXPECT_TRUE(FileExists(In("memo.dll")));
    for (const UserCase& user : users) EXPECT_EQ(FolderExists(user.dataFolder), !user.removed) << user.dataFolder;
}

TEST_F(Installer, PortableZipHoldsExactlyTheInstalledProgramFiles) {
    ASSERT_EQ(RunInstaller(""), 0);
    const std::string portable = PortableFolder() + "\\Almanook";
    std::vector<std::string> zipped = FilesBelow(portable);
    std::vector<std::string> installed = FilesBelow(folder_);
    std::erase(installed, "uninstall.exe");

    ASSERT_FALSE(zipped.empty()) << portable;
    EXPECT_EQ(zipped, installed);
    for (const std::string& file : zipped)
        EXPECT_EQ(Digest(Bytes(portable + "\\" + file)), Digest(Bytes(In(file)))) << file;
}
