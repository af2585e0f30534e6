/*
 * Checks that the character select and portrait screens can be made from dependency containers
 * nested as in the game. The repositories are bound in an application container and the wire frame
 * in its child, so a screen made from the child has to find its dependencies across both. Making
 * one from the application container alone has to fail.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Inject/Container.h"
#include "Velmora.Presentation/CharacterSelect/CharacterPortraitViewController.h"
#include "Velmora.Presentation/CharacterSelect/CharacterSelectScreens.h"
#include "Velmora.Presentation/CharacterSelect/CharacterSelectViewController.h"
#include "Velmora.Presentation/CharacterSelect/ICharacterSelectWireFrame.h"
#include "support/FakeMaster.h"
#include "support/FakeProgress.h"

namespace Velmora::Presentation {
namespace {

using namespace Velmora::Testing;

// The bodies are empty because the test only makes the screens and does not navigate.
struct HomeWireFrame final : ICharacterSelectWireFrame, ICharacterPortraitWireFrame {
    void Back() override {}
    void BackToRoot() override {}
    void ShowCharacterPortrait(int) override {}
    void ShowUnitComplete() override {}
};

// The home scene's scope as far as these screens need it: the application's repositories
// above, the scene's wire frame in it.
TEST(CharacterSelectScreens, TheHomeSceneMakesBothScreensFromItsScope) {
    Platform::Container application;
    auto master = std::make_shared<FakeMaster>();
    // The same save and master go into both repositories, so they work on one set of progress.
    auto save = std::make_shared<FakeSave>();
    application.Bind<FakeMaster>().As<IMasterRepository>().FromInstance(master);
    application.Bind<FakeUserRepository>().As<IUserRepository>().FromInstance(
        std::make_shared<FakeUserRepository>(save));
    application.Bind<FakeCharacterRepository>().As<ICharacterRepository>().FromInstance(
        std::make_shared<FakeCharacterRepository>(save, master));
    auto home = application.CreateChild();
    home->Bind<HomeWireFrame>().As<ICharacterSelectWireFrame, ICharacterPortraitWireFrame>().FromInstance(
        std::make_shared<HomeWireFrame>());

    // The factory's result is cast to the concrete controller, so a null or another kind of screen
    // fails the check.
    auto select = MakeCharacterSelectViewController(*home);
    EXPECT_NE(std::dynamic_pointer_cast<CharacterSelectViewController>(select), nullptr);
    // The 6 only has to reach the controller. No such variant is added to the master here, so
    // making the screen must not depend on finding it.
    auto portrait =
        std::dynamic_pointer_cast<CharacterPortraitViewController>(MakeCharacterPortraitViewController(*home, 6));
    // Stops the test on a failed cast, before the next line would dereference a null pointer.
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->DisplayVariantId(), 6);

    // Without the home scene's wire frame there is nothing to navigate with.
    EXPECT_THROW(MakeCharacterSelectViewController(application), Platform::InjectError);
}

}  // namespace
}  // namespace Velmora::Presentation
