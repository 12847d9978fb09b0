// Start-up time and memory of Almanook.exe against a minimal dialog program,
// measured in one run.
//
// Time: from process creation to the first visible window (Almanook's splash,
// the minimal program's dialog), median of the rounds, the two programs
// taking turns going first. Almanook's time to its login dialog is printed
// too: it holds the splash's fixed half second.
//
// Memory: private memory of Almanook at its login dialog, and then logged in
// with the launcher hidden in the notification area and one tool plug-in (the
// test plug-in) loaded, against the minimal program showing its dialog. Under
// Wine a Windows process is a process of the host system, whose own count of
// anonymous resident memory (the process's private pages, with the pages of
// libraries it relocated or wrote) is the measure; the committed private
// regions of the address space are printed beside it, and are the measure
// where the host's count cannot be read.
//
// Everything runs from a scratch program folder below the working folder;
// the user registered for the memory measure is removed at the end.
//
// Usage: launcher_startup [rounds]
#include <windows.h>
#include <psapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_timing.h"
#include "scratch_folder.h"
#include "window_finder.h"

namespace {

constexpr DWORD kWaitMs = 30000;
constexpr char kLauncherTitle[] = "ミルネア Ver.6.1";

std::string OwnFolder() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.rfind('\\') + 1);
}

std::string CurrentFolder() {
    char path[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, path);
    return path;
}

// Looks every millisecond: the wait is what is measured.
HWND WaitForWindow(DWORD processId, bool (*wanted)(HWND), DWORD timeoutMs = kWaitMs) {
    return WaitForTopLevelWindow(processId, wanted, timeoutMs, 1);
}

bool AnyVisible(HWND window) { return IsWindowVisible(window) != FALSE; }
bool LoginDialog(HWND window) {
    return IsWindowVisible(window) && GetDlgItem(window, 1000) && GetDlgItem(window, 1001);
}
bool MessageBoxWindow(HWND window) {
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    return IsWindowVisible(window) && std::string(className) == "#32770" && GetDlgItem(window, 0xFFFF) &&
           !GetDlgItem(window, 1000) && !GetDlgItem(window, 1020);
}
bool Launcher(HWND window) {
    char title[64] = "";
    GetWindowTextA(window, title, sizeof title);
    return std::string(title) == kLauncherTitle;
}

PROCESS_INFORMATION Start(const std::string& exe, const std::string& folder) {
    std::string commandLine = "\"" + exe + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process)) {
        std::fprintf(stderr, "cannot start %s (error %lu)\n", exe.c_str(), GetLastError());
        std::exit(1);
    }
    return process;
}

