// The kit's tool window as a tool built on it gets it: made on the tool's
// thread with the common menu, the keys reaching their commands (and text
// fields keeping theirs), its place kept and brought back onto the screen,
// its settings with the busy flag, its children repainted with it, the
// import and export flows, undo, and the search with its hits shown again.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "almanook_sdk/tool_factory.h"
#include "memory_host.h"
#include "message_pump.h"
#include "scratch_folder.h"
#include "tool_window_reader.h"
#include "toy_tool.h"
#include "window_finder.h"

namespace {

// 0x30 is the id the host receives with HM_TOOLACTIVATED and HM_TOOLCLOSED in the checks below.
constexpr ToolId kToyId = 0x30;

// A stand-in for the search window: a window object whose window records
// the hits sent to it.
class HitWindow {
public:
    // A class name of its own keeps this window on this Proc even if another test in the same
    // process registers a similar class.
    HitWindow() {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = &Proc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "KitTestHits";
        RegisterClassA(&windowClass);
        object_.handle = CreateWindowExA(0, "KitTestHits", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                         GetModuleHandleA(nullptr), this);
    }
    ~HitWindow() { DestroyWindow(object_.handle); }
    void* Object() { return &object_; }
    std::vector<std::string> hits;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE)
            SetWindowLongPtrA(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<HitWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self && message == GM_SEARCHHIT) {
            self->hits.push_back(reinterpret_cast<const char*>(wParam));
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
    struct {
        ContractSlot framework[7];
        HWND handle;
    } object_{};
};

// The file name is typed into the Edit inside the ComboBox inside control 1148. FileNameEdit
// returns nullptr while those controls do not exist yet.
HWND FileNameEdit(HWND dialog) {
    HWND combo = FindWindowExA(GetDlgItem(dialog, 1148), nullptr, "ComboBox", nullptr);
    return combo ? FindWindowExA(combo, nullptr, "Edit", nullptr) : nullptr;
}

class KitWindowTest : public testing::Test {
protected:
    // The ToyTool is described with kToyId and "Toy", then wrapped by CreateToolObject. Each test
    // then opens the window when it needs it.
    void SetUp() override {
        toy_ = new ToyTool;
        tool_ = CreateToolObject(host_.Parent(), host_.Object(), toy_->Describe(kToyId, "Toy"), toy_);
        ASSERT_NE(tool_, nullptr);
    }
    void TearDown() override {
        if (tool_) DeleteToolObject(tool_);
    }

    // Open also waits for the window to become the foreground window, because Press sends real key
    // events, and those reach only the foreground window's focus.
    HWND Open() {
        OpenToolWindow(tool_);
        PumpUntil([&] { return ToolWindowOf(tool_) != nullptr && IsWindowVisible(ToolWindowOf(tool_)); });
        HWND window = ToolWindowOf(tool_);
        PumpUntil([&] { return GetForegroundWindow() == window; });
        PumpMessages(100);
        return window;
    }
    // The kit's record since `from`, without the activations (a message box
    // closing gives the window the activation back).
    std::vector<std::string> EventsSince(size_t from) {
        // events is a copy, and `from` is an index into the full record, including activations.
        std::vector<std::string> events = toy_->Events(), since;
        for (size_t i = from; i < events.size(); ++i)
            if (events[i] != "activated") since.push_back(events[i]);
        return since;
    }
    // keybd_event puts the keys into the system input stream. Ctrl is pressed before and released
    // after the key, and 150 ms of pumping lets the tool's thread handle them.
    static void Press(WORD key, bool control = false) {
        if (control) keybd_event(VK_CONTROL, 0, 0, 0);
        keybd_event(static_cast<BYTE>(key), 0, 0, 0);
        keybd_event(static_cast<BYTE>(key), 0, KEYEVENTF_KEYUP, 0);
        if (control) keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
        PumpMessages(150);
    }
    // The window lives on the tool's thread, so its focus is read through GetGUIThreadInfo for
    // that thread; GetFocus here would report the test thread's focus.
    HWND FocusOf(HWND window) {
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
        return info.hwndFocus;
    }

