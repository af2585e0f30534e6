/*
 * Feeds pointer events to an InputViewController and checks which calls reach its delegate. The
 * controller remembers a pointer's lanes from down to up and ends the press with them, so moves
 * and lifts of a pointer that is not down produce nothing.
 */
#include <gtest/gtest.h>

#include "PlayInputFakes.h"
#include "Velmora.Presentation/Play/Input/InputViewController.h"

namespace Velmora::Presentation {
namespace {

struct Rig {
    Testing::RecordingInputDelegate delegate;
    InputViewController controller{delegate};
};

TEST(InputViewController, AFingerKeepsItsLaneFromPressToLiftAndMovingIsAChangeOfPress) {
    Rig rig;
    rig.controller.OnPointerDown(InputPointer(0, 3, {}, {4}, 1.0));
    rig.controller.OnPointerEnter(InputPointer(0, 4, {}, {3, 5}, 1.1));
    // The lift's own lane 5 is dropped: what ends is lane 4 with neighbours 3 and 5, the lanes the
    // last move took. Just the time comes from the lift event.
    rig.controller.OnPointerUp(InputPointer(0, 5, {}, {4}, 1.2));  // lifted over another lane
    EXPECT_EQ(rig.delegate.Calls(), "StartPress 3 [4], ChangePress 4 [3 5], EndPress 4 [3 5]");
    EXPECT_DOUBLE_EQ(rig.delegate.pointers.back().Time, 1.2);  // at its lift, not its press
    EXPECT_TRUE(rig.controller.TouchIds().empty());
}

TEST(InputViewController, EventsOfPointersNotDownAreIgnored) {
    Rig rig;
    rig.controller.OnPointerEnter(InputPointer(0, 2));  // the mouse hovering
    rig.controller.OnPointerUp(InputPointer(0, 2));
    rig.controller.OnPointerDown(InputPointer(1, 2));
    rig.controller.OnPointerEnter(InputPointer(1, -1));  // off the lanes
    EXPECT_EQ(rig.delegate.Calls(), "StartPress 2 []");
}

TEST(InputViewController, APressAgainWithoutALiftTakesTheNewLaneAndItsNeighbours) {
    Rig rig;
    rig.controller.OnPointerDown(InputPointer(1, 0, {}, {1}));
    rig.controller.OnPointerDown(InputPointer(1, 4, {}, {3, 5}));
    ASSERT_EQ(rig.controller.TouchIds().size(), 1u);
    rig.controller.OnPointerUp(InputPointer(1, 4));
    // The lift releases what the second press holds, not the first one's neighbours.
    EXPECT_EQ(rig.delegate.calls.back(), "EndPress 4 [3 5]");
}

TEST(InputViewController, FlicksGoStraightOnAndTheMouseIsPointerZero) {
    Rig rig;
    // Id -1 reaches the delegate as 0. The flick below reports lane 2 although the pointer never
    // entered it, because a flick uses the lanes of its own event.
    rig.controller.OnPointerDown(InputPointer(-1, 1, {}, {0, 2}));
    rig.controller.OnFlickUp(InputPointer(-1, 2, {}, {1}));
    EXPECT_EQ(rig.delegate.Calls(), "StartPress 1 [0 2], FlickUp 2 [1]");
    EXPECT_EQ(rig.delegate.pointers[0].Id, 0);
}

}  // namespace
}  // namespace Velmora::Presentation
