/*
 * Asks for the running frame loop on each call and stores nothing.
 */
#include "Platform/UI/UITime.h"

#include "Platform/Core/FrameLoop.h"

namespace Platform {

float UITime::DeltaTime() {
    const FrameLoop* loop = FrameLoop::Running();
    return loop != nullptr ? loop->Time().DeltaTime() : 0.0F;
}

}  // namespace Platform
