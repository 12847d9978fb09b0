#pragma once
// The common file dialogs for import and export, owned by the tool's window
// and starting in the user's documents folder. comdlg32 is loaded when first
// needed, not with the tool. The caller holds the tool's busy flag while a
// dialog is open.
#include <windows.h>

#include <string>
#include <vector>

// A filter as the dialogs take it, pairs of description and pattern:
// {"テキスト ファイル (*.txt)", "*.txt", "すべてのファイル (*.*)", "*.*"}.
using FileTypes = std::vector<std::string>;

// The files chosen for opening (several when `several`); none when the
// user cancelled.
std::vector<std::string> ChooseFilesToOpen(HWND owner, const std::string& title, const FileTypes& types,
                                           bool several);

// The file chosen for saving, `suggestedName` offered, `extension` ("txt")
// added when the user typed none; "" when cancelled. The dialog asks before
// replacing a file.
std::string ChooseFileToSave(HWND owner, const std::string& title, const FileTypes& types,
                             const std::string& suggestedName, const std::string& extension);
