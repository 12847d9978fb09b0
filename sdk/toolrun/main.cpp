// almanook-toolrun.exe: loads one tool plug-in as the program does, serves it
// a host on a scratch user folder, opens its window, runs a search, shuts it
// down, and reports every way it breaks the contract.
#include <windows.h>

#include <process.h>

#include <cstdio>
#include <string>

#include "contract_check.h"
#include "heap_check.h"
#include "host/search_key.h"
#include "host/tool_host.h"
#include "host/tool_library.h"
#include "platform/wait.h"
#include "run_options.h"
#include "toolrun_windows.h"

namespace {

constexpr DWORD kWindowWaitMs = 5000;
// How long an opened window may take to report that it is active.
constexpr DWORD kActivationWaitMs = 1000;
constexpr DWORD kSearchWaitMs = 30000;

std::string FullPath(const std::string& path) {
    char full[MAX_PATH] = "";
    DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    return length && length < sizeof full ? std::string(full) : path;
}

bool FolderExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = entry.cFileName;
            if (name == "." || name == "..") continue;
            std::string path = folder + "\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(find, &entry));
        FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
}

// A fresh folder under the temporary folder.
std::string MakeScratchFolder() {
    char temp[MAX_PATH] = "";
    GetTempPathA(sizeof temp, temp);
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        std::string folder = std::string(temp) + "almanook-toolrun-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(attempt);
        if (CreateDirectoryA(folder.c_str(), nullptr)) return folder;
    }
    return "";
}

