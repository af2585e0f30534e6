#pragma once

#include <functional>

#include "Platform/Animation/Tween.h"

namespace Platform {
class CanvasGroup;
}  // namespace Platform

namespace Velmora::Presentation {

// A full-screen cover: 0 = the screen fully visible, 1 = fully covered. Its range is the
// alpha of a canvas group over a plain image; while it is not 0 the cover also swallows
// pointer input, and at 0 it draws nothing at all.
class Fade {
public:
    Fade() = default;
    Fade(Platform::CanvasGroup& cover, Platform::TweenService& tweens) : cover_(&cover), tweens_(&tweens) {}

    float Range() const { return range_; }
    void SetRange(float value);

    // Covers (range 0 → 1) or uncovers (1 → 0) over `seconds`, linearly, on unscaled frame
    // time; a running fade is stopped first; 0 seconds sets the end value at once.
    // `finished` runs on the frame the end value is reached.
    void FadeOut(float seconds, std::function<void()> finished) { Run(0.0F, 1.0F, seconds, std::move(finished)); }
    void FadeIn(float seconds, std::function<void()> finished) { Run(1.0F, 0.0F, seconds, std::move(finished)); }
    void Stop() { tween_.Cancel(); }

private:
    void Run(float from, float to, float seconds, std::function<void()> finished);

    Platform::CanvasGroup* cover_ = nullptr;
    Platform::TweenService* tweens_ = nullptr;
    float range_ = 0.0F;
    Platform::Tween tween_;
    Foundation::Subscription completed_;
};

}  // namespace Velmora::Presentation
