#pragma once

#include <cstdint>

namespace Platform {

// The times of the frame now running, as the frame loop set them at its start.
class GameTime {
public:
    // Seconds since the loop started, read at the start of this frame.
    double RealtimeSinceStartup() const { return realtime_; }
    // Seconds since the previous frame started; at most MaximumDeltaTime, so a stall (a
    // debugger, a minimised window) does not jump animations.
    float DeltaTime() const { return deltaTime_; }
    // DeltaTime averaged over recent frames, for displays that should not flicker.
    float SmoothDeltaTime() const { return smoothDeltaTime_; }
    // 1 during the first frame.
    std::uint64_t FrameCount() const { return frameCount_; }

    static constexpr float MaximumDeltaTime = 1.0F / 3.0F;

    // Called by the frame loop at the start of each frame.
    void BeginFrame(double realtime, float firstDelta);

private:
    double realtime_ = 0.0;
    double previous_ = 0.0;
    float deltaTime_ = 0.0F;
    float smoothDeltaTime_ = 0.0F;
    std::uint64_t frameCount_ = 0;
};

}  // namespace Platform
