/*
 * Checks the use cases behind the menus (music select, character select, home and achievements)
 * against in-memory data. Each test builds its own MenuWorld, edits the fakes' public fields or
 * starts a play through the inherited useCase, then queries again to see the change. The use cases
 * share one set of repositories, so a rank written to stages reaches both the select screen and
 * the record book. Expected ids and counts, such as variants 11 and 12 on stage 1, come from
 * PlayWorld's data and must change together with it.
 */
#include <gtest/gtest.h>

#include "Velmora.Domain/UseCases/Achievement/MusicStageAchievementUseCase.h"
#include "Velmora.Domain/UseCases/CharacterSelect/CharacterSelectUseCase.h"
#include "Velmora.Domain/UseCases/Home/HomeUseCase.h"
#include "Velmora.Domain/UseCases/MusicSelect/MusicSelectUseCase.h"
#include "support/PlayWorld.h"

namespace Velmora {
namespace {

using namespace Velmora::Testing;

struct FakeReleaseNotes final : IReleaseNoteRepository {
    // The last entry counts as the latest, so tests list notes oldest first. The empty check comes
    // first because back() on an empty vector is undefined.
    std::string GetLatestTitle() override { return notes.empty() ? "" : notes.back().name; }
    std::vector<ReleaseNote> GetAll() override { return notes; }
    std::vector<ReleaseNote> notes;
};

// The base class is built before these members, so their initialisers can already use master,
// stages, users and the rest. Members are initialised in declaration order, so releaseNotes has to
// stay above home, which takes it as an argument.
struct MenuWorld : PlayWorld {
    MusicSelectUseCase musicSelect{master, stages, sessions};
    CharacterSelectUseCase characterSelect{users, characters, master};
    std::shared_ptr<FakeReleaseNotes> releaseNotes = std::make_shared<FakeReleaseNotes>();
    HomeUseCase home{master, users, expHelper, releaseNotes};
    MusicStageAchievementUseCase achievements{stages, master, expHelper};
};

TEST(MusicSelect, StageItemsCarryLockAndCompletion) {
    MenuWorld world;
    auto items = world.musicSelect.GetMusicStageSelectItems();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].Name, "One");
    // FakeStage builds its paths as a prefix plus the stage name, so the prefix shows which path
    // the item carries: here the preview clip.
    EXPECT_EQ(items[0].AudioAssetPath, "Preview/One");
    EXPECT_EQ(items[0].ArtworkImagePath, "Art/One");
    EXPECT_FALSE(items[0].IsLocked);
    EXPECT_FALSE(items[0].Completed);
    EXPECT_TRUE(items[1].IsLocked);
    EXPECT_FALSE(items[1].Completed);
    EXPECT_EQ(items[1].RequiredUserRank, 4);

    // A stage is complete when its variants have reached SS: with 11 at SS and 12 at S it is still
    // open, and raising 12 to SS completes it.
    world.stages->Variant(11).SetBestRank(ScoreRank::SS);
    world.stages->Variant(12).SetBestRank(ScoreRank::S);
    EXPECT_FALSE(world.musicSelect.GetMusicStageSelectItems()[0].Completed);
    world.stages->Variant(12).SetBestRank(ScoreRank::SS);
    EXPECT_TRUE(world.musicSelect.GetMusicStageSelectItems()[0].Completed);
}

TEST(MusicSelect, VariantItemsShowBestResultsAndZerosWhenNotOwned) {
    MenuWorld world;
    world.Clear(12, 2500, 10);
    const auto owned = world.musicSelect.GetMusicStageVariantSelectItems(1);
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned[0].MstMusicStageVariantId, 11);
    EXPECT_EQ(owned[0].BestScore, 0);
    EXPECT_EQ(owned[1].MstMusicStageVariantId, 12);
    EXPECT_EQ(owned[1].Difficulty, GameDifficulty::Wizard);
    EXPECT_EQ(owned[1].DifficultyLevel, 3);
    EXPECT_EQ(owned[1].BestScore, 2500);
    EXPECT_EQ(owned[1].BestRank, ScoreRank::S);
    EXPECT_EQ(owned[1].MaxCombo, 10);
    EXPECT_TRUE(owned[1].FullComboAchieved);
    EXPECT_TRUE(owned[1].AllFantastic);

    // The variants of a locked stage are still listed, with score 0 and rank F in place of a
    // record. An unknown stage id gives an empty list and does not throw.
    const auto locked = world.musicSelect.GetMusicStageVariantSelectItems(2);
    ASSERT_EQ(locked.size(), 2u);
    EXPECT_EQ(locked[1].Difficulty, GameDifficulty::Ultimate);
    EXPECT_EQ(locked[1].BestScore, 0);
    EXPECT_EQ(locked[1].BestRank, ScoreRank::F);
    EXPECT_TRUE(world.musicSelect.GetMusicStageVariantSelectItems(99).empty());
}

