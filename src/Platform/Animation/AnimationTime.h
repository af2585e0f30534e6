#pragma once

#include <string_view>

#include "Platform/Scene/FieldCodec.h"

namespace Platform {

// Which clock moves an animation or a tween.
enum class TimeMode {
    Scaled,    // the frame time times AnimationTime::TimeScale (a pause menu sets it to 0)
    Unscaled,  // the frame time as it is (what runs during a pause)
    Source,    // an IAnimationTimeSource (the music clock); for animators
};

// Time that is ours rather than the frame loop's: the animator follows it as it moves.
class IAnimationTimeSource {
public:
    virtual ~IAnimationTimeSource() = default;
    // Seconds; only its changes between frames matter.
    virtual double AnimationTimeNow() const = 0;
};

class AnimationTime {
public:
    static float TimeScale() { return timeScale_; }
    // Negative and non-finite scales count as 0.
    static void SetTimeScale(float scale);
    // This frame's step for a mode (Source counts as Scaled); 0 outside a frame loop.
    static float DeltaTime(TimeMode mode);

private:
    static inline float timeScale_ = 1.0F;
};

template <>
struct FieldCodec<TimeMode> {
    static constexpr std::string_view Name = "time mode";
    static TimeMode Decode(const nlohmann::json& value) {
        static const EnumDecoder<TimeMode> names(
            {{"scaled", TimeMode::Scaled}, {"unscaled", TimeMode::Unscaled}, {"source", TimeMode::Source}});
        return names(value);
    }
};

}  // namespace Platform
