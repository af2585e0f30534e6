// The side screens in the running game: the licences, the terms read again, the release notes,
// the tutorial and its film, the notice; and the prologue's back key.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Render/Text.h"
#include "Platform/Render/UIRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Timing/FrameScheduler.h"
#include "Platform/UI/Button.h"
#include "Platform/Video/VideoPlayer.h"
#include "UIKit/UICanvas.h"
#include "Velmora.AppMain/Shell/ShellGame.h"
#include "Velmora.Presentation/Info/InfoScreens.h"
#include "Velmora.Presentation/Info/LicenseViewController.h"
#include "Velmora.Presentation/Info/NotificationViewController.h"
#include "Velmora.Presentation/Info/ReleaseNoteViewController.h"
#include "Velmora.Presentation/Info/TermsViewController.h"
#include "Velmora.Presentation/Tutorial/TutorialViewController.h"

namespace Velmora::AppMain {
namespace {

namespace P = Velmora::Presentation;
using Testing::ShellGame;

// The shipped resources, inside the checkout (the test runner points here).
std::filesystem::path Resources() {
    // An unset variable comes back as null, which must not reach the path constructor. The
    // fallback is relative, so it holds only when the tests run from the folder that contains
    // resources.
    const char* resources = std::getenv("VELMORA_RESOURCES");
    return resources != nullptr ? std::filesystem::path(resources) : std::filesystem::path("resources");
}

// The game at its title, whose canvas the screens are shown on.
class InfoScreens : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests below can rely on the
    // title being up.
    void SetUp() override { ASSERT_TRUE(game.WaitForScene("Title")); }

    // Looks the canvas up by name on each call and dereferences it unchecked, so call it only
    // while the title scene is current.
    UIKit::UIViewController<>& Root() {
        return *game.host.Find("TitleCanvas")->GetComponent<UIKit::UICanvas>()->RootViewController();
    }
    // Shows a controller and returns it as the concrete type the test names. The frames stepped
    // here let the appearing finish, so callers can press buttons and read texts at once.
    template <class C>
    std::shared_ptr<C> Present(std::shared_ptr<UIKit::UIViewController<>> controller) {
        Root().PresentModally(controller, true);
        game.host.Step(ShellGame::kAlertAppearFrames);
        // To look at a screen: VELMORA_SCREEN_PICTURES=<folder> runs these tests with pictures.
        if (const char* folder = std::getenv("VELMORA_SCREEN_PICTURES")) {
            // With pictures switched on, each presented screen is ten frames further along when
            // the test body goes on. Keep that in mind when a test counts frames.
            game.host.Step(10);
            game.host.GetEngine().Renderer().SaveScreenshot(std::filesystem::path(folder) /
                                                            (controller->ShortTypeName() + ".png"));
        }
        // The cast gives null if the factory made another type, and the tests dereference the
        // result without asking.
        return std::dynamic_pointer_cast<C>(controller);
    }
    // The texts directly under a view's list, in order.
    static std::vector<std::string> TextsUnder(Platform::RectTransform* content) {
        std::vector<std::string> texts;
        for (Platform::GameObject* child : content->Owner().Children()) {
            // Hidden children are left out, and children without a text of their own are passed
            // over. Texts nested deeper are not looked for.
            if (!child->ActiveSelf()) continue;
            if (auto* text = child->GetComponent<Platform::Text>()) texts.push_back(text->GetText());
        }
        return texts;
    }

    ShellGame game;
};

TEST_F(InfoScreens, TheLicencesAreListedByNameEachHeadedByItsName) {
    auto screen = Present<P::LicenseViewController>(P::MakeLicenseViewController());
    const auto texts = TextsUnder(screen->ActualView()->content);
    std::vector<std::string> headings;
    for (const std::string& text : texts) {
        // The mark and its space take 4 bytes in UTF-8, so the newline's position less 4 is the
        // length of the name. For "■ fmt\n" the newline is at 7, and 3 bytes from offset 4 give
        // "fmt". Texts without the mark, such as the later parts of a long licence, add no
        // heading.
        if (text.starts_with("■ ")) headings.push_back(text.substr(std::string("■ ").size(), text.find('\n') - 4));
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Resources() / "Licenses"))
        files.push_back(entry.path().stem().string());
    // A directory is iterated in no particular order. The sort is by byte, so the screen must list
    // capitals before small letters: "SDL2" comes before "fmt".
    std::sort(files.begin(), files.end());
    EXPECT_EQ(headings, files);
    // Stops here when the list is empty, because front() below needs an element.
    ASSERT_FALSE(texts.empty());
    EXPECT_TRUE(texts.front().starts_with("■ Apache License 2.0\n\nApache License")) << texts.front().substr(0, 80);
    for (const std::string& text : texts) {
        EXPECT_LE(std::count(text.begin(), text.end(), '\n'), P::LicenseViewController::LinesPerText)
            << "no picture taller than its block";
    }
}

