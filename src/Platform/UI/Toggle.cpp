#include "Platform/UI/Toggle.h"

namespace Platform {

void Toggle::DescribeFields(FieldTable<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn);
    t.Field("graphic", &Toggle::graphic);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    isOn = value;
    ShowGraphic();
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
