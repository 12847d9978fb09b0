#pragma once
// The launcher's settings menu: a column of buttons for the main settings,
// the settings of the tool in each plug-in slot, the accessory settings and
// the holiday settings. Whatever a button asks for happens once the menu has
// closed.
#include <windows.h>

#include "host/tool_host.h"
#include "platform/dialog.h"

class SettingsMenu : public Dialog {
public:
    // `launcher` receives the accessory and holiday requests.
    SettingsMenu(HWND launcher, ToolHost& host);

    // Runs the menu modally, then what its button asked for. Returns 1 only
    // when the main settings were confirmed with OK, otherwise 2.
    int Run();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    enum class Request { None, MainSettings, ToolSettings, AccessorySettings, HolidaySettings };

    ToolId SlotToolId(int slot) const;
    void LabelSlotButton(int slot);
    void Close(Request request, int slot = 0);
    void OpenToolSettings(int slot);
    void PostToLauncher(UINT message);

    HWND launcher_;
    ToolHost& host_;
    Request request_ = Request::None;
    int requestSlot_ = 0;
};

// The launcher's Setting button: runs the menu over the launcher window.
// Returns 1 when the main settings were confirmed (the launcher then reloads
// its settings and tools), otherwise 2.
int RunSettingsMenu(HWND launcher, ToolHost& host);
