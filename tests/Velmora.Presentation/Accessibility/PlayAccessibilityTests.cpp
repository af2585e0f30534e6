#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "Platform/Services/PreferenceStore.h"
#include "Velmora.Presentation/Play/Accessibility/PlayAccessibility.h"
#include "support/LogCapture.h"
#include "support/ScratchDirectory.h"

namespace Velmora::Presentation {
namespace {

using Settings = PlayAccessibility;

Settings Made(bool palette, bool motion, float scale) {
    Settings settings;
    settings.SetColourBlindPalette(palette);
    settings.SetReducedMotion(motion);
    settings.SetHudScale(scale);
    return settings;
}

// What is saved is what a fresh store on the same file loads, at the ends of the scale too;
// an empty store, and one reset, load the defaults: everything off at the designed size.
TEST(PlayAccessibilityPreference, SavedSettingsComeBackFromTheFile) {
    Velmora::Testing::ScratchDirectory scratch;
    EXPECT_EQ(Settings::Load(Platform::PreferenceStore(scratch.Path())), Settings());
    EXPECT_FALSE(Settings().ColourBlindPalette());
    EXPECT_FALSE(Settings().ReducedMotion());
    EXPECT_EQ(Settings().HudScale(), 1.0f);
    for (const Settings& saved : {Made(true, false, 0.75f), Made(false, true, 1.5f), Made(true, true, 1.2f)}) {
        Platform::PreferenceStore store(scratch.Path());
        saved.Save(store);
        EXPECT_EQ(Settings::Load(Platform::PreferenceStore(scratch.Path())), saved) << saved.HudScale();
    }
    Platform::PreferenceStore store(scratch.Path());
    Settings::Reset(store);
    EXPECT_EQ(Settings::Load(Platform::PreferenceStore(scratch.Path())), Settings());
    EXPECT_FALSE(store.HasKey(Settings::HudScaleKey));
}

// A stored value of the wrong type or out of range reads as that setting's default, says so,
// and leaves the other settings as stored.
TEST(PlayAccessibilityPreference, AnUnusableStoredValueFallsBackToItsDefault) {
    using Store = Platform::PreferenceStore;
    const struct {
        const char* name;
        std::function<void(Store&)> store;
    } cases[] = {
        {"palette 2", [](Store& s) { s.SetInt(Settings::ColourBlindPaletteKey, 2); }},
        {"palette -1", [](Store& s) { s.SetInt(Settings::ColourBlindPaletteKey, -1); }},
        {"palette as text", [](Store& s) { s.SetString(Settings::ColourBlindPaletteKey, "on"); }},
        {"motion as a number", [](Store& s) { s.SetFloat(Settings::ReducedMotionKey, 1.0f); }},
        {"scale too small", [](Store& s) { s.SetFloat(Settings::HudScaleKey, 0.5f); }},
        {"scale too large", [](Store& s) { s.SetFloat(Settings::HudScaleKey, 40.0f); }},
        {"scale zero", [](Store& s) { s.SetFloat(Settings::HudScaleKey, 0.0f); }},
        {"scale as text", [](Store& s) { s.SetString(Settings::HudScaleKey, "big"); }},
    };
    for (const auto& c : cases) {
        Velmora::Testing::ScratchDirectory scratch;
        Store store(scratch.Path());
        // Two settings stored well, so that the bad one is seen to spoil only itself.
        store.SetInt(Settings::ReducedMotionKey, 1);
        store.SetFloat(Settings::HudScaleKey, 1.25f);
        store.SetInt(Settings::ColourBlindPaletteKey, 1);
        c.store(store);
        Velmora::Testing::LogCapture log;
        const Settings loaded = Settings::Load(Store(scratch.Path()));
        const std::string which = c.name;
        EXPECT_EQ(loaded.ColourBlindPalette(), !which.starts_with("palette")) << c.name;
        EXPECT_EQ(loaded.ReducedMotion(), !which.starts_with("motion")) << c.name;
        EXPECT_EQ(loaded.HudScale(), which.starts_with("scale") ? 1.0f : 1.25f) << c.name;
        EXPECT_EQ(log.Count(Foundation::LogType::Warning), 1) << c.name;
    }
}

// The scale the player sets is kept inside its range; one that is not a number changes nothing.
TEST(PlayAccessibilityPreference, TheHudScaleStaysInItsRange) {
    const struct {
        float set;
        float kept;
    } cases[] = {{0.1f, 0.75f},
                 {0.75f, 0.75f},
                 {1.1f, 1.1f},
                 {1.5f, 1.5f},
                 {9.0f, 1.5f},
                 {std::numeric_limits<float>::quiet_NaN(), 1.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& c : cases) {
        Settings settings;
        settings.SetHudScale(c.set);
        EXPECT_EQ(settings.HudScale(), c.kept) << c.set;
    }
}

}  // namespace
}  // namespace Velmora::Presentation
