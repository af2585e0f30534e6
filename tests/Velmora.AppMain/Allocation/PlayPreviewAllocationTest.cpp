#include <gtest/gtest.h>

#include "Velmora.AppMain/PlayPreviewHost.h"
#include "support/CountingAllocator.h"

namespace Velmora::Testing {
namespace {

// The highway in play: notes taken from the pool and given back, the autoplay's input judged by
// the rhythm engine, both cameras drawing, the HUD counting score, combo and life. Once warm,
// ten seconds of frames allocate nothing.
// Warm means every pooled view has been lent once: the renderer binds a picture to a sprite
// the first time it draws it, and the scene's walks keep lists sized by what they last met.
// Frames 1250 to 1850 lie after the fever's start (28 s) and before the next skill (40 s).
TEST(PlayPreviewAllocation, SixHundredSteadyFramesAllocateNothing) {
    AppMain::Testing::PlayPreviewHost preview({640, 360});
    preview.host.Step(1250);
    EXPECT_EQ(AllocationsDuring([&] { preview.host.Step(600); }), 0u);
}

// The HUD's views that come and go (the fever chance gauge closing at 24 s, the fever banner
// and a skill cut-in at 28 s) are made from their templates when they happen; every other frame
// of the stretch around them allocates nothing.
TEST(PlayPreviewAllocation, OnlyTheFramesThatShowOrDropAHudViewAllocate) {
    AppMain::Testing::PlayPreviewHost preview({640, 360});
    preview.host.Step(900);
    int framesThatAllocated = 0;
    for (int frame = 0; frame < 600; ++frame) {
        if (AllocationsDuring([&] { preview.host.Step(1); }) > 0) ++framesThatAllocated;
    }
    // Gauge closed and gone; banner and cut-in shown, and each of them gone again.
    EXPECT_LE(framesThatAllocated, 8);
}

}  // namespace
}  // namespace Velmora::Testing
