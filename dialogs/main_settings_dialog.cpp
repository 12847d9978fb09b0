/*
 * Runs the main settings dialog: the skin and its tiled preview, the close and tray options, each
 * launcher slot's program path, the plug-ins registered to the tool slots, and the user data
 * group. OnInitDialog reads the saved settings and probes the program folder for the tools on
 * offer. Until OnOK, edits change only the controls and members; OnOK lets the user data group
 * apply first and then writes every key of "Main". The registered list's order is the slot order,
 * and each entry carries its ToolId as item data.
 */
#include "dialogs/main_settings_dialog.h"

#include <commdlg.h>

#include <memory>

#include "dialogs/available_plugins.h"
#include "dialogs/data_folder_move.h"
#include "dialogs/settings_messages.h"
#include "platform/message_box.h"
#include "resources/settings_ids.h"
#include "resources/skin_table.h"
#include "userdata/main_settings.h"
#include "userdata/settings_store.h"

namespace {

constexpr int kCentreX = 512;
constexpr int kCentreY = 384;
constexpr int kPreviewWidth = 90;
constexpr int kPreviewHeight = 35;
// A launcher path holds at most this many bytes.
constexpr size_t kMaxProgramPath = MAX_PATH - 1;

const char kNoMoreSlots[] = "これ以上プラグインを登録できません。";
const char kAlreadyRegistered[] = "そのプラグインは既に登録されています。";
// Pairs of display text and pattern, each ended by a zero, the whole by two.
const char kProgramFilter[] = "ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙ(*.exe)\0*.exe\0全てのﾌｧｲﾙ(*.*)\0*.*\0";
const char* const kFullWidthDigits[kLauncherSlots] = {"１", "２", "３", "４", "５", "６"};

// Program edits lie two ids apart, so slot 2 is IDC_PROGRAM_EDIT_FIRST + 4.
int ProgramEditId(int slot) { return IDC_PROGRAM_EDIT_FIRST + 2 * slot; }

AnsiString SlotKey(const char* stem, int slot) {
    AnsiString key;
    // Keys count slots from 1: SlotKey("AppPath", 0) is "AppPath01", and slot 5 gives "AppPath06".
    key.Format("%s%02d", stem, slot + 1);
    return key;
}

// Whole texts equal with ASCII letters compared without regard to case;
// double-byte characters compare exactly.
bool SameNameIgnoringCase(const char* a, const char* b) {
    for (;;) {
        const BYTE x = static_cast<BYTE>(*a), y = static_cast<BYTE>(*b);
        if (IsDBCSLeadByte(x) && a[1]) {
            if (x != y || a[1] != b[1]) return false;
            a += 2;
            b += 2;
            continue;
        }
        const int fx = (x >= 'a' && x <= 'z') ? x - 'a' + 'A' : x;
        const int fy = (y >= 'a' && y <= 'z') ? y - 'a' + 'A' : y;
        if (fx != fy) return false;
        // Reaching this test with x at zero means fy is zero too, so both texts ended together:
        // "Memo" and "MEMO" are equal, "Memo" and "Memos" are not.
        if (x == 0) return true;
        ++a;
        ++b;
    }
}

AnsiString ListText(HWND list, int index) {
    LRESULT length = SendMessageA(list, LB_GETTEXTLEN, index, 0);
    if (length == LB_ERR) return AnsiString();
    // The buffer is zeroed and one byte longer than LB_GETTEXTLEN, which leaves out the
    // terminator.
    std::unique_ptr<char[]> text(new char[length + 1]());
    SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.get()));
    return AnsiString(text.get());
}

int AddListEntry(HWND list, const char* text, ToolId id) {
    LRESULT index = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // The ToolId rides along as item data, so the entry's tool is known whatever order the list
    // puts it in; a failed add (negative index) gets no data.
    if (index >= 0) SendMessageA(list, LB_SETITEMDATA, index, static_cast<LPARAM>(id));
    return static_cast<int>(index);
}

// The tools of the saved slots that are registered, in slot order.
void FillRegisteredList(HWND list, ToolRegistry& registry, const MainSettings& saved) {
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (ToolId id : saved.toolIds) {
        // Slots with no id (0 or below) and ids the registry does not know are left out, so the
        // list can hold fewer entries than there are slots.
        if (id <= 0) continue;
        ToolObject* tool = registry.FindTool(id);
        if (!tool) continue;
        AddListEntry(list, ToolDisplayName(tool).c_str(), id);
    }
}

}  // namespace

MainSettingsDialog::MainSettingsDialog() : Dialog(IDD_MAIN_SETTINGS) {}

