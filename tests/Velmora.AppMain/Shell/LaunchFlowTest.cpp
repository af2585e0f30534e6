/*
 * Walks the way from the title to Home through the real screens and checks which scene each stored
 * state leads to. The game runs headless and is moved by clicks, the back key and counted frames,
 * while SaveOnDisk opens the same save through a second application, to prepare it before the game
 * starts or to see what has been written. A save has to be prepared before the start button is
 * pressed, since that is when the game opens it.
 */
#include <gtest/gtest.h>

#include "Velmora.AppMain/Shell/ShellGame.h"
#include "Velmora.Presentation/Shell/IApplicationiWireFrame.h"

namespace Velmora::AppMain {
namespace {

// Used only to tell when the tutorial message has come up; the press itself goes through
// ChooseOnAlert, which finds the button by its title.
constexpr const char* kTutorialOk =
    "QMModalItemHostingWindow/WrapContainer/VozorizizAlertView/SafeArea/Panel/Actions/Default";
constexpr const char* kChoose =
    "FirstCharacterSelectView/WrapContainer/CharacterSelectStackView/CharacterSelectView/Body/SelectArea/Select";

using Testing::SaveOnDisk;
using Testing::ShellGame;

// The first start on a fresh data directory, walked by pressing what a player presses: the
// title's start, the terms' agree, the attention alert's OK, the first character's choice.
TEST(LaunchFlow, AFreshPlayerWalksFromTheTitleToHomeAndTheNextStartLandsHome) {
    // Lives outside the first game's block, because that game's scratch directory is its own
    // member and ends with it.
    Velmora::Testing::ScratchDirectory kept;
    {
        ShellGame game;
        ASSERT_TRUE(game.WaitForScene("Title"));
        EXPECT_EQ(game.host.TextOf("TitleCanvas/WrapContainer/TitleView/SafeArea/Version"),
                  "v" + std::string(Platform::AppVersion()));
        EXPECT_FALSE(std::filesystem::exists(game.inputs.application.dataDirectory / "storage.bin"))
            << "the save opens with the start button, not at launch";

        game.host.Click("TitleCanvas/WrapContainer/TitleView/Start");
        ASSERT_TRUE(game.WaitForScene("Prologue"));
        EXPECT_EQ(game.LoadedScenes(), (std::vector<std::string>{"Boot", "Prologue"}));

        // The attention alert follows only after agreeing; declining restarts the game instead, as
        // a later test shows.
        game.AnswerTerms(true);
        ASSERT_TRUE(game.WaitForAlert());
        EXPECT_EQ(game.AlertText("Title"), "Attention");
        game.ChooseOnAlert("OK");
        game.SkipPrologue();
        ASSERT_TRUE(game.WaitForScene("FirstCharacterSelect"));
        // Read from the file while the game is still running, so the finished prologue must have
        // been stored by the time the next scene shows.
        EXPECT_EQ(SaveOnDisk(game.inputs.application).TutorialStatus(), 1);

        // The first visit's tutorial message, then the character the player already has.
        ASSERT_TRUE(game.StepUntil([&] { return game.host.Find(kTutorialOk) != nullptr; }));
        game.ChooseOnAlert("OK");
        game.host.Click(kChoose);
        ASSERT_TRUE(game.WaitForScene("Home"));
        EXPECT_EQ(SaveOnDisk(game.inputs.application).TutorialStatus(), 2);
        EXPECT_EQ(game.LoadedScenes(), (std::vector<std::string>{"Boot", "Home"}));

        // Copied while the first game is still open, so the second run gets only what had been
        // written by then and nothing that closing might add.
        std::filesystem::copy(game.scratch.Path(), kept.Path(), std::filesystem::copy_options::recursive);
    }
    // A second run of the game on the same data directory.
    ShellGame again;
    // The new game has been constructed but has not stepped a frame, so the files are in place
    // before its start-up runs. Overwriting lets the copy replace whatever is already in the
    // folder.
    std::filesystem::copy(kept.Path(), again.scratch.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(again.WaitForScene("Title"));
    again.host.Click("TitleCanvas/WrapContainer/TitleView/Start");
    EXPECT_TRUE(again.WaitForScene("Home"));
}

// One row of the table below: a stored state and the scene the start button must open for it.
struct Branch {
    int stepsDone;  // how far the stored first-run flow is
    const char* scene;
};

class LaunchFlowBranch : public testing::TestWithParam<Branch> {};

// The title's start goes to the first step not done yet.
TEST_P(LaunchFlowBranch, TheStartButtonGoesWhereTheStoredTutorialStatusSays) {
    ShellGame game;
    // With 0 steps the user is still written back, so the first row tests an existing save with
    // nothing done, not a missing file.
    SaveOnDisk(game.inputs.application).Advance(GetParam().stepsDone);
    ASSERT_TRUE(game.WaitForScene("Title"));
    game.host.Click("TitleCanvas/WrapContainer/TitleView/Start");
    EXPECT_TRUE(game.WaitForScene(GetParam().scene));
}

// Two steps and three both lead to Home: the tutorial still to be played does not hold the player
// back at the title.
INSTANTIATE_TEST_SUITE_P(EachStatus, LaunchFlowBranch,
                         testing::Values(Branch{0, "Prologue"},              // Prologue
                                         Branch{1, "FirstCharacterSelect"},  // CharacterSelect
                                         Branch{2, "Home"},                  // PlayingTutorial
                                         Branch{3, "Home"}));                // Done

TEST(LaunchFlow, HomeShowsUnseenReleaseNotesOnceSoonAfterItIsFullyShown) {
    ShellGame game;
    {
        // The block closes this second view of the save before the game opens the file.
        SaveOnDisk save(game.inputs.application);
        save.Advance(3);
        save.ForgetReleaseNotes();
    }
    ASSERT_TRUE(game.WaitForScene("Title"));
    game.host.Click("TitleCanvas/WrapContainer/TitleView/Start");
    ASSERT_TRUE(game.WaitForScene("Home"));
    const char* notes = "QMModalItemHostingWindow/WrapContainer/ReleaseNoteView";
    game.host.Step(12);  // 0.2 s
    // At 12 frames the sheet must not be there yet; 8 more, 20 in all or about a third of a
    // second, must bring it up.
    EXPECT_EQ(game.host.Find(notes), nullptr);
    game.host.Step(8);
    ASSERT_NE(game.host.Find(notes), nullptr);
    EXPECT_EQ(game.host.TextOf(std::string(notes) + "/SafeArea/Sheet/Title"), "What's new");
    EXPECT_EQ(game.host.TextOf(std::string(notes) + "/SafeArea/Sheet/Scroll/Content/Note0/Title"), "0.1.0")
        << "the newest first";
    // The sheet needs time to finish appearing before it is pressed, and the same again to leave
    // before the check that it is gone.
    game.host.Step(ShellGame::kAlertAppearFrames);
    game.host.Click(std::string(notes) + "/SafeArea/Sheet/Footer/Close");
    game.host.Step(ShellGame::kAlertAppearFrames);
    EXPECT_EQ(game.host.Find(notes), nullptr);
    // The version is read from the file, so closing the sheet has to store it, not just remember
    // it in memory.
    EXPECT_EQ(SaveOnDisk(game.inputs.application).CurrentUser().CheckedLatestReleaseNote(), "0.1.0");

    // Goes back to the title within the same run, without a restart, so Home is entered a second
    // time by the same application.
    game.App().Resolve<Presentation::IApplicationiWireFrame>()->TransiteToTitle();
    ASSERT_TRUE(game.WaitForScene("Title"));
    game.host.Click("TitleCanvas/WrapContainer/TitleView/Start");
    ASSERT_TRUE(game.WaitForScene("Home"));
    // Longer than the 20 frames that were enough the first time, so a sheet that was merely late
    // would be caught.
    game.host.Step(30);
    EXPECT_EQ(game.host.Find("QMModalItemHostingWindow/WrapContainer/ReleaseNoteView"), nullptr) << "seen once";
}

TEST(LaunchFlow, DecliningTheTermsStartsAgainFromTheBootSceneWithTheStatusUnchanged) {
    ShellGame game;
    ASSERT_TRUE(game.WaitForScene("Title"));
    game.host.Click("TitleCanvas/WrapContainer/TitleView/Start");
    ASSERT_TRUE(game.WaitForScene("Prologue"));
    // Presses the declining answer after the prologue has opened, so a save exists by then and its
    // status can be checked at the end.
    game.AnswerTerms(false);
    ASSERT_TRUE(game.WaitForScene("Title"));
    EXPECT_EQ(game.report.completed, 2) << "start-up ran again";
    EXPECT_EQ(SaveOnDisk(game.inputs.application).TutorialStatus(), 0);
}

TEST(LaunchFlow, TheBackKeyOnTheTitleAsksBeforeQuittingAndCancelOnlyClosesTheAlert) {
    ShellGame game;
    ASSERT_TRUE(game.WaitForScene("Title"));
    game.Back();
    ASSERT_EQ(game.Alerts().size(), 1u);
    EXPECT_EQ(game.AlertText("Title"), "Quit");
    game.Back();  // the alert takes the back key: its Cancel, and nothing else happens
    EXPECT_TRUE(game.Alerts().empty());
    // Waiting here also gives a wrong quit request time to show before the check.
    game.host.Step(ShellGame::kAlertAppearFrames);  // its window goes once it has faded out
    EXPECT_FALSE(game.host.Loop().QuitRequested());

    // Asking again shows that the cancelled alert left the back key working. This time OK is
    // chosen, which raises the loop's quit request that the test reads.
    game.Back();
    game.ChooseOnAlert("OK");
    EXPECT_TRUE(game.host.Loop().QuitRequested());
}

}  // namespace
}  // namespace Velmora::AppMain
