/*
 * Turns pointer clicks and direct presses into one click event, dropped while the button is
 * inactive, disabled or not interactable.
 */
#include "Platform/UI/Button.h"

namespace Platform {

void Button::DescribeFields(FieldTable<Button>& t) {
    t.Field("action", &Button::action);
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick_.OnNext();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

}  // namespace Platform
