/*
 * Wraps the system's bcrypt calls for PBKDF2 with HMAC-SHA256 and for random bytes. Lengths and
 * pointers are checked before each call, and the NTSTATUS result is reported as a bool.
 */
#include "platform/crypto.h"

#include <windows.h>
#include <bcrypt.h>

#include <climits>

namespace {

// NTSTATUS values of zero or above are success or informational; negative values are errors.
bool Succeeded(NTSTATUS status) { return status >= 0; }

// The bcrypt calls take ULONG lengths, so longer size_t lengths are refused rather than truncated.
bool FitsInUlong(size_t length) { return length <= ULONG_MAX; }

// The provider wants a readable pointer even for an empty input.
PUCHAR InputBytes(const void* data) {
    static UCHAR empty = 0;
    return data ? static_cast<PUCHAR>(const_cast<void*>(data)) : &empty;
}

}  // namespace

bool DerivePbkdf2Sha256(const void* password, size_t passwordLength,
                        const void* salt, size_t saltLength,
                        uint32_t iterations, uint8_t* key, size_t keyLength) {
    if (iterations == 0 || key == nullptr || keyLength == 0) return false;
    if (!FitsInUlong(passwordLength) || !FitsInUlong(saltLength) || !FitsInUlong(keyLength)) return false;
    // A null pointer is accepted only with a zero length; InputBytes then passes its one-byte
    // static in its place.
    if ((password == nullptr && passwordLength != 0) || (salt == nullptr && saltLength != 0)) return false;

    BCRYPT_ALG_HANDLE hmac = nullptr;
    // The HMAC flag opens SHA-256 as a keyed hash, which BCryptDeriveKeyPBKDF2 uses as its
    // pseudorandom function.
    if (!Succeeded(BCryptOpenAlgorithmProvider(&hmac, BCRYPT_SHA256_ALGORITHM, nullptr,
                                               BCRYPT_ALG_HANDLE_HMAC_FLAG))) {
        return false;
    }
    NTSTATUS status = BCryptDeriveKeyPBKDF2(
        hmac, InputBytes(password), static_cast<ULONG>(passwordLength),
        InputBytes(salt), static_cast<ULONG>(saltLength), iterations,
        key, static_cast<ULONG>(keyLength), 0);
    // The provider is closed whether or not derivation succeeded, and the derivation's status is
    // returned afterwards.
    BCryptCloseAlgorithmProvider(hmac, 0);
    return Succeeded(status);
}

bool FillRandom(void* buffer, size_t length) {
    // Zero bytes succeed without calling the system, even with a null buffer.
    if (length == 0) return true;
    if (buffer == nullptr || !FitsInUlong(length)) return false;
    // A null algorithm handle together with BCRYPT_USE_SYSTEM_PREFERRED_RNG uses the default
    // generator without opening a provider.
    return Succeeded(BCryptGenRandom(nullptr, static_cast<PUCHAR>(buffer),
                                     static_cast<ULONG>(length), BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}