void Finish(PROCESS_INFORMATION& process) {
    if (WaitForSingleObject(process.hProcess, kWaitMs) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
}

// Milliseconds to the first visible window; *toLogin (Almanook only) to the
// login dialog. The program is then ended.
double TimeAlmanook(const std::string& folder, double* toLogin) {
    double start = BenchSecondsNow();
    PROCESS_INFORMATION process = Start(folder + "\\Almanook.exe", folder);
    HWND first = WaitForWindow(process.dwProcessId, AnyVisible);
    double firstAt = BenchSecondsNow();
    HWND login = WaitForWindow(process.dwProcessId, LoginDialog);
    *toLogin = (BenchSecondsNow() - start) * 1000.0;
    if (!first || !login) {
        std::fprintf(stderr, "Almanook showed no login dialog\n");
        std::exit(1);
    }
    PostMessageA(login, WM_COMMAND, IDCANCEL, 0);
    Finish(process);
    return (firstAt - start) * 1000.0;
}

double TimeMinimal(const std::string& folder) {
    double start = BenchSecondsNow();
    PROCESS_INFORMATION process = Start(folder + "\\minimal_dialog.exe", folder);
    HWND first = WaitForWindow(process.dwProcessId, AnyVisible);
    double firstAt = BenchSecondsNow();
    if (!first) {
        std::fprintf(stderr, "the minimal dialog did not show\n");
        std::exit(1);
    }
    PostMessageA(first, WM_CLOSE, 0, 0);
    Finish(process);
    return (firstAt - start) * 1000.0;
}

struct Memory {
    double anonymousMb;  // the host's count; below 0 when it cannot be read
    double privateMb;
    double workingSetMb;

    // What the goals compare: the host's count where there is one.
    double Compared() const { return anonymousMb >= 0 ? anonymousMb : privateMb; }
};

// Private memory: the committed private regions of the process (its heaps,
// stacks and private allocations), summed from its address space; the
// system's own private-usage counter is not filled in everywhere.
double PrivateCommittedMb(HANDLE process) {
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION region;
    const char* address = nullptr;
    while (VirtualQueryEx(process, address, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= address) break;
        address = next;
    }
    return total / 1048576.0;
}

std::string ReadWholeFile(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "";
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

// The host system's folder of processes, seen through Wine's drive of the
// host's root.
constexpr char kHostProcesses[] = "Z:\\proc\\";

// The host process that runs the program `exe`: Wine shows a process's image
// path as the host process's command line. Empty when there is none, or
// more than one.
std::string HostProcessOf(const std::string& exe) {
    std::string found;
    int matches = 0;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((std::string(kHostProcesses) + "*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return "";
    do {
        if (entry.cFileName[0] < '0' || entry.cFileName[0] > '9') continue;
        std::string commandLine = ReadWholeFile(std::string(kHostProcesses) + entry.cFileName + "\\cmdline");
        std::string image = commandLine.substr(0, commandLine.find('\0'));
        if (!image.empty() && lstrcmpiA(image.c_str(), exe.c_str()) == 0) {
            found = entry.cFileName;
            ++matches;
        }
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return matches == 1 ? found : "";
}

// Anonymous resident memory of the host process running `exe`, in MB;
// below 0 when it cannot be read (not under Wine).
double HostAnonymousMb(const std::string& exe) {
    std::string process = HostProcessOf(exe);
    if (process.empty()) return -1;
    std::string counts = ReadWholeFile(std::string(kHostProcesses) + process + "\\smaps_rollup");
    size_t line = counts.find("\nAnonymous:");
    if (line == std::string::npos) return -1;
    return std::strtod(counts.c_str() + line + 11, nullptr) / 1024.0;  // the count is in kB
}

Memory MemoryOf(HANDLE process, const std::string& exe) {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(process, &counters, sizeof counters);
    return {HostAnonymousMb(exe), PrivateCommittedMb(process), counters.WorkingSetSize / 1048576.0};
}

void PrintMemory(const char* title, const Memory& almanook, const Memory& minimal, double goalMb) {
    std::printf("%s\n", title);
    for (const auto& [name, memory] : {std::pair<const char*, const Memory&>{"Almanook.exe", almanook},
                                        std::pair<const char*, const Memory&>{"minimal dialog program", minimal}}) {
        if (memory.anonymousMb >= 0)
            std::printf("  %-24s %8.1f MB anonymous, %6.1f MB private committed, %6.1f MB working set\n", name,
                        memory.anonymousMb, memory.privateMb, memory.workingSetMb);
        else
            std::printf("  %-24s %8.1f MB private committed, %6.1f MB working set\n", name, memory.privateMb,
                        memory.workingSetMb);
    }
    std::printf("  difference               %8.1f MB %s (goal at most %.0f MB)\n",
                almanook.Compared() - minimal.Compared(),
                almanook.anonymousMb >= 0 && minimal.anonymousMb >= 0 ? "anonymous" : "private committed", goalMb);
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::string built = OwnFolder();
    const std::string folder = CurrentFolder() + "\\launcher_bench_program";
    RemoveTree(folder);
    CreateDirectoryA(folder.c_str(), nullptr);
    for (const char* file : {"Almanook.exe", "KestroCtrl.dll", "Rummage.dll", "minimal_dialog.exe"}) {
        if (!CopyFileA((built + file).c_str(), (folder + "\\" + file).c_str(), FALSE)) {
            std::fprintf(stderr, "cannot copy %s\n", file);
            return 1;
        }
    }

    std::vector<double> almanook, minimal, login;
    for (int round = 0; round < rounds; ++round) {
        double toLogin = 0;
        if (round % 2 == 0) {
            almanook.push_back(TimeAlmanook(folder, &toLogin));
            minimal.push_back(TimeMinimal(folder));
        } else {
            minimal.push_back(TimeMinimal(folder));
            almanook.push_back(TimeAlmanook(folder, &toLogin));
        }
        login.push_back(toLogin);
    }
    double almanookMs = BenchMedian(almanook), minimalMs = BenchMedian(minimal);
    std::printf("Start-up to the first window (median of %d rounds)\n", rounds);
    std::printf("  Almanook.exe (splash)      %8.1f ms\n", almanookMs);
    std::printf("  minimal dialog program     %8.1f ms\n", minimalMs);
    std::printf("  ratio                      %8.2fx (goal at most 1.30x)\n", almanookMs / minimalMs);
    std::printf("  Almanook to login dialog   %8.1f ms (holds the splash's 500 ms)\n", BenchMedian(login));

    // Memory: a user logged in with the test plug-in in slot 1.
    if (!CopyFileA((built + "testtool.dll").c_str(), (folder + "\\memo.dll").c_str(), FALSE)) {
        std::fprintf(stderr, "cannot copy the test plug-in\n");
        return 1;
    }
    WritePrivateProfileStringA("Tool", "ToolId", "20", (folder + "\\memo.ini").c_str());
    WritePrivateProfileStringA("Tool", "ButtonImage", "1", (folder + "\\memo.ini").c_str());
    char documents[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents);
    const std::string user = "bench_" + std::to_string(GetCurrentProcessId());
    const std::string dataFolder = std::string(documents) + "\\Almanook\\" + user;
    CreateDirectoryA((std::string(documents) + "\\Almanook").c_str(), nullptr);
    CreateDirectoryA(dataFolder.c_str(), nullptr);
    WritePrivateProfileStringA("Main", "Plugin01", "20", (dataFolder + "\\Almanook.ini").c_str());

    // The baseline: the minimal program showing its dialog.
    const std::string minimalExe = folder + "\\minimal_dialog.exe";
    PROCESS_INFORMATION baseline = Start(minimalExe, folder);
    HWND dialog = WaitForWindow(baseline.dwProcessId, AnyVisible);
    if (!dialog) return 1;
    Sleep(1500);
    Memory minimalMemory = MemoryOf(baseline.hProcess, minimalExe);
    PostMessageA(dialog, WM_CLOSE, 0, 0);
    Finish(baseline);

    // One run of the program: at its login dialog, then logged in.
    const std::string almanookExe = folder + "\\Almanook.exe";
    PROCESS_INFORMATION program = Start(almanookExe, folder);
    HWND loginDialog = WaitForWindow(program.dwProcessId, LoginDialog);
    if (!loginDialog) return 1;
    Sleep(1500);
    Memory atLogin = MemoryOf(program.hProcess, almanookExe);
    SendMessageA(GetDlgItem(loginDialog, 1000), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(user.c_str()));
    SendMessageA(GetDlgItem(loginDialog, 1001), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("bench"));
    PostMessageA(loginDialog, WM_COMMAND, IDOK, 0);
    HWND question = WaitForWindow(program.dwProcessId, MessageBoxWindow);  // registering the new user
    if (!question) return 1;
    PostMessageA(question, WM_COMMAND, IDOK, 0);
    HWND launcher = WaitForWindow(program.dwProcessId, Launcher);
    if (!launcher) return 1;
    DWORD start = GetTickCount();
    while (IsWindowVisible(launcher) && GetTickCount() - start < kWaitMs) Sleep(10);
    Sleep(1500);
    Memory loggedIn = MemoryOf(program.hProcess, almanookExe);
    PostMessageA(launcher, WM_CLOSE, 0, 0);
    Finish(program);

    PrintMemory("Memory at the login dialog", atLogin, minimalMemory, 5);
    PrintMemory("Memory, logged in with the launcher and one plug-in", loggedIn, minimalMemory, 8);

    RemoveTree(dataFolder);
    RemoveTree(folder);
    return 0;
}
