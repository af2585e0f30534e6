#include <gtest/gtest.h>

#include "Velmora.AppMain/Shell/ShellGame.h"
#include "Velmora.Presentation/Shell/IApplicationiWireFrame.h"

namespace Velmora::AppMain {
namespace {

using Testing::SaveOnDisk;
using Testing::ShellGame;

// The first start on a fresh data directory, walked by pressing what a player presses: the
// title's start, the terms' agree, the attention alert's OK, the first character's choice.
TEST(LaunchFlow, AFreshPlayerWalksFromTheTitleToHomeAndTheNextStartLandsHome) {
    Velmora::Testing::ScratchDirectory kept;
    {
        ShellGame game;
        ASSERT_TRUE(game.WaitForScene("Title"));
        EXPECT_EQ(game.host.TextOf("TitleView/Name"), "Velmora");
        EXPECT_EQ(game.host.TextOf("TitleView/Version"), "Ver. " + std::string(Platform::AppVersion()));
        EXPECT_FALSE(std::filesystem::exists(game.inputs.application.dataDirectory / "storage.bin"))
            << "the save opens with the start button, not at launch";

        game.host.Click("TitleView/Start");
        ASSERT_TRUE(game.WaitForScene("Prologue"));
        EXPECT_EQ(game.LoadedScenes(), (std::vector<std::string>{"Boot", "Prologue"}));

        game.host.Click("PrologueView/Card/Agree");
        ASSERT_TRUE(game.WaitForAlert());
        EXPECT_EQ(game.AlertText("Title"), "Attention");
        game.ChooseOnAlert("OK");
        ASSERT_TRUE(game.WaitForScene("FirstCharacterSelect"));
        EXPECT_EQ(SaveOnDisk(game.inputs.application).TutorialStatus(), 1);

        game.host.Click("FirstCharacterSelectView/Card/Choose");
        ASSERT_TRUE(game.WaitForScene("Home"));
        EXPECT_EQ(SaveOnDisk(game.inputs.application).TutorialStatus(), 2);
        EXPECT_EQ(game.LoadedScenes(), (std::vector<std::string>{"Boot", "Home"}));

        std::filesystem::copy(game.scratch.Path(), kept.Path(), std::filesystem::copy_options::recursive);
    }
    // A second run of the game on the same data directory.
    ShellGame again;
    std::filesystem::copy(kept.Path(), again.scratch.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(again.WaitForScene("Title"));
    again.host.Click("TitleView/Start");
    EXPECT_TRUE(again.WaitForScene("Home"));
}

struct Branch {
    int stepsDone;  // how far the stored first-run flow is
    const char* scene;
};

class LaunchFlowBranch : public testing::TestWithParam<Branch> {};

// The title's start goes to the first step not done yet.
TEST_P(LaunchFlowBranch, TheStartButtonGoesWhereTheStoredTutorialStatusSays) {
    ShellGame game;
    SaveOnDisk(game.inputs.application).Advance(GetParam().stepsDone);
    ASSERT_TRUE(game.WaitForScene("Title"));
    game.host.Click("TitleView/Start");
    EXPECT_TRUE(game.WaitForScene(GetParam().scene));
}

INSTANTIATE_TEST_SUITE_P(EachStatus, LaunchFlowBranch,
                         testing::Values(Branch{0, "Prologue"},              // Prologue
                                         Branch{1, "FirstCharacterSelect"},  // CharacterSelect
                                         Branch{2, "Home"},                  // PlayingTutorial
                                         Branch{3, "Home"}));                // Done

TEST(LaunchFlow, HomeShowsUnseenReleaseNotesOnceSoonAfterItIsFullyShown) {
    ShellGame game;
    {
        SaveOnDisk save(game.inputs.application);
        save.Advance(3);
        save.ForgetReleaseNotes();
    }
    ASSERT_TRUE(game.WaitForScene("Title"));
    game.host.Click("TitleView/Start");
    ASSERT_TRUE(game.WaitForScene("Home"));
    game.host.Step(12);  // 0.2 s
    EXPECT_TRUE(game.Alerts().empty());
    game.host.Step(8);
    ASSERT_EQ(game.Alerts().size(), 1u);
    EXPECT_EQ(game.AlertText("Title"), "What's new");
    game.ChooseOnAlert("OK");
    EXPECT_EQ(SaveOnDisk(game.inputs.application).CurrentUser().CheckedLatestReleaseNote(), "0.1.0");

    game.App().Resolve<Presentation::IApplicationiWireFrame>()->TransiteToTitle();
    ASSERT_TRUE(game.WaitForScene("Title"));
    game.host.Click("TitleView/Start");
    ASSERT_TRUE(game.WaitForScene("Home"));
    game.host.Step(30);
    EXPECT_TRUE(game.Alerts().empty()) << "seen once";
}

TEST(LaunchFlow, DecliningTheTermsStartsAgainFromTheBootSceneWithTheStatusUnchanged) {
    ShellGame game;
    ASSERT_TRUE(game.WaitForScene("Title"));
    game.host.Click("TitleView/Start");
    ASSERT_TRUE(game.WaitForScene("Prologue"));
    game.host.Click("PrologueView/Card/Decline");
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
    game.host.Step(2);
    EXPECT_FALSE(game.host.Loop().QuitRequested());

    game.Back();
    game.ChooseOnAlert("OK");
    EXPECT_TRUE(game.host.Loop().QuitRequested());
}

}  // namespace
}  // namespace Velmora::AppMain
