#include "Platform/UI/FocusGeometry.h"

#include "Platform/Render/Canvas.h"
#include "Platform/Render/DrawList.h"
#include "Platform/Render/Graphic.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <tuple>

namespace Platform::FocusGeometry {

ScreenRect ScreenRectOf(const RectTransform& rect, float screenHeight) {
    Rect world = rect.WorldRect();
    return {world.min.x, screenHeight - world.Max().y, world.size.x, world.size.y};
}

const GameObject* TopObjectAt(glm::vec2 point) {
    // As UIRenderer::RaycastAll orders them: the higher sorting order first, and of equal
    // orders the canvas enabled later; within a canvas the graphic drawn last.
    const HitArea* best = nullptr;
    int bestOrder = std::numeric_limits<int>::min();
    for (const Canvas* canvas : Canvas::AllEnabled()) {
        const auto& areas = canvas->CachedDrawList().hitAreas;
        for (auto area = areas.rbegin(); area != areas.rend(); ++area) {
            if (!area->Contains(point)) continue;
            if (best == nullptr || canvas->SortingOrder() >= bestOrder) {
                best = &*area;
                bestOrder = canvas->SortingOrder();
            }
            break;
        }
    }
    return best != nullptr ? &best->graphic->Owner() : nullptr;
}

ScrollRect* ScrollListOf(const GameObject& object) {
    for (const GameObject* o = object.Parent(); o != nullptr; o = o->Parent()) {
        if (auto* scroll = o->GetComponent<ScrollRect>(); scroll != nullptr && scroll->Enabled()) {
            if (scroll->content != nullptr && scroll->content->Owner().IsAncestorOf(object)) return scroll;
            return nullptr;
        }
    }
    return nullptr;
}

RectTransform* ViewportOf(const ScrollRect& scroll) {
    return scroll.viewport != nullptr ? scroll.viewport : scroll.Owner().GetRectTransform();
}

namespace {

glm::vec2 Center(const ScreenRect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// The gap between [a0, a1] and [b0, b1]; zero when they overlap.
float Gap(float a0, float a1, float b0, float b1) {
    return std::max({0.0f, b0 - a1, a0 - b1});
}

// How far [a0, a1] and [b0, b1] overlap; zero or less when they do not.
float Overlap(float a0, float a1, float b0, float b1) {
    return std::min(a1, b1) - std::max(a0, b0);
}

}  // namespace

int Nearest(const ScreenRect& from, MoveDirection direction, const std::vector<ScreenRect>& candidates) {
    const bool horizontal = direction == MoveDirection::Left || direction == MoveDirection::Right;
    const float sign = direction == MoveDirection::Right || direction == MoveDirection::Down ? 1.0f : -1.0f;
    const glm::vec2 origin = Center(from);
    int best = -1;
    std::tuple<bool, float, float> bestScore;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const ScreenRect& c = candidates[i];
        const glm::vec2 centre = Center(c);
        const float ahead = horizontal ? (centre.x - origin.x) * sign : (centre.y - origin.y) * sign;
        if (ahead < 0.5f) continue;
        const float along = horizontal ? Gap(from.x, from.x + from.width, c.x, c.x + c.width)
                                       : Gap(from.y, from.y + from.height, c.y, c.y + c.height);
        const float overlap = horizontal ? Overlap(from.y, from.y + from.height, c.y, c.y + c.height)
                                         : Overlap(from.x, from.x + from.width, c.x, c.x + c.width);
        const float sideways = horizontal ? centre.y - origin.y : centre.x - origin.x;
        // Those in line come first, so a key walks a row or a column; then the distance, the
        // way ahead weighing far more than the way aside.
        std::tuple<bool, float, float> score{overlap <= 0.0f, 13 * along * along + sideways * sideways, ahead};
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

std::vector<int> ReadingRanks(const std::vector<ScreenRect>& rects) {
    std::vector<int> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rects[a].y < rects[b].y; });
    // Rows, then left to right inside each; the sort above keeps ties in tree order.
    std::vector<int> ranks(rects.size());
    std::size_t rowStart = 0;
    int rank = 0;
    while (rowStart < order.size()) {
        const ScreenRect& first = rects[order[rowStart]];
        std::size_t rowEnd = rowStart + 1;
        while (rowEnd < order.size() && Center(rects[order[rowEnd]]).y < first.y + first.height) ++rowEnd;
        std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(rowStart),
                         order.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                         [&](int a, int b) { return rects[a].x < rects[b].x; });
        for (std::size_t i = rowStart; i < rowEnd; ++i) ranks[order[i]] = rank++;
        rowStart = rowEnd;
    }
    return ranks;
}

}  // namespace Platform::FocusGeometry
