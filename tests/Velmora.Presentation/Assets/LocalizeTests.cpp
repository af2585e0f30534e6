#include <cstdlib>
#include <set>

#include "AssetsHarness.h"
#include "Platform/Localization/LocalizationTable.h"
#include "Velmora.Presentation/Assets/Loc.h"

namespace AssetsTests {
namespace {

using Velmora::Presentation::Loc;
using Velmora::Presentation::LocalizeHelper;

class LocTest : public AssetsTest {
public:
    LocTest() : table_(Platform::ResourceFolder(FixtureRoot())) {
        table_.SetLanguage("English");
        LocalizeHelper::Install(table_);
    }
    ~LocTest() override { LocalizeHelper::Reset(); }

protected:
    Platform::LocalizationTable table_;
};

TEST_F(LocTest, TextsFollowTheLanguageTheTableIsSetTo) {
    struct Case {
        const char* language;
        const char* greeting;
        const char* scoreLine;
    };
    const Case cases[] = {
        {"English", "Hello", "3 of 5"},
        {"Japanese", "こんにちは", "5 中 3"},
        {"ChineseTraditional", "你好", "5 之中 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        table_.SetLanguage(c.language);
        EXPECT_EQ(Loc::Get("greeting"), c.greeting);
        EXPECT_EQ(LocalizeHelper::Get("greeting"), c.greeting);
        EXPECT_EQ(Loc::Format("score_line", 3, 5), c.scoreLine);
    }
}

TEST_F(LocTest, FormatWithoutArgumentsKeepsThePlaceholders) {
    EXPECT_EQ(Loc::Format("score_line"), "{0} of {1}");
    EXPECT_EQ(Loc::Get("score_line"), "{0} of {1}");
    EXPECT_EQ(Loc::Format("score_line", "Lyra", 2.5), "Lyra of 2.5");
}

TEST_F(LocTest, AMissingKeyShowsTheKeyAndWarnsOnce) {
    EXPECT_EQ(Loc::Get("no_such_key"), "no_such_key");
    EXPECT_EQ(Loc::Format("no_such_key", 1), "no_such_key");
    EXPECT_EQ(std::count_if(warnings_.begin(), warnings_.end(),
                            [](const std::string& w) { return w.find("no_such_key") != std::string::npos; }),
              1);
}

TEST_F(LocTest, ATextWhosePlaceholdersDoNotFitItsArgumentsIsShownAsItIs) {
    EXPECT_EQ(Loc::Format("slip", 1), "Lane {2}");
    EXPECT_TRUE(Warned("\"slip\" does not fit its arguments"));
}

TEST_F(LocTest, WithoutATableATextIsItsKey) {
    LocalizeHelper::Reset();
    EXPECT_EQ(Loc::Get("greeting"), "greeting");
    EXPECT_EQ(Loc::Format("greeting", 1), "greeting");
    EXPECT_EQ(LocalizeHelper::GetAssetPath("logo"), std::nullopt);
}

TEST_F(LocTest, LocalisedPicturesComeThroughTheAssetSource) {
    auto logo = Loc::Asset<UIKit::Sprite>("logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Path(), "Pictures/star");
    EXPECT_TRUE(assets_.IsCached("Pictures/star"));

    table_.SetLanguage("Japanese");
    EXPECT_EQ(Loc::Asset<UIKit::Sprite>("logo")->Path(), "Pictures/heart");
    table_.SetLanguage("English");

    EXPECT_EQ(Loc::Asset<UIKit::Sprite>("no_logo"), nullptr);
    EXPECT_EQ(Loc::Asset<UIKit::Sprite>("lost_logo"), nullptr);
    EXPECT_TRUE(Warned("not found : Pictures/nowhere"));
}

// The keys the game's code reads; every shipped language must have each, so no screen shows
// a bare key to a player.
TEST(ShippedTexts, EveryLanguageHasEveryKeyTheCodeReadsAndTheSameKeys) {
    const char* keys[] = {
        "common_ok",
        "common_cancel",
        "common_agree",
        "common_decline",
        "common_error_title",
        "common_error_body",
        "common_exit_title",
        "common_exit_body",
        "app_attention_title",
        "app_attention_body",
        "quillmoor_launch_title",
        "quillmoor_launch_body",
        "quillmoor_url_scheme",
        "quillmoor_store_url_android",
        "quillmoor_store_url_ios",
        "settings_change_language_title",
        "settings_change_language_body",
        "result_character_change_title",
        "result_character_change_body",
        "character_tutorial_message",
        "terms_of_use_url",
        "privacy_policy_url",
    };
    Platform::LocalizationTable table(Platform::ResourceFolder(std::getenv("VELMORA_RESOURCES")));
    for (const auto& language : Platform::LocalizationTable::LanguageNames()) {
        SCOPED_TRACE(language);
        table.SetLanguage(language);
        for (const char* key : keys) {
            EXPECT_TRUE(table.Has(key)) << key;
            EXPECT_FALSE(table.Get(key).empty()) << key;
        }
    }
    // The English texts are the reference set; a key only one language has is a forgotten translation.
    const auto readKeys = [](const std::string& language) {
        const auto text =
            Platform::ResourceFolder(std::getenv("VELMORA_RESOURCES")).ReadText("Localization/" + language);
        const auto document = nlohmann::json::parse(text);
        std::set<std::string> names;
        for (const auto& item : document.at("texts").items()) {
            names.insert(item.key());
        }
        return names;
    };
    const auto english = readKeys("English");
    EXPECT_EQ(readKeys("Japanese"), english);
    EXPECT_EQ(readKeys("ChineseTraditional"), english);
}

}  // namespace
}  // namespace AssetsTests
