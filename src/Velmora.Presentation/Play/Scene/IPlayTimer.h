#pragma once

#include <functional>

#include "Foundation/Reactive/Subscription.h"

namespace Velmora::Presentation {

// Waits of the play scene (the intro's two seconds, the clear view's five) on the frame loop.
class IPlayTimer {
public:
    virtual ~IPlayTimer() = default;
    [[nodiscard]] virtual Foundation::Subscription After(double seconds, std::function<void()> callback) = 0;
};

}  // namespace Velmora::Presentation
