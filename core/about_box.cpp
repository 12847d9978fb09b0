/*
 * Runs the about dialog. It lists each known tool with its image, ID and version, and fills a
 * release-note list from the program's own lines plus each tool's notes. Notes travel as
 * HM_ADDRELEASENOTE posts to the main window into a shared release list. A zero-delay timer later
 * copies that list into the dialog's list box. The image list is created at init and destroyed on
 * WM_DESTROY or in the destructor.
 */
#include "core/about_box.h"

#include <kestro/kes_image_list_box.h>

#include <cstdio>

#include "core/release_list.h"
#include "resources/about_box_ids.h"

// Static strings, so pointers posted from them stay valid until the post is handled.
const char* const kProgramReleaseLines[2] = {
    "[2008.03.01 *ﾐﾙﾈｱ Ver.6.0] リリース",
    "[2010.02.25 *ﾐﾙﾈｱ Ver.6.1] 休日設定できない不具合を修正",
};

namespace {

const char kVersionText[] = "ミルネア Ver.6.1";
const char kGatheringText[] = "ﾊﾞｰｼﾞｮﾝ情報取得中...";
const RECT kPluginListRect = {13, 227, 440, 325};
// The most bytes read from a tool's name.
const size_t kMaxNameBytes = 255;

}  // namespace

AboutDialog::AboutDialog(HWND mainWindow, ToolHost& host, const std::vector<ToolId>& toolIds)
    : Dialog(IDD_ABOUTBOX, mainWindow), mainWindow_(mainWindow), host_(host), toolIds_(toolIds) {}

AboutDialog::~AboutDialog() {
    // Covers the case where WM_DESTROY did not already destroy the list.
    if (pluginList_) {
        pluginList_->DestroyKesCtrl();
        delete pluginList_;
    }
}

INT_PTR AboutDialog::Open(HWND mainWindow, ToolHost& host, const std::vector<ToolId>& toolIds) {
    // Clearing first keeps notes from an earlier opening out of this one.
    ReleaseList::Instance().Clear();
    for (const char* line : kProgramReleaseLines) {
        PostMessageA(mainWindow, HM_ADDRELEASENOTE, reinterpret_cast<WPARAM>(line), 0);
    }
    AboutDialog dialog(mainWindow, host, toolIds);
    return dialog.DoModal();
}

void AboutDialog::AddReleaseNote(WPARAM text) {
    // The WPARAM is read as a char pointer and handed to the shared release list.
    ReleaseList::Instance().AddCopy(reinterpret_cast<const char*>(text));
}

std::string AboutDialog::PluginLine(ToolObject* tool) {
    ToolObjectLayout* fields = ToolFields(tool);
    std::string name;
    CopyReadableText(fields->name, kMaxNameBytes, &name);
    char line[320];
    // For example, ID 5 with versions 6 and 1 gives "[ID = 0x05] : name --- Ver. 0006.0001".
    // snprintf cuts longer lines at 319 characters.
    std::snprintf(line, sizeof(line), "[ID = 0x%02x] : %s --- Ver. %04x.%04x",
                  static_cast<unsigned>(ToolIdOf(tool)), name.c_str(),
                  static_cast<unsigned>(static_cast<uint32_t>(fields->versionMajor)),
                  static_cast<unsigned>(static_cast<uint32_t>(fields->versionMinor)));
    return line;
}

BOOL AboutDialog::OnInitDialog() {
    Dialog::OnInitDialog();
    SetItemText(IDC_ABOUT_VERSION, kVersionText);
    CreatePluginList();

    for (ToolId id : toolIds_) {
        // Empty slots and IDs the registry cannot find are skipped.
        if (id == kNoToolId) continue;
        ToolObject* tool = host_.Registry().FindTool(id);
        if (!tool) continue;
        PostToolReleaseNotes(tool);
        if (pluginList_) {
            pluginList_->AddItem(ToolFields(tool)->buttonImage, PluginLine(tool).c_str(), 0);
        }
    }
    // Disabled after filling, so the list only displays.
    if (pluginList_) pluginList_->EnableWindow(FALSE);

    HWND releases = GetDlgItem(IDC_ABOUT_RELEASES);
    SendMessageA(releases, LB_RESETCONTENT, 0, 0);
    SendMessageA(releases, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kGatheringText));
    // WM_TIMER comes only when no other message is waiting, so posts queued on this thread are
    // handled before the first tick.
    SetTimer(GetSafeHwnd(), kGatherTimer, 0, nullptr);
    return TRUE;
}

