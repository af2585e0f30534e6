#pragma once

#include <string_view>

namespace Platform {

// The device language, as far as the game cares: the three it is shown in, and the rest.
enum class SystemLanguage {
    English,
    Japanese,
    ChineseTraditional,
    Other,
};

// From the locale the environment names for messages: the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty.
SystemLanguage DetectSystemLanguage();

// "ja_JP.UTF-8" -> Japanese; Chinese for Taiwan, Hong Kong or Macau, or in the Hant script
// ("zh_TW", "zh-Hant", "zh_HK.Big5") -> ChineseTraditional; other English locales -> English;
// anything else, simplified Chinese, "C" and "POSIX" included -> Other.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

}  // namespace Platform