// Every third-party package the build finds has its licence on the screen.
TEST(Licences, EveryPackageTheBuildLinksHasItsLicence) {
    // Maps a package, spelled as the build script spells it, to the licence files it needs. An
    // empty list means nothing to show, whereas a package with no entry fails the test, so a new
    // dependency can't slip in unnoticed.
    const std::map<std::string, std::vector<std::string>> licenceOf = {
        {"SDL2", {"SDL2"}},
        {"SDL2_image", {"SDL2_image"}},
        {"SDL2_ttf", {"SDL2_ttf", "FreeType", "HarfBuzz"}},
        {"SNDFILE", {"libsndfile", "libogg", "libvorbis", "FLAC", "Opus", "mpg123", "LAME"}},
        {"FFMPEG", {"FFmpeg"}},
        {"OpenSSL", {"OpenSSL"}},
        {"nlohmann_json", {"nlohmann-json"}},
        {"glm", {"glm"}},
        {"fmt", {"fmt"}},
        {"spdlog", {"spdlog"}},
        {"CLI11", {"CLI11"}},
        {"FONTCONFIG", {"Fontconfig"}},
        // Test and benchmark tools ship with nothing.
        {"GTest", {}},
        {"benchmark", {}},
        {"PkgConfig", {}},
        {"Threads", {}},
        {"Python3", {}}};
    std::ifstream file((Resources() / "..") / "cmake" / "VelmoraDependencies.cmake");
    ASSERT_TRUE(file) << "the build's list of dependencies";
    // The empty braces stand for the end-of-stream iterator, so the whole script lands in one
    // string.
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    std::vector<std::string> packages;
    // This is a plain text search, not a CMake parser: a call is found only when spelled exactly
    // so, and one inside a comment counts too. For pkg_check_modules the first argument is the
    // variable prefix, hence keys such as SNDFILE.
    for (const std::string call : {"find_package(", "pkg_check_modules("}) {
        for (auto at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
            auto begin = text.find_first_not_of(" \t\n", at + call.size());
            // The name ends at white space or the closing bracket. In "find_package(SDL2
            // REQUIRED)" it begins at 13 and ends at 17, which gives "SDL2".
            auto end = text.find_first_of(" \t\n)", begin);
            packages.push_back(text.substr(begin, end - begin));
        }
    }
    int found = 0;
    for (const std::string& name : packages) {
        ++found;
        const auto known = licenceOf.find(name);
        // Must be fatal, since the loop below reads through this iterator.
        ASSERT_NE(known, licenceOf.end()) << name << " is linked: put its licence in resources/Licenses "
                                          << "(tools/collect-licenses) and name it here";
        for (const std::string& licence : known->second) {
            EXPECT_TRUE(std::filesystem::exists(Resources() / "Licenses" / (licence + ".txt")))
                << name << ": " << licence;
        }
    }
    // Guards against a search that finds nothing, with which the loop above would pass without
    // checking a package.
    EXPECT_GT(found, 5);
    // The fonts are not among the packages looked up above, so they are named by hand.
    for (const char* font : {"DejaVu fonts", "Noto Sans CJK"}) {
        EXPECT_TRUE(std::filesystem::exists(Resources() / "Licenses" / (std::string(font) + ".txt")));
    }
}

