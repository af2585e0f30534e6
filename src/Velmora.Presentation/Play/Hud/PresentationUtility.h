#pragma once

#include <cstdint>
#include <string>

namespace Velmora::Presentation {

class PresentationUtility {
public:
    // "{0:#,##0}": thousands separators and at least one digit (1234567 is "1,234,567", 0 is
    // "0"). Every 32-bit score fits the string's own buffer, so a frame that writes one does
    // not allocate.
    static std::string ToScoreFormat(std::int64_t value);
};

}  // namespace Velmora::Presentation
