/*
 * The free memo tool, built on the kit's tool base. A list on the left is filled by Refill from
 * the memo store, filtered by the filter box. An edit control on the right shows the memo named by
 * current_, and listed_ holds the file names in the list's row order. Typing goes through
 * TextChanged into the store's text and is saved by a one-second timer, or at once after five
 * seconds of steady typing. Switching memos, deactivating, closing and quitting also save.
 * settingText_ suppresses EN_CHANGE while the tool sets the text itself. Deleting, pinning and
 * leaving an edited memo each register an undo step.
 */
#include "freememo/free_memo_tool.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "almanook_sdk/host_calls.h"
#include "almanook_sdk/text_codec.h"
#include "almanook_sdk/tool_files.h"
#include "almanook_sdk/tool_site.h"
#include "freememo/freememo_ids.h"
#include "freememo/memo_pictures.h"
#include "freememo/memo_text.h"

namespace {

// Timer id on the tool window, armed by TextChanged and handled in WindowMessage.
constexpr UINT_PTR kSaveTimer = 1;
// Saved this long after the last key, and at the latest this long after the
// first unsaved one while the user keeps typing.
constexpr UINT kSaveDelayMs = 1000;
// Once a memo has been unsaved this long, the next key saves it directly instead of re-arming the
// timer.
constexpr DWORD kLongestUnsavedMs = 5000;
// Used when the stored size is missing or outside 6 to 72.
constexpr int kDefaultFontSize = 11;
constexpr char kFontSizeKey[] = "FontSize";
// The settings dialog's choices. If the stored size is not among them, the dialog selects the
// fourth entry, 11.
const int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36};

KitToolInfo FreeMemoInfo() {
    KitToolInfo info;
    info.displayName = "フリーメモ";
    info.helpAnchor = "freememo";
    info.itemWord = "メモ";
    info.versionMajor = 0x0001;
    info.versionMinor = 0x0000;
    info.defaultSize = {640, 440};
    info.minimumSize = {400, 260};
    info.ownCommands = {{ToolMenuGroup::kEdit, ID_FREEMEMO_PIN, "ピン留め(&P)"}};
    info.releaseNotes = {"[2026.12.16 *フリーメモ Ver.1.0] メモの一覧と本文、ピン留め、検索、テキスト ファイルの取り込みと書き出し"};
    info.buttonImageResource = IDB_FREEMEMO_BUTTON;
    info.buttonMaskResource = IDB_FREEMEMO_BUTTON_MASK;
    return info;
}

std::string DateText(uint64_t fileTime) {
    // Splits the 64-bit FILETIME into its low and high DWORDs. It is shown as a local date.
    FILETIME utc{static_cast<DWORD>(fileTime), static_cast<DWORD>(fileTime >> 32)}, local;
    SYSTEMTIME time{};
    // If conversion fails, a placeholder of the same width is shown.
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &time)) return "----/--/--";
    char text[16];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", time.wYear, time.wMonth, time.wDay);
    return text;
}

std::string WindowTextOf(HWND window) {
    int length = GetWindowTextLengthA(window);
    // The buffer has one extra byte for the terminator. It is then shrunk to what GetWindowTextA
    // actually copied, which may be fewer characters.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), length + 1)));
    return text;
}

// Sorts a copy, using pin state, change time and file name, with ListsBefore deciding the order.
std::vector<Memo> InListOrder(std::vector<Memo> memos) {
    std::sort(memos.begin(), memos.end(), [](const Memo& a, const Memo& b) {
        return ListsBefore({a.pinned, a.changed, a.fileName}, {b.pinned, b.changed, b.fileName});
    });
    return memos;
}

const FileTypes kTextFiles = {"テキスト ファイル (*.txt)", "*.txt", "すべてのファイル (*.*)", "*.*"};

}  // namespace

FreeMemoTool::FreeMemoTool() : KitTool(FreeMemoInfo()) {}

// The font and both list pictures belong to the tool and are deleted with it.
FreeMemoTool::~FreeMemoTool() {
    if (textFont_) DeleteObject(textFont_);
    if (memoPicture_) DeleteObject(memoPicture_);
    if (pinPicture_) DeleteObject(pinPicture_);
}

std::string FreeMemoTool::MemoFolder() { return UserDataFile(Site(), "freememo"); }