void AboutDialog::CreatePluginList() {
    RECT rect = kPluginListRect;
    pluginList_ = CKesImageListBox::NewKesCtrl(GetSafeHwnd(), "AboutPlugin", &rect, 0);
    pluginList_->SetUseItemLine(FALSE);
    pluginList_->SetUseColumnHeader(FALSE);
    pluginList_->SetEditable(FALSE);
    pluginList_->SetColumnLabel(1, "ｱｲｺﾝ");
    pluginList_->SetColumnLabel(0, "ﾓｼﾞｭｰﾙ");
    pluginList_->SetFont(static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)), TRUE);
    pluginList_->SetItemHeight(15);
    // Column 1 is the icon and column 0 the text.
    pluginList_->SetColumnWidth(1, 32);
    pluginList_->SetColumnWidth(0, 400);
}

// The tool's own list is read with care: its count and its element pointers
// come from a library the program does not control.
void AboutDialog::PostToolReleaseNotes(ToolObject* tool) {
    const ContractStringArray& notes = ToolFields(tool)->releaseNotes;
    // The count is taken as a signed 32-bit value, so a negative count returns without reading
    // anything.
    int count = static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(notes.count)));
    if (count <= 0 || !notes.elements) return;
    // A cap bounds how much a tool can add.
    if (count > kMaxToolReleaseNotes) count = kMaxToolReleaseNotes;
    for (int i = 0; i < count; ++i) {
        const char* element = nullptr;
        // Reading stops at the first element pointer that cannot be read.
        if (!CopyReadableBytes(notes.elements + i, sizeof(element), &element)) break;
        if (!element) continue;
        // A copy is posted: the tool's text may go before the post is handled.
        std::string text;
        if (!CopyReadableText(element, kReleaseNoteMaxBytes, &text)) continue;
        // The kept copy lives in the shared list, so its pointer outlives the post.
        const char* kept = ReleaseList::Instance().Keep(text);
        PostMessageA(mainWindow_, HM_ADDRELEASENOTE, reinterpret_cast<WPARAM>(kept), 0);
    }
}

void AboutDialog::ShowGatheredNotes(UINT_PTR timer) {
    ReleaseList& list = ReleaseList::Instance();
    // When nothing has arrived yet, the timer stays on and the next tick tries again.
    if (list.Empty()) return;
    HWND releases = GetDlgItem(IDC_ABOUT_RELEASES);
    SendMessageA(releases, LB_RESETCONTENT, 0, 0);
    for (const std::string& line : list.Lines()) {
        SendMessageA(releases, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    LRESULT count = SendMessageA(releases, LB_GETCOUNT, 0, 0);
    // The last line is selected.
    if (count > 0) SendMessageA(releases, LB_SETCURSEL, static_cast<WPARAM>(count - 1), 0);
    // The timer is stopped only after a fill.
    KillTimer(GetSafeHwnd(), timer);
}

bool AboutDialog::OnMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR*) {
    // Every timer is taken to be the gathering timer.
    if (message == WM_TIMER) {
        ShowGatheredNotes(static_cast<UINT_PTR>(wParam));
    } else if (message == WM_DESTROY && pluginList_) {
        pluginList_->DestroyKesCtrl();
        delete pluginList_;
        // Cleared so the destructor does not destroy the list a second time.
        pluginList_ = nullptr;
    }
    // Always false, so default handling still runs for every message.
    return false;
}
