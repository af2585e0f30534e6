#include <gtest/gtest.h>

#include "Velmora.AppMain/AutoplayedPlay.h"
#include "support/CountingAllocator.h"

namespace Velmora::AppMain::Testing {
namespace {

// The real play scene, reached from home's play button and autoplayed through the game's own
// input, on the busiest shipped chart: once warm (past the intro and the fever's entry), its
// busiest stretch allocates nothing, every note of it is played without a miss, and the effect
// pool makes no new effect. No frame is painted (the rasteriser is SDL's), so the test stays
// quick in a sanitizer build.
TEST(PlaySceneAllocation, TheBusiestChartsBusiestStretchAllocatesNothingOnceWarm) {
    AutoplayedPlay play(BusiestChart::kStage, BusiestChart::kVariant, 0);
    play.SeekTo(BusiestChart::kBusyFrom);
    Presentation::NoteEffectPool& pool = play.EffectPool();
    const int effects = pool.CreatedCount();
    const int comboBefore = play.Session().ComboCount();
    const int frames = static_cast<int>((BusiestChart::kBusyUntil - BusiestChart::kBusyFrom) * 60.0f);

    EXPECT_EQ(Velmora::Testing::AllocationsDuring([&] { play.game.host.Step(frames); }), 0u);

    EXPECT_GE(play.Music().Time(), BusiestChart::kBusyUntil - 0.1f);
    EXPECT_FALSE(play.Session().IsGameOver());
    EXPECT_EQ(play.Session().HitPoint(), play.Session().MaxHitPoint()) << "the simulated player missed";
    // Nearly ten notes a second, each one kept in the combo.
    EXPECT_GT(play.Session().ComboCount() - comboBefore, 140);
    EXPECT_TRUE(play.Session().IsFever());
    EXPECT_EQ(pool.CreatedCount(), effects);
}

}  // namespace
}  // namespace Velmora::AppMain::Testing
