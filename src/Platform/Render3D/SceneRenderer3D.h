#pragma once

#include "Platform/Render/UIRenderer.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace Platform {

class Camera;
class PictureCache;
class Renderer3D;
class Texture;

// Draws every enabled 3D renderer through every enabled camera (lowest depth first) with
// SDL_RenderGeometry, beneath the UI of the same frame (UIRenderer calls it as its underlay).
// Per camera the items in its culling mask are sorted by sorting order, then back to front by
// the depth of their sort point, and consecutive items with one texture go in one call. There
// is no depth buffer: triangles overlap in drawing order, and a triangle with a corner behind
// the near plane or wholly beyond the far plane is left out rather than cut.
// Its lists keep their room, so a steady frame allocates nothing.
class SceneRenderer3D final : public IUnderlayRenderer {
public:
    explicit SceneRenderer3D(PictureCache& pictures) : pictures_(pictures) {}

    bool HasContent() const override;
    void Draw(SDL_Renderer* renderer, int width, int height) override;

    // For the last frame drawn: geometry calls and triangles sent.
    int LastDrawCalls() const { return drawCalls_; }
    int LastTriangles() const { return triangles_; }

private:
    struct Item {
        Renderer3D* renderer;
        int order;
        float depth;
    };
    void DrawCamera(SDL_Renderer* renderer, Camera& camera, int width, int height);
    void Flush(SDL_Renderer* renderer);
    SDL_Texture* TextureOf(Renderer3D& item);

    PictureCache& pictures_;
    std::vector<Item> items_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<float> clipW_;
    std::vector<float> clipZ_;
    SDL_Texture* batchTexture_ = nullptr;
    int drawCalls_ = 0;
    int triangles_ = 0;
};

}  // namespace Platform
