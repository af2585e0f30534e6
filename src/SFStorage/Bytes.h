/*
 * Defines the byte buffer the storage code passes around and copies text into it.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace SFStorage {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

}  // namespace SFStorage
