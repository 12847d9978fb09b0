/*
 * Implements what the package tests share: helpers for the data folders, readers for files and INI
 * values, a process wrapper that drives the program's login, and the Installer test's per-test
 * set-up and seeded data. Installer::SetUp checks that the packages were named and exist, then
 * clears any earlier installation, and TearDown clears it again. AddUser and AddUserDataAndPlugin
 * write users and a plug-in into folder_. Snapshot turns a list of paths into size-and-digest
 * strings that tests compare across an upgrade or an uninstall.
 */
#include "installer_fixture.h"

#include <shlobj.h>

#include "installation.h"
#include "scratch_folder.h"
#include "test_tool_files.h"
#include "window_finder.h"

namespace {
// Control IDs of the login dialog's user-name and password edits; they are used both to find that
// dialog and to type into it.
constexpr int kUserEdit = 1000;
constexpr int kPasswordEdit = 1001;
// The start-up window's status text.
constexpr int kStartupStatus = 1020;
// The launcher's caption.
constexpr char kLauncherTitle[] = "ミルネア Ver.6.1";

// A message box of the program: a dialog that is neither the login dialog
// nor the start-up window.
HWND WaitForProgramMessageBox(DWORD processId) {
    // Polls every 50 ms for up to kWaitMs.
    return WaitForTopLevelWindow(
        processId,
        [](HWND window) {
            return IsWindowVisible(window) && ClassName(window) == "#32770" && !GetDlgItem(window, kUserEdit) &&
                   !GetDlgItem(window, kStartupStatus) && !StaticTexts(window).empty();
        },
        kWaitMs, 50);
}
}  // namespace

std::string Documents() { return ShellFolder(CSIDL_PERSONAL); }
std::string DocumentsDataRoot() { return Documents() + "\\Almanook"; }
std::string PortableProgramFolder() { return PortableFolder() + "\\Almanook"; }

std::string Bytes(const std::string& path) {
    std::string bytes;
    // A missing file reads as the marker "<missing>", so a snapshot still gets an entry and a file
    // that disappears shows up as a changed value.
    if (!ReadFileBytes(path, &bytes)) return "<missing>";
    return bytes;
}

std::string Digest(const std::string& bytes) {
    // A 64-bit hash that xors in each byte and then multiplies, with the byte count in front.
    // Wrap-around is well defined for the unsigned multiply. An empty string gives "0 bytes,
    // digest " followed by the starting constant.
    unsigned long long hash = 14695981039346656037ull;
    for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    return std::to_string(bytes.size()) + " bytes, digest " + std::to_string(hash);
}

std::string IniText(const std::string& file, const std::string& section, const char* key) {
    char value[MAX_PATH * 2] = "";
    // A missing file, section or key gives the default ""; longer values are cut to fit the
    // buffer.
    GetPrivateProfileStringA(section.c_str(), key, "", value, sizeof value, file.c_str());
    return value;
}

bool WaitForFile(const std::string& path) {
    DWORD start = GetTickCount();
    while (!FileExists(path)) {
        // The unsigned subtraction keeps the elapsed time right even when GetTickCount wraps
        // around.
        if (GetTickCount() - start > kWaitMs) return false;
        Sleep(50);
    }
    return true;
}

RunningProgram::RunningProgram(const std::string& programFolder) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    std::string program = programFolder + "\\Almanook.exe";
    std::string commandLine = Quoted(program);
    // The program starts with programFolder as its working folder, as its shortcuts start it; the
    // command line is a modifiable quoted copy because CreateProcessA may write to it.
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        programFolder.c_str(), &startup, &process_)) {
        ADD_FAILURE() << "could not start " << program;
        // process_ is zeroed so that Started() reports false and both LogIn and the destructor
        // return at once.
        process_ = {};
        return;
    }
    // Only the process handle is kept; the thread handle is closed at once.
    CloseHandle(process_.hThread);
}

RunningProgram::~RunningProgram() {
    if (!process_.hProcess) return;
    // The program is killed rather than asked to close, and the wait after the kill lets it finish
    // exiting before the handle is closed.
    TerminateProcess(process_.hProcess, 0);
    WaitForSingleObject(process_.hProcess, kWaitMs);
    CloseHandle(process_.hProcess);
}

