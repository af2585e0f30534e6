/*
 * Drives the result scene with taps, keys and button clicks, and compares what it shows and stores
 * with the results the plays returned. Each test builds its own ResultScene, plays first, and only
 * then opens the scene, so the unlocks are already earned when the screen comes in. After that,
 * input order carries the test: one tap ends the running sequence, and further taps walk through
 * the notices, with Settle between them because a notice takes no input while it is still coming
 * in. The helpers at the top supply the common two-unlock setup and read text relative to the
 * result view.
 */
#include <filesystem>
#include <string>

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "Velmora.AppMain/PlayResult/ResultScene.h"
#include "Velmora.Domain/Repositories/IUserRepository.h"
#include "Velmora.Domain/UseCases/PlaySession/IPlaySessionRepository.h"
#include "Velmora.Presentation/PlayResult/AnimatableNumberText.h"
#include "Velmora.Presentation/PlayResult/ScoreFormat.h"

// The result scene over a save that the real use cases played and rewarded: the sequence, a
// skip from every phase, the notices one tap at a time, the character change, the unit
// completion, retry and home.
namespace Velmora::AppMain::Testing {
namespace {

using Phase = Presentation::PlayResultViewController::Phase;
using Presentation::PlayResultText::ScoreFormat;

// Ends in a slash so that paths relative to the view can be appended. It is a plain char pointer,
// so joining it to a literal needs a std::string on one side.
constexpr const char* kView = "PlayResultCanvas/WrapContainer/PlayResultView/";

// Sena clears stage 1 Wizard, then Normal: the second clear brings her to 8 experience (her
// Festival variant) and the player to 8 stars (stage 2 needs 6).
std::shared_ptr<const IPlaySessionResult> PlayToTwoUnlocks(ResultScene& s) {
    // Selected before either play, so that both clears count for Sena. Each S is worth 4
    // experience: 0 + 4 + 4 = 8, just what the Festival variant costs. With one play fewer,
    // neither the 8 experience nor the 6 stars would be reached.
    s.SelectCharacter(ResultScene::kSena);
    s.Play(ResultScene::kStage1Wizard);
    // The caller gets the second play's result, whose previous values already include the first
    // clear: 4 stars and 4 experience before, 8 of each after.
    return s.Play(ResultScene::kStage1Normal);
}

std::string Shown(ResultScene& s, const std::string& path) {
    return s.game.host.TextOf(kView + path);
}

struct SkipCase {
    const char* name;
    Phase phase;  // the tap comes as soon as the screen is in it
    int key;      // 0: a tap on the screen
};

class ResultSkip : public testing::TestWithParam<SkipCase> {};

TEST_P(ResultSkip, ATapInAnyPhaseShowsTheEndStateAndWaitsForTheNotices) {
    ResultScene s;
    const auto result = PlayToTwoUnlocks(s);
    ASSERT_TRUE(s.OpenResult());
    // Stops at the first frame in the wanted phase; the two further frames and the second check
    // prove that the input really lands inside that phase and not in the one after it.
    ASSERT_TRUE(s.StepUntil([&] { return s.Result().CurrentPhase() == GetParam().phase; }));
    s.Step(2);
    ASSERT_EQ(s.Result().CurrentPhase(), GetParam().phase) << "the phase is too short to tap in";
    if (GetParam().key != 0) {
        s.game.host.KeyPress(GetParam().key);
        s.Step();
    } else {
        s.Tap();
    }

    // The expected texts are computed from the play's own result. Stars grow only by ranks not
    // reached before on this variant: 4 + max(4 - 0, 0) = 8, and the max keeps a worse replay from
    // taking stars away. Experience adds the whole rank every time: 4 + 4 = 8.
    const int rank = static_cast<int>(result->ScoreRank());
    EXPECT_EQ(s.Result().CurrentPhase(), Phase::Ended);
    EXPECT_EQ(Shown(s, "Body/LeftPanel/Content/ScoreCard/Value"), ScoreFormat(result->Score()));
    EXPECT_EQ(Shown(s, "Body/RightPanel/Content/Counts/Perfect/Value"), ScoreFormat(result->PerfectCount()));
    EXPECT_EQ(Shown(s, "Body/RightPanel/Content/Counts/MaxCombo/Value"), ScoreFormat(result->MaxComboCount()));
    EXPECT_EQ(Shown(s, "Body/RightPanel/Content/Stars/Value"),
              std::to_string(result->UserPreviousExp() + std::max(rank - result->PreviousRank(), 0)));
    EXPECT_EQ(Shown(s, "Body/RightPanel/Content/UnitExp/Value"), std::to_string(result->CharacterPreviousExp() + rank));
    EXPECT_EQ(Shown(s, "Body/LeftPanel/Content/Disc/Letter"), "S");
    // With S as rank 4, ranks 1 to 4 must be lit and rank 5 must stay dark.
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(s.Result().RankShown(k), k <= rank) << "rank " << k;
    // Something was unlocked: the buttons wait, and the screen says a tap goes on.
    EXPECT_FALSE(s.Result().ButtonsShown());
    EXPECT_TRUE(s.View().nextIconObject->ActiveSelf());
    s.Step(120);
    EXPECT_EQ(s.Result().CurrentPhase(), Phase::Ended) << "nothing of the sequence may come after the skip";
    EXPECT_EQ(s.Notice(), "");
}

// The last argument turns each row's name into the test's suffix, so names must be unique and made
// of letters and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Phases, ResultSkip,
                         testing::Values(SkipCase{"ComingIn", Phase::Starting, 0},
                                         SkipCase{"ScoreCounting", Phase::Counting, 0},
                                         SkipCase{"StarsGrowing", Phase::Stars, 0},
                                         SkipCase{"ExperienceGrowing", Phase::CharacterExp, 0},
                                         SkipCase{"SpaceWhileCounting", Phase::Counting, SDLK_SPACE},
                                         SkipCase{"EnterWhileStarsGrow", Phase::Stars, SDLK_RETURN}),
                         [](const testing::TestParamInfo<SkipCase>& row) { return std::string(row.param.name); });

TEST(ResultScene, UntouchedTheSequenceStepsTheStarsByTheRanksGainedAndTheExperienceByTheRank) {
    ResultScene s;
    const auto result = PlayToTwoUnlocks(s);
    ASSERT_EQ(result->ScoreRank(), ScoreRank::S);
    ASSERT_EQ(result->PreviousRank(), 0);
    ASSERT_TRUE(s.OpenResult());
    // Both lists start with the text shown before the sequence moves, and the loop appends only
    // changes. A step that is skipped, repeated out of order or overshot therefore makes the final
    // comparison fail.
    std::vector<std::string> stars{Shown(s, "Body/RightPanel/Content/Stars/Value")};
    std::vector<std::string> experience{Shown(s, "Body/RightPanel/Content/UnitExp/Value")};
    int lastScore = 0;
    const bool ended = s.StepUntil(
        [&] {
            const auto star = Shown(s, "Body/RightPanel/Content/Stars/Value");
            const auto exp = Shown(s, "Body/RightPanel/Content/UnitExp/Value");
            if (star != stars.back()) stars.push_back(star);
            if (exp != experience.back()) experience.push_back(exp);
            const int score = s.View().scoreValueText->Current();
            EXPECT_GE(score, lastScore) << "the count never goes back";
            EXPECT_LE(score, result->Score()) << "nor past the score";
            lastScore = score;
            // Checked after the texts are recorded, so the values of the ending frame are in the
            // lists too.
            return s.Result().CurrentPhase() == Phase::Ended;
        },
        900);
    ASSERT_TRUE(ended);
    // 4 stars before; C, B, A, S are new: one star each. The experience shows the previous
    // experience plus each reached rank in turn, ending at the previous plus S (4).
    EXPECT_EQ(stars, (std::vector<std::string>{"4", "5", "6", "7", "8"}));
    EXPECT_EQ(experience, (std::vector<std::string>{"4", "5", "6", "7", "8"}));
}

TEST(ResultScene, NoticesComeOneTapAtATimeAndTheAcceptedCharacterBecomesTheSelectedOne) {
    ResultScene s;
    PlayToTwoUnlocks(s);
    ASSERT_TRUE(s.OpenResult());
    ASSERT_TRUE(s.WaitForSequence());
    s.Tap();  // the sequence's end
    ASSERT_EQ(s.Result().CurrentPhase(), Phase::Ended);

    // The first tap only ended the sequence; this second one brings up the first notice.
    s.Tap();
    EXPECT_EQ(s.Notice(), "PlayResultCharacterUnlockView");
    s.Settle();
    EXPECT_EQ(s.NoticeText("Card/Info/Name"), "Sena (Festival)");
    s.game.host.SaveScreenshot(std::filesystem::temp_directory_path() / "velmora_result_character_unlock.png");
    // A tap on the character notice does not go straight on: it raises the alert asking whether to
    // switch, and the next notice waits for the answer.
    s.Tap();
    ASSERT_TRUE(s.game.WaitForAlert());
    EXPECT_EQ(s.game.AlertText("Title"), "New Character");
    s.game.ChooseOnAlert("OK");
    EXPECT_EQ(s.game.App().Resolve<IUserRepository>()->GetCurrentUser()->SelectedCharacterVariantId(),
              ResultScene::kSenaFestival);

    EXPECT_EQ(s.Notice(), "PlayResultStageUnlockView");
    s.Settle();
    EXPECT_EQ(s.NoticeText("Card/Info/Name"), "Clockwork Meteor");
    EXPECT_EQ(s.NoticeText("Card/Info/Number"), "Stage 2");
    EXPECT_FALSE(s.Result().ButtonsShown());
    // Return closes a notice just as a tap does. This was the last one, so the phase moves on to
    // AllDispatched and the buttons appear.
    s.game.host.KeyPress(SDLK_RETURN);
    s.Step(30);
    EXPECT_EQ(s.Notice(), "");
    EXPECT_EQ(s.Result().CurrentPhase(), Phase::AllDispatched);
    EXPECT_TRUE(s.Result().ButtonsShown());

    s.Step(30);
    s.game.host.Click(std::string(kView) + "Footer/Buttons/Home");
    EXPECT_TRUE(s.game.WaitForScene("Home"));
}

// Cancel refuses only the switch: the selection stays as the setup left it, and the stage notice
// follows all the same.
TEST(ResultScene, DecliningTheCharacterKeepsTheSelectedOne) {
    ResultScene s;
    PlayToTwoUnlocks(s);
    ASSERT_TRUE(s.OpenResult());
    ASSERT_TRUE(s.WaitForSequence());
    s.Tap();
    s.Tap();
    s.Settle();
    s.Tap();
    ASSERT_TRUE(s.game.WaitForAlert());
    s.game.ChooseOnAlert("Cancel");
    EXPECT_EQ(s.game.App().Resolve<IUserRepository>()->GetCurrentUser()->SelectedCharacterVariantId(),
              ResultScene::kSena);
    EXPECT_EQ(s.Notice(), "PlayResultStageUnlockView");
}

TEST(ResultScene, CompletingTheUnitShowsItsScreenLastAndStoresTheCompletionInTheSave) {
    ResultScene s;
    // Must run before the plays: it leaves the Festival variant as the only one missing, so the
    // unlock earned by the second clear completes the unit. Declining the switch later does not
    // undo that ownership.
    s.OwnAllVariantsBut(ResultScene::kSenaFestival);
    PlayToTwoUnlocks(s);
    ASSERT_TRUE(s.OpenResult());
    ASSERT_TRUE(s.WaitForSequence());
    s.Tap();
    s.Tap();
    s.Settle();
    s.Tap();
    ASSERT_TRUE(s.game.WaitForAlert());
    s.game.ChooseOnAlert("Cancel");
    s.Settle();
    s.Tap();
    EXPECT_EQ(s.Notice(), "PlayResultUnitCompleteView");
    // Showing the screen stores nothing yet; the completion reaches the save only with the tap
    // that closes it, which the last check confirms.
    EXPECT_FALSE(SaveOnDisk(s.game.inputs.application).CurrentUser().UnitCompleted());
    s.Settle();
    s.game.host.SaveScreenshot(std::filesystem::temp_directory_path() / "velmora_result_unit_complete.png");
    s.Tap();
    s.Step(30);
    EXPECT_EQ(s.Notice(), "");
    EXPECT_TRUE(s.Result().ButtonsShown());
    EXPECT_TRUE(SaveOnDisk(s.game.inputs.application).CurrentUser().UnitCompleted());
}

TEST(ResultScene, WithoutUnlocksTheButtonsComeByThemselvesAndRetryStartsTheSameStageAgain) {
    ResultScene s;
    // A single play, slightly off the beat, unlocks nothing, so no tap is needed: the buttons come
    // in with the phase still at Ended, and the icon asking for a tap stays hidden.
    s.Play(ResultScene::kStage1Normal, 0.03f);
    ASSERT_TRUE(s.OpenResult());
    ASSERT_TRUE(s.StepUntil([&] { return s.Result().ButtonsShown(); }, 900));
    EXPECT_EQ(s.Result().CurrentPhase(), Phase::Ended);
    EXPECT_FALSE(s.View().nextIconObject->ActiveSelf());
    const auto before = s.game.App().Resolve<IPlaySessionRepository>()->Current();
    s.Step(30);
    s.game.host.Click(std::string(kView) + "Footer/Buttons/Retry");
    // The second press checks that an impatient double click still leads to the Play scene with a
    // usable session.
    s.game.host.Click(std::string(kView) + "Footer/Buttons/Retry");
    EXPECT_TRUE(s.game.WaitForScene("Play"));
    const auto retried = s.game.App().Resolve<IPlaySessionRepository>()->Current();
    ASSERT_NE(retried, nullptr);
    // Retry has to create a new session for the same variant, with the earlier play's result gone.
    EXPECT_NE(retried, before);
    EXPECT_EQ(retried->MstMusicStageVariantId(), ResultScene::kStage1Normal);
    EXPECT_EQ(s.game.App().Resolve<IPlaySessionRepository>()->CurrentResult(), nullptr);
}

}  // namespace
}  // namespace Velmora::AppMain::Testing