    // data_ is declared before host_ because host_ is built from data_.Path().
    ScratchFolder data_{"kitdata"};
    MemoryHost host_{data_.Path()};
    ToyTool* toy_ = nullptr;
    ToolObject* tool_ = nullptr;
};

TEST_F(KitWindowTest, TitledWithItsNameWithTheCommonMenuOnTheToolsThread) {
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowText(window), "おもちゃ帳");
    // The window must belong to the tool's own thread, not to the thread that asked it to open.
    EXPECT_NE(GetWindowThreadProcessId(window, nullptr), GetCurrentThreadId());
    EXPECT_EQ(GetWindowThreadProcessId(window, nullptr), GetThreadId(ToolFields(tool_)->thread->handle));
    HMENU bar = GetMenu(window);
    ASSERT_NE(bar, nullptr);
    using Items = std::vector<std::pair<UINT, std::string>>;
    // The four top-level entries are popups, so each has id 0.
    EXPECT_EQ(MenuItems(bar), (Items{{0, "ファイル(&F)"}, {0, "編集(&E)"}, {0, "表示(&V)"}, {0, "ヘルプ(&H)"}}));
    std::vector<UINT> ids;
    for (int group = 0; group < 4; ++group)
        for (const auto& item : MenuItems(GetSubMenu(bar, group)))
            if (item.first) ids.push_back(item.first);
    // These are the ids from the four menus, including 40101, which the F5 key reaches below.
    EXPECT_EQ(ids, (std::vector<UINT>{40001, 40002, 40003, 40010, 40011, 40012, 40013, 40020, 40100, 40101, 40030,
                                      40040, 40041}));
    // The SDK reports the activation; the kit adds no report of its own.
    PumpUntil([&] { return !host_.Posted().empty(); });
    // After the first post arrives, another 200 ms catches any extra report before exactly one
    // HM_TOOLACTIVATED is expected.
    PumpMessages(200);
    for (const auto& posted : host_.Posted()) {
        EXPECT_EQ(posted.first, HM_TOOLACTIVATED);
        EXPECT_EQ(posted.second, static_cast<WPARAM>(kToyId));
    }
    EXPECT_EQ(host_.Posted().size(), 1u);
}

TEST_F(KitWindowTest, KeysReachTheirCommandsWhileTextFieldsKeepTheirs) {
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    HWND list = GetDlgItem(window, kToyListId), field = GetDlgItem(window, kToyFieldId);
    ASSERT_TRUE(PumpUntil([&] { return FocusOf(window) == list; })) << "the list has the focus first";

    // With the list focused, Ctrl+N, Enter, Del, Ctrl+M and F5 each record exactly one command.
    const struct {
        WORD key;
        bool control;
        const char* expected;  // the command recorded, or "" for none
    } inList[] = {
        {'N', true, "command 40010"}, {VK_RETURN, false, "command 40011"}, {VK_DELETE, false, "command 40012"},
        {'M', true, "command 40100"}, {VK_F5, false, "command 40101"},
    };
    for (const auto& c : inList) {
        size_t before = toy_->Events().size();
        Press(c.key, c.control);
        EXPECT_EQ(EventsSince(before), (std::vector<std::string>{c.expected})) << c.key;
    }

    // Tab moves on to the text field; there Enter and Del are the field's.
    Press(VK_TAB);
    // In the text field, only Ctrl+N and F5 stay commands. The letters, Enter, Del and Ctrl+M stay
    // with the field.
    ASSERT_TRUE(PumpUntil([&] { return FocusOf(window) == field; }));
    const struct {
        WORD key;
        bool control;
        std::vector<std::string> expected;
    } inField[] = {
        {'A', false, {}},
        {VK_RETURN, false, {}},
        {'B', false, {}},
        {VK_DELETE, false, {}},
        {'M', true, {}},
        {'N', true, {"command 40010"}},
        {VK_F5, false, {"command 40101"}},
    };
    for (const auto& c : inField) {
        size_t before = toy_->Events().size();
        Press(c.key, c.control);
        EXPECT_EQ(EventsSince(before), c.expected) << c.key;
    }
    // Ctrl+M is a line break in a text field.
    EXPECT_EQ(WindowText(field), "a\r\nb\r\n");
    // Ctrl+Z undoes the field's own typing.
    Press('Z', true);
    // The field first held "a\r\nb\r\n": a, Enter, b, Del (nothing after the caret) and Ctrl+M as
    // a line break. Ctrl+Z then takes all of that typing back, leaving an empty field.
    EXPECT_EQ(WindowText(field), "");

    // Ctrl+F goes to the filter field and tells the tool.
    size_t before = toy_->Events().size();
    // Ctrl+F both records command 40020 and moves the focus to the filter field.
    Press('F', true);
    EXPECT_EQ(EventsSince(before), (std::vector<std::string>{"command 40020"}));
    EXPECT_EQ(FocusOf(window), GetDlgItem(window, kToyFilterId));
}