TEST(MusicSelect, PreselectsTheLastPlayedVariantElseTheFirst) {
    MenuWorld world;
    EXPECT_EQ(world.musicSelect.GetDefualtSelectionStageVariant().MstMusicStageVariantId, 11);
    world.useCase->Create(12);
    EXPECT_EQ(world.musicSelect.GetDefualtSelectionStageVariant().MstMusicStageVariantId, 12);
    // With the master list empty there is neither variant 12 to find nor a first one to fall back
    // on, so the query throws.
    world.master->stageVariants.clear();
    EXPECT_THROW(world.musicSelect.GetDefualtSelectionStageVariant(), std::runtime_error);
}

TEST(CharacterSelect, OwnedCharactersAndEveryVariantWithItsLock) {
    MenuWorld world;
    world.characters->characters[0].SetExp(7);
    const auto items = world.characterSelect.GetCharacterSelectItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].MstCharacterId, 1);
    EXPECT_EQ(items[0].Exp, 7);
    EXPECT_EQ(items[0].FlavorText, "First");
    EXPECT_EQ(world.characterSelect.GetCharacterSelectItem(2)->FlavorText, "Second");
    EXPECT_FALSE(world.characterSelect.GetCharacterSelectItem(5).has_value());

    // This becomes the fourth variant of character 1. A preset id that matches nothing leaves
    // Preset null and still lists the variant, so callers must check Preset before using it.
    world.master->characterVariants.push_back(MakeCharacterVariant(5, 1, 30, 9));  // no preset 9
    const auto variants = world.characterSelect.GetCharacterVariantSelectItems(1);
    ASSERT_EQ(variants.size(), 4u);
    EXPECT_TRUE(variants[0].IsUnlocked);
    // The character has 7 Exp and variant 2 asks for 15, so it stays locked.
    EXPECT_FALSE(variants[1].IsUnlocked);
    EXPECT_EQ(variants[1].ActivationRequiredExp, 15);
    EXPECT_EQ(variants[1].Name, "Variant 2");
    EXPECT_EQ(variants[1].IconPath, "Icons/2");
    EXPECT_EQ(variants[0].Preset->PerfectBonus(), 1);
    EXPECT_EQ(variants[3].Preset, nullptr);
}

struct TutorialRow {
    UserTutorialStatus before;
    UserTutorialStatus after;
};

class ChangeCharacter : public testing::TestWithParam<TutorialRow> {};

TEST_P(ChangeCharacter, SelectsWritesAndEndsOnlyTheCharacterSelectStep) {
    MenuWorld world;
    world.users->stored = User(1, GetParam().before, 1, false, "");
    // The fetch follows the replacement of stored so that it reads this row's user.
    world.users->FetchUser(1);
    world.characterSelect.ChangeCharacter(4);
    EXPECT_EQ(world.users->stored->SelectedCharacterVariantId(), 4);
    EXPECT_EQ(world.users->stored->TutorialStatus(), GetParam().after);
    // The new selection and the tutorial step are saved together in one update, not one write for
    // each.
    EXPECT_EQ(world.users->updates, 1);
    EXPECT_EQ(world.characterSelect.GetCurrentSelectCharacterVariantId(), 4);
}

// Only CharacterSelect moves on, to PlayingTutorial. The other three rows keep their status, so
// changing character later cannot restart or skip the tutorial.
INSTANTIATE_TEST_SUITE_P(
    Table, ChangeCharacter,
    testing::Values(TutorialRow{UserTutorialStatus::Prologue, UserTutorialStatus::Prologue},
                    TutorialRow{UserTutorialStatus::CharacterSelect, UserTutorialStatus::PlayingTutorial},
                    TutorialRow{UserTutorialStatus::PlayingTutorial, UserTutorialStatus::PlayingTutorial},
                    TutorialRow{UserTutorialStatus::Done, UserTutorialStatus::Done}));

