/*
 * Hands the combo count to each listed animator as an integer parameter, skipping null entries;
 * the list is open to the field table as "animators".
 */
#include "Velmora.Presentation/Play/Stage/ComboChangeAnimatorView.h"

#include "Platform/Animation/Animator.h"

namespace Velmora::Presentation {

void ComboChangeAnimatorView::DescribeFields(Platform::FieldTable<ComboChangeAnimatorView>& table) {
    table.Field("animators", &ComboChangeAnimatorView::animators);
}

void ComboChangeAnimatorView::SetCombo(int count) {
    for (Platform::Animator* animator : animators) {
        if (animator != nullptr) animator->SetInteger("Combo", count);
    }
}

}  // namespace Velmora::Presentation
