#include "Platform/UI/ScrollRect.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/UITime.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void ScrollRect::DescribeFields(FieldTable<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content);
    t.Field("viewport", &ScrollRect::viewport);
    t.Field("horizontal", &ScrollRect::horizontal);
    t.Field("vertical", &ScrollRect::vertical);
    t.Field("inertia", &ScrollRect::inertia);
    t.Field("decelerationRate", &ScrollRect::decelerationRate);
    t.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    t.Field("wheelSmoothing", &ScrollRect::wheelSmoothing);
}

void ScrollRect::Awake() {
    if (viewport == nullptr) viewport = Owner().GetRectTransform();
}

RectTransform* ScrollRect::Viewport() const {
    return viewport != nullptr ? viewport : Owner().GetRectTransform();
}

namespace {
// World units per local unit of the content's parent (no rotation in scroll areas).
glm::vec2 ParentScale(const RectTransform& content) {
    const GameObject* parent = content.Owner().Parent();
    if (parent == nullptr) return glm::vec2(1.0f);
    glm::mat4 m = parent->GetTransform().LocalToWorld();
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1]))};
}
}  // namespace

glm::vec2 ScrollRect::MoveBy(glm::vec2 world) {
    RectTransform* view = Viewport();
    if (content == nullptr || view == nullptr) return glm::vec2(0.0f);
    if (!horizontal) world.x = 0;
    if (!vertical) world.y = 0;
    Rect v = view->WorldRect();
    Rect c = content->WorldRect();
    c.min += world;
    glm::vec2 fix{0.0f};
    // Horizontal: left edges meet when the content is narrower; else no gap at either side.
    if (c.size.x <= v.size.x || c.min.x > v.min.x) {
        fix.x = v.min.x - c.min.x;
    } else if (c.Max().x < v.Max().x) {
        fix.x = v.Max().x - c.Max().x;
    }
    // Vertical: top edges meet when the content is shorter.
    if (c.size.y <= v.size.y || c.Max().y < v.Max().y) {
        fix.y = v.Max().y - c.Max().y;
    } else if (c.min.y > v.min.y) {
        fix.y = v.min.y - c.min.y;
    }
    glm::vec2 moved = world + fix;
    if (moved == glm::vec2(0.0f)) return moved;
    glm::vec2 scale = ParentScale(*content);
    glm::vec2 local{scale.x > 0 ? moved.x / scale.x : 0.0f, scale.y > 0 ? moved.y / scale.y : 0.0f};
    // The move counts as a change of the content's own tree; nothing else needs drawing again.
    content->SetAnchoredPosition(content->AnchoredPosition() + local);
    Notify();
    return moved;
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    RectTransform* view = Viewport();
    if (content == nullptr || view == nullptr) return {0.0f, 1.0f};
    Rect v = view->WorldRect();
    Rect c = content->WorldRect();
    glm::vec2 room = c.size - v.size;
    float x = room.x > 0 ? std::clamp((v.min.x - c.min.x) / room.x, 0.0f, 1.0f) : 0.0f;
    float y = room.y > 0 ? std::clamp((v.min.y - c.min.y) / room.y, 0.0f, 1.0f) : 1.0f;
    return {x, y};
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    RectTransform* view = Viewport();
    if (content == nullptr || view == nullptr) return;
    Rect v = view->WorldRect();
    Rect c = content->WorldRect();
    glm::vec2 room = glm::max(c.size - v.size, glm::vec2(0.0f));
    glm::vec2 wantedMin = v.min - room * glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
    StopMovement();
    MoveBy(wantedMin - c.min);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetNormalizedPosition({NormalizedPosition().x, position});
}

void ScrollRect::Notify() {
    glm::vec2 now = NormalizedPosition();
    if (now == lastNotified_) return;
    lastNotified_ = now;
    valueChanged_.OnNext(now);
}

void ScrollRect::OnPointerDown(PointerEventData&) {
    StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    StopMovement();
    movedThisFrame_ = glm::vec2(0.0f);
}

void ScrollRect::OnDrag(PointerEventData& event) {
    // Screen y grows downwards, world y upwards.
    movedThisFrame_ += MoveBy({event.delta.x, -event.delta.y});
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& event) {
    // Turning the wheel away from the user shows what is above (or to the left).
    ScrollSteps(event.delta);
}

void ScrollRect::ScrollSteps(glm::vec2 steps) {
    velocity_ = glm::vec2(0.0f);
    const glm::vec2 world{steps.x * scrollSensitivity, -steps.y * scrollSensitivity};
    if (wheelSmoothing <= 0.0f || dragging_) {
        pendingSteps_ = glm::vec2(0.0f);
        MoveBy(world);
        return;
    }
    // Steps add up while they glide, so a quickly turned wheel goes as far as its clicks say.
    pendingSteps_ += world;
}

void ScrollRect::GlideSteps(float dt) {
    // Eases out: the share of what is left that is covered in dt, reaching 99 % after
    // wheelSmoothing seconds whatever the frame rate.
    const float share = 1.0f - std::pow(0.01f, dt / wheelSmoothing);
    glm::vec2 wanted = pendingSteps_ * share;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(pendingSteps_[axis] - wanted[axis]) < 0.5f) wanted[axis] = pendingSteps_[axis];
    }
    glm::vec2 moved = MoveBy(wanted);
    pendingSteps_ -= wanted;
    // An edge ends the glide on that axis.
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(moved[axis] - wanted[axis]) > 1e-3f) pendingSteps_[axis] = 0;
    }
}

void ScrollRect::Update() {
    float dt = UITime::DeltaTime();
    if (dragging_) {
        // The fling speed is a smoothed average of the last frames of the drag.
        if (dt > 0) {
            glm::vec2 now = movedThisFrame_ / dt;
            velocity_ = velocity_ + (now - velocity_) * std::min(1.0f, dt * 10.0f);
        }
        movedThisFrame_ = glm::vec2(0.0f);
        return;
    }
    if (pendingSteps_ != glm::vec2(0.0f) && dt > 0) {
        GlideSteps(dt);
        return;
    }
    if (velocity_ == glm::vec2(0.0f) || dt <= 0) return;
    if (!inertia) {
        velocity_ = glm::vec2(0.0f);
        return;
    }
    glm::vec2 wanted = velocity_ * dt;
    glm::vec2 moved = MoveBy(wanted);
    // Hitting an edge stops that axis.
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(moved[axis] - wanted[axis]) > 1e-3f) velocity_[axis] = 0;
    }
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::abs(velocity_.x) < 1.0f) velocity_.x = 0;
    if (std::abs(velocity_.y) < 1.0f) velocity_.y = 0;
}

}  // namespace Platform