MainSettingsDialog::~MainSettingsDialog() { FreePreview(); }

int MainSettingsDialog::Run(ToolHost* host) {
    host_ = host;
    // With no host, nothing is shown and the result is the same 2 that a cancel gives.
    if (!host_) return 2;
    UserDataSettings group(*host_, userData_);
    // The group lives on this stack frame, so userDataGroup_ points at it only while DoModal runs
    // and is nulled before the frame ends; every use checks it for null.
    userDataGroup_ = &group;
    INT_PTR result = DoModal();
    userDataGroup_ = nullptr;
    FreePreview();
    // OnOK ends the dialog with 1 and OnCancel with 2; any other DoModal result is reported as 2.
    return result == 1 ? 1 : 2;
}

AnsiString MainSettingsDialog::Read(const char* key) const {
    char value[kSettingsValueBuffer] = "";
    host_->ReadIni(kSectionMain, key, value);
    return AnsiString(value);
}

void MainSettingsDialog::Write(const char* key, const char* value) const { host_->WriteIni(kSectionMain, key, value); }

void MainSettingsDialog::DoDataExchange(DataExchange& exchange) {
    exchange.ComboIndex(IDC_SKIN_COMBO, skin_);
    exchange.Check(IDC_CLOSE_QUITS, closeQuits_);
    exchange.Check(IDC_NO_TRAY, noTray_);
    exchange.Check(IDC_POWER_OFF, powerOff_);
    if (userDataGroup_) userDataGroup_->Exchange(exchange);
}

BOOL MainSettingsDialog::OnInitDialog() {
    HWND self = GetSafeHwnd();
    HWND combo = GetDlgItem(IDC_SKIN_COMBO);
    for (const SkinRow& row : kSkinTable) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.name));
    for (int slot = 0; slot < kLauncherSlots; ++slot)
        SendMessageA(GetDlgItem(ProgramEditId(slot)), EM_LIMITTEXT, kMaxProgramPath, 0);
    // This first exchange pushes the members' current values; the second, after the saved settings
    // are read, shows those.
    UpdateData(false);

    RECT frame;
    GetWindowRect(self, &frame);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    SetWindowPos(self, nullptr, kCentreX - width / 2, kCentreY - height / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    MainSettings saved;
    ReadMainSettings(host_->Settings(), &saved);
    FillAvailableList();
    FillRegisteredList(GetDlgItem(IDC_REGISTERED_PLUGINS), host_->Registry(), saved);
    for (int slot = 0; slot < kLauncherSlots; ++slot)
        SetItemText(ProgramEditId(slot), CutAtCharacter(Read(SlotKey("AppPath", slot).c_str()), kMaxProgramPath));
    skin_ = saved.skin;
    // The preview is built only once skin_ is known and while the dialog window exists, since its
    // bitmap is made compatible with the window's device context.
    CreatePreview();
    powerOff_ = saved.powerOff;
    closeQuits_ = saved.closeQuits;
    noTray_ = saved.noTray;

    UpdateData(false);
    // An unknown skin number shows no selection (and no pattern).
    if (!IsKnownSkin(skin_)) SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    if (userDataGroup_) userDataGroup_->UpdateEnabling(self);
    return TRUE;
}

void MainSettingsDialog::FillAvailableList() {
    HWND list = GetDlgItem(IDC_AVAILABLE_PLUGINS);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const AvailablePlugin& plugin : ListAvailablePlugins(*host_, this))
        AddListEntry(list, plugin.name.c_str(), plugin.id);
}

bool MainSettingsDialog::OnCommand(WPARAM wParam, LPARAM) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_SKIN_COMBO) {
        if (code == CBN_SELCHANGE) OnSkinChange();
        return code == CBN_SELCHANGE;
    }
    // The user data group sees each command before the button checks and keeps any command it
    // claims.
    if (userDataGroup_ && userDataGroup_->OnCommand(GetSafeHwnd(), id, code)) return true;
    if (code != BN_CLICKED) return false;
    // Program buttons follow the same two-id step as the edits; only even offsets are buttons, so
    // offset 4 picks slot 2.
    if (id >= IDC_PROGRAM_BUTTON_FIRST && id <= IDC_PROGRAM_BUTTON_LAST && (id - IDC_PROGRAM_BUTTON_FIRST) % 2 == 0) {
        OnPickProgram((id - IDC_PROGRAM_BUTTON_FIRST) / 2);
        return true;
    }
    switch (id) {
    case IDC_PLUGIN_ADD: OnAdd(); return true;
    case IDC_PLUGIN_REMOVE: OnRemove(); return true;
    case IDC_PLUGIN_CLEAR: OnClear(); return true;
    default: return false;
    }
}

