/*
 * Keeps one time scale for the whole program and derives the scaled or unscaled frame step from
 * the UI clock.
 */
#include "Platform/Animation/AnimationTime.h"

#include <cmath>

#include "Platform/UI/UITime.h"

namespace Platform {

void AnimationTime::SetTimeScale(float scale) {
    timeScale_ = std::isfinite(scale) && scale > 0.0F ? scale : 0.0F;
}

float AnimationTime::DeltaTime(TimeMode mode) {
    const float delta = UITime::DeltaTime();
    return mode == TimeMode::Unscaled ? delta : delta * timeScale_;
}

}  // namespace Platform