namespace Velmora::AppMain::Testing {
namespace {

// The home scene shows the same screen from its character select, whose scope has no result
// presenter: there a tap only closes it, and nothing is stored.
TEST(UnitCompleteScreen, MadeForAScopeWithoutItsDelegateItOnlyClosesOnATap) {
    // The child scope is made from the application's scope, not the result scene's, so nothing
    // bound only in the result scene can be resolved there. The screen is then presented beside
    // the result screen, which must stay at Ended when the tap closes it, with no completion
    // written to the save.
    ResultScene s;
    s.Play(ResultScene::kStage1Normal, 0.03f);
    ASSERT_TRUE(s.OpenResult());
    ASSERT_TRUE(s.StepUntil([&] { return s.Result().ButtonsShown(); }, 900));
    auto elsewhere = s.game.App().CreateChild();
    const auto screen = Presentation::MakeUnitCompleteViewController(*elsewhere);
    s.Result().Parent()->PresentChildController(screen, true, {});
    s.Settle();
    ASSERT_TRUE(screen->IsViewLoaded());
    s.Tap();
    s.Step(30);
    EXPECT_FALSE(screen->IsViewLoaded());
    EXPECT_EQ(s.Result().CurrentPhase(), Presentation::PlayResultViewController::Phase::Ended);
    EXPECT_FALSE(SaveOnDisk(s.game.inputs.application).CurrentUser().UnitCompleted());
}

}  // namespace
}  // namespace Velmora::AppMain::Testing
