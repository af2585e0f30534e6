// What the music select screen is given by the home presenter, from the player's progress at
// several points of a game, and what the presenter does with the screen's choices.
#include <gtest/gtest.h>

#include "Velmora.Presentation/Home/HomePresenter.h"
#include "support/PlayWorld.h"

namespace Velmora::Presentation {
namespace {

using Testing::PlayWorld;

struct NoReleaseNotes final : IReleaseNoteRepository {
    std::string GetLatestTitle() override { return ""; }
    std::vector<ReleaseNote> GetAll() override { return {}; }
};

// Records transitions by name and in call order, so one comparison checks both which screens were
// asked for and their sequence. The methods with empty bodies leave no trace: a call to ShowRoot
// or Back would not make a test fail.
struct RecordingWireFrame final : IHomeSceneWireFrame {
    void TransiteToPlay() override { calls.push_back("TransiteToPlay"); }
    void ShowRoot() override {}
    void ShowCharacterSelect() override { calls.push_back("ShowCharacterSelect"); }
    void Back() override {}
    void BackToRoot() override {}
    void ShowPreferences() override { calls.push_back("ShowPreferences"); }
    void ShowMusicStageAchievement() override { calls.push_back("ShowMusicStageAchievement"); }
    void ShowTutorial() override {}
    void ShowLanguageChangeAlert(std::function<void()>) override {}
    void ShowLicense() override {}
    void ShowTermsOfUse() override {}
    void ShowReleaseNote() override {}
    std::vector<std::string> calls;
};

// A play world with the presenter on top, built on real use cases over the world's fake data. The
// use cases get the same master, stages and sessions that the test holds, so a change made through
// the world reaches the presenter, and a session the presenter starts can be read from
// world.sessions.
struct HomeWorld : PlayWorld {
    std::shared_ptr<RecordingWireFrame> wireFrame = std::make_shared<RecordingWireFrame>();
    // Must stay below wireFrame, because members are initialised in declaration order and this
    // initialiser copies that pointer. The play session use case still belongs to PlayWorld: the
    // empty deleter makes a shared_ptr that does not delete it. That holds because the base class
    // is destroyed after this member.
    HomePresenter presenter{wireFrame,
                            std::make_shared<HomeUseCase>(master, users, expHelper, std::make_shared<NoReleaseNotes>()),
                            std::make_shared<MusicSelectUseCase>(master, stages, sessions),
                            std::shared_ptr<IPlaySessionUseCase>(useCase.get(), [](IPlaySessionUseCase*) {}), nullptr};
};

// One cleared play. The tens digit of the variant is its stage and the units digit its place
// there, so 12 is the second variant of stage 1.
struct Play {
    int variant;
    int score;  // 2000 ranks S (4 stars), 4000 SS (5 stars)
};

struct ProgressRow {
    const char* name;
    std::vector<Play> plays;
    // Sum over the cleared variants: two at 4000 give 5 + 5 = 10.
    int stars;
    std::vector<bool> locked;     // stages 1 … 4
    // One clear of 11 at 2000 leaves stage 1 incomplete; 4000 on both 11 and 12 completes it.
    std::vector<bool> completed;  // stages 1 … 4
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ProgressRow. Without it a failing row would be printed as raw bytes.
void PrintTo(const ProgressRow& row, std::ostream* os) {
    *os << row.name;
}

class HomeViewModelFromProgress : public ::testing::TestWithParam<ProgressRow> {};

TEST_P(HomeViewModelFromProgress, StarsCharacterAndStages) {
    HomeWorld world;
    // Within reach of every star of this small game, so that it can be cleared entirely.
    world.master->stages[3] = std::make_shared<Testing::FakeStage>(4, "Four", 25);
    // The plays come before the model is asked for, since the model shows the progress at the time
    // of the call. In the last row the five variants of stages 1 to 3 bring 25 stars, exactly what
    // stage 4 asks for, before 41 is played.
    for (const Play& play : GetParam().plays) world.Clear(play.variant, play.score);

    const auto model = world.presenter.GetHomeViewModel();
    EXPECT_EQ(model->CharacterName(), "Variant 1");
    EXPECT_EQ(model->CharacterAssetPath(), "Icons/1");
    EXPECT_EQ(model->TotalStarsCollected(), GetParam().stars);
    // Six variants of five stars each: 11, 12, 21, 22, 31 and 41.
    EXPECT_EQ(model->TotalStarsAvailable(), 30);
    std::vector<bool> locked, completed;
    for (const auto& item : model->MusicSelectItems()) {
        locked.push_back(item.IsLocked);
        completed.push_back(item.Completed);
    }
    EXPECT_EQ(locked, GetParam().locked);
    EXPECT_EQ(completed, GetParam().completed);
    // Compares addresses. The first model is still held here, so a second one cannot reuse its
    // memory and pass for the same object.
    EXPECT_NE(world.presenter.GetHomeViewModel(), model) << "a new model on every call";
}

// Rows run from an empty save to a full one. Three and four stars sit on either side of stage 2's
// threshold, and ten open stage 3 but not stage 4. The row name becomes part of the test name, so
// it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Saves, HomeViewModelFromProgress,
    ::testing::Values(
        ProgressRow{"Fresh", {}, 0, {false, true, true, true}, {false, false, false, false}},
        ProgressRow{
            "ThreeStarsLeaveStageTwoLocked", {{11, 1200}}, 3, {false, true, true, true}, {false, false, false, false}},
        ProgressRow{
            "FourStarsUnlockStageTwo", {{11, 2000}}, 4, {false, false, true, true}, {false, false, false, false}},
        ProgressRow{"StageOneCompleteAtSSOnBoth",
                    {{11, 4000}, {12, 4000}},
                    10,
                    {false, false, false, true},
                    {true, false, false, false}},
        ProgressRow{"AllCleared",
                    {{11, 4000}, {12, 4000}, {21, 4000}, {22, 4000}, {31, 4000}, {41, 4000}},
                    30,
                    {false, false, false, false},
                    {true, true, true, true}}),
    [](const ::testing::TestParamInfo<ProgressRow>& row) { return std::string(row.param.name); });

TEST(HomePresenter, VariantsFollowTheSelectedStageAndAPlayStartsWithTheSelectedVariant) {
    HomeWorld world;
    EXPECT_TRUE(world.presenter.GetStageVariantSelectItemViewModels().empty()) << "no stage chosen yet";
    world.presenter.OnPlayStart();
    EXPECT_TRUE(world.wireFrame->calls.empty()) << "no variant chosen: no play";

    EXPECT_EQ(world.presenter.GetDefaultSelectedStageVariant().MstMusicStageVariantId, 11);
    // A copy of the list, not a reference: the model is a temporary that may be gone after this
    // statement, while the items are used further down.
    const auto stages = world.presenter.GetHomeViewModel()->MusicSelectItems();
    // Stage 2 is still locked with no stars, yet it can be selected and its variants listed.
    world.presenter.SelectMusicStage(stages[1]);
    const auto variants = world.presenter.GetStageVariantSelectItemViewModels();
    ASSERT_EQ(variants.size(), 2u);
    EXPECT_EQ(variants[1].MstMusicStageVariantId, 22);

    world.presenter.SelectMusicStage(stages[0]);
    // The variants are asked for again after going back to stage 1, so the second one is now 12
    // and no longer 22.
    world.presenter.SelectMusicStageVariant(world.presenter.GetStageVariantSelectItemViewModels()[1]);
    world.presenter.OnPlayStart();
    // Stops the test here if no session was started, since the next line dereferences it.
    ASSERT_NE(world.sessions->Current(), nullptr);
    EXPECT_EQ(world.sessions->Current()->MstMusicStageVariantId(), 12);
    EXPECT_EQ(world.wireFrame->calls, (std::vector<std::string>{"TransiteToPlay"}));
    EXPECT_EQ(world.presenter.GetDefaultSelectedStageVariant().MstMusicStageVariantId, 12)
        << "coming back from the play keeps the selection";
}

// None of the three buttons needs a stage or variant to be chosen first, unlike OnPlayStart.
TEST(HomePresenter, ButtonsLeadToTheirScreens) {
    HomeWorld world;
    world.presenter.OnShowOption();
    world.presenter.OnCharacterSelect();
    world.presenter.OnUserRank();
    EXPECT_EQ(world.wireFrame->calls,
              (std::vector<std::string>{"ShowPreferences", "ShowCharacterSelect", "ShowMusicStageAchievement"}));
}

}  // namespace
}  // namespace Velmora::Presentation