TEST_F(InfoScreens, TheTermsReadAgainAreBlocksOfThirtyLinesClosedByOK) {
    auto screen = Present<P::TermsViewController>(P::MakeTermsOfUseViewController());
    const auto blocks = TextsUnder(screen->ActualView()->contents);
    std::ifstream file(Resources() / "Terms/English/TermsOfUse.txt");
    const std::string terms((std::istreambuf_iterator<char>(file)), {});
    std::string joined;
    // Puts back the newline that was dropped between two blocks, but adds none after the last one.
    for (std::size_t i = 0; i < blocks.size(); ++i) joined += blocks[i] + (i + 1 < blocks.size() ? "\n" : "");
    EXPECT_EQ(joined, terms + "\n") << "every line once, in order";
    // The file has one line more than it has newlines. The division rounds down and one block is
    // added, so 65 lines make 3 blocks, and 60 lines make 3 as well, the last one empty.
    EXPECT_EQ(blocks.size(), (static_cast<std::size_t>(std::count(terms.begin(), terms.end(), '\n')) + 1) / 30 + 1);

    const std::string actions = std::string(ShellGame::kTermsActions);
    EXPECT_EQ(game.host.TextOf(actions + "Action0"), "OK");
    // With no second action there is nothing to decline.
    EXPECT_EQ(game.host.Find(actions + "Action1"), nullptr);
    game.host.Click(actions + "Action0");
    game.host.Step(ShellGame::kAlertAppearFrames);
    // The test's own pointer keeps the controller alive after it is dismissed, so it can still be
    // asked.
    EXPECT_FALSE(screen->IsViewLoaded());
    EXPECT_EQ(game.Transitioner().CurrentScene(), "Title");
}

class RecordingReleaseNotes : public P::IReleaseNoteViewDelegate {
public:
    void OnDidLoadReleaseNote(P::ReleaseNoteViewController& controller) override {
        ++loads;
        // Handed over oldest first and with stray white space, so that the test can tell the
        // screen's ordering and trimming from a plain copy.
        controller.SetReleaseNotes({{"1.0.0", "First release.\n"}, {"1.1.0", "  Slides glide.  "}});
    }
    int loads = 0;
};

TEST_F(InfoScreens, ReleaseNotesAreHandedOverOnceAndListedNewestFirst) {
    RecordingReleaseNotes notes;
    auto screen = Present<P::ReleaseNoteViewController>(P::MakeReleaseNoteViewController(&notes));
    EXPECT_EQ(notes.loads, 1);
    std::vector<std::pair<std::string, std::string>> shown;
    for (Platform::GameObject* child : screen->ActualView()->content->Owner().Children()) {
        auto* element = child->GetComponent<P::ReleaseNoteElement>();
        // Children that are hidden or are not release notes are skipped, so the comparison sees
        // just the entries on show.
        if (element != nullptr && child->ActiveSelf())
            shown.emplace_back(element->title->GetText(), element->body->GetText());
    }
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{"1.1.0", "Slides glide."},
                                                                       {"1.0.0", "First release."}}));
    // Drops the view and builds it anew on the same controller. The unchanged count shows that the
    // notes are asked for once per controller, not once per view.
    screen->UnloadView();
    screen->LoadViewIfNeeded();
    EXPECT_EQ(notes.loads, 1) << "a view loaded again is not filled again";
}

class RecordingTutorialEnd : public P::ITutorialViewDelegate {
public:
    void OnTutorialEnd() override { ++ends; }
    int ends = 0;
};

TEST_F(InfoScreens, TheTutorialPagesOnAndItsButtonsFollowThePage) {
    RecordingTutorialEnd end;
    auto screen = Present<P::TutorialViewController>(P::MakeTutorialViewController(&end));
    P::TutorialView& view = *screen->ActualView();
    // Fatal, because the loop below indexes four pages. Page index 0 holds TutorialContent001,
    // index 3 holds TutorialContent004.
    ASSERT_EQ(screen->ViewControllers().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(screen->ViewControllers()[i]->View()->Owner().Find("TutorialContent00" + std::to_string(i + 1)),
                  nullptr);
    }
    // One press and what must hold after it: the page index and whether each button can be
    // pressed.
    struct Step {
        void (P::TutorialViewController::*press)();
        int page;
        bool prev;
        bool next;
    };
    EXPECT_FALSE(view.prevButton->Interactable());
    EXPECT_TRUE(view.nextButton->Interactable());
    // The rows build on each other, so their order matters. They call the handlers directly, past
    // the disabled buttons: OnPrev on page 0 stays at 0, and OnNext on page 3 stays at 3.
    const std::vector<Step> steps = {
        {&P::TutorialViewController::OnPrev, 0, false, true}, {&P::TutorialViewController::OnNext, 1, true, true},
        {&P::TutorialViewController::OnNext, 2, true, true},  {&P::TutorialViewController::OnNext, 3, true, false},
        {&P::TutorialViewController::OnNext, 3, true, false}, {&P::TutorialViewController::OnPrev, 2, true, true}};
    for (const Step& step : steps) {
        ((*screen).*step.press)();
        EXPECT_EQ(view.pageView->CurrentPageIndex(), step.page);
        EXPECT_EQ(view.prevButton->Interactable(), step.prev) << step.page;
        EXPECT_EQ(view.nextButton->Interactable(), step.next) << step.page;
    }
    screen->OnClose();
    // The delegate hears of the end only once the closing has run its frames, not from within
    // OnClose.
    EXPECT_EQ(end.ends, 0) << "after it has gone";
    game.host.Step(ShellGame::kAlertAppearFrames);
    EXPECT_EQ(end.ends, 1);
}

