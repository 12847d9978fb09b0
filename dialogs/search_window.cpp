/*
 * Search window that lists the tools named by the Plugin01 to Plugin05 keys of section Main as
 * categories. It runs one SearchJob at a time against the chosen tool and collects the hit texts
 * that tool posts back as GM_SEARCHHIT until GM_SEARCHEND arrives. A job whose thread does not end
 * within kToolQuitWaitMs is moved to endingJobs_ and freed later, once its thread has ended.
 * Double-clicking a hit brings up the tool that produced the list, then passes the hit's index to
 * that tool's window, polling by timer until the window exists. The window position is read from
 * and saved to section kSectionGrepItem.
 */
#include "dialogs/search_window.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "host/tool_host.h"
#include "host/tool_library.h"
#include "resources/search_ids.h"
#include "userdata/settings_store.h"

namespace {

// One category per slot key, Plugin01 to Plugin05, read in FillCategories.
constexpr int kPluginSlots = 5;
constexpr int kWindowWidth = 550;
constexpr int kWindowHeight = 630;
constexpr char kCaption[] = "キーワード検索";
constexpr char kCountFormat[] = "%d件見つかりました。";
// Hit list repaint is held for up to 100 ms while hits arrive and released by timer 1; timer 2
// polls every 50 ms for a tool window to hand a pending hit to.
constexpr UINT_PTR kListRepaintTimer = 1;
constexpr UINT kListRepaintMs = 100;
constexpr UINT_PTR kShowHitTimer = 2;
constexpr UINT kShowHitPollMs = 50;

// atoi gives 0 for empty or non-numeric text: an unset position places the window at 0,0, and an
// unset slot fails the id > 0 check.
int DecimalValue(const char* text) { return std::atoi(text); }

// A hit's text must be readable memory of this process up to its end: a
// pointer from another process (or garbage) is not read.
bool IsReadableText(const char* text) {
    // Walks the memory region by region from text. Each region must be committed, readable and not
    // a guard page, and it is scanned for the terminator; reaching a region's end moves on to the
    // next region. For example, a string that runs from a readable page into a reserved one gives
    // false.
    const char* at = text;
    for (;;) {
        MEMORY_BASIC_INFORMATION region;
        if (VirtualQuery(at, &region, sizeof(region)) != sizeof(region)) return false;
        const DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                               PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
        if (region.State != MEM_COMMIT || !(region.Protect & readable) || (region.Protect & PAGE_GUARD)) return false;
        const char* end = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        for (; at < end; ++at)
            if (*at == '\0') return true;
    }
}

// Run and Stop take turns: `to` is enabled and `from` disabled, and the
// focus moves along when `from` had it.
void HandOver(HWND from, HWND to) {
    const bool hadFocus = GetFocus() == from;
    // to is enabled before the focus moves to it, and from is disabled last, because a disabled
    // window cannot take the focus.
    EnableWindow(to, TRUE);
    if (hadFocus) SetFocus(to);
    EnableWindow(from, FALSE);
}

}  // namespace

SearchWindow::SearchWindow() : Dialog(IDD_SEARCH_WINDOW) {}

SearchWindow::~SearchWindow() {
    // Destroying the window sends WM_DESTROY and so runs OnDestroy, which stops the job and saves
    // the position while the controls still exist.
    if (GetSafeHwnd()) DestroyWindow();
    // With no window left, StopAndWait resets job_ instead of finishing the search, and it
    // collects the jobs that were set aside.
    StopAndWait();
    // A thread that never ended still uses its job: leave it alive.
    if (job_ && !job_->WaitForThread(0)) static_cast<void>(job_.release());
    // Set-aside jobs that are still running are released the same way, so the vector's destructor
    // frees only jobs whose thread has ended.
    for (std::unique_ptr<SearchJob>& job : endingJobs_)
        if (!job->WaitForThread(0)) static_cast<void>(job.release());
}

int SearchWindow::Open(ToolHost* host, HWND owner) {
    // Only one window per object: a second Open while the window exists returns 0 and leaves host_
    // unchanged.
    if (GetSafeHwnd()) return 0;
    host_ = host;
    return Create(owner) ? 1 : 0;
}

