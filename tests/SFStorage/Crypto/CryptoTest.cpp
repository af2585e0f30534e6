#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "SFStorage/AesEncrypter.h"
#include "SFStorage/CryptoPrimitives.h"
#include "SFStorage/Errors.h"
#include "SFStorage/MD5.h"

namespace SFStorage {
namespace {

Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

std::string ToHex(const Bytes& bytes) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    for (auto byte : bytes) {
        text += Hex[byte >> 4];
        text += Hex[byte & 0x0f];
    }
    return text;
}

struct Pbkdf2Case {
    std::string password;
    std::string salt;
    int iterations;
    std::string derivedHex;
};

// RFC 6070; the 16777216-round case is left out for time.
TEST(Pbkdf2HmacSha1, MatchesRfc6070) {
    using namespace std::string_literals;
    const Pbkdf2Case cases[] = {
        {"password", "salt", 1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"password", "salt", 2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {"password", "salt", 4096, "4b007901b765489abead49d926f721d065a429c1"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {"pass\0word"s, "sa\0lt"s, 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& c : cases) {
        Bytes salt(c.salt.begin(), c.salt.end());
        EXPECT_EQ(ToHex(Pbkdf2HmacSha1(c.password, salt, c.iterations, c.derivedHex.size() / 2)), c.derivedHex)
            << c.password << " / " << c.iterations;
    }
}

// NIST SP 800-38A F.2.1 / F.2.2: four blocks of CBC-AES128. Our cipher pads, so a fifth block of
// padding follows the published ciphertext.
TEST(Aes128Cbc, MatchesNistSp800_38A) {
    const Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plaintext = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const std::string ciphertextHex =
        "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
        "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7";

    Bytes encrypted = Aes128CbcEncrypt(key, iv, plaintext);
    ASSERT_EQ(encrypted.size(), 80u);
    EXPECT_EQ(ToHex(Bytes(encrypted.begin(), encrypted.begin() + 64)), ciphertextHex);
    EXPECT_EQ(Aes128CbcDecrypt(key, iv, encrypted), plaintext);
}

TEST(Aes128Cbc, RejectsDataThatIsNotWholeBlocks) {
    const Bytes key(16, 1), iv(16, 2);
    EXPECT_THROW(Aes128CbcDecrypt(key, iv, Bytes{}), CryptographicError);
    EXPECT_THROW(Aes128CbcDecrypt(key, iv, Bytes(15, 0)), CryptographicError);
    EXPECT_THROW(Aes128CbcDecrypt(key, iv, Bytes(17, 0)), CryptographicError);
    EXPECT_THROW(Aes128CbcEncrypt(Bytes(15, 0), iv, Bytes{}), std::invalid_argument);
}

// Made outside the project: key = hashlib.pbkdf2_hmac("sha1", password, salt, 1000, 16), then
// `openssl enc -aes-128-cbc -K key -iv iv` of the plaintext, stored as salt + iv + ciphertext.
TEST(AesEncrypter, ReadsTheLayoutOtherProgramsWrite) {
    const Bytes stored = FromHex(
        "101112131415161718191a1b1c1d1e1fa0a1a2a3a4a5a6a7a8a9aaabacadaeaf"
        "55adf0f34ca5bee5221fbde1cbea63ac7524395c0f62e9affc94afd6d2bc5fd0");
    Bytes plaintext = AesEncrypter().Decrypt(stored, "fixture password");
    EXPECT_EQ(std::string(plaintext.begin(), plaintext.end()), "{\"hello\":\"wörld\",\"n\":[1,2,3]}");
}

TEST(AesEncrypter, WritesSaltIvAndCiphertextAndDecryptsOnlyWithItsPassword) {
    AesEncrypter encrypter;
    const Bytes plaintext = ToBytes("fifteen bytes!!");
    Bytes first = encrypter.Encrypt(plaintext, "pw");
    Bytes second = encrypter.Encrypt(plaintext, "pw");
    // A plaintext of 15 bytes fits one block: 16 + 16 + 16.
    EXPECT_EQ(first.size(), 48u);
    EXPECT_EQ(encrypter.Encrypt(ToBytes("sixteen bytes!!!"), "pw").size(), 64u);
    EXPECT_NE(Bytes(first.begin(), first.begin() + 16), Bytes(second.begin(), second.begin() + 16));
    EXPECT_NE(Bytes(first.begin() + 16, first.begin() + 32), Bytes(second.begin() + 16, second.begin() + 32));

    Bytes salt(first.begin(), first.begin() + 16), iv(first.begin() + 16, first.begin() + 32);
    Bytes key = Pbkdf2HmacSha1("pw", salt, 1000, 16);
    EXPECT_EQ(Aes128CbcDecrypt(key, iv, Bytes(first.begin() + 32, first.end())), plaintext);
    EXPECT_EQ(encrypter.Decrypt(second, "pw"), plaintext);
}

TEST(AesEncrypter, RefusesShortOrDamagedData) {
    AesEncrypter encrypter;
    // A wrong password is refused by the padding check, except about one time in 256 (random
    // salt and IV) when the wrong plaintext happens to end like padding; it never gives back
    // what was encrypted.
    const Bytes plaintext = ToBytes("{\"a\":1}");
    int refused = 0;
    for (int i = 0; i < 16; ++i) {
        try {
            EXPECT_NE(encrypter.Decrypt(encrypter.Encrypt(plaintext, "right"), "wrong"), plaintext);
        } catch (const std::exception&) {
            ++refused;
        }
    }
    EXPECT_GE(refused, 8);
    EXPECT_THROW(encrypter.Decrypt(Bytes(31, 0), "right"), std::invalid_argument);
    EXPECT_THROW(encrypter.Decrypt(Bytes(32, 0), "right"), CryptographicError);
    EXPECT_THROW(encrypter.Decrypt(Bytes(47, 0), "right"), CryptographicError);
    // Flipping the last byte of the block before the final one flips the padding length to a
    // value no padding can have.
    Bytes flipped = encrypter.Encrypt(ToBytes("a plaintext that takes more than one block"), "right");
    flipped[flipped.size() - 17] ^= 0xff;
    EXPECT_THROW(encrypter.Decrypt(flipped, "right"), CryptographicError);
}

TEST(MD5, GivesThirtyTwoLowerCaseHexDigits) {
    EXPECT_EQ(MD5::Compute({}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5::Compute(ToBytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
    // RFC 1321's digest with leading zero nibbles in it.
    EXPECT_EQ(MD5::Compute(ToBytes("message digest")), "f96b697d7cb7938d525a2f31aaf161d0");
}

}  // namespace
}  // namespace SFStorage
