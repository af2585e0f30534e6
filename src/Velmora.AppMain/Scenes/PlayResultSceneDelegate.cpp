#include "Velmora.AppMain/Scenes/PlayResultSceneDelegate.h"

namespace Velmora::AppMain {

void PlayResultSceneDelegate::Inject(std::shared_ptr<Presentation::PlayResultSceneWireFrame> wireFrame) {
    wireFrame_ = std::move(wireFrame);
}

void PlayResultSceneDelegate::Initialize() {
    actions.Add("OnHome", [this] { wireFrame_->TransiteToHome(); });
    BindView();
}

}  // namespace Velmora::AppMain