int FreeMemoTool::FontSize() {
    // Read from the host's ini under the tool's own id. atoi gives 0 for a missing or non-numeric
    // value, which falls to the default.
    int size = std::atoi(HostReadIni(Site().Host(), Site().Id(), kFontSizeKey).c_str());
    return size >= 6 && size <= 72 ? size : kDefaultFontSize;
}

void FreeMemoTool::ApplyFont() {
    HDC screen = GetDC(nullptr);
    // Converts points to pixels. At 96 dpi, 11 points gives MulDiv(11, 96, 72) = 15 (14.67
    // rounded), and the minus sign asks for character height.
    int height = -MulDiv(FontSize(), GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    HFONT font = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "ＭＳ ゴシック");
    // If creation fails, the edit control keeps its current font.
    if (!font) return;
    // The new font is set before the old one is deleted, so the edit control never holds a deleted
    // font.
    SendMessageA(text_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (textFont_) DeleteObject(textFont_);
    textFont_ = font;
}

CKesListBox* FreeMemoTool::MakeList(HWND parent, RECT* rect) {
    CKesImageListBox* list = CKesImageListBox::NewKesCtrl(parent, "MemoList", rect, IDC_FREEMEMO_LIST);
    // If the list has no window, it is returned without setup.
    if (!list || !list->GetWindowHandle()) return list;
    list->SetFont(UiFont(), FALSE);
    list->SetItemHeight(16);
    list->SetColumnWidth(1, 20);
    // Column 0, the text, gets the width minus 24 pixels. Column 1 is 20 pixels wide.
    list->SetColumnWidth(0, rect->right - rect->left - 24);
    list->SetUseItemLine(TRUE);
    // The tool's pointer goes along as LONG_PTR, and the static handlers cast it back.
    list->AddOwnerHandler(OE_SELCHANGED, &FreeMemoTool::OnSelectionChanged, reinterpret_cast<LONG_PTR>(this));
    list->AddOwnerHandler(OE_LDBLCLK, &FreeMemoTool::OnListDoubleClick, reinterpret_cast<LONG_PTR>(this));
    return list;
}

bool FreeMemoTool::CreateChildren(HWND window) {
    // The store is pointed at the folder and scanned before the list is filled. The pictures are
    // drawn once and kept if the window is created again. listed_ is cleared so Refill rebuilds
    // the rows.
    store_.SetFolder(MemoFolder());
    store_.Scan();
    if (!memoPicture_) memoPicture_ = DrawMemoPicture(false);
    if (!pinPicture_) pinPicture_ = DrawMemoPicture(true);
    CreateFilterBox(window, IDC_FREEMEMO_FILTER);
    listed_.clear();
    if (!listSlot_.Place(window, 0, 0, 200, 200)) return false;
    text_ = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL |
                                ES_WANTRETURN | ES_NOHIDESEL,
                            0, 0, 0, 0, window, reinterpret_cast<HMENU>(IDC_FREEMEMO_TEXT), KitModule(), nullptr);
    if (!text_) return false;
    // A limit of 0 lifts the edit control's default text limit.
    SendMessageA(text_, EM_SETLIMITTEXT, 0, 0);
    ApplyFont();
    // No memo is current yet, so Show below does not save anything before showing the first listed
    // memo.
    current_.clear();
    field_ = FieldText();
    Refill("");
    if (!listed_.empty()) Show(listed_.front());
    return true;
}

void FreeMemoTool::LayoutChildren(int width, int height) {
    constexpr int kMargin = 6;
    // The list takes a third of the width, between 180 and 320. A width of 900 gives 300; 1200
    // gives 320.
    int listWidth = std::clamp(width / 3, 180, 320);
    int filterHeight = PlaceFilterBox(kMargin, kMargin, listWidth);
    int listTop = kMargin + filterHeight + 4;
    // Place returns true when it made a new list; that list is filled again with the current memo
    // selected.
    if (listSlot_.Place(Window(), kMargin, listTop, listWidth, height - listTop - kMargin)) {
        // A list of the new size: filled again.
        listed_.clear();
        Refill(current_);
    }
    int textLeft = kMargin + listWidth + kMargin;
    // Clamped to 0, so a tiny window never gives negative sizes.
    if (text_) MoveWindow(text_, textLeft, kMargin, std::max(0, width - textLeft - kMargin),
                          std::max(0, height - 2 * kMargin), TRUE);
}