TEST_F(InfoScreens, TheTutorialFilmPlaysSilentlyAndItsLoadingSignGoes) {
    auto screen = Present<P::TutorialViewController>(P::MakeTutorialViewController());
    Platform::GameObject& page = screen->ViewControllers()[0]->View()->Owner();
    Platform::GameObject* film = page.Find("TutorialContent001/Picture/Frame/Film");
    Platform::GameObject* loading = page.Find("TutorialContent001/Picture/Frame/Loading");
    ASSERT_NE(film, nullptr);
    // The film needs some frames before it has a picture, so the player is examined only after the
    // loading sign has gone, with a limit of 120 on the wait.
    ASSERT_TRUE(game.StepUntil([&] { return !loading->ActiveSelf(); }, 120)) << "the first picture is up";
    auto* player = film->GetComponent<Platform::VideoPlayer>();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Path(), "TutorialVideo/Basics.mkv");
    EXPECT_FALSE(player->audioEnabled);
}

TEST_F(InfoScreens, TheNoticeShowsItsPickedMessageAndLeavesASecondAfterAppearing) {
    // Built directly rather than through a factory so that the test can supply the picker.
    // Returning count - 1 always takes the last message, which makes the text below predictable.
    auto notice = std::make_shared<P::NotificationViewController>(*game.App().Resolve<Platform::FrameScheduler>(),
                                                                  [](int count) { return count - 1; });
    Root().PresentModally(notice, true);
    // Two frames are enough for the text to be set, well before the stay is over. The later checks
    // bracket that stay: still loaded after the appearing frames, gone 90 frames after that.
    game.host.Step(2);
    EXPECT_EQ(notice->ActualView()->text->GetText(), "コンボ継続でライフ回復 Lv3");
    game.host.Step(ShellGame::kAlertAppearFrames);
    EXPECT_TRUE(notice->IsViewLoaded());
    game.host.Step(90);
    EXPECT_FALSE(notice->IsViewLoaded());
}

// The prologue's back key: nothing while the terms appear, a decline once they are shown, and
// on the attention notice the same as its OK.
TEST(PrologueBackKey, FollowsTheScreenThatIsUp) {
    ShellGame game;
    ASSERT_TRUE(game.WaitForScene("Title"));
    game.host.Click("TitleCanvas/WrapContainer/TitleView/Start");
    ASSERT_TRUE(game.WaitForScene("Prologue"));
    game.Back();  // the terms are still appearing
    // If the early key had been taken as a decline, these frames would have given it time to leave
    // the prologue.
    game.host.Step(ShellGame::kAlertAppearFrames);
    EXPECT_EQ(game.Transitioner().CurrentScene(), "Prologue");
    EXPECT_EQ(game.report.completed, 1);
    // The same key as before, but now the terms have finished appearing, so it counts.
    game.Back();
    ASSERT_TRUE(game.WaitForScene("Title"));
    EXPECT_EQ(game.report.completed, 2) << "declined: the game started again";

    game.host.Click("TitleCanvas/WrapContainer/TitleView/Start");
    ASSERT_TRUE(game.WaitForScene("Prologue"));
    game.AnswerTerms(true);
    ASSERT_TRUE(game.WaitForAlert());
    // The notice gets its appearing frames too before the key is pressed, as the terms did.
    game.host.Step(ShellGame::kAlertAppearFrames);
    game.Back();
    EXPECT_TRUE(game.Alerts().empty());
    game.SkipPrologue();
    // Getting this far shows that the back key on the notice let the prologue carry on, where on
    // the terms it led back to the title.
    ASSERT_TRUE(game.WaitForScene("FirstCharacterSelect"));
}

}  // namespace
}  // namespace Velmora::AppMain