TEST_F(KitWindowTest, EscClosesAfterSavingAndThePlaceIsKeptOnTheScreen) {
    // Left far off the screen last time.
    host_.SetValue("WndPosX", "3000");
    // The saved place is x 3000 and y -2000, far outside the screen. The window must come back to
    // the work area's top-right corner while keeping its 500x300 size.
    host_.SetValue("WndPosY", "-2000");
    host_.SetValue("WndWidth", "500");
    host_.SetValue("WndHeight", "300");
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    RECT rect, work;
    GetWindowRect(window, &rect);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(rect.right, work.right);
    EXPECT_EQ(rect.top, work.top);
    EXPECT_EQ(rect.right - rect.left, 500);
    EXPECT_EQ(rect.bottom - rect.top, 300);

    // A tool that cannot save keeps its window.
    toy_->allowClose = false;
    // With allowClose false, Esc still asks the tool to save but leaves the window open.
    Press(VK_ESCAPE);
    EXPECT_TRUE(IsWindow(window));
    toy_->allowClose = true;

    SetWindowPos(window, nullptr, 40, 60, 520, 330, SWP_NOZORDER);
    PumpMessages(100);
    Press(VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(window) && ToolWindowOf(tool_) == nullptr; }));
    EXPECT_EQ(host_.Value("WndPosX"), "40");
    EXPECT_EQ(host_.Value("WndPosY"), "60");
    EXPECT_EQ(host_.Value("WndWidth"), "520");
    EXPECT_EQ(host_.Value("WndHeight"), "330");
    EXPECT_EQ(host_.Value("WndMax"), "0");
    std::vector<std::string> events = toy_->Events();
    // Both Esc presses call save-before-close: the refused one and the one that closes the window.
    EXPECT_EQ(std::count(events.begin(), events.end(), "save-before-close"), 2);
    ASSERT_TRUE(PumpUntil([&] { return host_.Posted().size() >= 2; }));
    // HM_TOOLCLOSED is the last thing posted, after the activation report.
    EXPECT_EQ(host_.Posted().back(), (std::pair<UINT, WPARAM>{HM_TOOLCLOSED, kToyId}));
}

TEST_F(KitWindowTest, SettingsFromTheMenuAndFromTheProgramHoldTheBusyFlag) {
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    // Settings are opened both the way the program does it (TM_OPENSETTINGS) and from the menu
    // (WM_COMMAND with kCommandSettings as its wParam). Each way must report the settings as owned
    // while the tool is busy.
    for (UINT message : {static_cast<UINT>(TM_OPENSETTINGS), static_cast<UINT>(WM_COMMAND)}) {
        size_t before = toy_->Events().size();
        toy_->busyInSettings = false;
        PostMessageA(window, message, message == WM_COMMAND ? kCommandSettings : 0, 0);
        ASSERT_TRUE(PumpUntil([&] { return toy_->Events().size() > before; })) << message;
        EXPECT_EQ(EventsSince(before), (std::vector<std::string>{"settings owned"}));
        EXPECT_TRUE(toy_->busyInSettings) << message;
    }
    // Once the settings have closed, the busy flag is clear again.
    EXPECT_FALSE(ToolIsBusy(tool_));
}

TEST_F(KitWindowTest, ARepaintOfTheWindowRepaintsItsChildren) {
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    PumpMessages(200);
    const int before = toy_->childPaints;
    // What the launcher does when the holidays changed.
    InvalidateRect(window, nullptr, TRUE);
    // Invalidating only the parent, with erase, must still repaint a child control.
    EXPECT_TRUE(PumpUntil([&] { return toy_->childPaints > before; }));
}

