/*
 * A KitTool built for the kit's tests that fills its description with fixed commands and labels
 * and appends each hook call the kit makes to a mutex-guarded event list that tests read back
 * through Events(). CreateChildren builds a filter box, a list box holding three fruit items and a
 * multiline edit field, and subclasses the list to count its WM_PAINT messages. Imports succeed or
 * fail by the bytes' content, and Search matches the same three items against the run's key.
 */
#include "toy_tool.h"

#include <commctrl.h>

#include "almanook_sdk/text_codec.h"
#include "almanook_sdk/tool_site.h"

namespace {
KitToolInfo ToyInfo() {
    KitToolInfo info;
    info.displayName = "おもちゃ帳";
    info.helpAnchor = "toy";
    info.itemWord = "項目";
    info.versionMajor = 0x0002;
    info.versionMinor = 0x0010;
    info.releaseNotes = {"2026/12/16 Toy 2.10 test"};
    // As the accelerator test shows, the last flag decides whether a key stays in the table built
    // for text fields: Ctrl+M (false) is left out there, F5 (true) is kept.
    info.ownCommands = {{ToolMenuGroup::kEdit, kToyMark, "印(&M)", 'M', FCONTROL, false},
                        {ToolMenuGroup::kView, kToyToday, "今日(&T)", VK_F5, 0, true}};
    return info;
}
}  // namespace

ToyTool::ToyTool() : KitTool(ToyInfo()) {}

std::vector<std::string> ToyTool::Events() const {
    // Returns a copy under the lock, so a caller never sees the vector while a hook on another
    // thread appends.
    std::lock_guard<std::mutex> guard(lock_);
    return events_;
}

void ToyTool::Record(const std::string& event) {
    std::lock_guard<std::mutex> guard(lock_);
    events_.push_back(event);
}

LRESULT CALLBACK ToyTool::PaintCounter(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR data) {
    // data is the ToyTool pointer given to SetWindowSubclass in CreateChildren; the message still
    // goes on to DefSubclassProc so the list box paints as usual.
    if (message == WM_PAINT) ++reinterpret_cast<ToyTool*>(data)->childPaints;
    return DefSubclassProc(window, message, wParam, lParam);
}

bool ToyTool::CreateChildren(HWND window) {
    CreateFilterBox(window, kToyFilterId);
    list_ = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY, 0, 0, 0,
                            0, window, reinterpret_cast<HMENU>(kToyListId), KitModule(), nullptr);
    field_ = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE |
                                                             ES_WANTRETURN,
                             0, 0, 0, 0, window, reinterpret_cast<HMENU>(kToyFieldId), KitModule(), nullptr);
    for (const char* item : {"りんご", "みかん", "リンゴジュース"})
        SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    // The list is subclassed with id 1, passing this, so PaintCounter can count on this object.
    SetWindowSubclass(list_, &PaintCounter, 1, reinterpret_cast<DWORD_PTR>(this));
    // Reports failure if either child window could not be created.
    return list_ && field_;
}

void ToyTool::LayoutChildren(int width, int height) {
    // The list and filter take the left half, the field the right. For width 400 and height 300
    // the filter gets width 192, and the field sits at x 200 with width 196 and height 292.
    int top = 4 + PlaceFilterBox(4, 4, width / 2 - 8) + 4;
    MoveWindow(list_, 4, top, width / 2 - 8, height - top - 4, TRUE);
    MoveWindow(field_, width / 2, 4, width / 2 - 4, height - 8, TRUE);
}

bool ToyTool::SaveBeforeClose() {
    Record("save-before-close");
    // Lets a test refuse the close by clearing allowClose.
    return allowClose;
}

bool ToyTool::ImportFile(const std::string& path, std::string_view bytes, ImportCount* count, std::string* problem) {
    // Only the part after the last backslash is recorded; without a backslash npos + 1 wraps to 0
    // and the whole path stays, so "C:\in\a.txt" with bytes "x" records "import a.txt x".
    Record("import " + path.substr(path.find_last_of('\\') + 1) + " " + std::string(bytes));
    // "bad" fails with a problem text, "again" counts as an update, and any other content counts
    // as an added item.
    if (bytes == "bad") {
        *problem = "壊れています";
        return false;
    }
    if (bytes == "again")
        ++count->updated;
    else
        ++count->added;
    return true;
}

void ToyTool::ImportFinished(const ImportCount& count) {
    Record("import-finished " + std::to_string(count.added) + " " + std::to_string(count.updated));
}

void ToyTool::RunSettings(HWND owner) {
    // Stores whether the site reported busy while settings ran, for a test to check afterwards.
    busyInSettings = Site().IsBusy();
    Record(owner == Window() ? "settings owned" : "settings");
}

void ToyTool::Search(SearchRun& run) {
    const SearchKey key = SearchKeyFromAnsi(run.AnsiKey());
    const char* items[] = {"りんご", "みかん", "リンゴジュース"};
    for (size_t i = 0; i < 3; ++i) {
        if (run.Stopped()) return;
        // The ANSI items are converted to UTF-8 before matching; a false return from Send ends the
        // search, and each hit carries the item text and its index.
        if (key.FoundIn(AnsiToUtf8(items[i])) && !run.Send(std::string("果物: ") + items[i], {items[i], i})) return;
    }
}
