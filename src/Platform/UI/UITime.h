#pragma once

namespace Platform {

// The length of the current frame in seconds, for controls that move on their own (a scroll
// list gliding after a fling). Whoever runs the frame loop sets it once per frame.
class UITime {
public:
    static float DeltaTime() { return delta_; }
    static void SetDeltaTime(float seconds) { delta_ = seconds > 0 ? seconds : 0; }

private:
    static inline float delta_ = 1.0f / 60.0f;
};

}  // namespace Platform
