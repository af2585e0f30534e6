/*
 * Checks how long the shell's application objects live and who shares them, against one table of
 * contracts. Each test starts the headless game and waits for the title, because the boot scope
 * has to be composed before anything can be resolved from it. The table drives two of the tests:
 * one resolves each contract twice and again from the title's scope, the other watches the same
 * objects disappear over a restart. A binding added to the shell is covered by both once it has a
 * row in the table.
 */
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "Foundation/Diagnostics/TypeName.h"
#include "Platform/Animation/Tween.h"
#include "Platform/Audio/AudioEngine.h"
#include "UIKit/UIContext.h"
#include "Velmora.AppMain/Application/ErrorHandler.h"
#include "Velmora.AppMain/Composition/GameSettingsInstaller.h"
#include "Velmora.AppMain/Shell/ShellGame.h"
#include "Velmora.Domain/Analytics/IAnalytics.h"
#include "Velmora.Domain/Score/IDebug.h"
#include "Velmora.Domain/UseCases/Language/ILanguageUseCase.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionUseCase.h"
#include "Velmora.Domain/UseCases/Tutorial/ITutorialUseCase.h"
#include "Velmora.Presentation/Assets/AssetManager.h"
#include "Velmora.Presentation/Audio/SoundManager.h"
#include "Velmora.Presentation/Shell/IApplicationiWireFrame.h"
#include "Velmora.Presentation/Transitions/FadeTransition.h"
#include "Velmora.Presentation/Transitions/SceneTransitionDataSource.h"
#include "support/BindingContracts.h"

namespace Velmora::AppMain {
namespace {

using Platform::Container;
namespace P = Velmora::Presentation;

using Velmora::Testing::Contract;
using Velmora::Testing::PerRequest;
using Velmora::Testing::Shared;

// The shell's part of the application scope, as the boot scene builds it.
const std::vector<Contract>& ShellContracts() {
    // Rows with the same name, such as "assets" or "sound", must resolve to one object. The list
    // is static, so its order is fixed for the whole run and an index into it keeps its meaning
    // between calls.
    static const std::vector<Contract> contracts = {
        Shared<P::SceneTransitioner>(),
        Shared<P::IApplicationiWireFrame>(),
        Shared<ErrorHandler>(),
        Shared<ISessionUseCase>(),
        Shared<ILanguageUseCase>(),
        Shared<IPlaySessionUseCase>(),
        Shared<ITutorialUseCase>(),
        Shared<P::AssetManager>("assets"),
        Shared<UIKit::IAssetSource>("assets"),
        Shared<P::ISpriteCacheManagement>("assets"),
        Shared<IAnalytics>(),
        Shared<IDebug>(),
        Shared<P::ISystemAlertPresenter>(),
        Shared<Platform::TweenService>(),
        Shared<GameSettingsInstaller::ScoreWindowSettingsGetter>(),
        Shared<IScoreWindowInitializer>(),
        Shared<P::SceneTransitionFactory<P::FadeTransition>>(),
        Shared<P::SceneTransitionFactory<P::WhiteFadeTransition>>(),
        Shared<Platform::AudioEngine>(),
        Shared<P::SoundManager>("sound"),
        Shared<P::ISEPlayable>("sound"),
        Shared<P::IBGMPlayable>("sound"),
        Shared<P::IJinglePlayable>("sound"),
        Shared<UIKit::IUISoundPlayable>("sound"),
        PerRequest<P::ITransitionDataSource>(),
        PerRequest<PlayerScoreWindowSettings>(),
    };
    return contracts;
}

TEST(Bindings, TheShellIsBoundInTheBootScopeWithItsLifetimeAndEveryScenesScopeSeesTheSameObjects) {
    Testing::ShellGame game;
    ASSERT_TRUE(game.WaitForScene("Title"));
    Container& application = game.App();
    // The title's own scope, used to show that a lookup from a scene reaches the application's
    // instance instead of making a second one.
    Container& title = *game.host.GetEngine().Scenes().ScopeOf(*game.host.GetEngine().Scenes().GetScene("Title"));
    std::map<std::string, std::shared_ptr<const void>> objects;
    for (const Contract& contract : ShellContracts()) {
        SCOPED_TRACE(contract.name);
        const auto first = contract.resolve(application);
        const auto second = contract.resolve(application);
        // Both results are held at once, so two per-request objects cannot end up at the same
        // address by reuse and look shared.
        EXPECT_EQ(first == second, contract.shared);
        // A per-request contract has no single instance to compare across scopes or names.
        if (!contract.shared) continue;
        EXPECT_EQ(contract.resolve(title), first) << "a scene resolves the application's instance";
        // The first row of a name stores its object and later rows are compared with it:
        // AssetManager puts in "assets", then IAssetSource finds that entry and must match it.
        auto [at, inserted] = objects.emplace(contract.object, first);
        if (!inserted) {
            EXPECT_EQ(at->second, first) << "one object under all of its contracts";
        }
    }
}

TEST(Bindings, TheMenusSoundIsTheUIsSoundPlayer) {
    Testing::ShellGame game;
    ASSERT_TRUE(game.WaitForScene("Title"));
    // The UI context is global while the player belongs to the application, so the two are
    // compared by address.
    EXPECT_EQ(UIKit::UIContext::Main().SoundPlayable(), game.App().Resolve<UIKit::IUISoundPlayable>().get());
}

TEST(Bindings, ARestartMakesEveryApplicationObjectAnew) {
    Testing::ShellGame game;
    ASSERT_TRUE(game.WaitForScene("Title"));
    std::vector<std::weak_ptr<const void>> before;
    // Only weak pointers are kept, so the test itself does not hold the old objects alive. For the
    // per-request rows the temporary goes at once, so the shared rows are the ones that test the
    // restart.
    for (const Contract& contract : ShellContracts()) before.push_back(contract.resolve(game.App()));
    game.App().Resolve<P::IApplicationiWireFrame>()->Restart();
    // The title is the current scene before and after a restart, so the count of completed
    // start-ups tells the second run from the first.
    ASSERT_TRUE(game.StepUntil([&] { return game.report.completed == 2; }));
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_TRUE(before[i].expired()) << ShellContracts()[i].name;
    }
}

}  // namespace
}  // namespace Velmora::AppMain
