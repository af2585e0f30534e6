/*
 * Applies changes to a group's alpha, interaction and ray cast flags, marking the owner's UI as
 * changed when a setter gets a new value. Changes that can affect controls are also announced
 * through the interactableChanged hook.
 */
#include "Platform/Render/CanvasGroup.h"

#include "Platform/Scene/GameObject.h"

namespace Platform {

void CanvasGroup::DescribeFields(FieldTable<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

void CanvasGroup::SetAlpha(float value) {
    if (value == alpha) return;
    alpha = value;
    UIVersion::Bump(Owner());
}

void CanvasGroup::SetInteractable(bool value) {
    if (value == interactable) return;
    interactable = value;
    UIVersion::Bump(Owner());
    // Called after the flag is stored, so a listener that asks AllowsInteraction gets the new
    // answer.
    if (interactableChanged != nullptr) interactableChanged(Owner());
}

void CanvasGroup::OnEnable() {
    UIVersion::Bump(Owner());
    // Only a locking group alters the controls below when it is switched on or off.
    if (!interactable && interactableChanged != nullptr) interactableChanged(Owner());
}

void CanvasGroup::OnDisable() {
    UIVersion::Bump(Owner());
    if (!interactable && interactableChanged != nullptr) interactableChanged(Owner());
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (value == blocksRaycasts) return;
    blocksRaycasts = value;
    UIVersion::Bump(Owner());
}

// The object's own groups count as well, and one enabled locked group anywhere above is enough to
// refuse.
bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (group->Enabled() && !group->interactable) return false;
        }
    }
    return true;
}

}  // namespace Platform
