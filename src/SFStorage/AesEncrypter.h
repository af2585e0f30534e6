#pragma once

#include "SFStorage/IEncrypter.h"

namespace SFStorage {

// The stored layout: 16 bytes of salt, 16 bytes of IV, then AES-128-CBC with PKCS#7 of the
// plaintext. The key is PBKDF2-HMAC-SHA1 (1000 rounds) of the password and the salt; salt and
// IV are new on every encryption. There is no header or checksum, so other programs that know
// the password can read and write the same files.
class AesEncrypter final : public IEncrypter {
public:
    static constexpr std::size_t SaltSize = 16;
    static constexpr std::size_t IvSize = 16;
    static constexpr int Iterations = 1000;

    Bytes Encrypt(const Bytes& src, const std::string& password) override;
    // Throws std::invalid_argument for data shorter than salt and IV, CryptographicError for
    // anything the cipher rejects (a wrong password normally fails at the padding check).
    Bytes Decrypt(const Bytes& src, const std::string& password) override;
};

}  // namespace SFStorage
