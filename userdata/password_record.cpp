/*
 * Makes and checks the text stored as a user's password. A new record derives a PBKDF2-SHA256 key
 * from the password and a random salt and stores marker, count, hex salt and hex key joined by
 * '$'. Checking parses a record field by field under strict length and digit rules, derives a key
 * from the typed text with the stored salt and count, and compares without stopping early. A
 * record without the marker is compared directly with the typed text, and "*" matches nothing.
 */
#include "userdata/password_record.h"

#include <cstddef>
#include <cstring>

#include "platform/crypto.h"

namespace {

// The marker's length without its terminating zero.
constexpr size_t kMarkerLength = sizeof(kPasswordRecordMarker) - 1;
// The largest salt accepted when parsing; new records use kPasswordSaltBytes.
constexpr size_t kMaxSaltBytes = 64;
constexpr char kNotRegistered[] = "*";

struct HashedRecord {
    uint32_t iterations = 0;
    uint8_t salt[kMaxSaltBytes] = {};
    size_t saltLength = 0;
    uint8_t key[kPasswordKeyBytes] = {};
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Lower-case hex, high half first, two digits per byte: 0x3A gives "3a".
AnsiString ToHex(const uint8_t* bytes, size_t length) {
    static const char digits[] = "0123456789abcdef";
    AnsiString text;
    for (size_t i = 0; i < length; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

// Decodes `count` hex digits (an even number); false on any other character.
bool FromHex(const char* text, size_t count, uint8_t* bytes) {
    // Each pair of digits makes one byte; ParseHashedRecord checks beforehand that the count is
    // even.
    for (size_t i = 0; i < count; i += 2) {
        int high = HexValue(text[i]);
        int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes[i / 2] = static_cast<uint8_t>(high << 4 | low);
    }
    return true;
}

// Length of the field starting at text, up to the next '$' or the end.
size_t FieldLength(const char* text) {
    // Without a further '$' the field runs to the end of the text.
    const char* end = std::strchr(text, '$');
    return end ? static_cast<size_t>(end - text) : std::strlen(text);
}

bool ParseIterations(const char* text, size_t length, uint32_t* iterations) {
    // Every allowed count fits in eight digits; the limit also keeps the
    // value from overflowing.
    if (length == 0 || length > 8 || text[0] == '0') return false;
    uint32_t value = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + static_cast<uint32_t>(text[i] - '0');
    }
    // The same upper limit MakePasswordRecord uses, so "0", "0600000" and "6000001" are all
    // refused.
    if (value > kMaxPasswordIterations) return false;
    *iterations = value;
    return true;
}

bool ParseHashedRecord(const char* record, HashedRecord* parsed) {
    if (!IsHashedPasswordRecord(record)) return false;
    // Three fields follow the marker: the count and the salt, each ended by '$', then the key,
    // which ends the text.
    const char* field = record + kMarkerLength;

    size_t length = FieldLength(field);
    if (field[length] != '$' || !ParseIterations(field, length, &parsed->iterations)) return false;
    field += length + 1;

    length = FieldLength(field);
    if (field[length] != '$' || length % 2 != 0) return false;
    // The salt must be 32 to 128 hex digits, 16 to 64 bytes.
    if (length < 2 * kPasswordSaltBytes || length > 2 * kMaxSaltBytes) return false;
    if (!FromHex(field, length, parsed->salt)) return false;
    parsed->saltLength = length / 2;
    field += length + 1;

    length = FieldLength(field);
    // The key must be the last field with exactly 64 digits; trailing text or another '$' refuses
    // the record.
    if (field[length] != '\0' || length != 2 * kPasswordKeyBytes) return false;
    return FromHex(field, length, parsed->key);
}

// Compares without stopping at the first difference, so the time taken does
// not tell how much of a guess was right. Only the lengths may show.
bool EqualInConstantTime(const void* a, size_t aLength, const void* b, size_t bLength) {
    if (aLength != bLength) return false;
    const auto* x = static_cast<const uint8_t*>(a);
    const auto* y = static_cast<const uint8_t*>(b);
    uint8_t difference = 0;
    for (size_t i = 0; i < aLength; ++i) difference |= static_cast<uint8_t>(x[i] ^ y[i]);
    return difference == 0;
}

bool DeriveKey(const char* password, const uint8_t* salt, size_t saltLength,
               uint32_t iterations, uint8_t* key) {
    return DerivePbkdf2Sha256(password, std::strlen(password), salt, saltLength, iterations,
                              key, kPasswordKeyBytes);
}

}  // namespace

AnsiString MakePasswordRecord(const char* password, uint32_t iterations) {
    // The same range the parser accepts, so every record made here can be read back.
    if (password == nullptr || iterations == 0 || iterations > kMaxPasswordIterations) {
        return AnsiString();
    }
    uint8_t salt[kPasswordSaltBytes];
    uint8_t key[kPasswordKeyBytes];
    if (!FillRandom(salt, sizeof salt) ||
        !DeriveKey(password, salt, sizeof salt, iterations, key)) {
        return AnsiString();
    }
    AnsiString record;
    // At the default count this starts "$pbkdf2-sha256$600000$", then 32 salt digits, a '$' and 64
    // key digits.
    record.Format("%s%lu$", kPasswordRecordMarker, static_cast<unsigned long>(iterations));
    record += ToHex(salt, sizeof salt);
    record += '$';
    record += ToHex(key, sizeof key);
    return record;
}

bool IsHashedPasswordRecord(const char* record) {
    return record != nullptr && std::strncmp(record, kPasswordRecordMarker, kMarkerLength) == 0;
}

bool PasswordMatchesRecord(const char* record, const char* typed) {
    if (record == nullptr || typed == nullptr) return false;
    // "*" is what UserAccounts::PasswordRecord gives for an unknown user; without this check,
    // typing "*" would match it through the plain comparison.
    if (std::strcmp(record, kNotRegistered) == 0) return false;

    if (!IsHashedPasswordRecord(record)) {
        return EqualInConstantTime(record, std::strlen(record), typed, std::strlen(typed));
    }
    HashedRecord stored;
    // A record with the marker that does not parse is refused here rather than compared as plain
    // text.
    if (!ParseHashedRecord(record, &stored)) return false;
    uint8_t derived[kPasswordKeyBytes];
    return DeriveKey(typed, stored.salt, stored.saltLength, stored.iterations, derived) &&
           EqualInConstantTime(derived, sizeof derived, stored.key, sizeof stored.key);
}

uint32_t PasswordRecordIterations(const char* record) {
    HashedRecord parsed;
    // 0 is never an accepted count, so it can stand for every record that is not a well-formed
    // hashed one.
    return ParseHashedRecord(record, &parsed) ? parsed.iterations : 0;
}
