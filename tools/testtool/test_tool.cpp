#include "tools/testtool/test_tool.h"

#include <cstdint>
#include <cstring>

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
    return config_.displayName.c_str();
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
    HWND searchWindow = WindowOfObject(job.window);
    for (const std::string& hit : config_.hits) {
        if (job.stop == 1) {
            LogEvent("stopped");
            return;
        }
        SendMessageA(searchWindow, GM_SEARCHHIT, reinterpret_cast<WPARAM>(hit.c_str()), 0);
        LogEvent("hit %s", hit.c_str());
    }
}

ContractValue TestTool::RunSealDialog() {
    LogEvent("seal-dialog");
    return config_.sealResult;
}

HWND TestTool::CreateToolWindow() {
    LogEvent("open-window");
    if (config_.window == TestWindowMode::kNever) {
        LogEvent("window-refused");
        return nullptr;
    }
    const std::string& title = config_.hasName ? config_.name : config_.displayName;
    HWND window = CreateTestToolWindow(title.c_str());
    LogEvent("window %llu", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)));
    return window;
}

void TestTool::OpenSettings(HWND owner) {
    LogEvent("settings");
    std::string text = config_.displayName + "の設定";
    int answer = Site().ShowMessageBox(owner, text.c_str(), config_.displayName.c_str(), MB_OKCANCEL);
    LogEvent("settings-closed %d", answer);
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