// The list gets the focus only when no memo is shown and a list exists; otherwise the text does.
HWND FreeMemoTool::FirstFocus() { return current_.empty() && List() ? listSlot_.Window() : text_; }

void FreeMemoTool::DestroyChildren() {
    // Stops a pending save timer before the children go.
    if (text_) KillTimer(Window(), kSaveTimer);
    listSlot_.Destroy();
    listed_.clear();
    text_ = nullptr;
}

bool FreeMemoTool::WindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Only EN_CHANGE from this tool's own edit control counts as typing.
    if (message == WM_COMMAND && reinterpret_cast<HWND>(lParam) == text_ && text_ && HIWORD(wParam) == EN_CHANGE) {
        TextChanged();
        *result = 0;
        return true;
    }
    if (message == WM_TIMER && wParam == kSaveTimer) {
        // The timer is killed before the save, so it fires once per pause in typing.
        KillTimer(Window(), kSaveTimer);
        SaveCurrent(false);
        *result = 0;
        return true;
    }
    return false;
}

LONG FreeMemoTool::OnSelectionChanged(LONG_PTR self) {
    auto* tool = reinterpret_cast<FreeMemoTool*>(self);
    if (!tool->List()) return 0;
    int selected = tool->List()->GetCurSel();
    // Choosing the memo already shown does nothing, so the text is not reloaded and its undo
    // buffer survives.
    if (selected >= 0 && static_cast<size_t>(selected) < tool->listed_.size() &&
        tool->listed_[selected] != tool->current_) {
        tool->Show(tool->listed_[selected]);
    }
    return 0;
}

LONG FreeMemoTool::OnListDoubleClick(LONG_PTR self) {
    auto* tool = reinterpret_cast<FreeMemoTool*>(self);
    if (tool->text_ && !tool->current_.empty()) SetFocus(tool->text_);
    return 0;
}

// Builds the rows: a date plus a title, with a pin or plain picture. The filter never hides the
// current memo, so a memo does not vanish while it is edited. select names the row to select; when
// it is not listed, the index stays -1 and any selection is cleared.
void FreeMemoTool::Refill(const std::string& select) {
    CKesImageListBox* list = List();
    if (!list) return;
    const SearchKey key = FilterKey();
    std::vector<std::string> order;
    std::vector<std::string> texts;
    std::vector<HBITMAP> pictures;
    for (const Memo& memo : InListOrder(store_.Memos())) {
        if (!key.Empty() && !key.FoundIn(memo.text) && memo.fileName != current_) continue;
        order.push_back(memo.fileName);
        texts.push_back(DateText(memo.changed) + " " + Utf8ToAnsi(MemoTitle(memo.text)));
        pictures.push_back(memo.pinned ? pinPicture_ : memoPicture_);
    }
    int index = -1;
    // File names are unique, so at most one row matches.
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == select) index = static_cast<int>(i);
    if (order == listed_) {
        // The same memos in the same order: the texts only, so the list
        // keeps its scroll position while the user types.
        for (size_t i = 0; i < order.size(); ++i) {
            list->SetItemText(static_cast<int>(i), texts[i].c_str());
            list->SetItemImage(static_cast<int>(i), pictures[i]);
        }
        InvalidateRect(list->GetWindowHandle(), nullptr, FALSE);
    } else {
        listed_ = order;
        list->ResetContent();
        // Each item's data is its row index.
        for (size_t i = 0; i < order.size(); ++i) list->AddItem(pictures[i], texts[i].c_str(), static_cast<DWORD>(i));
    }
    if (list->GetCurSel() != index) list->SetCurSel(index);
}

void FreeMemoTool::TellDamage(const Memo& memo) {
    // Warns once per file for the tool's lifetime. The set insert fails for a file already warned
    // about.
    if (!memo.damagedLine || !toldDamage_.insert(memo.fileName).second) return;
    char line[32];
    std::snprintf(line, sizeof line, "%u", static_cast<unsigned>(memo.damagedLine));
    Ask("メモ「" + memo.fileName + "」の" + line +
            "行目に読めない文字がありました。\n読めた分だけを表示しています。書き換えて保存するときは、元のファイルを同じフォルダーに「" +
            memo.fileName + ".damaged-日付-時刻」として残します。",
        MB_OK | MB_ICONEXCLAMATION);
}

