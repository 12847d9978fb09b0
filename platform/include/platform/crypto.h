#pragma once
// The two cryptographic primitives the password records need, backed by the
// system's cryptography provider. Nothing of the provider's own types shows
// through this header.
#include <cstddef>
#include <cstdint>

// Derives keyLength bytes from password and salt with PBKDF2-HMAC-SHA256.
// Either length may be 0. Returns false when the provider fails or refuses
// the arguments (iterations 0, lengths beyond 32 bits); key is then undefined.
bool DerivePbkdf2Sha256(const void* password, size_t passwordLength,
                        const void* salt, size_t saltLength,
                        uint32_t iterations, uint8_t* key, size_t keyLength);

// Fills buffer with bytes from the system's cryptographic random source.
// Returns false when the source fails or length does not fit in 32 bits.
bool FillRandom(void* buffer, size_t length);
