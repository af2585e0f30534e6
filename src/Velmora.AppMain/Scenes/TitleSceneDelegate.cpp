/*
 * Inject has to run before Initialize, which uses both collaborators unchecked to show the title
 * and then ask for the system music.
 */
#include "Velmora.AppMain/Scenes/TitleSceneDelegate.h"

namespace Velmora::AppMain {

void TitleSceneDelegate::Inject(std::shared_ptr<Presentation::TitleSceneWireFrame> wireFrame,
                                std::shared_ptr<Presentation::IBGMPlayable> bgm) {
    wireFrame_ = std::move(wireFrame);
    bgm_ = std::move(bgm);
}

void TitleSceneDelegate::Initialize() {
    wireFrame_->ShowTitle();
    bgm_->PlaySystemBGMIfNeed();
}

}  // namespace Velmora::AppMain
