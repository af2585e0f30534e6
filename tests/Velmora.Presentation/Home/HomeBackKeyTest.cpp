// The home scene's back key: nothing before the root is shown, the unit-complete screen first
// while it is up, then the top modal window, then the screen stack, then the quit question.
#include <functional>

#include "Platform/Inject/Container.h"
#include "UIKit/NotImplementedError.h"
#include "UIKit/StackViewController.h"
#include "UIKit/Support/UIKitHarness.h"
#include "Velmora.Presentation/Scenes/HomeSceneWireFrame.h"
#include "support/LogCapture.h"

namespace Velmora::Presentation {
namespace {

// Stands in for the application so a test can read what the wire frame asked of it: Exit only adds
// to a count, and a confirm alert is stored, not shown. The other calls do nothing.
struct FakeApplication final : IApplicationiWireFrame {
    void Restart() override {}
    void TransiteToTitle() override {}
    void ShowSystemAlert(const std::string&, const std::string&, std::function<void()>, bool) override {}
    void ShowSystemAlertConfirm(const std::string& title, const std::string&, std::function<void()> onOK) override {
        confirms.push_back(title);
        // Kept without being run, so the test itself plays the press of OK; a later alert replaces
        // the callback but adds to the titles.
        confirmed = std::move(onOK);
    }
    void ShowStackTrace(const std::string&, const std::string&, std::function<void()>) override {}
    void ShowAttention(std::function<void()>) override {}
    void Exit() override { ++exits; }
    void LaunchQuillmoor() override {}

    int exits = 0;
    std::vector<std::string> confirms;
    std::function<void()> confirmed;
};

struct FakeSound final : ISEPlayable {
    void PlayStart() override {}
    // The one cue that is counted, which lets a test tell an answered key from an ignored one.
    void PlayTap() override { ++taps; }
    void PlaySE(SystemCue) override {}
    void PreviewTap() override {}
    int taps = 0;
};

// Builds the wire frame over the fakes, with factories for four screens. Nothing is shown until a
// test calls ShowRoot.
class HomeBack : public UIKitTests::UIKitTest {
protected:
    HomeBack() {
        HomeSceneWireFrame::Collaborators c;
        c.applicationWireFrame = application;
        // Reads canvas_ when called, not when the fixture is built.
        c.canvas = [this] { return canvas_; };
        c.context = &scope;
        c.se = sound;
        c.stackTemplate = "PlainView";
        c.screens.musicSelect = [this](Platform::Container&) { return Make("MusicSelect"); };
        c.screens.preferences = [this](Platform::Container&) { return Make("Preferences"); };
        // Stores the controller as well as returning it, so a test can still inspect it after it
        // closes; the pointer stays null if the screen is never opened.
        c.screens.termsOfUse = [this](Platform::Container&) { return terms = Make("Terms"); };
        c.screens.unitComplete = [this](Platform::Container&) { return complete = Make("UnitComplete"); };
        wireFrame = std::make_shared<HomeSceneWireFrame>(std::move(c));
    }
    // Runs before the members are destroyed, while the scope and both fakes still exist.
    ~HomeBack() override { wireFrame->Dispose(); }

    // Counts the root's own screen too, so 1 means nothing is pushed. Call it only after ShowRoot.
    std::size_t Depth() const { return wireFrame->RootViewController()->ViewControllers().size(); }

