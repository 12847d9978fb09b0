#pragma once
// Moving a user's data folder: where the data goes when the user picks a new
// folder, whether it may go there, and the move itself. The data goes into a
// folder named after the user inside the chosen one.
#include <windows.h>

#include "platform/ansi_string.h"

// The file that marks a folder as holding a user's data.
inline constexpr char kUserDataMarker[] = "Almanook.ini";
// Longest destination folder path: the system makes no folder whose path
// leaves less than room for an 8.3 name below it.
inline constexpr size_t kMaxDataFolderLength = MAX_PATH - 13;

enum class DataFolderTarget {
    Movable,        // nothing at the destination yet: the data can be moved there
    HoldsUserData,  // the destination is a user data folder already: use it as it is
    Unusable,       // the chosen folder is missing, not a folder, or not writable
    TooLong,        // the destination path would be too long
    InsideCurrent,  // the destination is the current data folder or inside it
    Occupied,       // something other than user data is at the destination
};

struct DataFolderPlan {
    DataFolderTarget target;
    AnsiString destination;  // chosen folder + "\" + user name
};

DataFolderPlan PlanDataFolderMove(const AnsiString& currentFolder, const AnsiString& chosenFolder,
                                  const AnsiString& userName);

enum class DataMoveResult {
    Moved,         // everything is at the destination
    MovedWithError,  // the shell reported an error, but the folder arrived whole
    NotMoved,      // the data is not (all) at the destination
};

// Moves the folder with the shell's file operation, owned by `owner`.
DataMoveResult MoveDataFolder(HWND owner, const AnsiString& from, const AnsiString& to);

// The text cut to at most maxBytes bytes without splitting a double-byte
// character.
AnsiString CutAtCharacter(const char* text, size_t maxBytes);

// Whether two paths name the same place, or `inner` lies inside `outer`,
// letter case ignored.
bool PathIsSameOrInside(const AnsiString& inner, const AnsiString& outer);
