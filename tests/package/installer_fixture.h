#pragma once
// What the package tests share: a clean installation state for each test,
// users as the program registers them, the program started from a program
// folder and registered or logged in through its own login dialog, and
// snapshots of files.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

constexpr DWORD kWaitMs = 30000;
// The installer's and the uninstaller's exit code while the program runs.
constexpr int kExitProgramRunning = 3;

std::string Documents();
// The documents folder's "Almanook", where an installed copy's users get
// their data folders.
std::string DocumentsDataRoot();
// The unpacked portable zip's program folder.
std::string PortableProgramFolder();

std::string Bytes(const std::string& path);
std::string Digest(const std::string& bytes);
std::string IniText(const std::string& file, const std::string& section, const char* key);
bool WaitForFile(const std::string& path);

// The program started from a program folder, in that folder (as its
// shortcuts start it); ended however the test ends, so that it holds no
// files of the next test.
class RunningProgram {
public:
    explicit RunningProgram(const std::string& programFolder);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return process_.hProcess != nullptr; }
    DWORD Id() const { return process_.dwProcessId; }
    // Types the name and password into the login dialog and confirms; when
    // `answerRegistration`, answers the question about registering a new
    // user with OK. True when the launcher came up.
    bool LogIn(const std::string& user, const std::string& password, bool answerRegistration);

private:
    PROCESS_INFORMATION process_ = {};
};

class Installer : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string In(const std::string& name) const { return folder_ + "\\" + name; }

    // One user as the program registers them: a section in the user list
    // and a data folder with its "holiday" folder, and its settings file
    // when `withSettings`. The user list is the installed copy's unless
    // `userList` names another.
    void AddUser(const std::string& name, const std::string& dataFolder, bool withSettings,
                 const std::string& userList = "") const;
    // A user, the last user's name and a plug-in the user added; returns the
    // files that must survive an upgrade or a plain uninstall.
    std::vector<std::string> AddUserDataAndPlugin() const;
    // Size and digest of each file, short enough to read in a failure.
    static std::map<std::string, std::string> Snapshot(const std::vector<std::string>& files);

    std::string folder_;
};
