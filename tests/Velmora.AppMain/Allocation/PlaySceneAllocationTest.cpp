#include <gtest/gtest.h>

#include "Velmora.AppMain/AutoplayedPlay.h"
#include "support/CountingAllocator.h"

namespace Velmora::AppMain::Testing {
namespace {

// The real play scene, reached from home's play button and autoplayed through the game's own
// input, on the busiest shipped chart: from a little before the fever's entry to the end of its
// busiest stretch nothing is allocated (the fever's views and every note kind's picture were
// made ready before the music), every note is played without a miss, and the effect pool makes
// no new effect. No frame is painted (the rasteriser is SDL's), so the test stays
// quick in a sanitizer build.
TEST(PlaySceneAllocation, TheBusiestChartsBusiestStretchAllocatesNothingOnceWarm) {
    AutoplayedPlay play(BusiestChart::kStage, BusiestChart::kVariant, 0);
    play.SeekTo(BusiestChart::kBeforeFever);
    Presentation::NoteEffectPool& pool = play.EffectPool();
    const int effects = pool.CreatedCount();
    const int comboBefore = play.Session().ComboCount();
    const int frames = static_cast<int>((BusiestChart::kBusyUntil - BusiestChart::kBeforeFever) * 60.0f);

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
