// The system's cryptography, bound on first use: the password is checked
// only once the login dialog is confirmed.
#include <windows.h>
#include <bcrypt.h>

#include "platform/lazy_import.h"

namespace lazy_import {
constexpr char kBcrypt[] = "bcrypt.dll";
// STATUS_DLL_NOT_FOUND.
constexpr NTSTATUS kLibraryMissing = static_cast<NTSTATUS>(0xC0000135);
}  // namespace lazy_import

ALMANOOK_LAZY_IMPORT(lazy_import::kBcrypt, BCryptOpenAlgorithmProvider, 16,
                     +[]() -> NTSTATUS { return lazy_import::kLibraryMissing; })
ALMANOOK_LAZY_IMPORT(lazy_import::kBcrypt, BCryptCloseAlgorithmProvider, 8,
                     +[]() -> NTSTATUS { return lazy_import::kLibraryMissing; })
ALMANOOK_LAZY_IMPORT(lazy_import::kBcrypt, BCryptDeriveKeyPBKDF2, 40,
                     +[]() -> NTSTATUS { return lazy_import::kLibraryMissing; })
ALMANOOK_LAZY_IMPORT(lazy_import::kBcrypt, BCryptGenRandom, 16,
                     +[]() -> NTSTATUS { return lazy_import::kLibraryMissing; })
