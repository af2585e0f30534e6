/*
 * Turns a POSIX or BCP 47 locale name into one of the languages the game is shown in. The name is
 * cut into lower-case pieces: the first picks the language, and the later ones matter just for
 * Chinese. Whatever matches nothing, an empty name included, ends as Other instead of an error.
 */
#include "Platform/Services/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace Platform {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (auto& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// language[_territory][.codeset][@modifier], or the BCP 47 form with '-'; the codeset tells
// nothing about the language, so it is left out.
std::vector<std::string> Parts(std::string_view locale) {
    std::vector<std::string> parts;
    std::string current;
    bool inCodeset = false;
    for (const char c : locale) {
        if (c == '_' || c == '-' || c == '@' || c == '.') {
            if (!inCodeset && !current.empty()) {
                parts.push_back(Lower(current));
            }
            current.clear();
            inCodeset = c == '.';
            continue;
        }
        current += c;
    }
    // The last piece has no separator after it. For "zh_HK.Big5" the loop has stored "zh" and
    // "hk", and "Big5" is dropped here because inCodeset is still set.
    if (!inCodeset && !current.empty()) {
        parts.push_back(Lower(current));
    }
    return parts;
}

bool IsTraditionalChinese(const std::vector<std::string>& parts) {
    // An explicit Hans script outweighs the territory, so this pass comes first: "zh-Hans-HK"
    // gives false although "hk" alone would give true.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "hans") {
            return false;
        }
    }
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const auto& part = parts[i];
        if (part == "hant" || part == "tw" || part == "hk" || part == "mo") {
            return true;
        }
    }
    return false;
}

}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    const auto parts = Parts(locale);
    if (parts.empty()) {
        return SystemLanguage::Other;
    }
    const auto& language = parts.front();
    if (language == "ja") {
        return SystemLanguage::Japanese;
    }
    if (language == "zh") {
        return IsTraditionalChinese(parts) ? SystemLanguage::ChineseTraditional : SystemLanguage::Other;
    }
    if (language == "en") {
        return SystemLanguage::English;
    }
    return SystemLanguage::Other;
}

SystemLanguage DetectSystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // The first non-empty variable decides even when it maps to Other: LC_ALL=C with
        // LANG=ja_JP gives Other.
        if (const char* value = std::getenv(variable); value != nullptr && value[0] != '\0') {
            return SystemLanguageFromLocale(value);
        }
    }
    return SystemLanguage::Other;
}

}  // namespace Platform
