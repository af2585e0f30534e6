/*
 * Drives the gallery scenes in a headless host and checks them by text, object state and drawn
 * pixels. The fixture registers the component types and scene installers, then each test loads a
 * page, steps frames and sends clicks or keys. World positions are turned into screen positions
 * through the highway's own camera, so the same points serve for reading pixels and for clicking.
 * Input and loading take effect over frames, so most checks follow a step or a bounded wait.
 */
#include "Platform/Animation/AnimationTypes.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Render3D/Render3D.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/UITypes.h"
#include "Platform/Video/VideoPlayer.h"
#include "Velmora.AppMain/Scenes/GameTypes.h"
#include "Velmora.AppMain/Scenes/SceneInstallers.h"
#include "Velmora.Presentation/Gallery/GalleryController.h"
#include "Velmora.Presentation/Gallery/GalleryPageBar.h"
#include "Velmora.Presentation/Gallery/HighwayDemo.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace Velmora::AppMain {
namespace {

using namespace Platform;
using Presentation::HighwayDemo;

// The gallery's pages as the game runs them: scene files loaded through the scene manager with
// the game's composition roots, driven by clicks and keys.
class GalleryPagesTest : public ::testing::Test {
protected:
    // Registration is finished before a test loads its first scene. The language is fixed because
    // labels are compared as text.
    GalleryPagesTest() : host({1280, 720}) {
        TypeRegistry& types = TypeRegistry::Default();
        RegisterRenderTypes(types);
        RegisterRender3DTypes(types);
        RegisterUITypes(types);
        RegisterAnimationTypes(types);
        Presentation::RegisterGalleryTypes(types);
        RegisterGameTypes(types);  // the pages that host the game's own screens
        RegisterSceneInstallers(host.GetEngine().Scenes(), {host.Keys(), {}});
        host.GetEngine().Localization().SetLanguage("English");
    }