void SearchWindow::OpenCentred(ToolHost* host, HWND owner) {
    // When the window already exists, Open returns 0 and the existing window is recentred and
    // shown.
    Open(host, owner);
    HWND hwnd = GetSafeHwnd();
    if (!hwnd) return;
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RECT frame{};
    GetWindowRect(hwnd, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Centres from half of the work area's right and bottom edges. A 1920×1040 work area and a
    // 550×630 window give position 685,205.
    SetWindowPos(hwnd, nullptr, work.right / 2 - width / 2, work.bottom / 2 - height / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(hwnd, SW_SHOW);
}

// Returns false when the current job, or any set-aside job, still runs after kToolQuitWaitMs; each
// job is asked to stop first. hitsTool_ is cleared so that a double-click no longer leads to a
// tool.
bool SearchWindow::StopAndWait() {
    CancelPendingHit();
    hitsTool_ = kNoToolId;
    // Jobs that have already ended are freed before waiting, so only live threads are waited on.
    FreeEndedJobs();
    bool ended = true;
    if (job_) {
        job_->RequestStop();
        if (job_->WaitForThread(kToolQuitWaitMs)) {
            // The end notice may still be queued; the search ends here instead.
            if (GetSafeHwnd())
                FinishSearch();
            else
                job_.reset();
        } else {
            // job_ stays in place when its thread outlives the wait; the destructor then leaves it
            // alive.
            ended = false;
        }
    }
    for (std::unique_ptr<SearchJob>& job : endingJobs_) {
        job->RequestStop();
        if (!job->WaitForThread(kToolQuitWaitMs)) ended = false;
    }
    // Collects the set-aside jobs that ended during the waits above.
    FreeEndedJobs();
    return ended;
}

// State is reset before the base OnInitDialog, so a reopened window starts with the keyword
// target, the first category and seal number 0.
BOOL SearchWindow::OnInitDialog() {
    target_ = kKeyword;
    category_ = 0;
    sealNumber_ = 0;
    hitCount_ = 0;
    hitExtent_ = 0;
    hitsTool_ = kNoToolId;
    pendingHit_.reset();
    Dialog::OnInitDialog();
    HWND hwnd = GetSafeHwnd();

    // The icon is loaded once per object and reused by later windows of the same object.
    if (!icon_) icon_ = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_SEARCH_WINDOW));
    SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));

    PlaceFromSettings();
    SetWindowTextA(hwnd, kCaption);
    // The list is filled before the selection is set, so CB_SETCURSEL 0 picks the first listed
    // tool, or nothing when no slot names a loaded tool.
    FillCategories();
    SendMessageA(GetDlgItem(IDC_SEARCH_CATEGORY), CB_SETCURSEL, 0, 0);

    // Enter and Escape go through FilterKey from here on; OnDestroy resets the registration.
    keyFilter_ = MessageFilterRegistration(hwnd, [this](MSG& message) { return FilterKey(message); });
    return TRUE;
}

void SearchWindow::PlaceFromSettings() {
    char x[kSettingsValueBuffer] = "";
    char y[kSettingsValueBuffer] = "";
    if (host_) {
        host_->ReadIni(kSectionGrepItem, "WndPosX", x);
        host_->ReadIni(kSectionGrepItem, "WndPosY", y);
    }
    // The size is fixed at 550×630 whatever the template says; only the position comes from the
    // settings, and no repaint is asked for here.
    MoveWindow(GetSafeHwnd(), DecimalValue(x), DecimalValue(y), kWindowWidth, kWindowHeight, FALSE);
}

