#include <gtest/gtest.h>

#include "Platform/Headless/HeadlessHost.h"
#include "Platform/Render/RenderTypes.h"
#include "Platform/Render3D/Render3D.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Templates/TemplateLoader.h"
#include "Velmora.Presentation/Gallery/GalleryController.h"
#include "Velmora.Presentation/Gallery/HighwayDemo.h"
#include "support/CountingAllocator.h"

namespace Velmora::Testing {
namespace {

using namespace Platform;

// The gallery's highway as it ships: notes coming round, the band rewritten every frame and
// bursts shot into the one pooled emitter, drawn by both cameras. Once warm its frames
// allocate nothing, as a play scene's must (its UI's changing texts are another matter).
TEST(GalleryHighwayAllocation, SteadyFramesWithBurstsAllocateNothing) {
    TypeRegistry& types = TypeRegistry::Default();
    RegisterRenderTypes(types);
    RegisterRender3DTypes(types);
    Presentation::RegisterGalleryTypes(types);
    HeadlessHost host({640, 360});  // small: the picture's size changes nothing of what is counted
    TemplateLoader loader{ResourceFolder(ResourceFolder::DefaultRoot())};
    GameObject& root = host.GetScene().AddRoot(loader.Instantiate("UI/Gallery/Highway"));
    auto& highway = *root.GetComponent<Presentation::HighwayDemo>();
    auto burstEveryFewFrames = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            if (i % 7 == 0) highway.BurstInLane(i % highway.laneCount);
            host.Step();
        }
    };
    burstEveryFewFrames(300);  // every note round once, the buffers at their largest
    const int bursts = highway.Bursts();
    EXPECT_EQ(AllocationsDuring([&] { burstEveryFewFrames(300); }), 0u);
    EXPECT_GT(highway.Bursts(), bursts + 40);
    EXPECT_GT(host.GetEngine().Scene3D().LastTriangles(), 100);
}

}  // namespace
}  // namespace Velmora::Testing
