/*
 * Runs the localization table against JSON files written to a scratch directory, then against the
 * resources the program ships. The fixture lays down one complete language, one without assets and
 * one with a broken entry. Tests pick a language by name and look at lookups, change notices,
 * warnings and errors. A recurring rule is that a failed switch leaves the table as it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Foundation/Log/Log.h"
#include "Platform/Localization/LocalizationTable.h"
#include "support/ScratchDirectory.h"

namespace {

using Platform::LocalizationTable;
using Platform::ResourceFolder;
using ::testing::ElementsAre;

class LocalizationTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root / "Localization");
        Write("English", R"({"texts": {"hello": "Hello"}, "assets": {"logo": "UI/logo_en"}})");
        Write("Japanese", R"({"texts": {"hello": "こんにちは"}})");
        // A number stands where a string is required. The file is valid JSON, so it fails on its
        // content and not in the parser.
        Write("ChineseTraditional", R"({"texts": {"hello": 3}})");
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before a table reads it. An existing file of that name is replaced.
        std::ofstream(root / "Localization" / (name + ".json")) << text;
    }

    // Must stay declared before root, whose initializer calls Path() on it. Members are built in
    // the order they are declared.
    Velmora::Testing::ScratchDirectory scratch;
    std::filesystem::path root = scratch.Path();
};

TEST_F(LocalizationTableTest, TextsAndAssetsOfTheCurrentLanguage) {
    LocalizationTable table{ResourceFolder(root)};
    std::vector<std::string> changes;
    auto listening = table.LanguageChanged().Subscribe([&](const std::string& l) { changes.push_back(l); });
    table.SetLanguage("English");
    EXPECT_EQ(table.Get("hello"), "Hello");
    EXPECT_EQ(table.GetAsset("logo"), "UI/logo_en");
    table.SetLanguage("Japanese");
    EXPECT_EQ(table.Language(), "Japanese");
    EXPECT_EQ(table.Get("hello"), "こんにちは");
    // The Japanese file has no assets, and the logo of the English one used before must not linger
    // after the switch.
    EXPECT_EQ(table.GetAsset("logo"), std::nullopt);
    EXPECT_THAT(changes, ElementsAre("English", "Japanese"));
}

TEST_F(LocalizationTableTest, MissingKeyShowsTheKeyAndWarnsOncePerKey) {
    LocalizationTable table{ResourceFolder(root)};
    table.SetLanguage("English");
    std::vector<std::string> warnings;
    // Subscribed after the language is loaded, so the list holds what the lookups below cause and
    // nothing from loading.
    auto listening = Foundation::Log::MessageReceived().Subscribe([&](const Foundation::LogMessage& m) {
        if (m.type == Foundation::LogType::Warning) {
            warnings.push_back(m.text);
        }
    });
    EXPECT_EQ(table.Get("missing_key"), "missing_key");
    EXPECT_EQ(table.Get("missing_key"), "missing_key");
    EXPECT_EQ(table.Get("other_key"), "other_key");
    // Three lookups of two different keys give two warnings. ASSERT stops the test here, since the
    // next line indexes the list.
    ASSERT_EQ(warnings.size(), 2U);
    EXPECT_THAT(warnings[0], ::testing::HasSubstr("\"missing_key\" in English"));
}

TEST_F(LocalizationTableTest, BadNamesAndBadFilesKeepTheCurrentLanguage) {
    LocalizationTable table{ResourceFolder(root)};
    table.SetLanguage("English");
    EXPECT_THROW(table.SetLanguage("Klingon"), std::invalid_argument);
    // A name is not treated as a path: it is refused as an invalid argument even though it ends in
    // a real language.
    EXPECT_THROW(table.SetLanguage("../English"), std::invalid_argument);
    EXPECT_THAT([&] { table.SetLanguage("ChineseTraditional"); },
                ::testing::ThrowsMessage<std::runtime_error>(
                    ::testing::HasSubstr("Localization/ChineseTraditional.json: texts.hello must be a string")));
    // The broken file threw during the switch, yet both the language name and its texts are still
    // the English ones.
    EXPECT_EQ(table.Language(), "English");
    EXPECT_EQ(table.Get("hello"), "Hello");
}

TEST_F(LocalizationTableTest, ATableFollowedByANulByteIsRefused) {
    // The NUL is built as a one-character string because a literal would be cut off at it. What
    // comes before the NUL is valid JSON by itself, so a reader that stopped there would accept
    // the file.
    Write("Japanese", std::string(R"({"texts": {"hello": "x"}})") + std::string(1, '\0') + "garbage");
    LocalizationTable table{ResourceFolder(root)};
    EXPECT_THAT(
        [&] { table.SetLanguage("Japanese"); },
        ::testing::ThrowsMessage<std::runtime_error>(::testing::AllOf(
            ::testing::StartsWith("Localization/Japanese.json: not valid JSON"), ::testing::HasSubstr("a NUL byte"))));
}

TEST_F(LocalizationTableTest, AScreensOwnTablesAddToTheLanguageAndMayNotRepeatAKey) {
    // A folder named after the language, beside English.json, holds further tables. Their keys
    // join those of the main file.
    std::filesystem::create_directories(root / "Localization" / "English");
    std::ofstream(root / "Localization" / "English" / "Home.json") << R"({"texts": {"home_play": "Play"}})";
    LocalizationTable table{ResourceFolder(root)};
    table.SetLanguage("English");
    EXPECT_EQ(table.Get("home_play"), "Play");
    EXPECT_EQ(table.Get("hello"), "Hello");
    EXPECT_THAT(table.TextKeys(), ElementsAre("hello", "home_play"));

    std::ofstream(root / "Localization" / "English" / "Result.json") << R"({"texts": {"hello": "Hi"}})";
    // A fresh table is needed to read the folder again with the new file in it. Here "hello" is in
    // both English.json and Result.json, and the error names the second.
    LocalizationTable again{ResourceFolder(root)};
    EXPECT_THAT([&] { again.SetLanguage("English"); },
                ::testing::ThrowsMessage<std::runtime_error>(
                    ::testing::HasSubstr("Localization/English/Result.json: \"hello\" is given by another file")));
    EXPECT_EQ(again.Language(), "");
}

TEST(ShippedLocalization, EveryLanguageHasTheSameKeysIncludingTheErrorAlert) {
    const char* resources = std::getenv("VELMORA_RESOURCES");
    // Stops the test when the variable is unset, since the null pointer would otherwise be passed
    // on as a path.
    ASSERT_NE(resources, nullptr);
    std::vector<std::vector<std::string>> keySets;
    for (const auto& language : LocalizationTable::LanguageNames()) {
        // Adds the language to every failure message inside the loop, which would otherwise not
        // say which one failed.
        SCOPED_TRACE(language);
        LocalizationTable table{ResourceFolder(resources)};
        table.SetLanguage(language);
        EXPECT_TRUE(table.Has("common_error_title"));
        EXPECT_TRUE(table.Has("common_error_body"));
        for (const auto& key : table.TextKeys()) EXPECT_FALSE(table.Get(key).empty()) << key;
        keySets.push_back(table.TextKeys());
    }
    // Whole lists are compared, so an extra key, a missing key or a different order each fail.
    EXPECT_EQ(keySets[0], keySets[1]);
    EXPECT_EQ(keySets[0], keySets[2]);
}

}  // namespace
