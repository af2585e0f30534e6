#pragma once

#include <string>

#include "SFStorage/Bytes.h"

namespace SFStorage {

class MD5 {
public:
    // The digest as 32 lower-case hexadecimal characters.
    static std::string Compute(const Bytes& bytes);
};

}  // namespace SFStorage