void FreeMemoTool::Show(const std::string& fileName) {
    // Any other memo is saved and left first. Callers that want the same file reloaded clear
    // current_ before calling.
    if (fileName != current_) LeaveCurrent();
    Memo memo;
    if (!store_.Find(fileName, &memo)) {
        // The file is gone: the list is refreshed and nothing is shown.
        Refill(current_);
        return;
    }
    current_ = fileName;
    field_ = FieldText(memo.text);
    // Kept for LeaveCurrent, which offers undo only if the text differs from this.
    textWhenShown_ = memo.text;
    // The flag makes TextChanged ignore the EN_CHANGE caused by loading the text.
    settingText_ = true;
    SetWindowTextA(text_, field_.Shown().c_str());
    settingText_ = false;
    // Ctrl+Z in the text undoes typing in this memo only.
    SendMessageA(text_, EM_EMPTYUNDOBUFFER, 0, 0);
    // Puts the caret at the start and scrolls it into view.
    SendMessageA(text_, EM_SETSEL, 0, 0);
    SendMessageA(text_, EM_SCROLLCARET, 0, 0);
    Refill(current_);
    TellDamage(memo);
}

void FreeMemoTool::TextChanged() {
    if (settingText_) return;
    if (current_.empty()) {
        // Typing with no memo chosen starts a new one.
        current_ = store_.Create();
        field_ = FieldText();
        textWhenShown_.clear();
    }
    // Edit returns false when the window's text brings no change. Nothing is stored or scheduled
    // then.
    if (!field_.Edit(WindowTextOf(text_))) return;
    store_.SetText(current_, field_.Utf8());
    DWORD now = GetTickCount();
    // 0 means nothing is unsaved, so a tick count of exactly 0 is stored as 1. The unsigned
    // subtraction below still gives the elapsed time when GetTickCount wraps around.
    if (!unsavedSince_) unsavedSince_ = now ? now : 1;
    // If the first unsaved key came at 10000 ms, a key at 15200 saves at once, since 5200 is at
    // least 5000. A key at 12000 re-arms the one-second timer, and SetTimer with the same id
    // replaces the old one.
    if (now - unsavedSince_ >= kLongestUnsavedMs) {
        SaveCurrent(false);
    } else {
        SetTimer(Window(), kSaveTimer, kSaveDelayMs, nullptr);
    }
    Refill(current_);
}

