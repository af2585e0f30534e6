#pragma once

#include <string_view>

#include "Platform/Render/Color.h"
#include "Velmora.Domain/Score/NoteResult.h"
#include "Velmora.Presentation/Play/Accessibility/PlayPalette.h"

namespace Platform {
class GameObject;
class PreferenceStore;
}  // namespace Platform

namespace Velmora::Presentation {

// The player's accessibility settings for play, all off by default so that a play looks and
// moves as designed unless the player asks otherwise:
//   - ColourBlindPalette: judgements and notes in PlayPalette's colour-blind colours;
//   - ReducedMotion: no screen-wide flashes or shakes (bursts on the notes themselves stay);
//   - HudScale: the heads-up display's size, 0.75 to 1.5 times its designed size.
// Kept in the preference store under "Velmora/Accessibility/...": the two switches as 0 or 1,
// the scale as a number. A missing or unusable stored value reads as its default (an unusable
// one says so in the log), so a damaged setting never stops a play.
//
// The play scene binds one, read at scene start; its views ask it while setting up, and the
// accessors below are plain reads, safe to call every frame.
class PlayAccessibility {
public:
    static constexpr std::string_view ColourBlindPaletteKey = "Velmora/Accessibility/ColourBlindPalette";
    static constexpr std::string_view ReducedMotionKey = "Velmora/Accessibility/ReducedMotion";
    static constexpr std::string_view HudScaleKey = "Velmora/Accessibility/HudScale";
    static constexpr float MinHudScale = 0.75f;
    static constexpr float MaxHudScale = 1.5f;
    static constexpr float DefaultHudScale = 1.0f;

    // Every setting at its default.
    PlayAccessibility() = default;

    static PlayAccessibility Load(const Platform::PreferenceStore& store);
    // Throws what the store throws when its file cannot be written.
    void Save(Platform::PreferenceStore& store) const;
    // Back to the defaults: the stored values are removed.
    static void Reset(Platform::PreferenceStore& store);

    bool ColourBlindPalette() const { return colourBlindPalette_; }
    bool ReducedMotion() const { return reducedMotion_; }
    float HudScale() const { return hudScale_; }
    void SetColourBlindPalette(bool on) { colourBlindPalette_ = on; }
    void SetReducedMotion(bool on) { reducedMotion_ = on; }
    // Kept within MinHudScale..MaxHudScale; a value that is not a number leaves the default.
    void SetHudScale(float scale);

    // The palette in use, and shortcuts to it.
    const PlayPalette& Palette() const;
    Platform::Color JudgementColour(NoteResult result) const { return Palette().JudgementColour(result); }
    std::string_view Picture(std::string_view picture) const { return Palette().Picture(picture); }
    // Gives the views under `root` the palette's pictures (nothing to do on the default palette).
    void ApplyPalette(Platform::GameObject& root) const { Palette().ApplyTo(root); }

    bool operator==(const PlayAccessibility&) const = default;

private:
    bool colourBlindPalette_ = false;
    bool reducedMotion_ = false;
    float hudScale_ = DefaultHudScale;
};

}  // namespace Velmora::Presentation
