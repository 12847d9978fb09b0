/*
 * Changes the account's password and data folder from one group of the main settings dialog.
 * Exchange moves the fields to and from the controls, and the two check boxes decide which
 * controls are enabled. Apply validates everything first: the current password, a matching
 * confirmation, the planned destination, and that no tool window is open. Only then does it set
 * the password, and it either adopts a folder that already holds user data or moves the current
 * folder there. The account switches to the new folder unless nothing could be moved.
 */
#include "dialogs/user_data_settings.h"

#include "dialogs/data_folder_move.h"
#include "dialogs/folder_browser.h"
#include "dialogs/settings_messages.h"
#include "platform/message_box.h"
#include "resources/settings_ids.h"

namespace {

// The message box texts shown by Refuse and Apply, one for each refusal or outcome.
const char kWrongPassword[] = "パスワードが間違えています。";
const char kConfirmationDiffers[] = "新しいパスワードが、確認用のパスワードと一致しません。";
const char kPathUnusable[] = "新しいユーザーパスは、存在しないかまたはアクセス権がありません。";
const char kToolWindowOpen[] =
    "ウィンドウが開いているツールがあります。\nツールウィンドウを全て閉じてからやり直して下さい。";
const char kUserDataExists[] =
    "新しいユーザーパスには、既にユーザーデータが存在しました。\n"
    "現在のデータを移動せずに、既存のユーザーデータをそのまま使用します。";
const char kMoveIncomplete[] = "データの移動を完了できませんでした。一部データが欠落している可能性があります。";
const char kMoveNotDone[] =
    "データの移動を完了できませんでした。一部データが欠落している可能性があります。\n"
    "ユーザーデータフォルダは元のフォルダのままです。";
const char kPathTooLong[] = "新しいユーザーパスが長すぎます。\nもっと短いパスのフォルダを選択して下さい。";
const char kPathInsideCurrent[] =
    "新しいユーザーパスが、現在のユーザーデータフォルダと同じか、その中にあります。\n"
    "別のフォルダを選択して下さい。";
const char kPathOccupied[] =
    "新しいユーザーパスには、ユーザーデータではない同じ名前のファイルまたはフォルダがあります。\n"
    "別のフォルダを選択して下さい。";

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

}  // namespace

void UserDataSettings::Exchange(DataExchange& exchange) {
    exchange.Text(IDC_CURRENT_PASSWORD, fields_.currentPassword);
    exchange.Text(IDC_NEW_PASSWORD, fields_.newPassword);
    exchange.Text(IDC_CONFIRM_PASSWORD, fields_.confirmPassword);
    exchange.Text(IDC_NEW_DATA_PATH, fields_.newDataPath);
    exchange.Check(IDC_SET_DATA_PATH, fields_.setDataPath);
    exchange.Check(IDC_SET_PASSWORD, fields_.setPassword);
}

void UserDataSettings::UpdateEnabling(HWND dialog) {
    // The check box fields hold 0 or 1, and any nonzero value counts as checked.
    const bool password = fields_.setPassword != 0, dataPath = fields_.setDataPath != 0;
    for (int id : {IDC_NEW_PASSWORD_LABEL, IDC_CONFIRM_PASSWORD_LABEL, IDC_NEW_PASSWORD, IDC_CONFIRM_PASSWORD})
        Enable(dialog, id, password);
    Enable(dialog, IDC_NEW_DATA_PATH, dataPath);
    Enable(dialog, IDC_BROWSE_DATA_PATH, dataPath);
}

bool UserDataSettings::OnCommand(HWND dialog, int id, int code) {
    if (code != BN_CLICKED) return false;
    switch (id) {
    case IDC_SET_PASSWORD:
        // The state is read from the control at once, so the enabling follows the click without a
        // full exchange of the fields.
        fields_.setPassword = IsDlgButtonChecked(dialog, id) == BST_CHECKED;
        UpdateEnabling(dialog);
        return true;
    case IDC_SET_DATA_PATH:
        fields_.setDataPath = IsDlgButtonChecked(dialog, id) == BST_CHECKED;
        UpdateEnabling(dialog);
        return true;
    case IDC_BROWSE_DATA_PATH:
        Browse(dialog);
        return true;
    default:
        return false;
    }
}

