/*
 * Hashes a byte buffer with libcrypto's one-shot digest call and spells the result as hexadecimal
 * text.
 */
#include "SFStorage/MD5.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include "SFStorage/Errors.h"

namespace SFStorage {

std::string MD5::Compute(const Bytes& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        // Empties this thread's libcrypto error queue, so a later failure is not mixed up with
        // this one.
        ERR_clear_error();
        throw CryptographicError("cannot compute MD5");
    }
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(std::size_t{length} * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0x3a becomes "3a".
        text += Hex[digest[i] >> 4];
        text += Hex[digest[i] & 0x0f];
    }
    return text;
}

}  // namespace SFStorage
