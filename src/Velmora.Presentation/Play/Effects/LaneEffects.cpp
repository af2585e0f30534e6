/*
 * Passes a lane press by index to that lane's view; an index outside the list, or a null slot in
 * it, does nothing, so callers need no check.
 */
#include "Velmora.Presentation/Play/Effects/LaneEffects.h"

#include "Velmora.Presentation/Play/Effects/LaneEffectView.h"

namespace Velmora::Presentation {

void LaneEffects::DescribeFields(Platform::FieldTable<LaneEffects>& table) {
    table.Field("laneEffectViews", &LaneEffects::laneEffectViews);
}

void LaneEffects::LaneEffect(int index) {
    if (index < 0 || index >= static_cast<int>(laneEffectViews.size())) return;
    if (LaneEffectView* view = laneEffectViews[static_cast<std::size_t>(index)]) view->PlayLaneEffect();
}

}  // namespace Velmora::Presentation
