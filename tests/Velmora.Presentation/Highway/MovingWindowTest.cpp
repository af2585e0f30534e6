#include <set>

#include <gtest/gtest.h>

#include "HighwayFixture.h"
#include "Velmora.Presentation/Play/Highway/NoteGroupView.h"

namespace Velmora::Presentation::Testing {
namespace {

using Velmora::Testing::TapSpec;

std::vector<TapSpec> EveryHalfSecond(int count) {
    std::vector<TapSpec> taps;
    for (int i = 0; i < count; ++i) taps.push_back({i % 6, 1.0f + 0.5f * static_cast<float>(i)});
    return taps;
}

// The queue's head is all a frame looks at: at most two groups start a frame, half a second
// before they appear, so three due together take two frames.
TEST(MovingWindow, AtMostTwoGroupsStartAFrameHalfASecondAhead) {
    HighwayFixture fixture({{0, 5.0f}, {2, 5.0f}, {4, 5.0f}, {1, 9.0f}});
    fixture.TickAt(2.3f);  // appearance 2.9: more than half a second away
    EXPECT_TRUE(fixture.Highway().LiveGroups().empty());
    fixture.TickAt(2.45f);
    EXPECT_EQ(fixture.Highway().LiveGroups().size(), 2u);
    fixture.TickAt(2.46f);
    EXPECT_EQ(fixture.Highway().LiveGroups().size(), 3u);
    EXPECT_EQ(fixture.Highway().QueuedCount(), 1u);
    EXPECT_EQ(fixture.Group(3).View(), nullptr);
}

// A long chart, played through with every note judged on the dot: the frame never holds more
// than the few groups near the line, the pool made at the start is all it ever uses, and its
// views go round from group to group.
TEST(MovingWindow, ALongChartVisitsOnlyTheGroupsNearTheLineAndReusesThePool) {
    HighwayFixture fixture(EveryHalfSecond(400));
    auto& highway = fixture.Highway();
    const int pool = fixture.view->PoolSize();
    EXPECT_LT(pool, 20);
    std::set<const NoteGroupView*> lent;
    std::size_t most = 0;
    for (int frame = 0; frame < 60 * 205; ++frame) {
        const float t = static_cast<float>(frame) / 60.0f;
        for (std::size_t g = 0; g < highway.Groups().size(); ++g) {
            INote& note = fixture.Note(g);
            if (note.Result() == NoteResult::None && note.ExactTime() <= t) note.SetResult(NoteResult::Perfect);
        }
        fixture.TickAt(t);
        most = std::max(most, highway.LiveGroups().size());
        for (const auto& group : highway.Groups()) {
            if (group->View() == nullptr) continue;
            lent.insert(group->View());
            // Only groups about to appear or still to be shown hold a view.
            EXPECT_LE(group->AppearanceTime() - t, ScoreViewController::StartAhead + 1e-4f);
            EXPECT_GE(group->EndTime() + ScoreViewController::RetireAfter, t);
        }
    }
    EXPECT_LE(most, static_cast<std::size_t>(pool));
    EXPECT_LE(lent.size(), static_cast<std::size_t>(pool));
    EXPECT_EQ(highway.QueuedCount(), 0u);
    EXPECT_TRUE(highway.LiveGroups().empty());
    EXPECT_EQ(fixture.view->FreeCount(), pool);
    EXPECT_EQ(fixture.recorder->calls.size(), 2u * 400u);  // an effect and a sound per note, once
}

// A note whose judgement never comes is let go a while after its end, so its view comes back.
TEST(MovingWindow, AGroupThatIsNeverJudgedIsRetiredAfterItsEnd) {
    HighwayFixture fixture({{0, 1.0f}});
    fixture.TickAt(0.0f);
    ASSERT_EQ(fixture.Highway().LiveGroups().size(), 1u);
    fixture.TickAt(1.1f + ScoreViewController::RetireAfter - 0.01f);
    EXPECT_EQ(fixture.Highway().LiveGroups().size(), 1u);
    fixture.TickAt(1.1f + ScoreViewController::RetireAfter + 0.01f);
    EXPECT_TRUE(fixture.Highway().LiveGroups().empty());
    EXPECT_EQ(fixture.view->FreeCount(), fixture.view->PoolSize());
}

}  // namespace
}  // namespace Velmora::Presentation::Testing