TEST_F(KitWindowTest, SearchSendsHitsAndAHitShowsItsItem) {
    // A query of kQueryCapability with 0 returns 0.
    EXPECT_EQ(QueryTool(tool_, 0, kQueryCapability), 0);
    HitWindow search;
    SearchJobRecord job = {};
    job.window = search.Object();
    job.target = kSearchKeyword;
    job.tool = tool_;
    // Half-width katakana find hiragana and katakana alike.
    QueryTool(tool_, reinterpret_cast<ContractValue>(&job), "ﾘﾝｺﾞ");
    // Half-width ﾘﾝｺﾞ matches both りんご and リンゴジュース. Each hit reads "category: text".
    EXPECT_EQ(search.hits, (std::vector<std::string>{"果物: りんご", "果物: リンゴジュース"}));

    HWND window = Open();
    ASSERT_NE(window, nullptr);
    size_t before = toy_->Events().size();
    // Hit indices 1, 7 and 0 are posted. Index 7 is past the two hits and records nothing, so
    // exactly two shows are expected, in the order posted.
    PostMessageA(window, TM_SHOWSEARCHHIT, 1, 0);
    PostMessageA(window, TM_SHOWSEARCHHIT, 7, 0);  // no such hit
    PostMessageA(window, TM_SHOWSEARCHHIT, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return toy_->Events().size() >= before + 2; }));
    PumpMessages(100);
    EXPECT_EQ(EventsSince(before), (std::vector<std::string>{"show リンゴジュース", "show りんご"}));

    // An empty key finds nothing; a stopped search sends nothing.
    search.hits.clear();
    // The empty key and the search with stop set must each leave hits empty.
    QueryTool(tool_, reinterpret_cast<ContractValue>(&job), "");
    job.stop = 1;
    QueryTool(tool_, reinterpret_cast<ContractValue>(&job), "みかん");
    EXPECT_TRUE(search.hits.empty());
    // The hits of the last search are gone with it.
    before = toy_->Events().size();
    // The last search, the stopped one, left no hits, so hit 0 now shows nothing.
    PostMessageA(window, TM_SHOWSEARCHHIT, 0, 0);
    PumpMessages(200);
    EXPECT_EQ(EventsSince(before), std::vector<std::string>{});
}

TEST_F(KitWindowTest, ExportAsksWhetherOnlyTheChosenItems) {
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    // The question appears only when more than one item exists and some are chosen. Three items
    // with a selection ask the question, three without go straight to export all, and one chosen
    // item is exported without asking.
    const struct {
        size_t items;
        bool selection;
        int answer;  // 0: no question
        std::vector<std::string> expected;
    } cases[] = {
        {3, true, IDYES, {"export selection"}},
        {3, true, IDNO, {"export all"}},
        {3, true, IDCANCEL, {}},
        {3, false, 0, {"export all"}},
        {1, true, 0, {"export selection"}},
    };
    for (const auto& c : cases) {
        toy_->items = c.items;
        toy_->selection = c.selection;
        size_t before = toy_->Events().size();
        if (c.answer) {
            MessageBoxAnswerer answerer(c.answer);
            PostMessageA(window, WM_COMMAND, kCommandExport, 0);
            ASSERT_TRUE(answerer.Wait());
            EXPECT_NE(answerer.Text().find("選んだ項目だけ"), std::string::npos) << answerer.Text();
            EXPECT_EQ(answerer.Caption(), "おもちゃ帳");
        } else {
            PostMessageA(window, WM_COMMAND, kCommandExport, 0);
        }
        PumpMessages(200);
        EXPECT_EQ(EventsSince(before), c.expected) << c.items << c.selection << c.answer;
    }
    // Nothing to export: the user is told.
    toy_->items = 0;
    // With no items at all, export only shows a message box.
    MessageBoxAnswerer answerer(IDOK);
    PostMessageA(window, WM_COMMAND, kCommandExport, 0);
    ASSERT_TRUE(answerer.Wait());
    EXPECT_EQ(answerer.Text(), "エクスポートする項目がありません。");
}

