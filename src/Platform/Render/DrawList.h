#pragma once

#include "Platform/Render/Color.h"
#include "Platform/Render/Painter.h"
#include "Platform/Render/Texture.h"

#include <glm/vec2.hpp>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {

class Graphic;

// One canvas's drawing, in the order it is painted. Kept between frames and rebuilt only
// when something it shows changed; ray casts read it back to front.
struct DrawCommand {
    enum class Kind { Fill, Picture, Filled, PushClip, PopClip };
    Kind kind = Kind::Fill;
    ScreenRect rect;
    Color color;
    std::shared_ptr<Texture> texture;
    std::optional<ScreenRect> source;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    // A rotated rectangle: its corners on screen (top-left, top-right, bottom-right,
    // bottom-left), drawn instead of `rect`. On a Filled command `rect` is the unrotated frame
    // the fill is laid out in; on a PushClip the clip is this rotated rectangle.
    std::optional<std::array<glm::vec2, 4>> quad;
};

// A place where a pointer may hit: a graphic's rectangle, cut by the masks around it.
struct HitArea {
    Graphic* graphic = nullptr;
    ScreenRect rect;  // the clip, and for unrotated graphics the graphic itself
    std::optional<std::array<glm::vec2, 4>> quad;

    bool Contains(glm::vec2 p) const;
};

struct DrawList {
    std::vector<DrawCommand> commands;
    std::vector<HitArea> hitAreas;  // in drawing order

    void Clear() {
        commands.clear();
        hitAreas.clear();
    }
    void Paint(Painter& painter) const;
};

}  // namespace Platform
