/*
 * Works out where a rectangle lies from its anchors, pivot, offset and size relative to the parent
 * rectangle. LocalRect gives the size, PivotInParent the position, and LocalMatrix joins that
 * position with rotation and scale; the world queries put LocalRect through LocalToWorld. Results
 * are computed anew on each call, climbing the parents, so no cached layout can go stale.
 */
#include "Platform/Scene/RectTransform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "Platform/Scene/GameObject.h"

namespace Platform {

void RectTransform::DescribeFields(FieldTable<RectTransform>& table) {
    table.Field("anchorMin", &RectTransform::anchorMin_);
    table.Field("anchorMax", &RectTransform::anchorMax_);
    table.Field("pivot", &RectTransform::pivot_);
    table.Field("anchoredPosition", &RectTransform::anchoredPosition_);
    table.Field("sizeDelta", &RectTransform::sizeDelta_);
    table.Field("rotation", &RectTransform::rotationZ_);
    // UI scale is usually written with two numbers; z stays 1.
    table.Field("scale", static_cast<glm::vec3 RectTransform::*>(&RectTransform::localScale_),
                [](const nlohmann::json& value) {
                    // [2, 3] becomes (2, 3, 1); any other shape goes to the three-number decoder.
                    if (value.is_array() && value.size() == 2) {
                        return glm::vec3(FieldCodec<glm::vec2>::Decode(value), 1.0F);
                    }
                    return FieldCodec<glm::vec3>::Decode(value);
                });
}

// Null for a root and also under a parent without a rect transform; callers then use no anchors.
const RectTransform* RectTransform::ParentRect() const {
    const GameObject* parent = Owner().Parent();
    return parent == nullptr ? nullptr : parent->GetRectTransform();
}

// The origin is the pivot. With a parent of 800x600, anchors (0, 0) to (1, 0.5), sizeDelta (-20,
// 0) and pivot (0.5, 0.5), the size is (780, 300) and min is (-390, -150). Equal anchors, or no
// parent rect, leave sizeDelta as the size.
Rect RectTransform::LocalRect() const {
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentSize = parent == nullptr ? glm::vec2(0.0F) : parent->LocalRect().size;
    const glm::vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect{-pivot_ * size, size};
}

glm::vec2 RectTransform::PivotInParent() const {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) {
        return anchoredPosition_;
    }
    const Rect parentRect = parent->LocalRect();
    // The pivot also picks the point between the anchors. Continuing the LocalRect example, with
    // the parent's min at (-400, -300), anchor is (0.5, 0.25), which lands at (0, -150) before
    // anchoredPosition_ is added.
    const glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parentRect.min + parentRect.size * anchor + anchoredPosition_;
}

glm::mat4 RectTransform::LocalMatrix() const {
    const glm::vec2 at = PivotInParent();
    // Applied right to left: scale, rotation in degrees, then the move. As LocalRect has its pivot
    // at the origin, scale and rotation act about the pivot.
    return glm::translate(glm::mat4(1.0F), glm::vec3(at, 0.0F)) *
           glm::rotate(glm::mat4(1.0F), glm::radians(rotationZ_), glm::vec3(0.0F, 0.0F, 1.0F)) *
           glm::scale(glm::mat4(1.0F), localScale_);
}

std::array<glm::vec2, 4> RectTransform::WorldCorners() const {
    const glm::mat4 toWorld = LocalToWorld();
    const Rect r = LocalRect();
    const glm::vec2 max = r.Max();
    // Ordered around the outline, so neighbouring entries share an edge.
    const std::array<glm::vec2, 4> local{glm::vec2{r.min.x, r.min.y}, glm::vec2{r.min.x, max.y},
                                         glm::vec2{max.x, max.y}, glm::vec2{max.x, r.min.y}};
    std::array<glm::vec2, 4> world{};
    for (std::size_t i = 0; i < local.size(); ++i) {
        world[i] = glm::vec2(toWorld * glm::vec4(local[i], 0.0F, 1.0F));
    }
    return world;
}

// The axis-aligned box around the corners, larger than a rotated rectangle itself: a 2x2 square
// turned by 45 degrees gives sides of about 2.83.
Rect RectTransform::WorldRect() const {
    const auto corners = WorldCorners();
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (const auto& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect{lo, hi - lo};
}

// Tests in local space, so a rotated rectangle is matched exactly, not by its bounding box.
bool RectTransform::ContainsWorldPoint(const glm::vec2& world) const {
    const glm::vec2 local(glm::inverse(LocalToWorld()) * glm::vec4(world, 0.0F, 1.0F));
    return LocalRect().Contains(local);
}

// Fills the parent whatever the pivot is, since the pivot's share cancels out between
// PivotInParent and LocalRect. Rotation and scale are kept.
void RectTransform::Stretch() {
    anchorMin_ = glm::vec2(0.0F);
    anchorMax_ = glm::vec2(1.0F);
    anchoredPosition_ = glm::vec2(0.0F);
    sizeDelta_ = glm::vec2(0.0F);
    NoteTreeChange();
}

}  // namespace Platform
