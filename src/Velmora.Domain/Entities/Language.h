#pragma once

#include <cstdint>
#include <string_view>

namespace Velmora {

// The languages the game is shown in. The member names are stored in the preferences and name
// the release-note folders, so they never change.
enum class Language : std::int32_t {
    English = 0,
    Japanese = 1,
    ChineseTraditional = 2,
};

constexpr std::string_view LanguageName(Language language) {
    switch (language) {
        case Language::Japanese:
            return "Japanese";
        case Language::ChineseTraditional:
            return "ChineseTraditional";
        case Language::English:
            break;
    }
    return "English";
}

}  // namespace Velmora
