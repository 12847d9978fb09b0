#pragma once
// The program's main window: run modally for the whole run, owner of the
// ToolHost and of the launcher's settings.
#include "main_settings.h"
#include "platform/dialog.h"
#include "tool_host.h"

inline constexpr char kMainWindowTitle[] = "ミルネア Ver.6.1";

class MainWindow : public Dialog {
public:
    explicit MainWindow(const char* userName, ToolHostOptions options = {});
    ~MainWindow() override;

    ToolHost& Host() { return *host_; }
    bool HasToolHost() const { return host_ != nullptr; }
    // Deletes the ToolHost, which writes the user's "user.ini" entry.
    void DeleteToolHost();

    void ReadSettings();
    MainSettings& Settings() { return settings_; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}      // Enter never ends the main window
    void OnCancel() override {}  // neither does Escape
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) override;

private:
    // Quitting: the tools are shut down first; returns false when refused.
    bool PrepareToQuit();

    HICON icon_;
    ToolHost* host_;
    MainSettings settings_;
};
