#pragma once
// Asks for the user name and the password during start-up and remembers the
// last confirmed name in "lastuser.mem" in the current folder.
#include "platform/dialog.h"

class LoginDialog : public Dialog {
public:
    explicit LoginDialog(HWND owner);

    AnsiString userName;
    AnsiString password;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) override;

private:
    void PlaceAtOwnersCorner();
    void UpdateLoginButton();
};

inline constexpr char kLastUserFile[] = "lastuser.mem";
