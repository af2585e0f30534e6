#include <gtest/gtest.h>

#include "Velmora.AppMain/PlayPreviewHost.h"
#include "support/CountingAllocator.h"

namespace Velmora::Testing {
namespace {

// The highway in play: notes taken from the pool and given back, the autoplay's input judged by
// the rhythm engine, both cameras drawing. Once warm, ten seconds of frames allocate nothing.
// Warm means every pooled view has been lent once: the renderer binds a picture to a sprite
// the first time it draws it, and the scene's walks keep lists sized by what they last met.
TEST(PlayPreviewAllocation, SixHundredSteadyFramesAllocateNothing) {
    AppMain::Testing::PlayPreviewHost preview({640, 360});
    preview.host.Step(900);
    EXPECT_EQ(AllocationsDuring([&] { preview.host.Step(600); }), 0u);
}

}  // namespace
}  // namespace Velmora::Testing
