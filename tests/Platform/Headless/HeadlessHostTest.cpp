/*
 * Checks the host that runs an engine without a window: its fixed clock, its lookups by path, and
 * its loading of scene files. Most lookups are tried on a small UI built in code. The last test
 * loads fixture scenes instead, whose composition roots must be registered by name before the
 * load.
 */
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Render/Text.h"
#include "Platform/Testing/UiBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace Platform {
namespace {

using ::testing::HasSubstr;

// Scene files under fixtures/Scenes: Menu (with the composition root "MenuInstaller"),
// Overlay (none) and Unwired (a root nobody registers).
std::filesystem::path Fixtures() {
    // The variable must be set before the tests run, as getenv gives null otherwise and no path
    // can be built from that.
    return std::filesystem::path(std::getenv("VELMORA_TEST_DATA")) / "Platform" / "Headless" / "fixtures";
}

// What the menu's composition root binds into the scene's scope.
struct MenuPresenter {
    // Not owned: it points at the engine's keyboard, so that the test can compare the two
    // addresses.
    Keyboard* keys = nullptr;
};

TEST(HeadlessHostTest, StepsTheLoopOnAFixedClock) {
    HeadlessHost host({64, 32});
    host.Step(3);
    EXPECT_EQ(host.FrameCount(), 3u);
    // The first frame is at time 0, so three frames have moved the clock by only two steps of 1/60
    // s.
    EXPECT_DOUBLE_EQ(host.Clock().Now(), 2.0 / 60.0);
    EXPECT_FLOAT_EQ(host.Loop().Time().DeltaTime(), 1.0f / 60.0f);
}

TEST(HeadlessHostTest, FindsObjectsAndTextsByPathAndNamesWhatIsMissing) {
    HeadlessHost host({64, 32});
    GameObject& canvas = UiBuilder::AddCanvas(host.GetScene(), "Canvas");
    GameObject& panel = UiBuilder::AddRect(canvas, "Panel", 0, 0, 64, 32);
    UiBuilder::AddLabel(panel, "Title", 0, 0, 64, 16, "Hi", 10);
    host.Step();
    EXPECT_EQ(&host.Get("Canvas/Panel"), &panel);
    EXPECT_EQ(host.TextOf("Canvas/Panel"), "Hi");  // the first text below
    EXPECT_EQ(host.TextOf("Canvas/Panel/Title"), "Hi");
    EXPECT_EQ(host.ScreenCenterOf("Canvas/Panel/Title"), glm::vec2(32, 8));

    // Gives the text of whatever was thrown, or "no error", so a call that wrongly succeeds shows
    // up as a plain mismatch.
    auto message = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { host.Get("Canvas/Nope"); }), "no object at Canvas/Nope");
    UiBuilder::AddRect(canvas, "Empty", 0, 0, 1, 1);
    EXPECT_EQ(message([&] { host.TextOf("Canvas/Empty"); }), "no text at Canvas/Empty");
    // Columns run from 0 to 63, so 64 is the first one outside.
    EXPECT_THROW(host.PixelAt(64, 0), std::out_of_range);
}

TEST(HeadlessHostTest, LoadsASceneFileThroughTheSceneManagerIntoItsOwnScope) {
    RegisterRenderTypes(TypeRegistry::Default());
    HeadlessHost host({64, 32}, Fixtures());
    Scene& made = host.GetScene();
    EXPECT_EQ(made.Name(), "Headless");
    Container* menuScope = nullptr;
    // Runs during LoadScene("Menu") and fills the new scene's scope. The address is kept to check
    // afterwards that the scene manager holds this same scope.
    host.GetEngine().Scenes().RegisterCompositionRoot("MenuInstaller", [&](SceneContext& context) {
        menuScope = &context.container;
        auto keys = context.container.Resolve<Keyboard>();  // the engine's, from the application scope
        context.container.BindInstance(std::make_shared<MenuPresenter>(MenuPresenter{keys.get()})).AsSelf();
    });

    // Replaces the scene made for code, which leaves a count of 1. The reference "made" must not
    // be used from here on.
    Scene& menu = host.LoadScene("Menu");
    EXPECT_EQ(&host.GetScene(), &menu);  // in place of the one made for code
    EXPECT_EQ(host.GetEngine().Scenes().SceneCount(), 1u);
    EXPECT_EQ(host.TextOf("Menu/Title"), "Main menu");
    ASSERT_EQ(host.GetEngine().Scenes().ScopeOf(menu), menuScope);
    // This parent link is what let the composition root resolve a Keyboard it had not bound
    // itself.
    EXPECT_EQ(menuScope->Parent(), &host.GetEngine().ApplicationScope());
    EXPECT_EQ(menuScope->Resolve<MenuPresenter>()->keys, &host.Keys());

    // An additive scene is searched too, after the first.
    host.LoadScene("Overlay", LoadSceneMode::Additive);
    EXPECT_EQ(&host.GetScene(), &menu);
    EXPECT_EQ(host.TextOf("Overlay"), "Loading");
    EXPECT_EQ(host.TextOf("Menu/Title"), "Main menu");

    try {
        // The default mode replaces the loaded scenes, so the check after the catch has something
        // to lose. The error has to name the composition root that is missing.
        host.LoadScene("Unwired");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("NobodyRegisteredThis"));
    }
    EXPECT_NE(host.Find("Menu"), nullptr);  // a scene that fails to load replaces nothing
}

}  // namespace
}  // namespace Platform
