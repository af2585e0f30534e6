#include "Platform/UI/FocusRing.h"

#include "Platform/UI/FocusNavigator.h"

#include <cmath>

namespace Platform {
namespace {

ScreenRect Inflate(const ScreenRect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// A frame of `thickness` just inside `outer`, as four bars.
void Frame(Painter& painter, const ScreenRect& outer, float thickness, Color color) {
    const float inner = outer.height - 2 * thickness;
    painter.FillRect({outer.x, outer.y, outer.width, thickness}, color);
    painter.FillRect({outer.x, outer.y + outer.height - thickness, outer.width, thickness}, color);
    painter.FillRect({outer.x, outer.y + thickness, thickness, inner}, color);
    painter.FillRect({outer.x + outer.width - thickness, outer.y + thickness, thickness, inner}, color);
}

}  // namespace

bool FocusRing::Prepare() {
    shown_.reset();
    if (auto target = navigator_.FocusTarget()) shown_ = Shown{target->rect, target->clip, target->scale};
    return shown_ != painted_;
}

void FocusRing::Paint(Painter& painter) {
    painted_ = shown_;
    paintedAround_.reset();
    if (!shown_) return;
    const float width = std::round(thickness * shown_->scale);
    const float space = std::round(gap * shown_->scale);
    const ScreenRect ring = Inflate(shown_->rect, space + width);
    // The ring sits outside the control, so the list's clip grows by as much to keep it whole
    // around an item at the list's edge.
    if (shown_->clip) painter.PushClip(Inflate(*shown_->clip, space + 2 * width));
    Frame(painter, Inflate(ring, width), width, haloColor);
    Frame(painter, ring, width, color);
    if (shown_->clip) painter.PopClip();
    paintedAround_ = shown_->rect;
}

}  // namespace Platform
