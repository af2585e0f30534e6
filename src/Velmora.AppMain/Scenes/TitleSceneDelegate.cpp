#include "Velmora.AppMain/Scenes/TitleSceneDelegate.h"

namespace Velmora::AppMain {

void TitleSceneDelegate::Inject(std::shared_ptr<Presentation::TitleSceneWireFrame> wireFrame,
                                std::shared_ptr<Presentation::TitlePresenter> presenter) {
    wireFrame_ = std::move(wireFrame);
    presenter_ = std::move(presenter);
}

void TitleSceneDelegate::Initialize() {
    wireFrame_->ShowTitle();
    actions.Add("OnStart", [this] { presenter_->OnStartTap(); });
    BindView();
    view->SetDetail(presenter_->VersionText());
}

}  // namespace Velmora::AppMain