    // Steps until the scene is the only one loaded.
    bool Reaches(std::string_view scene) {
        // A page change may take several frames, with the old scene still loaded for a while; ten
        // frames without arriving count as a failure.
        for (int i = 0; i < 10; ++i) {
            host.Step();
            auto loaded = host.GetEngine().Scenes().LoadedScenes();
            if (loaded.size() == 1 && loaded.front()->Name() == scene) return true;
        }
        return false;
    }
    // Gives an empty string when no scene or more than one is loaded, so a change still under way
    // never passes for a settled page.
    std::string Scene() {
        auto loaded = host.GetEngine().Scenes().LoadedScenes();
        return loaded.size() == 1 ? loaded.front()->Name() : "";
    }
    // Works only while Gallery3D is loaded, and the reference must not be kept past that scene.
    HighwayDemo& Highway() { return *host.Get("Highway").GetComponent<HighwayDemo>(); }
    // Drops the depth that the camera returns as the third component.
    glm::vec2 ScreenOf(const glm::vec3& world) {
        glm::vec3 p = Highway().camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Colours are packed as red, green, blue, alpha from the top byte down, and alpha is not
    // compared. For 0x141A46FF with tolerance 3 the red byte is 20, so 17 to 23 passes.
    void ExpectNear(glm::vec2 at, std::uint32_t rgba, int tolerance, const char* what) {
        std::uint32_t got = host.PixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
        for (int shift : {24, 16, 8}) {
            int a = static_cast<int>((got >> shift) & 0xFF);
            int b = static_cast<int>((rgba >> shift) & 0xFF);
            EXPECT_LE(std::abs(a - b), tolerance) << what << std::hex << ": got " << got << ", expected " << rgba;
        }
    }

    HeadlessHost host;
};

TEST_F(GalleryPagesTest, ThePageBarShowsEveryPageAndMarksTheCurrentOne) {
    // Replaces the fixture's English before the page loads, so the tabs are written in Japanese
    // from the start.
    host.GetEngine().Localization().SetLanguage("Japanese");
    host.LoadScene("Gallery");
    host.Step();
    EXPECT_EQ(host.TextOf("Gallery/PageBar/Tabs/Tab1/Label"), "コントロール");
    EXPECT_EQ(host.TextOf("Gallery/PageBar/Tabs/Tab2/Label"), "3Dと動画");
    EXPECT_EQ(host.TextOf("Gallery/PageBar/Tabs/Tab2/Number"), "2");
    EXPECT_TRUE(host.Get("Gallery/PageBar/Tabs/Tab1/Marker").ActiveSelf());
    EXPECT_FALSE(host.Get("Gallery/PageBar/Tabs/Tab2/Marker").ActiveSelf());
    // Side by side, not on top of each other.
    EXPECT_GT(host.ScreenCenterOf("Gallery/PageBar/Tabs/Tab2").x,
              host.ScreenCenterOf("Gallery/PageBar/Tabs/Tab1").x + 100);
}

TEST_F(GalleryPagesTest, TabsAndKeysLoadTheOtherPage) {
    host.LoadScene("Gallery");
    host.Step();
    host.Click("Gallery/PageBar/Tabs/Tab2", 0);
    ASSERT_TRUE(Reaches("Gallery3D"));
    EXPECT_TRUE(host.Get("Gallery3D/PageBar/Tabs/Tab2/Marker").ActiveSelf());

    // One continuous walk, not separate cases: each press starts on the page the previous one
    // opened, beginning with Gallery3D. Reordering or removing a row changes what the PageUp and
    // PageDown rows after it should open.
    const struct {
        int key;
        const char* scene;
    } presses[] = {
        {SDLK_PAGEUP, "Gallery"},
        {SDLK_PAGEDOWN, "Gallery3D"},
        {SDLK_PAGEDOWN, "GalleryCollection"},
        {SDLK_4, "GalleryPresentation"},  // the list scrolls with PageDown itself
        {SDLK_PAGEDOWN, "GalleryAlerts"},
        {SDLK_PAGEDOWN, "GalleryPreferences"},
        {SDLK_7, "GalleryAchievement"},  // the record book scrolls with PageDown itself
        {SDLK_1, "Gallery"},
        {SDLK_PAGEUP, "GalleryAchievement"},  // wraps round
        {SDLK_2, "Gallery3D"},
        {SDLK_1, "Gallery"},
    };
    for (const auto& press : presses) {
        host.KeyPress(press.key);
        EXPECT_TRUE(Reaches(press.scene)) << SDL_GetKeyName(press.key) << " should open " << press.scene;
    }
    // The page shown, and keys for pages that do not exist, change nothing.
    for (int key : {SDLK_1, SDLK_9}) {
        host.KeyPress(key);
        // Gives an unwanted page change time to show itself before the scene is read.
        host.Step(4);
        EXPECT_EQ(Scene(), "Gallery") << SDL_GetKeyName(key);
    }
}

TEST_F(GalleryPagesTest, TheHighwayIsDrawnWhereItsCameraSaysAndTheFilmPlays) {
    host.LoadScene("Gallery3D");
    host.Step(3);  // no note has reached the line yet: nothing covers the floor's near end
    // The points lie on the floor plane, y = 0. A wrong projection and a wrong colour both fail
    // here, since the camera decides which pixel is read.
    ExpectNear(ScreenOf({-2.5f, 0, 0.5f}), 0x141A46FF, 3, "the floor");
    ExpectNear(ScreenOf({-1.5f, 0, 0.5f}), 0x1A2156FF, 3, "a lighter lane");
    ExpectNear(ScreenOf({-3.0f, 0, 0.5f}), 0x53C6E9FF, 24, "the highway's edge line");
    ExpectNear(ScreenOf({-2.5f, 0, 2.0f}), 0xFFD45CFF, 3, "the judgement line");
    // A fixed screen pixel, not a projected point, as the backdrop is no part of the highway.
    ExpectNear({20, 400}, 0x0E1130FF, 2, "the backdrop beside the highway");

    auto& video = *host.Get("Gallery3D/VideoPanel/Frame/Screen").GetComponent<VideoPlayer>();
    // Decoding runs on its own thread: give it real time to deliver the first picture.
    for (int i = 0; i < 400 && !video.IsPlaying(); ++i) {
        // With the 5 ms sleep, 400 rounds allow at least two seconds, and the loop ends as soon as
        // the film plays.
        host.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(video.IsPlaying());
    host.Step(2);
    const glm::vec2 screen = host.ScreenCenterOf("Gallery3D/VideoPanel/Frame/Screen");
    // Red, green and blue are summed, 0 to 765, at five points across 240 pixels. Taking the
    // brightest lets a dark patch of the film pass, while an all-black frame stays at 0 and fails.
    std::uint32_t brightest = 0;
    for (int dx : {-120, -60, 0, 60, 120}) {
        std::uint32_t p = host.PixelAt(static_cast<int>(screen.x) + dx, static_cast<int>(screen.y) + 50);
        brightest = std::max(brightest, ((p >> 24) & 0xFF) + ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF));
    }
    EXPECT_GT(brightest, 60u) << "the film's frame is still black";
    EXPECT_NE(host.TextOf("Gallery3D/VideoPanel/Caption"), "Video: waiting");
}

TEST_F(GalleryPagesTest, ClicksOnTheHighwayAndSpaceMakeBurstsThere) {
    host.LoadScene("Gallery3D");
    host.Step();
    HighwayDemo& highway = Highway();
    auto& emitter = *highway.burst;
    // Later counts are relative to this one, so bursts made before the first click do not matter.
    const int before = highway.Bursts();

    // A round trip: the floor point is projected to a pixel, and the click there has to lead back
    // to nearly the same world position.
    host.ClickAt(ScreenOf({1.5f, 0, 12.0f}), 0);
    EXPECT_EQ(highway.Bursts(), before + 1);
    // Must hold before the next line, where a count of 0 would ask for particle -1.
    ASSERT_GT(emitter.AliveCount(), 0);
    const glm::vec3 shot = emitter.ParticleAt(emitter.AliveCount() - 1).position;
    EXPECT_NEAR(shot.x, 1.5f, 0.05f);
    EXPECT_NEAR(shot.z, 12.0f, 0.1f);

    // The panels and the sky beyond the highway are no place for a burst.
    host.Click("Gallery3D/VideoPanel", 0);
    // The edge line is drawn at x = -3, so x = 6 lies twice as far from the middle and clear of
    // the lanes.
    host.ClickAt(ScreenOf({6.0f, 0, 12.0f}), 0);
    EXPECT_EQ(highway.Bursts(), before + 1);

    host.KeyPress(SDLK_SPACE);
    EXPECT_EQ(highway.Bursts(), before + 2);
    EXPECT_NEAR(emitter.ParticleAt(emitter.AliveCount() - 1).position.x, highway.LaneCenter(0), 0.01f);
    // The count is read straight after the key, but the status text is given a frame to catch up.
    host.Step();
    EXPECT_EQ(host.TextOf("Gallery3D/HighwayHeading/Status"), "Bursts: " + std::to_string(highway.Bursts()));
}

TEST_F(GalleryPagesTest, TheAnimatedButtonEndsInItsCompleteStateAndTheTweenedPanelComesIn) {
    host.LoadScene("Gallery3D");
    host.Step();
    auto& animator = *host.Get("Gallery3D/AnimatorPanel/Pop").GetComponent<Animator>();
    auto& panel = *host.Get("Gallery3D/TweenPanel").GetRectTransform();
    // The panel's resting place in anchored units; just its x is compared, as the panel slides in
    // sideways.
    const glm::vec2 home{868, -560};
    EXPECT_GT(panel.AnchoredPosition().x, home.x + 100) << "the panel starts off to the right";

    host.Step(90);  // the button's introduction has played, the panel has arrived
    EXPECT_EQ(animator.CurrentStateName(), "Shown");
    EXPECT_TRUE(animator.IsTag("Complete"));
    EXPECT_EQ(host.TextOf("Gallery3D/AnimatorPanel/State"), "State: Shown\nTag: Complete");
    EXPECT_NEAR(panel.AnchoredPosition().x, home.x, 0.5f);

    host.Click("Gallery3D/AnimatorPanel/Pop", 0);
    // Lets the click reach the animator and the state text follow it.
    host.Step(2);
    EXPECT_EQ(animator.CurrentStateName(), "Pop");
    EXPECT_EQ(host.TextOf("Gallery3D/AnimatorPanel/State"), "State: Pop\nTag: none");

    host.Click("Gallery3D/TweenPanel/Replay", 0);
    host.Step();
    // The panel was at rest at home a moment ago, so being over 100 units to the right again shows
    // that the tween restarted from its beginning.
    EXPECT_GT(panel.AnchoredPosition().x, home.x + 100);
}

}  // namespace
}  // namespace Velmora::AppMain
