#pragma once

#include "Platform/Render/Color.h"
#include "Platform/Render/Painter.h"
#include "Platform/Render/UIRenderer.h"

#include <optional>

namespace Platform {

class FocusNavigator;

// Shows where the keyboard's focus is: a ring in the gallery's accent colour with a soft halo,
// just outside the focused control (scaled with its canvas), above every canvas and cut by the control's scroll list.
// It repaints the screen only when the ring moves, appears or goes.
class FocusRing final : public IOverlayRenderer {
public:
    explicit FocusRing(const FocusNavigator& navigator) : navigator_(navigator) {}

    bool Prepare() override;
    void Paint(Painter& painter) override;

    // Where the ring was last painted, around the control; nothing when none was.
    const std::optional<ScreenRect>& PaintedAround() const { return paintedAround_; }

    Color color{0.36f, 0.88f, 1.0f, 1.0f};  // #5ce1ff
    Color haloColor{0.36f, 0.88f, 1.0f, 0.3f};
    // In canvas units, so the ring keeps its weight on a large screen.
    float gap = 3.0f;        // between the control and the ring
    float thickness = 2.0f;  // of the ring, and again of the halo around it

private:
    struct Shown {
        ScreenRect rect;
        std::optional<ScreenRect> clip;
        float scale = 1.0f;
        bool operator==(const Shown&) const = default;
    };

    const FocusNavigator& navigator_;
    std::optional<Shown> shown_;
    std::optional<Shown> painted_;
    std::optional<ScreenRect> paintedAround_;
};

}  // namespace Platform
