#include "Platform/Render/DrawList.h"
#include "Platform/Render/Painter.h"
#include "Platform/Render/RenderDevice.h"
#include "support/CountingAllocator.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace Platform {
namespace {

// With a 3D scene beneath, the canvases' kept lists are painted again every frame: turned
// masks, radial fills and turned pictures among them must not allocate once warm.
TEST(PaintAllocation, RepaintingTurnedMasksAndFillsAllocatesNothingOnceWarm) {
    auto device = RenderDevice::CreateHeadless({64, 64});
    Painter painter(device->Renderer());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    std::shared_ptr<Texture> texture = Texture::FromSurface(device->Renderer(), surface);
    SDL_FreeSurface(surface);

    const ScreenQuad diamond{glm::vec2{32, 4}, glm::vec2{60, 32}, glm::vec2{32, 60}, glm::vec2{4, 32}};
    DrawList list;
    DrawCommand push;
    push.kind = DrawCommand::Kind::PushClip;
    push.rect = {12, 12, 40, 40};
    push.quad = diamond;
    DrawCommand fill;
    fill.rect = {0, 0, 64, 64};
    fill.color = Color(1, 0, 0, 1);
    DrawCommand picture;
    picture.kind = DrawCommand::Kind::Picture;
    picture.rect = {8, 8, 30, 30};
    picture.color = Color::White();
    picture.texture = texture;
    picture.source = ScreenRect{0, 0, 4, 4};
    DrawCommand radial;
    radial.kind = DrawCommand::Kind::Filled;
    radial.rect = {10, 10, 40, 40};
    radial.color = Color(0, 0, 1, 1);
    radial.texture = texture;
    radial.fillMethod = FillMethod::Radial180;
    radial.fillAmount = 0.6f;
    radial.quad = diamond;
    DrawCommand pop;
    pop.kind = DrawCommand::Kind::PopClip;
    list.commands = {push, fill, picture, radial, pop, radial};

    auto frame = [&] {
        device->Clear(Color::Black());
        list.Paint(painter);
        painter.PopAllClips();
        SDL_RenderFlush(device->Renderer());
    };
    // The first frame grows the painter's buffers (which shows the count sees them).
    EXPECT_GT(Velmora::Testing::AllocationsDuring(frame), 0u);
    for (int i = 0; i < 2; ++i) frame();
    std::size_t allocations = Velmora::Testing::AllocationsDuring([&] {
        for (int i = 0; i < 20; ++i) frame();
    });
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace Platform