TEST_F(KitWindowTest, ImportTakesTheFilesChosenInTheFileDialog) {
    // b.txt holds "bad", which the toy rejects, so one of the three files fails.
    ScratchFolder files("import");
    ASSERT_TRUE(WriteFileBytes(files / "a.txt", "hello"));
    ASSERT_TRUE(WriteFileBytes(files / "b.txt", "bad"));
    ASSERT_TRUE(WriteFileBytes(files / "c.txt", "again"));
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    std::vector<HWND> known = VisibleDialogs(GetCurrentProcessId());
    PostMessageA(window, WM_COMMAND, kCommandImport, 0);
    HWND dialog = nullptr;
    // The common file dialog can take a while to appear the first time, so this wait allows up to
    // 10 seconds.
    ASSERT_TRUE(PumpUntil([&] { return (dialog = WaitForNewDialog(GetCurrentProcessId(), known, 0)) != nullptr; },
                          10000));
    // The dialog must be owned by the tool's window, and the tool stays busy while it is open.
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), window) << "owned by the tool's window";
    EXPECT_TRUE(ToolIsBusy(tool_));
    // The explorer layout: the name is typed into the edit of the combo box
    // inside 1148; the dialog starts in the documents folder.
    HWND name = nullptr;
    // Control 1137 is expected to show the starting folder, "Documents".
    ASSERT_TRUE(PumpUntil([&] { return (name = FileNameEdit(dialog)) != nullptr; }));
    EXPECT_EQ(WindowText(GetDlgItem(dialog, 1137)), "Documents");
    // Into the folder first, then the three names.
    SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(files.Path().c_str()));
    // A folder path typed as the name makes OK move into that folder instead of taking a file. The
    // wait checks that 1137 shows the folder's last path part.
    PressDialogButton(dialog, IDOK);
    ASSERT_TRUE(PumpUntil([&] { return WindowText(GetDlgItem(dialog, 1137)) == files.Path().substr(files.Path().rfind('\\') + 1); }))
        << WindowText(GetDlgItem(dialog, 1137));
    // Three quoted names choose three files in one go.
    SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("\"a.txt\" \"b.txt\" \"c.txt\""));
    MessageBoxAnswerer answerer(IDOK);
    PressDialogButton(dialog, IDOK);
    ASSERT_TRUE(answerer.Wait()) << "a file could not be taken: the user is told";
    EXPECT_NE(answerer.Text().find("「b.txt」: 壊れています"), std::string::npos) << answerer.Text();
    EXPECT_NE(answerer.Text().find("2件を取り込みました（うち1件は同じ項目を更新しました）"), std::string::npos)
        << answerer.Text();
    std::vector<std::string> events = toy_->Events();
    std::vector<std::string> imports;
    for (const std::string& event : events)
        if (event.rfind("import", 0) == 0) imports.push_back(event);
    // There are three file imports and one finish, in that order. Only the first three are sorted,
    // because the order of the files is not fixed, while import-finished stays last.
    ASSERT_EQ(imports.size(), 4u);
    std::sort(imports.begin(), imports.end() - 1);
    EXPECT_EQ(imports, (std::vector<std::string>{"import a.txt hello", "import b.txt bad", "import c.txt again",
                                                 "import-finished 1 1"}));
    EXPECT_TRUE(PumpUntil([&] { return !ToolIsBusy(tool_); }));
}

TEST_F(KitWindowTest, UndoRunsTheLastStepOnce) {
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    HWND list = GetDlgItem(window, kToyListId);
    ASSERT_TRUE(PumpUntil([&] { return FocusOf(window) == list; }));
    // The undo step records "undone" and reports success.
    toy_->Undo().Set([this] {
        toy_->Record("undone");
        return true;
    });
    size_t before = toy_->Events().size();
    // Two Ctrl+Z presses and one undo command together give a single "undone", so the step is
    // dropped once it has run.
    Press('Z', true);
    Press('Z', true);
    PostMessageA(window, WM_COMMAND, kCommandUndo, 0);
    PumpMessages(200);
    EXPECT_EQ(EventsSince(before), (std::vector<std::string>{"undone"}));
}

TEST_F(KitWindowTest, TheVersionAndReleaseNotes) {
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    MessageBoxAnswerer answerer(IDOK);
    PostMessageA(window, WM_COMMAND, kCommandAbout, 0);
    ASSERT_TRUE(answerer.Wait());
    // The box gives the display name with the version, then a blank line and the release note.
    EXPECT_EQ(answerer.Text(), "おもちゃ帳  Ver. 0002.0010\n\n2026/12/16 Toy 2.10 test");
}

TEST_F(KitWindowTest, QuitSavesWithoutAskingAndKeepsThePlace) {
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    SetWindowPos(window, nullptr, 70, 80, 600, 400, SWP_NOZORDER);
    PumpMessages(100);
    // What the program does when it unloads the tool.
    DeleteToolObject(tool_);
    // DeleteToolObject alone saves the window's place, with no question and no Esc.
    tool_ = nullptr;
    EXPECT_EQ(host_.Value("WndPosX"), "70");
    EXPECT_EQ(host_.Value("WndHeight"), "400");
}

}  // namespace
