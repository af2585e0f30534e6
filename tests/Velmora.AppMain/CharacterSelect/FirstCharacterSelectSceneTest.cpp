/*
 * Drives the first character select through the composed game, using taps and keys on the headless
 * host and reading the result from the scene's objects. FirstSelect walks a new player from the
 * title through the terms and the prologue and closes the tutorial message, so each test starts on
 * the bare selection view. The tests then look at characters and variants, open and close the
 * portrait, and choose by touch or by keyboard, which must lead to the Home scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Render/Image.h"
#include "Platform/UI/Button.h"
#include "Velmora.AppMain/Shell/ShellGame.h"
#include "Velmora.Presentation/CharacterSelect/CharacterGraphic.h"

namespace Velmora::AppMain {
namespace {

using Testing::SaveOnDisk;
using Testing::ShellGame;

const std::string kTutorial = "QMModalItemHostingWindow/WrapContainer/VozorizizAlertView";
const std::string kView = "FirstCharacterSelectView/WrapContainer/CharacterSelectStackView/CharacterSelectView";
const std::string kPortrait = "FirstCharacterSelectView/WrapContainer/CharacterSelectStackView/CharacterPortraitView";
constexpr int kFinger = 0;  // a touch, not the mouse
// Frames to step after an input or a scene change before the view is read or tapped again.
constexpr int kSettle = 30;

// A fresh player, walked to the first character select and past its tutorial message.
struct FirstSelect {
    // GoogleTest's ASSERT macros cannot be used in a constructor, so the checks here are EXPECTs:
    // a failed wait is reported but does not stop the walk.
    FirstSelect() {
        EXPECT_TRUE(game.WaitForScene("Title"));
        game.host.Step(kSettle);
        game.host.Click("TitleCanvas/WrapContainer/TitleView/Start");
        EXPECT_TRUE(game.WaitForScene("Prologue"));
        game.AnswerTerms(true);
        EXPECT_TRUE(game.WaitForAlert());
        game.ChooseOnAlert("OK");
        game.SkipPrologue();
        EXPECT_TRUE(game.WaitForScene("FirstCharacterSelect"));
        EXPECT_TRUE(game.StepUntil([&] { return game.host.Find(kTutorial) != nullptr; }));
        game.host.Step(kSettle);
        EXPECT_NE(game.host.TextOf(kTutorial + "/SafeArea/Panel/Message"), "");
        game.host.Click(kTutorial + "/SafeArea/Panel/Actions/Default", kFinger);
        game.host.Step(kSettle);
    }
    void Tap(const std::string& part) {
        game.host.Click(kView + "/" + part, kFinger);
        game.host.Step(kSettle);
    }
    std::string Name() { return game.host.TextOf(kView + "/Body/DetailArea/Name"); }
    bool CanChoose() {
        return game.host.Get(kView + "/Body/SelectArea/Select").GetComponent<Platform::Button>()->IsInteractable();
    }
    bool PortraitShown() { return game.host.Get(kView + "/Body/PictureArea/Portrait").ActiveInHierarchy(); }
    Platform::Color PictureColor() {
        return game.host.Get(kView + "/Body/PictureArea/Graphic")
            .GetComponent<Presentation::CharacterGraphic>()
            ->Color();
    }

    ShellGame game;
};

TEST(FirstCharacterSelectScene, ATouchOpensACharacterAndALockedVariantCanBeLookedAtButNotChosen) {
    FirstSelect s;
    EXPECT_EQ(s.game.host.Find(kTutorial), nullptr);
    EXPECT_EQ(s.Name(), "Lyra");
    EXPECT_FALSE(s.game.host.Get(kView + "/Header/Back").ActiveSelf()) << "nothing to go back to in the first run";

    // Opening another character changes the name and shows its first variant; the slots then
    // switch between the variants of that character.
    s.Tap("Body/ElementArea/Element1/TapTrigger");
    EXPECT_EQ(s.Name(), "Orfe");
    s.Tap("Body/ElementArea/Element1/Slots/Slot1");
    EXPECT_EQ(s.Name(), "Orfe (Midnight Bell)");
    EXPECT_FALSE(s.CanChoose());
    EXPECT_FALSE(s.PortraitShown());
    // The red channel alone serves as the measure of graying: below 1 for the locked variant,
    // exactly 1 again once slot 0 is back.
    EXPECT_LT(s.PictureColor().r, 1.0f) << "a locked variant is grayed";
    s.Tap("Body/ElementArea/Element1/Slots/Slot0");
    EXPECT_TRUE(s.CanChoose());
    EXPECT_TRUE(s.PortraitShown());
    EXPECT_EQ(s.PictureColor().r, 1.0f);

    s.Tap("Body/SelectArea/Select");
    ASSERT_TRUE(s.game.WaitForScene("Home"));
    // Read only after Home has appeared, so that the save is checked as the choice left it.
    SaveOnDisk save(s.game.inputs.application);
    EXPECT_EQ(save.TutorialStatus(), 2);
    // Neither Lyra, shown at the start, nor the locked variant looked at in between may end up
    // here, only the variant on display when Select was tapped.
    EXPECT_EQ(save.CurrentUser().SelectedCharacterVariantId(), 3);
}

TEST(FirstCharacterSelectScene, ThePortraitComesAndGoesByTheBackKeyAndTheTutorialStaysShownOnce) {
    FirstSelect s;
    s.Tap("Body/PictureArea/Portrait");
    ASSERT_NE(s.game.host.Find(kPortrait), nullptr);
    EXPECT_EQ(s.game.host.TextOf(kPortrait + "/Caption/Name"), "Lyra");
    // Back must close just the portrait; the view beneath has to remain, since the keyboard steps
    // below still choose a character on it.
    s.game.Back();
    s.game.host.Step(kSettle);
    EXPECT_EQ(s.game.host.Find(kPortrait), nullptr);
    EXPECT_EQ(s.game.host.Find(kTutorial), nullptr) << "the tutorial message is not shown again";

    // The keyboard: the focus to the choose button, Enter chooses.
    s.game.host.KeyPress(SDLK_RIGHT);
    s.game.host.KeyPress(SDLK_RIGHT);
    s.game.host.Step();
    s.game.host.KeyPress(SDLK_RETURN);
    ASSERT_TRUE(s.game.WaitForScene("Home"));
}

}  // namespace
}  // namespace Velmora::AppMain
