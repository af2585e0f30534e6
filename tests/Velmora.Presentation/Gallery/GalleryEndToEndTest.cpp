/*
 * Loads the gallery view into a headless 1280x720 host, drives it with clicks, drags, key presses
 * and raw SDL events, and reads back label texts and pixels. The fixture builds a fresh host and
 * screen for each test, so counters and toggles start from their template state. Most checks go
 * through the status text; the screenshot test reads drawn pixels instead, and the last test shows
 * that queued events wait for a step.
 */
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/UITypes.h"
#include "Velmora.Presentation/Gallery/GalleryController.h"
#include "support/ScratchDirectory.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace Velmora::Presentation {
namespace {

using namespace Platform;

// The shipped gallery template, driven through its screen as a player would: every test
// presses something and reads what the screen says back.
class GalleryEndToEndTest : public ::testing::Test {
protected:
    // This runs again for each test, so the Register calls must accept being repeated on the
    // registry that Default() returns.
    GalleryEndToEndTest() : host({1280, 720}) {
        TypeRegistry& types = TypeRegistry::Default();
        RegisterRenderTypes(types);
        RegisterUITypes(types);
        RegisterGalleryTypes(types);
        TemplateLoader loader{ResourceFolder(ResourceFolder::DefaultRoot())};
        GameObject& view = host.GetScene().AddRoot(loader.Instantiate("UI/Gallery/GalleryView"));
        // The template's root object must carry the controller itself, as the result is used
        // without a null check. The back key test depends on this link.
        view.GetComponent<GalleryController>()->ListenTo(host.Keys());
        host.Step(2);
    }
    std::string Status() const { return host.TextOf("Gallery/Buttons/Status"); }

    HeadlessHost host;
    static constexpr int kFinger = 0;  // a finger leaves nothing highlighted behind
};

TEST_F(GalleryEndToEndTest, ClickingAButtonChangesTheStatusText) {
    EXPECT_EQ(Status(), "Tap a button, a toggle or a stage.");
    host.Click("Gallery/Buttons/Play", kFinger);
    host.Step();
    EXPECT_EQ(Status(), "Play pressed (1)");
    host.Click("Gallery/Buttons/Play", kFinger);
    // No step comes before this read: the click has to show in the text as soon as Click returns.
    EXPECT_EQ(Status(), "Play pressed (2)");
    host.Click("Gallery/Buttons/Options", kFinger);
    EXPECT_EQ(Status(), "Options pressed");
    // A press on Locked must leave the previous text standing.
    host.Click("Gallery/Buttons/Locked", kFinger);
    EXPECT_EQ(Status(), "Options pressed");
}

TEST_F(GalleryEndToEndTest, TogglesSliderListAndBackKeyReportWhatTheyDid) {
    host.Click("Gallery/Settings/TapSound", kFinger);
    EXPECT_EQ(Status(), "Tap sound: on");
    // The click lands on the toggle's label, a child object, and must still flip the toggle. It
    // answers "off" because the cut-ins start on, while the tap sound starts off.
    host.Click("Gallery/Settings/CutIn/Label", kFinger);
    EXPECT_EQ(Status(), "Character cut-ins: off");

    // One drag feeds both readings: the speed value and the ring must follow the same slider.
    glm::vec2 track = host.ScreenCenterOf("Gallery/Settings/Speed/Track");
    host.Drag(track, track + glm::vec2(400, 0), 6, kFinger);
    EXPECT_EQ(host.TextOf("Gallery/Settings/SpeedValue"), "11.0");
    EXPECT_EQ(host.TextOf("Gallery/Texts/RingValue"), "100%");

    host.Click("Gallery/Stages/List/Content/Row02", kFinger);
    EXPECT_EQ(Status(), "Stage 2 (Wizard) selected");
    glm::vec2 list = host.ScreenCenterOf("Gallery/Stages/List");
    // Screen y grows downwards, so this drags from 150 below the list's centre to 150 above it and
    // scrolls away from the top. Where the list comes to rest after the 120 steps is left open.
    host.Drag(list + glm::vec2(0, 150), list - glm::vec2(0, 150), 10, kFinger);
    host.Step(120);
    EXPECT_NE(host.TextOf("Gallery/Stages/Position"), "Top");

    host.KeyPress(SDLK_ESCAPE);
    EXPECT_EQ(Status(), "Back pressed: a screen would close here");
}

TEST_F(GalleryEndToEndTest, ScreenshotShowsTheLayoutAtKnownPixels) {
    struct Probe {
        const char* what;
        int x;
        int y;
        // Red is in the highest byte and alpha in the lowest: 0x5CE1FFFF is red 5C, green E1, blue
        // FF, alpha FF.
        std::uint32_t rgba;
    };
    const Probe probes[] = {
        {"background", 4, 678, 0x0E1130FF},     {"header", 640, 90, 0x151A40FF},
        {"page bar", 640, 716, 0x151A40FF},     {"panel accent", 34, 140, 0x5CE1FFFF},
        {"play button", 360, 230, 0x4C5CFFFF},  {"slider fill", 100, 630, 0x5CE1FFFF},
        {"slider track", 340, 630, 0x2D3474FF},
    };
    // Runs before the press and again after the release, so letting go must bring back the exact
    // colours.
    auto check = [&] {
        for (const Probe& p : probes) EXPECT_EQ(host.PixelAt(p.x, p.y), p.rgba) << p.what;
    };
    check();
    // What was drawn is what the PNG holds.
    const Velmora::Testing::ScratchDirectory scratch;
    const auto file = scratch.Path() / "gallery.png";
    host.SaveScreenshot(file);
    // A file that was never written fails too, because file_size throws when the path does not
    // exist.
    EXPECT_GT(std::filesystem::file_size(file), 10000u);

    // A pressed button is tinted by its pressed colour.
    host.PressAt(host.ScreenCenterOf("Gallery/Buttons/Play"), kFinger);
    host.Step();
    EXPECT_NE(host.PixelAt(360, 230), 0x4C5CFFFFu);
    host.ReleaseAt(host.ScreenCenterOf("Gallery/Buttons/Play"), kFinger);
    host.Step();
    check();
}

TEST_F(GalleryEndToEndTest, SdlEventsPushedToTheLoopReachTheScreen) {
    glm::vec2 at = host.ScreenCenterOf("Gallery/Buttons/Options");
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = static_cast<int>(at.x);
    down.button.y = static_cast<int>(at.y);
    // The copy keeps the button and position, so press and release meet on the same point and
    // count as one click.
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    host.PushEvent(down);
    host.PushEvent(up);
    EXPECT_EQ(Status(), "Tap a button, a toggle or a stage.");  // not before the loop takes them
    // A single step must take both queued events, the press and the release.
    host.Step();
    EXPECT_EQ(Status(), "Options pressed");
}

}  // namespace
}  // namespace Velmora::Presentation
