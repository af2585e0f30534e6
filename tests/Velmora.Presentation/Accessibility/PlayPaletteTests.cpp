#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "Platform/Render3D/Sprite3D.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Services/ResourceFolder.h"
#include "Velmora.Presentation/Play/Accessibility/PlayAccessibility.h"
#include "Velmora.Presentation/Play/Accessibility/PlayPalette.h"

namespace Velmora::Presentation {
namespace {

const PlayPalette& Default() {
    return PlayPalette::Of(PlayPalette::Kind::Default);
}
const PlayPalette& ColourBlind() {
    return PlayPalette::Of(PlayPalette::Kind::ColourBlind);
}

constexpr std::array<const char*, 11> kHighwayPictures = {
    "Play/TapNote",      "Play/SkillNote", "Play/FlickUpNote",   "Play/HoldHeadNote",
    "Play/HoldEndNote",  "Play/HoldBand",  "Play/SlideHeadNote", "Play/SlideEndNote",
    "Play/WayPointNote", "Play/SlideBand", "Play/LinkBar"};

// Every picture of the highway has a colour-blind version that ships; the default palette and
// anything else keep the picture they are given; the settings pick the palette by their switch.
TEST(PlayPalette, EveryHighwayPictureHasAShippedColourBlindVersion) {
    const auto root = Platform::ResourceFolder::DefaultRoot();
    for (const std::string picture : kHighwayPictures) {
        const std::string_view replaced = ColourBlind().Picture(picture);
        EXPECT_NE(replaced, picture);
        EXPECT_TRUE(std::filesystem::exists(root / (std::string(replaced) + ".svg"))) << replaced;
        EXPECT_EQ(Default().Picture(picture), picture);
    }
    EXPECT_EQ(ColourBlind().Picture("Play/Backdrop"), "Play/Backdrop");
    EXPECT_EQ(ColourBlind().Picture(""), "");
    PlayAccessibility settings;
    EXPECT_EQ(&settings.Palette(), &Default());
    settings.SetColourBlindPalette(true);
    EXPECT_EQ(&settings.Palette(), &ColourBlind());
}

// Applying the palette reaches hidden renderers deep in a tree (pooled views are hidden until
// lent) and leaves pictures the palette does not know alone; applying it twice changes nothing.
TEST(PlayPalette, ApplyingRepaintsHiddenRenderersOnce) {
    Platform::GameObject root("Root");
    auto& face = root.AddChild(std::make_unique<Platform::GameObject>("Face"));
    auto& deep = face.AddChild(std::make_unique<Platform::GameObject>("Deep"));
    deep.SetActive(false);
    auto* tap = &deep.AddComponent<Platform::Sprite3D>();
    tap->picture = "Play/TapNote";
    auto* backdrop = &face.AddComponent<Platform::Sprite3D>();
    backdrop->picture = "Play/Backdrop";

    Default().ApplyTo(root);
    EXPECT_EQ(tap->picture, "Play/TapNote");
    ColourBlind().ApplyTo(root);
    ColourBlind().ApplyTo(root);
    EXPECT_EQ(tap->picture, "Play/Accessible/TapNote");
    EXPECT_EQ(backdrop->picture, "Play/Backdrop");
}

// The judgements' colours as a viewer with each common deficiency sees them (full-strength
// protanopia, deuteranopia and tritanopia simulated in linear light): on the colour-blind
// palette every two judgements stay well apart. The default palette does not (for a protan
// viewer a miss and a great are nearly one grey), which is why the second palette exists.
float WorstSeparation(const PlayPalette& palette, const std::array<std::array<float, 9>, 3>& deficiencies) {
    const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    const auto encoded = [](float c) {
        c = std::clamp(c, 0.0f, 1.0f);
        return 255.0f * (c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f);
    };
    constexpr NoteResult kJudged[] = {NoteResult::Miss, NoteResult::Bad, NoteResult::Good, NoteResult::Great,
                                      NoteResult::Perfect};
    float worst = 1e9f;
    for (const auto& m : deficiencies) {
        std::array<std::array<float, 3>, 5> seen{};
        for (std::size_t i = 0; i < 5; ++i) {
            const Platform::Color c = palette.JudgementColour(kJudged[i]);
            const float rgb[3] = {linear(c.r), linear(c.g), linear(c.b)};
            for (int row = 0; row < 3; ++row)
                seen[i][row] = encoded(m[row * 3] * rgb[0] + m[row * 3 + 1] * rgb[1] + m[row * 3 + 2] * rgb[2]);
        }
        for (std::size_t i = 0; i < 5; ++i) {
            for (std::size_t j = i + 1; j < 5; ++j) {
                const float dr = seen[i][0] - seen[j][0], dg = seen[i][1] - seen[j][1], db = seen[i][2] - seen[j][2];
                worst = std::min(worst, std::sqrt(dr * dr + dg * dg + db * db));
            }
        }
    }
    return worst;
}

TEST(PlayPalette, ColourBlindJudgementsStayApartUnderCommonDeficiencies) {
    const std::array<std::array<float, 9>, 3> deficiencies = {{
        {0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f, 0.099216f, -0.003882f, -0.048116f, 1.051998f},
        {0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f, 0.047413f, -0.011820f, 0.042940f, 0.968881f},
        {1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f, 0.147602f, 0.004733f, 0.691367f, 0.303900f},
    }};
    EXPECT_GE(WorstSeparation(ColourBlind(), deficiencies), 60.0f);
    EXPECT_LT(WorstSeparation(Default(), deficiencies), 30.0f);
    // No judgement means no tint.
    EXPECT_EQ(ColourBlind().JudgementColour(NoteResult::None), Platform::Color::White());
    EXPECT_EQ(Default().JudgementColour(static_cast<NoteResult>(99)), Platform::Color::White());
}

}  // namespace
}  // namespace Velmora::Presentation
