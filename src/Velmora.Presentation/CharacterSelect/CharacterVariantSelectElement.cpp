/*
 * Names the variant slot's fields for the component system, and keeps the selected marker placed
 * over whichever component was last set as its target.
 */
#include "Velmora.Presentation/CharacterSelect/CharacterVariantSelectElement.h"

#include "Platform/Render/CanvasGroup.h"
#include "Platform/Render/Image.h"
#include "Platform/Render/Text.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/Button.h"

namespace Velmora::Presentation {

void CharacterVariantSelectElement::DescribeFields(Platform::FieldTable<CharacterVariantSelectElement>& table) {
    table.Field("button", &CharacterVariantSelectElement::button)
        .Field("icon", &CharacterVariantSelectElement::icon)
        .Field("lockPanel", &CharacterVariantSelectElement::lockPanel)
        .Field("requiredExpText", &CharacterVariantSelectElement::requiredExpText)
        .Field("group", &CharacterVariantSelectElement::group);
}

void CharacterSelectedLabel::LateUpdate() {
    // With no target, or one whose object is gone, the label stays where it was.
    if (target_ == nullptr || !Platform::GameObject::Exists(&target_->Owner())) return;
    auto* own = Owner().GetRectTransform();
    auto* target = target_->Owner().GetRectTransform();
    if (own == nullptr || target == nullptr) return;
    // The target sits in the element's slot container, centred like the label.
    const glm::vec2 at = target->AnchoredPosition() + glm::vec2(0.0f, target->Size().y * 0.5f);
    // Half the target's height is added to its position: a target at (40, 10) and 80 high puts the
    // label at (40, 50). Nothing is written while the two already agree.
    if (own->AnchoredPosition() != at) own->SetAnchoredPosition(at);
}

}  // namespace Velmora::Presentation
