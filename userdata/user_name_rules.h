#pragma once
// A user name becomes a section of "user.ini" and the name of the user's data
// folder, so it must be safe as both.

// At most this many characters; a double-byte character counts as one.
inline constexpr int kMaxUserNameCharacters = 64;

// False for names that cannot serve as both a section and a folder name:
// empty or too long; holding \ / : * ? " < > | [ ] or a control character;
// "." or ".."; beginning with a space; ending in a dot or a space; a device
// name such as CON, NUL, COM1 or LPT1, alone or with an extension; or broken
// Shift-JIS. The text is read as Shift-JIS, so the second byte of a
// double-byte character (which may be 0x5C, the backslash) is never taken for
// a character of its own.
bool IsUsableUserName(const char* name);