void MainSettingsDialog::Tell(const char* text) {
    ShowMessage(GetSafeHwnd(), text, MB_OK | MB_ICONERROR, kSettingsCaption);
}

void MainSettingsDialog::OnAdd() {
    HWND available = GetDlgItem(IDC_AVAILABLE_PLUGINS), registered = GetDlgItem(IDC_REGISTERED_PLUGINS);
    const int count = static_cast<int>(SendMessageA(registered, LB_GETCOUNT, 0, 0));
    // The registered list holds at most kToolSlots entries, one for each slot that OnOK writes.
    if (count >= kToolSlots) {
        Tell(kNoMoreSlots);
        return;
    }
    const int selected = static_cast<int>(SendMessageA(available, LB_GETCURSEL, 0, 0));
    if (selected < 0) return;
    AnsiString name = ListText(available, selected);
    ToolId id = static_cast<ToolId>(SendMessageA(available, LB_GETITEMDATA, selected, 0));
    // Duplicates are found by display name, not by ToolId, with ASCII case ignored.
    for (int i = 0; i < count; ++i) {
        if (SameNameIgnoringCase(ListText(registered, i).c_str(), name.c_str())) {
            Tell(kAlreadyRegistered);
            return;
        }
    }
    LRESULT index = SendMessageA(registered, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    if (index >= 0) SendMessageA(registered, LB_SETITEMDATA, index, static_cast<LPARAM>(id));
}

void MainSettingsDialog::OnRemove() {
    HWND registered = GetDlgItem(IDC_REGISTERED_PLUGINS);
    LRESULT selected = SendMessageA(registered, LB_GETCURSEL, 0, 0);
    if (selected >= 0) SendMessageA(registered, LB_DELETESTRING, selected, 0);
}

void MainSettingsDialog::OnClear() { SendMessageA(GetDlgItem(IDC_REGISTERED_PLUGINS), LB_RESETCONTENT, 0, 0); }

void MainSettingsDialog::OnPickProgram(int slot) {
    char previous[MAX_PATH * 2] = "";
    // The current folder is saved so it can be restored after the file dialog, and it is restored
    // only when it fitted the buffer.
    DWORD kept = GetCurrentDirectoryA(sizeof previous, previous);

    char chosen[MAX_PATH] = "";
    AnsiString title;
    title.Format("ランチャー%sに登録するファイルを選択して下さい。", kFullWidthDigits[slot]);
    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = GetSafeHwnd();
    request.lpstrFilter = kProgramFilter;
    request.nFilterIndex = 1;
    request.lpstrFile = chosen;
    request.nMaxFile = sizeof chosen;
    request.lpstrTitle = title.c_str();
    request.Flags = OFN_HIDEREADONLY | OFN_CREATEPROMPT | OFN_NOCHANGEDIR;
    BOOL picked = GetOpenFileNameA(&request);
    if (kept > 0 && kept < sizeof previous) SetCurrentDirectoryA(previous);
    if (!picked) return;
    // Paths are cut to kMaxProgramPath bytes on a character boundary, the same limit the edits
    // enforce.
    SetItemText(ProgramEditId(slot), CutAtCharacter(chosen, kMaxProgramPath));
}

void MainSettingsDialog::OnSkinChange() {
    // With nothing selected, CB_GETCURSEL returns CB_ERR (-1), and skin_ takes that value.
    skin_ = static_cast<int>(SendMessageA(GetDlgItem(IDC_SKIN_COMBO), CB_GETCURSEL, 0, 0));
    // Only kPreviewRect is invalidated, and the WM_PAINT that follows is handled by PaintPreview.
    InvalidateRect(GetSafeHwnd(), &kPreviewRect, TRUE);
}

void MainSettingsDialog::CreatePreview() {
    // Freeing first lets CreatePreview run again without leaking the earlier DC and bitmap.
    FreePreview();
    HDC screen = ::GetDC(GetSafeHwnd());
    previewDC_ = CreateCompatibleDC(screen);
    previewBitmap_ = CreateCompatibleBitmap(screen, kPreviewWidth, kPreviewHeight);
    ReleaseDC(GetSafeHwnd(), screen);
    // If either object failed, both are freed and previewDC_ stays null, so PaintPreview draws
    // nothing.
    if (!previewDC_ || !previewBitmap_) {
        FreePreview();
        return;
    }
    previewPrevious_ = SelectObject(previewDC_, previewBitmap_);
    PatBlt(previewDC_, 0, 0, kPreviewWidth, kPreviewHeight, BLACKNESS);
}

void MainSettingsDialog::FreePreview() {
    // The original bitmap goes back into the DC before the preview bitmap is deleted, because GDI
    // does not delete a bitmap still selected into a DC. Every handle is then nulled, so a second
    // call from Run or the destructor does nothing.
    if (previewDC_ && previewPrevious_) SelectObject(previewDC_, previewPrevious_);
    if (previewBitmap_) DeleteObject(previewBitmap_);
    if (previewDC_) DeleteDC(previewDC_);
    previewDC_ = nullptr;
    previewBitmap_ = nullptr;
    previewPrevious_ = nullptr;
}

void MainSettingsDialog::PaintPreview(HDC target) {
    if (!previewDC_) return;
    if (IsKnownSkin(skin_)) {
        HBITMAP pattern = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kSkinTable[skin_].pattern));
        BITMAP size{};
        if (pattern && GetObjectA(pattern, sizeof size, &size) && size.bmWidth > 0 && size.bmHeight > 0) {
            HDC source = CreateCompatibleDC(previewDC_);
            HGDIOBJ previous = SelectObject(source, pattern);
            // The pattern is tiled from the top left at its own size: a 32 by 32 picture is drawn
            // at x 0, 32 and 64 and at y 0 and 32, six copies in all, with the outer ones clipped
            // by the kPreviewWidth by kPreviewHeight bitmap.
            for (int x = 0; x < kPreviewWidth; x += size.bmWidth)
                for (int y = 0; y < kPreviewHeight; y += size.bmHeight)
                    BitBlt(previewDC_, x, y, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
            SelectObject(source, previous);
            DeleteDC(source);
        } else {
            // A skin whose picture is missing shows no pattern rather than
            // the one shown before.
            PatBlt(previewDC_, 0, 0, kPreviewWidth, kPreviewHeight, BLACKNESS);
        }
        // The picture is loaded anew on each paint, so it is deleted on each paint as well.
        if (pattern) DeleteObject(pattern);
    }
    RECT edge = kPreviewRect;
    BitBlt(target, edge.left, edge.top, edge.right - edge.left, edge.bottom - edge.top, previewDC_, 0, 0, SRCCOPY);
    DrawEdge(target, &edge, EDGE_ETCHED, BF_RECT);
}

