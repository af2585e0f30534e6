/*
 * Keeps an on/off value in step with its graphic and its group. Clicks and code both go through
 * SetIsOn, which asks the group before going off, stores the value, updates the graphic, lets the
 * group turn the others off and tells listeners last.
 */
#include "Platform/UI/Toggle.h"

#include "Platform/UI/ToggleGroup.h"

namespace Platform {

void Toggle::DescribeFields(FieldTable<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn);
    t.Field("graphic", &Toggle::graphic);
    t.Field("group", &Toggle::group);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (group != nullptr) group->Register(*this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (group != nullptr) group->Unregister(*this);
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* value) {
    if (value == group) return;
    if (group != nullptr) group->Unregister(*this);
    group = value;
    // A disabled toggle only remembers its group here; OnEnable registers it later.
    if (group != nullptr && IsActiveAndEnabled()) group->Register(*this);
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    if (!value && group != nullptr && !group->MaySwitchOff(*this)) return;
    isOn = value;
    ShowGraphic();
    // isOn is already true here, so listeners of the toggles being turned off find the new choice
    // in place.
    if (isOn && group != nullptr) group->NotifyToggleOn(*this);
    valueChanged_.OnNext(isOn);
}

void Toggle::ShowGraphic() {
    if (graphic != nullptr) graphic->SetEnabled(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!isOn);
}

}  // namespace Platform
