/*
 * Sets up the search window against a ToolHost rooted at a scratch plug-in folder, with a hidden
 * popup as the launcher and a bring-up hook that records each request and shows or opens the
 * tool's window. Tests load tools with LoadTool, set the slots, open the window and drive its
 * controls by messages, pumping afterwards; TearDown stops any search before the window and the
 * tools go.
 */
#include "search_fixture.h"

#include <algorithm>

#include "host/tool_library.h"
#include "message_pump.h"
#include "test_tool_files.h"
#include "userdata/settings_store.h"
#include "window_finder.h"

LauncherStandIn::LauncherStandIn() {
    AttachHandle(CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "launcher", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr));
}

LauncherStandIn::~LauncherStandIn() {
    if (GetSafeHwnd()) DestroyWindow(GetSafeHwnd());
}

SearchFixture::SearchFixture()
    : host_("tester", ToolHostOptions{AnsiString((plugins_.Path() + "\\").c_str()), AnsiString(), 1000}) {}

void SearchFixture::SetUp() {
    host_.SetDataFolder(data_.Path().c_str());
    host_.SetSlotCounts(5, 6);
    ASSERT_NE(launcher_.GetSafeHwnd(), nullptr);
    // The launcher's bring-up: show a tool's window, or ask for one.
    window_.SetToolBringUp([this](ToolId id) {
        // Recorded before the lookup, so requests for unregistered ids still show in broughtUp_.
        broughtUp_.push_back(id);
        ToolObject* tool = host_.Registry().FindTool(id);
        if (!tool) return;
        if (HWND window = ToolWindowOf(tool)) {
            ShowWindow(window, SW_SHOWNORMAL);
            SetForegroundWindow(window);
        } else {
            OpenToolWindow(tool);
        }
    });
}

void SearchFixture::TearDown() {
    // Searches end before the window goes and before any library is freed, so no worker is still
    // inside a tool's Query when its code is unloaded.
    EXPECT_TRUE(window_.StopAndWait());
    window_.DestroyWindow();
    for (const RegisteredTool& entry : host_.Registry().Entries()) {
        host_.Registry().Remove(entry.id);
        // A library is freed only when its tool's shutdown succeeds; otherwise it stays loaded.
        if (ShutDownTool(entry.tool)) FreeLibrary(entry.library);
    }
}

ToolObject* SearchFixture::LoadTool(const std::string& file, const std::vector<std::string>& settings) {
    std::string lines;
    // Each setting ends with CRLF: ToolId=20 and Hits=one become ToolId=20 CRLF Hits=one CRLF.
    for (const std::string& line : settings) lines += line + "\r\n";
    if (!InstallTestTool(plugins_.Path(), file, lines)) return nullptr;
    HMODULE library = LoadToolLibrary(AnsiString((plugins_.Path() + "\\").c_str()), AnsiString(file.c_str()));
    if (!library) return nullptr;
    ToolObject* tool = CreateToolFromLibrary(library, &launcher_, host_.Contract());
    if (!tool) {
        FreeLibrary(library);
        return nullptr;
    }
    if (host_.Registry().Register(library, tool) < 0) {
        ShutDownTool(tool);
        FreeLibrary(library);
        return nullptr;
    }
    return tool;
}

void SearchFixture::Slots(const std::vector<std::string>& values) {
    for (size_t slot = 0; slot < 5; ++slot) {
        char key[16];
        wsprintfA(key, "Plugin%02d", static_cast<int>(slot + 1));
        // All five keys are always written: Slots({"20"}) sets Plugin01 to 20 and Plugin02 through
        // Plugin05 to -1.
        host_.WriteIni(kSectionMain, key, slot < values.size() ? values[slot].c_str() : "-1");
    }
}

HWND SearchFixture::OpenWindow() {
    // EXPECT rather than ASSERT, so the handle is still returned for the caller's own check.
    EXPECT_EQ(window_.Open(&host_, launcher_.GetSafeHwnd()), 1);
    hwnd_ = window_.GetSafeHwnd();
    if (hwnd_) {
        ShowWindow(hwnd_, SW_SHOW);
        UpdateWindow(hwnd_);
    }
    return hwnd_;
}

std::vector<std::string> SearchFixture::Log(const std::string& file) const {
    // memo.dll reads memo.log in the plug-in folder; a name without a dot is kept whole before
    // .log is added.
    return ReadLogLines(plugins_ / (file.substr(0, file.rfind('.')) + ".log"));
}

std::string SearchFixture::WaitForLogLine(const std::string& file, const std::string& prefix, DWORD timeoutMs) {
    std::string found;
    PumpUntil(
        [&] {
            for (const std::string& line : Log(file))
                if (line.rfind(prefix, 0) == 0) {
                    found = line;
                    return true;
                }
            return false;
        },
        timeoutMs);
    return found;
}

bool SearchFixture::HasLogLine(const std::string& file, const std::string& prefix) const {
    std::vector<std::string> lines = Log(file);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

std::string SearchFixture::Text(int id) const { return WindowText(Item(id)); }

void SearchFixture::Click(int id) {
    SendMessageA(Item(id), BM_CLICK, 0, 0);
    PumpMessages();
}

void SearchFixture::DoubleClickHit(int index) {
    HWND list = Item(IDC_SEARCH_HITS);
    RECT item{};
    ASSERT_NE(SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)), LB_ERR)
        << index;
    // Four pixels in from the row's left edge, at its vertical middle; the four messages follow
    // the order in which a real double click arrives.
    const LPARAM at = MAKELPARAM(item.left + 4, (item.top + item.bottom) / 2);
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(list, WM_LBUTTONUP, 0, at);
    SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageA(list, WM_LBUTTONUP, 0, at);
    PumpMessages();
}

std::vector<std::string> SearchFixture::Hits() const {
    return ListBoxLines(Item(IDC_SEARCH_HITS));
}

bool SearchFixture::WaitUntilIdle(DWORD timeoutMs) {
    return PumpUntil([&] { return !window_.Searching(); }, timeoutMs);
}

std::string SearchFixture::ReadSetting(int32_t section, const char* key) const {
    char buffer[kSettingsValueBuffer] = "";
    host_.ReadIni(section, key, buffer);
    return buffer;
}
