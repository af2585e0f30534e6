/*
 * Turns pointer events, the interactable flag, canvas groups and keyboard focus into one selection
 * state and shows it as a tint. The handlers only set flags and then call UpdateState, which works
 * the state out afresh from all of them. Focus is linked both ways: the navigator points at the
 * control and focusedBy_ points back, so a control that is disabled or destroyed has to tell the
 * navigator.
 */
#include "Platform/UI/Selectable.h"

#include "Platform/Render/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/FocusNavigator.h"

namespace Platform {

void Selectable::DescribeFields(FieldTable<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable);
    t.Field("targetGraphic", &Selectable::targetGraphic);
    t.Field("transition", &Selectable::transition,
            EnumDecoder<Transition>({{"None", Transition::None}, {"ColorTint", Transition::ColorTint}}));
    t.Field("normalColor", &Selectable::normalColor);
    t.Field("highlightedColor", &Selectable::highlightedColor);
    t.Field("pressedColor", &Selectable::pressedColor);
    t.Field("disabledColor", &Selectable::disabledColor);
    t.Field("colorMultiplier", &Selectable::colorMultiplier);
}

// The navigator keeps a plain pointer to its focused control, which would dangle after this.
Selectable::~Selectable() {
    if (focusedBy_ != nullptr) focusedBy_->Forget(*this);
}

void Selectable::SetFocusedBy(FocusNavigator* navigator) {
    if (navigator == focusedBy_) return;
    focusedBy_ = navigator;
    UpdateState();
}

void Selectable::Awake() {
    // Without a target the graphic on the control's own object is the one tinted.
    if (targetGraphic == nullptr) targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool value) {
    if (value == interactable) return;
    interactable = value;
    UpdateState();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(Owner());
}

void Selectable::RefreshState() {
    UpdateState();
}

void Selectable::RefreshAll(const GameObject& root) {
    for (Selectable* s : root.GetComponentsInChildren<Selectable>(true)) s->RefreshState();
}

void Selectable::OnEnable() {
    UpdateState();
}

void Selectable::OnDisable() {
    // Cleared so that OnEnable, which recomputes the state from these flags, does not bring back
    // an old hover or press.
    hovered_ = pressed_ = false;
    // Focus cannot rest on what cannot be seen; the navigator starts afresh.
    if (focusedBy_ != nullptr) focusedBy_->Forget(*this);
    // Comes after Forget, because a SetFocusedBy call runs UpdateState and would tint the graphic
    // again.
    if (targetGraphic != nullptr && transition == Transition::ColorTint)
        targetGraphic->SetTint(Platform::Color::White());
}

void Selectable::OnPointerDown(PointerEventData&) {
    FocusNavigator::PointerPressed(*this);
    pressed_ = true;
    UpdateState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    UpdateState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    UpdateState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    UpdateState();
}

// The order of the tests is the priority. A press shows only while the pointer is over the
// control: held and dragged off, it falls back to Normal, or to Highlighted if focused, and
// dragging back shows Pressed again.
void Selectable::UpdateState() {
    SelectionState next = !IsInteractable()                   ? SelectionState::Disabled
                          : pressed_ && hovered_              ? SelectionState::Pressed
                          : hovered_ || focusedBy_ != nullptr ? SelectionState::Highlighted
                                                              : SelectionState::Normal;
    state_ = next;
    if (targetGraphic != nullptr && transition == Transition::ColorTint) {
        Platform::Color tint = next == SelectionState::Disabled      ? disabledColor
                               : next == SelectionState::Pressed     ? pressedColor
                               : next == SelectionState::Highlighted ? highlightedColor
                                                                     : normalColor;
        // The multiplier scales alpha too: 0.5 turns the default disabled alpha of 0.5 into 0.25.
        tint = tint * Platform::Color(colorMultiplier, colorMultiplier, colorMultiplier, colorMultiplier);
        targetGraphic->SetTint(tint);
    }
    // Runs on every update, even when the state is the same as before, so overrides must bear
    // repeated calls.
    DoStateTransition(next);
}

}  // namespace Platform
