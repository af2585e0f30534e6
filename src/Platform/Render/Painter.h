#pragma once

#include "Platform/Render/Color.h"
#include "Platform/Render/Texture.h"

#include <SDL.h>
#include <glm/vec2.hpp>

#include <array>
#include <optional>
#include <vector>

struct SDL_Renderer;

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

// How a filled image shows its fill amount.
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
enum class FillOrigin { Start = 0, End = 1 };  // left/bottom/top-of-circle, or right/top

// The drawing calls the UI needs, on one SDL_Renderer. Clip rectangles nest: each Push
// intersects with the current one, so a scroll list inside a scroll list stays inside both.
class Painter {
public:
    explicit Painter(SDL_Renderer* renderer) : renderer_(renderer) {}

    SDL_Renderer* Renderer() const { return renderer_; }

    void FillRect(const ScreenRect& rect, Color color);
    // `source` in texture pixels; the whole texture when absent.
    void DrawTexture(const Texture& texture, const ScreenRect& dest, Color tint,
                     std::optional<ScreenRect> source = std::nullopt);
    // A rotated rectangle given by its screen corners (top-left, top-right, bottom-right,
    // bottom-left); a plain colour when `texture` is null.
    void DrawQuad(const Texture* texture, const std::array<glm::vec2, 4>& corners, Color tint,
                  std::optional<ScreenRect> source);
    // Draws the part of `dest` (and of the picture, or a plain colour when `texture` is null)
    // that the fill amount 0..1 uncovers.
    void DrawFilled(const Texture* texture, const ScreenRect& dest, Color tint, FillMethod method, FillOrigin origin,
                    float amount);

    void PushClip(const ScreenRect& rect);
    void PopClip();
    // Ends the frame with no clip left behind, whatever the draw lists did.
    void PopAllClips() {
        clips_.clear();
        ApplyClip();
    }
    // Whether anything of `rect` can show through the clip (drawing outside is skipped).
    bool IsVisible(const ScreenRect& rect) const;

    int DrawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }

private:
    void ApplyClip();

    SDL_Renderer* renderer_;
    std::vector<ScreenRect> clips_;
    // The radial fill's fan, kept so that painting allocates nothing once warm.
    std::vector<SDL_Vertex> fan_;
    int drawCalls_ = 0;
};

}  // namespace Platform
