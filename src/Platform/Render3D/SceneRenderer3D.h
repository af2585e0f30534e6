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
    // Build, then Submit.
    void Draw(SDL_Renderer* renderer, int width, int height) override;
    // Projects every camera's items into the kept vertex and index lists (the game's share of
    // the work), and the batches that Submit hands to the renderer (the rasteriser's share).
    void Build(int width, int height);
    void Submit(SDL_Renderer* renderer);

    // For the last frame built: geometry calls and triangles.
    int LastDrawCalls() const { return static_cast<int>(batches_.size()); }
    int LastTriangles() const { return static_cast<int>(indices_.size() / 3); }

private:
    struct Batch {
        SDL_Texture* texture;
        int firstIndex;
        int indexCount;
        SDL_Rect clip;
        bool clipped;
    };
    struct Item {
        Renderer3D* renderer;
        int order;
        float depth;
        int index;
    };
    void BuildCamera(Camera& camera, int width, int height);
    void CloseBatch();
    SDL_Texture* TextureOf(Renderer3D& item);

    PictureCache& pictures_;
    std::vector<Item> items_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<glm::vec4> clip_;
    std::vector<Color> colors_;
    std::vector<Batch> batches_;
    Batch open_{};
};

}  // namespace Platform
