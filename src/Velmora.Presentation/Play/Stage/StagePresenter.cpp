#include "Velmora.Presentation/Play/Stage/StagePresenter.h"

#include <stdexcept>

#include "Velmora.Presentation/Play/Stage/StageViewController.h"

namespace Velmora::Presentation {

StagePresenter::StagePresenter(MusicSource music, std::shared_ptr<StageViewController> controller)
    : music_(std::move(music)), controller_(std::move(controller)) {
    if (!music_ || !controller_) throw std::invalid_argument("the stage presenter needs its use case and view");
}

void StagePresenter::Initialize() {
    const MusicInfomation music = music_();
    if (music.Music && !music.Music->BackgroundAssetPath().empty())
        controller_->ShowBackground(music.Music->BackgroundAssetPath());
}

void StagePresenter::UpdateComboCount(int count) {
    controller_->UpdateComboCount(count);
}

void StagePresenter::TriggerFever(bool active) {
    controller_->TriggerFever(active);
}

}  // namespace Velmora::Presentation
