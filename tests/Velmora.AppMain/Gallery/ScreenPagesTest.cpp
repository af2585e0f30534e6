// The gallery pages that host the home's preferences and record book screens, loaded as the
// game loads them (scene file, composition root) with their stand-in home.
#include <SDL.h>
#include <gtest/gtest.h>

#include "Platform/Animation/AnimationTypes.h"
#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/UI/UITypes.h"
#include "UIKit/UIContext.h"
#include "UIKit/UIKitTypes.h"
#include "UIKit/UIViewBundle.h"
#include "Velmora.AppMain/Scenes/GameTypes.h"
#include "Velmora.AppMain/Scenes/SceneInstallers.h"
#include "Velmora.Presentation/Assets/LocalizeHelper.h"
#include "Velmora.Presentation/Gallery/GalleryController.h"

namespace Velmora::AppMain {
namespace {

using namespace Platform;

// Each test gets a new fixture and so a new host, while the type registry and the main UI objects
// are shared by the whole process.
class ScreenPagesTest : public ::testing::Test {
protected:
    // Runs again for each test against the same default registry, and has to finish before a page
    // is loaded.
    ScreenPagesTest() : host({1280, 720}) {
        TypeRegistry& types = TypeRegistry::Default();
        RegisterRenderTypes(types);
        RegisterUITypes(types);
        RegisterAnimationTypes(types);
        UIKit::RegisterUIKitTypes(types);
        Presentation::RegisterGalleryTypes(types);
        RegisterGameTypes(types);
        RegisterSceneInstallers(host.GetEngine().Scenes(), {host.Keys(), {}});
        host.GetEngine().Localization().SetLanguage("English");
    }
    // These objects outlive the fixture, so whatever a page left in them would carry over into the
    // next test. This body runs before the host member is destroyed, so the scene still exists
    // during the resets.
    ~ScreenPagesTest() override {
        UIKit::UIViewBundle::ResetMain();
        UIKit::UIContext::Main().Reset();
        Presentation::LocalizeHelper::Reset();
    }
    // The page's name is also the name of its root object, so one argument finds the status line
    // on either page.
    std::string Status(const std::string& page) { return host.TextOf(page + "/Status/Text"); }

    HeadlessHost host;
};

TEST_F(ScreenPagesTest, ThePreferencesPageSaysWhatTheHomeWouldDo) {
    host.LoadScene("GalleryPreferences");
    host.Step(5);
    EXPECT_EQ(host.TextOf("GalleryPreferences/Host/PreferenceView/Header/Title"), "Preferences");
    host.Click("GalleryPreferences/Host/PreferenceView/About/License", 0);
    host.Step(2);
    EXPECT_EQ(Status("GalleryPreferences"), "The home would show the licences");
    // The licence message is still showing at this point, so the next check passes only if Escape
    // replaces it.
    host.KeyPress(SDLK_ESCAPE);
    host.Step(2);
    EXPECT_EQ(Status("GalleryPreferences"), "Back: the home would pop this screen");
}

TEST_F(ScreenPagesTest, TheRecordBookPageShowsAPlayerPartOfTheWay) {
    host.LoadScene("GalleryAchievement");
    host.Step(5);
    const std::string rank = host.TextOf("GalleryAchievement/Host/MusicStageAchievementView/Header/UserRank/Current");
    // Only the text 0 fails, for the rank and for its maximum, so the sample player's exact
    // progress is left open.
    EXPECT_NE(rank, "0");
    EXPECT_NE(host.TextOf("GalleryAchievement/Host/MusicStageAchievementView/Header/UserRank/Max"), "0");
}

}  // namespace
}  // namespace Velmora::AppMain
