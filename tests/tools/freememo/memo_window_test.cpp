// freememo.dll loaded as the program loads it, its window read from outside:
// the title, the menu, the list's items and the text area; typing saved
// within 2 seconds, new, choose, pin, delete and undo, the filter, the
// search with a hit shown again, the settings, and export.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/tool_contract.h"
#include "kit/window/command_ids.h"
#include "memory_host.h"
#include "message_pump.h"
#include "scratch_folder.h"
#include "test_tool_files.h"
#include "tool_window_reader.h"
#include "tools/freememo/freememo_ids.h"
#include "window_finder.h"

namespace {

// FILETIME of a local date at noon, for files another program wrote.
FILETIME Day(int year, int month, int day) {
    // Noon local time keeps the calendar day the same after conversion to UTC for any zone less
    // than 12 hours from UTC, so the list shows the date passed in, e.g. Day(2026, 12, 1) appears
    // as "2026/12/01".
    SYSTEMTIME local = {};
    local.wYear = static_cast<WORD>(year);
    local.wMonth = static_cast<WORD>(month);
    local.wDay = static_cast<WORD>(day);
    local.wHour = 12;
    FILETIME localTime, utc;
    // The fields are first turned into a local FILETIME, and LocalFileTimeToFileTime then shifts
    // that by the zone, because SetFileTime takes UTC.
    SystemTimeToFileTime(&local, &localTime);
    LocalFileTimeToFileTime(&localTime, &utc);
    return utc;
}

// WriteMemo writes the bytes, then reopens the file with only FILE_WRITE_ATTRIBUTES to set its
// last-write time. The tests' expected list dates and order follow that time. It returns false if
// writing, opening or setting the time fails.
bool WriteMemo(const std::string& path, const std::string& bytes, FILETIME changed) {
    if (!WriteFileBytes(path, bytes)) return false;
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // Creation and access times are passed as nullptr and stay as they are; only the last-write
    // time (the third argument) changes.
    bool ok = file != INVALID_HANDLE_VALUE && SetFileTime(file, nullptr, nullptr, &changed);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return ok;
}

// Bytes returns whatever ReadFileBytes left in a string that starts empty; the read's own result
// is not looked at.
std::string Bytes(const std::string& path) {
    std::string bytes;
    ReadFileBytes(path, &bytes);
    return bytes;
}

// A stand-in for the search window's object, recording the hits.
class HitWindow {
public:
    // A hidden 1x1 popup is created with this as the creation parameter, so Proc can find the
    // object. When a second HitWindow registers the same class name, RegisterClassA finds it
    // already registered, and the window is still created from the existing class.
    HitWindow() {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = &Proc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "MemoTestHits";
        RegisterClassA(&windowClass);
        object_.handle = CreateWindowExA(0, "MemoTestHits", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                         GetModuleHandleA(nullptr), this);
    }
    ~HitWindow() { DestroyWindow(object_.handle); }
    // The test passes this address to the tool as job.window: seven ContractSlot values followed
    // by this popup's handle.
    void* Object() { return &object_; }
    std::vector<std::string> hits;

private:
    // The HitWindow pointer is stored at WM_NCCREATE, the first message that carries
    // lpCreateParams. Messages that arrive before it find GWLP_USERDATA still zero and go straight
    // to DefWindowProcA.
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE)
            SetWindowLongPtrA(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<HitWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self && message == GM_SEARCHHIT) {
            // wParam is read as a NUL-terminated string and copied into a std::string at once, so
            // hits keeps the text after the message returns.
            self->hits.push_back(reinterpret_cast<const char*>(wParam));
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // The {} initialiser zeroes the seven slots and leaves handle null until the constructor's
    // CreateWindowExA sets it.
    struct {
        ContractSlot framework[7];
        HWND handle;
    } object_{};
};

class MemoWindowTest : public testing::Test {
protected:
    // Each test gets its own scratch data folder with a "freememo" memo folder inside it, the DLL
    // loaded and its factory resolved. The tool itself is created later, by Open or by the test.
    void SetUp() override {
        folder_ = data_ / "freememo";
        CreateDirectoryA(folder_.c_str(), nullptr);
        library_ = LoadLibraryA(BuiltOutputPath("freememo.dll").c_str());
        ASSERT_NE(library_, nullptr);
        factory_ = reinterpret_cast<ToolFactory>(reinterpret_cast<void*>(GetProcAddress(library_, kToolFactoryName)));
        ASSERT_NE(factory_, nullptr);
    }
    // The tool object came from the library's factory, so it is deleted while the library is still
    // loaded.
    void TearDown() override {
        if (tool_) DeleteToolObject(tool_);
        if (library_) FreeLibrary(library_);
    }
    std::string Path(const std::string& name) const { return folder_ + "\\" + name; }

