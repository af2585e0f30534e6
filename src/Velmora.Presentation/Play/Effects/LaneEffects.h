#pragma once

#include <vector>

#include "Platform/Scene/Component.h"
#include "Velmora.Presentation/Play/Input/ILaneEffectPlayable.h"

namespace Velmora::Presentation {

class LaneEffectView;

// The six lanes' flashes in lane order; the input layer's lane press plays one.
class LaneEffects : public Platform::Reflected<LaneEffects, Platform::Component>, public ILaneEffectPlayable {
public:
    static constexpr std::string_view TypeName = "LaneEffects";
    static void DescribeFields(Platform::FieldTable<LaneEffects>& table);

    // A lane the template has no flash for shows nothing.
    void LaneEffect(int index) override;

    std::vector<LaneEffectView*> laneEffectViews;
};

}  // namespace Velmora::Presentation
