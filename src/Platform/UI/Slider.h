#pragma once

#include "Foundation/Reactive/EventStream.h"
#include "Platform/UI/Selectable.h"

namespace Platform {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A value between a minimum and a maximum, set by pressing or dragging along the slider.
// The fill rectangle stretches from the start to the value, the handle sits at the value;
// both move inside their parents by their anchors. With the keyboard's focus on it, the arrow
// keys along its axis move the value by `keyStep`.
class Slider : public Reflected<Slider, Selectable>, public IDragHandler, public IBeginDragHandler {
public:
    static constexpr std::string_view TypeName = "Slider";
    static void DescribeFields(FieldTable<Slider>& table);

    float Value() const { return value; }
    // Clamped (and rounded with whole numbers); tells ValueChanged only on a change.
    void SetValue(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    Foundation::IObservable<float>& ValueChanged() { return valueChanged_; }

    void OnPointerDown(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    bool OnMove(MoveDirection direction) override;
    // What one arrow key moves the value by: `keyStep`, or a tenth of the range when it is 0
    // (whole numbers: at least one).
    float KeyStep() const;

    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    float keyStep = 0.0f;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;

protected:
    void Start() override;

private:
    float Clamp(float v) const;
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& event);

    Foundation::EventStream<float> valueChanged_;
};

}  // namespace Platform
