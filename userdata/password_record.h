#pragma once
// The text kept under "Password" in "user.ini".
//
// A hashed record reads
//     $pbkdf2-sha256$<iterations>$<salt>$<key>
// with the iteration count in decimal (no sign, no leading zero), the salt
// (16 to 64 bytes) and the 32-byte PBKDF2-HMAC-SHA256 key in hexadecimal.
// It uses only characters the profile functions keep as they are and stays
// far below their 259-character limit (119 characters at the default sizes).
//
// A stored value without the marker is an older record that holds the
// password itself. A value that begins with the marker is always taken as a
// hashed record, so a damaged one never falls back to a plain comparison.
#include <cstdint>

#include "platform/ansi_string.h"

inline constexpr char kPasswordRecordMarker[] = "$pbkdf2-sha256$";
// About 0.6 s on the slow machines the program runs on.
inline constexpr uint32_t kPasswordIterations = 600000;
// Stored counts above this are refused, so an edited "user.ini" cannot stall
// the login for minutes. Ten times the default leaves room to raise it.
inline constexpr uint32_t kMaxPasswordIterations = 6000000;
inline constexpr int kPasswordSaltBytes = 16;
inline constexpr int kPasswordKeyBytes = 32;

// A new hashed record with a fresh random salt. Returns an empty string when
// iterations is outside 1..kMaxPasswordIterations or the system's
// cryptography fails; the result is never "*".
AnsiString MakePasswordRecord(const char* password, uint32_t iterations = kPasswordIterations);

// True when the record begins with the marker (well-formed or not).
bool IsHashedPasswordRecord(const char* record);

// Whether the typed password opens the record. A hashed record must be
// well-formed and derive the same key; an older record must equal the typed
// text byte for byte. "*" (no registered user) matches nothing.
bool PasswordMatchesRecord(const char* record, const char* typed);

// The iteration count of a well-formed hashed record, 0 for anything else.
uint32_t PasswordRecordIterations(const char* record);