// Lists each slot's tool when three checks pass: the slot is set, its decimal id is positive, and
// the registry still has that tool. Each entry's item data is the tool id, which SelectedToolId
// reads back.
void SearchWindow::FillCategories() {
    HWND list = GetDlgItem(IDC_SEARCH_CATEGORY);
    // The box is emptied even without a host, so it then stays empty.
    SendMessageA(list, CB_RESETCONTENT, 0, 0);
    if (!host_) return;
    for (int slot = 1; slot <= kPluginSlots; ++slot) {
        char key[16];
        // Slot 3 gives the key Plugin03.
        std::snprintf(key, sizeof key, "Plugin%02d", slot);
        char value[kSettingsValueBuffer] = "";
        host_->ReadIni(kSectionMain, key, value);
        if (!value[0]) continue;
        const ToolId id = DecimalValue(value);
        if (id <= 0) continue;
        ToolObject* tool = host_->Registry().FindTool(id);
        if (!tool) continue;
        const char* name = GetToolName(tool);
        // A null tool name is listed as an empty entry, so the id still gets stored.
        LRESULT index = SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name ? name : ""));
        // CB_ERR and CB_ERRSPACE are negative, so a failed add gets neither item data nor a
        // capability check.
        if (index < 0) continue;
        SendMessageA(list, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(id));
        // Enabling adds up over the listed tools; nothing is disabled again.
        const int32_t capability = static_cast<int32_t>(QueryTool(tool, 0, kQueryCapability));
        if (capability == kSearchesPhoneNumbers) {
            EnableWindow(GetDlgItem(IDC_SEARCH_BY_PHONE), TRUE);
            EnableWindow(GetDlgItem(IDC_SEARCH_PHONE), TRUE);
        } else if (capability == kSearchesSeals) {
            EnableWindow(GetDlgItem(IDC_SEARCH_BY_SEAL), TRUE);
            EnableWindow(GetDlgItem(IDC_SEARCH_SEAL_BUTTON), TRUE);
        }
    }
}

// Exchanges the target radio group, the category index and the seal number with the controls.
void SearchWindow::DoDataExchange(DataExchange& exchange) {
    exchange.Radio(IDC_SEARCH_BY_KEYWORD, target_);
    exchange.ComboIndex(IDC_SEARCH_CATEGORY, category_);
    // The seal number as unsigned decimal text.
    HWND seal = GetDlgItem(IDC_SEARCH_SEAL_NUMBER);
    // Loading writes the number as decimal text, so 42 shows as 42.
    if (!exchange.Saving()) {
        char text[16];
        std::snprintf(text, sizeof text, "%u", sealNumber_);
        SetWindowTextA(seal, text);
        return;
    }
    AnsiString text = GetItemText(IDC_SEARCH_SEAL_NUMBER);
    char* end = nullptr;
    unsigned long number = std::strtoul(text.c_str(), &end, 10);
    // Saving keeps the old number unless the whole text parses: both 12a and an empty box leave
    // sealNumber_ unchanged.
    if (end != text.c_str() && *end == '\0') sealNumber_ = static_cast<uint32_t>(number);
}

// category_ is the index saved by the last UpdateData(true). A value of -1, and an index the box
// no longer has, both give kNoToolId.
ToolId SearchWindow::SelectedToolId() const {
    if (category_ < 0) return kNoToolId;
    LRESULT data = SendMessageA(GetDlgItem(IDC_SEARCH_CATEGORY), CB_GETITEMDATA, static_cast<WPARAM>(category_), 0);
    return data == CB_ERR ? kNoToolId : static_cast<ToolId>(data);
}

bool SearchWindow::OnCommand(WPARAM wParam, LPARAM) {
    // The hit list's double-click arrives as LBN_DBLCLK, so it is checked before the BN_CLICKED
    // filter that every other handled command goes through.
    if (LOWORD(wParam) == IDC_SEARCH_HITS && HIWORD(wParam) == LBN_DBLCLK) {
        OnHitDoubleClick();
        return true;
    }
    if (HIWORD(wParam) != BN_CLICKED) return false;
    switch (LOWORD(wParam)) {
    case IDC_SEARCH_RUN:
        OnRun();
        return true;
    case IDC_SEARCH_STOP:
        OnStop();
        return true;
    case IDC_SEARCH_BY_PHONE:
        // The phone and seal radios save the other controls first, then set the target and reload
        // the controls.
        OnTargetRadio(kPhoneNumber);
        return true;
    case IDC_SEARCH_BY_SEAL:
        OnTargetRadio(kSeal);
        return true;
    case IDC_SEARCH_SEAL_BUTTON:
        OnSealButton();
        return true;
    default:
        return false;
    }
}

