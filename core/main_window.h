#pragma once
// The program's main window: run modally for the whole run, owner of the
// ToolHost and of the launcher's settings.
#include <vector>

#include "userdata/main_settings.h"
#include "platform/dialog.h"
#include "host/tool_host.h"

inline constexpr char kMainWindowTitle[] = "ミルネア Ver.6.1";

class MainWindow : public Dialog {
public:
    explicit MainWindow(const char* userName, ToolHostOptions options = {});
    ~MainWindow() override;

    ToolHost& Host() { return *host_; }
    // Deletes the ToolHost, which writes the user's "user.ini" entry.
    void DeleteToolHost();

    void ReadSettings();
    MainSettings& Settings() { return settings_; }

    // Shows the tool of that ToolId and brings it to the front, or asks it
    // to open its window; nothing when no tool is registered under it.
    void BringUpTool(ToolId id);
    // The tool button of slot 0 to 4 stops answering after its tool was
    // unloaded at quit.
    void DisableToolButton(int slot);
    const std::vector<ToolId>& PendingRestore() const { return pendingRestore_; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}      // Enter never ends the main window
    void OnCancel() override {}  // neither does Escape
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) override;

private:
    // Quitting: the tools are shut down first; returns false when refused.
    bool PrepareToQuit();
    void RestoreTools(WPARAM flag);
    void OpenTool(ToolId id);
    void EditHolidays();

    HICON icon_;
    ToolHost* host_;
    MainSettings settings_;
    // Tools brought up by a restore whose own HM_OPENTOOL is still to come.
    std::vector<ToolId> pendingRestore_;
};

// Pause between two tools brought up by a restore.
inline constexpr DWORD kRestoreStepMs = 200;
