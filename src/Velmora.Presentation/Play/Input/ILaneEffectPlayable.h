#pragma once

namespace Velmora::Presentation {

// The note highway's lane flash, played on every lane press.
class ILaneEffectPlayable {
public:
    virtual ~ILaneEffectPlayable() = default;
    virtual void LaneEffect(int index) = 0;
};

}  // namespace Velmora::Presentation
