#pragma once
// Reading list entries ("\t" per level, "*" before a folder's name) and
// composing paths from them. Paths are Shift-JIS text: a "\" that is the
// second byte of a double-byte character is not a separator.
#include "platform/ansi_string.h"

inline constexpr char kLevelMark = '\t';
inline constexpr char kFolderMark = '*';

// Number of leading level marks.
unsigned DepthOf(const AnsiString& entry);
// The entry's file or folder name: without its level marks and folder mark.
AnsiString NameOf(const AnsiString& entry);

bool EndsWithSeparator(const AnsiString& path);
// folder + "\" + name, without doubling a separator folder already ends with.
AnsiString JoinPath(const AnsiString& folder, const char* name);
