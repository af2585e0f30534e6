/*
 * Drives the headless game into failures and checks what the player sees and what is left
 * afterwards. Exceptions are queued on the frame scheduler and reach the error handling from
 * inside a frame, as do failures of scene loading, of opening the save and of start-up. The tests
 * read the newest alert, press its button and then look at the start-up report, whose completed
 * count goes from 1 to 2 over one restart. Weak pointers and files on disk show that nothing of
 * the first run is carried over.
 */
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <gtest/gtest.h>

#include "Platform/Timing/FrameScheduler.h"
#include "UIKit/NotImplementedError.h"
#include "Velmora.AppMain/Shell/ShellGame.h"
#include "Velmora.Presentation/Shell/IApplicationiWireFrame.h"
#include "Velmora.Presentation/Transitions/FadeTransition.h"
#include "support/LogCapture.h"

namespace Velmora::AppMain {
namespace {

using Testing::SaveOnDisk;
using Testing::ShellGame;

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened gives an empty
// string, so a deleted save would also differ from its earlier content.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Throws from the frame loop's update on the next frame, as any game code might.
Foundation::Subscription ThrowNextFrame(ShellGame& game, std::function<void()> thrower) {
    // Nothing is thrown yet: the callback waits until the host steps. The scheduler comes from the
    // application scope, so the boot scene must be loaded.
    return game.App().Resolve<Platform::FrameScheduler>()->NextFrame(std::move(thrower));
}

TEST(ErrorHandling, AnExceptionInTheFrameLoopShowsTheErrorAlertAndItsOKRestartsFromTheBootScene) {
    ShellGame game;
    ASSERT_TRUE(game.WaitForScene("Title"));
    // Held weakly, because a shared pointer here would keep the object alive and the expiry check
    // below could not hold.
    std::weak_ptr<Presentation::SceneTransitioner> firstRun = game.App().Resolve<Presentation::SceneTransitioner>();
    auto throwing = ThrowNextFrame(game, [] { throw std::runtime_error("a bug"); });
    ASSERT_TRUE(game.WaitForAlert());
    EXPECT_EQ(game.AlertText("Title"), "Error");
    EXPECT_EQ(game.AlertText("Message"), "Something went wrong. The game will restart.");

    game.Back();
    // The alert must still be there for the press on OK that follows, so the test stops here if
    // the back key closed it.
    ASSERT_EQ(game.Alerts().size(), 1u) << "the back key cannot close the error alert";

    game.ChooseOnAlert("OK");
    ASSERT_TRUE(game.WaitForScene("Title"));
    EXPECT_EQ(game.report.completed, 2);
    EXPECT_TRUE(firstRun.expired()) << "the first run's application scope went with its boot scene";
    EXPECT_TRUE(game.Alerts().empty());
}

TEST(ErrorHandling, TwoExceptionsShowTwoAlertsAndEitherOKRestartsOnce) {
    ShellGame game;
    ASSERT_TRUE(game.WaitForScene("Title"));
    // Both are queued for the same frame, so the first exception must not keep the second from
    // being thrown and reported.
    auto first = ThrowNextFrame(game, [] { throw std::runtime_error("one"); });
    auto second = ThrowNextFrame(game, [] { throw std::logic_error("two"); });
    game.host.Step(2);
    ASSERT_EQ(game.Alerts().size(), 2u);
    // This presses the newest alert while the older one is still open behind it.
    game.ChooseOnAlert("OK");
    ASSERT_TRUE(game.WaitForScene("Title"));
    // The first start-up and a single restart make 2; a restart for each alert would make 3.
    EXPECT_EQ(game.report.completed, 2);
    EXPECT_TRUE(game.Alerts().empty()) << "the older alert went with the boot scene";
}

TEST(ErrorHandling, ANotImplementedFeatureSaysComingSoonAndTheGameGoesOn) {
    ShellGame game;
    ASSERT_TRUE(game.WaitForScene("Title"));
    auto throwing = ThrowNextFrame(game, [] { throw UIKit::NotImplementedError("ShowDetail"); });
    ASSERT_TRUE(game.WaitForAlert());
    EXPECT_EQ(game.AlertText("Title"), "Not Implemented");
    EXPECT_EQ(game.AlertText("Message"), "Coming Soon!");
    // Unlike the error alert, this one gives way to the back key, since the game can carry on.
    game.Back();
    EXPECT_TRUE(game.Alerts().empty()) << "the back key closes it";
    // Half a second at 60 frames a second, so that a wrongly requested restart would have time to
    // show.
    game.host.Step(30);
    EXPECT_EQ(game.report.completed, 1) << "no restart";
    EXPECT_EQ(game.Transitioner().CurrentScene(), "Title");
}

// Nothing held in memory survives a restart: the save is read from the file again.
TEST(ErrorHandling, ARestartDropsEveryScopeAndReopensTheSaveFromTheFile) {
    ShellGame game;
    // Two steps done sends the start button to Home. The temporary is gone at the end of this
    // statement, before the game steps its first frame.
    SaveOnDisk(game.inputs.application).Advance(2);
    ASSERT_TRUE(game.WaitForScene("Title"));
    game.host.Click("TitleCanvas/WrapContainer/TitleView/Start");
    ASSERT_TRUE(game.WaitForScene("Home"));
    Platform::Container& home =
        *game.host.GetEngine().Scenes().ScopeOf(*game.host.GetEngine().Scenes().GetScene("Home"));
    std::weak_ptr<IUserRepository> users = home.Resolve<IUserRepository>();
    ASSERT_EQ(users.lock(), game.App().Resolve<IUserRepository>()) << "a scene resolves the application's instances";

    // From here memory and disk disagree: the running game still has a user two steps on, while
    // the file is gone. Where the start button leads after the restart tells which of them was
    // used.
    std::filesystem::remove(game.inputs.application.dataDirectory / "storage.bin");
    game.App().Resolve<Presentation::IApplicationiWireFrame>()->Restart();
    ASSERT_TRUE(game.WaitForScene("Title"));
    // Home must be unloaded too, not just hidden behind the title.
    EXPECT_EQ(game.LoadedScenes(), (std::vector<std::string>{"Boot", "Title"}));
    EXPECT_TRUE(users.expired());
    game.host.Click("TitleCanvas/WrapContainer/TitleView/Start");
    EXPECT_TRUE(game.WaitForScene("Prologue")) << "the game started from the (now missing) file, not from memory";
}

TEST(ErrorHandling, ARestartWhileATransitionRunsAbortsItAndStillReachesTheTitle) {
    ShellGame game;
    ASSERT_TRUE(game.WaitForScene("Title"));
    game.host.Click("TitleCanvas/WrapContainer/TitleView/Start");
    game.host.Step(5);  // the fade to the prologue is under way
    // Guards the premise: if the fade had already ended after five frames, the restart would not
    // interrupt anything.
    ASSERT_TRUE(game.Transitioner().IsTransiting());
    game.App().Resolve<Presentation::IApplicationiWireFrame>()->Restart();
    ASSERT_TRUE(game.WaitForScene("Title"));
    EXPECT_EQ(game.report.completed, 2);
    // The prologue that was on its way in must not be left loaded beside the title.
    EXPECT_EQ(game.LoadedScenes(), (std::vector<std::string>{"Boot", "Title"}));
}

TEST(ErrorHandling, ASceneThatDoesNotExistEndsInTheErrorAlertAndItsOKRestarts) {
    ShellGame game;
    ASSERT_TRUE(game.WaitForScene("Title"));
    // No scene has this name, so the load fails in the middle of a transition rather than in the
    // caller.
    game.Transitioner().Transition<Presentation::FadeTransition>("Nowhere", false);
    ASSERT_TRUE(game.WaitForAlert());
    EXPECT_EQ(game.AlertText("Title"), "Error");
    game.ChooseOnAlert("OK");
    ASSERT_TRUE(game.WaitForScene("Title")) << "the restart aborts the transition left waiting for the load";
    EXPECT_EQ(game.report.completed, 2);
}

TEST(ErrorHandling, ADamagedSaveIsReportedAndKeptAsItIs) {
    ShellGame game;
    // Written before the first frame, so the game finds a file that exists but is no valid save.
    const auto save = game.scratch.Write("data/storage.bin", std::string(64, '\x5a'));
    const std::string before = Bytes(save);
    // The title still appears, because the save is opened by the start button and not during
    // start-up.
    ASSERT_TRUE(game.WaitForScene("Title"));
    game.host.Click("TitleCanvas/WrapContainer/TitleView/Start");
    ASSERT_TRUE(game.WaitForAlert());
    EXPECT_EQ(game.AlertText("Title"), "Your save cannot be opened");
    EXPECT_NE(game.AlertText("Message").find("storage.bin"), std::string::npos) << game.AlertText("Message");
    EXPECT_EQ(game.Transitioner().CurrentScene(), "Title") << "the flow stops where it was";

    game.ChooseOnAlert("OK");
    ASSERT_TRUE(game.WaitForScene("Title"));
    game.host.Click(
        "TitleCanvas/WrapContainer/TitleView/Start");  // and again: still refused, never replaced by a new save
    ASSERT_TRUE(game.WaitForAlert());
    // Compared after two attempts to open it, so neither the refusal nor the return to the title
    // may have written to the file.
    EXPECT_EQ(Bytes(save), before);
}

// Start-up that cannot finish still ends in the alert, and says why to the program running it.
TEST(ErrorHandling, MasterDataThatCannotBeLoadedStopsStartUpWithTheErrorAlert) {
    // Declared before the game, so the folder outlives the application that reads from it.
    Velmora::Testing::ScratchDirectory content;
    for (const auto& entry : std::filesystem::directory_iterator(Platform::ResourceFolder::DefaultRoot())) {
        // Everything but the master data is linked to the shipped resources. Masters becomes a
        // real folder here, so the broken file written below does not land in the shipped one.
        if (entry.path().filename() != "Masters") {
            std::filesystem::create_directory_symlink(entry.path(), content.Path() / entry.path().filename());
        }
    }
    content.Write("Masters/MstCharacters.json", "{ broken");
    content.Write("Masters/MstMusicStages.json", "[]");
    // Capturing starts before the game is made, so that messages from its start-up are included.
    Velmora::Testing::LogCapture log;
    ShellGame game([&](ShellInputs& inputs) { inputs.application.resources = content.Path(); });
    ASSERT_TRUE(game.WaitForAlert());
    EXPECT_EQ(game.AlertText("Title"), "Error");
    // The next line dereferences the failure, so it has to be present.
    ASSERT_TRUE(game.report.failure.has_value());
    EXPECT_NE(game.report.failure->find("MstCharacters"), std::string::npos) << *game.report.failure;
    EXPECT_EQ(game.report.completed, 0);
    EXPECT_EQ(game.Transitioner().CurrentScene(), "") << "the remaining steps did not run";
    EXPECT_GE(log.CountContaining("MstCharacters"), 1) << "the cause is logged";
}

}  // namespace
}  // namespace Velmora::AppMain
