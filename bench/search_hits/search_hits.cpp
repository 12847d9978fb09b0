// A copy of the test plug-in sends N hits (10,000 by default) to the search
// window, which is shown; the run is timed from the Run button to the last
// hit in the list, and to the window being idle again (which includes the
// fixed half-second pause before the end notice). In the same run the same
// number of texts is sent from a worker thread to a bare window that only
// appends them to a list box that does not repaint: the ratio is the search
// window's cost on top of the messages and the list box themselves.
//
// Usage: search_hits [hits] [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/search_window.h"
#include "host/tool_host.h"
#include "host/tool_library.h"
#include "message_pump.h"
#include "resources/search_ids.h"
#include "scratch_folder.h"
#include "test_tool_files.h"
#include "userdata/settings_store.h"

namespace {

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

LARGE_INTEGER Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now;
}

int ListCount(HWND list) { return static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)); }

// A message loop as the program runs it: GetMessage blocks and handles the
// messages other threads send meanwhile; a timer wakes it to check `done`.
void RunLoopUntil(const std::function<bool()>& done) {
    UINT_PTR timer = SetTimer(nullptr, 0, 5, nullptr);
    MSG message;
    while (!done() && GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    KillTimer(nullptr, timer);
}

// ------------------------------------------------------------ the baseline
constexpr UINT kBareHit = WM_APP + 1;

LRESULT CALLBACK BareProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kBareHit) {
        SendMessageA(GetWindow(hwnd, GW_CHILD), LB_ADDSTRING, 0, static_cast<LPARAM>(wParam));
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

struct BareSender {
    HWND target;
    int hits;
    static DWORD WINAPI Run(void* data) {
        auto* sender = static_cast<BareSender*>(data);
        for (int n = 1; n <= sender->hits; ++n) {
            char hit[32];
            std::snprintf(hit, sizeof hit, "hit %05d", n);
            SendMessageA(sender->target, kBareHit, reinterpret_cast<WPARAM>(hit), 0);
        }
        return 0;
    }
};

double TimeBareList(int hits) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = BareProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "BareHits";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "BareHits", "bare", WS_POPUP | WS_VISIBLE, 0, 0, 550, 630, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT, 10, 10, 520,
                                560, window, nullptr, windowClass.hInstance, nullptr);
    PumpMessages(100);
    // The floor: the messages and the list's own work, without any painting.
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    BareSender sender{window, hits};
    LARGE_INTEGER start = Now();
    HANDLE thread = CreateThread(nullptr, 0, &BareSender::Run, &sender, 0, nullptr);
    RunLoopUntil([&] { return ListCount(list) >= hits; });
    LARGE_INTEGER end = Now();
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    DestroyWindow(window);
    return Milliseconds(start, end);
}

// ----------------------------------------------------- the search window
struct SearchTimes {
    double lastHit;
    double idle;
    int listed;
};

SearchTimes TimeSearchWindow(ToolHost& host, SearchWindow& window, int hits) {
    SearchTimes times{};
    window.Open(&host);
    HWND hwnd = window.GetSafeHwnd();
    ShowWindow(hwnd, SW_SHOW);
    SetDlgItemTextA(hwnd, IDC_SEARCH_KEYWORD, "hit");
    PumpMessages(100);
    HWND list = GetDlgItem(hwnd, IDC_SEARCH_HITS);
    LARGE_INTEGER start = Now();
    SendMessageA(GetDlgItem(hwnd, IDC_SEARCH_RUN), BM_CLICK, 0, 0);
    RunLoopUntil([&] { return ListCount(list) >= hits || !window.Searching(); });
    times.lastHit = Milliseconds(start, Now());
    RunLoopUntil([&] { return !window.Searching(); });
    times.idle = Milliseconds(start, Now());
    times.listed = ListCount(list);
    window.DestroyWindow();
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    const int hits = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    ScratchFolder plugins("bench_plugins");
    ScratchFolder data("bench_data");
    const std::string settings = "ToolId=20\r\nGeneratedHits=" + std::to_string(hits) + "\r\n";
    if (!InstallTestTool(plugins.Path(), "memo.dll", settings)) {
        std::fprintf(stderr, "could not install the test plug-in (build testtool first)\n");
        return 1;
    }
    ToolHost host("bench", ToolHostOptions{AnsiString((plugins.Path() + "\\").c_str()), AnsiString(), 1000});
    host.SetDataFolder(data.Path().c_str());
    host.WriteIni(kSectionMain, "Plugin01", "20");
    HMODULE library = LoadToolLibrary(AnsiString((plugins.Path() + "\\").c_str()), AnsiString("memo.dll"));
    ToolObject* tool = CreateToolFromLibrary(library, nullptr, host.Contract());
    if (!tool || host.Registry().Register(library, tool) < 0) {
        std::fprintf(stderr, "could not load the test plug-in\n");
        return 1;
    }

    SearchWindow window;
    std::printf("search_hits: %d hits, %d rounds\n", hits, rounds);
    double bestBare = 0, bestListed = 0, bestIdle = 0;
    for (int round = 1; round <= rounds; ++round) {
        double bare = TimeBareList(hits);
        SearchTimes search = TimeSearchWindow(host, window, hits);
        if (round == 1 || bare < bestBare) bestBare = bare;
        if (round == 1 || search.lastHit < bestListed) bestListed = search.lastHit;
        if (round == 1 || search.idle < bestIdle) bestIdle = search.idle;
        std::printf("round %d: bare list (no painting) %.0f ms; search window: hits listed %.0f ms, idle %.0f ms (%d listed); "
                    "ratio to bare (hits listed) %.2f\n",
                    round, bare, search.lastHit, search.idle, search.listed, search.lastHit / bare);
    }
    std::printf("best: bare list %.0f ms; search window: hits listed %.0f ms, idle %.0f ms; ratio %.2f\n", bestBare,
                bestListed, bestIdle, bestListed / bestBare);

    window.StopAndWait();
    host.Registry().Remove(20);
    if (ShutDownTool(tool)) FreeLibrary(library);
    return 0;
}
