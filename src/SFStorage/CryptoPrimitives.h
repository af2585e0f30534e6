#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "SFStorage/Bytes.h"

namespace SFStorage {

// The libcrypto calls behind AesEncrypter, open for known-answer tests. All of them throw
// CryptographicError when the library refuses.

Bytes RandomBytes(std::size_t count);

// PBKDF2 (RFC 2898) with HMAC-SHA1 over the password's bytes.
Bytes Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations, std::size_t length);

// AES-128 in CBC mode with PKCS#7 padding; key and iv are 16 bytes each.
Bytes Aes128CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                       std::span<const std::uint8_t> plaintext);
Bytes Aes128CbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                       std::span<const std::uint8_t> ciphertext);

}  // namespace SFStorage
