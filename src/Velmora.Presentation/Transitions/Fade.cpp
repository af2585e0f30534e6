/*
 * Drives a canvas group's alpha between two values, at once or through a tween; SetRange is the
 * one place that writes the cover, and Run replaces whatever fade came before.
 */
#include "Velmora.Presentation/Transitions/Fade.h"

#include "Platform/Render/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"

namespace Velmora::Presentation {

void Fade::SetRange(float value) {
    range_ = value;
    if (cover_ == nullptr) return;
    cover_->SetAlpha(value);
    cover_->Owner().SetActive(value > 0.0F);
}

void Fade::Run(float from, float to, float seconds, std::function<void()> finished) {
    tween_.Cancel();
    // Drops the earlier fade's finished callback along with its subscription.
    completed_ = {};
    SetRange(from);
    if (seconds <= 0.0F || tweens_ == nullptr) {
        // With no time or no tween service, finished runs before Run returns.
        SetRange(to);
        if (finished) finished();
        return;
    }
    Platform::TweenOptions options;
    options.time = Platform::TimeMode::Unscaled;
    tween_ = tweens_->Play(Platform::Tweens::Value(from, to, seconds, [this](float v) { SetRange(v); }), options);
    completed_ = tween_.Completed().Subscribe([this, to, finished = std::move(finished)](const Foundation::Unit&) {
        SetRange(to);
        if (finished) finished();
    });
}

}  // namespace Velmora::Presentation
