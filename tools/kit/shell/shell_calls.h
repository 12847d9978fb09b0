#pragma once
// What a tool asks of the shell: the user's documents folder, the recycle
// bin, the folder picker and opening a document. shell32 is loaded when
// first needed, not with the tool.
#include <windows.h>

#include <string>

// The user's documents folder, without a trailing "\"; "" when the shell
// knows none.
std::string DocumentsFolder();

// Moves a file to the recycle bin, so the user can bring it back; false
// when it is still there. No question and no progress window.
bool MoveToRecycleBin(const std::string& path);

// The folder picker, starting in `start`; "" when cancelled.
std::string ChooseFolder(HWND owner, const std::string& title, const std::string& start);

// Opens a document or address with its program; false when the shell could
// not.
bool OpenWithShell(HWND owner, const std::string& target);

// The program's folder (of the executable that loaded the tool), with a
// trailing "\".
std::string ProgramFolder();
