#include "memo_tool.h"

#include <cstdio>
#include <cstdlib>

#include "almanook_sdk/host_calls.h"
#include "almanook_sdk/search.h"
#include "almanook_sdk/tool_files.h"
#include "almanook_sdk/tool_site.h"
#include "memo_window.h"

namespace {
constexpr char kMemoFile[] = "memo.txt";
constexpr char kDisplayName[] = "メモ";
}  // namespace

MemoTool::MemoTool() = default;

MemoTool::~MemoTool() {
    // The tool thread has ended; the program no longer draws the button.
    if (buttonImage) DeleteObject(buttonImage);
    if (buttonMask) DeleteObject(buttonMask);
}

const char* MemoTool::DisplayName() { return kDisplayName; }

ContractValue MemoTool::Query(ContractValue context, const char* text) {
    if (context == 0) return 0;  // keyword search only, no seals
    Search(*reinterpret_cast<const SearchJobRecord*>(context), text);
    return 0;
}

void MemoTool::Search(const SearchJobRecord& job, const char* key) {
    std::string text;
    bool loaded;
    {
        std::lock_guard<std::mutex> lock(textLock_);
        loaded = loaded_;
        if (loaded) text = text_;
    }
    // Before the window was first opened, the saved file is the memo.
    if (!loaded) ReadTextFile(ToolDataFile(Site(), kMemoFile), &text);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && ContainsIgnoringCase(line, key ? key : "")) {
            if (!SendSearchHit(job, "メモ: " + line)) return;  // stopped
        }
        start = end + 2;
    }
}

HWND MemoTool::CreateToolWindow() {
    std::string text;
    ReadTextFile(ToolDataFile(Site(), kMemoFile), &text);
    {
        std::lock_guard<std::mutex> lock(textLock_);
        text_ = text;
        loaded_ = true;
    }
    ToolHostObject* host = Site().Host();
    std::string x = HostReadIni(host, Site().Id(), "WndPosX");
    std::string y = HostReadIni(host, Site().Id(), "WndPosY");
    return CreateMemoWindow(*this, kDisplayName, x.empty() ? 120 : std::atoi(x.c_str()),
                            y.empty() ? 120 : std::atoi(y.c_str()), text);
}

void MemoTool::OpenSettings(HWND owner) {
    MessageBoxA(owner, "このツールには設定項目がありません。", kDisplayName, MB_OK | MB_ICONINFORMATION);
}

void MemoTool::TextChanged(std::string text) {
    std::lock_guard<std::mutex> lock(textLock_);
    text_ = std::move(text);
}

bool MemoTool::WindowClosing(HWND window) {
    if (Save(window)) return true;
    // Keep the window, and with it the text, so nothing is lost.
    Site().ShowMessageBox(window, "メモを保存できませんでした。\nウィンドウは閉じずに残します。", kDisplayName,
                          MB_OK | MB_ICONERROR);
    return false;
}

void MemoTool::OnQuit() {
    // The program is quitting or unloading the tool and waits for this
    // thread to end, so save what is open without asking anything.
    if (HWND window = Site().Window()) Save(window);
}

void MemoTool::OnThreadEnd() { ReleaseMemoWindowClass(); }

bool MemoTool::Save(HWND window) {
    std::string text = MemoWindowText(window);
    TextChanged(text);
    std::string path = ToolDataFile(Site(), kMemoFile);
    bool saved = !path.empty() && WriteTextFileSafely(path, text);
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (GetWindowPlacement(window, &placement)) {
        char number[16];
        std::snprintf(number, sizeof number, "%ld", placement.rcNormalPosition.left);
        HostWriteIni(Site().Host(), Site().Id(), "WndPosX", number);
        std::snprintf(number, sizeof number, "%ld", placement.rcNormalPosition.top);
        HostWriteIni(Site().Host(), Site().Id(), "WndPosY", number);
    }
    return saved;
}
