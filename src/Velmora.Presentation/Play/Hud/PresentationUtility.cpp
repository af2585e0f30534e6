#include "Velmora.Presentation/Play/Hud/PresentationUtility.h"

#include <array>

namespace Velmora::Presentation {

std::string PresentationUtility::ToScoreFormat(std::int64_t value) {
    // Digits from the right, a comma before every fourth; unsigned so the most negative value
    // has a magnitude too.
    std::array<char, 32> buffer{};
    std::size_t at = buffer.size();
    std::uint64_t magnitude = value < 0 ? 0U - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) buffer[--at] = ',';
        buffer[--at] = static_cast<char>('0' + magnitude % 10U);
        magnitude /= 10U;
        ++digits;
    } while (magnitude != 0U);
    if (value < 0) buffer[--at] = '-';
    return std::string(buffer.data() + at, buffer.size() - at);
}

}  // namespace Velmora::Presentation
