#include <cmath>
#include <filesystem>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Velmora.AppMain/PlayResult/ResultScene.h"

// The result screen's end state drawn in each language and at the window sizes the game holds,
// checked at pixels found from the screen's own objects; the pictures are kept in the
// temporary directory for a look.
namespace Velmora::AppMain::Testing {
namespace {

constexpr const char* kContent = "PlayResultCanvas/WrapContainer/PlayResultView/Body/";

struct ShotCase {
    const char* name;
    int width, height;
    Platform::SystemLanguage language;
    const char* heading;
};

class ResultScreenshot : public testing::TestWithParam<ShotCase> {};

TEST_P(ResultScreenshot, TheEndStateFitsTheWindowWithTheRanksLitInTheirColours) {
    const ShotCase& shot = GetParam();
    ResultScene s(shot.language);
    s.SelectCharacter(ResultScene::kSena);
    s.Play(ResultScene::kStage1Normal);
    s.Resize(shot.width, shot.height);
    ASSERT_TRUE(s.OpenResult());
    ASSERT_TRUE(s.WaitForSequence());
    s.Tap();
    s.Step(60);
    const auto file = std::filesystem::temp_directory_path() / fmt::format("velmora_result_{}.png", shot.name);
    s.game.host.SaveScreenshot(file);

    EXPECT_EQ(s.game.host.TextOf("PlayResultCanvas/WrapContainer/PlayResultView/Header/Heading"), shot.heading);
    // The canvas scales its 1280 x 720 design by the mean of the two ratios.
    const float scale = std::sqrt(static_cast<float>(shot.width) / 1280.0f * static_cast<float>(shot.height) / 720.0f);
    auto pixelBeside = [&](const std::string& path) {
        const glm::vec2 centre = s.game.host.ScreenCenterOf(kContent + path);
        return s.game.host.PixelAt(static_cast<int>(centre.x - 36.0f * scale), static_cast<int>(centre.y));
    };
    // S reached (C to S lit in their colours), SS not.
    EXPECT_EQ(pixelBeside("LeftPanel/Content/Rank1"), 0x5ce1ffffu);
    EXPECT_EQ(pixelBeside("LeftPanel/Content/Rank4"), 0xff6faeffu);
    EXPECT_EQ(pixelBeside("LeftPanel/Content/Rank5"), 0x1c2150ffu);

    // Every part on screen; side by side in a wide window, one above the other in a tall one.
    for (const char* part : {"LeftPanel/Content/Disc", "LeftPanel/Content/ScoreCard", "RightPanel/Content/Counts",
                             "RightPanel/Content/Stars", "RightPanel/Content/Character"}) {
        const glm::vec2 centre = s.game.host.ScreenCenterOf(kContent + std::string(part));
        EXPECT_TRUE(centre.x > 0 && centre.x < shot.width && centre.y > 0 && centre.y < shot.height) << part;
    }
    const glm::vec2 rank = s.game.host.ScreenCenterOf(kContent + std::string("LeftPanel/Content/Disc"));
    const glm::vec2 counts = s.game.host.ScreenCenterOf(kContent + std::string("RightPanel/Content/Counts"));
    if (shot.height > shot.width) {
        EXPECT_LT(rank.y + 100.0f * scale, counts.y);
    } else {
        EXPECT_LT(rank.x + 200.0f * scale, counts.x);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ResultScreenshot,
    testing::Values(ShotCase{"english", 1280, 720, Platform::SystemLanguage::English, "RESULT"},
                    ShotCase{"japanese", 1280, 720, Platform::SystemLanguage::Japanese, "リザルト"},
                    ShotCase{"chinese_small", 640, 360, Platform::SystemLanguage::ChineseTraditional, "結算"},
                    ShotCase{"english_portrait", 720, 1280, Platform::SystemLanguage::English, "RESULT"},
                    ShotCase{"japanese_4k", 3840, 2160, Platform::SystemLanguage::Japanese, "リザルト"}),
    [](const testing::TestParamInfo<ShotCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace Velmora::AppMain::Testing
