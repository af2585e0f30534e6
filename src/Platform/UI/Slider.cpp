/*
 * Keeps a number between two bounds and converts it to and from a 0 to 1 share, which places the
 * fill and the handle through their anchors. Pointer and arrow key input both end in SetValue, the
 * one place that clamps, redraws and notifies. The bounds may be given in either order, and the
 * direction only decides how the share maps to the screen and the keys.
 */
#include "Platform/UI/Slider.h"

#include "Platform/Render/Canvas.h"
#include "Platform/Render/UIVersion.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void Slider::DescribeFields(FieldTable<Slider>& t) {
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("value", &Slider::value);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("direction", &Slider::direction,
            EnumDecoder<SliderDirection>({{"LeftToRight", SliderDirection::LeftToRight},
                                          {"RightToLeft", SliderDirection::RightToLeft},
                                          {"BottomToTop", SliderDirection::BottomToTop},
                                          {"TopToBottom", SliderDirection::TopToBottom}}));
    t.Field("keyStep", &Slider::keyStep);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
}

// Sets the field directly, so bringing the starting value into range does not notify subscribers.
void Slider::Start() {
    value = Clamp(value);
    UpdateVisuals();
}

// The bounds are sorted first because std::clamp needs low <= high, and maxValue may be the
// smaller one.
float Slider::Clamp(float v) const {
    float low = std::min(minValue, maxValue);
    float high = std::max(minValue, maxValue);
    v = std::clamp(v, low, high);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Clamp(v);
    // Compared after clamping, so pushing against an end stays silent. The value is stored before
    // the notification, so a subscriber that sets the same value again stops here.
    if (v == value) return;
    value = v;
    UpdateVisuals();
    valueChanged_.OnNext(value);
}

float Slider::NormalizedValue() const {
    // Equal bounds would divide by zero. Swapped bounds need no special case: from 10 to 0, a
    // value of 4 gives -6 / -10 = 0.6.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

float Slider::KeyStep() const {
    float step = keyStep > 0.0f ? keyStep : std::abs(maxValue - minValue) / 10.0f;
    // Without the minimum of one, a whole-number range of 0 to 3 would get a step of 0.3, rounded
    // to 0, and the keys would do nothing.
    return wholeNumbers ? std::max(1.0f, std::round(step)) : step;
}

// Returns true for a key along the axis even when the value is already at its end, so the focus
// does not jump away there.
bool Slider::OnMove(MoveDirection move) {
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool along = horizontal ? move == MoveDirection::Left || move == MoveDirection::Right
                                  : move == MoveDirection::Up || move == MoveDirection::Down;
    if (!along) return false;
    bool up = move == MoveDirection::Right || move == MoveDirection::Up;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) up = !up;
    // Up is towards maxValue, whichever of the two bounds is larger.
    const float sign = (up ? 1.0f : -1.0f) * (maxValue >= minValue ? 1.0f : -1.0f);
    // With bounds from 10 to 0 and keyStep 0 the step is 1, so Right on a left-to-right slider
    // takes 4 to 3, nearer maxValue.
    SetValue(value + sign * KeyStep());
    return true;
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    if (fillRect != nullptr) {
        glm::vec2 low = fillRect->AnchorMin();
        glm::vec2 high = fillRect->AnchorMax();
        // Only the slider's own axis is written; the other keeps the anchors it had. At t = 0.3
        // the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        low[axis] = reverse ? 1.0f - t : 0.0f;
        high[axis] = reverse ? 1.0f : t;
        fillRect->SetAnchorMin(low);
        fillRect->SetAnchorMax(high);
    }
    if (handleRect != nullptr) {
        glm::vec2 low = handleRect->AnchorMin();
        glm::vec2 high = handleRect->AnchorMax();
        // Equal anchors pin the handle to a point instead of stretching it: 0.3, or 0.7 when
        // reversed.
        low[axis] = high[axis] = reverse ? 1.0f - t : t;
        handleRect->SetAnchorMin(low);
        handleRect->SetAnchorMax(high);
    }
    UIVersion::Bump(Owner());
}

void Slider::SetFromPointer(const PointerEventData& event) {
    // The value follows the pointer across the area the handle (or the fill) moves in.
    RectTransform* area = nullptr;
    if (handleRect != nullptr && handleRect->Owner().Parent() != nullptr) {
        area = handleRect->Owner().Parent()->GetRectTransform();
    } else if (fillRect != nullptr && fillRect->Owner().Parent() != nullptr) {
        area = fillRect->Owner().Parent()->GetRectTransform();
    }
    if (area == nullptr) area = Owner().GetRectTransform();
    if (area == nullptr) return;
    Rect world = area->WorldRect();
    glm::vec2 p = Canvas::ScreenToWorld(Owner(), event.position);
    int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    // An area with no length along the axis would divide by zero, so the value stays as it is.
    if (world.size[axis] <= 0) return;
    // In an area starting at 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75 from right to
    // left. Positions outside the area are clamped by SetNormalizedValue.
    float t = (p[axis] - world.min[axis]) / world.size[axis];
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& event) {
    // The base handler runs even when the slider is not interactable; it moves the focus and sets
    // the pressed flag.
    Selectable::OnPointerDown(event);
    if (IsInteractable()) SetFromPointer(event);
}

void Slider::OnBeginDrag(PointerEventData& event) {
    if (IsInteractable()) SetFromPointer(event);
}

void Slider::OnDrag(PointerEventData& event) {
    // Checked again on each drag event, so a slider disabled in mid-drag stops following the
    // pointer.
    if (IsInteractable()) SetFromPointer(event);
}

}  // namespace Platform
