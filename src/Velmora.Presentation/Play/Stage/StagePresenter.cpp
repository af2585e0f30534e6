/*
 * Feeds the play's outputs to the stage controller. Initialize reads the motion setting and picks
 * the background, so it should run before the combo counts arrive.
 */
#include "Velmora.Presentation/Play/Stage/StagePresenter.h"

#include <stdexcept>

#include "Velmora.Presentation/Play/Stage/StageViewController.h"

namespace Velmora::Presentation {

StagePresenter::StagePresenter(MusicSource music, std::shared_ptr<StageViewController> controller,
                               std::function<bool()> reducedMotion)
    : music_(std::move(music)), controller_(std::move(controller)), reducedMotionSource_(std::move(reducedMotion)) {
    // The motion source is not checked, since it may be left out; that counts as motion not
    // reduced.
    if (!music_ || !controller_) throw std::invalid_argument("the stage presenter needs its use case and view");
}

void StagePresenter::Initialize() {
    reducedMotion_ = reducedMotionSource_ && reducedMotionSource_();
    const MusicInfomation music = music_();
    if (music.Music && !music.Music->BackgroundAssetPath().empty())
        controller_->ShowBackground(music.Music->BackgroundAssetPath());
}

void StagePresenter::UpdateComboCount(int count) {
    // The setting was read once in Initialize, so a later change does not reach a running play.
    // The fever is passed on regardless.
    if (reducedMotion_) return;
    controller_->UpdateComboCount(count);
}

void StagePresenter::TriggerFever(bool active) {
    controller_->TriggerFever(active);
}

}  // namespace Velmora::Presentation
