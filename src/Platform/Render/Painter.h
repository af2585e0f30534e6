#pragma once

#include "Platform/Render/Color.h"
#include "Platform/Render/Texture.h"

#include <SDL_render.h>
#include <glm/vec2.hpp>

#include <array>
#include <optional>
#include <vector>

namespace Platform {

// A rectangle in screen pixels, y down.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool IsEmpty() const { return !(width > 0 && height > 0); }
    ScreenRect Intersect(const ScreenRect& o) const;
    bool operator==(const ScreenRect&) const = default;
};

// A rotated rectangle by its screen corners: top-left, top-right, bottom-right, bottom-left.
using ScreenQuad = std::array<glm::vec2, 4>;

// How a filled image shows its fill amount. Linear fills cut the picture; radial ones sweep a
// fan around a centre: Radial360 around the middle, Radial180 around the middle of the bottom
// edge (origin Start) or of the top edge (End), Radial90 around the lower-left corner (Start)
// or the upper-right one (End).
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2, Radial90 = 3, Radial180 = 4 };
// Horizontal: from the left (Start) or the right (End); Vertical: from the bottom or the top;
// Radial360: from twelve (Start) or six o'clock (End).
enum class FillOrigin { Start = 0, End = 1 };

struct FillSpec {
    FillMethod method = FillMethod::Horizontal;
    FillOrigin origin = FillOrigin::Start;
    bool clockwise = true;  // radial fills only
    float amount = 1.0f;
};

// The drawing calls the UI needs, on one SDL_Renderer. Clip rectangles nest: each Push
// intersects with the current one, so a scroll list inside a scroll list stays inside both.
// A clip may be rotated (a mask on a rotated object): SDL clips to rectangles only, so what is
// drawn inside it is cut into triangles clipped to the rotated rectangle. Nothing here
// allocates once its buffers have grown to the frame's needs.
class Painter {
public:
    explicit Painter(SDL_Renderer* renderer) : renderer_(renderer) {}

    SDL_Renderer* Renderer() const { return renderer_; }

    void FillRect(const ScreenRect& rect, Color color);
    // `source` in texture pixels; the whole texture when absent.
    void DrawTexture(const Texture& texture, const ScreenRect& dest, Color tint,
                     std::optional<ScreenRect> source = std::nullopt);
    // A rotated rectangle; a plain colour when `texture` is null.
    void DrawQuad(const Texture* texture, const ScreenQuad& corners, Color tint, std::optional<ScreenRect> source);
    // Draws the part of `dest` (and of the picture, or a plain colour when `texture` is null)
    // that the fill amount 0..1 uncovers. With `quad`, `dest` is the unrotated frame and the
    // picture lands on the rotated rectangle.
    void DrawFilled(const Texture* texture, const ScreenRect& dest, Color tint, const FillSpec& fill,
                    std::optional<ScreenRect> source = std::nullopt, const std::optional<ScreenQuad>& quad = {});

    void PushClip(const ScreenRect& rect, const std::optional<ScreenQuad>& quad = std::nullopt);
    void PopClip();
    // Ends the frame with no clip left behind, whatever the draw lists did.
    void PopAllClips() {
        clips_.clear();
        quadClips_ = 0;
        ApplyClip();
    }
    // Whether anything of `rect` can show through the clip (drawing outside is skipped).
    bool IsVisible(const ScreenRect& rect) const;

    int DrawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }

private:
    struct Clip {
        ScreenRect rect;
        std::optional<ScreenQuad> quad;
    };

    void ApplyClip();
    // Triangles (three vertices each), cut to the rotated clips when there are any.
    void Submit(const Texture* texture, const SDL_Vertex* vertices, int count);
    void ClipTriangle(const SDL_Vertex* triangle);

    SDL_Renderer* renderer_;
    std::vector<Clip> clips_;
    int quadClips_ = 0;
    std::vector<SDL_Vertex> clipped_;
    int drawCalls_ = 0;
};

}  // namespace Platform
