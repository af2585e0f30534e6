/*
 * Loads, checks and stores the player's settings for play. Load starts from the defaults and fills
 * each setting through LoadSwitch or LoadScale, which fall back on their own, so one bad entry
 * leaves the others intact. SetHudScale holds the scale to the range LoadScale accepts, so a saved
 * scale is not refused for its range on the next load.
 */
#include "Velmora.Presentation/Play/Accessibility/PlayAccessibility.h"

#include <algorithm>
#include <cmath>

#include "Foundation/Log/Log.h"
#include "Platform/Services/PreferenceStore.h"

namespace Velmora::Presentation {

namespace {

// A switch is stored as 0 or 1; anything else is reported and read as off.
bool LoadSwitch(const Platform::PreferenceStore& store, std::string_view key) {
    // A key not stored yet is no error, so it reads as off without a warning.
    if (!store.HasKey(key)) return false;
    const auto value = store.GetInt(key);
    if (value && (*value == 0 || *value == 1)) return *value == 1;
    Foundation::Log::Warning("preference {}: not 0 or 1; playing with it off", key);
    return false;
}

float LoadScale(const Platform::PreferenceStore& store) {
    const auto key = PlayAccessibility::HudScaleKey;
    if (!store.HasKey(key)) return PlayAccessibility::DefaultHudScale;
    const auto value = store.GetFloat(key);
    // Out of range is refused here, not clamped: a stored 2.0 gives 1.0, while SetHudScale(2.0)
    // gives 1.5.
    if (value && std::isfinite(*value) && *value >= PlayAccessibility::MinHudScale &&
        *value <= PlayAccessibility::MaxHudScale) {
        return *value;
    }
    Foundation::Log::Warning("preference {}: not a number from {} to {}; playing at {}", key,
                             PlayAccessibility::MinHudScale, PlayAccessibility::MaxHudScale,
                             PlayAccessibility::DefaultHudScale);
    return PlayAccessibility::DefaultHudScale;
}

}  // namespace

PlayAccessibility PlayAccessibility::Load(const Platform::PreferenceStore& store) {
    PlayAccessibility settings;
    settings.colourBlindPalette_ = LoadSwitch(store, ColourBlindPaletteKey);
    settings.reducedMotion_ = LoadSwitch(store, ReducedMotionKey);
    settings.hudScale_ = LoadScale(store);
    return settings;
}

void PlayAccessibility::Save(Platform::PreferenceStore& store) const {
    store.SetInt(ColourBlindPaletteKey, colourBlindPalette_ ? 1 : 0);
    store.SetInt(ReducedMotionKey, reducedMotion_ ? 1 : 0);
    store.SetFloat(HudScaleKey, hudScale_);
}

void PlayAccessibility::Reset(Platform::PreferenceStore& store) {
    // Only the stored keys go; a PlayAccessibility already loaded keeps its values until Load is
    // called again.
    for (const auto key : {ColourBlindPaletteKey, ReducedMotionKey, HudScaleKey}) store.DeleteKey(key);
}

void PlayAccessibility::SetHudScale(float scale) {
    // Checked first because std::clamp would let NaN through. Infinity is dropped as well, not
    // clamped, and the scale keeps its present value.
    if (!std::isfinite(scale)) return;
    hudScale_ = std::clamp(scale, MinHudScale, MaxHudScale);
}

const PlayPalette& PlayAccessibility::Palette() const {
    return PlayPalette::Of(colourBlindPalette_ ? PlayPalette::Kind::ColourBlind : PlayPalette::Kind::Default);
}

}  // namespace Velmora::Presentation
