#include "tools/testtool/test_tool.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "almanook_sdk/tool_site.h"
#include "tools/testtool/event_log.h"
#include "tools/testtool/test_tool_window.h"

TestTool::TestTool(const TestToolConfig& config) : config_(config), sealDialog_(*this) {}

TestTool::~TestTool() {
    LogEvent("destroyed");
    if (image_) DeleteObject(image_);
    if (mask_) DeleteObject(mask_);
    if (config_.exitInDestructor) {
        LogEvent("exit");
        ExitProcess(3);
    }
}

// A red square (8 to 23 in both directions) on white; the mask is white on
// the square and black around it.
void TestTool::MakeButtonPictures(HBITMAP* image, HBITMAP* mask) {
    HDC screen = GetDC(nullptr);
    image_ = CreateCompatibleBitmap(screen, 32, 32);
    mask_ = CreateCompatibleBitmap(screen, 32, 32);
    HDC dc = CreateCompatibleDC(screen);
    RECT all = {0, 0, 32, 32}, square = {8, 8, 24, 24};
    HGDIOBJ old = SelectObject(dc, image_);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HBRUSH red = CreateSolidBrush(kTestToolPictureColour);
    FillRect(dc, &square, red);
    DeleteObject(red);
    SelectObject(dc, mask_);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FillRect(dc, &square, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    *image = image_;
    *mask = mask_;
}

const char* TestTool::DisplayName() {
    LogEvent("name");
    return config_.nullDisplayName ? nullptr : config_.displayName.c_str();
}

ContractValue TestTool::Query(ContractValue context, const char* text) {
    LogEvent("query %lld %s", static_cast<long long>(context), text ? text : "(null)");
    if (context != 0) {
        Search(*reinterpret_cast<SearchJobRecord*>(context));
        return 0;
    }
    if (!text) return 0;
    if (std::strcmp(text, kQueryCapability) == 0) return config_.searchCapability;
    if (std::strcmp(text, kQuerySealDialog) == 0) return config_.offersSeals ? sealDialog_.AsQueryResult() : 0;
    return 0;
}

// Every hit goes to the search window while the caller has not asked to stop.
void TestTool::Search(SearchJobRecord& job) {
    LogJob(job);
    HWND searchWindow = WindowOfObject(job.window);
    std::vector<std::string> hits = config_.hits;
    for (int n = 1; n <= config_.generatedHits; ++n) {
        char hit[32];
        std::snprintf(hit, sizeof hit, "hit %05d", n);
        hits.push_back(hit);
    }
    for (const std::string& hit : hits) {
        if (config_.hitDelayMs > 0) Sleep(static_cast<DWORD>(config_.hitDelayMs));
        if (job.stop == 1) {
            SendFinalHit(searchWindow);
            LogEvent("stopped");
            return;
        }
        SendMessageA(searchWindow, GM_SEARCHHIT, reinterpret_cast<WPARAM>(hit.c_str()), 0);
        if (config_.generatedHits == 0) LogEvent("hit %s", hit.c_str());
    }
    if (!config_.blockUntilStop) return;
    LogEvent("blocking");
    while (job.stop != 1) Sleep(5);
    SendFinalHit(searchWindow);
    LogEvent("stopped");
}

// A slow tool takes its time to return after the stop flag, and may still
// report a hit.
void TestTool::SendFinalHit(HWND searchWindow) {
    if (config_.stopDelayMs > 0) Sleep(static_cast<DWORD>(config_.stopDelayMs));
    if (config_.finalHit.empty()) return;
    SendMessageA(searchWindow, GM_SEARCHHIT, reinterpret_cast<WPARAM>(config_.finalHit.c_str()), 0);
    LogEvent("final-hit");
}

// The record's fields as this tool sees them: the window's handle, whether
// the tool field is this tool, whether the thread object's handle is the
// thread running Query, and that thread's id.
void TestTool::LogJob(const SearchJobRecord& job) {
    HWND window = WindowOfObject(job.window);
    const char* tool = job.tool == Site().Object() ? "self" : "other";
    const char* thread = "none";
    if (job.thread) {
        HANDLE handle = static_cast<const ToolThreadLayout*>(job.thread)->handle;
        thread = handle && GetThreadId(handle) == GetCurrentThreadId() ? "current" : "other";
    }
    LogEvent("job target=%u running=%u stop=%u window=%llu tool=%s thread=%s tid=%lu key=[%s]",
             static_cast<unsigned>(job.target), static_cast<unsigned>(job.running),
             static_cast<unsigned>(job.stop), static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)),
             tool, thread, static_cast<unsigned long>(GetCurrentThreadId()), job.key ? job.key : "(null)");
}

ContractValue TestTool::RunSealDialog() {
    LogEvent("seal-dialog");
    if (config_.sealResults.empty()) return config_.sealResult;
    size_t next = sealRuns_ < config_.sealResults.size() ? sealRuns_ : config_.sealResults.size() - 1;
    ++sealRuns_;
    return config_.sealResults[next];
}

HWND TestTool::CreateToolWindow() {
    LogEvent("open-window");
    if (config_.window == TestWindowMode::kNever) {
        LogEvent("window-refused");
        return nullptr;
    }
    if (config_.windowDelayMs > 0) Sleep(static_cast<DWORD>(config_.windowDelayMs));
    const std::string& title = config_.hasName ? config_.name : config_.displayName;
    HWND window = CreateTestToolWindow(title.c_str());
    LogEvent("window %llu", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)));
    return window;
}

namespace {

constexpr UINT_PTR kCloseSettingsTimer = 0x5E7;

BOOL CALLBACK AnswerOkInDialog(HWND candidate, LPARAM) {
    char name[16] = "";
    GetClassNameA(candidate, name, sizeof name);
    if (lstrcmpA(name, "#32770") == 0) PostMessageA(candidate, WM_COMMAND, IDOK, 0);
    return TRUE;
}

// Answers OK in the settings box of this thread (run from its modal loop).
void CALLBACK CloseSettingsBox(HWND window, UINT, UINT_PTR timer, DWORD) {
    KillTimer(window, timer);
    EnumThreadWindows(GetCurrentThreadId(), &AnswerOkInDialog, 0);
}

}  // namespace

void TestTool::OpenSettings(HWND owner) {
    LogEvent("settings");
    if (config_.settingsCloseAfterMs > 0)
        SetTimer(owner, kCloseSettingsTimer, static_cast<UINT>(config_.settingsCloseAfterMs), &CloseSettingsBox);
    std::string text = config_.displayName + "の設定";
    int answer = Site().ShowMessageBox(owner, text.c_str(), config_.displayName.c_str(), MB_OKCANCEL);
    LogEvent("settings-closed %d", answer);
}

// A double-clicked hit of the search window: its index, and whether the
// window it arrives at shows.
void TestTool::ShowSearchHit(size_t index) {
    HWND window = Site().Window();
    LogEvent("show-hit %lu visible=%d", static_cast<unsigned long>(index), window && IsWindowVisible(window) ? 1 : 0);
}

// A broken tool: it goes on handling messages after WM_QUIT, and ignores
// every further WM_QUIT, so its thread never ends.
void TestTool::OnQuit() {
    LogEvent("quit");
    if (!config_.ignoreQuit) return;
    for (;;) {
        MSG message;
        BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == -1) {
            Sleep(10);
            continue;
        }
        if (got == 0) {
            LogEvent("quit-ignored");
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void TestTool::OnThreadEnd() {
    ReleaseTestToolWindowClass();
    LogEvent("thread-end");
}