bool SearchWindow::OnMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR* result) {
    switch (message) {
    case GM_SEARCHHIT:
        // wParam carries a pointer to the hit text, which OnHit checks before reading.
        OnHit(wParam);
        *result = 0;
        return true;
    case GM_SEARCHEND:
        OnEnd();
        *result = 0;
        return true;
    case WM_TIMER:
        if (wParam == kListRepaintTimer)
            ReleaseListRepaint();
        else if (wParam == kShowHitTimer)
            ShowPendingHit();
        else
            return false;
        *result = 0;
        return true;
    case WM_CLOSE:
        // Closing destroys the window rather than ending a modal loop; the object stays, so Open
        // can create the window again.
        DestroyWindow();
        *result = 0;
        return true;
    case WM_DESTROY:
        OnDestroy();
        // Returns false so that the default handling of WM_DESTROY still runs after OnDestroy.
        return false;
    default:
        return false;
    }
}

// The controls are saved first, so other edits survive when the changed target is written back.
void SearchWindow::OnTargetRadio(int target) {
    UpdateData(true);
    target_ = target;
    UpdateData(false);
}

void SearchWindow::OnRun() {
    // Only one search at a time: Run does nothing while a job exists, even one whose end notice
    // has not arrived yet.
    if (job_) return;
    // A hit still waiting for its tool's window belongs to the search that
    // this one replaces in the tool.
    CancelPendingHit();
    FreeEndedJobs();
    // Saved here so that target_, category_ and sealNumber_ match the controls before they are
    // used.
    UpdateData(true);
    const ToolId id = SelectedToolId();

    SendMessageA(GetDlgItem(IDC_SEARCH_HITS), LB_RESETCONTENT, 0, 0);
    // The horizontal extent restarts at 0, so the scroll range then grows only to the widest of
    // the new hits.
    SendMessageA(GetDlgItem(IDC_SEARCH_HITS), LB_SETHORIZONTALEXTENT, 0, 0);
    hitExtent_ = 0;
    hitCount_ = 0;
    SetItemText(IDC_SEARCH_HIT_COUNT, "");

    // The text comes from the keyword, phone or seal-number box according to target_; for seals
    // the box is read as text, not from sealNumber_.
    int source = IDC_SEARCH_KEYWORD;
    if (target_ == kPhoneNumber) source = IDC_SEARCH_PHONE;
    if (target_ == kSeal) source = IDC_SEARCH_SEAL_NUMBER;
    AnsiString text = GetItemText(source);

    // Stop takes over from Run for as long as the search lasts; FinishSearch hands back.
    HandOver(GetDlgItem(IDC_SEARCH_RUN), GetDlgItem(IDC_SEARCH_STOP));

    // A category whose tool has gone gives a null tool. The job then posts its end notice without
    // starting, and the search finishes with 0 hits.
    ToolObject* tool = id > 0 && host_ ? host_->Registry().FindTool(id) : nullptr;
    // Records which tool the coming hits belong to, for double-clicks.
    hitsTool_ = tool ? id : kNoToolId;
    // The window object itself goes to the tool in the record, and target_ goes as the search
    // target.
    job_ = std::make_unique<SearchJob>(static_cast<WindowObject*>(this), GetSafeHwnd(), tool,
                                       static_cast<uint16_t>(target_));
    job_->Start(text.c_str());
}

void SearchWindow::OnStop() {
    // This only asks the tool to stop; the buttons switch back when the job's end notice arrives.
    if (job_) job_->RequestStop();
}

// The controls are saved first so SelectedToolId sees the current category. A chosen seal switches
// the target to seal, writes the number into its box and shows its picture; a refusal or a cancel
// changes nothing.
void SearchWindow::OnSealButton() {
    UpdateData(true);
    if (!host_) return;
    uint32_t chosen = 0;
    if (seal_.Choose(GetSafeHwnd(), host_->Registry(), SelectedToolId(), &chosen) != SealPicker::Outcome::kChosen)
        return;
    target_ = kSeal;
    sealNumber_ = chosen;
    UpdateData(false);
    seal_.ShowSeal(GetDlgItem(IDC_SEARCH_SEAL_PICTURE), host_->Registry(), sealNumber_);
}