    // Three memos another program wrote on three days; "b" is pinned.
    void WriteThreeMemos() {
        // The three last-write days are a: 12/01, b: 11/01 and c: 12/10. a and b end their lines
        // with CRLF and c with LF only, so later checks can see that each file keeps its own line
        // ends.
        ASSERT_TRUE(WriteMemo(Path("a.txt"), "Alpha\r\nfirst memo about apples", Day(2026, 12, 1)));
        ASSERT_TRUE(WriteMemo(Path("b.txt"), "\x83\x73\x83\x93\r\npinned one", Day(2026, 11, 1)));  // ピン
        ASSERT_TRUE(WriteMemo(Path("c.txt"), "Charlie\nnewest, with LF", Day(2026, 12, 10)));
        ASSERT_TRUE(WriteFileBytes(Path("pinned.lst"), "b.txt\r\n"));
    }
    // Open creates the tool from the host's parent and object and opens its window. It waits until
    // the window exists and is visible, then pumps 200 ms so the list and text can fill. If the
    // factory fails it returns nullptr and tool_ stays null.
    HWND Open() {
        tool_ = factory_(host_.Parent(), host_.Object());
        if (!tool_) return nullptr;
        OpenToolWindow(tool_);
        PumpUntil([&] { return ToolWindowOf(tool_) && IsWindowVisible(ToolWindowOf(tool_)); });
        HWND window = ToolWindowOf(tool_);
        PumpMessages(200);
        return window;
    }
    HWND List(HWND window) { return GetDlgItem(window, IDC_FREEMEMO_LIST); }
    HWND Text(HWND window) { return GetDlgItem(window, IDC_FREEMEMO_TEXT); }
    // Each byte is read as unsigned char, so bytes of 0x80 and above do not become negative
    // wParams. lParam 1 is a repeat count of one. A '\r' arrives as Enter, which puts a line break
    // into the multiline text field.
    void Type(HWND edit, const std::string& text) {
        for (unsigned char c : text) PostMessageA(edit, WM_CHAR, c, 1);
        PumpMessages(100);
    }

