/*
 * Checks the password records kept for accounts. MakePasswordRecord writes a marker, then an
 * iteration count, a hex salt and a hex key joined by '$', and PasswordMatchesRecord checks typed
 * text against either that form or an older plain-text record. The helpers split a record into its
 * fields and build records on their own with DerivePbkdf2Sha256, so a record made here must verify
 * through the code under test. Damaged records that carry the marker must fail outright and are
 * never compared as plain text. Records are also written to and read back from a profile file.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "userdata/password_record.h"
#include "platform/crypto.h"
#include "scratch_folder.h"

namespace {

// Records used for verification keep their count small so the tests run fast.
constexpr uint32_t kQuickIterations = 1000;

// Writes each byte as two lower-case digits, high nibble first, so the bytes {0xF0, 0x01} give
// "f001", the form the records use.
std::string Hex(const uint8_t* bytes, size_t length) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < length; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

// Cuts at every separator and keeps empty pieces: "a$$b" gives {"a", "", "b"} and an empty text
// gives one empty piece, so three parts means exactly two separators.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

// The parts of a hashed record: count, salt and key as they are written.
struct RecordFields {
    std::string count, salt, key;
};

// EXPECT failures do not stop the test, so the resize keeps three fields to index even when the
// record had fewer or more parts.
RecordFields FieldsOf(const std::string& record) {
    std::string marker = kPasswordRecordMarker;
    EXPECT_EQ(record.compare(0, marker.size(), marker), 0) << record;
    std::vector<std::string> parts = Split(record.substr(marker.size()), '$');
    EXPECT_EQ(parts.size(), 3u) << record;
    parts.resize(3);
    return {parts[0], parts[1], parts[2]};
}

std::string Compose(const std::string& count, const std::string& salt, const std::string& key) {
    return std::string(kPasswordRecordMarker) + count + "$" + salt + "$" + key;
}

// A well-formed record of the password with the given salt, derived here
// independently of MakePasswordRecord.
std::string RecordWithSalt(const char* password, const std::vector<uint8_t>& salt,
                           uint32_t iterations = kQuickIterations) {
    // The key has kPasswordKeyBytes, the length a record's key field must have, and the count and
    // salt are written as they were used, so the record states exactly how its key was derived.
    uint8_t key[kPasswordKeyBytes];
    EXPECT_TRUE(DerivePbkdf2Sha256(password, std::strlen(password), salt.data(), salt.size(),
                                   iterations, key, sizeof key));
    return Compose(std::to_string(iterations), Hex(salt.data(), salt.size()), Hex(key, sizeof key));
}

TEST(PasswordRecord, HashedRecordOpensOnlyWithItsPassword) {
    struct Case {
        const char* password;
        std::vector<const char*> wrong;
    };
    // Each wrong entry is close to the right one (another case, one character added or dropped, a
    // prefix, or empty text), so any loose comparison would let one through.
    const Case cases[] = {
        {"secret", {"Secret", "secret ", "secre", "secrets", "", "*"}},
        {"", {" ", "*", "a"}},
        {"ソフト表", {"ソフト", "ソフト表 ", "\x83\x5C"}},
        {"semi;colon=[x] \"q\"", {"semi;colon=[x] \"q", "semi"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        AnsiString record = MakePasswordRecord(c.password, kQuickIterations);
        ASSERT_FALSE(record.IsEmpty());
        EXPECT_TRUE(IsHashedPasswordRecord(record));
        EXPECT_TRUE(PasswordMatchesRecord(record, c.password));
        for (const char* wrong : c.wrong) {
            EXPECT_FALSE(PasswordMatchesRecord(record, wrong)) << "typed: " << wrong;
        }
        // The record's own text is not its password.
        EXPECT_FALSE(PasswordMatchesRecord(record, record));
    }
}

TEST(PasswordRecord, RecordHasMarkerCountSaltAndKeyInPlainText) {
    AnsiString record = MakePasswordRecord("secret", kQuickIterations);
    std::string text = record.c_str();
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text, "*");
    // Keeping under 259 characters lets the whole record fit the 260-byte buffer that
    // SurvivesTheProfileFile reads it into.
    EXPECT_LT(text.size(), 259u);
    for (char c : text) {
        bool allowed = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '$' || c == '-';
        EXPECT_TRUE(allowed) << "character '" << c << "' in " << text;
    }
    RecordFields fields = FieldsOf(text);
    EXPECT_EQ(fields.count, "1000");
    // The salt has at least 16 bytes, so at least 32 hex digits, and the key has exactly
    // kPasswordKeyBytes at two digits per byte.
    EXPECT_GE(fields.salt.size(), 2u * 16);
    EXPECT_EQ(fields.key.size(), 2u * kPasswordKeyBytes);
    EXPECT_EQ(PasswordRecordIterations(record), kQuickIterations);
}

TEST(PasswordRecord, EveryWriteGetsAFreshSalt) {
    std::string first = MakePasswordRecord("secret", kQuickIterations).c_str();
    std::string second = MakePasswordRecord("secret", kQuickIterations).c_str();
    // A fresh salt also changes the key, so two records of one password differ in both fields, yet
    // each still verifies.
    EXPECT_NE(FieldsOf(first).salt, FieldsOf(second).salt);
    EXPECT_NE(FieldsOf(first).key, FieldsOf(second).key);
    EXPECT_TRUE(PasswordMatchesRecord(second.c_str(), "secret"));
}

TEST(PasswordRecord, RecordDerivedElsewhereWithTheSameRulesVerifies) {
    // 16 and 64 bytes are the shortest and longest salts accepted; the damaged-record cases show
    // that 15 and 65 are refused.
    std::vector<uint8_t> salt16(16), salt64(64);
    for (size_t i = 0; i < salt64.size(); ++i) salt64[i] = static_cast<uint8_t>(i * 7 + 1);
    for (size_t i = 0; i < salt16.size(); ++i) salt16[i] = static_cast<uint8_t>(0xF0 + i);
    for (const auto& salt : {salt16, salt64}) {
        std::string record = RecordWithSalt("pw", salt);
        EXPECT_TRUE(PasswordMatchesRecord(record.c_str(), "pw")) << record;
        EXPECT_FALSE(PasswordMatchesRecord(record.c_str(), "pW")) << record;
    }
    // Hex digits in capitals read the same.
    std::string upper = RecordWithSalt("pw", salt16);
    // Starts past the marker so only the count, salt and key digits change, and only a to f are
    // raised.
    for (size_t i = std::strlen(kPasswordRecordMarker); i < upper.size(); ++i) {
        if (upper[i] >= 'a' && upper[i] <= 'f') upper[i] = static_cast<char>(upper[i] - 'a' + 'A');
    }
    EXPECT_TRUE(PasswordMatchesRecord(upper.c_str(), "pw")) << upper;
}

TEST(PasswordRecord, OlderPlainRecordMatchesByteForByte) {
    struct Case {
        const char* record;
        const char* typed;
        bool matches;
    };
    // Records without the whole marker are compared byte for byte: case, a trailing space and
    // length all count, and an empty record matches only empty typed text.
    const Case cases[] = {
        {"secret", "secret", true},
        {"secret", "Secret", false},
        {"secret", "secret ", false},
        {"secret", "secre", false},
        {"", "", true},
        {"", "x", false},
        {"山田", "山田", true},
        {"ソ", "\x83\x5C", true},
        {"ソ", "\x83", false},
        {"$pbkdf2", "$pbkdf2", true},  // only the whole marker makes a hashed record
        {"*", "*", false},             // "*" means no registered user
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(IsHashedPasswordRecord(c.record)) << c.record;
        EXPECT_EQ(PasswordMatchesRecord(c.record, c.typed), c.matches)
            << "record \"" << c.record << "\", typed \"" << c.typed << "\"";
    }
    // A null on either side never matches, even where the other side is empty.
    EXPECT_FALSE(PasswordMatchesRecord(nullptr, ""));
    EXPECT_FALSE(PasswordMatchesRecord("", nullptr));
}

std::string Replaced(std::string text, size_t position, char c) {
    text[position] = c;
    return text;
}

class DamagedRecord : public testing::Test {
protected:
    void SetUp() override {
        std::vector<uint8_t> salt(16);
        for (size_t i = 0; i < salt.size(); ++i) salt[i] = static_cast<uint8_t>(0x10 + i);
        // The good record's fields are kept apart so that each damaged case can change one of
        // them.
        good_ = FieldsOf(RecordWithSalt(kPassword, salt));
        // The intact record verifies, so any failure below comes from the damage.
        ASSERT_TRUE(PasswordMatchesRecord(Compose(good_.count, good_.salt, good_.key).c_str(), kPassword));
    }

    static constexpr const char* kPassword = "pw";
    RecordFields good_;
};

TEST_F(DamagedRecord, NeverMatchesAndNeverFallsBackToPlainText) {
    const std::string& n = good_.count;
    const std::string& s = good_.salt;
    const std::string& k = good_.key;
    const std::string marker = kPasswordRecordMarker;
    // Every case keeps the whole marker, so it counts as hashed. The cases cover missing or extra
    // fields and separators, wrong key and salt lengths, non-hex digits, and counts that are zero,
    // padded, signed, in another notation, above the maximum or overflowing.
    const std::string damaged[] = {
        marker,
        marker + n,
        marker + n + "$",
        marker + n + "$" + s,
        marker + n + "$" + s + "$",
        marker + "$" + s + "$" + k,
        marker + n + "$$" + k,
        Compose(n, s, k) + "$",
        Compose(n, s, k) + "0",
        Compose(n, s, k) + " ",
        Compose(n, s, k.substr(2)),                       // 31-byte key
        Compose(n, s, k + "00"),                          // 33-byte key
        Compose(n, s, k.substr(1)),                       // odd number of digits
        Compose(n, s.substr(2), k),                       // 15-byte salt
        Compose(n, s.substr(1), k),
        Compose(n, s + std::string(2 * 49, 'a'), k),      // 65-byte salt
        Compose(n, Replaced(s, 0, 'g'), k),               // not hex
        Compose(n, s, k.substr(0, 63) + "z"),
        Compose(n, s, k.substr(0, 62) + " 0"),
        Compose(n, s, k.substr(0, 63) + "\x83"),
        Compose("0", s, k),
        Compose("01000", s, k),
        Compose("-1000", s, k),
        Compose("+1000", s, k),
        Compose(" 1000", s, k),
        Compose("1000 ", s, k),
        Compose("1e3", s, k),
        Compose(std::to_string(kMaxPasswordIterations + 1), s, k),
        Compose("4294968296", s, k),                      // 1000 after 32-bit wrap-around
        Compose("99999999999999999999", s, k),
        Compose("999", s, k),                             // well-formed, wrong count
        Compose(n, s, std::string(64, '0')),              // well-formed, wrong key
    };
    for (const std::string& record : damaged) {
        SCOPED_TRACE(record);
        EXPECT_TRUE(IsHashedPasswordRecord(record.c_str()));
        EXPECT_FALSE(PasswordMatchesRecord(record.c_str(), kPassword));
        // Matching the record's own text would show a plain byte comparison after the parse
        // failed, so this must fail too.
        EXPECT_FALSE(PasswordMatchesRecord(record.c_str(), record.c_str()));
    }
}

TEST(PasswordRecord, IterationCountsOutsideTheAllowedRangeAreRefused) {
    // A count of zero, a count one above kMaxPasswordIterations, or a null password gives no
    // record at all.
    EXPECT_TRUE(MakePasswordRecord("pw", 0).IsEmpty());
    EXPECT_TRUE(MakePasswordRecord("pw", kMaxPasswordIterations + 1).IsEmpty());
    EXPECT_TRUE(MakePasswordRecord(nullptr, kQuickIterations).IsEmpty());

    // Only the count is read here, so the salt and key just need valid lengths: 16 and 32 bytes in
    // hex. 1 and kMaxPasswordIterations are the inclusive bounds; a count outside them, or a plain
    // record, reads as 0.
    std::string salt(32, '1'), key(64, '2');
    EXPECT_EQ(PasswordRecordIterations(Compose("1", salt, key).c_str()), 1u);
    EXPECT_EQ(PasswordRecordIterations(Compose(std::to_string(kMaxPasswordIterations), salt, key).c_str()),
              kMaxPasswordIterations);
    EXPECT_EQ(PasswordRecordIterations(Compose(std::to_string(kMaxPasswordIterations + 1), salt, key).c_str()),
              0u);
    EXPECT_EQ(PasswordRecordIterations("secret"), 0u);
}

TEST(PasswordRecord, SurvivesTheProfileFile) {
    ScratchFolder folder("profile");
    const std::string ini = folder / "user.ini";
    // The passwords hold semicolons, brackets, '=', quotes and outer spaces, but the record
    // carries only hex and separators, so none of these reaches the file.
    const char* passwords[] = {"secret", "", "ソフト表", " ;[x]=\"y\" "};
    for (const char* password : passwords) {
        SCOPED_TRACE(password);
        AnsiString record = MakePasswordRecord(password, kQuickIterations);
        ASSERT_FALSE(record.IsEmpty());
        ASSERT_TRUE(WritePrivateProfileStringA("山田", "Password", record, ini.c_str()));
        char stored[260] = {};
        // The default "*" is the text for no registered user, so a failed read cannot equal the
        // record.
        GetPrivateProfileStringA("山田", "Password", "*", stored, sizeof stored, ini.c_str());
        EXPECT_STREQ(stored, record.c_str());
        EXPECT_TRUE(PasswordMatchesRecord(stored, password));
    }
}

TEST(PasswordRecord, DefaultCountIsAtLeast600000) {
    // Without an explicit count the record uses kPasswordIterations, which must be at least
    // 600000; this test pays for one full derivation.
    EXPECT_GE(kPasswordIterations, 600000u);
    AnsiString record = MakePasswordRecord("secret");
    ASSERT_FALSE(record.IsEmpty());
    EXPECT_GE(PasswordRecordIterations(record), 600000u);
    EXPECT_EQ(PasswordRecordIterations(record), kPasswordIterations);
    EXPECT_TRUE(PasswordMatchesRecord(record, "secret"));
}

}  // namespace
