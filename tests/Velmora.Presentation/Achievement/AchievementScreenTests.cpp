// The record book from its shipped templates over saves in memory: every cell the list shows
// is checked against what the achievement use case says of its stage.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Platform/Render/Text.h"
#include "UIKit/Collection/UICollectionView.h"
#include "Velmora.Domain/UseCases/PlaySession/UserExpHelper.h"
#include "Velmora.Presentation/Achievement/AchievementScreens.h"
#include "Velmora.Presentation/Achievement/MusicStageAchievementCell.h"
#include "Velmora.Presentation/Achievement/MusicStageAchievementViewController.h"
#include "Velmora.Presentation/Home/IHomeSceneWireFrame.h"
#include "support/FakeProgress.h"
#include "support/ScreenHost.h"

namespace Velmora::Presentation {
namespace {

using Velmora::Testing::FakeMaster;
using Velmora::Testing::FakeMusicStageRepository;
using Velmora::Testing::FakeSave;
using Velmora::Testing::ScreenHost;

// Stands in for the scene's navigation: Back is counted and the other transitions do nothing, so a
// test can tell that the header's button reached the wire frame.
struct BackOnlyWireFrame final : IHomeSceneWireFrame {
    void TransiteToPlay() override {}
    void ShowRoot() override {}
    void ShowCharacterSelect() override {}
    void Back() override { ++backs; }
    void BackToRoot() override {}
    void ShowPreferences() override {}
    void ShowMusicStageAchievement() override {}
    void ShowTutorial() override {}
    void ShowLanguageChangeAlert(std::function<void()>) override {}
    void ShowLicense() override {}
    void ShowTermsOfUse() override {}
    void ShowReleaseNote() override {}
    int backs = 0;
};

// A save: which stages the player owns and how each variant was played.
struct Save {
    const char* name;
    int stages;                                           // stages 1..n, each Normal/Wizard/Ultimate
    std::function<void(FakeMusicStageRepository&)> play;  // owns and plays them
};

// Fills in one variant's record. The saves below create the stage first, then look its variants up
// by id: stage number times ten, plus 1 for Normal, 2 for Wizard and 3 for Ultimate, so 123 is
// stage 12 on Ultimate.
void Result(FakeMusicStageRepository& repo, int mstVariantId, ScoreRank rank, int score, int combo, bool fullCombo,
            bool allPerfect) {
    auto& v = repo.Variant(mstVariantId);
    v.SetBestRank(rank);
    v.SetBestScore(score);
    v.SetMaxCombo(combo);
    v.SetIsFullComboAchieved(fullCombo);
    v.SetAllFantastic(allPerfect);
}

// The names become part of the test names, so they must be unique and hold just letters, digits or
// underscores. The second save gives stage 1 one variant for each mark: 11 is full combo and all
// perfect, 12 is full combo alone, 13 is neither.
const Save kSaves[] = {
    {"FirstStart", 3, [](FakeMusicStageRepository& r) { r.CreateStageAndVariants(1); }},
    {"OneStageComplete", 3,
     [](FakeMusicStageRepository& r) {
         r.CreateStageAndVariants(1);
         r.CreateStageAndVariants(2);
         Result(r, 11, ScoreRank::SS, 1'000'000, 300, true, true);
         Result(r, 12, ScoreRank::SS, 987'654, 512, true, false);
         Result(r, 13, ScoreRank::SS, 1'234'567, 820, false, false);
         Result(r, 21, ScoreRank::B, 0, 0, false, false);
     }},
    {"TwelveStagesMostlyLocked", 12,
     [](FakeMusicStageRepository& r) {
         r.CreateStageAndVariants(12);
         Result(r, 121, ScoreRank::A, 812'000, 99, false, false);
         Result(r, 123, ScoreRank::S, 901'000, 640, true, false);
     }},
};

// Builds the screen over fakes but leaves opening it to the test, so a plain test can pick its own
// save while the parameterised fixture below opens the one it is given.
class AchievementScreen : public ::testing::Test {
protected:
    // The order matters: types and templates are registered before the view is shown, and the
    // master rows exist before the save is played on them. The use case and controller come last,
    // over the finished data.
    void Open(const Save& saved) {
        RegisterAchievementTypes(Platform::TypeRegistry::Default());
        screen.AddRepository("UI/Achievement/AchievementViews");
        for (int stage = 1; stage <= saved.stages; ++stage) {
            // The second value rises by 7 a stage, from 0 for stage 1 to 77 for stage 12, so a
            // cell filled from the wrong row would show a different number.
            master->Stage(stage, (stage - 1) * 7);
            // Listed Ultimate first: the screen still shows Normal first.
            master->StageVariant(stage * 10 + 3, stage, GameDifficulty::Ultimate);
            master->StageVariant(stage * 10 + 1, stage, GameDifficulty::Normal);
            master->StageVariant(stage * 10 + 2, stage, GameDifficulty::Wizard);
        }
        saved.play(*stages);
        useCase = std::make_shared<MusicStageAchievementUseCase>(stages, master,
                                                                 std::make_shared<UserExpHelper>(master, stages));
        // The controller is given the address of the host's keys, so the host has to outlive its
        // use of them.
        controller = std::make_shared<MusicStageAchievementViewController>(
            std::make_shared<MusicStageAchievementPresenter>(wireFrame, useCase), &screen.host.Keys());
        screen.Show(controller);
    }

    UIKit::UICollectionView& List() { return *controller->ActualView()->collectionView; }

    // Every cell in view against the use case's stage of its row.
    void ExpectCellsMatchTheUseCase() {
        // Asks the use case afresh and takes its list order as the row order, so the expected
        // values come from the same source the screen reads.
        const auto infos = useCase->GetAchievementInfos();
        int checked = 0;
        for (int row = 0; row < static_cast<int>(infos.size()); ++row) {
            auto* cell = dynamic_cast<MusicStageAchievementCell*>(List().CellForIndexPath({0, row}));
            // A row without a cell in view is skipped, which is why the number of checked cells is
            // tested at the end: without that, an empty list would pass.
            if (cell == nullptr) continue;
            ++checked;
            const MusicStageAchievementInfo& info = infos[static_cast<std::size_t>(row)];
            SCOPED_TRACE("row " + std::to_string(row));
            EXPECT_EQ(cell->musicNameText->GetText(), info.Name);
            EXPECT_EQ(cell->stageNumberText->GetText(), "Stage " + std::to_string(info.StageId));
            EXPECT_EQ(cell->lockPanel->ActiveSelf(), info.IsLocked);
            EXPECT_EQ(cell->completeLabel->ActiveSelf(), info.IsCompleted);
            EXPECT_EQ(cell->userRankText->GetText(), std::to_string(info.RequiredUserRank));
            // Stops this helper before the loop indexes the cell's items, though the calling test
            // carries on.
            ASSERT_EQ(info.Items.size(), 3u);
            for (std::size_t i = 0; i < info.Items.size(); ++i) {
                const MusicStageAchievementInfoItem& item = info.Items[i];
                const MusicStageAchievementCellItem& view = *cell->items[i];
                EXPECT_EQ(view.bestScoreText->GetText(), ToScoreFormat(item.BestScore));
                EXPECT_EQ(view.rankStarIcon->Value(), static_cast<int>(item.BestRank));
                EXPECT_EQ(view.maxComboText->GetText(), std::to_string(item.MaxCombo));
                // Exactly one of these three is visible: the max combo without a full combo,
                // otherwise the full-combo or the all-perfect label. An all-perfect flag without a
                // full combo would still show the max combo.
                EXPECT_EQ(view.maxComboPanel->ActiveSelf(), !item.IsFullCombo);
                EXPECT_EQ(view.fullCombooLabel->ActiveSelf(), item.IsFullCombo && !item.AllFantastic);
                EXPECT_EQ(view.allFantasticLabel->ActiveSelf(), item.IsFullCombo && item.AllFantastic);
            }
        }
        EXPECT_GT(checked, 0);
    }

    // Declared first and so destroyed last, after the controller pointer that was handed its keys.
    ScreenHost screen;
    std::shared_ptr<FakeSave> save = std::make_shared<FakeSave>();
    std::shared_ptr<FakeMaster> master = std::make_shared<FakeMaster>();
    // Uses the two members above in its initialiser, so they must stay declared before it.
    std::shared_ptr<FakeMusicStageRepository> stages = std::make_shared<FakeMusicStageRepository>(save, master);
    std::shared_ptr<BackOnlyWireFrame> wireFrame = std::make_shared<BackOnlyWireFrame>();
    std::shared_ptr<MusicStageAchievementUseCase> useCase;
    std::shared_ptr<MusicStageAchievementViewController> controller;
};

class AchievementScreenTest : public AchievementScreen, public ::testing::WithParamInterface<Save> {
protected:
    // The base's members are already built when this body runs, and the parameter is available in
    // a fixture's constructor.
    AchievementScreenTest() { Open(GetParam()); }
};

TEST_P(AchievementScreenTest, EveryCellInViewShowsItsStageAsTheUseCaseHasIt) {
    const std::string header = "Screen/Host/MusicStageAchievementView/Header/UserRank/";
    EXPECT_EQ(screen.host.TextOf(header + "Current"), std::to_string(useCase->GetTotalStarsCollected()));
    EXPECT_EQ(screen.host.TextOf(header + "Max"), std::to_string(useCase->TotalStarsAvailable()));
    // Locked stages are listed too: the twelve-stage save owns one stage and still has twelve
    // rows.
    EXPECT_EQ(List().NumberOfItems(), GetParam().stages);
    ExpectCellsMatchTheUseCase();
}

TEST_P(AchievementScreenTest, ScrollingReusesCellsAndRefillsEachRowFromItsOwnStage) {
    // Jumps to the end and back, stepping frames in between so the list can settle. The check
    // after the return catches a reused cell that kept text or marks from the row it showed
    // before. The three-stage saves fit without scrolling, so the twelve-stage one does the real
    // work here.
    screen.host.KeyPress(SDLK_END);
    screen.host.Step(3);
    ExpectCellsMatchTheUseCase();
    screen.host.KeyPress(SDLK_HOME);
    screen.host.Step(3);
    ExpectCellsMatchTheUseCase();
    // Four rows fit; never more cells than the rows in view and a line.
    EXPECT_LE(List().CreatedCellCount(), 6);
    screen.host.Click("Screen/Host/MusicStageAchievementView/Header/Back", 0);
    EXPECT_EQ(wireFrame->backs, 1);
}

INSTANTIATE_TEST_SUITE_P(Saves, AchievementScreenTest, ::testing::ValuesIn(kSaves),
                         [](const auto& row) { return std::string(row.param.name); });

// Covers both sides of the first separator, 999 and 1,000, then two separators in a seven-digit
// score. The minus sign is not counted as a digit, so -1234 groups as 1 and 234 behind it.
TEST(AchievementCell, ScoresAreGroupedInThousands) {
    EXPECT_EQ(ToScoreFormat(0), "0");
    EXPECT_EQ(ToScoreFormat(999), "999");
    EXPECT_EQ(ToScoreFormat(1000), "1,000");
    EXPECT_EQ(ToScoreFormat(1234567), "1,234,567");
    EXPECT_EQ(ToScoreFormat(-1234), "-1,234");
}

// What the player sees of the second save's first stage: the all-perfect mark in its colour on
// the Normal row, the full-combo mark on the Wizard row, the max combo on the Ultimate row.
TEST_F(AchievementScreen, MarksAreDrawnWhereTheRowsAre) {
    Open(kSaves[1]);
    // Runs a frame before the pixels are read.
    screen.host.Step();
    // The three points share one height and differ in x, so they cross the three variants of a
    // single cell. A change to the template's layout or colours has to be followed here.
    EXPECT_EQ(screen.PixelAt(460, 218), 0x5A2F6EFFu);  // Normal: ALL PERFECT
    EXPECT_EQ(screen.PixelAt(724, 218), 0x2A3F8FFFu);  // Wizard: FULL COMBO
    EXPECT_EQ(screen.PixelAt(976, 218), 0x141836FFu);  // Ultimate: the row's own ground
}

}  // namespace
}  // namespace Velmora::Presentation
