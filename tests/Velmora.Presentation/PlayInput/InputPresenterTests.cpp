/*
 * Drives an InputPresenter through fakes and compares the exact sequence of lane calls it makes on
 * the music score with an expected string. A test puts answers on lanes, sends pointer events,
 * then reads back the recorded calls, their music times, the flashed lanes, the tap count or the
 * groups still held. A group enters the held list through a press whose answer carries it, so the
 * tests of lifting, flicking and pausing press first and clear the recording before the step they
 * measure.
 */
#include <gtest/gtest.h>

#include <limits>

#include "PlayInputFakes.h"
#include "Velmora.Presentation/Play/Input/InputPresenter.h"
#include "Velmora.Presentation/Play/Input/InputViewController.h"
#include "support/CountingAllocator.h"

namespace Velmora::Presentation {
namespace {

using Testing::GroupFixture;

// An answer for a single note: it has no group and a count of 1, so a hit with it leaves nothing
// in RegisteredLanes(). With result None and a direction it plays a flick note that the press met
// but did not hit.
InputResult Single(NoteResult result = NoteResult::Perfect, NoteDirection direction = NoteDirection::None) {
    return {result, nullptr, 1, 0, direction};
}

struct Rig {
    Testing::RecordingMusicScore music;
    Testing::FakeMusicTime time;
    Testing::RecordingLaneEffect flashes;
    Testing::CountingSoundEffects sounds;
    // Must stay declared after the four fakes it is built from, since members are constructed in
    // declaration order and destroyed in reverse.
    InputPresenter presenter{music, time, flashes, sounds};
};

// Presses on lane 1 (neighbours 0 and 2) against what lies on each lane.
struct PressCase {
    const char* name;
    std::array<InputResult, 6> answers;
    const char* calls;
    // The lane that was hit, or the finger's own lane when the press hit nothing.
    int flashedLane;
    int taps;
};

TEST(InputPresenterPress, JudgedOnTheLaneFirstThenOnItsNeighboursInOrder) {
    const auto flickOn = [](int lane) {
        std::array<InputResult, 6> answers{};
        answers[static_cast<std::size_t>(lane)] = Single(NoteResult::None, NoteDirection::Up);
        return answers;
    };
    // The lists fill the answers from lane 0 upwards, so {InputResult{}, Single()} puts the note
    // on lane 1. The three Register calls come before a neighbour is tried. Neighbours are then
    // started in order until one hits, which is why a hit on lane 0 leaves out "Start 2".
    const PressCase cases[] = {
        {"own lane", {InputResult{}, Single()}, "Start 1, Register 1, Register 0, Register 2", 1, 0},
        {"first neighbour", {Single()}, "Start 1, Register 1, Register 0, Register 2, Start 0", 0, 0},
        {"second neighbour",
         {InputResult{}, InputResult{}, Single(NoteResult::Bad)},
         "Start 1, Register 1, Register 0, Register 2, Start 0, Start 2",
         2,
         0},
        {"nothing to hit", {}, "Start 1, Register 1, Register 0, Register 2, Start 0, Start 2", 1, 1},
        // The last answer decides the sound: a flick note met last keeps the press silent.
        {"only a flick note", flickOn(2), "Start 1, Register 1, Register 0, Register 2, Start 0, Start 2", 1, 0},
        {"a flick note met before an empty lane", flickOn(0),
         "Start 1, Register 1, Register 0, Register 2, Start 0, Start 2", 1, 1},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.music.pressAnswers = c.answers;
        rig.presenter.StartPress(InputPointer(3, 1, {}, {0, 2}));
        EXPECT_EQ(rig.music.Calls(), c.calls);
        EXPECT_EQ(rig.flashes.lanes, std::vector<int>{c.flashedLane});
        EXPECT_EQ(rig.sounds.taps, c.taps);
        EXPECT_TRUE(rig.presenter.RegisteredLanes().empty());
    }
}

TEST(InputPresenterPress, AHitGroupOfTwoOrMoreNotesIsHeldByItsFingerOnTheHitLane) {
    Rig rig;
    GroupFixture slide({0, 1, 2});
    // The finger lands on lane 1, where nothing lies, and the group answers on neighbour 0. The
    // held entry must therefore name lane 0 under the finger's Id, without the neighbours of the
    // press. LastLaneIndex comes from the answer: the lane of the slide's third note.
    rig.music.pressAnswers[0] = slide.Hit();
    rig.presenter.StartPress(InputPointer(7, 1, {}, {0, 2}));
    ASSERT_EQ(rig.presenter.RegisteredLanes().size(), 1u);
    const TouchResult& held = rig.presenter.RegisteredLanes()[0];
    EXPECT_EQ(held.InputPointer.Id, 7);
    EXPECT_EQ(held.InputPointer.LaneIndex, 0);
    EXPECT_TRUE(held.InputPointer.NeighborLanes.empty());
    EXPECT_EQ(held.Notes, slide.group.get());
    EXPECT_EQ(held.LastLaneIndex, 2);
    EXPECT_EQ(rig.flashes.lanes, std::vector<int>{0});
}

// One finger holds the group; another finger lifts.
struct LiftCase {
    const char* name;
    std::vector<int> groupLanes;
    int heldLane;
    InputPointer lifted;
    const char* calls;
    bool stillHeld;
};

TEST(InputPresenterLift, LiftingAFingerEndsEveryHeldNoteOfItsHalf) {
    // A held group in the lifted half is ended first: Stop on its held lane, Stop on its next
    // note's lane, Release of the held lane. The lifted finger's own lane and neighbours follow, a
    // Stop and a Release for each. For the slide that is "Stop 0, Stop 2, Release 0", then lanes
    // 1, 0 and 2. Lanes 0 to 2 and 3 to 5 are the halves, so a lift on lane 3 leaves the group on
    // lane 1 held.
    const LiftCase cases[] = {
        {"long note, finger beside it",
         {1, 1},
         1,
         InputPointer(2, 2, {}, {1}),
         "Stop 1, Stop 1, Release 1, Stop 2, Release 2, Stop 1, Release 1",
         false},
        {"slide, its next note elsewhere",
         {0, 2},
         0,
         InputPointer(2, 1, {}, {0, 2}),
         "Stop 0, Stop 2, Release 0, Stop 1, Release 1, Stop 0, Release 0, Stop 2, Release 2",
         false},
        {"other half", {1, 1}, 1, InputPointer(2, 3, {}, {4}), "Stop 3, Release 3, Stop 4, Release 4", true},
    };
    for (const LiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        GroupFixture group(c.groupLanes);
        rig.music.pressAnswers[static_cast<std::size_t>(c.heldLane)] = group.Hit();
        // Finger 1 holds the group while the lifted pointers have Id 2, so the match is by half
        // and not by finger.
        rig.presenter.StartPress(InputPointer(1, c.heldLane));
        rig.music.Clear();
        rig.presenter.EndPress(c.lifted);
        EXPECT_EQ(rig.music.Calls(), c.calls);
        EXPECT_EQ(rig.presenter.RegisteredLanes().size(), c.stillHeld ? 1u : 0u);
    }
}

// The finger that holds the group moves from `from` to `to`.
struct MoveCase {
    const char* name;
    std::vector<int> groupLanes;
    InputPointer from;
    InputPointer to;
    const char* calls;
    int heldLaneAfter;
};

TEST(InputPresenterMove, HeldLanesFollowTheFingerAndOnlyASlideFollowsItToo) {
    // Just the difference between the two lane sets is sent, releases before registers: from 3 [4]
    // to 4 [3 5], lanes 3 and 4 stay and 5 is registered. The held lane moves along with a slide
    // but stays put for a group whose notes share one lane.
    const MoveCase cases[] = {
        {"slide onto the middle lane",
         {3, 4, 5},
         InputPointer(1, 3, {}, {4}),
         InputPointer(1, 4, {}, {3, 5}),
         "Register 5",
         4},
        {"straight long note", {0, 0}, InputPointer(1, 0, {}, {1}), InputPointer(1, 1, {}, {0, 2}), "Register 2", 0},
        {"two-note slide across lanes",
         {0, 2},
         InputPointer(1, 0, {}, {1}),
         InputPointer(1, 2, {}, {1}),
         "Release 0, Register 2",
         2},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        GroupFixture group(c.groupLanes);
        rig.music.pressAnswers[static_cast<std::size_t>(c.from.LaneIndex)] = group.Hit();
        rig.presenter.StartPress(c.from);
        rig.music.Clear();
        rig.presenter.ChangePress(c.from, c.to);
        EXPECT_EQ(rig.music.Calls(), c.calls);
        ASSERT_EQ(rig.presenter.RegisteredLanes().size(), 1u);
        EXPECT_EQ(rig.presenter.RegisteredLanes()[0].InputPointer.LaneIndex, c.heldLaneAfter);
    }
}

TEST(InputPresenterMove, AFingerHoldingNothingOnlyMovesItsLanes) {
    Rig rig;
    // Lane 1 is a neighbour at both ends of the move, so it is neither released nor registered
    // again.
    rig.presenter.ChangePress(InputPointer(1, 0, {}, {1}), InputPointer(1, 2, {}, {1}));
    EXPECT_EQ(rig.music.Calls(), "Release 0, Register 2");
}

struct FlickCase {
    const char* name;
    NoteDirection endDirection;
    bool atEnd;
    NoteResult flickAnswer;
    const char* calls;
    bool stillHeld;
};

TEST(InputPresenterFlick, ASlidesUpFlickEndIsFlickedOnItsLastLaneByTheFingerThatHoldsIt) {
    // The closing "FlickUp 4, FlickUp 3, FlickUp 5" is the plain flick on the finger's lane and
    // its neighbours, which runs in all four cases. An extra "FlickUp 4" before it is the try at
    // the held slide's end, made when the group has reached that end and the end is an up flick.
    // If the try hits, "Stop 4" follows and the group is let go; with None it stays held.
    const FlickCase cases[] = {
        {"settles the end", NoteDirection::Up, true, NoteResult::Perfect,
         "FlickUp 4, Stop 4, FlickUp 4, FlickUp 3, FlickUp 5", false},
        {"end not reached yet", NoteDirection::Up, false, NoteResult::Perfect, "FlickUp 4, FlickUp 3, FlickUp 5", true},
        {"flick misses", NoteDirection::Up, true, NoteResult::None, "FlickUp 4, FlickUp 4, FlickUp 3, FlickUp 5", true},
        {"end is no up flick", NoteDirection::Left, true, NoteResult::Perfect, "FlickUp 4, FlickUp 3, FlickUp 5", true},
    };
    for (const FlickCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        GroupFixture slide({3, 4}, c.endDirection);
        rig.music.pressAnswers[3] = slide.Hit();
        rig.presenter.StartPress(InputPointer(5, 3));
        // Brings the held lane to 4, where the slide's last note lies, before the flick.
        rig.presenter.ChangePress(InputPointer(5, 3), InputPointer(5, 4));
        if (c.atEnd) slide.group->Advance();
        rig.music.flickAnswers[4] = Single(c.flickAnswer);
        rig.music.Clear();
        rig.presenter.FlickUp(InputPointer(5, 4, {}, {3, 5}));
        EXPECT_EQ(rig.music.Calls(), c.calls);
        EXPECT_EQ(rig.presenter.RegisteredLanes().size(), c.stillHeld ? 1u : 0u);
    }
}

TEST(InputPresenterPause, ReleasingAllTouchesLetsGoOfEveryHeldGroupNow) {
    Rig rig;
    GroupFixture left({1, 1});
    GroupFixture right({4, 5});
    rig.music.pressAnswers[1] = left.Hit();
    rig.music.pressAnswers[4] = right.Hit();
    rig.presenter.StartPress(InputPointer(1, 1));
    rig.presenter.StartPress(InputPointer(2, 4));
    rig.music.Clear();
    // ReleaseAllTouches() gets no pointer and so no event stamp; its calls are timed by Time(),
    // here 3.0 + 0. They are plain releases, with no Stop that would ask for a result.
    rig.time.now = 3.0;
    rig.presenter.ReleaseAllTouches();
    EXPECT_EQ(rig.music.Calls(), "Release 1, Release 4");
    EXPECT_EQ(rig.music.times, (std::vector<float>{3.0f, 3.0f}));
    EXPECT_TRUE(rig.presenter.RegisteredLanes().empty());
}

TEST(InputPresenterTiming, EveryCallOfAnOperationIsAtTheMusicTimeOfItsEvent) {
    Rig rig;
    rig.time.offset = -8.0;
    rig.time.now = 99.0;  // the frame after: must not be used
    // The stamp gives 10.005 - 8 = 2.005, while Time() would give 91. Nothing is hit, so the press
    // makes six calls: one Start, three Registers and two more Starts.
    rig.presenter.StartPress(InputPointer(1, 1, {}, {0, 2}, 10.005));
    ASSERT_EQ(rig.music.times.size(), 6u);
    for (const float t : rig.music.times) EXPECT_FLOAT_EQ(t, 2.005f);
    rig.music.Clear();
    rig.presenter.EndPress(InputPointer(1, 1, {}, {0, 2}, 10.25));
    for (const float t : rig.music.times) EXPECT_FLOAT_EQ(t, 2.25f);
}

TEST(InputPresenterTiming, AReleaseAtMusicTimeZeroComesJustAfterIt) {
    Rig rig;
    rig.presenter.EndPress(InputPointer(1, 1));
    ASSERT_EQ(rig.music.times.size(), 2u);
    // Stamp and offset are both 0 here, and the time is raised to the smallest positive float. The
    // second lift, at 1.5, shows that other times pass unchanged.
    EXPECT_EQ(rig.music.times[0], std::numeric_limits<float>::denorm_min());
    rig.music.Clear();
    rig.time.offset = 1.5;
    rig.presenter.EndPress(InputPointer(1, 1));
    EXPECT_EQ(rig.music.times[0], 1.5f);
}

TEST(InputPresenterAllocations, SteadyPlayAllocatesNothingOnceWarm) {
    Rig rig;
    rig.music.record = false;
    GroupFixture slide({3, 4, 5});
    rig.music.pressAnswers[3] = slide.Hit();
    rig.music.pressAnswers[1] = Single();
    // One play() makes 400 presses with a flash each. The reserve covers them and clear() keeps
    // the capacity, so this fake's vector does not grow while allocations are counted.
    rig.flashes.lanes.reserve(4096);
    InputViewController fingers(rig.presenter);
    const auto play = [&] {
        for (int i = 0; i < 200; ++i) {
            // Rewinds the slide so that the next round can play it from its first note again.
            slide.group->Reset();
            fingers.OnPointerDown(InputPointer(1, 3, {}, {4}, i));
            fingers.OnPointerDown(InputPointer(2, 1, {}, {0, 2}, i));
            fingers.OnPointerEnter(InputPointer(1, 4, {}, {3, 5}, i));
            fingers.OnFlickUp(InputPointer(1, 4, {}, {3, 5}, i));
            fingers.OnPointerUp(InputPointer(2, 1, {}, {0, 2}, i));
            fingers.OnPointerUp(InputPointer(1, 4, {}, {3, 5}, i));
        }
    };
    // The warm-up run lets containers reach their working size before the counted run.
    play();
    rig.flashes.lanes.clear();
    EXPECT_EQ(Testing::AllocationsDuring(play), 0u);
}

}  // namespace
}  // namespace Velmora::Presentation
