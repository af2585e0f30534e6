#pragma once

#include "Foundation/Reactive/EventStream.h"
#include "Platform/Input/PointerEvents.h"
#include "Platform/Scene/Component.h"

#include <glm/vec2.hpp>

namespace Platform {

class RectTransform;

// A scroll area: its content moves inside the viewport by dragging or the mouse wheel,
// vertically, horizontally or both, and keeps gliding after a fling when it has inertia.
// The content never leaves the viewport's edges; content smaller than the viewport sits
// at its top-left corner. The viewport should have a RectMask so items outside are cut.
// Wheel steps (and the keys a screen maps onto steps) either jump or, with wheelSmoothing,
// glide to where they lead over that time, so a list moves without judder.
class ScrollRect : public Reflected<ScrollRect, Component>,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    static constexpr std::string_view TypeName = "ScrollRect";
    static void DescribeFields(FieldTable<ScrollRect>& table);

    // 0 at the left/bottom, 1 at the right/top (in each axis with room to scroll; else 0 and 1).
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    void SetVerticalNormalizedPosition(float position);
    Foundation::IObservable<glm::vec2>& ValueChanged() { return valueChanged_; }
    // World units per second.
    glm::vec2 Velocity() const { return velocity_; }
    void StopMovement() {
        velocity_ = glm::vec2(0.0f);
        pendingSteps_ = glm::vec2(0.0f);
    }
    // Scrolls as the wheel does: +y shows what is above, +x what is to the left, each step
    // scrollSensitivity world units.
    void ScrollSteps(glm::vec2 steps);
    // The viewport's rectangle (the scroll area's own when none is set).
    RectTransform* ViewportRect() const { return Viewport(); }

    void OnPointerDown(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 40.0f;  // world units per wheel step
    float wheelSmoothing = 0.0f;      // seconds a step takes to arrive; 0 jumps at once

protected:
    void Awake() override;
    void Start() override { MoveBy(glm::vec2(0.0f)); }
    void Update() override;

private:
    RectTransform* Viewport() const;
    // Moves the content by a world offset (only along scrolling axes), then back inside the
    // edges; returns the offset that stuck.
    glm::vec2 MoveBy(glm::vec2 world);
    void Notify();

    void GlideSteps(float dt);

    glm::vec2 velocity_{0.0f};
    glm::vec2 pendingSteps_{0.0f};  // world distance still to glide
    glm::vec2 movedThisFrame_{0.0f};
    glm::vec2 lastNotified_{-1.0f};
    bool dragging_ = false;
    Foundation::EventStream<glm::vec2> valueChanged_;
};

}  // namespace Platform
