#pragma once

#include "Foundation/Reactive/EventStream.h"
#include "Platform/UI/Selectable.h"

namespace Platform {

class ToggleGroup;

// An on/off control; its `graphic` (a check mark) shows while it is on. In a `group`, at most
// one toggle is on (ToggleGroup.h).
class Toggle : public Reflected<Toggle, Selectable>, public IPointerClickHandler {
public:
    static constexpr std::string_view TypeName = "Toggle";
    static void DescribeFields(FieldTable<Toggle>& table);

    bool IsOn() const { return isOn; }
    // Tells ValueChanged only when the value changes.
    void SetIsOn(bool value);
    Foundation::IObservable<bool>& ValueChanged() { return valueChanged_; }

    void OnPointerClick(PointerEventData& event) override;

    // Leaves the old group and joins the new one (either may be null).
    void SetGroup(ToggleGroup* value);

    bool isOn = false;
    Graphic* graphic = nullptr;
    ToggleGroup* group = nullptr;

protected:
    void Start() override { ShowGraphic(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowGraphic();

    Foundation::EventStream<bool> valueChanged_;
};

}  // namespace Platform
