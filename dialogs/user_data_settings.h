#pragma once
// The user data group of the main settings dialog: changing the password and
// moving the data folder, both guarded by the current password.
#include <windows.h>

#include "host/tool_host.h"
#include "platform/ansi_string.h"
#include "platform/dialog.h"

struct UserDataFields {
    AnsiString currentPassword;
    AnsiString newPassword;
    AnsiString confirmPassword;
    AnsiString newDataPath;
    int setDataPath = 0;
    int setPassword = 0;
};

class UserDataSettings {
public:
    UserDataSettings(ToolHost& host, UserDataFields& fields) : host_(host), fields_(fields) {}

    // Moves the fields in or out of the group's controls.
    void Exchange(DataExchange& exchange);
    // The group's controls enabled as its two check boxes say.
    void UpdateEnabling(HWND dialog);
    // Handles the group's commands; false for any other.
    bool OnCommand(HWND dialog, int id, int code);

    // Applies the fields, read from the controls before. Every check runs
    // before anything is changed; false when the dialog must stay open.
    bool Apply(HWND dialog);

private:
    bool Refuse(HWND dialog, int focusId, const char* text);
    void Browse(HWND dialog);

    ToolHost& host_;
    UserDataFields& fields_;
};
