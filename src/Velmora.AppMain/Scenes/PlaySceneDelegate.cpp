#include "Velmora.AppMain/Scenes/PlaySceneDelegate.h"

namespace Velmora::AppMain {

void PlaySceneDelegate::Inject(std::shared_ptr<Presentation::PlaySceneWireFrame> wireFrame) {
    wireFrame_ = std::move(wireFrame);
}

void PlaySceneDelegate::Initialize() {
    actions.Add("OnFinish", [this] { wireFrame_->TransiteToPlayResult(); }).Add("OnGiveUp", [this] {
        wireFrame_->TransiteToHome();
    });
    BindView();
}

}  // namespace Velmora::AppMain
