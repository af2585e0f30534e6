/*
 * Turns bytes into encrypted bytes and back, under a password the caller passes with each call.
 */
#pragma once

#include <string>

#include "SFStorage/Bytes.h"

namespace SFStorage {

class IEncrypter {
public:
    virtual ~IEncrypter() = default;
    virtual Bytes Encrypt(const Bytes& src, const std::string& password) = 0;
    virtual Bytes Decrypt(const Bytes& src, const std::string& password) = 0;
};

}  // namespace SFStorage
