#pragma once

#include "Foundation/Reactive/EventStream.h"
#include "Platform/UI/Selectable.h"

namespace Platform {

// An on/off control; its `graphic` (a check mark) shows while it is on.
class Toggle : public Reflected<Toggle, Selectable>, public IPointerClickHandler {
public:
    static constexpr std::string_view TypeName = "Toggle";
    static void DescribeFields(FieldTable<Toggle>& table);

    bool IsOn() const { return isOn; }
    // Tells ValueChanged only when the value changes.
    void SetIsOn(bool value);
    Foundation::IObservable<bool>& ValueChanged() { return valueChanged_; }

    void OnPointerClick(PointerEventData& event) override;

    bool isOn = false;
    Graphic* graphic = nullptr;

protected:
    void Start() override { ShowGraphic(); }
    void OnEnable() override;

private:
    void ShowGraphic();

    Foundation::EventStream<bool> valueChanged_;
};

}  // namespace Platform