// Handles this thread's messages until done() or the time is up.
template <typename Done>
bool PumpUntil(Done done, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (done()) return true;
        if (timeoutMs != INFINITE && GetTickCount() - start >= timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

struct SearchThreadArgs {
    ToolObject* tool;
    SearchJobRecord* job;
    const char* text;
};

unsigned __stdcall SearchThread(void* argument) {
    auto* args = static_cast<SearchThreadArgs*>(argument);
    args->job->running = 1;
    QueryTool(args->tool, reinterpret_cast<ContractValue>(args->job), args->text);
    args->job->running = 0;
    return 0;
}

// Brings an open tool window to the front as the launcher does. The
// launcher is the foreground window when the user clicks one of its buttons;
// this console program need not be, and the system lets a program move the
// foreground only then, so the call is made with the input state of the
// window that has the foreground now.
void BringToFront(HWND window) {
    ShowWindow(window, SW_SHOWNORMAL);
    HWND foreground = GetForegroundWindow();
    const DWORD self = GetCurrentThreadId();
    const DWORD foregroundThread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    const bool attached = foregroundThread && foregroundThread != self && AttachThreadInput(self, foregroundThread, TRUE);
    SetForegroundWindow(window);
    if (attached) AttachThreadInput(self, foregroundThread, FALSE);
}

// Whether the program's settings menu would offer the tool's settings: its
// ToolId is among the five most recently activated open tool windows.
bool SettingsOffered(ToolHost& host, ToolId id) {
    for (uint32_t position = 0; position < 5; ++position)
        if (host.GetStackEntry(position) == id) return true;
    return false;
}

// The settings menu's button for the tool: TM_OPENSETTINGS, or, while the
// tool is busy, its window brought to the front instead.
void RunSettings(ToolObject* tool, const RunOptions& options, ToolHost& host, ContractReport& report) {
    HWND window = ToolWindowOf(tool);
    const char* name = GetToolName(tool);
    std::printf("settings menu: \"%sの設定\"\n", name ? name : "");
    if (!SettingsOffered(host, ToolIdOf(tool))) {
        report.Warning("the settings menu would not offer the tool's settings: its window is not among the open tool "
                       "windows (it reported no HM_TOOLACTIVATED, or HM_TOOLCLOSED since)");
        return;
    }
    if (ToolIsBusy(tool)) {
        std::printf("settings: the tool is busy; its window is brought to the front instead\n");
        BringToFront(window);
        return;
    }
    PostMessageA(window, TM_OPENSETTINGS, 0, 0);
    bool busy = PumpUntil([&] { return ToolIsBusy(tool); }, 2000);
    std::printf("settings: %s\n", busy ? "busy flag set while they are open" : "the busy flag was not set");
    if (!busy) report.Warning("TM_OPENSETTINGS did not set the busy flag (0x98)");
    if (options.closeAfterMs < 0) PumpUntil([&] { return !ToolIsBusy(tool); }, INFINITE);
}

// Opens the window as the launcher does, waits for it and for its report
// that it is the active window, and then for its closing (by the user, or by
// this run after closeAfterMs).
void RunWindow(ToolObject* tool, const RunOptions& options, ToolHost& host, ToolrunWindow& parent,
               ContractReport& report) {
    if (!ToolWindowOf(tool)) OpenToolWindow(tool);
    if (!PumpUntil([&] { return ToolWindowOf(tool) != nullptr; }, kWindowWaitMs)) {
        report.Error("OpenToolWindow (slot 56) made no window within %lu ms (the window handle at 0x1C stayed 0)",
                     kWindowWaitMs);
        return;
    }
    HWND window = ToolWindowOf(tool);
    auto activated = [&] { return parent.toolActivatedCount > 0; };
    if (!PumpUntil(activated, kActivationWaitMs)) {
        BringToFront(window);
        if (!PumpUntil(activated, kActivationWaitMs))
            report.Warning("the window came to the front but reported no HM_TOOLACTIVATED (create it hidden and let "
                           "the SDK show it)");
    }
    char title[256] = "";
    GetWindowTextA(window, title, sizeof title);
    std::printf("window opened: \"%s\"%s\n", title, IsWindowVisible(window) ? "" : " (not visible)");
    std::fflush(stdout);
    if (!IsWindowVisible(window)) report.Warning("the tool's window is not visible after OpenToolWindow");

    if (options.settings) RunSettings(tool, options, host, report);

    if (options.closeAfterMs < 0) {
        std::printf("close the tool's window to go on\n");
        std::fflush(stdout);
        PumpUntil([&] { return ToolWindowOf(tool) == nullptr; }, INFINITE);
    } else {
        PumpUntil([] { return false; }, static_cast<DWORD>(options.closeAfterMs));
        if (ToolWindowOf(tool)) PostMessageA(ToolWindowOf(tool), WM_CLOSE, 0, 0);
        if (!PumpUntil([&] { return ToolWindowOf(tool) == nullptr; }, kWindowWaitMs)) {
            report.Error("the window did not close after WM_CLOSE, or the handle at 0x1C did not go back to 0");
            return;
        }
    }
    std::printf("window closed\n");
    // HM_TOOLCLOSED is posted: let it arrive.
    PumpUntil([&] { return parent.toolClosedCount > 0; }, 1000);
    if (parent.toolClosedCount == 0) report.Warning("closing the window posted no HM_TOOLCLOSED to the program");
}

// Runs Query with a search request on a worker thread, as the search window
// does, while this thread takes the hits.
void RunSearch(ToolObject* tool, const RunOptions& options, ToolHost& host, ContractReport& report) {
    // An empty text starts no search; any other is trimmed of the white
    // space around it, so only spaces search for an empty key.
    if (options.searchText.empty()) {
        std::printf("search: the text is empty, so the search window starts no search\n");
        return;
    }
    const AnsiString text = TrimSearchText(options.searchText.c_str());
    std::printf("search text: \"%s\"\n", text.c_str());
    ToolrunWindow searchWindow("search", host);
    SearchJobRecord job = {};
    job.window = static_cast<WindowObject*>(&searchWindow);
    job.target = options.searchTarget;
    job.tool = tool;
    // The record holds the string object itself, whose one member is the
    // pointer to the text, as the search window's record does.
    job.key = text.c_str();
    searchWindow.job = &job;
    searchWindow.stopAfterHits = options.stopAfterHits;

    SearchThreadArgs args = {tool, &job, text.c_str()};
    // The record names the thread object running the search (its handle at
    // the contract's place), set before the thread runs.
    uintptr_t thread = _beginthreadex(nullptr, 0, &SearchThread, &args, CREATE_SUSPENDED, nullptr);
    if (!thread) {
        report.Error("could not start the search thread");
        return;
    }
    HANDLE handle = reinterpret_cast<HANDLE>(thread);
    ToolThreadLayout threadObject = {};
    threadObject.handle = handle;
    job.thread = &threadObject;
    ResumeThread(handle);
    DWORD waited = WaitHandlingSentMessages(&handle, 1, kSearchWaitMs);
    if (waited != 0) {
        job.stop = 1;
        report.Error("Query did not return within %lu ms", kSearchWaitMs);
        waited = WaitHandlingSentMessages(&handle, 1, kSearchWaitMs);
        if (waited != 0) {
            std::printf("the search thread is left running\n");
            std::fflush(stdout);
            std::_Exit(1);  // it still uses this function's objects
        }
    }
    CloseHandle(handle);
    std::printf("hits: %zu\n", searchWindow.hits.size());
    if (searchWindow.hitsAfterStop > 0)
        report.Error("%d hits arrived after the stop flag was set", searchWindow.hitsAfterStop);
    for (const std::string& hit : searchWindow.hits) {
        if (hit.find_first_of("\r\n") != std::string::npos) report.Warning("a hit holds a line break: the list shows one line per hit");
    }
}

int Run(const RunOptions& options) {
    ContractReport report;
    const std::string path = FullPath(options.library);
    const size_t cut = path.find_last_of('\\');
    const std::string folder = cut == std::string::npos ? std::string(".\\") : path.substr(0, cut + 1);
    const std::string fileName = cut == std::string::npos ? path : path.substr(cut + 1);

    const bool scratch = options.dataFolder.empty();
    const std::string root = scratch ? MakeScratchFolder() : FullPath(options.dataFolder);
    if (root.empty() || (!scratch && !FolderExists(root) && !CreateDirectoryA(root.c_str(), nullptr))) {
        report.Error("cannot make the user's data folder");
        return 1;
    }
    CreateDirectoryA((root + "\\holiday").c_str(), nullptr);
    std::printf("data folder: %s\n", root.c_str());

    int exitCode = 0;
    {
        ToolHostOptions hostOptions{AnsiString(folder.c_str()), AnsiString(root.c_str()), 0};
        ToolHost host(options.user.c_str(), hostOptions);
        host.SetDataFolder(root.c_str());
        host.SetSlotCounts(5, 6);
        ToolrunWindow parent("almanook-toolrun", host);

        HMODULE library = LoadToolLibrary(AnsiString(folder.c_str()), AnsiString(fileName.c_str()));
        if (!library) {
            report.Error("cannot load %s (error %lu)", path.c_str(), GetLastError());
        } else if (!GetProcAddress(library, kToolFactoryName)) {
            report.Error("the library exports no %s (an undecorated extern \"C\" function)", kToolFactoryName);
            FreeLibrary(library);
        } else {
            ToolObject* tool = CreateToolFromLibrary(library, static_cast<WindowObject*>(&parent), host.Contract());
            if (!tool) {
                report.Error("%s returned no tool", kToolFactoryName);
                FreeLibrary(library);
            } else if (!CheckNewTool(tool, static_cast<WindowObject*>(&parent), report)) {
                std::printf("the tool is left alone: it cannot be used or shut down safely\n");
            } else {
                DescribeTool(tool, report);
                host.Registry().Register(library, tool);
                if (options.open) RunWindow(tool, options, host, parent, report);
                if (options.search) RunSearch(tool, options, host, report);

                host.Registry().Remove(ToolIdOf(tool));
                HANDLE objectHeap = HeapHolding(tool);
                std::printf("shutting down\n");
                std::fflush(stdout);
                if (!ShutDownTool(tool)) {
                    report.Error("the tool's thread did not end within %lu ms of WM_QUIT; the object and library are left",
                                 kToolQuitWaitMs);
                } else {
                    if (!objectHeap)
                        report.Warning("the tool object is not a heap block of its own: cannot tell whether the destructor frees it");
                    else if (StillAllocated(objectHeap, tool))
                        report.Error("the destructor (slot 1, flags 1) did not free the tool object");
                    FreeLibrary(library);
                    std::printf("tool deleted, library freed\n");
                }
            }
        }
    }
    if (report.errors) exitCode = 1;
    if (scratch) RemoveTree(root);
    std::printf("%d error(s), %d warning(s)\n", report.errors, report.warnings);
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    RunOptions options;
    std::string error;
    if (!ParseRunOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), kUsage);
        return 2;
    }
    return Run(options);
}
