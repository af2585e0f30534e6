// The preferences screen made as the home scene makes it, over the application's own
// composition: what the player sets is in the preference files, and the next start reads it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Platform/Services/PreferenceStore.h"
#include "Platform/UI/Slider.h"
#include "UIKit/Collection/UICollectionView.h"
#include "Velmora.AppMain/Application/StoredWindow.h"
#include "Velmora.AppMain/ComposedApplication.h"
#include "Velmora.Data/Repositories/PreferenceRepository.h"
#include "Velmora.Domain/UseCases/Language/ILanguageUseCase.h"
#include "Velmora.Domain/UseCases/Session/ISessionUseCase.h"
#include "Velmora.Presentation/Achievement/AchievementScreens.h"
#include "Velmora.Presentation/Achievement/MusicStageAchievementViewController.h"
#include "Velmora.Presentation/Home/IHomeSceneWireFrame.h"
#include "Velmora.Presentation/Play/Input/KeyBindingPreference.h"
#include "Velmora.Presentation/Preferences/DesktopSettings.h"
#include "Velmora.Presentation/Preferences/PreferenceScreens.h"
#include "Velmora.Presentation/Shell/IApplicationiWireFrame.h"
#include "support/ScreenHost.h"

namespace Velmora::AppMain {
namespace {

namespace P = Velmora::Presentation;

// The home's and the application's navigation: OK on the language question at once.
struct AnsweringWireFrames final : P::IHomeSceneWireFrame, P::IApplicationiWireFrame {
    void TransiteToPlay() override {}
    void ShowRoot() override {}
    void ShowCharacterSelect() override {}
    void Back() override {}
    void BackToRoot() override {}
    void ShowPreferences() override {}
    void ShowMusicStageAchievement() override {}
    void ShowTutorial() override {}
    // Answers inside the call, so choosing a language has already run its OK step, restart
    // included, when Click returns.
    void ShowLanguageChangeAlert(std::function<void()> onOK) override { onOK(); }
    void ShowLicense() override {}
    void ShowTermsOfUse() override {}
    void ShowReleaseNote() override {}
    // Only counts. Nothing is torn down or rebuilt here, so a test that needs the restarted
    // application composes one itself.
    void Restart() override { ++restarts; }
    void TransiteToTitle() override {}
    // The alert calls drop their callbacks, so a flow that waits for an answer to one of them
    // would go no further in these tests.
    void ShowSystemAlert(const std::string&, const std::string&, std::function<void()>, bool) override {}
    void ShowSystemAlertConfirm(const std::string&, const std::string&, std::function<void()>) override {}
    void ShowStackTrace(const std::string&, const std::string&, std::function<void()>) override {}
    void ShowAttention(std::function<void()>) override {}
    void Exit() override {}
    void LaunchQuillmoor() override {}
    int restarts = 0;
};

// Plays the home scene's part. A child container of the composed application holds the scene's own
// bindings, the screen host shows the controller made from it, and Stored() checks the result
// through a store that shares no objects with the application. Every test gets a fresh fixture, so
// counts and bindings do not carry over.
class PreferenceStoreRoundTripTest : public ::testing::Test {
protected:
    // The view types have to be registered before a screen is made from them. The registry is
    // process-wide while this constructor runs once per test, so the same registrations are
    // repeated.
    PreferenceStoreRoundTripTest() {
        P::RegisterPreferencesTypes(Platform::TypeRegistry::Default());
        P::RegisterAchievementTypes(Platform::TypeRegistry::Default());
        scene = app.application.CreateChild();
        // One object stands behind both interfaces, so restarts counts the calls whichever of them
        // the screen uses.
        scene->BindInstance(wireFrames).As<P::IHomeSceneWireFrame, P::IApplicationiWireFrame>();
        // The keyboard belongs to the screen host. The empty deleter lets the container hold it as
        // a shared pointer without ever freeing it.
        scene->BindInstance(std::shared_ptr<Platform::Keyboard>(&screen.host.Keys(), [](Platform::Keyboard*) {}))
            .AsSelf();
    }
    // Paths are relative to the preference view. The two frames after the click let its effects
    // run before the test goes on.
    void Click(const std::string& path) {
        screen.host.Click("Screen/Host/PreferenceView/" + path, 0);
        screen.host.Step(2);
    }
    // What the next start reads: a new store on the same folder.
    Data::PreferenceRepository Stored() const {
        // The device language given here is English, so the Japanese expected by the language test
        // cannot come from this fallback.
        return Data::PreferenceRepository(
            std::make_shared<Platform::PreferenceStore>(app.options.PreferencesDirectory()),
            [] { return Platform::SystemLanguage::English; });
    }

