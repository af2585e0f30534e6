#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "GroupCharts.h"
#include "HighwayFixture.h"
#include "Velmora.Presentation/Play/Highway/NoteGroupView.h"
#include "Velmora.Presentation/Play/Highway/SlideNoteBehaviour.h"

namespace Velmora::Presentation::Testing {
namespace {

void ExpectNear(const glm::vec3& got, const glm::vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

// A slide from lane 0 at 2 s through lane 2 at 2.5 s and lane 4 at 3 s to lane 5 at 3.5 s; lane
// i is judged at (i, 0, 0), and every note is on screen from 2 s before its time.
class Slide : public testing::Test {
protected:
    Slide() {
        fixture.presenter->chart = MakeGroupChart({{{0, 2.0f, 1}, {2, 2.5f, 2}, {4, 3.0f, 3}, {5, 3.5f, 4}}});
        behaviour = &dynamic_cast<SlideNoteBehaviour&>(fixture.Group(0).Behaviour());
    }
    const std::vector<glm::vec3>& Band() {
        fixture.Group(0).View()->LayBand();
        return fixture.Group(0).View()->BandPoints();
    }
    void Judge(std::size_t index, NoteResult result) {
        fixture.presenter->chart->LongNotes()[0]->Notes().at(index)->SetResult(result);
    }
    NoteViewController& C(std::size_t index) { return behaviour->Controller(index); }
    long Count(const char* call) const {
        return std::count(fixture.recorder->calls.begin(), fixture.recorder->calls.end(), call);
    }

    HighwayFixture fixture{{}};
    SlideNoteBehaviour* behaviour = nullptr;
};

// Judged Perfect note by note: the head becomes the held point and glides along the judgement
// line from lane to lane in time with the chart; each way point passed vanishes, so the band runs
// from the held point through what is left; four bursts, one glow, one held-note sound.
TEST_F(Slide, TheHeldPointGlidesAlongTheLineAndPassedWayPointsLeaveTheBand) {
    fixture.TickAt(1.8f);
    auto points = Band();
    ASSERT_EQ(points.size(), 4u);
    ExpectNear(points[0], C(0).PositionAt(1.8f));
    ExpectNear(points[1], C(1).PositionAt(1.8f));
    ExpectNear(points[3], C(3).PositionAt(1.8f));

    Judge(0, NoteResult::Perfect);
    fixture.TickAt(2.0f);
    EXPECT_EQ(behaviour->HoldNote(), &C(0).ViewModel());
    fixture.TickAt(2.25f);  // halfway from lane 0 to lane 2
    points = Band();
    ASSERT_EQ(points.size(), 4u);
    ExpectNear(points[0], {1.0f, 0.0f, 0.0f});
    ExpectNear(points[1], C(1).PositionAt(2.25f));
    ExpectNear(fixture.recorder->glow->GetTransform().Position(), {1.0f, 0.0f, 0.0f});

    Judge(1, NoteResult::Perfect);
    fixture.TickAt(2.5f);
    fixture.TickAt(2.75f);  // halfway from lane 2 to lane 4; the way point passed is gone
    points = Band();
    ASSERT_EQ(points.size(), 3u);
    ExpectNear(points[0], {3.0f, 0.0f, 0.0f});
    ExpectNear(points[1], C(2).PositionAt(2.75f));
    EXPECT_FALSE(C(1).Visible().Value());

    Judge(2, NoteResult::Perfect);
    fixture.TickAt(3.0f);
    fixture.TickAt(3.25f);  // halfway from lane 4 to lane 5
    points = Band();
    ASSERT_EQ(points.size(), 2u);
    ExpectNear(points[0], {4.5f, 0.0f, 0.0f});

    Judge(3, NoteResult::Perfect);
    fixture.TickAt(3.5f);
    EXPECT_FALSE(C(0).Visible().Value());
    EXPECT_FALSE(C(3).Visible().Value());
    EXPECT_EQ(Count("PerfectEffect"), 4);
    EXPECT_EQ(Count("Perfect"), 4);
    EXPECT_EQ(Count("LongPerfectEffect"), 1);
    EXPECT_EQ(Count("LongPress"), 1);
    EXPECT_EQ(fixture.recorder->calls.back(), "LongPressEnd");
    EXPECT_FALSE(fixture.recorder->glow->ActiveSelf());
    fixture.TickAt(3.65f);  // past the group's end: completed, and let go a frame later
    fixture.TickAt(3.7f);
    EXPECT_TRUE(fixture.Highway().Updatables().empty());
}

// A missed way point drops the held point and stops the glow and the sound; the next good note
// holds again. An end not judged yet waits on the judgement line while its time is past.
TEST_F(Slide, AMissedWayPointEndsTheHoldAndTheNextGoodNoteHoldsAgain) {
    fixture.TickAt(1.8f);
    Judge(0, NoteResult::Perfect);
    fixture.TickAt(2.0f);
    Judge(1, NoteResult::Miss);
    fixture.TickAt(2.6f);
    EXPECT_EQ(behaviour->HoldNote(), nullptr);
    EXPECT_EQ(fixture.recorder->calls.back(), "LongPressEnd");
    auto points = Band();
    ASSERT_EQ(points.size(), 2u);  // the second way point and the end; the head is gone
    ExpectNear(points[0], C(2).PositionAt(2.6f));
    ExpectNear(points[1], C(3).PositionAt(2.6f));
    EXPECT_FALSE(C(0).Visible().Value());
    EXPECT_FALSE(C(1).Visible().Value());

    Judge(2, NoteResult::Great);
    fixture.TickAt(3.0f);
    EXPECT_EQ(behaviour->HoldNote(), &C(2).ViewModel());
    EXPECT_EQ(fixture.recorder->calls.back(), "LongGreatEffect");
    fixture.TickAt(3.25f);
    points = Band();
    ASSERT_EQ(points.size(), 2u);
    ExpectNear(points[0], {4.5f, 0.0f, 0.0f});

    fixture.TickAt(3.55f);  // the end's time is past and it is not judged: it waits on the line
    ExpectNear(C(3).View()->GetTransform().Position(), C(3).PositionAt(3.5f));
    EXPECT_TRUE(C(3).Visible().Value());
    EXPECT_EQ(std::count(fixture.recorder->calls.begin(), fixture.recorder->calls.end(), "LongPress"), 2);
}

// Two notes of a slide at one time: the held point jumps to the later lane instead of dividing
// by the zero time between them.
TEST(SlideTimes, NotesAtOneTimeMoveTheHeldPointWithoutDividingByZero) {
    HighwayFixture fixture({});
    fixture.presenter->chart = MakeGroupChart({{{0, 2.0f, 1}, {3, 2.0f, 1}, {5, 2.5f, 2}}});
    fixture.TickAt(1.9f);
    for (std::size_t i : {0u, 1u}) fixture.presenter->chart->LongNotes()[0]->Notes()[i]->SetResult(NoteResult::Perfect);
    fixture.TickAt(2.0f);  // the head holds; the lane-3 note follows at once
    fixture.TickAt(2.01f);
    fixture.Group(0).View()->LayBand();
    const auto& points = fixture.Group(0).View()->BandPoints();
    ASSERT_FALSE(points.empty());
    EXPECT_TRUE(std::isfinite(points[0].x));
    EXPECT_NEAR(points[0].x, 3.0f + 2.0f * 0.02f, 1e-3f);  // just past lane 3 on its way to lane 5
}

}  // namespace
}  // namespace Velmora::Presentation::Testing