void SearchWindow::OnHit(WPARAM wParam) {
    const char* text = reinterpret_cast<const char*>(wParam);
    // Hits are dropped while no job exists, such as a late hit from a job that has already
    // finished or been set aside.
    if (!job_ || !text || !IsReadableText(text)) return;
    HWND list = GetDlgItem(IDC_SEARCH_HITS);
    // Repaint is held during a burst of hits and released by the 100 ms timer, so the list redraws
    // about once per tick rather than once per hit.
    HoldListRepaint();
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    ++hitCount_;
    ShowCount();

    // Widen the horizontal scroll range for a hit wider than any before.
    if (!measureDc_) {
        // A memory DC holding the list's font measures hit widths; it is kept for the whole search
        // and freed in FinishSearch.
        measureDc_ = CreateCompatibleDC(nullptr);
        if (measureDc_) SelectObject(measureDc_, reinterpret_cast<HGDIOBJ>(SendMessageA(list, WM_GETFONT, 0, 0)));
    }
    SIZE size{};
    if (measureDc_ && GetTextExtentPoint32A(measureDc_, text, lstrlenA(text), &size) && size.cx + 4 > hitExtent_) {
        // Adds 4 pixels of margin: a hit 300 pixels wide sets the extent to 304 when it is the
        // widest so far.
        hitExtent_ = size.cx + 4;
        SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(hitExtent_), 0);
    }
}

void SearchWindow::OnEnd() {
    // Only the running job's own end notice counts: none while no job exists,
    // and none before the job has posted it.
    if (!job_ || !job_->EndPosted()) return;
    FinishSearch();
}

void SearchWindow::FinishSearch() {
    // Repaint is released first, so the final hits and the count show even if the timer has not
    // fired yet.
    ReleaseListRepaint();
    ReleaseMeasureDc();
    HandOver(GetDlgItem(IDC_SEARCH_STOP), GetDlgItem(IDC_SEARCH_RUN));
    ShowCount();
    // The notice is the thread's last use of the job; the thread is ending.
    if (job_ && !job_->WaitForThread(kToolQuitWaitMs))
        KeepUntilEnded(std::move(job_));
    job_.reset();
}

// The hit leads to the tool that sent it, whatever the category shows now
// and whether or not its search still runs: the tool's last search is the
// one whose hits the list holds.
void SearchWindow::OnHitDoubleClick() {
    // LB_ERR, given when nothing is selected, is negative and stops here.
    const LRESULT index = SendMessageA(GetDlgItem(IDC_SEARCH_HITS), LB_GETCURSEL, 0, 0);
    if (index < 0 || hitsTool_ == kNoToolId || !bringUp_ || !host_) return;
    // A newer double-click replaces any hit that is still waiting.
    CancelPendingHit();
    // The tool may have been unloaded since its hits arrived.
    if (!host_->Registry().FindTool(hitsTool_)) return;
    bringUp_(hitsTool_);
    // since starts the kShowHitWaitMs limit that ShowPendingHit checks.
    pendingHit_ = PendingHit{hitsTool_, static_cast<size_t>(index), GetTickCount()};
    // A tool with a window gets the hit at once; a tool asked to open one
    // gets it when the window exists.
    ShowPendingHit();
    // Polling starts only when the tool's window was not there yet.
    if (pendingHit_) SetTimer(GetSafeHwnd(), kShowHitTimer, kShowHitPollMs, nullptr);
}

// Posts the pending index to the tool's window once that window exists. The hit is dropped when
// the tool is gone or kShowHitWaitMs has passed; otherwise it waits for the next timer tick.
void SearchWindow::ShowPendingHit() {
    if (!pendingHit_) return;
    ToolObject* tool = host_ ? host_->Registry().FindTool(pendingHit_->tool) : nullptr;
    HWND window = tool ? ToolWindowOf(tool) : nullptr;
    if (window && IsWindow(window)) {
        PostMessageA(window, TM_SHOWSEARCHHIT, static_cast<WPARAM>(pendingHit_->index), 0);
        CancelPendingHit();
    } else if (!tool || GetTickCount() - pendingHit_->since >= kShowHitWaitMs) {
        CancelPendingHit();
    }
}

void SearchWindow::CancelPendingHit() {
    pendingHit_.reset();
    // The window check matters because this also runs from StopAndWait in the destructor, after
    // the window is gone.
    if (GetSafeHwnd()) KillTimer(GetSafeHwnd(), kShowHitTimer);
}