    // Members are destroyed in reverse order, and that order matters: the scene scope goes first,
    // while its parent application and the host's keyboard, to which it holds a non-owning
    // pointer, are still alive.
    Velmora::Testing::ScreenHost screen;
    Testing::ComposedApplication app;
    std::shared_ptr<AnsweringWireFrames> wireFrames = std::make_shared<AnsweringWireFrames>();
    std::unique_ptr<Platform::Container> scene;
};

// The values differ from where the controls start, so a write that is lost shows up. The speed,
// for example, goes 5.0 + 1.0 + 0.1 = 6.1.
TEST_F(PreferenceStoreRoundTripTest, EveryPreferenceSetOnTheScreenIsReadBackAtTheNextStart) {
    screen.Show(P::MakePreferenceViewController(*scene));
    Click("Play/Speed/FastForward");  // 5.0 → 6.0
    Click("Play/Speed/Forward");      // → 6.1
    Click("Play/Timing/Plus");        // 0 → 0.5
    Click("Play/Timing/Plus");        // → 1.0
    Click("Play/CutIn/Off");
    // The slider works in whole percent and the repository in fractions: 35 here is read back as
    // 0.35 below and shown as 35 again on the second screen.
    screen.host.Get("Screen/Host/PreferenceView/Play/Volume").GetComponent<Platform::Slider>()->SetValue(35);
    Click("Desktop/WindowMode");
    Click("Desktop/WindowSize");

    // The screen is still open at this point and nothing has asked it to save, so each setting
    // must reach the files as it is changed.
    const auto stored = Stored();
    EXPECT_FLOAT_EQ(stored.NotesSpeedLevel(), 6.1f);
    EXPECT_FLOAT_EQ(stored.TapLogicOffset(), 1.0f);
    EXPECT_FALSE(stored.CutInEnabled());
    EXPECT_FLOAT_EQ(stored.TapSE_Volume(), 0.35f);
    Platform::PreferenceStore files(app.options.PreferencesDirectory());
    EXPECT_EQ(P::DesktopSettings(files).Mode(), P::WindowMode::FullScreen);
    EXPECT_EQ(P::DesktopSettings(files).Size(), (P::WindowSize{1600, 900}));
    // None of these settings needs a restart; only the language test expects one.
    EXPECT_EQ(wireFrames->restarts, 0);
    // The next start opens its window so.
    const StoredWindow window = ReadStoredWindow(app.options.PreferencesDirectory());
    EXPECT_TRUE(window.fullScreen);
    EXPECT_EQ(window.size, (Platform::PixelSize{1600, 900}));

    // A screen made afresh shows what is stored.
    screen.Show(P::MakePreferenceViewController(*scene));
    EXPECT_EQ(screen.host.TextOf("Screen/Host/PreferenceView/Play/Speed/ValueBack/Value"), "6.1");
    EXPECT_EQ(screen.host.TextOf("Screen/Host/PreferenceView/Play/VolumeValue"), "35");
}

TEST_F(PreferenceStoreRoundTripTest, TheChosenLanguageIsStoredAndTheRestartedGameRunsInIt) {
    screen.Show(P::MakePreferenceViewController(*scene));
    Click("Desktop/Languages/Japanese");
    // The wire frame agreed on the screen's behalf, so exactly one restart has been asked for by
    // now.
    EXPECT_EQ(wireFrames->restarts, 1);
    EXPECT_EQ(Stored().Language(), Language::Japanese);
    // The restart builds the application again from the files.
    Platform::Container again;
    // A fresh container with the same options shares only the files with the first application, so
    // the language it reports has to come from disk.
    InstallApplication(again, app.options);
    EXPECT_EQ(again.Resolve<ILanguageUseCase>()->GetLanguage(), Language::Japanese);
}

TEST_F(PreferenceStoreRoundTripTest, TheRecordBookListsEveryStageOfTheOpenSave) {
    // The record book lists the stages of the current save, so a session has to be open before its
    // screen is made.
    app.application.Resolve<ISessionUseCase>()->CreateSession();
    auto screenController = P::MakeMusicStageAchievementViewController(*scene);
    screen.Show(screenController);
    auto* book = dynamic_cast<P::MusicStageAchievementViewController*>(screenController.get());
    // The next line dereferences the cast result, so a controller of another type must stop the
    // test here.
    ASSERT_NE(book, nullptr);
    // Compared with the use case's own list rather than a fixed number, so adding stages to the
    // master data does not break the test.
    EXPECT_EQ(book->ActualView()->collectionView->NumberOfItems(),
              static_cast<int>(app.application.Resolve<MusicStageAchievementUseCase>()->GetAchievementInfos().size()));
    EXPECT_EQ(screen.host.TextOf("Screen/Host/MusicStageAchievementView/Header/UserRank/Current"), "0");
}

}  // namespace
}  // namespace Velmora::AppMain
