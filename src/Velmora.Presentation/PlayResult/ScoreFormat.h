#pragma once

#include <string>

namespace Velmora::Presentation::PlayResultText {

// Thousands grouped with commas ("1,234,567"), as every score of the game is shown.
inline std::string ScoreFormat(long long value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3 + 1);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(digits[i]);
    }
    return negative ? "-" + grouped : grouped;
}

}  // namespace Velmora::Presentation::PlayResultText