    // data_ is declared before host_ because host_ is built from data_.Path(), and members are
    // initialised in the order they are declared.
    ScratchFolder data_{"memowindow"};
    std::string folder_;
    MemoryHost host_{data_.Path()};
    HMODULE library_ = nullptr;
    ToolFactory factory_ = nullptr;
    ToolObject* tool_ = nullptr;
};

TEST_F(MemoWindowTest, ShowsTheMemosWithTitleMenuListAndText) {
    WriteThreeMemos();
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    // The numeric id, the internal name and the Japanese display name are checked separately; the
    // window title uses the display name.
    EXPECT_EQ(ToolIdOf(tool_), 23);
    EXPECT_STREQ(ToolNameOf(tool_), "FreeMemo");
    EXPECT_STREQ(GetToolName(tool_), "フリーメモ");
    EXPECT_EQ(WindowText(window), "フリーメモ");
    std::vector<UINT> ids;
    // Menu entries with a zero id are skipped, so only command ids from the four menus are
    // collected.
    for (int group = 0; group < 4; ++group)
        for (const auto& item : MenuItems(GetSubMenu(GetMenu(window), group)))
            if (item.first) ids.push_back(item.first);
    // These are the kit's common ids without 40101, which the toy tool in the kit test does have.
    // FreeMemo's menu does not offer that command.
    EXPECT_EQ(ids, (std::vector<UINT>{40001, 40002, 40003, 40010, 40011, 40012, 40013, 40020, 40100, 40030, 40040,
                                      40041}));
    // Pinned first, then the most recently changed; the first one shows.
    EXPECT_EQ(KesListTexts(List(window)),
              (std::vector<std::string>{"2026/11/01 ピン", "2026/12/10 Charlie", "2026/12/01 Alpha"}));
    // Row 0 is the pinned memo b, and its text is shown in the text area.
    EXPECT_EQ(KesListSelection(List(window)), 0);
    EXPECT_EQ(WindowText(Text(window)), "ピン\r\npinned one");
    SaveScreenshot(window, "freememo_window.bmp");

    // Another memo chosen with the arrow key: its LF lines show as lines.
    PostMessageA(List(window), WM_KEYDOWN, VK_DOWN, 0);
    // c.txt holds LF line ends, but the field shows CRLF. The file check further down proves that
    // showing it wrote nothing back.
    ASSERT_TRUE(PumpUntil([&] { return WindowText(Text(window)) == "Charlie\r\nnewest, with LF"; }))
        << WindowText(Text(window));
    // A larger window: the list follows it.
    SetWindowPos(window, nullptr, 0, 0, 800, 560, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages(300);
    EXPECT_EQ(KesListTexts(List(window)).size(), 3u);
    RECT list;
    GetClientRect(List(window), &list);
    // After the window is resized to 560 pixels tall, a list client height above 440 shows the
    // list grew with the window instead of keeping its first size.
    EXPECT_GT(list.bottom, 440);
    SaveScreenshot(window, "freememo_larger.bmp");
    // Nothing was typed: nothing was written.
    PumpMessages(1500);
    // The 1500 ms pump before this gives any delayed save time to run, so unchanged bytes here
    // mean merely showing a memo wrote nothing.
    EXPECT_EQ(Bytes(Path("c.txt")), "Charlie\nnewest, with LF");
    EXPECT_EQ(Bytes(Path("b.txt")), "\x83\x73\x83\x93\r\npinned one");
}

TEST_F(MemoWindowTest, TypingIsSavedWithinTwoSecondsInTheFilesOwnForm) {
    WriteThreeMemos();
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    PostMessageA(List(window), WM_KEYDOWN, VK_DOWN, 0);
    // rfind(x, 0) == 0 is a starts-with test.
    ASSERT_TRUE(PumpUntil([&] { return WindowText(Text(window)).rfind("Charlie", 0) == 0; }));
    // At the end of the text, a new line and a word.
    SendMessageA(Text(window), EM_SETSEL, 100, 100);
    // The Enter shows as CRLF in the field, but the file keeps c.txt's LF form, so the expected
    // bytes end with "\nmore".
    Type(Text(window), "\rmore");
    DWORD typed = GetTickCount();
    ASSERT_TRUE(PumpUntil([&] { return Bytes(Path("c.txt")) == "Charlie\nnewest, with LF\nmore"; }, 2000))
        << Bytes(Path("c.txt"));
    // The tick counts are unsigned DWORDs, so the subtraction stays correct even across a
    // GetTickCount wrap.
    EXPECT_LE(GetTickCount() - typed, 2000u);
    // The changed memo moves up to the top of the unpinned ones with
    // today's date.
    std::vector<std::string> items = KesListTexts(List(window));
    ASSERT_EQ(items.size(), 3u);
    // The first 10 characters are the "yyyy/mm/dd" date. Row 1 is the top unpinned row, behind
    // pinned b, and its date is no longer c's file date of 2026/12/10.
    EXPECT_EQ(items[1].substr(10), " Charlie");
    EXPECT_NE(items[1].substr(0, 10), "2026/12/10");

    // Another memo chosen; 元に戻す then takes back the change to the
    // memo left, in its file too.
    PostMessageA(List(window), WM_KEYDOWN, VK_UP, 0);
    // The up arrow moves the selection to row 0, the pinned memo, so the edited memo is no longer
    // the one shown.
    ASSERT_TRUE(PumpUntil([&] { return WindowText(Text(window)).rfind("ピン", 0) == 0; }));
    // The undo is posted after the selection has moved away, so it has to restore c.txt on disk
    // and bring c back into the text area.
    PostMessageA(window, WM_COMMAND, kCommandUndo, 0);
    ASSERT_TRUE(PumpUntil([&] { return Bytes(Path("c.txt")) == "Charlie\nnewest, with LF"; }))
        << Bytes(Path("c.txt"));
    EXPECT_EQ(WindowText(Text(window)), "Charlie\r\nnewest, with LF");
}

TEST_F(MemoWindowTest, NewPinDeleteAndUndo) {
    WriteThreeMemos();
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    // New: an empty memo that is written once it has text.
    PostMessageA(window, WM_COMMAND, kCommandNew, 0);
    // The new memo starts empty and has no file yet; one only appears after text is typed.
    PumpMessages(200);
    EXPECT_EQ(WindowText(Text(window)), "");
    // The typed Enter is saved as CRLF, so a new memo with no line end of its own gets CRLF.
    Type(Text(window), "Shopping\rmilk");
    std::string made;
    ASSERT_TRUE(PumpUntil([&] {
        // The loop runs once, over the single "memo-" prefix. On each poll it takes the first
        // memo-*.txt file found; the three earlier memos do not match that pattern.
        for (const std::string& name : {std::string("memo-")}) {
            WIN32_FIND_DATAA found;
            HANDLE search = FindFirstFileA((folder_ + "\\" + name + "*.txt").c_str(), &found);
            if (search == INVALID_HANDLE_VALUE) return false;
            made = found.cFileName;
            FindClose(search);
        }
        return Bytes(Path(made)) == "Shopping\r\nmilk";
    }, 3000));
    std::vector<std::string> items = KesListTexts(List(window));
    // There are four rows now, and the new memo, changed most recently, comes right after pinned
    // b.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1].substr(10), " Shopping");

    // Pin it: it moves among the pinned ones at the top.
    PostMessageA(window, WM_COMMAND, ID_FREEMEMO_PIN, 0);
    PumpMessages(200);
    // The new name is added after b.txt, each line ending in CRLF.
    EXPECT_EQ(Bytes(Path("pinned.lst")), "b.txt\r\n" + made + "\r\n");
    // Both memos are now pinned, and the new one, changed after b's 11/01, sorts first among them.
    EXPECT_EQ(KesListTexts(List(window))[0].substr(10), " Shopping");

    // Delete after the question: to the recycle bin; undo brings it back.
    {
        // The answerer is set up before the command is posted, so the confirmation box is answered
        // as soon as it appears. It goes out of scope at the closing brace.
        MessageBoxAnswerer answerer(IDYES);
        PostMessageA(window, WM_COMMAND, kCommandDelete, 0);
        ASSERT_TRUE(answerer.Wait());
        // The question names the memo by its title, "Shopping", and not by its file name.
        EXPECT_NE(answerer.Text().find("「Shopping」を削除しますか？"), std::string::npos) << answerer.Text();
    }
    PumpMessages(200);
    EXPECT_FALSE(FileExists(Path(made)));
    EXPECT_EQ(KesListTexts(List(window)).size(), 3u);
    // Undo must restore the file with the same bytes, show its text again and put the fourth row
    // back.
    PostMessageA(window, WM_COMMAND, kCommandUndo, 0);
    ASSERT_TRUE(PumpUntil([&] { return FileExists(Path(made)); }));
    EXPECT_EQ(Bytes(Path(made)), "Shopping\r\nmilk");
    EXPECT_EQ(WindowText(Text(window)), "Shopping\r\nmilk");
    EXPECT_EQ(KesListTexts(List(window)).size(), 4u);

    // A question answered No deletes nothing.
    MessageBoxAnswerer answerer(IDNO);
    // The answerer declared just above answers this second delete's question with No.
    PostMessageA(window, WM_COMMAND, kCommandDelete, 0);
    ASSERT_TRUE(answerer.Wait());
    PumpMessages(200);
    EXPECT_TRUE(FileExists(Path(made)));
}

TEST_F(MemoWindowTest, WhatAnotherProgramChangedShowsWhenTheWindowIsActivated) {
    WriteThreeMemos();
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(WindowText(Text(window)), "ピン\r\npinned one");
    // Three outside changes: b's text and date (now 11/02), a new d.txt dated 12/05, and a.txt
    // removed.
    ASSERT_TRUE(WriteMemo(Path("b.txt"), "\x83\x73\x83\x93\r\nchanged outside", Day(2026, 11, 2)));
    ASSERT_TRUE(WriteMemo(Path("d.txt"), "Delta", Day(2026, 12, 5)));
    ASSERT_TRUE(DeleteFileA(Path("a.txt").c_str()));
    // Nothing happens until the window is activated again.
    PumpMessages(300);
    EXPECT_EQ(KesListTexts(List(window)).size(), 3u);
    // WM_ACTIVATE is sent directly, so the reload happens without the test window having to win
    // the foreground.
    SendMessageA(window, WM_ACTIVATE, WA_ACTIVE, 0);
    ASSERT_TRUE(PumpUntil([&] { return WindowText(Text(window)) == "ピン\r\nchanged outside"; }))
        << WindowText(Text(window));
    // Pinned b comes first with its new date, then c (12/10) before d (12/05), and a is gone.
    EXPECT_EQ(KesListTexts(List(window)),
              (std::vector<std::string>{"2026/11/02 ピン", "2026/12/10 Charlie", "2026/12/05 Delta"}));
}

TEST_F(MemoWindowTest, ADamagedMemoIsShownAsFarAsItReadsAndTheUserIsTold) {
    // The folder holds only this one memo, and no pinned.lst is written.
    ASSERT_TRUE(WriteMemo(Path("broken.txt"), "ok line\r\nbad \x83", Day(2026, 12, 1)));
    // The answerer is set up before Open because the warning box appears while the window opens.
    MessageBoxAnswerer answerer(IDOK);
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(answerer.Wait());
    EXPECT_NE(answerer.Text().find("メモ「broken.txt」の2行目に読めない文字がありました。"), std::string::npos)
        << answerer.Text();
    EXPECT_EQ(WindowText(Text(window)).substr(0, 13), "ok line\r\nbad ");
    // Edited and saved: the damaged file stays beside it. (What stood for
    // the bad byte has no Shift-JIS form, so the memo is UTF-8 now.)
    SendMessageA(Text(window), EM_SETSEL, 0, 0);
    // Typing X at the start of the text causes a save.
    Type(Text(window), "X");
    // The saved file now begins with the UTF-8 byte order mark EF BB BF, followed by the typed X
    // and the text as it was shown.
    ASSERT_TRUE(PumpUntil([&] { return Bytes(Path("broken.txt")) == "\xEF\xBB\xBFXok line\r\nbad \xEF\xBF\xBD"; }, 3000))
        << Bytes(Path("broken.txt"));
    WIN32_FIND_DATAA found;
    // The wildcard matches the copy kept beside the memo, named broken.txt.damaged- followed by
    // any suffix.
    HANDLE copy = FindFirstFileA((Path("broken.txt") + ".damaged-*").c_str(), &found);
    ASSERT_NE(copy, INVALID_HANDLE_VALUE);
    FindClose(copy);
    // The kept copy holds the file's bytes exactly as they were before the edit.
    EXPECT_EQ(Bytes(Path(found.cFileName)), "ok line\r\nbad \x83");
}

TEST_F(MemoWindowTest, TheFilterNarrowsTheList) {
    WriteThreeMemos();
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    HWND filter = GetDlgItem(window, IDC_FREEMEMO_FILTER);
    ASSERT_NE(filter, nullptr);
    // Full-width letters find half-width ones.
    SendMessageA(filter, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("ＡＰＰＬＥ"));
    // ＡＰＰＬＥ is full-width and upper case, yet it has to match "apples" in Alpha's second line, so
    // the filter looks at memo text and not only titles.
    PumpMessages(200);
    std::vector<std::string> items = KesListTexts(List(window));
    // The memo on show stays; of the others only the one that matches.
    EXPECT_NE(std::find(items.begin(), items.end(), "2026/12/01 Alpha"), items.end());
    EXPECT_EQ(std::find(items.begin(), items.end(), "2026/12/10 Charlie"), items.end());
    // An empty filter brings back all three rows.
    SendMessageA(filter, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    PumpMessages(200);
    EXPECT_EQ(KesListTexts(List(window)).size(), 3u);
}

TEST_F(MemoWindowTest, SearchFindsTitlesAndTextsAndAHitShowsItsMemo) {
    WriteThreeMemos();
    // The tool is created but its window is never opened before the searches, so the hits have to
    // come from the files.
    tool_ = factory_(host_.Parent(), host_.Object());
    ASSERT_NE(tool_, nullptr);
    HitWindow search;
    // job starts zeroed, and only window and tool are filled in.
    SearchJobRecord job = {};
    job.window = search.Object();
    job.tool = tool_;
    // Before the window ever opened: the files are searched.
    QueryTool(tool_, reinterpret_cast<ContractValue>(&job), "ＡＰＰＬＥＳ");
    // Each hit reads "title: text", with each line-end character becoming a space. Alpha's CRLF
    // gives two spaces ("Alpha  first"), while Charlie's LF gives one ("Charlie newest").
    EXPECT_EQ(search.hits, (std::vector<std::string>{"Alpha: Alpha  first memo about apples"}));
    search.hits.clear();
    QueryTool(tool_, reinterpret_cast<ContractValue>(&job), "e");
    // "e" matches all three memos, and the hits come in list order: pinned b, then c (12/10), then
    // a (12/01).
    EXPECT_EQ(search.hits, (std::vector<std::string>{"ピン: ピン  pinned one", "Charlie: Charlie newest, with LF",
                                                     "Alpha: Alpha  first memo about apples"}));

    OpenToolWindow(tool_);
    ASSERT_TRUE(PumpUntil([&] { return ToolWindowOf(tool_) != nullptr; }));
    HWND window = ToolWindowOf(tool_);
    PumpMessages(200);
    // What the search window posts for a double-click on the third hit.
    PostMessageA(window, TM_SHOWSEARCHHIT, 2, 0);
    // wParam 2 is the zero-based index of the third hit from the last search, which is Alpha.
    ASSERT_TRUE(PumpUntil([&] { return WindowText(Text(window)).rfind("Alpha", 0) == 0; }));
    // The list selection moves to Alpha's row as well as its text being shown.
    EXPECT_EQ(KesListTexts(List(window))[KesListSelection(List(window))], "2026/12/01 Alpha");
}

TEST_F(MemoWindowTest, SettingsChangeTheTextsSize) {
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    // This is the same message the program posts to open a tool's settings.
    PostMessageA(window, TM_OPENSETTINGS, 0, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        for (HWND d : VisibleDialogs(GetCurrentProcessId()))
            if (WindowText(d) == "フリーメモの設定") dialog = d;
        return dialog != nullptr;
    }));
    // The tool reports itself busy for as long as the settings dialog is open.
    EXPECT_TRUE(ToolIsBusy(tool_));
    HWND sizes = GetDlgItem(dialog, IDC_FREEMEMO_FONT_SIZE);
    EXPECT_EQ(WindowText(sizes), "11");
    PumpMessages(200);
    SaveScreenshot(dialog, "freememo_settings.bmp");
    // A start index of -1 makes CB_FINDSTRINGEXACT search the whole list from the top.
    LRESULT item = SendMessageA(sizes, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("16"));
    ASSERT_NE(item, CB_ERR);
    SendMessageA(sizes, CB_SETCURSEL, item, 0);
    PressDialogButton(dialog, IDOK);
    // On OK, the new size is stored in the host under FontSize.
    ASSERT_TRUE(PumpUntil([&] { return host_.Value("FontSize") == "16"; }));
    LOGFONTA font = {};
    ASSERT_TRUE(PumpUntil([&] {
        HFONT handle = reinterpret_cast<HFONT>(SendMessageA(Text(window), WM_GETFONT, 0, 0));
        // A negative lfHeight is the character height. At 96 DPI, 16 points is about 21 pixels,
        // giving -21, so a value below -16 means the field's font grew past its old size.
        return handle && GetObjectA(handle, sizeof font, &font) && font.lfHeight < -16;
    }));
    // Closing the dialog clears the busy flag.
    EXPECT_FALSE(ToolIsBusy(tool_));
}

TEST_F(MemoWindowTest, ExportTheChosenMemoToAFile) {
    WriteThreeMemos();
    ScratchFolder out("export");
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    // known is taken again after the Yes/No box closes (below), so that box is not mistaken for
    // the new dialog.
    std::vector<HWND> known = VisibleDialogs(GetCurrentProcessId());
    {
        // Yes answers the question of whether to export only the chosen memo.
        MessageBoxAnswerer answerer(IDYES);
        PostMessageA(window, WM_COMMAND, kCommandExport, 0);
        ASSERT_TRUE(answerer.Wait());
    }
    known = VisibleDialogs(GetCurrentProcessId());
    HWND dialog = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (dialog = WaitForNewDialog(GetCurrentProcessId(), known, 0)) != nullptr; }));
    // The file name is typed into the Edit inside the ComboBox inside control 1148. The lookup is
    // repeated in the loop below because the dialog may create those controls after it first
    // shows.
    HWND combo = FindWindowExA(GetDlgItem(dialog, 1148), nullptr, "ComboBox", nullptr);
    HWND name = combo ? FindWindowExA(combo, nullptr, "Edit", nullptr) : nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        combo = FindWindowExA(GetDlgItem(dialog, 1148), nullptr, "ComboBox", nullptr);
        return (name = combo ? FindWindowExA(combo, nullptr, "Edit", nullptr) : nullptr) != nullptr;
    }));
    // The title "ピン" plus .txt is offered as the file name.
    EXPECT_EQ(WindowText(name), "ピン.txt") << "the title is offered as the name";
    const std::string target = out / "exported.txt";
    // Typing a full path as the name saves into the scratch folder without changing folders in the
    // dialog.
    SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(target.c_str()));
    PressDialogButton(dialog, IDOK);
    ASSERT_TRUE(PumpUntil([&] { return FileExists(target); }));
    // The export has the same bytes as b.txt, keeping the memo's own encoding and line ends.
    EXPECT_EQ(Bytes(target), Bytes(Path("b.txt")));
}

