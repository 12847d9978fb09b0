#pragma once
// The main settings: which tools take the launcher's five plug-in slots, the
// programs of the launcher buttons, the skin, three flags, and the user data
// group. Everything is written to section "Main" of the user's settings file
// when the user confirms with OK.
#include <windows.h>

#include "dialogs/user_data_settings.h"
#include "host/tool_host.h"
#include "platform/dialog.h"

class MainSettingsDialog : public Dialog {
public:
    MainSettingsDialog();
    ~MainSettingsDialog() override;

    // Runs the dialog modally for the host's user; 1 when the user confirmed
    // with OK and every check passed, otherwise 2.
    int Run(ToolHost* host);

    // Where the skin preview is drawn, in client pixels.
    static constexpr RECT kPreviewRect{500, 220, 590, 255};

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) override;
    void DoDataExchange(DataExchange& exchange) override;

private:
    void FillAvailableList();
    void OnAdd();
    void OnRemove();
    void OnClear();
    void OnPickProgram(int slot);
    void OnSkinChange();
    void CreatePreview();
    void FreePreview();
    void PaintPreview(HDC target);
    void Tell(const char* text);
    AnsiString Read(const char* key) const;
    void Write(const char* key, const char* value) const;

    int skin_ = -1;
    int closeQuits_ = 0;
    int noTray_ = 0;
    int powerOff_ = 0;
    UserDataFields userData_;
    ToolHost* host_ = nullptr;
    UserDataSettings* userDataGroup_ = nullptr;
    HDC previewDC_ = nullptr;
    HBITMAP previewBitmap_ = nullptr;
    HGDIOBJ previewPrevious_ = nullptr;
};
