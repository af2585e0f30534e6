/*
 * Wraps OpenSSL's random source, key derivation and AES-128-CBC in functions that take spans and
 * return byte buffers. Both cipher directions get a checked context from NewContext, run one
 * update over the whole input, and let the final call deal with the padding. OpenSSL failures and
 * malformed ciphertext become CryptographicError, while wrong key or IV sizes and oversized input
 * become std::invalid_argument.
 */
#include "SFStorage/CryptoPrimitives.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>
#include <string>

#include "SFStorage/Errors.h"

namespace SFStorage {
namespace {

constexpr std::size_t AesBlockSize = 16;
constexpr std::size_t Aes128KeySize = 16;

// Leaves the thread's error queue empty so a later, unrelated call does not report this one.
[[noreturn]] void Fail(const std::string& message) {
    ERR_clear_error();
    throw CryptographicError(message);
}

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

Context NewContext(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv, bool encrypt) {
    // OpenSSL gets bare pointers and reads 16 bytes from each, so a shorter span would be read
    // past its end.
    if (key.size() != Aes128KeySize || iv.size() != AesBlockSize) {
        throw std::invalid_argument("AES-128 needs a 16-byte key and a 16-byte IV");
    }
    Context context(EVP_CIPHER_CTX_new());
    if (!context) Fail("cannot set up the cipher");
    // Padding is left at OpenSSL's default, PKCS#7, which both directions rely on.
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
        Fail("cannot set up the cipher");
    }
    return context;
}

// OpenSSL takes lengths as int. The limit stays one block below INT_MAX, at 2147483631, so that
// the output length with its padding still fits an int.
int ChunkLength(std::size_t size) {
    if (size > static_cast<std::size_t>(INT_MAX - static_cast<int>(AesBlockSize))) {
        throw std::invalid_argument("data is too large to encrypt");
    }
    return static_cast<int>(size);
}

}  // namespace

Bytes RandomBytes(std::size_t count) {
    Bytes bytes(count);
    // Asking for zero bytes returns an empty buffer without touching the random source.
    if (count > 0 && RAND_bytes(bytes.data(), ChunkLength(count)) != 1) Fail("the random source failed");
    return bytes;
}

Bytes Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                     std::size_t length) {
    Bytes key(length);
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), ChunkLength(password.size()), salt.data(), ChunkLength(salt.size()),
                               iterations, ChunkLength(length), key.data()) != 1) {
        Fail("key derivation failed");
    }
    return key;
}

Bytes Aes128CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                       std::span<const std::uint8_t> plaintext) {
    Context context = NewContext(key, iv, true);
    // Padding adds 1 to 16 bytes: 5 bytes become 16, and 16 become 32. One extra block is
    // therefore always enough room.
    Bytes out(plaintext.size() + AesBlockSize);
    int written = 0;
    if (EVP_EncryptUpdate(context.get(), out.data(), &written, plaintext.data(), ChunkLength(plaintext.size())) != 1) {
        Fail("encryption failed");
    }
    int last = 0;
    // Writes the padded last block right behind what the update produced, hence the offset.
    if (EVP_EncryptFinal_ex(context.get(), out.data() + written, &last) != 1) Fail("encryption failed");
    out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
    return out;
}

Bytes Aes128CbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                       std::span<const std::uint8_t> ciphertext) {
    // Even an empty plaintext encrypts to one full padding block, so empty or partial blocks
    // cannot come from Aes128CbcEncrypt.
    if (ciphertext.empty()) Fail("cannot decrypt: there is no encrypted block");
    if (ciphertext.size() % AesBlockSize != 0) {
        Fail("cannot decrypt: the encrypted data is not a whole number of 16-byte blocks");
    }
    Context context = NewContext(key, iv, false);
    Bytes out(ciphertext.size() + AesBlockSize);
    int written = 0;
    if (EVP_DecryptUpdate(context.get(), out.data(), &written, ciphertext.data(), ChunkLength(ciphertext.size())) !=
        1) {
        Fail("cannot decrypt");
    }
    int last = 0;
    // The update holds back the last block until its padding can be checked here. For 20 bytes of
    // plaintext the ciphertext is 32: the update yields 16, this call 4, and the buffer is cut
    // from 48 to 20.
    if (EVP_DecryptFinal_ex(context.get(), out.data() + written, &last) != 1) {
        Fail("cannot decrypt: wrong password or damaged data");
    }
    out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
    return out;
}

}  // namespace SFStorage
