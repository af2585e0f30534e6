#include "Velmora.Presentation/Play/Accessibility/PlayPalette.h"

#include <array>
#include <cstdint>
#include <utility>

#include "Platform/Render3D/Renderer3D.h"
#include "Platform/Scene/GameObject.h"

namespace Velmora::Presentation {

namespace {

constexpr Platform::Color Rgb(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

// By NoteResult's value: None, Miss, Bad, Good, Great, Perfect. The default row is the result
// screen's judgement colours, so that play and result agree.
constexpr std::array<Platform::Color, 6> kDefaultJudgements = {
    Platform::Color::White(), Rgb(0x8088B0), Rgb(0x5CE1FF), Rgb(0x7CF29A), Rgb(0xFF6FAE), Rgb(0xFFD166)};
// Yellow, orange, sky blue and vermillion differ in lightness as well as hue; a miss stays grey.
constexpr std::array<Platform::Color, 6> kColourBlindJudgements = {
    Platform::Color::White(), Rgb(0x8088B0), Rgb(0xD55E00), Rgb(0x56B4E9), Rgb(0xE69F00), Rgb(0xF0E442)};

// The highway's pictures and their colour-blind versions: taps sky blue, skill notes yellow,
// flicks vermillion, long notes white, slides orange, links plain white.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kColourBlindPictures = {{
    {"Play/TapNote", "Play/Accessible/TapNote"},
    {"Play/SkillNote", "Play/Accessible/SkillNote"},
    {"Play/FlickUpNote", "Play/Accessible/FlickUpNote"},
    {"Play/HoldHeadNote", "Play/Accessible/HoldHeadNote"},
    {"Play/HoldEndNote", "Play/Accessible/HoldEndNote"},
    {"Play/HoldBand", "Play/Accessible/HoldBand"},
    {"Play/SlideHeadNote", "Play/Accessible/SlideHeadNote"},
    {"Play/SlideEndNote", "Play/Accessible/SlideEndNote"},
    {"Play/WayPointNote", "Play/Accessible/WayPointNote"},
    {"Play/SlideBand", "Play/Accessible/SlideBand"},
    {"Play/LinkBar", "Play/Accessible/LinkBar"},
}};

}  // namespace

const PlayPalette& PlayPalette::Of(Kind kind) {
    static constexpr PlayPalette kDefault{Kind::Default};
    static constexpr PlayPalette kColourBlind{Kind::ColourBlind};
    return kind == Kind::ColourBlind ? kColourBlind : kDefault;
}

Platform::Color PlayPalette::JudgementColour(NoteResult result) const {
    const auto index = static_cast<std::size_t>(result);
    const auto& table = kind_ == Kind::ColourBlind ? kColourBlindJudgements : kDefaultJudgements;
    return index < table.size() ? table[index] : Platform::Color::White();
}

std::string_view PlayPalette::Picture(std::string_view picture) const {
    if (kind_ == Kind::Default) return picture;
    for (const auto& [from, to] : kColourBlindPictures) {
        if (from == picture) return to;
    }
    return picture;
}

void PlayPalette::ApplyTo(Platform::GameObject& root) const {
    if (kind_ == Kind::Default) return;
    for (Platform::Renderer3D* renderer : root.GetComponentsInChildren<Platform::Renderer3D>(true)) {
        const std::string_view replaced = Picture(renderer->picture);
        if (replaced != renderer->picture) renderer->picture = std::string(replaced);
    }
}

}  // namespace Velmora::Presentation
