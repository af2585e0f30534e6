/*
 * Packs salt, IV and ciphertext into one buffer and takes them apart again. The key is never
 * stored: Decrypt derives it anew from the password and the salt at the front, so sizes, order and
 * iteration count must match on both sides.
 */
#include "SFStorage/AesEncrypter.h"

#include <span>
#include <stdexcept>
#include <string>

#include "SFStorage/CryptoPrimitives.h"

namespace SFStorage {
namespace {

constexpr std::size_t KeySize = 16;

}  // namespace

Bytes AesEncrypter::Encrypt(const Bytes& src, const std::string& password) {
    Bytes salt = RandomBytes(SaltSize);
    Bytes key = Pbkdf2HmacSha1(password, salt, Iterations, KeySize);
    Bytes iv = RandomBytes(IvSize);
    Bytes ciphertext = Aes128CbcEncrypt(key, iv, src);

    Bytes out;
    out.reserve(SaltSize + IvSize + ciphertext.size());
    out.insert(out.end(), salt.begin(), salt.end());
    out.insert(out.end(), iv.begin(), iv.end());
    out.insert(out.end(), ciphertext.begin(), ciphertext.end());
    return out;
}

Bytes AesEncrypter::Decrypt(const Bytes& src, const std::string& password) {
    // Only guards the slicing below. Sizes from 32 to 47 pass and are refused by Aes128CbcDecrypt:
    // 32 leaves no block, the others a partial one.
    if (src.size() < SaltSize + IvSize) {
        throw std::invalid_argument("encrypted data is too short: " + std::to_string(src.size()) +
                                    " bytes, a stored file has at least 48");
    }
    std::span<const std::uint8_t> all(src);
    auto salt = all.subspan(0, SaltSize);
    auto iv = all.subspan(SaltSize, IvSize);
    auto ciphertext = all.subspan(SaltSize + IvSize);
    Bytes key = Pbkdf2HmacSha1(password, salt, Iterations, KeySize);
    return Aes128CbcDecrypt(key, iv, ciphertext);
}

}  // namespace SFStorage