bool MainSettingsDialog::OnMessage(UINT message, WPARAM, LPARAM, INT_PTR* result) {
    if (message != WM_PAINT) return false;
    PAINTSTRUCT paint;
    // BeginPaint and EndPaint validate the update region; without them, WM_PAINT would keep
    // coming.
    HDC target = BeginPaint(GetSafeHwnd(), &paint);
    PaintPreview(target);
    EndPaint(GetSafeHwnd(), &paint);
    *result = 0;
    return true;
}

void MainSettingsDialog::OnOK() {
    UpdateData(true);
    // When the user data group refuses, the dialog stays open and no key is written.
    if (userDataGroup_ && !userDataGroup_->Apply(GetSafeHwnd())) return;

    HWND registered = GetDlgItem(IDC_REGISTERED_PLUGINS);
    const int count = static_cast<int>(SendMessageA(registered, LB_GETCOUNT, 0, 0));
    for (int slot = 0; slot < kToolSlots; ++slot) {
        // Slots past the list's end are written as -1, so a removed tool's slot is cleared; slot 0
        // gets the list's first entry.
        AnsiString value = "-1";
        if (slot < count)
            value.Format("%d", static_cast<int>(SendMessageA(registered, LB_GETITEMDATA, slot, 0)));
        Write(SlotKey("Plugin", slot).c_str(), value.c_str());
    }
    for (int slot = 0; slot < kLauncherSlots; ++slot)
        Write(SlotKey("AppPath", slot).c_str(), CutAtCharacter(GetItemText(ProgramEditId(slot)), kMaxProgramPath));

    AnsiString skin;
    // Any skin that IsKnownSkin rejects is saved as -1.
    skin.Format("%d", IsKnownSkin(skin_) ? skin_ : -1);
    Write("WallPaper", skin.c_str());
    Write("FixedWindow", powerOff_ ? "1" : "0");
    Write("CloseBtnEnd", closeQuits_ ? "1" : "0");
    Write("SysTrayOut", noTray_ ? "1" : "0");
    EndDialog(1);
}

void MainSettingsDialog::OnCancel() { EndDialog(2); }
