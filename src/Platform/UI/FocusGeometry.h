#pragma once

#include "Platform/Render/Painter.h"
#include "Platform/UI/Selectable.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Platform {

class GameObject;
class RectTransform;
class ScrollRect;

// The geometry the keyboard's focus moves by, on screen pixels (y down).
namespace FocusGeometry {

ScreenRect ScreenRectOf(const RectTransform& rect, float screenHeight);

// The object of the topmost ray-cast target under the point, as the pointer would hit it, read
// from the canvases' kept draw lists (laid out this frame) without allocating.
const GameObject* TopObjectAt(glm::vec2 point);

// The scroll list `object` is an item of (under its content), or null.
ScrollRect* ScrollListOf(const GameObject& object);
RectTransform* ViewportOf(const ScrollRect& scroll);

// Among `candidates`, the one nearest `from` in `direction`: of those ahead of it, the ones in
// line with it (overlapping it across the direction) first, then the smallest 13 × (gap ahead)²
// + (offset aside)². -1 when none lies that way.
int Nearest(const ScreenRect& from, MoveDirection direction, const std::vector<ScreenRect>& candidates);

// For each rectangle its place in reading order: rows top to bottom (a rectangle whose centre
// lies within the first of a row's height joins that row), each row left to right.
std::vector<int> ReadingRanks(const std::vector<ScreenRect>& rects);

}  // namespace FocusGeometry
}  // namespace Platform
