/*
 * Tests how localised texts and pictures are looked up by key through Loc and LocalizeHelper. The
 * fixture installs one table in the helper, and the tests steer the results by changing that
 * table's language or by taking the table away. Text lookups fall back to the key or to the raw
 * text, while pictures go on from the table to the asset manager of the base fixture and end up in
 * its cache.
 */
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
        // The tests that never set a language themselves count on English.
        table_.SetLanguage("English");
        LocalizeHelper::Install(table_);
    }
    // Runs before table_ is destroyed, so the helper does not go on using a table that is gone.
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
    // The Japanese and Chinese lines show the second argument first, so with 3 and 5 they prove
    // that arguments are placed by their index and not by their order in the text.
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
    // Get and Format both missed the same key above, and together they may log it once.
    EXPECT_EQ(std::count_if(warnings_.begin(), warnings_.end(),
                            [](const std::string& w) { return w.find("no_such_key") != std::string::npos; }),
              1);
}

TEST_F(LocTest, ATextWhosePlaceholdersDoNotFitItsArgumentsIsShownAsItIs) {
    // One argument fills index 0 only, so {2} has nothing to show and the text stays whole.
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

    // A localised picture that cannot be had comes back as null, whereas
    // ImageExtention::LoadSprite throws for a missing one.
    EXPECT_EQ(Loc::Asset<UIKit::Sprite>("no_logo"), nullptr);
    EXPECT_EQ(Loc::Asset<UIKit::Sprite>("lost_logo"), nullptr);
    EXPECT_TRUE(Warned("not found : Pictures/nowhere"));
}

}  // namespace
}  // namespace AssetsTests