// The libraries the module names in its import table.
std::vector<std::string> ImportedLibraries(HMODULE module) {
    // The loaded module is its own image in memory. e_lfanew leads to the NT headers, whose import
    // directory holds RVAs, and adding those RVAs to base gives the address of each descriptor and
    // name string.
    auto* base = reinterpret_cast<const unsigned char*>(module);
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    std::vector<std::string> names;
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         imports.VirtualAddress && entry->Name; ++entry) {
        std::string name = reinterpret_cast<const char*>(base + entry->Name);
        // Names are lowercased in place, so they can be compared with the lowercase names below
        // however the image spells them.
        CharLowerA(name.data());
        names.push_back(name);
    }
    return names;
}

// The program's memory at start matters: the shell's libraries and the
// common dialogs are loaded when first needed, not with the tool.
TEST_F(MemoWindowTest, TheShellAndTheCommonDialogsAreNotLinked) {
    std::vector<std::string> names = ImportedLibraries(library_);
    // kestroctrl.dll must be imported directly. The three libraries in the loop below must not be.
    EXPECT_NE(std::find(names.begin(), names.end(), "kestroctrl.dll"), names.end());
    for (const char* lazy : {"comdlg32.dll", "shell32.dll", "ole32.dll"})
        EXPECT_EQ(std::find(names.begin(), names.end(), lazy), names.end()) << lazy;
}

