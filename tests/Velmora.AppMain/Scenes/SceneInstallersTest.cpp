#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "Platform/Input/Keyboard.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Platform/UI/UITypes.h"
#include "Velmora.AppMain/ComposedApplication.h"
#include "Velmora.AppMain/Scenes/SceneInstallers.h"
#include "Velmora.Domain/UseCases/MusicScore/IMusicScoreUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionRepository.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionUseCase.h"
#include "Velmora.Domain/UseCases/Session/ISessionUseCase.h"
#include "Velmora.Presentation/Gallery/GalleryController.h"

namespace Velmora::AppMain {
namespace {

using Testing::RecordingPresenter;

// A scene folder whose "Play" scene names only its composition root.
std::filesystem::path PlaySceneFolder() {
    const char* testData = std::getenv("VELMORA_TEST_DATA");
    return std::filesystem::path(testData ? testData : "tests") / "Velmora.AppMain" / "Scenes" / "resources";
}

// Scenes loaded through the scene manager by the names their files give, as the game loads
// them, over the application's composition.
class SceneInstallersTest : public ::testing::Test {
protected:
    explicit SceneInstallersTest(std::filesystem::path folder = PlaySceneFolder())
        : templates(Platform::ResourceFolder(std::move(folder))), scenes(templates, composed.application) {
        composed.application.Initialize();
    }

    // Each load of the play scene gets a presenter of its own, which only the scene holds; the
    // test watches the latest.
    void RegisterWithPresenter() {
        RegisterSceneInstallers(scenes, {keyboard, [this](Platform::Container& scene) {
                                             auto made = std::make_shared<RecordingPresenter>();
                                             presenter = made;
                                             Testing::BindPresenter(scene, std::move(made));
                                         }});
    }

    Platform::Scene& Load(const std::string& name) {
        const auto loading = scenes.LoadSceneAsync(name);
        scenes.Update();  // reads the scene file
        scenes.Update();  // adds its objects and runs its composition root
        EXPECT_TRUE(loading->IsDone());
        EXPECT_EQ(loading->Error(), "");
        return *scenes.GetScene(name);
    }

    void Unload(const std::string& name) {
        scenes.UnloadSceneAsync(name);
        scenes.EndFrame();
    }

    // An open save and a play of the twelve-tap variant, as the music select screen leaves them.
    void StartPlay() {
        LoadMasterData(composed.application);
        composed.application.Resolve<ISessionUseCase>()->CreateSession();
        composed.application.Resolve<IPlaySessionUseCase>()->Create(3);
    }

    Testing::ComposedApplication composed;
    Platform::Keyboard keyboard;
    Platform::TemplateLoader templates;
    Platform::SceneManager scenes;
    std::weak_ptr<RecordingPresenter> presenter;
};

TEST_F(SceneInstallersTest, PlaySceneScopeIsAChildOfTheApplicationAndEndsWithTheScene) {
    RegisterWithPresenter();
    Platform::Scene& scene = Load("Play");
    Platform::Container* scope = scenes.ScopeOf(scene);
    ASSERT_NE(scope, nullptr);
    EXPECT_EQ(scope->Parent(), &composed.application);

    auto music = scope->Resolve<IMusicScoreUseCase>();
    EXPECT_EQ(music, scope->Resolve<IMusicScoreUseCase>());
    const std::weak_ptr<IMusicScoreUseCase> first = music;
    music.reset();
    Unload("Play");
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(presenter.expired());
    // The application's objects stay for the next scene.
    EXPECT_NE(composed.application.Resolve<IPlaySessionRepository>(), nullptr);

    // A retry reloads the scene: a new scope, a new use case, new presenters.
    Platform::Scene& again = Load("Play");
    EXPECT_EQ(scenes.ScopeOf(again)->Parent(), &composed.application);
    EXPECT_NE(scenes.ScopeOf(again)->Resolve<IMusicScoreUseCase>(), nullptr);
    EXPECT_FALSE(presenter.expired());
}

// Whoever still holds the use case after its scene (a late callback) reaches live presenters,
// not freed ones: the use case points at them without owning them itself.
TEST_F(SceneInstallersTest, UseCaseHeldPastItsSceneKeepsItsPresentersAlive) {
    RegisterWithPresenter();
    StartPlay();
    auto music = scenes.ScopeOf(Load("Play"))->Resolve<IMusicScoreUseCase>();
    music->Init();
    Unload("Play");

    music->Tick(2.0f);  // the first taps have passed unplayed
    const auto watched = presenter.lock();
    ASSERT_NE(watched, nullptr);
    EXPECT_TRUE(watched->disposed);
    EXPECT_FALSE(watched->shown.empty());
    EXPECT_EQ(watched->shown.front(), NoteResult::Miss);
}

TEST_F(SceneInstallersTest, PlaySceneWithoutPresentersNamesTheMissingOne) {
    RegisterSceneInstallers(scenes, {keyboard, {}});
    auto* scope = scenes.ScopeOf(Load("Play"));
    EXPECT_THROW(
        {
            try {
                scope->Resolve<IMusicScoreUseCase>();
            } catch (const Platform::InjectError& error) {
                EXPECT_NE(std::string(error.what()).find("no binding for Velmora::ISkillPresenter"), std::string::npos)
                    << error.what();
                throw;
            }
        },
        Platform::InjectError);
}

class GallerySceneTest : public SceneInstallersTest {
protected:
    GallerySceneTest() : SceneInstallersTest(Platform::ResourceFolder::DefaultRoot()) {
        Platform::TypeRegistry& types = Platform::TypeRegistry::Default();
        Platform::RegisterRenderTypes(types);
        Platform::RegisterUITypes(types);
        Presentation::RegisterGalleryTypes(types);
    }
};

// The shipped gallery scene names its installer; the installer hands the controller the keyboard.
TEST_F(GallerySceneTest, ShippedGallerySceneFollowsTheKeyboard) {
    RegisterSceneInstallers(scenes, {keyboard, {}});
    Platform::Scene& scene = Load("Gallery");
    keyboard.SendKeyDown({SDLK_ESCAPE});
    const auto* status = scene.Find("Gallery/Buttons/Status");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetComponent<Platform::Text>()->GetText(), "Back pressed: a screen would close here");
}

}  // namespace
}  // namespace Velmora::AppMain
