#pragma once
// Where a copy of the program keeps its users' data folders, and the record
// in each data folder of the user lists ("user.ini" files) that registered a
// user into it.
//
// A copy whose program folder holds the marker file "portable.txt" (the
// portable zip ships it) is portable: a user registered there gets a data
// folder inside the program folder, "<program folder>UserData\<name>", so
// that the copy and its data travel together and never meet an installed
// copy's data. Any other copy makes them in "<documents>\Almanook\<name>".
//
// The record, "userlists.ini" in the data folder, lists the full path of
// every "user.ini" that registered a user into that folder (section
// "UserLists", keys "File01", "File02", ...). An uninstaller reads it to see
// whether another copy's user list still names a folder before removing it.
#include "platform/ansi_string.h"

inline constexpr char kPortableMarkerName[] = "portable.txt";
inline constexpr char kPortableDataFolderName[] = "UserData";
inline constexpr char kUserListsFileName[] = "userlists.ini";
inline constexpr char kUserListsSection[] = "UserLists";

// Whether the program folder (with trailing "\") holds the portable marker.
bool IsPortableCopy(const AnsiString& programFolder);

// The folder in which a new user's data folder is made, without trailing
// "\": "<program folder>UserData" for a portable copy, otherwise
// "<documents>\Almanook".
AnsiString NewUserDataRoot(const AnsiString& programFolder, const AnsiString& documents);

// Adds the user list's path to the data folder's record, unless it is listed
// already (names compared without regard to case). False when the record
// could not be written or is full.
bool RecordUserList(const AnsiString& dataFolder, const AnsiString& accountsFile);
