/*
 * Derives each frame's clamped and smoothed delta from successive loop times.
 */
#include "Platform/Core/GameTime.h"

#include <algorithm>

namespace Platform {

void GameTime::BeginFrame(double realtime, float firstDelta) {
    ++frameCount_;
    realtime_ = realtime;
    const float delta = frameCount_ == 1 ? firstDelta : static_cast<float>(realtime - previous_);
    deltaTime_ = std::clamp(delta, 0.0F, MaximumDeltaTime);
    // Exponential average over roughly the last ten frames.
    smoothDeltaTime_ = frameCount_ == 1 ? deltaTime_ : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * 0.2F;
    // Stored unclamped, so a two-second stall shortens one delta and is not repaid later.
    previous_ = realtime;
}

}  // namespace Platform
