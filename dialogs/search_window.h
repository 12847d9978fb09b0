#pragma once
// The search window: the user picks a search category (one of the loaded
// tools), the kind of search and the text; the tool searches its own data on
// a worker thread and sends every hit back as a line of text, which the window
// lists and counts. Modeless; the launcher keeps the object for its whole life
// and opens the window from its search button.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "dialogs/search_job.h"
#include "dialogs/seal_picker.h"
#include "host/tool_contract.h"
#include "platform/dialog.h"
#include "platform/message_filter.h"

class ToolHost;

// How long a double-clicked hit waits for its tool to open a window.
inline constexpr DWORD kShowHitWaitMs = 5000;

class SearchWindow : public Dialog {
public:
    // Kinds of search, in the order of the radio group.
    enum Target { kKeyword = 0, kPhoneNumber = 1, kSeal = 2 };

    SearchWindow();
    ~SearchWindow() override;

    // Creates the window (hidden) for the host's tools; owner: the launcher's
    // window, which then destroys this one with itself. Returns 0 and does
    // nothing when the window exists already, else whether it was created.
    int Open(ToolHost* host, HWND owner = nullptr);
    // The launcher's search button: Open, then centre the window on the work
    // area, keeping its size, and show it (also when it was open already).
    void OpenCentred(ToolHost* host, HWND owner);

    // How a double-click on a hit brings the searched tool up: the launcher's
    // own bring-up (show the tool's window, or ask the tool to open one).
    // Until it is given, a double-click does nothing.
    void SetToolBringUp(std::function<void(ToolId)> bringUp) { bringUp_ = std::move(bringUp); }

    // The window is modeless only: a modal run creates nothing and answers 2.
    INT_PTR DoModal() { return 2; }

    // Before the launcher unloads or reloads the tools, and at quit: asks a
    // running search to stop and waits for its thread (handling messages sent
    // to this thread, bounded like a tool's own shut-down). True when no
    // search thread runs any more, so no tool is in Query; false when one
    // still does: its tool's library must then stay loaded. The hits listed
    // lead to no tool any more (the tool may be unloaded or made anew).
    bool StopAndWait();

    bool Searching() const { return job_ != nullptr; }
    int Target() const { return target_; }
    uint32_t SealNumber() const { return sealNumber_; }
    int HitCount() const { return hitCount_; }
    // Whether a double-clicked hit waits for its tool's window.
    bool ShowingHit() const { return pendingHit_.has_value(); }

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) override;
    void DoDataExchange(DataExchange& exchange) override;

private:
    void PlaceFromSettings();
    void FillCategories();
    ToolId SelectedToolId() const;
    void OnTargetRadio(int target);
    void OnRun();
    void OnStop();
    void OnSealButton();
    void OnHit(WPARAM text);
    void OnEnd();
    void OnHitDoubleClick();
    // Posts the double-clicked hit's index to its tool once the tool has a
    // window; gives up when the tool is gone or after kShowHitWaitMs.
    void ShowPendingHit();
    void CancelPendingHit();
    void OnDestroy();
    // Back to Idle: buttons, the final count, and the job freed once its
    // thread has ended (kept aside while it still runs).
    void FinishSearch();
    void ShowCount();
    // Hits arrive faster than the list can usefully repaint: the list and the
    // count are redrawn at most once per kListRepaintMs while hits stream in;
    // their contents change with every hit.
    void HoldListRepaint();
    void ReleaseListRepaint();
    void ReleaseMeasureDc();
    void SavePosition();
    // Frees the jobs whose threads have ended since they were put aside.
    void FreeEndedJobs();
    void KeepUntilEnded(std::unique_ptr<SearchJob> job);
    bool FilterKey(MSG& message);

    HICON icon_ = nullptr;
    int target_ = kKeyword;
    int category_ = 0;
    uint32_t sealNumber_ = 0;
    int hitCount_ = 0;
    std::unique_ptr<SearchJob> job_;
    // Jobs whose thread did not end within the wait: never freed under it.
    std::vector<std::unique_ptr<SearchJob>> endingJobs_;
    ToolHost* host_ = nullptr;
    MessageFilterRegistration keyFilter_;
    SealPicker seal_;
    int hitExtent_ = 0;  // widest hit so far, for the list's horizontal scroll bar
    bool listRepaintHeld_ = false;
    HDC measureDc_ = nullptr;  // the list's font, for measuring hits during a search
    std::function<void(ToolId)> bringUp_;
    // The tool whose search filled the hit list; the list's index of a hit is
    // its index among the hits that tool sent in its last search.
    ToolId hitsTool_ = kNoToolId;
    struct PendingHit {
        ToolId tool;
        size_t index;
        DWORD since;
    };
    std::optional<PendingHit> pendingHit_;
};
