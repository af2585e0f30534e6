/*
 * Tests how scene changes are kept from overlapping, first with transitions completed by hand and
 * then with the real fade on a stepped frame loop. The fixture binds a factory that makes held
 * transitions, so a test decides when each one completes and can look at the moments in between.
 * The fade tests run the shell game and follow clicks, the back key, the cover and the loaded
 * scenes from the title to the prologue.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Scene/Scene.h"
#include "Velmora.AppMain/Scenes/TitleSceneDelegate.h"
#include "Velmora.AppMain/Shell/ShellGame.h"
#include "Velmora.Presentation/Transitions/FadeTransition.h"

namespace Velmora::AppMain {
namespace {

namespace P = Velmora::Presentation;

// A transition that waits for the test to complete it.
struct HeldTransition final : P::ISceneTransition {
    void Transite(const std::string& from, const std::string& to, P::SceneCompletion completion) override {
        this->from = from;
        this->to = to;
        this->completion = std::move(completion);
    }
    // Leaves the completion in place, which lets a test call it after the abort.
    void Abort() override { aborted = true; }
    std::string from, to;
    P::SceneCompletion completion;
    bool aborted = false;
};

class Transitioner : public testing::Test {
protected:
    Transitioner() {
        // Each transition that starts asks the factory for a new object, so the size of made
        // counts the started ones and a dropped request adds nothing. The objects stay owned by
        // made; the transitioner gets plain pointers.
        application
            .BindInstance(std::make_shared<P::SceneTransitionFactory<P::FadeTransition>>([this] {
                made.push_back(std::make_unique<HeldTransition>());
                return made.back().get();
            }))
            .AsSelf();
    }
    int Completions() const { return completions; }
    void Go(const std::string& to, bool force) {
        transitioner.Transition<P::FadeTransition>(to, force, [this](Platform::Scene*) { ++completions; });
    }

    Platform::Container application;
    // Takes the container while it is still empty: members are initialized before the constructor
    // body adds the binding.
    P::SceneTransitioner transitioner{application};
    std::vector<std::unique_ptr<HeldTransition>> made;
    int completions = 0;
};

TEST_F(Transitioner, ARequestWhileOneRunsIsDroppedUnlessForced) {
    Go("Title", false);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->from, "") << "nothing is shown before the first transition";

    Go("Home", false);  // a double tap
    EXPECT_EQ(made.size(), 1u);

    Platform::Scene title("Title");
    // The name of the scene passed here becomes the current one, and the next transition gets it
    // as its source.
    made[0]->completion(&title);
    EXPECT_EQ(Completions(), 1);
    EXPECT_EQ(transitioner.CurrentScene(), "Title");
    EXPECT_FALSE(transitioner.IsTransiting());

    Go("Prologue", false);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->from, "Title");

    // A forced one (the restart) aborts the running one and starts at once.
    Go("", true);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_TRUE(made[1]->aborted);
    // Still Title, because the aborted move to Prologue never became the current scene.
    EXPECT_EQ(made[2]->from, "Title");

    Platform::Scene prologue("Prologue");
    made[1]->completion(&prologue);  // too late: it was aborted
    EXPECT_EQ(Completions(), 1);
    EXPECT_TRUE(transitioner.IsTransiting());
    // A null scene is a valid end: the request counts as completed and the current scene's name
    // becomes empty.
    made[2]->completion(nullptr);
    EXPECT_EQ(Completions(), 2);
    EXPECT_EQ(transitioner.CurrentScene(), "");
}

// The real fade on the frame loop.
TEST(FadeTransition, TheFirstCoversAtOnceAndTheSceneIsToldOnlyWhenFullyShown) {
    Testing::ShellGame game;
    auto& scenes = game.host.GetEngine().Scenes();
    ASSERT_TRUE(game.StepUntil([&] { return scenes.GetScene("Title") != nullptr; }));
    auto* fade = game.host.Get("FadeTransition").GetComponent<P::FadeTransition>();
    ASSERT_NE(fade, nullptr);
    EXPECT_GT(fade->CutoutRange(), 0.9F) << "no scene to leave: covered from the start";
    auto* title = game.host.Get("TitleCanvas").GetComponent<TitleSceneDelegate>();
    EXPECT_FALSE(title->UserInteraction());
    game.Back();
    EXPECT_TRUE(game.Alerts().empty()) << "the back key waits until the scene is entered";

    ASSERT_TRUE(game.WaitForScene("Title"));
    EXPECT_TRUE(title->UserInteraction());
    EXPECT_EQ(game.host.Find("FadeTransition"), nullptr) << "the transition object went when done";

    game.host.Click("TitleCanvas/WrapContainer/TitleView/Start");
    EXPECT_FALSE(title->UserInteraction()) << "told before anything moves";
    // At 60 frames a second the cover takes 18 frames, so 9 reach its middle. The wide bounds
    // below do not depend on the exact frame.
    game.host.Step(9);  // half of the 0.3 s cover
    // Looked up again, because the first fade's object is gone and the old pointer is no longer
    // valid.
    fade = game.host.Get("FadeTransition").GetComponent<P::FadeTransition>();
    EXPECT_GT(fade->CutoutRange(), 0.2F);
    EXPECT_LT(fade->CutoutRange(), 0.8F);
    game.Back();
    EXPECT_TRUE(game.Alerts().empty());
    ASSERT_TRUE(game.WaitForScene("Prologue"));
    EXPECT_EQ(game.LoadedScenes(), (std::vector<std::string>{"Boot", "Prologue"}));
}

TEST(FadeTransition, ADoubleTapOnStartChangesTheSceneOnce) {
    Testing::ShellGame game;
    ASSERT_TRUE(game.WaitForScene("Title"));
    game.host.Click("TitleCanvas/WrapContainer/TitleView/Start");
    game.host.Click("TitleCanvas/WrapContainer/TitleView/Start");
    ASSERT_TRUE(game.WaitForScene("Prologue"));
    // Another second of frames, in which a second transition would show if the second click had
    // started one.
    game.host.Step(60);
    EXPECT_EQ(game.Transitioner().CurrentScene(), "Prologue");
    EXPECT_EQ(game.LoadedScenes(), (std::vector<std::string>{"Boot", "Prologue"}));
}

}  // namespace
}  // namespace Velmora::AppMain
