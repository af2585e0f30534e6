/*
 * Checks what PlaySessionRepository keeps between plays, using master data built in memory. Create
 * looks up the character variant, then the preset it refers to, and makes the new play current.
 * PutResult stores an outcome beside it, which the next Create must clear, while a Create that
 * fails must leave the current play alone.
 */
#include <gtest/gtest.h>

#include "Velmora.Data/Repositories/PlaySessionRepository.h"
#include "Velmora.Domain/UseCases/PlaySession/PlaySessionResult.h"
#include "support/FakeMaster.h"

namespace Velmora::Data {
namespace {

using namespace Velmora::Testing;

// Variant 1 refers to preset 7, which exists, and variant 2 to preset 99, which does not, so
// variant 2 is found but cannot be played.
std::shared_ptr<FakeMaster> Master() {
    auto master = std::make_shared<FakeMaster>();
    master->characterVariants = {MakeCharacterVariant(1, 1, 0, 7), MakeCharacterVariant(2, 1, 0, 99)};
    master->presets = {std::make_shared<FakePreset>(7, 5, 2)};
    return master;
}

TEST(PlaySessionRepository, CreateMakesAFreshCurrentPlayAndDropsTheLastOutcome) {
    PlaySessionRepository repository(Master());
    EXPECT_EQ(repository.Current(), nullptr);
    FeverTimeInfo fever;
    fever.FeverRequiredCount = 4;
    const RatingBaseScore base{0, 1, 2, 3, 4, 5};
    const auto first = repository.Create(11, 1, fever, base);
    // Fills every part of the outcome with something other than its empty state, so the checks
    // after the second Create can tell cleared from never set.
    repository.PutResult(std::make_shared<PlaySessionResult>(PlaySessionResult::Values{}),
                         {PlaySessionResultUnlockedMusicStage(2)}, {PlaySessionResultUnlockedCharacterVariant(2)},
                         true);
    EXPECT_TRUE(repository.UnitComplete());

    const auto second = repository.Create(12, 1, fever, base);
    EXPECT_NE(second, first);
    EXPECT_EQ(repository.Current(), second);
    EXPECT_EQ(repository.CurrentResult(), nullptr);
    EXPECT_TRUE(repository.UnlockedMusicStages().empty());
    EXPECT_TRUE(repository.UnlockedCharacterVariants().empty());
    EXPECT_FALSE(repository.UnitComplete());

    EXPECT_EQ(second->MstMusicStageVariantId(), 12);
    EXPECT_EQ(second->PlayingPreset()->Id(), 7);
    EXPECT_EQ(second->MaxHitPoint(), 100);
    EXPECT_EQ(second->HitPoint(), 100);
    EXPECT_EQ(second->FeverRequiredCombo(), 4);
    EXPECT_EQ(second->RatingBaseScore(), base);
    EXPECT_EQ(second->Score(), 0);
    EXPECT_FALSE(second->IsFeverChance());
}

TEST(PlaySessionRepository, AVariantOrPresetMissingFromMasterDataFailsAndKeepsThePlay) {
    PlaySessionRepository repository(Master());
    const auto current = repository.Create(11, 1, FeverTimeInfo{}, RatingBaseScore{});
    // Variant 5 is not in the master data at all; the next call finds variant 2 but not its
    // preset.
    EXPECT_THROW(repository.Create(11, 5, FeverTimeInfo{}, RatingBaseScore{}), std::runtime_error);
    EXPECT_THROW(repository.Create(11, 2, FeverTimeInfo{}, RatingBaseScore{}), std::runtime_error);
    EXPECT_EQ(repository.Current(), current);
}

}  // namespace
}  // namespace Velmora::Data
