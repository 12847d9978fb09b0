/*
 * Reads the last confirmed user name from the last-user file to fill in the name edit and puts the
 * focus on the password. The log-in button is enabled only while the name edit holds text. On OK,
 * an unusable name or a password of exactly "*" is refused with a message. Otherwise both values
 * are copied into the public fields, the name is written back and the dialog ends with IDOK.
 */
#include "core/login_dialog.h"

#include "platform/message_box.h"
#include "resources/resource_ids.h"
#include "userdata/user_name_rules.h"
#include "core/white_background.h"

namespace {
// The name as raw ANSI bytes, without terminator or line end; at most 259
// bytes are used when reading.
bool ReadLastUser(AnsiString* name) {
    HANDLE file = CreateFileA(kLastUserFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // Zeroing 260 bytes but reading at most 259 keeps a NUL at the end even when the file fills
    // the read.
    char bytes[260] = {};
    DWORD got = 0;
    // A failed read leaves the buffer empty, so an unreadable file still yields true with an empty
    // name.
    ReadFile(file, bytes, 259, &got, nullptr);
    CloseHandle(file);
    *name = bytes;  // stops at the first NUL byte
    return true;
}

void WriteLastUser(const AnsiString& name) {
    // CREATE_ALWAYS truncates, so a shorter name leaves none of the old one behind.
    HANDLE file = CreateFileA(kLastUserFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, name.c_str(), static_cast<DWORD>(name.Length()), &written, nullptr);
    CloseHandle(file);
}
}  // namespace

LoginDialog::LoginDialog(HWND owner) : Dialog(IDD_LOGIN, owner) {}

BOOL LoginDialog::OnInitDialog() {
    Dialog::OnInitDialog();
    PlaceAtOwnersCorner();

    AnsiString last;
    if (!ReadLastUser(&last)) return TRUE;  // the user-name edit keeps the focus
    if (!last.IsEmpty()) SetItemText(IDC_LOGIN_USER, last.c_str());
    UpdateLoginButton();
    SetFocus(GetDlgItem(IDC_LOGIN_PASSWORD));
    // FALSE tells the dialog manager that the focus has already been set, so the password edit
    // keeps it.
    return FALSE;
}

void LoginDialog::PlaceAtOwnersCorner() {
    HWND owner = Parent();
    if (!owner) return;
    RECT ownerRect;
    RECT mine;
    GetWindowRect(owner, &ownerRect);
    GetWindowRect(GetSafeHwnd(), &mine);
    int height = mine.bottom - mine.top;
    // Example: owner left 100, bottom 700, own height 200 puts the dialog at (105, 495), 5 pixels
    // inside the owner's lower-left corner.
    SetWindowPos(GetSafeHwnd(), nullptr, ownerRect.left + 5, ownerRect.bottom - height - 5, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void LoginDialog::UpdateLoginButton() {
    bool hasName = GetWindowTextLengthA(GetDlgItem(IDC_LOGIN_USER)) > 0;
    EnableWindow(GetDlgItem(IDOK), hasName);
}

bool LoginDialog::OnCommand(WPARAM wParam, LPARAM) {
    if (LOWORD(wParam) == IDC_LOGIN_USER && HIWORD(wParam) == EN_CHANGE) {
        UpdateLoginButton();
        return true;
    }
    return false;
}

void LoginDialog::OnOK() {
    // Enter reaches here even while the log-in button is disabled.
    if (!IsWindowEnabled(GetDlgItem(IDOK))) return;

    AnsiString name = GetItemText(IDC_LOGIN_USER);
    AnsiString typed = GetItemText(IDC_LOGIN_PASSWORD);

    // The name becomes a section of "user.ini" and a folder name.
    if (!IsUsableUserName(name.c_str())) {
        ShowMessage(GetSafeHwnd(), "このユーザー名は使用できません。", MB_OK | MB_ICONERROR, "エラー");
        return;
    }
    // Only the single character "*" is refused; "**" or "a*" pass.
    if (typed == "*") {
        ShowMessage(GetSafeHwnd(), "パスワードに「*」は設定できません！", MB_OK | MB_ICONERROR, "エラー");
        return;
    }
    userName = name;
    password = typed;
    // The name is written only after both checks pass, so a refused name is never remembered.
    WriteLastUser(userName);
    EndDialog(IDOK);
}

bool LoginDialog::OnMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR* result) {
    return PaintControlsWhite(message, wParam, result);
}