TEST_F(MemoWindowTest, ExportEveryMemoIntoAChosenFolder) {
    WriteThreeMemos();
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    {
        // No exports every memo; the expected count below is 3.
        MessageBoxAnswerer answerer(IDNO);  // not only the chosen one: all
        PostMessageA(window, WM_COMMAND, kCommandExport, 0);
        ASSERT_TRUE(answerer.Wait());
    }
    // The folder picker starts in the documents folder; OK takes it.
    std::vector<HWND> known = VisibleDialogs(GetCurrentProcessId());
    // A folder picker follows the question.
    HWND picker = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (picker = WaitForNewDialog(GetCurrentProcessId(), known, 0)) != nullptr; }));
    // The tool stays busy while the picker is open.
    EXPECT_TRUE(ToolIsBusy(tool_));
    PumpMessages(300);
    char documents[MAX_PATH] = "";
    // CSIDL_PERSONAL is the user's Documents folder, where the picker starts, so pressing OK
    // without choosing exports there.
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)));
    const std::string folder = documents;
    // A name already there is not written over.
    ASSERT_TRUE(WriteFileBytes(folder + "\\Alpha.txt", "someone else's"));
    // The answerer for the summary box is set up before OK is pressed.
    MessageBoxAnswerer summary(IDOK);
    PressDialogButton(picker, IDOK);
    ASSERT_TRUE(summary.Wait());
    // All three memos are counted, including the one written under a new name.
    EXPECT_EQ(summary.Text(), "3件のメモを書き出しました。");
    EXPECT_EQ(Bytes(folder + "\\ピン.txt"), Bytes(Path("b.txt")));
    EXPECT_EQ(Bytes(folder + "\\Charlie.txt"), Bytes(Path("c.txt")));
    EXPECT_EQ(Bytes(folder + "\\Alpha.txt"), "someone else's");
    // The clashing name gets " (2)" before the extension, and the existing Alpha.txt is left
    // untouched.
    EXPECT_EQ(Bytes(folder + "\\Alpha (2).txt"), Bytes(Path("a.txt")));
    // These files are in the real Documents folder, not a scratch folder, so the test removes them
    // itself.
    for (const char* name : {"ピン.txt", "Charlie.txt", "Alpha.txt", "Alpha (2).txt"})
        DeleteFileA((folder + "\\" + name).c_str());
}

}  // namespace
