#pragma once
// The accessory settings: the photo stand's picture file and the
// calculator's background colour, kept in section "Acc". The choice of the
// launcher's small accessory is there too, hidden and disabled.
#include <windows.h>

#include "platform/ansi_string.h"
#include "platform/dialog.h"

class ToolHost;

class AccessorySettingsDialog : public Dialog {
public:
    explicit AccessorySettingsDialog(HWND owner);

    // Runs the dialog modally; IDOK when the choices were written.
    INT_PTR Run(ToolHost* host);

    static constexpr int kCentreX = 512;
    static constexpr int kCentreY = 384;
    static constexpr size_t kMaxPhotoPath = 259;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(DataExchange& exchange) override;

private:
    void ChoosePhotoFile();

    int calcColorIndex = -1;
    int onWindowMode = -1;
    ToolHost* host = nullptr;
};

// The path as "PhotoImage" keeps it: up to the first line break, and at most
// 259 bytes without cutting a double-byte character in two.
AnsiString PhotoPathForSettings(const char* typed);