    // The wire frame holds its address; declared before wireFrame, it is destroyed after it.
    Platform::Container scope;
    std::shared_ptr<FakeApplication> application = std::make_shared<FakeApplication>();
    std::shared_ptr<FakeSound> sound = std::make_shared<FakeSound>();
    std::shared_ptr<HomeSceneWireFrame> wireFrame;
    std::shared_ptr<UIKitTests::RecordingController> terms;
    std::shared_ptr<UIKitTests::RecordingController> complete;
};

TEST_F(HomeBack, BeforeTheRootIsShownTheKeyDoesNothing) {
    wireFrame->Back();
    EXPECT_EQ(application->exits, 0);
    EXPECT_EQ(sound->taps, 0);
}

struct BackCase {
    // Also becomes the test's name suffix, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    std::function<void(HomeSceneWireFrame&)> open;
    int exits;
    std::size_t depthAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BackCase.
void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.name;
}

class HomeBackCases : public HomeBack, public ::testing::WithParamInterface<BackCase> {};

// The host is stepped after each action so that one transition is done before the next begins.
TEST_P(HomeBackCases, OneKeyPress) {
    wireFrame->ShowRoot();
    host_.Step(6);
    GetParam().open(*wireFrame);
    host_.Step(6);
    wireFrame->Back();
    host_.Step(6);
    EXPECT_EQ(application->exits, GetParam().exits);
    EXPECT_EQ(Depth(), GetParam().depthAfter);
    EXPECT_EQ(sound->taps, 1) << "every answered back key clicks";
    // Null in the rows that never open the terms, which skip this check.
    if (terms) {
        EXPECT_FALSE(terms->IsViewLoaded()) << "the terms were closed";
    }
    if (complete) {
        EXPECT_FALSE(wireFrame->HasUnitComplete());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HomeBackCases,
                         ::testing::Values(BackCase{"AtTheMusicSelectItAsksToQuit", [](HomeSceneWireFrame&) {}, 1, 1},
                                           BackCase{"WithThePreferencesPushedItPopsBack",
                                                    [](HomeSceneWireFrame& w) { w.ShowPreferences(); }, 0, 1},
                                           BackCase{"WithTheTermsOpenItClosesThem",
                                                    [](HomeSceneWireFrame& w) { w.ShowTermsOfUse(); }, 0, 1},
                                           BackCase{"WithTheUnitCompleteUpItClosesThatFirst",
                                                    [](HomeSceneWireFrame& w) {
                                                        // Pushed first to make the depth 2: a key that
                                                        // reached the stack would leave 1, so the expected 2
                                                        // shows that only the unit-complete screen closed.
                                                        w.ShowPreferences();
                                                        w.ShowUnitComplete();
                                                    },
                                                    0, 2}),
                         [](const ::testing::TestParamInfo<BackCase>& row) { return std::string(row.param.name); });

TEST_F(HomeBack, AfterTheUnitCompleteClosedItselfTheKeyGoesOnAsUsual) {
    wireFrame->ShowRoot();
    wireFrame->ShowPreferences();
    wireFrame->ShowUnitComplete();
    host_.Step(6);
    // Closed through the controller, not the wire frame; if the wire frame still counted it as up,
    // the key would be spent on it and the depth would stay 2.
    complete->Dismiss(false);
    host_.Step(2);
    wireFrame->Back();
    host_.Step(6);
    EXPECT_EQ(Depth(), 1u) << "the stack popped, as with nothing above it";
    EXPECT_FALSE(wireFrame->HasUnitComplete());
}

TEST_F(HomeBack, BackToRootPopsEveryScreenAndAScreenNotBuiltSaysSo) {
    wireFrame->ShowRoot();
    wireFrame->ShowPreferences();
    // A second push of the same screen makes the depth 3, so a single pop would leave 2 and fail
    // the check for 1.
    wireFrame->ShowPreferences();
    host_.Step(6);
    ASSERT_EQ(Depth(), 3u);
    wireFrame->BackToRoot();
    host_.Step(6);
    EXPECT_EQ(Depth(), 1u);

    // Starts after the pushes, so only the next call's exceptions are counted.
    Testing::LogCapture log;
    wireFrame->ShowCharacterSelect();
    EXPECT_EQ(log.Count(Foundation::LogType::Exception), 1) << "the error handler shows \"Coming Soon!\"";
    EXPECT_EQ(Depth(), 1u);
}

TEST_F(HomeBack, TheLanguageAlertRunsItsActionOnOK) {
    bool changed = false;
    wireFrame->ShowLanguageChangeAlert([&] { changed = true; });
    // Stops the test here if no alert came, since calling an empty std::function throws.
    ASSERT_EQ(application->confirms.size(), 1u);
    application->confirmed();
    EXPECT_TRUE(changed);
}

}  // namespace
}  // namespace Velmora::Presentation