// quiet suppresses every message box; deactivating and quitting use it. unsavedSince_ is reset
// whatever the result, so after a failure the next key starts a new five-second span.
bool FreeMemoTool::SaveCurrent(bool quiet) {
    if (Window()) KillTimer(Window(), kSaveTimer);
    if (current_.empty()) return true;
    std::string newMemo;
    MemoStore::SaveResult result = store_.Save(current_, &newMemo);
    unsavedSince_ = 0;
    switch (result) {
    case MemoStore::SaveResult::kSaved:
    case MemoStore::SaveResult::kNothingToSave:
        Refill(current_);
        return true;
    // The file was changed by another program, so the typed text went into a new memo. Only a
    // non-quiet save switches to that memo.
    case MemoStore::SaveResult::kSavedAsNewMemo:
        if (!quiet) {
            Ask("このメモはほかのプログラムでも書き換えられていました。\n入力した内容は新しいメモとして保存しました。",
                MB_OK | MB_ICONINFORMATION);
            // Cleared so Show does not save and leave the old memo a second time.
            current_.clear();
            Show(newMemo);
        }
        return true;
    case MemoStore::SaveResult::kCopyFailed:
        if (!quiet)
            Ask("元のファイルの控えを作れなかったため、メモを保存しませんでした。", MB_OK | MB_ICONEXCLAMATION);
        return false;
    default:
        if (!quiet)
            Ask("メモを保存できませんでした。\nディスクの空きや書き込みの権限を確かめてください。",
                MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
}

// Saves the current memo. If its text changed since it was shown, registers an undo that writes
// the earlier text back. Drops a new memo that was never typed in, and leaves no memo current.
void FreeMemoTool::LeaveCurrent() {
    if (current_.empty()) return;
    const std::string leaving = current_;
    SaveCurrent(false);
    Memo memo;
    // Undo is offered only for a memo whose file exists.
    if (store_.Find(leaving, &memo) && memo.text != textWhenShown_ && memo.stamp.exists) {
        // The last change can be undone from the list: the text as it was
        // when the memo was chosen.
        const std::string before = textWhenShown_;
        // The lambda captures the file name and the earlier text by value. If that memo is current
        // when undone, it is left first so pending typing is saved. The lambda reports false if
        // the earlier text cannot be saved.
        Undo().Set([this, leaving, before] {
            if (leaving == current_) LeaveCurrent();
            store_.SetText(leaving, before);
            if (store_.Save(leaving) != MemoStore::SaveResult::kSaved) return false;
            current_.clear();
            Show(leaving);
            return true;
        });
    }
    store_.DropIfEmptyNew(leaving);
    current_.clear();
}

void FreeMemoTool::WindowActivated() {
    // Scan returns false when the folder has not changed, and nothing is done then.
    if (!store_.Scan()) return;
    // Another program changed the folder. The current memo shows its file's
    // text when nothing typed is pending.
    Memo memo;
    if (!current_.empty() && store_.Find(current_, &memo)) {
        // Reloads only when no typing is pending and the file's text differs from what is shown.
        if (!memo.unsaved && memo.text != field_.Utf8()) {
            const std::string fileName = current_;
            current_.clear();
            Show(fileName);
            return;
        }
    } else if (!current_.empty()) {
        // The current memo's file is gone, so the text is emptied without counting as typing.
        current_.clear();
        field_ = FieldText();
        settingText_ = true;
        SetWindowTextA(text_, "");
        settingText_ = false;
    }
    Refill(current_);
}

void FreeMemoTool::WindowDeactivated() { SaveCurrent(true); }

bool FreeMemoTool::SaveBeforeClose() {
    if (SaveCurrent(false)) {
        store_.DropIfEmptyNew(current_);
        return true;
    }
    // If saving fails, the user is asked. No is the default button, so closing and losing the text
    // needs a deliberate Yes.
    return Ask("メモを保存できませんでした。保存しないでウィンドウを閉じますか？\n（閉じると、入力した内容は失われます）",
               MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

void FreeMemoTool::SaveAtQuit() {
    SaveCurrent(true);
    store_.DropIfEmptyNew(current_);
}

bool FreeMemoTool::CommandEnabled(int id) {
    switch (id) {
    case kCommandEdit:
    case kCommandDelete:
    // Edit, delete and pin need a current memo. Every other command is always enabled.
    case ID_FREEMEMO_PIN: return !current_.empty();
    default: return true;
    }
}

void FreeMemoTool::Command(int id) {
    switch (id) {
    case kCommandNew: NewMemo(); break;
    case kCommandEdit:
        if (text_) SetFocus(text_);
        break;
    case kCommandDelete: DeleteMemo(); break;
    case ID_FREEMEMO_PIN: TogglePin(); break;
    default: break;
    }
}

void FreeMemoTool::NewMemo() {
    LeaveCurrent();
    const std::string fileName = store_.Create();
    // A new memo shows even when the filter would hide an empty one.
    current_ = fileName;
    field_ = FieldText();
    textWhenShown_.clear();
    settingText_ = true;
    SetWindowTextA(text_, "");
    settingText_ = false;
    Refill(fileName);
    SetFocus(text_);
}

void FreeMemoTool::DeleteMemo() {
    if (current_.empty()) return;
    Memo memo;
    if (!store_.Find(current_, &memo)) return;
    if (Ask("メモ「" + Utf8ToAnsi(MemoTitle(memo.text, 30)) + "」を削除しますか？\nごみ箱へ移します。",
            MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    KillTimer(Window(), kSaveTimer);
    // The deleted memo's row. If the memo is not listed, this equals the row count and is clamped
    // later.
    size_t position = std::find(listed_.begin(), listed_.end(), current_) - listed_.begin();
    Memo removed;
    std::string bytes;
    // The store hands back the removed memo and its file bytes, which the undo step restores.
    if (!store_.Delete(current_, &removed, &bytes)) {
        Ask("メモをごみ箱へ移せませんでした。", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    unsavedSince_ = 0;
    current_.clear();
    field_ = FieldText();
    // Undo is offered only when there was something to restore: a file or some text.
    if (removed.stamp.exists || !removed.text.empty()) {
        Undo().Set([this, removed, bytes] {
            std::string restored = store_.Restore(removed, bytes);
            if (restored.empty()) return false;
            Show(restored);
            return true;
        });
    }
    Refill("");
    if (listed_.empty()) {
        settingText_ = true;
        SetWindowTextA(text_, "");
        settingText_ = false;
        return;
    }
    // Shows the memo that now holds the same row, or the last one. Deleting row 4 of 5 leaves 4
    // rows and shows row 3.
    Show(listed_[std::min(position, listed_.size() - 1)]);
}

void FreeMemoTool::TogglePin() {
    Memo memo;
    if (current_.empty() || !store_.Find(current_, &memo)) return;
    // Typing is saved first. The file name is taken after the save, because a save that makes a
    // new memo changes current_.
    SaveCurrent(false);
    const std::string fileName = current_;
    if (!store_.SetPinned(fileName, !memo.pinned)) {
        Ask("ピン留めを保存できませんでした。", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const bool was = memo.pinned;
    // Undo restores the earlier pin state and reports false if that cannot be saved.
    Undo().Set([this, fileName, was] {
        if (!store_.SetPinned(fileName, was)) return false;
        Refill(current_);
        return true;
    });
    Refill(current_);
}

void FreeMemoTool::FilterChanged() { Refill(current_); }

FileTypes FreeMemoTool::ImportTypes() const { return kTextFiles; }

bool FreeMemoTool::ImportFile(const std::string&, std::string_view bytes, ImportCount* count, std::string* problem) {
    DecodedMemo decoded = DecodeMemoBytes(bytes);
    // Binary files are refused with a message.
    if (decoded.binary) {
        *problem = "テキスト ファイルではないため、取り込みませんでした。";
        return false;
    }
    // A memo with the same text counts as updated and is not added again.
    if (!store_.FindByText(decoded.text).empty()) {
        // The same memo is there already: nothing is doubled.
        ++count->updated;
        return true;
    }
    std::string added = store_.Add(decoded.text, MemoEncoding::kUtf8);
    if (added.empty()) {
        *problem = "メモとして保存できませんでした。";
        return false;
    }
    ++count->added;
    // The first added memo is remembered so ImportFinished can show it.
    if (firstImported_.empty()) firstImported_ = added;
    // A damaged file is still added and counted, but returning false reports the problem for this
    // file.
    if (decoded.damagedLine) {
        *problem = std::to_string(decoded.damagedLine) + "行目から読めない文字がありました（読めた分を取り込みました）。";
        return false;
    }
    return true;
}

void FreeMemoTool::ImportFinished(const ImportCount&) {
    const std::string first = firstImported_;
    firstImported_.clear();
    // Nothing was added: the list is only refreshed.
    if (first.empty()) {
        Refill(current_);
        return;
    }
    Show(first);
}

bool FreeMemoTool::HasSelection() { return !current_.empty(); }

// Counts every memo, including those the filter hides.
size_t FreeMemoTool::ItemCount() { return store_.Memos().size(); }

void FreeMemoTool::Export(bool selectionOnly) {
    // Saves first, so the exported files hold the latest text.
    SaveCurrent(false);
    if (selectionOnly)
        ExportOne(current_);
    else
        ExportAll();
}

void FreeMemoTool::ExportOne(const std::string& fileName) {
    Memo memo;
    if (!store_.Find(fileName, &memo)) return;
    // The suggested file name is built from the memo's title, at most 40 characters.
    std::string suggested = Utf8ToAnsi(ExportFileStem(MemoTitle(memo.text, 40))) + ".txt";
    std::string path = ChooseExportFile(kTextFiles, suggested, "txt");
    if (path.empty()) return;
    if (!WriteTextFileSafely(path, store_.BytesOf(fileName)))
        Ask("「" + path + "」に書き出せませんでした。", MB_OK | MB_ICONEXCLAMATION);
}

void FreeMemoTool::ExportAll() {
    std::string folder = ChooseExportFolder("メモを書き出すフォルダーを選んでください。");
    if (folder.empty()) return;
    if (folder.back() == '\\') folder.pop_back();
    size_t written = 0, failed = 0;
    for (const Memo& memo : InListOrder(store_.Memos())) {
        // Skips new memos that have neither a file nor text.
        if (!memo.stamp.exists && memo.text.empty()) continue;
        std::string stem = Utf8ToAnsi(ExportFileStem(MemoTitle(memo.text, 40)));
        std::string path = folder + "\\" + stem + ".txt";
        // Numbers names already taken: if title.txt exists, it tries title (2).txt, then title
        // (3).txt, and so on.
        for (int n = 2; GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; ++n)
            path = folder + "\\" + stem + " (" + std::to_string(n) + ").txt";
        if (WriteTextFileSafely(path, store_.BytesOf(memo.fileName)))
            ++written;
        else
            ++failed;
    }
    char summary[200];
    std::snprintf(summary, sizeof summary, "%u件のメモを書き出しました。", static_cast<unsigned>(written));
    std::string text = summary;
    if (failed) text += "\n" + std::to_string(failed) + "件は書き出せませんでした。";
    Ask(text, MB_OK | (failed ? MB_ICONEXCLAMATION : MB_ICONINFORMATION));
}

// The tool pointer arrives in lParam at WM_INITDIALOG and is kept in DWLP_USER. Messages before
// that see null and are not handled. Each combo item carries its size as item data, so the
// selection maps back to a size.
INT_PTR CALLBACK FreeMemoSettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* tool = reinterpret_cast<FreeMemoTool*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        tool = reinterpret_cast<FreeMemoTool*>(lParam);
        HWND sizes = GetDlgItem(dialog, IDC_FREEMEMO_FONT_SIZE);
        const int current = tool->FontSize();
        for (int size : kFontSizes) {
            int item = static_cast<int>(SendMessageA(sizes, CB_ADDSTRING, 0,
                                                     reinterpret_cast<LPARAM>(std::to_string(size).c_str())));
            SendMessageA(sizes, CB_SETITEMDATA, item, size);
            if (size == current) SendMessageA(sizes, CB_SETCURSEL, item, 0);
        }
        // If the stored size is not in the list, the fourth entry, 11, is selected.
        if (SendMessageA(sizes, CB_GETCURSEL, 0, 0) == CB_ERR) SendMessageA(sizes, CB_SETCURSEL, 3, 0);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            HWND sizes = GetDlgItem(dialog, IDC_FREEMEMO_FONT_SIZE);
            LRESULT item = SendMessageA(sizes, CB_GETCURSEL, 0, 0);
            if (item != CB_ERR) {
                int size = static_cast<int>(SendMessageA(sizes, CB_GETITEMDATA, item, 0));
                // Stored in the tool's ini section. The font is applied now if the text window
                // exists; otherwise ApplyFont runs when the children are created.
                HostWriteIni(tool->Site().Host(), tool->Site().Id(), kFontSizeKey, std::to_string(size).c_str());
                if (tool->text_) tool->ApplyFont();
            }
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

void FreeMemoTool::RunSettings(HWND owner) {
    DialogBoxParamA(KitModule(), MAKEINTRESOURCEA(IDD_FREEMEMO_SETTINGS), owner, &FreeMemoSettingsProc,
                    reinterpret_cast<LPARAM>(this));
}

void FreeMemoTool::Search(SearchRun& run) {
    if (run.Target() != kSearchKeyword) return;
    // A search can run before the window exists, so the folder is set and scanned here.
    if (store_.Folder().empty()) store_.SetFolder(MemoFolder());
    store_.EnsureScanned();
    const SearchKey key = SearchKeyFromAnsi(run.AnsiKey());
    for (const Memo& memo : InListOrder(store_.Memos())) {
        if (run.Stopped()) return;
        size_t begin = 0, end = 0;
        if (!key.Find(memo.text, &begin, &end)) continue;
        // Stops when the run is stopped or refuses a hit. Each hit carries the memo's file name
        // and the match's start offset.
        if (!run.Send(Utf8ToAnsi(MemoHitText(memo.text, begin, end)), SearchHitTarget{memo.fileName, begin})) return;
    }
}

void FreeMemoTool::ShowItem(const SearchHitTarget& target) {
    Memo memo;
    if (!store_.Find(target.item, &memo)) {
        // The memo may be new on disk, so the folder is scanned once more before giving up.
        store_.Scan();
        if (!store_.Find(target.item, &memo)) return;
    }
    // A memo the filter hides gets the filter box emptied.
    if (std::find(listed_.begin(), listed_.end(), target.item) == listed_.end() && FilterBox())
        SetWindowTextA(FilterBox(), "");
    // The memo already shown is only refreshed in the list, so its text and undo buffer stay as
    // they are.
    current_ == target.item ? Refill(current_) : Show(target.item);
    if (text_) SetFocus(text_);
}