TEST(Home, StarsSelectedCharacterAndReleaseNotes) {
    MenuWorld world;
    world.stages->Variant(11).SetBestRank(ScoreRank::S);
    world.stages->Variant(12).SetBestRank(ScoreRank::B);
    EXPECT_EQ(world.home.GetTotalStarsCollected(), 6);
    EXPECT_EQ(world.home.TotalStarsAvailable(), 30);
    EXPECT_EQ(world.home.GetCurrentSelectCharacter()->Id(), 1);

    EXPECT_FALSE(world.home.IsNeedShowReleaseNote());  // nothing against nothing
    world.home.MarkReleaseNote();
    EXPECT_EQ(world.users->updates, 0);

    world.releaseNotes->notes = {{"1.0.0", "first"}, {"1.1.0", "second"}};
    EXPECT_TRUE(world.home.IsNeedShowReleaseNote());
    world.home.MarkReleaseNote();
    // The second call finds 1.1.0 already marked and writes nothing, which keeps updates at 1.
    world.home.MarkReleaseNote();
    EXPECT_EQ(world.users->updates, 1);
    EXPECT_EQ(world.users->stored->CheckedLatestReleaseNote(), "1.1.0");
    EXPECT_FALSE(world.home.IsNeedShowReleaseNote());
    EXPECT_EQ(world.home.GetAllReleaseNote().size(), 2u);
}

TEST(Achievements, RecordBookByStageWithDifficultiesInOrder) {
    MenuWorld world;
    // Stage 1 lists Ultimate before Normal.
    auto ultimate = std::make_shared<FakeStageVariant>(13, 1, GameDifficulty::Ultimate, "ten");
    // Inserting at the front puts Ultimate ahead of Normal in the master list, so the order
    // expected below can only come from sorting by difficulty.
    world.master->stageVariants.insert(world.master->stageVariants.begin(), ultimate);
    world.stages->CreateStageAndVariants(9);  // owned, but not a master stage: not listed
    world.stages->variants.insert(world.stages->variants.begin(), [] {
        MusicStageVariant v;
        v.SetId(100);
        v.SetMstMusicStageId(1);
        v.SetMstMusicStageVariantId(13);
        v.SetBestRank(ScoreRank::S);
        v.SetBestScore(3100);
        return v;
    }());
    world.stages->Variant(11).SetBestRank(ScoreRank::SS);
    world.stages->Variant(12).SetBestRank(ScoreRank::SS);

    auto infos = world.achievements.GetAchievementInfos();
    ASSERT_EQ(infos.size(), 4u);
    ASSERT_EQ(infos[0].Items.size(), 3u);
    EXPECT_EQ(infos[0].Items[0].BestRank, ScoreRank::SS);  // Normal
    EXPECT_EQ(infos[0].Items[2].BestRank, ScoreRank::S);   // Ultimate last
    EXPECT_EQ(infos[0].Items[2].BestScore, 3100);
    // Normal and Wizard are at SS but Ultimate is at S, and one variant short of SS keeps the
    // stage open.
    EXPECT_FALSE(infos[0].IsCompleted);
    EXPECT_FALSE(infos[0].IsLocked);
    EXPECT_TRUE(infos[1].IsLocked);
    EXPECT_FALSE(infos[1].IsCompleted);
    EXPECT_EQ(infos[1].RequiredUserRank, 4);
    EXPECT_EQ(infos[1].Items.size(), 2u);
    EXPECT_EQ(infos[1].Items[0].BestRank, ScoreRank::F);
    EXPECT_EQ(infos[1].Items[0].BestScore, 0);
    const int stars = world.achievements.GetTotalStarsCollected();
    // The extra variant lifts the total from the 30 seen in the Home test to 35, so one variant is
    // worth five stars.
    EXPECT_EQ(world.achievements.TotalStarsAvailable(), 35);

    // The front entry is the record inserted above for variant 13. Going from S to SS adds one
    // star and completes the stage; comparing with the saved count avoids fixing an absolute
    // number here.
    world.stages->variants.front().SetBestRank(ScoreRank::SS);
    infos = world.achievements.GetAchievementInfos();
    EXPECT_TRUE(infos[0].IsCompleted);
    EXPECT_EQ(world.achievements.GetTotalStarsCollected(), stars + 1);
}

}  // namespace
}  // namespace Velmora