void SearchWindow::HoldListRepaint() {
    // Holding again would re-arm the timer; the flag allows only one hold per release.
    if (listRepaintHeld_) return;
    SendMessageA(GetDlgItem(IDC_SEARCH_HITS), WM_SETREDRAW, FALSE, 0);
    SendMessageA(GetDlgItem(IDC_SEARCH_HIT_COUNT), WM_SETREDRAW, FALSE, 0);
    listRepaintHeld_ = true;
    SetTimer(GetSafeHwnd(), kListRepaintTimer, kListRepaintMs, nullptr);
}

void SearchWindow::ReleaseListRepaint() {
    // The timer is killed even when nothing is held, so a stray tick does nothing more.
    KillTimer(GetSafeHwnd(), kListRepaintTimer);
    if (!listRepaintHeld_) return;
    listRepaintHeld_ = false;
    for (int id : {IDC_SEARCH_HITS, IDC_SEARCH_HIT_COUNT}) {
        HWND control = GetDlgItem(id);
        SendMessageA(control, WM_SETREDRAW, TRUE, 0);
        // WM_SETREDRAW TRUE does not repaint by itself, so both controls are invalidated.
        InvalidateRect(control, nullptr, TRUE);
    }
}

void SearchWindow::ReleaseMeasureDc() {
    if (measureDc_) DeleteDC(measureDc_);
    measureDc_ = nullptr;
}

void SearchWindow::ShowCount() {
    char text[64];
    // hitCount_ fills the %d of kCountFormat.
    std::snprintf(text, sizeof text, kCountFormat, hitCount_);
    SetItemText(IDC_SEARCH_HIT_COUNT, text);
}

void SearchWindow::OnDestroy() {
    // The key filter goes first, so no key reaches the window while it is being torn down.
    keyFilter_.Reset();
    KillTimer(GetSafeHwnd(), kListRepaintTimer);
    CancelPendingHit();
    // Cleared so that the next window of this object can hold repaint again.
    listRepaintHeld_ = false;
    ReleaseMeasureDc();
    if (job_) {
        // Set even before the tool has marked itself running: the thread may
        // not have reached Query yet.
        job_->RequestStop();
        // A thread still in the tool after the wait has its job set aside, so job_ is null after
        // either branch.
        if (!job_->WaitForThread(kToolQuitWaitMs)) KeepUntilEnded(std::move(job_));
        job_.reset();
    }
    // Saved here while the window still exists, because GetWindowPlacement needs it.
    SavePosition();
    // The picture's bitmap is taken back and freed before the controls go.
    seal_.Release(GetDlgItem(IDC_SEARCH_SEAL_PICTURE));
}

void SearchWindow::SavePosition() {
    // rcNormalPosition is the restored position, so a minimized or maximized window still saves
    // where it would restore to.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!host_ || !GetWindowPlacement(GetSafeHwnd(), &placement)) return;
    char x[16];
    char y[16];
    std::snprintf(x, sizeof x, "%ld", placement.rcNormalPosition.left);
    std::snprintf(y, sizeof y, "%ld", placement.rcNormalPosition.top);
    host_->WriteIni(kSectionGrepItem, "WndPosX", x);
    host_->WriteIni(kSectionGrepItem, "WndPosY", y);
}

void SearchWindow::KeepUntilEnded(std::unique_ptr<SearchJob> job) {
    // A null job is ignored.
    if (job) endingJobs_.push_back(std::move(job));
}

void SearchWindow::FreeEndedJobs() {
    // WaitForThread(0) does not block: jobs whose thread has ended, or never started, are freed
    // here.
    std::erase_if(endingJobs_, [](const std::unique_ptr<SearchJob>& job) { return job->WaitForThread(0); });
}

bool SearchWindow::FilterKey(MSG& message) {
    // Anything other than a keyboard message is left alone.
    if (!IsKeyboardMessage(message.message)) return false;
    // Neither key may run a button or close the window.
    if (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE) return true;
    // The rest of the dialog keys (Tab, arrows, mnemonics) as in any dialog.
    HWND hwnd = GetSafeHwnd();
    // Tab, arrow and mnemonic navigation in this window comes only through IsDialogMessage.
    return hwnd && IsDialogMessageA(hwnd, &message);
}
