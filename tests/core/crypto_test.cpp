/*
 * Checks PBKDF2-HMAC-SHA256 key derivation against fixed hex vectors, its refusal of unusable
 * arguments, and the random-byte source. Each derived key is turned into lowercase hex and
 * compared as text, and the vector's hex length alone sets how many bytes are derived.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/crypto.h"

namespace {

std::string Hex(const std::vector<uint8_t>& bytes) {
    // Each byte becomes two digits, high nibble first, so 0x3C gives "3c" and the result compares
    // directly with the vectors' text.
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 0x0F];
    }
    return text;
}

struct Pbkdf2Vector {
    std::string password;
    std::string salt;
    uint32_t iterations;
    const char* expectedKey;  // hex; its length gives the key length
};

// Published PBKDF2-HMAC-SHA256 vectors, plus empty inputs; every value was
// also recomputed with an independent implementation.
const Pbkdf2Vector kVectors[] = {
    {"password", "salt", 1, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
    {"password", "salt", 2, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
    {"password", "salt", 4096, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
    {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
     "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
    {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, "89b69d0516f829893c696226650a8687"},
    {"passwd", "salt", 1,
     "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
     "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
    {"", "salt", 1, "f135c27993baf98773c5cdb40a5706ce6a345cde61b000a67858650cd6a324d7"},
    {"password", "", 1, "c1256baca7814f092120090c85fee71c8c5e4551a4dc2b2e670b8fa41364b5cb"},
};

TEST(DerivePbkdf2Sha256, MatchesKnownVectors) {
    for (const Pbkdf2Vector& v : kVectors) {
        // The trace labels a failure with lengths and the iteration count, since the loop alone
        // would not say which vector failed.
        SCOPED_TRACE(testing::Message() << "password length " << v.password.size() << ", salt length "
                                        << v.salt.size() << ", c=" << v.iterations);
        // Two hex digits per byte: 64 digits ask for a 32-byte key, the 32-digit vector for 16
        // bytes.
        std::vector<uint8_t> key(std::strlen(v.expectedKey) / 2);
        // Data and size go in separately, so the embedded zero bytes count and those inputs are 9
        // and 5 bytes long.
        ASSERT_TRUE(DerivePbkdf2Sha256(v.password.data(), v.password.size(), v.salt.data(),
                                       v.salt.size(), v.iterations, key.data(), key.size()));
        EXPECT_EQ(Hex(key), v.expectedKey);
    }
}

// Each call breaks one argument while the rest stay usable, so a false result points at that
// argument alone.
TEST(DerivePbkdf2Sha256, RefusesZeroIterationsAndMissingOutput) {
    uint8_t key[32];
    EXPECT_FALSE(DerivePbkdf2Sha256("password", 8, "salt", 4, 0, key, sizeof key));
    EXPECT_FALSE(DerivePbkdf2Sha256("password", 8, "salt", 4, 1, nullptr, 32));
    EXPECT_FALSE(DerivePbkdf2Sha256("password", 8, "salt", 4, 1, key, 0));
    EXPECT_FALSE(DerivePbkdf2Sha256(nullptr, 8, "salt", 4, 1, key, sizeof key));
}

TEST(FillRandom, FillsWithFreshBytesEachTime) {
    std::vector<uint8_t> first(64, 0), second(64, 0);
    ASSERT_TRUE(FillRandom(first.data(), first.size()));
    ASSERT_TRUE(FillRandom(second.data(), second.size()));
    // 64 random bytes are all zero, or repeat, with negligible probability.
    EXPECT_NE(first, std::vector<uint8_t>(64, 0));
    EXPECT_NE(first, second);
    // An empty request with no buffer succeeds; a null buffer asking for 16 bytes is refused.
    EXPECT_TRUE(FillRandom(nullptr, 0));
    EXPECT_FALSE(FillRandom(nullptr, 16));
}

}  // namespace