bool RunningProgram::LogIn(const std::string& user, const std::string& password, bool answerRegistration) {
    if (!process_.hProcess) return false;
    HWND login = WaitForDialogWithItems(process_.dwProcessId, kUserEdit, kPasswordEdit, kWaitMs);
    if (!login) {
        ADD_FAILURE() << "the login dialog did not come";
        return false;
    }
    // WM_SETTEXT fills the edits directly, so the text goes in without keyboard focus.
    SendMessageA(GetDlgItem(login, kUserEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(user.c_str()));
    SendMessageA(GetDlgItem(login, kPasswordEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(password.c_str()));
    PressDialogButton(login, IDOK);
    // Callers say whether to expect the registration question; if it is expected and does not
    // come, the login fails.
    if (answerRegistration) {
        HWND question = WaitForProgramMessageBox(process_.dwProcessId);
        if (!question) {
            ADD_FAILURE() << "the registration question did not come";
            return false;
        }
        PressDialogButton(question, IDOK);
    }
    // The launcher is recognised only by its exact caption, kLauncherTitle.
    HWND launcher = WaitForTopLevelWindow(
        process_.dwProcessId, [](HWND window) { return WindowText(window) == kLauncherTitle; }, kWaitMs, 50);
    if (!launcher) ADD_FAILURE() << "the launcher did not come after logging in as " << user;
    return launcher != nullptr;
}

void Installer::SetUp() {
    // An ASSERT stops SetUp here, so no test body runs without an installer to run.
    ASSERT_FALSE(PackageFolder().empty()) << "run through run_installer_test.sh, which names the packages";
    ASSERT_TRUE(FileExists(InstallerPath())) << InstallerPath();
    ForgetInstallation();
    // folder_ starts as the default install folder, so In() names files there.
    folder_ = DefaultInstallFolder();
}

void Installer::TearDown() { ForgetInstallation(); }

void Installer::AddUser(const std::string& name, const std::string& dataFolder, bool withSettings,
                        const std::string& userList) const {
    // An empty userList means the installed copy's user.ini.
    const std::string list = userList.empty() ? In("user.ini") : userList;
    // Every user gets the same fixed password entry.
    WritePrivateProfileStringA(name.c_str(), "Password", "$pbkdf2-sha256$1000$c2FsdA$a2V5", list.c_str());
    WritePrivateProfileStringA(name.c_str(), "DataPath", dataFolder.c_str(), list.c_str());
    // SHCreateDirectoryExA creates every missing parent folder, so dataFolder need not exist yet.
    SHCreateDirectoryExA(nullptr, (dataFolder + "\\holiday").c_str(), nullptr);
    ASSERT_TRUE(WriteFileBytes(dataFolder + "\\holiday\\holiday_2026.dat", "20260101\r\n"));
    if (withSettings)
        WritePrivateProfileStringA("Main", "ユーザー名", name.c_str(), (dataFolder + "\\Almanook.ini").c_str());
}

std::vector<std::string> Installer::AddUserDataAndPlugin() const {
    const std::string data = DocumentsDataRoot() + "\\taro";
    AddUser("taro", data, true);
    EXPECT_TRUE(WriteFileBytes(In("lastuser.mem"), "taro"));
    EXPECT_TRUE(InstallTestTool(folder_, "memo.dll", "ToolId=20\r\n"));
    // All paths are in the install folder except the last two, which are in the user's data
    // folder.
    return {In("user.ini"), In("lastuser.mem"), In("memo.dll"), In("memo.ini"), data + "\\Almanook.ini",
            data + "\\holiday\\holiday_2026.dat"};
}

std::map<std::string, std::string> Installer::Snapshot(const std::vector<std::string>& files) {
    std::map<std::string, std::string> contents;
    // Each path keys its own entry, so comparing two snapshots with == catches any file whose size
    // or bytes changed.
    for (const std::string& file : files) contents[file] = Digest(Bytes(file));
    return contents;
}