void UserDataSettings::Browse(HWND dialog) {
    char chosen[MAX_PATH] = "";
    // The browser starts at the current data folder and only the edit box changes; the field takes
    // the new path at the next exchange. A cancelled or empty choice leaves the box as it was.
    if (BrowseForFolder(dialog, host_.DataFolder().c_str(), chosen, sizeof chosen) == 1 && chosen[0])
        SetDlgItemTextA(dialog, IDC_NEW_DATA_PATH, chosen);
}

bool UserDataSettings::Refuse(HWND dialog, int focusId, const char* text) {
    // WM_NEXTDLGCTL with TRUE in lParam takes the control's handle in wParam and moves the focus
    // there; a focusId of 0 leaves the focus where it is.
    if (focusId) SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, focusId)), TRUE);
    ShowMessage(dialog, text, MB_OK | MB_ICONERROR, kSettingsCaption);
    // Always returns false, so Apply can hand it back directly as its "dialog stays open" answer.
    return false;
}

bool UserDataSettings::Apply(HWND dialog) {
    // When neither box is checked nothing changes, and the current password is not checked at all.
    if (!fields_.setPassword && !fields_.setDataPath) return true;
    if (fields_.currentPassword != host_.Password()) return Refuse(dialog, IDC_CURRENT_PASSWORD, kWrongPassword);
    if (fields_.setPassword && fields_.newPassword != fields_.confirmPassword)
        return Refuse(dialog, IDC_NEW_PASSWORD, kConfirmationDiffers);

    // The plan is read only when the path box is checked, so this placeholder target is never
    // acted on.
    DataFolderPlan plan{DataFolderTarget::Unusable, AnsiString()};
    if (fields_.setDataPath) {
        plan = PlanDataFolderMove(host_.DataFolder(), fields_.newDataPath, host_.UserName());
        switch (plan.target) {
        case DataFolderTarget::Unusable: return Refuse(dialog, IDC_NEW_DATA_PATH, kPathUnusable);
        case DataFolderTarget::TooLong: return Refuse(dialog, IDC_NEW_DATA_PATH, kPathTooLong);
        case DataFolderTarget::InsideCurrent: return Refuse(dialog, IDC_NEW_DATA_PATH, kPathInsideCurrent);
        case DataFolderTarget::Occupied: return Refuse(dialog, IDC_NEW_DATA_PATH, kPathOccupied);
        case DataFolderTarget::Movable:
        case DataFolderTarget::HoldsUserData: break;
        }
        // Tools keep files of the data folder open while their windows are.
        if (host_.GetStackEntry(0) != kNoToolId) return Refuse(dialog, 0, kToolWindowOpen);
    }

    // Every check has passed: now the account changes.
    if (fields_.setPassword) host_.SetPassword(fields_.newPassword.c_str());
    // The new password, already set above, stays set whatever the folder move below does.
    if (!fields_.setDataPath) return true;

    // A destination that already holds user data is adopted as it is, and nothing is moved.
    if (plan.target == DataFolderTarget::HoldsUserData) {
        ShowMessage(dialog, kUserDataExists, MB_OK | MB_ICONINFORMATION, kSettingsCaption);
        host_.SetDataFolder(plan.destination.c_str());
        return true;
    }
    switch (MoveDataFolder(dialog, host_.DataFolder(), plan.destination)) {
    case DataMoveResult::Moved:
        break;
    // Part of the data failed to move, yet the account still switches to the destination below.
    case DataMoveResult::MovedWithError:
        ShowMessage(dialog, kMoveIncomplete, MB_OK | MB_ICONINFORMATION, kSettingsCaption);
        break;
    case DataMoveResult::NotMoved:
        // What did move stays where it is; the account keeps the old folder
        // and the dialog stays open, so nothing is written into a folder
        // whose settings file may have gone.
        ShowMessage(dialog, kMoveNotDone, MB_OK | MB_ICONERROR, kSettingsCaption);
        return false;
    }
    // This line is reached only after Moved or MovedWithError.
    host_.SetDataFolder(plan.destination.c_str());
    return true;
}
