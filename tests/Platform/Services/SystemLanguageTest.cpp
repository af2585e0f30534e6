/*
 * Checks how a locale name is mapped to the languages the program tells apart, and which
 * environment variable supplies that name. The first test hands strings straight to the parser.
 * The second goes through the process environment, which outlives a test, so a guard object for
 * each variable puts the earlier value back when the test ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "Platform/Services/SystemLanguage.h"

namespace {

using Platform::SystemLanguage;

TEST(SystemLanguageTest, FromLocale) {
    struct Case {
        const char* locale;
        SystemLanguage expected;
    };
    // A script subtag outranks the territory: zh-Hans-HK is Other although zh_HK is
    // ChineseTraditional, and zh_Hant_SG is ChineseTraditional although zh_SG is Other.
    const Case cases[] = {
        {"ja_JP.UTF-8", SystemLanguage::Japanese},
        {"ja", SystemLanguage::Japanese},
        {"JA_jp", SystemLanguage::Japanese},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK.Big5", SystemLanguage::ChineseTraditional},
        {"zh_MO", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh_Hant_SG", SystemLanguage::ChineseTraditional},
        {"zh_CN.UTF-8", SystemLanguage::Other},
        {"zh_SG", SystemLanguage::Other},
        {"zh-Hans-HK", SystemLanguage::Other},
        {"zh", SystemLanguage::Other},
        {"en_US.UTF-8", SystemLanguage::English},
        {"en_GB@euro", SystemLanguage::English},
        {"fr_FR.UTF-8", SystemLanguage::Other},
        {"C", SystemLanguage::Other},
        {"POSIX", SystemLanguage::Other},
        {"C.UTF-8", SystemLanguage::Other},
        {"", SystemLanguage::Other},
        // A codeset that happens to look like a territory says nothing.
        {"de_DE.tw", SystemLanguage::Other},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Platform::SystemLanguageFromLocale(c.locale), c.expected) << c.locale;
    }
}

// Saves the variable's value on construction and restores it on destruction. The value is copied
// because a later setenv may invalidate the pointer that getenv returned.
class ScopedEnv {
public:
    explicit ScopedEnv(const char* name) : name(name) {
        if (const char* value = std::getenv(name)) {
            saved = value;
        }
    }
    ~ScopedEnv() {
        if (saved) {
            ::setenv(name, saved->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Null removes the variable, while "" sets it to an empty value; the table below needs both.
    void Set(const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    // Not copied, so the string must outlive the guard; the literals used here do.
    const char* name;
    // Empty when the variable did not exist, which the destructor must tell apart from an existing
    // but empty value.
    std::optional<std::string> saved;
};

TEST(SystemLanguageTest, TheFirstVariableSetDecides) {
    ScopedEnv all("LC_ALL");
    ScopedEnv messages("LC_MESSAGES");
    ScopedEnv lang("LANG");
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        SystemLanguage expected;
    };
    const Case cases[] = {
        {"ja_JP.UTF-8", "zh_TW", "en_US", SystemLanguage::Japanese},
        {nullptr, "zh_TW", "ja_JP", SystemLanguage::ChineseTraditional},
        {"", "", "ja_JP", SystemLanguage::Japanese},  // empty counts as not set
        {nullptr, nullptr, "en_US.UTF-8", SystemLanguage::English},
        {nullptr, nullptr, nullptr, SystemLanguage::Other},
    };
    // All three variables are written for each row, so nothing is left over from the row before.
    for (const auto& c : cases) {
        all.Set(c.all);
        messages.Set(c.messages);
        lang.Set(c.lang);
        EXPECT_EQ(Platform::DetectSystemLanguage(), c.expected) << (c.lang ? c.lang : "(unset)");
    }
}

}  // namespace
